// Reading JSON text without a tree: the same values the JSON library reads, the same texts
// refused, and records filled by their field lists.
#include <gtest/gtest.h>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/TempDir.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/serialization/JsonTextReader.h"

using nlohmann::json;
using vantor::JsonTextReader;

namespace {

// Finish is what refuses text after the first complete value, such as "[1] x". Only JsonTextError
// counts as a refusal; any other exception escapes and fails the test.
std::optional<json> ReadWhole(std::string_view text) {
    try {
        JsonTextReader r(text);
        json j = r.ReadTree();
        r.Finish();
        return j;
    } catch (const vantor::JsonTextError&) {
        return std::nullopt;
    }
}

}  // namespace

// The library decides what is right for each text; the two headings in the list only sort the
// samples. A new sample therefore needs no expected value.
TEST(JsonTextReader, AcceptsAndRefusesWhatTheLibraryDoes) {
    const char* texts[] = {
        // accepted
        "null", " true ", "false", "0", "-0", "12", "-12", "18446744073709551615", "-9223372036854775808",
        "18446744073709551616", "1.5", "-1.25e-3", "1E+2", "0.0", R"("")", R"("a\"b\\c\/d\b\f\n\r\t")",
        R"("\u00e4\u2713\ud83d\ude00")", "\"ä✓😀\"", "[]", "[1,[2,[]],{}]", R"({"a":1,"b":{"c":[null]}})",
        R"({"dup":1,"dup":2})", " \t\r\n[ 1 , 2 ]\n",
        // refused
        "", " ", "nul", "True", "01", "-", "1.", ".5", "1e", "+1", "0x10", "[1,]", "[,1]", "[1 2]", "{\"a\"}",
        "{\"a\":1,}", "{a:1}", "{'a':1}", "[1]]", "[1] x", "\"unterminated", "\"tab\there\"", R"("\x")",
        R"("\u12")", R"("\ud83d")", R"("\ude00")", R"("\ud83dx")", "\"\xff\"", "\"\xc0\xaf\"", "\"\xe2\x82\"",
        "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "[", "{", "{\"a\":",
    };
    for (const char* text : texts) {
        // With exceptions turned off, the library returns a discarded value for a bad text instead
        // of throwing.
        const json expected = json::parse(text, nullptr, false);
        const auto got = ReadWhole(text);
        if (expected.is_discarded()) {
            EXPECT_FALSE(got) << "accepted: " << text;
        } else {
            ASSERT_TRUE(got) << "refused: " << text;
            EXPECT_EQ(*got, expected) << text;
            // The library compares numbers by value across its number types, so 1 equals 1.0 and
            // the type needs a check of its own. For example, 18446744073709551616 is one more
            // than 64 unsigned bits can hold and becomes a floating-point number.
            EXPECT_EQ(got->type(), expected.type()) << text;
        }
    }
}

namespace {

enum class Color { Red = 0, Blue = 2 };

struct Leaf {
    int n = 1;
    std::string s = "d";
    // Self is const when writing and mutable when reading, so one field list serves both
    // directions and they cannot drift apart.
    template <class Self, class F>
    static void VisitFields(Self& self, F&& f) {
        f("n", self.n);
        f("s", self.s);
    }
    friend void WriteJsonText(vantor::JsonTextWriter& w, const Leaf& v) { vantor::WriteJsonFields(w, v); }
    friend void ReadJsonText(JsonTextReader& r, Leaf& v) { vantor::ReadJsonFields(r, v); }
    bool operator==(const Leaf&) const = default;
};

// The defaults are mostly neither zero nor empty, so a test can tell a member that was kept from
// one that was cleared. In particular, maybe and leaf start out set, so a null in the text has
// something to remove.
struct Root {
    int i = 5;
    bool flag = true;
    double d = 0.5;
    Color color = Color::Red;
    std::string text = "keep";
    std::optional<std::string> maybe = "set";
    std::shared_ptr<Leaf> leaf = std::make_shared<Leaf>();
    std::vector<Leaf> leaves;
    std::map<int, int> counts;
    // The names given here are the JSON keys; renaming one makes older texts lose that member,
    // since unknown keys are skipped.
    template <class Self, class F>
    static void VisitFields(Self& self, F&& f) {
        f("i", self.i);
        f("flag", self.flag);
        f("d", self.d);
        f("color", self.color);
        f("text", self.text);
        f("maybe", self.maybe);
        f("leaf", self.leaf);
        f("leaves", self.leaves);
        f("counts", self.counts);
    }
    friend void WriteJsonText(vantor::JsonTextWriter& w, const Root& v) { vantor::WriteJsonFields(w, v); }
    friend void ReadJsonText(JsonTextReader& r, Root& v) { vantor::ReadJsonFields(r, v); }
};

// Starts from a default record, so members absent from the text show their defaults. Finish makes
// a second value after the record an error.
Root Read(std::string_view text) {
    Root root;
    JsonTextReader r(text);
    ReadJsonText(r, root);
    r.Finish();
    return root;
}

}  // namespace

TEST(JsonTextReader, RecordsTakeTheirMembersKeepAbsentOnesAndSkipUnknownOnes) {
    // Every member is changed from its default, so one that is not written or not read shows up as
    // a difference.
    Root full;
    full.i = -3;
    full.flag = false;
    full.d = 1e-7;
    full.color = Color::Blue;
    full.text = "ä \"q\"";
    full.maybe.reset();
    full.leaf = nullptr;
    full.leaves = {Leaf{2, "x"}, Leaf{}};
    full.counts = {{10, 1}, {2, 3}};
    vantor::JsonTextWriter w;
    WriteJsonText(w, full);
    const std::string text = std::move(w).Take();
    const Root back = Read(text);
    EXPECT_EQ(back.i, -3);
    EXPECT_FALSE(back.flag);
    EXPECT_EQ(back.d, 1e-7);
    EXPECT_EQ(back.color, Color::Blue);
    EXPECT_EQ(back.text, full.text);
    EXPECT_FALSE(back.maybe);
    EXPECT_EQ(back.leaf, nullptr);
    EXPECT_EQ(back.leaves, full.leaves);
    EXPECT_EQ(back.counts, full.counts);

    // Covers an unknown member with nested content, which has to be skipped as a whole for the
    // members after it to be read.
    const Root sparse = Read(R"({"i": 7, "future": {"x": [1, "y"]}, "text": null, "maybe": null, "leaves": [null, {"n": 4}],
                                 "leaf": {"s": "z", "other": true}})");
    EXPECT_EQ(sparse.i, 7);
    EXPECT_TRUE(sparse.flag) << "absent: kept";
    EXPECT_EQ(sparse.text, "keep") << "null keeps a plain value";
    EXPECT_FALSE(sparse.maybe) << "null makes an optional none";
    // A null element still takes its place in the list as a default Leaf, and the second element
    // keeps the default "d" for its missing s.
    EXPECT_EQ(sparse.leaves, (std::vector<Leaf>{Leaf{}, Leaf{4, "d"}}));
    EXPECT_EQ(*sparse.leaf, (Leaf{1, "z"}));

    // Numbers as the library converts them, except that a number that does not fit its field
    // (not whole, or out of range) is an error; a member of the wrong kind is an error too.
    EXPECT_EQ(Read(R"({"i": 3.0, "d": 3})").i, 3);
    // A boolean is accepted for a number, but not the other way round: the list below refuses 1
    // for flag.
    EXPECT_EQ(Read(R"({"i": true})").i, 1);
    // 4294967296 is 2 to the power of 32 and would become 0 if it were cut to 32 bits. The last
    // sample holds a valid record followed by a second value.
    for (const char* bad : {R"({"i": 2.9})", R"({"i": 1e30})", R"({"i": 4294967296})", R"({"i": "7"})", R"({"flag": 1})", R"({"text": 5})", R"({"leaves": {}})",
                            R"({"counts": {"x": 1}})", R"([1])", R"({"i": 1} {})"})
        EXPECT_ANY_THROW(Read(bad)) << bad;
}

namespace {

vantor::DataDirtyRecorder g_recorder;

// Has text functions but no to_json or from_json, so saving and loading cannot go through a JSON
// tree.
struct LoadDoc : vantor::IDataClass {
    static constexpr std::string_view kFullName = "Test.JsonTextReader.LoadDoc";
    LoadDoc() : IDataClass(&g_recorder) {}
    int level = 1;
    std::vector<Leaf> items;
    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("level", s.level);
        f("items", s.items);
    }
    friend void WriteJsonText(vantor::JsonTextWriter& w, const LoadDoc& v) { vantor::WriteJsonFields(w, v); }
    friend void ReadJsonText(JsonTextReader& r, LoadDoc& v) { vantor::ReadJsonFields(r, v); }
};

}  // namespace

TEST(JsonTextReader, TheSaveFileLoadsThroughTheReaderAndADamagedOneIsKeptAside) {
    vantor::test::TempDir dir;
    engine::Paths::SetPersistentDataPath(dir.path());
    using Handler = vantor::DataClassHandler<LoadDoc>;
    // Plain storage lets the test write a damaged JSON file by hand further down.
    Handler::ENCRY = false;
    Handler::ResetStateForTests();
    Handler::Load();
    Handler::data()->level = 12;
    Handler::data()->items = {Leaf{3, "c"}};
    // The members were assigned directly, without marking the record as changed, so the save is
    // forced.
    ASSERT_TRUE(Handler::Save(true));
    Handler::ResetStateForTests();
    Handler::Load();
    EXPECT_EQ(Handler::data()->level, 12);
    EXPECT_EQ(Handler::data()->items, (std::vector<Leaf>{Leaf{3, "c"}}));

    // Trailing garbage: refused as a whole, moved aside, defaults used.
    const std::string path = Handler::dataFilePath();
    ASSERT_TRUE(engine::fs::WriteAtomic(path, R"({"level": 40} trailing)"));
    Handler::ResetStateForTests();
    Handler::Load();
    // The record in front of the garbage is complete, yet its 40 must not survive: a text is taken
    // whole or not at all.
    EXPECT_EQ(Handler::data()->level, 1);
    EXPECT_FALSE(engine::fs::Exists(path));

    // ENCRY and the data path are static and outlive the test, so both are put back for whatever
    // runs next.
    Handler::ResetStateForTests();
    Handler::ENCRY = true;
    engine::Paths::SetPersistentDataPath("");
}
