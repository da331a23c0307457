/*
 * Runs the serialization helper through its JSON, binary and XML forms and checks both the results
 * and the log lines each call leaves. JSON is written from a small record and read back by path,
 * by stream and through an installed reader, plain and encrypted. The binary tests feed the reader
 * a hand-made stream, then damage one detail at a time and expect a refusal with a reason. Save
 * phrases and the relative path reader are shared by the whole process, so a test that sets them
 * has to put them back before the next one runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/LogCapture.h"
#include "NrbfSamples.h"
#include "framework/core/TempDir.h"
#include "engine/fs/File.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/crypto/EncryptUtil.h"
#include "framework/core/serialization/SerializeHelper.h"

using vantor::AppConfig;
using vantor::SerializeHelper;
using vantor::nrbf::Node;
using testsupport::LogCapture;
using vantor::test::TempDir;
using RR = SerializeHelper::ReadResult;

namespace {

// The defaults matter: they show which members a partial text left untouched. The defaulted
// comparison covers all three members.
struct Rec {
    int a = 1;
    std::string name = "n";
    std::vector<int> list;
    bool operator==(const Rec&) const = default;
};
void to_json(nlohmann::json& j, const Rec& r) { j = {{"a", r.a}, {"name", r.name}, {"list", r.list}}; }
// Copies only the members that are present, so the others keep what the constructor gave them. A
// member of the wrong type makes get_to throw, which is how the "badtype" row further down gets
// its failure.
void from_json(const nlohmann::json& j, Rec& r) {
    if (j.contains("a")) j.at("a").get_to(r.a);
    if (j.contains("name")) j.at("name").get_to(r.name);
    if (j.contains("list")) j.at("list").get_to(r.list);
}

// Installs save phrases for the life of a test. The configuration is one shared instance, and the
// destructor puts a default one back even when an ASSERT leaves the test early.
struct WithPhrases {
    WithPhrases(std::string key = "pbmtulqrvah", std::string iv = "hgfoytnmlrp") {
        AppConfig c;
        c.set_savePhrases(std::move(key), std::move(iv));
        AppConfig::SetInstance(c);
    }
    ~WithPhrases() { AppConfig::SetInstance(AppConfig()); }
};

// Ignores the read status and starts from an empty text, so a failed read shows up as a mismatch
// in the caller's comparison.
std::string Read(const std::string& path) {
    std::string t;
    engine::fs::ReadText(path, t);
    return t;
}

}  // namespace

TEST(SerializeHelperJson, RoundTripsPlainAndEncrypted) {
    WithPhrases phrases;
    TempDir dir;
    LogCapture log;
    const Rec r{7, "värde", {1, 2}};
    ASSERT_TRUE(SerializeHelper::SerializeJson(dir / "plain.json", r, false));
    // The members come out sorted by name, since nlohmann's default object is an ordered map. That
    // is why list stands before name although to_json gives them the other way round.
    EXPECT_EQ(Read(dir / "plain.json"), R"({"a":7,"list":[1,2],"name":"värde"})");
    ASSERT_TRUE(SerializeHelper::SerializeJson(dir / "enc", r, true));
    // Decrypts with the phrases spelled out instead of going through the helper, so a mistake
    // shared by its writing and reading sides can't hide.
    EXPECT_EQ(*vantor::EncryptUtil::UnAesStr(Read(dir / "enc"), "pbmtulqrvah", "hgfoytnmlrp"),
              R"({"a":7,"list":[1,2],"name":"värde"})");
    EXPECT_EQ(*SerializeHelper::DeserializeJson<Rec>(dir / "plain.json", false), r);
    EXPECT_EQ(*SerializeHelper::DeserializeJson<Rec>(dir / "enc", true), r);

    std::ifstream in(dir / "enc");
    EXPECT_EQ(*SerializeHelper::DeserializeJson<Rec>(&in, true), r);
    // Members missing from the text keep their constructor values; unknown ones are ignored.
    engine::fs::WriteAtomic(dir / "partial.json", R"({"a":3,"extra":true})");
    const auto p = SerializeHelper::DeserializeJson<Rec>(dir / "partial.json", false);
    EXPECT_EQ(p->a, 3);
    EXPECT_EQ(p->name, "n");
    EXPECT_TRUE(log.empty());
}

TEST(SerializeHelperJson, WritingReplacesTheWholeFileAndNeedsAnExistingFolder) {
    WithPhrases phrases;
    TempDir dir;
    LogCapture log;
    // The old content is far longer than the new JSON, so any tail left from it would show in the
    // comparison.
    engine::fs::WriteAtomic(dir / "f.json", std::string(1000, 'x'));
    ASSERT_TRUE(SerializeHelper::SerializeJson(dir / "f.json", Rec{}, false));
    EXPECT_EQ(Read(dir / "f.json"), R"({"a":1,"list":[],"name":"n"})");

    // A missing folder is an error and is not created on the way. The call leaves exactly one
    // Error entry.
    EXPECT_FALSE(SerializeHelper::SerializeJson(dir / "missing/f.json", Rec{}, false));
    EXPECT_FALSE(engine::fs::Exists(dir / "missing"));
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);

    log.clear();
    EXPECT_FALSE(SerializeHelper::SerializeJson("", Rec{}, false));
    // The record type has to be given here, as it can't be deduced from a null pointer.
    EXPECT_FALSE(SerializeHelper::SerializeJson<Rec>(dir / "g.json", nullptr, false));
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].text, "SerializeJson Without Valid Path.");
    EXPECT_EQ(log.entries()[1].text, "SerializeJson obj is Null.");
}

TEST(SerializeHelperJson, ReadFailuresAreNullWithTheRightNoise) {
    WithPhrases phrases;
    TempDir dir;
    engine::fs::WriteAtomic(dir / "empty", "");
    SerializeHelper::SerializeJson(dir / "enc", Rec{}, true);
    SerializeHelper::SerializeJson(dir / "plain", Rec{}, false);
    engine::fs::WriteAtomic(dir / "badjson", "{\"a\":");
    engine::fs::WriteAtomic(dir / "badtype", "{\"a\":\"text\"}");
    // One read attempt with the outcome and the exact number of log entries it may leave.
    struct Row {
        std::string path;
        bool decrypt;
        RR result;
        size_t errors, warnings;
    };
    // A missing or empty file is a normal state and stays silent. An empty path only warns.
    // Damaged content gives one error for the cause and one warning for the failed call. The empty
    // file is read with decryption on, to show that it counts as Empty and not as broken cipher
    // text.
    const Row rows[] = {
        {dir / "nothing", false, RR::Missing, 0, 0},
        {dir / "empty", true, RR::Empty, 0, 0},
        {"", false, RR::InvalidPath, 0, 1},
        {dir / "enc", false, RR::Damaged, 1, 1},      // encrypted text read as JSON
        {dir / "plain", true, RR::Damaged, 1, 1},     // plain JSON read as cipher text
        {dir / "badjson", false, RR::Damaged, 1, 1},
        {dir / "badtype", false, RR::Damaged, 1, 1},  // parses, but not into the record
    };
    for (const auto& r : rows) {
        // A new capture for each row keeps the counts from adding up across rows.
        LogCapture log;
        std::unique_ptr<Rec> out;
        EXPECT_EQ(SerializeHelper::TryDeserializeJson(r.path, r.decrypt, out), r.result) << r.path;
        EXPECT_FALSE(out);
        EXPECT_EQ(log.count(engine::LogType::Error), r.errors) << r.path;
        EXPECT_EQ(log.count(engine::LogType::Warning), r.warnings) << r.path;
        if (r.warnings && r.result != RR::InvalidPath) {
            // Looks at the last entry, so the general warning has to come after the error with the
            // cause.
            EXPECT_EQ(log.entries().back().text, "DeserializeJson Failed!");
        }
    }
    LogCapture log;
    // The cast picks the stream overload; a bare nullptr would not say which one is meant.
    EXPECT_FALSE(SerializeHelper::DeserializeJson<Rec>(static_cast<std::istream*>(nullptr), false));
    EXPECT_EQ(log.entries().at(0).text, "DeserializeJson Failed!");
}

TEST(SerializeHelperJson, WithoutConfiguredPhrasesEncryptionFailsInsteadOfGuessing) {
    // Sets a default configuration explicitly, so the test doesn't depend on what ran before it.
    AppConfig::SetInstance(AppConfig());
    TempDir dir;
    LogCapture log;
    EXPECT_FALSE(SerializeHelper::SerializeJson(dir / "enc", Rec{}, true));
    // The failure must leave no file behind, neither an empty one nor one with unencrypted text.
    EXPECT_FALSE(engine::fs::Exists(dir / "enc"));
    // The byte order mark test decrypts this same text once the phrases are set, so the only thing
    // wrong here is the configuration. The result has to be NotConfigured and not Damaged, which
    // lets a caller tell a setup problem from a broken save.
    engine::fs::WriteAtomic(dir / "enc", "L5c7duiw+4807d+KPG0yoCg8qcEl7qyfBi2mHPqRQag=");
    std::unique_ptr<Rec> out;
    EXPECT_EQ(SerializeHelper::TryDeserializeJson(dir / "enc", true, out), RR::NotConfigured);
}

TEST(SerializeHelperJson, RelativePathsGoThroughTheInstalledReader) {
    LogCapture log;
    // Stands in for the real source of relative files. It knows a single path and returns false
    // for any other, which the helper has to turn into a null result.
    SerializeHelper::SetRelativePathReader([](const std::string& path, std::string& text) {
        if (path != "guide/steps.json") return false;
        text = R"({"a":42})";
        return true;
    });
    EXPECT_EQ(SerializeHelper::DeserializeJsonRelativePath<Rec>("guide/steps.json", false)->a, 42);
    EXPECT_FALSE(SerializeHelper::DeserializeJsonRelativePath<Rec>("other.json", false));
    EXPECT_FALSE(SerializeHelper::DeserializeJsonRelativePath<Rec>("", false));
    // The reader is shared state and would otherwise stay installed for later tests.
    SerializeHelper::SetRelativePathReader(nullptr);
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(SerializeHelperBinary, ReadsTheFormattersLayoutAndRoundTripsOurOwn) {
    const auto schema = vantor::test::PackageSchema();
    std::string why;
    const auto hand = vantor::nrbf::Read(vantor::test::HandMadePackageStream(), schema, &why);
    ASSERT_TRUE(hand) << why;
    EXPECT_EQ(hand->Member("m_Key")->text, "ui");
    EXPECT_EQ(hand->Member("m_BuildTime")->i, 1234);
    // A reference into the tree held by hand, so hand has to outlive it.
    const Node& units = *hand->Member("m_ABUnitArray");
    ASSERT_EQ(units.items.size(), 2u);
    EXPECT_EQ(units.items[0].Member("abName")->text, "ui/home");
    EXPECT_EQ(units.items[0].Member("md5")->text, "aa");
    // The stream holds this text once and the second unit only refers to it, yet each node has to
    // carry the full string.
    EXPECT_EQ(units.items[1].Member("md5")->text, "aa");  // shared string
    EXPECT_TRUE(units.items[1].Member("abDepends")->isNull());
    const Node& deps = *units.items[0].Member("abDepends");
    ASSERT_EQ(deps.items.size(), 2u);
    EXPECT_EQ(deps.items[0].text, "ui/common");
    EXPECT_TRUE(deps.items[1].isNull());
    const Node& assets = *hand->Member("m_AssetDataArray");
    ASSERT_EQ(assets.items.size(), 4u);
    // The run of two nulls has to become two separate items, which keeps "icon" at index 3.
    EXPECT_TRUE(assets.items[1].isNull() && assets.items[2].isNull());
    EXPECT_EQ(assets.items[3].Member("m_AssetType")->i, -2);
    EXPECT_EQ(assets.items[3].Member("m_AssetName")->text, "icon");

    // Our writer, read back: the same tree.
    TempDir dir;
    LogCapture log;
    const Node tree = vantor::test::SamplePackage();
    ASSERT_TRUE(SerializeHelper::SerializeBinary(dir / "asset_bundle_config.txt", &tree, schema, &why)) << why;
    const auto back = SerializeHelper::DeserializeBinary(dir / "asset_bundle_config.txt", schema);
    ASSERT_TRUE(back);
    // Compares the trees through their written bytes: if reading lost or changed anything the
    // writer stores, the second stream would differ.
    const auto again = vantor::nrbf::Write(*back, schema);
    EXPECT_EQ(*again, *vantor::nrbf::Write(tree, schema));
    EXPECT_EQ(back->Member("m_AssetDataArray")->items.size(), 4u);
    EXPECT_TRUE(log.empty());

    // A tree that does not follow the schema is refused by the writer.
    Node wrong = tree;
    // Item 3 is m_BuildTime, a 64-bit integer in the schema. The value 1 would fit, but the node
    // kind is wrong and that alone must be refused.
    wrong.items[3] = Node::Int32(1);
    EXPECT_FALSE(vantor::nrbf::Write(wrong, schema, &why));
    EXPECT_FALSE(why.empty());
}

TEST(SerializeHelperBinary, TheReaderRefusesAnythingOutsideTheSchema) {
    const auto schema = vantor::test::PackageSchema();
    const auto good = vantor::test::HandMadePackageStream();
    // Replaces the first match. The new text has to be as long as the old one, or the length byte
    // in front of it no longer fits and the stream fails for another reason than the one tested.
    auto patched = [&](const std::string& from, const std::string& to) {
        std::string s(good.begin(), good.end());
        const auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        return std::vector<uint8_t>(s.begin(), s.end());
    };
    // Overwrites bytes in place without moving the rest, so one field changes and all later
    // offsets stay valid. The range has to lie inside the stream.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        auto v = good;
        std::copy(bytes.begin(), bytes.end(), v.begin() + static_cast<long>(at));
        return v;
    };
    const std::string root = "Vantor.AssetDataPackage+SerializeData";
    // 17 bytes of header, then the library record: kind, id, one length byte and 70 characters.
    // The root record starts at 93.
    const size_t rootRecord = 17 + 1 + 4 + 1 + 70;  // header, library record
    // The \x03 after the class name is the low byte of its member count. It picks the class record
    // and not the array record, where the same name is followed by library id 2. Offset 9 is the
    // low byte of the major version in the header. The member count of the root lies behind its
    // kind and id (5 bytes), a length byte and the name. The last two counts are 2147483647 and
    // -1.
    std::vector<std::pair<const char*, std::vector<uint8_t>>> bad = {
        {"other class", patched("Vantor.AssetData\x03", "Vantor.AssetDatX\x03")},
        {"renamed member", patched("m_AbIndex", "m_AbIndeX")},
        {"no header", with(0, {5})},
        {"wrong version", with(9, {2})},
        {"unknown record kind", with(rootRecord, {21})},
        {"system class record", with(rootRecord, {4})},
        {"member count", with(rootRecord + 5 + 1 + root.size(), {5})},
        {"huge member count", with(rootRecord + 5 + 1 + root.size(), {0xFF, 0xFF, 0xFF, 0x7F})},
        {"negative member count", with(rootRecord + 5 + 1 + root.size(), {0xFF, 0xFF, 0xFF, 0xFF})},
    };
    {
        // A member type that differs: m_BuildTime as Int32 instead of Int64.
        std::string s(good.begin(), good.end());
        const auto at = s.find("Vantor.AssetData[]");
        // Skips the 18 characters of the type name and the 4 bytes of its library id to reach the
        // primitive code of m_BuildTime, and turns 9 into 8.
        s[at + 18 + 4] = 8;
        bad.push_back({"member primitive type", std::vector<uint8_t>(s.begin(), s.end())});
    }
    {
        // Array length beyond the data left.
        std::string s(good.begin(), good.end());
        // The explicit size is needed because the pattern contains zero bytes, which would end a
        // plain literal early. The same goes for the patterns below.
        const auto at = s.find(std::string("\x07\x04\x00\x00\x00\x00\x01\x00\x00\x00\x02", 11));
        ASSERT_NE(at, std::string::npos);
        // The length field starts at offset 10 of the record. Setting its two upper bytes makes it
        // 0x7F7F0002: still positive, but far more than the bytes that follow, so it should be
        // refused before it is used as a size.
        s[at + 12] = '\x7f';
        s[at + 13] = '\x7f';
        bad.push_back({"array length", std::vector<uint8_t>(s.begin(), s.end())});
        // A null run longer than the array.
        std::string t(good.begin(), good.end());
        const auto run = t.find(std::string("\x0d\x02\x09\x09\x00\x00\x00", 7));
        ASSERT_NE(run, std::string::npos);
        // One element is already in place, so a run of 4 would make 5 in an array of 4.
        t[run + 1] = 4;
        bad.push_back({"null run", std::vector<uint8_t>(t.begin(), t.end())});
        // The same object referenced twice (a shared class object).
        std::string u(good.begin(), good.end());
        const auto refs = u.find(std::string("\x09\x06\x00\x00\x00\x09\x07\x00\x00\x00", 10));
        // Offset 6 is the low byte of the second reference. Changing 7 to 6 makes both array
        // elements name the same unit; strings may be shared, class objects may not.
        u[refs + 6] = 6;
        bad.push_back({"shared object", std::vector<uint8_t>(u.begin(), u.end())});
        // A reference to nothing.
        std::string w(good.begin(), good.end());
        // The offset found in the other copy still fits, since both start from the same bytes. No
        // record has the id 0x55.
        w[refs + 6] = 0x55;
        bad.push_back({"dangling reference", std::vector<uint8_t>(w.begin(), w.end())});
        // A string length beyond the end.
        std::string x(good.begin(), good.end());
        const auto key = x.find(std::string("\x06\x03\x00\x00\x00\x02ui", 8));
        // Three length bytes with seven bits each give 2097151. The text and the first byte of the
        // next record are partly overwritten, which doesn't matter as the length alone already
        // runs past the end.
        x[key + 5] = '\xff';
        x[key + 6] = '\xff';
        x[key + 7] = '\x7f';
        bad.push_back({"string length", std::vector<uint8_t>(x.begin(), x.end())});
    }
    for (const auto& [what, bytes] : bad) {
        std::string why;
        EXPECT_FALSE(vantor::nrbf::Read(bytes, schema, &why)) << what;
        // A refusal must also say why, not just return nothing.
        EXPECT_FALSE(why.empty()) << what;
    }
    // Every truncation fails cleanly; bytes after the end record are ignored.
    for (size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(vantor::nrbf::Read(std::span(good.data(), n), schema)) << n;
    auto longer = good;
    longer.insert(longer.end(), {1, 2, 3});
    EXPECT_TRUE(vantor::nrbf::Read(longer, schema));
    // Another root class is refused even when its layout is known.
    auto otherRoot = schema;
    // The class stays listed in the schema, so only the check of the root name can refuse the
    // stream.
    otherRoot.rootClass = "Vantor.ABUnit";
    EXPECT_FALSE(vantor::nrbf::Read(good, otherRoot));
}

TEST(SerializeHelperBinary, CyclesAndDeepNestingAreRefused) {
    using vantor::nrbf::MemberType;
    vantor::nrbf::Schema s;
    s.rootClass = "L";
    // A class whose one member is of its own type, the smallest schema that allows a cycle or a
    // chain of any length.
    s.classes = {{"L", {{"next", MemberType::ClassRef("L")}}}};
    vantor::test::Bytes cyc;
    cyc.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(12).i32(2).str("lib");
    // The next member of object 1 refers to object 1. Following it without a check would never
    // end.
    cyc.u8(5).i32(1).str("L").i32(1).str("next").u8(4).str("L").i32(2).i32(2).u8(9).i32(1).u8(11);
    EXPECT_FALSE(vantor::nrbf::Read(cyc.b, s));

    vantor::test::Bytes deep;
    deep.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(12).i32(2).str("lib");
    deep.u8(5).i32(1).str("L").i32(1).str("next").u8(4).str("L").i32(2).i32(2);
    // Each record is the value of the next member before it, so the reader goes one level deeper
    // for each of the 200. Ids run from 10 to 209 and all take their layout from object 1.
    for (int i = 0; i < 200; ++i) deep.u8(1).i32(10 + i).i32(1);  // nested in line
    // The null closes the innermost object and the end record completes the stream, so the nesting
    // is the only reason left to refuse it. The message is checked for that reason.
    deep.u8(10).u8(11);
    std::string why;
    EXPECT_FALSE(vantor::nrbf::Read(deep.b, s, &why));
    EXPECT_NE(why.find("deep"), std::string::npos);
}

TEST(SerializeHelperBinary, WarningsOfTheFileAndByteForms) {
    const auto schema = vantor::test::PackageSchema();
    TempDir dir;
    LogCapture log;
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(std::string(), schema));
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(dir / "none", schema));
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(static_cast<const std::vector<uint8_t>*>(nullptr), schema));
    // The same three bytes go in as a vector and as a stream, and the two forms warn with
    // different texts.
    const std::vector<uint8_t> junk = {1, 2, 3};
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(&junk, schema));
    std::istringstream in(std::string(junk.begin(), junk.end()));
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(&in, schema));
    const Node tree = vantor::test::SamplePackage();
    EXPECT_FALSE(SerializeHelper::SerializeBinary("", &tree, schema));
    EXPECT_FALSE(SerializeHelper::SerializeBinary(dir / "x", nullptr, schema));
    std::vector<std::string> texts;
    // Keeps the warnings only, in the order of the calls above. Entries of other types are left
    // out of the comparison.
    for (const auto& e : log.entries())
        if (e.type == engine::LogType::Warning) texts.push_back(e.text);
    const std::vector<std::string> expected = {"DeserializeBinary Without Valid Path.", "DeserializeBinary File Not Exit.",
                                               "DeserializeBinary Failed!", "try DeserializeBinary Failed!",
                                               "DeserializeBinary Failed!", "SerializeBinary Without Valid Path.",
                                               "SerializeBinary obj is Null."};
    EXPECT_EQ(texts, expected);
}

TEST(SerializeHelperXml, WritesEscapedIndentedElements) {
    TempDir dir;
    // Holds a quote in an attribute, < and & in a text, and an element with neither text nor
    // children, which has to be written as a self-closing tag.
    vantor::XmlElement root{"Guide", {{"id", "a\"b"}}, "", {{"Step", {}, "1 < 2 & 3", {}}, {"Empty", {}, "", {}}}};
    ASSERT_TRUE(SerializeHelper::SerializeXML(dir / "g.xml", &root));
    EXPECT_EQ(Read(dir / "g.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Guide id=\"a&quot;b\">\n  <Step>1 &lt; 2 &amp; 3</Step>\n"
              "  <Empty />\n</Guide>\n");
    // A space can't be part of an XML name, so the writer has to refuse the element.
    vantor::XmlElement bad{"bad name", {}, "", {}};
    std::string why;
    EXPECT_FALSE(SerializeHelper::SerializeXML(dir / "b.xml", &bad, &why));
    // The capture starts after the bad name was tried, so the two warnings counted below come from
    // the empty path and the null element.
    LogCapture log;
    EXPECT_FALSE(SerializeHelper::SerializeXML("", &root));
    EXPECT_FALSE(SerializeHelper::SerializeXML(dir / "n.xml", nullptr));
    EXPECT_EQ(log.count(engine::LogType::Warning), 2u);
}

TEST(SerializeHelperJson, EveryReaderSkipsAByteOrderMark) {
    WithPhrases phrases;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string cipher = "L5c7duiw+4807d+KPG0yoCg8qcEl7qyfBi2mHPqRQag=";  // {"a":1,"name":"x"}
    for (const bool decrypt : {false, true}) {
        // The mark stands in front of the cipher text too. Its bytes are not Base64 characters, so
        // it has to be dropped before decoding and not only before the JSON is parsed.
        const std::string content = bom + (decrypt ? cipher : R"({"a":1,"name":"x"})");
        SerializeHelper::SetRelativePathReader([&](const std::string&, std::string& text) {
            text = content;
            return true;
        });
        const auto relative = SerializeHelper::DeserializeJsonRelativePath<Rec>("x.json", decrypt);
        // Removed before the ASSERT below. The reader holds a reference to content, and a failed
        // ASSERT would otherwise leave it installed after content is gone.
        SerializeHelper::SetRelativePathReader(nullptr);
        ASSERT_TRUE(relative) << decrypt;
        EXPECT_EQ(relative->name, "x");

        std::istringstream in(content);
        const auto streamed = SerializeHelper::DeserializeJson<Rec>(&in, decrypt);
        ASSERT_TRUE(streamed) << decrypt;
        EXPECT_EQ(streamed->a, 1);

        TempDir dir;
        ASSERT_TRUE(engine::fs::WriteAtomic(dir / "f.json", content));
        std::unique_ptr<Rec> file;
        EXPECT_EQ(SerializeHelper::TryDeserializeJson(dir / "f.json", decrypt, file), SerializeHelper::ReadResult::Ok);
    }
}
