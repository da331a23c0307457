// Where files are found: the persistent override, the packaged folder, the packaged archive.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <iterator>

#include "ResTestSupport.h"
#include "framework/res/FileMgr.h"
#include "framework/res/FilePath.h"
#include "framework/res/PathHelper.h"

using namespace vantor;

namespace {

std::string Text(const std::optional<Bytes>& b) { return b ? std::string(b->begin(), b->end()) : std::string("<none>"); }

// Writes a zip archive holding the given entries.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : entries) {
        // libzip reads the buffer when zip_close writes the archive, after this loop has ended, so
        // the bytes need their own heap copy. The final 1 passed to zip_source_buffer hands that
        // copy to libzip, which releases it with free; it must therefore come from malloc. The
        // extra byte keeps the allocation non-zero for empty content.
        char* copy = static_cast<char*>(malloc(content.size() + 1));
        memcpy(copy, content.data(), content.size());
        zip_source_t* src = zip_source_buffer(z, copy, content.size(), 1);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE), 0);
    }
    // The archive is written to disk here, so nothing may open it earlier. A failed ASSERT returns
    // from this helper only, and the calling test runs on.
    ASSERT_EQ(zip_close(z), 0);
}

}  // namespace

TEST(FileAccess, PersistentCopyOverridesThePackagedOne) {
    restest::DataFolders folders;
    folders.Packaged("config/x.txt", "packaged");
    EXPECT_EQ(Text(FileMgr::S().ReadSync("config/x.txt")), "packaged");
    folders.Override("config/x.txt", "persistent");
    EXPECT_EQ(Text(FileMgr::S().ReadSync("config/x.txt")), "persistent");
    // The folder part already ends in a slash and another is added, so the returned string has
    // "//" and is compared exactly. The file system treats both spellings as the same file, as the
    // next read shows.
    EXPECT_EQ(FileMgr::S().FindFilePathInExteral("config/x.txt"), folders.persistent() + "/Res//config/x.txt");
    EXPECT_EQ(Text(FileMgr::ReadFile(folders.persistent() + "/Res/config/x.txt")), "persistent");
    // The internal read skips the override folder, so the packaged content stays reachable while
    // an override exists.
    EXPECT_EQ(Text(FileMgr::S().ReadSyncInternal("config/x.txt")), "packaged");
}

TEST(FileAccess, PackagedFolderLookupsAndMisses) {
    restest::DataFolders folders;
    restest::LogCapture log;
    folders.Packaged("config/Theme.txt", "t");
    EXPECT_TRUE(FileMgr::S().FileExists("config/Theme.txt"));
    // FileExists ignores case in the packaged folder, while FindResInAppInternal compares names
    // exactly: "config/theme.txt" does not match "config/Theme.txt".
    EXPECT_TRUE(FileMgr::S().FileExists("CONFIG/theme.TXT"));
    EXPECT_TRUE(FileMgr::S().FindResInAppInternal("config/Theme.txt"));
    EXPECT_FALSE(FileMgr::S().FindResInAppInternal("config/theme.txt"));
    EXPECT_FALSE(FileMgr::S().FileExists("config/Nothing.txt"));
    EXPECT_EQ(FileMgr::S().FindFilePathInternal("config/Theme.txt"), folders.packaged() + "/config/Theme.txt");
    EXPECT_FALSE(FileMgr::S().FindFilePath("config/Nothing.txt").has_value());

    EXPECT_FALSE(FileMgr::S().ReadSync("config/Nothing.txt").has_value());
    // ReadSync reports a miss as an error. The log is cleared afterwards so that the count at the
    // end covers just the lookups that must stay silent.
    EXPECT_TRUE(log.has("Can't Find File config/Nothing.txt", engine::LogType::Error));
    log.clear();
    EXPECT_FALSE(FileMgr::S().ReadSyncExtenal("config/Nothing.txt").has_value());
    EXPECT_FALSE(FileMgr::S().ReadSyncByAbsoluteFilePath(folders.root() + "/none").has_value());
    EXPECT_FALSE(FileMgr::ReadFile(folders.root() + "/none").has_value());
    EXPECT_EQ(FileMgr::S().OpenReadStream(""), nullptr);
    EXPECT_EQ(log.count(engine::LogType::Error), 0) << "plain misses are silent";
}

TEST(FileAccess, PackagedArchiveEntriesUnderAssets) {
    restest::DataFolders folders;
    restest::LogCapture log;
    const std::string zipPath = folders.root() + "/game.apk";
    WriteZip(zipPath, {{"assets/config/x.txt", "zipped"}, {"assets/a/asset_bundle_config.txt", "list"},
                       {"lib/other.so", "bin"}});
    // The packaged path now names a file instead of a folder. It has to be set before the reset,
    // so that the manager starts again from the archive.
    engine::Paths::SetPackagedDataPath(zipPath);
    FileMgr::S().ResetForTests();
    ASSERT_TRUE(FileMgr::S().HasArchive());

    // Names are relative to "assets/" inside the archive: "config/x.txt" finds the entry
    // "assets/config/x.txt". The rules for case and for overrides are the same as with a packaged
    // folder.
    EXPECT_EQ(Text(FileMgr::S().ReadSync("config/x.txt")), "zipped");
    EXPECT_TRUE(FileMgr::S().FileExists("Config/X.txt"));
    EXPECT_TRUE(FileMgr::S().FindResInAppInternal("config/x.txt"));
    EXPECT_FALSE(FileMgr::S().FindResInAppInternal("Config/X.txt"));
    folders.Override("config/x.txt", "persistent");
    EXPECT_EQ(Text(FileMgr::S().ReadSync("config/x.txt")), "persistent");

    // A stream inside the archive is addressed as the archive path, "/!/" and the full entry name,
    // this time including "assets/".
    auto stream = FileMgr::S().OpenReadStream(zipPath + "/!/assets/a/asset_bundle_config.txt");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*stream), {}), "list");

    std::vector<std::string> lists;
    // The search goes by file name at any depth and returns addresses in the form that
    // OpenReadStream accepts.
    FileMgr::S().GetFileInInner("asset_bundle_config.txt", lists);
    EXPECT_EQ(lists, (std::vector<std::string>{zipPath + "/!/assets/a/asset_bundle_config.txt"}));

    EXPECT_FALSE(FileMgr::S().ReadSync("config/missing.txt").has_value());
    EXPECT_TRUE(log.has("Can't Find File config/missing.txt", engine::LogType::Error));
}

TEST(FileAccess, PathStrings) {
    struct C { const char* in; const char* out; };
    // The results fit cutting at the last dot first and at the last slash second. "a.b/c" is cut
    // to "a", which has no slash left. A dot or slash at index 0 does not count, so ".hidden"
    // stays whole and "/x.png" gives "/x".
    const C names[] = {{"assets/ui/panel/shop.png", "shop"}, {".hidden", ".hidden"}, {"/x.png", "/x"},
                       {"plain", "plain"}, {"a.b/c", "a"}};
    for (const auto& c : names) EXPECT_EQ(PathHelper::FullAssetPath2Name(c.in), c.out) << c.in;
    EXPECT_EQ(PathHelper::FileNameWithoutSuffix("a.tar.gz"), "a.tar");
    // The number is how many trailing parts to drop: two from "a/b/c/d" leaves "a/b", and zero
    // returns the path unchanged.
    EXPECT_EQ(FilePath::GetParentDir("a/b/c/d", 2), "a/b");
    EXPECT_EQ(FilePath::GetParentDir("a/b", 0), "a/b");
}

TEST(FileAccess, FolderPathsAndSearches) {
    restest::DataFolders folders;
    EXPECT_EQ(FilePath::persistentDataPath(), folders.persistent() + "/");
    EXPECT_EQ(FilePath::persistentDataPath4Res(), folders.persistent() + "/Res/");
    EXPECT_TRUE(engine::fs::IsDirectory(folders.persistent() + "/Download/") || !FilePath::persistentDownloadCachePath().empty());
    // The cache folder exists by the time its path has been returned, so a caller can write there
    // directly.
    EXPECT_TRUE(engine::fs::IsDirectory(FilePath::persistentDownloadCachePath()));
    // The streaming path is returned whenever the persistent copy is missing, even if the
    // streaming file is missing too.
    EXPECT_EQ(FilePath::GetResPathInPersistentOrStream("Assets/b"), folders.packaged() + "/Assets/b");
    folders.Override("Assets/b", "x");
    EXPECT_EQ(FilePath::GetResPathInPersistentOrStream("Assets/b"), folders.persistent() + "/Res/Assets/b");

    folders.Packaged("s/list.txt", "1");
    folders.Packaged("s/a/list.txt", "2");
    folders.Packaged("s/a/b/list.txt", "3");
    folders.Packaged("s/c/target/list.txt", "4");
    std::vector<std::string> files;
    // The search descends through all levels, and a folder's own match comes before those of its
    // subfolders, hence the front element.
    FilePath::GetFileInFolder(folders.packaged() + "/s", "list.txt", files);
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(files.front(), folders.packaged() + "/s/list.txt");
    std::vector<std::string> dirs;
    FilePath::GetFolderInFolder(folders.packaged() + "/s", "target", dirs);
    EXPECT_EQ(dirs, (std::vector<std::string>{folders.packaged() + "/s/c/target"}));
    auto all = PathHelper::GetFiles(folders.packaged() + "/s", "*.txt");
    EXPECT_EQ(all.size(), 4u);
}

TEST(FileAccess, NamesThatLeaveTheirFolderAreRefused) {
    restest::DataFolders folders;
    restest::LogCapture log;
    // A file beside the data folders, reachable only by leaving them.
    ASSERT_TRUE(engine::fs::WriteAtomic(folders.root() + "/secret.txt", "secret"));
    folders.Packaged("config/x.txt", "packaged");
    // Several of these would reach a real file if they were simply joined to the folder:
    // "config/./x.txt" and "config//x.txt" both lead to the packaged file. Expecting a miss shows
    // that the form of the name is checked, not just whether a file exists.
    const std::string escapes[] = {"../secret.txt", "../../../../../../etc/hostname", "/etc/hostname",
                                   "config/../../secret.txt", "config/./x.txt", "config//x.txt",
                                   "config\\x.txt", ""};
    for (const auto& name : escapes) {
        EXPECT_FALSE(FileMgr::S().ReadSync(name).has_value()) << name;
        EXPECT_FALSE(FileMgr::S().ReadSyncInternal(name).has_value()) << name;
        EXPECT_FALSE(FileMgr::S().FileExists(name)) << name;
        // This lookup reports a miss as an empty string, the others as an empty optional or false.
        EXPECT_TRUE(FileMgr::S().FindFilePathInExteral(name).empty()) << name;
        EXPECT_FALSE(FileMgr::S().FindFilePathInternal(name).has_value()) << name;
    }
    // A link inside the override folder that points out of it is not followed.
    ASSERT_TRUE(engine::fs::CreateDirectories(folders.persistent() + "/Res"));
    // "out" leads to the root folder, so "out/secret.txt" names an existing file without
    // containing "..". The text of the name alone cannot reveal that; the link has to be resolved.
    ASSERT_EQ(::symlink(folders.root().c_str(), (folders.persistent() + "/Res/out").c_str()), 0);
    EXPECT_FALSE(FileMgr::S().ReadSync("out/secret.txt").has_value());
    EXPECT_EQ(Text(FileMgr::S().ReadSync("config/x.txt")), "packaged");
}
