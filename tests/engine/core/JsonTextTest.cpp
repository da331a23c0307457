// The fast JSON reader gives exactly the general parser's value (types included), reading the
// common forms itself and handing everything else over.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/JsonText.h"

using nlohmann::json;

namespace {

// Equal values of equal types all the way down (== alone lets 1, 1u and 1.0 match).
::testing::AssertionResult Same(const json& a, const json& b) {
    // Types are compared first, so an unsigned 1 and a signed 1 count as different.
    if (a.type() != b.type() || a.is_discarded() != b.is_discarded())
        return ::testing::AssertionFailure() << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "object sizes differ";
        // Both objects keep their keys sorted and the sizes are equal, so the two iterators can
        // walk in step.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << "keys " << ia.key() << " / " << ib.key();
            // Each level adds its key or index on the way out, so a failure message gives the path
            // from the innermost value outwards.
            if (auto r = Same(*ia, *ib); !r) return r << " at " << ia.key();
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "array sizes differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = Same(a[i], b[i]); !r) return r << " at [" << i << "]";
        return ::testing::AssertionSuccess();
    }
    // Two discarded values count as the same without asking ==.
    if (a.is_discarded() || a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.dump() << " vs " << b.dump();
}

// The last argument turns exceptions off: malformed text gives a discarded value.
json General(std::string_view text) { return json::parse(text, nullptr, false); }

// The panel counts as a node, so Template(20) has 19 children. Every third child is inactive, and
// Item2 sits at 20.5.
std::string Template(int nodes) {
    std::string children;
    for (int i = 1; i < nodes; ++i) {
        if (!children.empty()) children += ",";
        children += R"({"name":"Item)" + std::to_string(i) + R"(","active":)" + (i % 3 ? "true" : "false") +
                    R"(,"transform":{"type":"RectTransform","anchoredPosition":[0,)" + std::to_string(i * 10) +
                    R"(.5],"sizeDelta":[100,-20]},"components":[{"type":"Image","props":{"color":[1,0.25,1e-3,1]}}]})";
    }
    return R"({"name":"Panel","transform":{"type":"RectTransform"},"children":[)" + children + "]}";
}

}  // namespace

TEST(JsonText, GivesTheGeneralParsersValueAndReadsTheCommonFormsItself) {
    struct Case {
        std::string text;
        bool direct;  // read without the general parser
    };
    // Some cases sit on either side of a limit: 18446744073709551615 is the largest unsigned
    // 64-bit number and is read directly, while one more is handed over. The last case passes its
    // length, 7, because the text contains a zero byte that would otherwise end it.
    const Case cases[] = {
        {Template(20), true},
        {R"({"a":1,"b":-1,"c":0,"d":-0,"e":18446744073709551615,"f":-9223372036854775808})", true},
        {R"([1.5,-2.25e+3,1E2,0.1,123456789012345678901234567890.0])", true},
        {R"({"s":"tab\t quote\" slash\/ back\\ nl\n cr\r ff\f bs\b"})", true},
        {"{\"utf8\":\"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x82\xA1\"}", true},
        {R"( { "k" : [ true , false , null , { } , [ ] ] } )", true},
        {R"({"dup":1,"dup":"last"})", true},
        {R"("top")", true},
        {"42", true},
        // Handed over: the general parser decides.
        {R"({"u":"\u00e9\ud83c\udca1"})", false},
        {"\xEF\xBB\xBF{\"bom\":1}", false},
        {R"({"big":18446744073709551616,"neg":-9223372036854775809})", false},
        {R"([1e400])", false},
        {std::string(300, '[') + std::string(300, ']'), false},
        // Not JSON: discarded either way.
        {"", false},
        {R"({"a":1,})", false},
        {R"([1,2)", false},
        {R"({"a" 1})", false},
        {R"([01])", false},
        {R"([1.])", false},
        {R"([-])", false},
        {R"([tru])", false},
        {R"({"a":1} x)", false},
        {"[\"ctrl\x01\"]", false},
        {"[\"bad\xC0\xAF\"]", false},
        {"[\"surrogate\xED\xA0\x80\"]", false},
        {"[\"cut\xE4\xB8\"]", false},
        {R"(["bad escape \x"])", false},
        {R"(// comment
        {})", false},
        {std::string("[1,\0 2]", 7), false},
    };
    for (const auto& c : cases) {
        // Shortened because one case is 600 brackets long.
        SCOPED_TRACE(c.text.substr(0, 80));
        json direct;
        EXPECT_EQ(engine::TryParseJsonTextDirect(c.text, direct), c.direct);
        const json general = General(c.text);
        // Must hold for every case, whichever reader did the work, including text that both
        // discard.
        EXPECT_TRUE(Same(engine::ParseJsonText(c.text), general));
        // The direct result is compared only where the fast reader accepted the text.
        if (c.direct) {
            EXPECT_TRUE(Same(direct, general));
        }
    }
}

TEST(JsonText, DamagedTemplatesGiveTheGeneralParsersValue) {
    // Truncations and single-byte changes of a real-looking document, each compared with the
    // general parser: a fault of the fast reader shows as a value or a refusal of its own.
    const std::string text = Template(6);
    // The fixed seed gives the same damage in each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    // Holds the characters JSON gives meaning to, letters used in escapes, a control character and
    // bytes that break UTF-8, so a change is likely to hit a rule of the grammar.
    const std::string bytes = "{}[]\",:.-+eE0123456789 \\tfn\x01\x80\xC3\xFF";
    for (int i = 0; i < 1200; ++i) {
        std::string damaged = text;
        const size_t at = rng() % damaged.size();
        // The three kinds of damage take turns, 400 times each: cut the text at a position, which
        // may leave it empty, overwrite one byte, or insert one.
        switch (i % 3) {
            case 0: damaged.resize(at); break;
            case 1: damaged[at] = bytes[rng() % bytes.size()]; break;
            default: damaged.insert(at, 1, bytes[rng() % bytes.size()]); break;
        }
        // Damaged text may still be valid JSON, so the general parser's result, not failure, is
        // the yardstick.
        ASSERT_TRUE(Same(engine::ParseJsonText(damaged), General(damaged))) << damaged;
    }
}
