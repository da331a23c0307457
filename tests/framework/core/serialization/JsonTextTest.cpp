// Records written member by member as JSON text: the members in the record's own order, every
// value exactly as the JSON library writes it, and the save file taking that text.
#include <gtest/gtest.h>

#include <limits>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/TempDir.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/serialization/JsonText.h"

using nlohmann::json;
using vantor::JsonTextWriter;

namespace {

// The gap between the values shows that the number is written, not the position in the list.
enum class Suit { Clubs = 0, Spades = 3 };

// Lists b before a, so text in field order can be told from the library's sorted order. It has
// both a text writer and to_json, because the tests compare the two routes.
struct Inner {
    int b = 2;
    std::string a = "x";
    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("b", s.b);
        f("a", s.a);
    }
    friend void WriteJsonText(JsonTextWriter& w, const Inner& v) { vantor::WriteJsonFields(w, v); }
};
void to_json(json& j, const Inner& v) { j = {{"b", v.b}, {"a", v.a}}; }

// A record without a text writer of its own: written through its JSON tree.
struct Legacy {
    int z = 1, y = 2;
};
void to_json(json& j, const Legacy& v) { j = {{"z", v.z}, {"y", v.y}}; }

// Take is called on an rvalue because it ends the writer's use and hands over its text.
template <class T>
std::string Text(const T& v) {
    JsonTextWriter w(0);
    vantor::WriteJsonValue(w, v);
    return std::move(w).Take();
}
// Compact output with non-ASCII characters left as they are. The replace handler puts U+FFFD for
// invalid UTF-8, where the default handler would throw.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

TEST(JsonText, EveryKindOfValueIsWrittenAsTheLibraryWritesIt) {
    EXPECT_EQ(Text(std::numeric_limits<int64_t>::min()), Dump(std::numeric_limits<int64_t>::min()));
    EXPECT_EQ(Text(std::numeric_limits<uint64_t>::max()), Dump(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(Text(-7), "-7");
    EXPECT_EQ(Text(true), "true");
    // Infinity has no JSON form and the library writes null for it; -0.0 has to keep its sign.
    for (const double d : {0.1, 1.0, -0.0, 1e300, 5e-324, 123456789.125, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(Text(d), Dump(d)) << d;
    EXPECT_EQ(Text(0.1f), Dump(0.1f)) << "a float is held as the double it converts to";
    // The last two samples are invalid UTF-8: a byte that can never occur, and a three-byte
    // character without its last byte.
    for (const std::string s : {"", "plain", "q\"b\\", "ctl\n\t\x01", "ä✓😀", "bad \xff", "cut \xe2\x82"})
        EXPECT_EQ(Text(s), Dump(s)) << s;
    EXPECT_EQ(Text(Suit::Spades), "3");
    EXPECT_EQ(Text(std::optional<int>()), "null");
    EXPECT_EQ(Text(std::optional<int>(4)), "4");
    EXPECT_EQ(Text(std::shared_ptr<Inner>()), "null");
    EXPECT_EQ(Text(std::make_shared<Inner>()), R"({"b":2,"a":"x"})");
    // The elements of vector<bool> are proxy objects, not bool references, so they need a check of
    // their own.
    EXPECT_EQ(Text(std::vector<bool>{true, false}), "[true,false]");
    EXPECT_EQ(Text(std::vector<std::vector<int>>{{}, {1, 2}}), "[[],[1,2]]");
    // Integer keys become texts, in the library's order of texts ("-1" < "10" < "2").
    EXPECT_EQ(Text(std::map<int, int>{{2, 20}, {10, 100}, {-1, 0}}), R"({"-1":0,"10":100,"2":20})");
    // The same entries with text keys, written by the library, confirm the order expected above.
    EXPECT_EQ(Text(std::map<int, int>{{2, 20}, {10, 100}, {-1, 0}}), Dump(json{{"2", 20}, {"10", 100}, {"-1", 0}}));
    EXPECT_EQ(Text(Legacy{}), R"({"y":2,"z":1})") << "no text writer: the tree's (sorted) order";
    EXPECT_EQ(Text(json{{"k", {1, nullptr}}}), R"({"k":[1,null]})");
}

// The caller never writes a comma, so the writer has to track for each level whether one is due,
// also after an empty array or object has closed.
TEST(JsonText, RecordMembersComeInDeclarationOrderAndSeparatorsNest) {
    JsonTextWriter w(0);
    w.BeginObject();
    w.Key("zeta");
    vantor::WriteJsonValue(w, std::vector<Inner>(2));
    w.Key("alpha");
    w.BeginArray();
    w.EndArray();
    w.Key("mid");
    w.BeginObject();
    w.EndObject();
    w.Key("last");
    w.Null();
    w.EndObject();
    EXPECT_EQ(std::move(w).Take(), R"({"zeta":[{"b":2,"a":"x"},{"b":2,"a":"x"}],"alpha":[],"mid":{},"last":null})");
}

namespace {

vantor::DataDirtyRecorder g_recorder;

// Has a text writer but no text reader, so it is saved member by member and loaded through the
// JSON tree.
struct SaveDoc : vantor::IDataClass {
    static constexpr std::string_view kFullName = "Test.JsonText.SaveDoc";
    SaveDoc() : IDataClass(&g_recorder) {}
    int zed = 3;
    std::string name = "ä";
    std::vector<Inner> items = std::vector<Inner>(2);
    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("zed", s.zed);
        f("name", s.name);
        f("items", s.items);
    }
    friend void WriteJsonText(JsonTextWriter& w, const SaveDoc& v) { vantor::WriteJsonFields(w, v); }
};
void to_json(json& j, const SaveDoc& v) { j = {{"zed", v.zed}, {"name", v.name}, {"items", v.items}}; }
// The items are not read back, so a loaded record keeps its two default ones.
void from_json(const json& j, SaveDoc& v) {
    v.zed = j.value("zed", v.zed);
    v.name = j.value("name", v.name);
}

}  // namespace

TEST(JsonText, TheSaveFileHoldsTheTextInDeclarationOrderAndReadsBack) {
    vantor::test::TempDir dir;
    engine::Paths::SetPersistentDataPath(dir.path());
    using Handler = vantor::DataClassHandler<SaveDoc>;
    // Encryption is off so that the file can be compared as text.
    Handler::ENCRY = false;
    Handler::ResetStateForTests();
    Handler::Load();
    Handler::data()->zed = 9;
    // Assigning zed directly does not mark the record as changed, so the save is forced.
    ASSERT_TRUE(Handler::Save(true));

    std::string text;
    ASSERT_TRUE(engine::fs::ReadText(Handler::dataFilePath(), text));
    EXPECT_EQ(text, R"({"zed":9,"name":"ä","items":[{"b":2,"a":"x"},{"b":2,"a":"x"}]})");
    // The tree sorts its keys, so this compares content without regard to the order in the text.
    EXPECT_EQ(json::parse(text), json(*Handler::data())) << "the same content as the tree";
    EXPECT_EQ(*Handler::GetDataString(), text);

    Handler::ResetStateForTests();
    Handler::Load();
    EXPECT_EQ(Handler::data()->zed, 9);
    Handler::ResetStateForTests();
    // Both settings are static and would otherwise carry over into later tests.
    Handler::ENCRY = true;
    engine::Paths::SetPersistentDataPath("");
}
