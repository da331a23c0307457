/*
 * Checks extension helpers for rounding, exact comparison, rectangles, size texts, vectors and the
 * listing of a record's fields. Most tests are tables of inputs and expected results, chosen
 * around ties, edges and extreme values. The dictionary test uses a sample record whose
 * VisitFields hands over names and values one by one; ToDictionary builds an ordered list of pairs
 * from it, dropping empty fields and, when a type is asked for, those of another type.
 */
#include "framework/core/extensions/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vantor {
namespace {

TEST(ExtensionMethodsTest, RoundToDecimalRoundsToThatManyDecimals) {
    struct Case {
        float value;
        int places;
        float expected;
    };
    // A negative number of places rounds to the left of the point: 1234.5 with -2 gives whole
    // hundreds, 1200. A tie goes to the even neighbour, so 2.5 with 0 places gives 2.
    const Case cases[] = {
        {1.2345f, 1, 1.2f}, {1.2345f, 2, 1.23f}, {1.2345f, 3, 1.234f}, {1.25f, 1, 1.2f},  // half to even
        {1.35f, 1, 1.4f},   {2.5f, 0, 2.0f},     {-1.26f, 1, -1.3f},   {1234.5f, -2, 1200.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtensionMethods::RoundToDecimal(c.value, c.places), c.expected) << c.value << " " << c.places;
}

TEST(ExtensionMethodsTest, ExactEqualityAndFormats) {
    EXPECT_TRUE(ExtensionMethods::Equals(engine::Vector2(1, 2), engine::Vector2(1, 2)));
    // The engine's own == allows a small tolerance, so Equals has to compare the components
    // itself.
    EXPECT_FALSE(ExtensionMethods::Equals(engine::Vector2(1, 2), engine::Vector2(1, 2.000001f)));  // engine == says equal
    EXPECT_FALSE(ExtensionMethods::Equals(engine::Vector3(1, 2, 3), engine::Vector3(1, 2, 3.00001f)));
    for (int f : {1, 2, 4, 5, 12, 13, 14, 17, 20, 31, 33, 46, 50, 53}) EXPECT_TRUE(ExtensionMethods::HasAlpha(f)) << f;
    // These numbers lie between accepted ones, 3 next to 2 and 4 for example, so a simple range
    // check cannot replace the list.
    for (int f : {0, 3, 6, 32, 45, 54}) EXPECT_FALSE(ExtensionMethods::HasAlpha(f)) << f;
    EXPECT_TRUE(ExtensionMethods::IsOfType<int>(std::any(3)));
    // std::any matches the exact type: a double is not converted to int, and an empty one matches
    // no type.
    EXPECT_FALSE(ExtensionMethods::IsOfType<int>(std::any(3.0)));
    EXPECT_FALSE(ExtensionMethods::IsOfType<int>(std::any()));
}

TEST(RectExtensionsTest, IntersectAndIntersects) {
    using engine::Rect;
    struct Case {
        Rect a, b, overlap;
        bool intersects;
    };
    // The overlap runs from the larger of the two starts to the smaller of the two ends: in the
    // first case from 5 to min(10, 15) = 10, so the width is 5. Rectangles that are apart give all
    // zeros. A shared edge has width 0 but still counts as intersecting, so the area alone cannot
    // answer the question. In the last case y runs from 1,500,000 to 1,500,004, which a float
    // holds exactly.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, true},
        {{0, 0, 1, 1}, {2.5f, 0, 1, 1}, {0, 0, 0, 0}, false},
        {{0, 0, 1, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}, true},  // shared edge
        {{0.25f, 1e6f, 0.5f, 2e6f}, {0.5f, 1.5e6f, 4, 4}, {0.5f, 1.5e6f, 0.25f, 4}, true},
    };
    for (const Case& c : cases) {
        const Rect r = RectExtensions::Intersect(c.a, c.b);
        EXPECT_EQ(r.x, c.overlap.x);
        EXPECT_EQ(r.y, c.overlap.y);
        EXPECT_EQ(r.width, c.overlap.width);
        EXPECT_EQ(r.height, c.overlap.height);
        EXPECT_EQ(RectExtensions::Intersects(c.a, c.b), c.intersects);
    }
}

TEST(ExtensionTextsTest, ThousandsAndFileSizes) {
    EXPECT_EQ(StringExtensions::ConvertToThousandsFormat(1234567), "1 234 567");
    EXPECT_EQ(StringExtensions::ConvertToThousandsFormat(-1234), "-1 234");
    EXPECT_EQ(StringExtensions::ConvertToThousandsFormat(999), "999");
    // The lowest int32 has no positive counterpart in its own type, so dropping the sign by
    // negating it there would overflow.
    EXPECT_EQ(StringExtensions::ConvertToThousandsFormat(INT32_MIN), "-2 147 483 648");
    struct Case {
        int64_t size;
        const char* text;
    };
    // 2047 bytes come out as 1KB, but 1536 KB, which is 1.5 MB, as 2MB. INT64_MAX is one byte
    // short of 8 EB and is shown as 8EB.
    for (const Case& c : {Case{512, "512 bytes"}, Case{1023, "1023 bytes"}, Case{1024, "1KB"}, Case{2047, "1KB"},
                          Case{2048, "2KB"}, Case{1536 * 1024, "2MB"}, Case{1024LL * 1024 * 1024, "1GB"},
                          Case{INT64_MAX, "8EB"}}) {
        EXPECT_EQ(MiscExtensions::ToFileSize(c.size), c.text) << c.size;
    }
}

TEST(VectorExtensionsTest, CopiesAndProjections) {
    using engine::Vector2;
    using engine::Vector3;
    EXPECT_EQ(Vector3Extensions::WithXZ({1, 2, 3}, 7, 9), Vector3(7, 2, 9));
    EXPECT_EQ(VectorExtensionMethods::WithZ(Vector2(1, 2), 5), Vector3(1, 2, 5));
    EXPECT_EQ(VectorExtensionMethods::xy({4, 5, 6}), Vector2(4, 5));
    EXPECT_EQ(NewColorExtensions::WithAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
    // The axis has length 2 and must be normalized first; used as it is, the projection would give
    // 8 * 2 = 16 instead of 4.
    EXPECT_EQ(VectorExtensionMethods::NearestPointOnAxis({0, 2, 0}, {3, 4, 5}), Vector3(0, 4, 0));
    // A direction without length describes no line, so the point on the line itself is the answer.
    EXPECT_EQ(VectorExtensionMethods::NearestPointOnLine({0, 0, 0}, {3, 4, 5}, {1, 1, 1}), Vector3(1, 1, 1));
    // Relative to (0, 1, 1) the point lies 3 along x, which leads to (3, 1, 1).
    EXPECT_EQ(VectorExtensionMethods::NearestPointOnLine({1, 0, 0}, {3, 4, 5}, {0, 1, 1}, true), Vector3(3, 1, 1));
}

// A record as the saved ones are made: fields listed by a visitor.
struct Nested {
    int value = 1;
};
struct SampleRecord {
    int coins = 12;
    std::string name = "";
    // This pointer and the optional below start out empty, which is what the dictionary leaves
    // out.
    std::shared_ptr<Nested> nested;
    std::optional<int> bonus;
    int level = 3;
    std::vector<int> days{1, 2};

    // Self is deduced, so the same visitor serves const and non-const records. The order of the
    // calls sets the order of the dictionary, and a field not named here would not appear in it.
    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("coins", s.coins);
        f("name", s.name);
        f("nested", s.nested);
        f("bonus", s.bonus);
        f("level", s.level);
        f("days", s.days);
    }
};

TEST(ExtensionMethodsTest, ToDictionaryListsTheFieldsThatHoldSomethingInVisitorOrder) {
    SampleRecord record;
    auto names = [](const auto& map) {
        std::vector<std::string> out;
        for (const auto& [name, value] : map) out.push_back(name);
        return out;
    };
    const ExtensionMethods::Dictionary<std::any> all = ExtensionMethods::ToDictionary(&record);
    EXPECT_EQ(names(all), (std::vector<std::string>{"coins", "name", "level", "days"}))
        << "an empty pointer and an empty optional are left out; an empty text is a value";
    // The result can be indexed because it is a sequence of pairs. The value inside is an int, not
    // text.
    EXPECT_EQ(std::any_cast<int>(all[0].second), 12);

    record.nested = std::make_shared<Nested>();
    record.bonus = 5;
    // Once filled, both fields appear at their place in the visitor, not at the end.
    EXPECT_EQ(names(ExtensionMethods::ToDictionary(&record)),
              (std::vector<std::string>{"coins", "name", "nested", "bonus", "level", "days"}));

    const ExtensionMethods::Dictionary<int> ints = ExtensionMethods::ToDictionary<int>(&record);
    // bonus holds 5 but its type is optional<int>, so only coins and level qualify.
    ASSERT_EQ(ints.size(), 2u) << "only the fields that are an int";
    EXPECT_EQ(ints[0], (std::pair<std::string, int>("coins", 12)));
    EXPECT_EQ(ints[1], (std::pair<std::string, int>("level", 3)));

    ExtensionMethods::Dictionary<std::string> texts;
    // coins is an int and the target takes strings, so the call adds nothing and raises no error.
    ExtensionMethods::AddPropertyToDictionary("coins", record.coins, texts);
    ExtensionMethods::AddPropertyToDictionary("name", record.name, texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].first, "name");

    // A typed null pointer lets the template pick the record type; the refusal then happens at run
    // time, by exception.
    const SampleRecord* missing = nullptr;
    try {
        ExtensionMethods::ToDictionary(missing);
        ADD_FAILURE() << "a missing record must be refused";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Unable to convert object to a dictionary. The source object is null."),
                  std::string::npos);
        EXPECT_NE(std::string(e.what()).find("source"), std::string::npos);
    }
}

}  // namespace
}  // namespace vantor
