// The packaged resource lists: group keys, reading and writing list files, merging packaged and
// downloaded lists, language groups and the comparison that finds newer bundles.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ResTestSupport.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/BundlePacker.h"
#include "framework/res/FileMgr.h"
#include "framework/res/ProjectPathConfig.h"
#include "framework/res/ResUpdate.h"

using namespace vantor;

namespace {

// Asset entries come in as plain values and are wrapped in optionals only at the end, because the
// stored array may hold null entries. An entry reads name, index of its bundle in the unit array,
// then type: AssetData("icon", 0, 1) lies in the first unit.
AssetDataPackage::SerializeData ListOf(const std::string& key, int64_t buildTime, std::vector<ABUnit> units,
                                       std::vector<AssetData> assets) {
    AssetDataPackage::SerializeData d;
    d.m_Key = key;
    d.m_BuildTime = buildTime;
    d.m_ABUnitArray = std::move(units);
    d.m_AssetDataArray = std::vector<std::optional<AssetData>>(assets.begin(), assets.end());
    return d;
}

// The ASSERT macros return from the function they stand in, so it has to be void. A failure here
// leaves this helper, not the test that called it.
void WriteList(const std::string& path, const AssetDataPackage::SerializeData& data) {
    const auto bytes = AssetDataPackage::WriteList(data);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(engine::fs::WriteAtomic(path, std::string(bytes->begin(), bytes->end())));
}

}  // namespace

TEST(AssetDataTable, GroupKeysOfBundleNames) {
    // The key names the group and exportPath the folder it is written to. They differ only where a
    // sub-folder group puts brackets around its last part.
    struct Case { std::string name, key, exportPath; bool ok; };
    // In "art/subres/hd/a/b" the folder after the marker folder closes the group, giving key
    // "art/subres/[hd]" and path "art/subres/hd"; the deeper "a/b" has no influence. Without a
    // marker folder the first segment alone is the group.
    const Case cases[] = {
        {"ui/panel", "ui", "ui", true},
        {"ui/common/icons", "ui", "ui", true},
        {"ui/i18res/en/panel", "ui/i18res/[en]", "ui/i18res/en", true},
        {"art/subres/hd/a/b", "art/subres/[hd]", "art/subres/hd", true},
        {"i18res/cn/text", "i18res/[cn]", "i18res/cn", true},
        {"ui/i18res/panel", "ui", "ui", true},  // directly in the language folder: no sub-folder group
        {"single", "single", "single", true},
        {"/rooted", "", "", false},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        std::string key, path;
        EXPECT_EQ(AssetDataPackage::GetPackageKeyFromABName(c.name, key, path), c.ok) << c.name;
        // A refused name promises nothing about the two output strings, so they are compared only
        // after a success.
        if (!c.ok) continue;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(path, c.exportPath) << c.name;
    }
}

TEST(AssetDataTable, ListFileReadAndWrittenBackByteForByte) {
    restest::DataFolders folders;
    folders.Packaged("Resources/Config/ProjectConfig.json", "{}");
    ProjectPathConfig::Reset();
    restest::LogCapture log;
    folders.Packaged("src/ui/panels/GamingPanel.prefab.json", R"({"name":"GamingPanel"})");
    folders.Packaged("src/ui/panels/Home.prefab.json", R"({"name":"Home"})");
    folders.Packaged("src/ui/scenes/Table.scene.json", R"({"name":"Table"})");
    std::string error;
    // The sources lie in two folders, panels and scenes, so the group "ui" gets two bundles,
    // "ui/panels" and "ui/scenes". The build time needs 64 bits, which also tests that it isn't
    // narrowed on the way through the file.
    ASSERT_TRUE(BundlePacker::Pack(folders.packaged() + "/src", folders.root() + "/out/", 637000000000000000, &error)) << error;
    const std::string listPath = folders.root() + "/out/ui/" + kAssetBundleConfigFile;
    Bytes original;
    ASSERT_TRUE(engine::fs::ReadBytes(listPath, original));

    AssetDataPackage package;
    package.LoadFromFile(listPath);
    EXPECT_EQ(package.key(), "ui");
    EXPECT_EQ(package.buildTime(), 637000000000000000);
    ASSERT_EQ(package.GetAllABUnit().size(), 2u);
    ASSERT_NE(package.GetAssetData("GamingPanel"), nullptr);
    // The file is called Table, yet the lookup uses "table": entries are found whatever the case.
    // Type 2 marks a scene, where the templates in these lists have type 1 and the bundles' own
    // entries type 0.
    EXPECT_EQ(package.GetAssetData("table")->assetType(), 2);
    EXPECT_EQ(package.GetABUnit("gamingpanel")->abName, "ui/panels");

    // Written back (into another folder, under the package's export path) it is the same file.
    AssetDataPackage copy("ui", "ui", 0);
    const auto data = package.GetSerializeData();
    // The copy was made with build time 0, so the file can only match if this call also carries
    // over the build time, not just the two arrays.
    copy.SetSerizlizeData(&data);
    // Save gets the root folder only and adds the package's export path "ui" and the list file
    // name itself, which is where the next read looks.
    ASSERT_TRUE(copy.Save(folders.root() + "/again/"));
    Bytes written;
    ASSERT_TRUE(engine::fs::ReadBytes(folders.root() + "/again/ui/" + kAssetBundleConfigFile, written));
    // Comparing bytes rather than parsed values also pins the order of the entries and the layout
    // of the file, which a comparison of fields would miss.
    EXPECT_EQ(written, original);
    EXPECT_EQ(log.texts(engine::LogType::Error), std::vector<std::string>{});
}

TEST(AssetDataTable, StrictReaderRefusesUnsafeNamesAndForeignLayouts) {
    // A valid list to start from: "ui/a" depends on "ui/b", and every name is relative. Each
    // refusal below then has a single cause, the one name that was changed.
    const auto good = ListOf("ui", 1, {ABUnit("ui/a", {"ui/b"}, "d", 1, 1), ABUnit("ui/b", {}, "d", 1, 1)},
                             {AssetData("ui/a", 0, 0), AssetData("x", 0, 1)});
    const auto bytes = AssetDataPackage::WriteList(good);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(AssetDataPackage::ReadList(*bytes));
    EXPECT_EQ(*AssetDataPackage::ReadList(*bytes), good);

    // Covers a step to the parent folder, an absolute path, a drive letter, a backslash, an empty
    // segment, a "." segment and a prefix with a colon. Bundle names become file paths, so each of
    // these could lead out of the bundle folder or give one file two names.
    for (const std::string bad : {"../x", "/etc/passwd", "C:/x", "ui\\x", "ui//x", "ui/./x", "NetImage:https://h/x"}) {
        auto unitName = good;
        (*unitName.m_ABUnitArray)[0].abName = bad;
        auto depName = good;
        (*depName.m_ABUnitArray)[0].abDepends = std::vector<std::string>{bad};
        // The same bad name is tried as a unit's own name and as a dependency, since both are used
        // to find bundle files.
        for (const auto& list : {unitName, depName}) {
            std::string why;
            // The writer accepts bad names without complaint; the check belongs to the reader.
            // That is what lets the test produce such files at all.
            const auto b = AssetDataPackage::WriteList(list);
            ASSERT_TRUE(b);
            EXPECT_FALSE(AssetDataPackage::ReadList(*b, &why)) << bad;
            // The reason is checked too, so that a refusal for some other cause, such as a broken
            // layout, can't pass for the name check.
            EXPECT_NE(why.find("safe relative name"), std::string::npos) << why;
        }
    }
    // A unit class of another layout (a member missing) is not a list, nor is half a file.
    nrbf::Schema other = AssetDataPackage::ListSchema();
    // Takes the last member off the unit class in the schema. The unit written below has four
    // members to match, so the result is a well-formed file whose only difference is its class
    // layout.
    other.classes[1].members.pop_back();
    using nrbf::Node;
    const auto foreign = nrbf::Write(
        Node::Class("Vantor.AssetDataPackage+SerializeData",
                    {{"m_Key", Node::String("ui")},
                     {"m_ABUnitArray", Node::ClassArray("Vantor.ABUnit", {Node::Class("Vantor.ABUnit",
                                                                                      {{"abName", Node::String("ui/a")},
                                                                                       {"abDepends", Node::Null()},
                                                                                       {"md5", Node::String("d")},
                                                                                       {"buildTime", Node::Int64(1)}})})},
                     {"m_AssetDataArray", Node::Null()},
                     {"m_BuildTime", Node::Int64(1)}}),
        other);
    // The write has to succeed first; otherwise the refusal on the next line would say nothing
    // about the reader.
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(AssetDataPackage::ReadList(*foreign));
    EXPECT_FALSE(AssetDataPackage::ReadList(std::span<const uint8_t>(bytes->data(), bytes->size() / 2)));
}

TEST(AssetDataTable, MergeByBuildTimeAndLanguageGroups) {
    restest::DataFolders folders;
    restest::LogCapture log;
    const std::string dir = folders.root() + "/lists/";
    // The three "ui" lists each name their bundle differently (a, b, c) but share the asset
    // "icon". The bundle that "icon" resolves to therefore tells which list is in force.
    WriteList(dir + "packaged.txt", ListOf("ui", 100, {ABUnit("ui/a", {}, "p", 1, 100)}, {AssetData("ui/a", 0, 0), AssetData("icon", 0, 1)}));
    WriteList(dir + "same.txt", ListOf("ui", 100, {ABUnit("ui/b", {}, "s", 1, 100)}, {AssetData("ui/b", 0, 0), AssetData("icon", 0, 1)}));
    WriteList(dir + "older.txt", ListOf("ui", 99, {ABUnit("ui/c", {}, "o", 1, 99)}, {AssetData("ui/c", 0, 0), AssetData("icon", 0, 1)}));
    // Both language lists define "title". They don't clash because their keys differ,
    // "ui/i18res/[en]" and "ui/i18res/[cn]", and the current language decides which one answers.
    WriteList(dir + "en.txt", ListOf("ui/i18res/[en]", 1, {ABUnit("ui/i18res/en/t", {}, "e", 1, 1)},
                                     {AssetData("ui/i18res/en/t", 0, 0), AssetData("title", 0, 1)}));
    WriteList(dir + "cn.txt", ListOf("ui/i18res/[cn]", 1, {ABUnit("ui/i18res/cn/t", {}, "c", 1, 1)},
                                     {AssetData("ui/i18res/cn/t", 0, 0), AssetData("title", 0, 1)}));

    AssetDataTable table;
    table.LoadPackageFromFile(dir + "packaged.txt");
    table.LoadPackageFromFile(dir + "same.txt");   // same build time: replaces
    table.LoadPackageFromFile(dir + "older.txt");  // older: ignored
    table.LoadPackageFromFile(dir + "en.txt");
    table.LoadPackageFromFile(dir + "cn.txt");
    table.SwitchLanguage("cn");
    // Five files were loaded but three groups remain, since the "ui" lists share one key and only
    // one of them is kept.
    ASSERT_EQ(table.allAssetDataPackages().size(), 3u);
    // Build times 100, 100, 99 in load order: the second replaces the first because equal is
    // enough, and the third is dropped. "icon" with index 0 is then the first unit of the second
    // list, "ui/b".
    EXPECT_EQ(table.GetAssetBundleName("icon", 0), std::optional<std::string>("ui/b"));
    EXPECT_EQ(table.GetAssetBundleName("title", 0), std::optional<std::string>("ui/i18res/cn/t"));
    // Switching back needs no reload: both language groups stay in the table and only the choice
    // between them changes.
    table.SwitchLanguage("en");
    EXPECT_EQ(table.GetAssetBundleName("title", 0), std::optional<std::string>("ui/i18res/en/t"));

    // Lookups: any case for the entry, the exact stored name for the bundle name.
    EXPECT_NE(table.GetAssetData("ICON"), nullptr);
    log.clear();
    // The entry is stored as "icon", so "Icon" fails here although GetAssetData accepts any case.
    // Callers must pass the stored spelling to this method.
    EXPECT_EQ(table.GetAssetBundleName("Icon", 0), std::nullopt);
    EXPECT_TRUE(log.has("Failed GetAssetBundleName : Icon - Index:0", engine::LogType::Warning));
}

TEST(AssetDataTable, AddingEntriesAndFindingNewerBundles) {
    restest::LogCapture log;
    AssetDataTable oldTable, newTable;
    AssetDataPackage* group = nullptr;
    // The result is the bundle's index within its group, and the last argument receives the group.
    // The first bundle of a group creates it, here "ui" from "ui/a".
    EXPECT_EQ(oldTable.AddAssetBundleName("ui/a", {}, "1", 10, 100, &group), 0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->key(), "ui");
    EXPECT_EQ(oldTable.AddAssetBundleName("ui/b", {}, "1", 10, 100), 1);
    // Adding a known name is not an error and adds no second unit. Asset entries refer to bundles
    // by index, so an index handed out once has to stay valid.
    EXPECT_EQ(oldTable.AddAssetBundleName("ui/a", {}, "other", 10, 100), 0) << "a known name keeps its index";
    EXPECT_EQ(group->GetAllABUnit().size(), 2u);
    // An empty name belongs to no group, so there is no index to return and the answer is -1.
    EXPECT_EQ(oldTable.AddAssetBundleName("", {}, "1", 1, 1), -1);
    EXPECT_TRUE(oldTable.AddAssetData("ui", AssetData("Panel", 0, 1)));
    // "panel" and "Panel" are the same asset, as names are compared without case. The error
    // resolves both indices to bundle names: 0 is "ui/a", which keeps the asset, and 1 is "ui/b",
    // which is turned away.
    EXPECT_FALSE(oldTable.AddAssetData("ui", AssetData("panel", 1, 1)));
    EXPECT_TRUE(log.has("Already Add AssetData :panel \n OldAB:ui/a      NewAB:ui/b", engine::LogType::Error));
    // Unlike adding a bundle, adding an asset doesn't create the group; the bundle has to be added
    // first.
    EXPECT_FALSE(oldTable.AddAssetData("nope", AssetData("x", 0, 1)));
    EXPECT_TRUE(log.has("Not Find Group:nope", engine::LogType::Error));

    newTable.AddAssetBundleName("ui/a", {}, "1", 10, 200);      // same digest, later: not newer
    newTable.AddAssetBundleName("ui/b", {}, "2", 10, 200);      // other digest, later: newer
    newTable.AddAssetBundleName("ui/c", {}, "3", 10, 200);      // only in the new table
    newTable.AddAssetBundleName("art/d", {}, "4", 10, 50);
    oldTable.AddAssetBundleName("art/d", {}, "5", 10, 60);      // other digest, earlier: not newer
    // Reads the optional without a test, so it may only be given results that hold a list. The
    // null-table case below is checked directly instead.
    auto names = [](const std::optional<std::vector<ABUnit>>& list) {
        std::vector<std::string> out;
        for (const auto& u : *list) out.push_back(u.abName);
        return out;
    };
    // A bundle known to both tables counts as newer only if its digest differs and its build time
    // is later. "ui/b" goes from digest 1 at 100 to digest 2 at 200; "ui/a" fails on the digest
    // and "art/d" on the time, 50 against 60.
    EXPECT_EQ(names(ABUnitHelper::CalculateLateList(&oldTable, &newTable, false)), (std::vector<std::string>{"ui/b"}));
    // With the flag set, bundles that only the new table has are included, and they come before
    // the changed ones.
    EXPECT_EQ(names(ABUnitHelper::CalculateLateList(&oldTable, &newTable, true)), (std::vector<std::string>{"ui/c", "ui/b"}));
    // A missing table gives no list at all, which a caller can tell apart from an empty list
    // meaning nothing is newer.
    EXPECT_FALSE(ABUnitHelper::CalculateLateList(nullptr, &newTable, true));
}

// The seeds of the resource-list fuzz target, made here so that they stay valid inputs: the first
// byte chooses the parser (even: a list, odd: an update record). GIN_WRITE_FUZZ_CORPUS=1 writes
// them into fuzz/corpus/resource_lists/; every run checks the committed seeds.
TEST(FuzzCorpus, ResourceListSeedsAreValidInputs) {
    const std::string corpus = std::string(GIN_SOURCE_DIR) + "/fuzz/corpus/resource_lists";
    // The selector goes in as a character with a count, because '\0' at the start of a string
    // literal would end the string there.
    auto list = [](char selector, const AssetDataPackage::SerializeData& d) {
        const auto bytes = AssetDataPackage::WriteList(d);
        return std::string(1, selector) + std::string(bytes->begin(), bytes->end());
    };
    auto withNull = ListOf("ui", 637000000000000000,
                           {ABUnit("ui/home", {"ui/common"}, "ab12", 4096, 637000000000000000), ABUnit("ui/common", {}, "cd34", 10, 1)},
                           {AssetData("ui/home", 0, 0), AssetData("ui/common", 1, 0), AssetData("homepanel", 0, 1), AssetData("table", 1, 2)});
    // The null goes between the bundles' entries and the assets, so the reader also meets a gap in
    // the array. The indices inside the entries count units, not entries, and stay right after the
    // insertion.
    withNull.m_AssetDataArray->insert(withNull.m_AssetDataArray->begin() + 2, std::nullopt);
    // The record seeds mix good lines with an empty one, one with too few fields and one whose
    // size is not a number. Such lines must not cost the good ones around them.
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"list-ui", list('\0', withNull)},
        {"list-i18res", list('\2', ListOf("ui/i18res/[en]", 5, {ABUnit("ui/i18res/en/text", {}, "ef", 3, 5)},
                                          {AssetData("ui/i18res/en/text", 0, 0), AssetData("title", 0, 1)}))},
        {"record-good", "\1ui/home:ab12:4096:637000000000000000\n\nui/common:cd34:10:1\nshort:line\n"},
        {"record-bad-number", "\3ui/b:d:1:1\nui/a:d:notanumber:1\nui/c:d:1:1\n"},
    };
    // Writing comes before the folder is read, so a run that refreshes the seeds also checks what
    // it has just written.
    if (std::getenv("GIN_WRITE_FUZZ_CORPUS")) {
        for (const auto& [name, bytes] : seeds) ASSERT_TRUE(engine::fs::WriteAtomic(corpus + "/" + name, bytes));
    }
    const auto files = engine::fs::ListFiles(corpus, false);
    // A seed removed from the list above but left in the folder, or added here and never written
    // out, shows up as a different count.
    EXPECT_EQ(files.size(), seeds.size());
    for (const auto& f : files) {
        Bytes bytes;
        ASSERT_TRUE(engine::fs::ReadBytes(f, bytes));
        ASSERT_FALSE(bytes.empty()) << f;
        // The seeds use 0 and 2 for lists and 1 and 3 for records, so it is the parity that is
        // tested, not one fixed value. The selector byte is skipped before parsing, and the check
        // for an empty file above makes reading it possible.
        if (bytes[0] % 2 == 0) {
            EXPECT_TRUE(AssetDataPackage::ReadList(std::span<const uint8_t>(bytes).subspan(1))) << f;
        } else {
            // At least one record must come out. For "\3ui/b:d:1:1..." that means the line with
            // "notanumber" doesn't empty the whole result.
            EXPECT_FALSE(ResUpdateRecord::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 1, bytes.size() - 1)).empty()) << f;
        }
    }
}
