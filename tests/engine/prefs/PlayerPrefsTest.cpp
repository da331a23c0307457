/*
 * Checks that preferences survive saving, failed writes and damaged files. Values live in static
 * state inside PlayerPrefs and in one JSON file in the folder given to SetFolder, and
 * ReloadFromDisk plays the part of a restart by replacing the first with the second. Tests either
 * save through PlayerPrefs and reload, or put raw text in the file's place and look at what the
 * load makes of it. A write hook makes chosen steps of a save fail, and LogCapture counts what was
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/fs/File.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/LogCapture.h"
#include "../fs/TempFolder.h"

using engine::PlayerPrefs;
namespace fs = engine::fs;
using testsupport::LogCapture;
using enginetest::TempFolder;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one works in a folder of its own.
    void SetUp() override { PlayerPrefs::SetFolder(dir.path()); }
    // The hook is global and the lambdas below capture locals of their test by reference, so it
    // must be gone before another test writes.
    void TearDown() override { fs::SetWriteHook(nullptr); }
    TempFolder dir;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndRestartWithTheirTypes) {
    // The key mixes two, three and four byte UTF-8 characters with a newline and quotes, which
    // JSON has to escape.
    const std::string utf8Key = "clé \xE2\x9C\x93 \xF0\x9F\x82\xA1\n\"quoted\"";
    PlayerPrefs::SetInt("ai_difficulty_level", 4);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // JSON has no number for NaN, so this value needs a form of its own in the file to come back.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    PlayerPrefs::SetString(utf8Key, "v\xC3\xA4lue\twith\\escapes");
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetString("broken", "a\xFF");  // not UTF-8: stored with a replacement character
    ASSERT_TRUE(PlayerPrefs::Save());

    // Set after the save, so it exists only in memory and the reload must drop it.
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::ReloadFromDisk();

    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("ai_difficulty_level"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    // An exact comparison: the file has to hold enough digits to give back the very same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetString(utf8Key), "v\xC3\xA4lue\twith\\escapes");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_EQ(PlayerPrefs::GetString("broken"), "a\xEF\xBF\xBD");

    // Each key keeps its type: another type's getter gives its default.
    EXPECT_EQ(PlayerPrefs::GetString("ai_difficulty_level", "def"), "def");
    EXPECT_EQ(PlayerPrefs::GetFloat("ai_difficulty_level", 7.5f), 7.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 2), 2);
    // Setting another type replaces the value and its type.
    PlayerPrefs::SetString("ai_difficulty_level", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("ai_difficulty_level", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("ai_difficulty_level"), "x");
}

TEST_F(PlayerPrefsTest, DeletesAndFlushReachTheDiskOnlyWhenSaved) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::ReloadFromDisk();  // the delete was not saved
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    // The reload brought the key back, so it is deleted again, this time with a flush to make it
    // last.
    PlayerPrefs::DeleteKey("a");
    ASSERT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::ReloadFromDisk();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::ReloadFromDisk();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, FlushWithoutChangesDoesNotWrite) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    int writes = 0;
    fs::SetWriteHook([&](fs::WriteStep step, const std::string&) {
        // Each write begins by creating a temporary file, so counting that step counts writes. The
        // comparison adds 1 or 0, and Continue lets the write go on.
        writes += step == fs::WriteStep::CreateTemp;
        return fs::WriteAction::Continue;
    });
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(writes, 0);
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(writes, 1);
}

TEST_F(PlayerPrefsTest, DamagedFileIsLoggedMovedAsideAndReadAsEmpty) {
    // Each text is unusable as a whole, or its only entry is, so nothing can be kept. The
    // truncated one lacks its last two braces; 4294967296 is 2^32, which would turn into 0 if it
    // were cut to 32 bits.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "\x01\x02 not json"},
        {"empty file", ""},
        {"truncated", R"({"version":1,"prefs":{"a":{"int":1})"},
        {"not an object", "[1,2,3]"},
        {"no prefs", R"({"version":1})"},
        {"int holds text", R"({"version":1,"prefs":{"a":{"int":"1"}}})"},
        {"int too large", R"({"version":1,"prefs":{"a":{"int":4294967296}}})"},
        {"unknown type", R"({"version":1,"prefs":{"a":{"bool":true}}})"},
        {"two values", R"({"version":1,"prefs":{"a":{"int":1,"string":"x"}}})"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        PlayerPrefs::SetFolder(folder.path());
        const std::string file = PlayerPrefs::FilePath();
        // FilePath follows SetFolder, so it must be asked for after the folder changes.
        ASSERT_TRUE(fs::WriteAtomic(file, content));

        LogCapture log;
        PlayerPrefs::ReloadFromDisk();
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        // One damaged file gives exactly one error, and the message must name the file.
        EXPECT_EQ(log.count(engine::LogType::Error), 1u);
        EXPECT_TRUE(log.contains(engine::PlayerPrefs::kFileName));
        EXPECT_FALSE(fs::Exists(file));

        // The damaged content is kept next to it, under a time-stamped name.
        std::vector<std::string> moved;
        for (const auto& f : fs::ListFiles(folder.path(), false))
            if (f.find(".damaged-") != std::string::npos) moved.push_back(f);
        ASSERT_EQ(moved.size(), 1u);
        std::string kept;
        ASSERT_TRUE(fs::ReadText(moved[0], kept));
        // The copy must match to the byte, so that nothing in it is lost to the player.
        EXPECT_EQ(kept, content);

        // Work goes on: the next save writes a good file that loads again.
        PlayerPrefs::SetInt("a", 5);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::ReloadFromDisk();
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    }
}

TEST_F(PlayerPrefsTest, InterruptedSaveLeavesTheOldOrTheNewValuesNeverATornFile) {
    // The steps of an atomic write in their order. Each is broken in two ways, by an error and by
    // a simulated crash, which makes twelve runs.
    const fs::WriteStep steps[] = {fs::WriteStep::CreateTemp, fs::WriteStep::WriteHalf, fs::WriteStep::WriteRest,
                                   fs::WriteStep::Sync,       fs::WriteStep::Rename,    fs::WriteStep::SyncDir};
    for (const auto step : steps) {
        for (const auto how : {fs::WriteAction::Fail, fs::WriteAction::Crash}) {
            SCOPED_TRACE(std::string(fs::ToString(step)) + (how == fs::WriteAction::Crash ? " crash" : " fail"));
            TempFolder folder;
            PlayerPrefs::SetFolder(folder.path());
            PlayerPrefs::SetString("state", "old");
            ASSERT_TRUE(PlayerPrefs::Save());

            PlayerPrefs::SetString("state", std::string(5000, 'n'));  // large enough for a half write
            fs::SetWriteHook([&](fs::WriteStep s, const std::string&) { return s == step ? how : fs::WriteAction::Continue; });
            {
                // Takes the errors expected from the broken save in its own scope, so they are not
                // counted by the capture around the reload.
                LogCapture quiet;
                EXPECT_FALSE(PlayerPrefs::Save());
                EXPECT_GE(quiet.count(engine::LogType::Error), 1u);
            }
            // The hook must be off before the reload, which stands for a new run of the program
            // with a working disk.
            fs::SetWriteHook(nullptr);

            LogCapture log;
            PlayerPrefs::ReloadFromDisk();  // the restart after the interruption
            EXPECT_EQ(log.count(engine::LogType::Error), 0u) << "the file must never be torn";
            const std::string state = PlayerPrefs::GetString("state");
            // Only SyncDir comes after the rename. There Save reports failure although the new
            // file is already in place, so the new value is read; at each earlier step the old
            // file is untouched.
            const bool renamed = step == fs::WriteStep::SyncDir;
            EXPECT_EQ(state, renamed ? std::string(5000, 'n') : std::string("old"));
            // The restart also clears what the interrupted save left behind.
            EXPECT_EQ(fs::ListFiles(folder.path(), false), std::vector<std::string>{PlayerPrefs::FilePath()});
        }
    }
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheValuesForTheNextTry) {
    PlayerPrefs::SetInt("a", 1);
    // Failing at the rename lets the whole temporary file be written and still leaves the real
    // file unchanged.
    fs::SetWriteHook([](fs::WriteStep s, const std::string&) {
        return s == fs::WriteStep::Rename ? fs::WriteAction::Fail : fs::WriteAction::Continue;
    });
    {
        LogCapture quiet;
        EXPECT_FALSE(PlayerPrefs::Flush());
    }
    fs::SetWriteHook(nullptr);
    // The failed flush must not discard what is in memory, since that is now the only copy.
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_TRUE(PlayerPrefs::Flush());  // still dirty, so this one writes
    PlayerPrefs::ReloadFromDisk();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace

namespace {

// Lists the entries whose name contains the marker, folders included, which the test with a folder
// in the file's place needs. With the error code a folder that cannot be opened gives an empty
// list instead of an exception. The order is not defined.
std::vector<std::string> CopiesIn(const std::string& folder, const std::string& marker) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().find(marker) != std::string::npos) out.push_back(e.path().string());
    return out;
}

TEST_F(PlayerPrefsTest, OneBadEntryIsLeftOutAndTheOthersAreKept) {
    // Each text is one faulty entry. 3.0 is refused because an int must be written without a
    // fraction, -2147483649 is one below the smallest 32-bit value, and 1e300 is far above the
    // largest float, about 3.4e38.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"int written with a fraction", R"("bad":{"int":3.0})"},
        {"int beyond 32 bits", R"("bad":{"int":4294967296})"},
        {"int below 32 bits", R"("bad":{"int":-2147483649})"},
        {"unknown type tag", R"("bad":{"bool":true})"},
        {"float beyond float", R"("bad":{"float":1e300})"},
        {"text that is not UTF-8", "\"bad\":{\"string\":\"x\xFFy\"}"},
        {"key that is not UTF-8", "\"bad\xC3\":{\"int\":1}"},
    };
    for (const auto& [name, entry] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        PlayerPrefs::SetFolder(folder.path());
        const std::string file = PlayerPrefs::FilePath();
        // The faulty entry sits between two good ones, so the load has to carry on past it to find
        // "newUser".
        const std::string content = R"({"version":1,"prefs":{"install":{"string":"2020-02-02"},)" + entry +
                                    R"(,"newUser":{"int":0}}})";
        ASSERT_TRUE(fs::WriteAtomic(file, content));

        LogCapture log;
        PlayerPrefs::ReloadFromDisk();
        EXPECT_EQ(PlayerPrefs::GetString("install"), "2020-02-02");
        // The default 7 differs from the stored 0, so a lost entry would show.
        EXPECT_EQ(PlayerPrefs::GetInt("newUser", 7), 0);
        EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
        EXPECT_EQ(log.count(engine::LogType::Error), 1u);
        // A key that is not UTF-8 does not appear as "bad" in the message, so either wording is
        // accepted.
        EXPECT_TRUE(log.contains("\"bad\"") || log.contains("not UTF-8")) << name;

        // The file as it was is kept aside; the kept values are written back at the next flush.
        const auto kept = CopiesIn(folder.path(), ".damaged-");
        ASSERT_EQ(kept.size(), 1u);
        std::string text;
        ASSERT_TRUE(fs::ReadText(kept[0], text));
        EXPECT_EQ(text, content);
        ASSERT_TRUE(PlayerPrefs::Flush());
        PlayerPrefs::ReloadFromDisk();
        EXPECT_EQ(PlayerPrefs::GetString("install"), "2020-02-02");
        // Still one copy: the flush replaced the faulty file with a good one, so the second load
        // had nothing to set aside.
        EXPECT_EQ(CopiesIn(folder.path(), ".damaged-").size(), 1u);
    }
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsKeptAsideNotOverwritten) {
    // A folder in the file's place cannot be read as a file, whoever runs the test.
    const std::string file = PlayerPrefs::FilePath();
    // Writing to a path below the file's own name creates a folder there, with something in it
    // that must not be lost.
    ASSERT_TRUE(fs::WriteAtomic(file + "/inside", "precious"));
    LogCapture log;
    PlayerPrefs::ReloadFromDisk();
    EXPECT_GE(log.count(engine::LogType::Error), 1u);
    PlayerPrefs::SetInt("a", 1);
    // The save can put its file in place only because the load moved the folder out of the way.
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto kept = CopiesIn(dir.path(), ".damaged-");
    ASSERT_EQ(kept.size(), 1u);
    std::string text;
    ASSERT_TRUE(fs::ReadText(kept[0] + "/inside", text));
    EXPECT_EQ(text, "precious");
    PlayerPrefs::ReloadFromDisk();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, AFileOfANewerVersionIsReadKeptAsideAndSaid) {
    const std::string file = PlayerPrefs::FilePath();
    // The version is higher than the code knows and "more" is a member it has no use for. The
    // known part is still read, and the copy keeps the rest.
    const std::string content = R"({"version":99,"prefs":{"a":{"int":5}},"more":{"x":1}})";
    ASSERT_TRUE(fs::WriteAtomic(file, content));
    LogCapture log;
    PlayerPrefs::ReloadFromDisk();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 5);
    EXPECT_TRUE(log.contains("newer version (99)"));
    // The marker differs from that of damaged files, since this one was read without loss of its
    // entries.
    const auto kept = CopiesIn(dir.path(), ".newer-");
    ASSERT_EQ(kept.size(), 1u);
    std::string text;
    ASSERT_TRUE(fs::ReadText(kept[0], text));
    EXPECT_EQ(text, content);
}

TEST_F(PlayerPrefsTest, OnlyTheNewestFewDamagedCopiesStay) {
    const std::string file = PlayerPrefs::FilePath();
    // Eight damaged files follow each other quickly, so the copies need distinct names even when
    // their time stamps are close, and the oldest must be the ones removed: 0 to 2 go, 3 to 7
    // stay.
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(fs::WriteAtomic(file, "damaged " + std::to_string(i)));
        LogCapture quiet;
        PlayerPrefs::ReloadFromDisk();
    }
    const auto kept = CopiesIn(dir.path(), ".damaged-");
    ASSERT_EQ(kept.size(), 5u);
    std::vector<std::string> contents;
    for (const auto& k : kept) {
        std::string text;
        ASSERT_TRUE(fs::ReadText(k, text));
        contents.push_back(text);
    }
    // Directory order is not defined, so the texts are sorted before the comparison; with single
    // digits the text order is also the order of writing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"damaged 3", "damaged 4", "damaged 5", "damaged 6", "damaged 7"}));
}

}  // namespace
