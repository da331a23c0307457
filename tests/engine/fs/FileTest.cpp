/*
 * Exercises the file functions and the folder paths on real temporary folders: reads, appends,
 * listing, renaming, failures, and whole-file writes that must replace atomically. The atomic
 * write gets the closest look: a hook stops it at each step in turn, and the file must then hold
 * either the old or the new content in full. The write hook, the umask and TMPDIR belong to the
 * whole process, so the tests that change them put them back themselves.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "TempFolder.h"
#include "support/LogCapture.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"

namespace fs = engine::fs;
using testsupport::LogCapture;
using enginetest::TempFolder;

namespace {

TEST(File, WriteReadAppendRemoveAndList) {
    TempFolder dir;
    const std::string file = dir / "a/b/c.txt";
    ASSERT_TRUE(fs::WriteAtomic(file, "first"));  // parents are created
    // The explicit length of 8 keeps the zero byte and the x behind it; the bare literal would end
    // at the zero. The append below adds 5 more, hence 13.
    ASSERT_TRUE(fs::WriteAtomic(file, std::string("second\0x", 8)));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(fs::ReadBytes(file, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("second\0x", 8));
    ASSERT_TRUE(fs::AppendText(file, "+more"));
    std::string text;
    ASSERT_TRUE(fs::ReadText(file, text));
    EXPECT_EQ(text, std::string("second\0x+more", 13));

    // ReadText drops a leading UTF-8 byte order mark, so callers get the text alone.
    ASSERT_TRUE(fs::WriteAtomic(dir / "bom.txt", "\xEF\xBB\xBFtext"));
    ASSERT_TRUE(fs::ReadText(dir / "bom.txt", text));
    EXPECT_EQ(text, "text");

    ASSERT_TRUE(fs::WriteAtomic(dir / "a/z.txt", ""));
    ASSERT_TRUE(fs::WriteAtomic(dir / "a/B.txt", "x"));
    // The list is sorted by byte value, which puts B before b and z. The folder a/b is not listed
    // itself; only the recursive call shows the file inside it.
    EXPECT_EQ(fs::ListFiles(dir / "a", false), (std::vector<std::string>{dir / "a/B.txt", dir / "a/z.txt"}));
    EXPECT_EQ(fs::ListFiles(dir / "a", true),
              (std::vector<std::string>{dir / "a/B.txt", dir / "a/b/c.txt", dir / "a/z.txt"}));
    EXPECT_TRUE(fs::ListFiles(dir / "none", true).empty());

    ASSERT_TRUE(fs::Rename(dir / "a/z.txt", dir / "a/B.txt"));  // replaces the target
    EXPECT_FALSE(fs::Exists(dir / "a/z.txt"));
    EXPECT_TRUE(fs::IsDirectory(dir / "a/b"));
    EXPECT_FALSE(fs::IsDirectory(file));
    EXPECT_TRUE(fs::Remove(dir / "a"));
    EXPECT_FALSE(fs::Exists(file));
    EXPECT_FALSE(fs::Remove(dir / "a"));  // nothing there any more
}

TEST(File, FailuresAreReportedByResultWithOneLogLine) {
    TempFolder dir;
    ASSERT_TRUE(fs::WriteAtomic(dir / "plain", "x"));
    LogCapture log;
    // Starts with old text to show that a failed read empties the output instead of leaving it.
    std::string text = "stale";
    EXPECT_FALSE(fs::ReadText(dir / "missing", text));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(log.empty()) << "a missing file is an expected answer, not an error";

    struct Case { const char* what; std::function<bool()> op; };
    const Case cases[] = {
        {"read a folder", [&] { return fs::ReadText(dir.path(), text); }},
        {"write under a file", [&] { return fs::WriteAtomic(dir / "plain/child", "y"); }},
        {"write over a folder", [&] { return fs::WriteAtomic(dir.path(), "y"); }},
        {"append under a file", [&] { return fs::AppendText(dir / "plain/child", "y"); }},
        {"rename a missing file", [&] { return fs::Rename(dir / "missing", dir / "other"); }},
        {"folder over a file", [&] { return fs::CreateDirectories(dir / "plain"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = log.entries().size();
        EXPECT_FALSE(c.op());
        EXPECT_EQ(log.entries().size(), before + 1);
    }
    // Several cases used plain as if it were a folder; its content must have survived them.
    std::string kept;
    ASSERT_TRUE(fs::ReadText(dir / "plain", kept));
    EXPECT_EQ(kept, "x");
}

TEST(File, AnInterruptedWriteLeavesTheOldOrTheNewContent) {
    const fs::WriteStep steps[] = {fs::WriteStep::CreateTemp, fs::WriteStep::WriteHalf, fs::WriteStep::WriteRest,
                                   fs::WriteStep::Sync,       fs::WriteStep::Rename,    fs::WriteStep::SyncDir};
    for (const auto step : steps) {
        for (const auto how : {fs::WriteAction::Fail, fs::WriteAction::Crash}) {
            SCOPED_TRACE(fs::ToString(step));
            TempFolder dir;
            const std::string file = dir / "data.json";
            ASSERT_TRUE(fs::WriteAtomic(file, "old content"));
            fs::SetWriteHook([&](fs::WriteStep s, const std::string&) { return s == step ? how : fs::WriteAction::Continue; });
            {
                LogCapture quiet;
                EXPECT_FALSE(fs::WriteAtomic(file, "the new content, longer"));
            }
            // The hook is global and refers to this round's step and how, so it is removed before
            // they go out of scope.
            fs::SetWriteHook(nullptr);
            std::string text;
            ASSERT_TRUE(fs::ReadText(file, text));
            // The rename is what makes the new content visible. Stopping at it or earlier leaves
            // the old content; only SyncDir comes later, so there the write reports failure
            // although the new content is already in place.
            EXPECT_EQ(text, step == fs::WriteStep::SyncDir ? "the new content, longer" : "old content");
            // A plain failure cleans up after itself; a crash may leave the temporary file.
            const size_t files = fs::ListFiles(dir.path(), false).size();
            // Only data.json remains if the failure cleaned up, if the crash came at CreateTemp
            // before a temporary existed, or at SyncDir after the rename had used it up. A crash
            // at one of the four steps between leaves the temporary as a second file.
            if (how == fs::WriteAction::Fail || step == fs::WriteStep::CreateTemp || step == fs::WriteStep::SyncDir) {
                EXPECT_EQ(files, 1u);
            } else {
                EXPECT_EQ(files, 2u);
            }
        }
    }
}

TEST(File, JoinAndWrittenFilesAreReadableByOthers) {
    EXPECT_EQ(fs::Join("a/", "/b"), "a/b");
    EXPECT_EQ(fs::Join("/", "b"), "/b");
    EXPECT_EQ(fs::Join("", "b"), "b");
    EXPECT_EQ(fs::Join("a", ""), "a");
    TempFolder dir;
    ASSERT_TRUE(fs::WriteAtomic(dir / "f", "x"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    // 0644 is what 0666 leaves under a umask of 022, which this check expects of the environment.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(Paths, OverridesAndDefaultsHaveNoTrailingSlash) {
    TempFolder dir;
    engine::Paths::SetPersistentDataPath(dir / "data/");
    EXPECT_EQ(engine::Paths::PersistentDataPath(), dir / "data");
    EXPECT_TRUE(fs::IsDirectory(dir / "data"));  // created on first use
    engine::Paths::SetPackagedDataPath(dir / "assets//");
    EXPECT_EQ(engine::Paths::PackagedDataPath(), dir / "assets");

    // Without an override a test finds the source tree's packaged folder, wherever its build
    // folder is.
    engine::Paths::SetPackagedDataPath("");
    // The variable can name another assets folder, so the default is checked only when it is
    // unset.
    if (std::getenv("GIN_ASSETS_DIR") == nullptr) {
        EXPECT_EQ(engine::Paths::PackagedDataPath(), std::string(GIN_SOURCE_DIR) + "/assets");
    }
    const std::string tmp = engine::Paths::TemporaryPath();
    EXPECT_TRUE(fs::IsDirectory(tmp));
    EXPECT_NE(tmp.back(), '/');
}

}  // namespace

namespace {

TEST(File, AtomicWriteSweepsTheTemporariesOfInterruptedWritesOfThatFileOnly) {
    TempFolder dir;
    const std::string file = dir / "save.json";
    // What interrupted writes leave: mkstemp's six characters after the file's own prefix.
    const std::string stale[] = {dir / ".save.json.tmp-Ab3xZ9", dir / ".save.json.tmp-000000"};
    // Each name misses the pattern in one way: five characters at the end, eight characters,
    // another file's name, or no leading dot.
    const std::string others[] = {dir / ".save.json.tmp-short", dir / ".save.json.tmp-toolong1",
                                  dir / ".other.json.tmp-Ab3xZ9", dir / "save.json.tmp-Ab3xZ9"};
    for (const auto& f : stale) ASSERT_TRUE(fs::AppendText(f, "half"));
    for (const auto& f : others) ASSERT_TRUE(fs::AppendText(f, "keep"));

    ASSERT_TRUE(fs::WriteAtomic(file, "new"));
    for (const auto& f : stale) EXPECT_FALSE(fs::Exists(f)) << f;
    for (const auto& f : others) EXPECT_TRUE(fs::Exists(f)) << f;
    // Zero because the write has already removed both leftovers.
    EXPECT_EQ(fs::RemoveStaleTemporaries(file), 0);
}

TEST(File, AtomicWriteGivesTheModeTheUmaskAllows) {
    TempFolder dir;
    for (const auto& [mask, expected] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {002, 0664}}) {
        // The umask holds for the whole process, so it is put back before the first assertion that
        // can leave the test. The expected mode is 0666 without the mask's bits: 077 gives 0600,
        // 002 gives 0664.
        const mode_t old = ::umask(mask);
        const std::string file = dir / ("m" + std::to_string(mask));
        const bool ok = fs::WriteAtomic(file, "x");
        ::umask(old);
        ASSERT_TRUE(ok);
        struct stat st = {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, expected) << std::oct << mask;
    }
}

TEST(Paths, TemporaryFolderIsPrivateAndNeverALinkOrAnotherUsersFolder) {
    TempFolder base;
    const char* before = std::getenv("TMPDIR");
    // Copied because the setenv below may invalidate the pointer from getenv; afterwards before
    // only tells whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", base.path().c_str(), 1);
    // The usual name is taken by a link to a folder anyone can write in.
    const std::string usual = fs::Join(base.path(), std::string(std::filesystem::path(
                                                         std::filesystem::read_symlink("/proc/self/exe")).filename()) +
                                                         "-" + std::to_string(::getuid()));
    ASSERT_TRUE(fs::CreateDirectories(base / "open"));
    ::chmod((base / "open").c_str(), 0777);
    // The usual name is the program's file name, a dash and the user id. It must exist as a link
    // before TemporaryPath is first asked under this TMPDIR.
    ASSERT_EQ(::symlink((base / "open").c_str(), usual.c_str()), 0);

    const std::string tmp = engine::Paths::TemporaryPath();
    const std::string again = engine::Paths::TemporaryPath();
    if (before) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");

    EXPECT_NE(tmp, usual);
    // rfind from position 0 tests for a prefix: the replacement is the usual name with a dash and
    // more behind it.
    EXPECT_EQ(tmp.rfind(usual + "-", 0), 0u) << tmp;
    EXPECT_EQ(again, tmp);  // one replacement, not a new folder per call
    struct stat st = {};
    // lstat looks at the entry itself, where stat would follow a link and describe its target.
    ASSERT_EQ(::lstat(tmp.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    // The default folder itself is private too.
    ASSERT_EQ(::lstat(engine::Paths::TemporaryPath().c_str(), &st), 0);
    // 077 covers the rights of the group and of others; both must be empty.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

}  // namespace
