/*
 * Exercises the store that keeps one live record per data class and writes it to a cache file,
 * encrypted unless ENCRY is off. Tests load a record, change it, save it, then drop the handler's
 * static state with Reset and load again to see what reached the disk. Damage, failed writes,
 * absent phrases and throwing hooks are brought about through hand-written files, the write hook,
 * the app config and throwOnLoad. Handler state, recorder, clock, data path and timer hooks are
 * process-wide, so the fixture sets and clears them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "framework/core/TempDir.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/time/WallClock.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/crypto/EncryptUtil.h"

using vantor::AppConfig;
using vantor::DataClassHandler;
using vantor::DataDirtyRecorder;
using vantor::EngineEventID;
using vantor::EventSystem;
using vantor::IDataClass;
using testsupport::LogCapture;
using vantor::test::TempDir;

namespace {

// Shared by the record types below and alive for the whole program, so a changed mark left by one
// test would reach the next; Reset clears it.
DataDirtyRecorder g_recorder;

// A stand-in for the player data root.
struct GameData : IDataClass {
    static constexpr std::string_view kFullName = "Game.Main.GameData";
    // Counts the loads that still have to fail: 1 makes the next OnDataLoadFinish throw and lets
    // the one after it pass.
    static inline int throwOnLoad = 0;
    GameData() : IDataClass(&g_recorder) {}
    int coins = 0;
    std::string name;
    // These values differ from the member initialisers (0 and empty), so a test that sees 100
    // knows this hook filled the record.
    void InitWithEmptyData() override {
        coins = 100;
        name = "new";
    }
    // The count drops before the throw, so a second call during recovery does not fail as well.
    void OnDataLoadFinish() override {
        if (throwOnLoad > 0) {
            --throwOnLoad;
            throw std::runtime_error("repair failed");
        }
    }
    // Marks the record as changed too, because Save(false) skips a record without that mark.
    void SetCoins(int c) {
        coins = c;
        SetDataDirty();
    }
};
void to_json(nlohmann::json& j, const GameData& d) { j = {{"coins", d.coins}, {"name", d.name}}; }
// Absent members keep their value. A member of the wrong type makes get_to throw, which is how a
// text with "many" for coins counts as unusable.
void from_json(const nlohmann::json& j, GameData& d) {
    if (j.contains("coins")) j.at("coins").get_to(d.coins);
    if (j.contains("name")) j.at("name").get_to(d.name);
}

// The same full name, stored in the clear.
struct PlainData : GameData {};

// A record whose JSON is exactly {"a":1,"name":"x"}.
struct Tiny : IDataClass {
    static constexpr std::string_view kFullName = "Game.Main.Tiny";
    Tiny() : IDataClass(&g_recorder) {}
    int a = 1;
    std::string name = "x";
};
void to_json(nlohmann::json& j, const Tiny& t) { j = {{"a", t.a}, {"name", t.name}}; }
void from_json(const nlohmann::json& j, Tiny& t) {
    t.a = j.value("a", t.a);
    t.name = j.value("name", t.name);
}

using Handler = DataClassHandler<GameData>;

std::string Read(const std::string& path) {
    std::string t;
    engine::fs::ReadText(path, t);
    return t;
}

class DataClassTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(dir.path());
        AppConfig c;
        c.set_savePhrases("pbmtulqrvah", "hgfoytnmlrp");
        AppConfig::SetInstance(c);
        // ENCRY belongs to each handler type, so Handler still encrypts. PlainData inherits its
        // full name from GameData, yet the two do not share a file: the plain form is named by the
        // full name, the encrypted one by its hash.
        DataClassHandler<PlainData>::ENCRY = false;
        Reset();
        engine::WallClock::SetFixedNowUtcMs(1'767'225'600'000);  // 2026-01-01 00:00 UTC
        // With offset zero, local time and UTC agree, so the time stamp in the name of a kept file
        // is the same on every machine.
        engine::WallClock::SetFixedOffset(0);
    }
    // Hooks installed by a test hold references to its local variables, so they have to go even
    // when a failed assertion ends the test early.
    void TearDown() override {
        engine::fs::SetWriteHook(nullptr);
        vantor::AutoSaveTimer::Install(nullptr, nullptr);
        Reset();
        engine::WallClock::Reset();
        engine::Paths::SetPersistentDataPath("");
        AppConfig::SetInstance(AppConfig());
    }
    // A restart: the next Load reads the file again.
    static void Reset() {
        // Forgets the instance held in the handler's statics but leaves the files on disk alone.
        Handler::ResetStateForTests();
        DataClassHandler<PlainData>::ResetStateForTests();
        DataClassHandler<Tiny>::ResetStateForTests();
        g_recorder.SetIsDirty(false);
        GameData::throwOnLoad = 0;
    }
    std::string cache() const { return dir / "cache"; }
    // Finds files set aside by a failed load through the mark in their names. Entries are full
    // paths, so they can be compared with dataFilePath() plus a suffix and passed to Read.
    std::vector<std::string> asideFiles() const {
        std::vector<std::string> out;
        for (const auto& f : engine::fs::ListFiles(cache(), false))
            if (f.find(".broken-") != std::string::npos) out.push_back(f);
        return out;
    }
    // Leaves a file with the given coins and a clean, still loaded record. A failed ASSERT_TRUE
    // returns from this helper only; the calling test goes on.
    void SaveCoins(int coins) {
        Handler::Load();
        Handler::data()->SetCoins(coins);
        ASSERT_TRUE(Handler::Save(false));
    }
};

}  // namespace

// The hash is a signed 32-bit number written in decimal, so a file name can begin with a minus
// sign, as the one for GameData does.
TEST_F(DataClassTest, TheFileIsNamedByTheStringHashOfTheFullName) {
    const std::pair<const char*, int32_t> hashes[] = {{"Game.Main.GameData", -1783126689}, {"abc", 1099313834}, {"", 371857150}};
    for (auto [text, hash] : hashes) EXPECT_EQ(vantor::DataClassNameHash(text), hash) << text;
    EXPECT_EQ(Handler::dataFilePath(), cache() + "/-1783126689");
    EXPECT_EQ(DataClassHandler<PlainData>::dataFilePath(), cache() + "/Game.Main.GameData");
    EXPECT_EQ(Handler::GetDataFilePathByType("abc"), cache() + "/1099313834");

    // The suffix follows the hash and has to be set before the path is first asked for, because
    // that call settles the path.
    DataClassHandler<Tiny>::SetFileNameKey("_2");
    EXPECT_EQ(DataClassHandler<Tiny>::dataFilePath(), cache() + "/" + std::to_string(vantor::DataClassNameHash("Game.Main.Tiny")) + "_2");
    DataClassHandler<Tiny>::SetFileNameKey("_3");  // after the first use: no effect
    EXPECT_NE(DataClassHandler<Tiny>::dataFilePath().find("_2"), std::string::npos);
}

// The JSON has 18 characters, which AES pads to two 16-byte blocks; 32 bytes make 44 Base64
// characters. Any change to key order, spacing, padding or key derivation shows up here, and would
// make existing saves unreadable or different.
TEST_F(DataClassTest, TheSaveFileTextIsExactlyBase64OfAesOverTheJson) {
    DataClassHandler<Tiny>::Load();
    ASSERT_TRUE(DataClassHandler<Tiny>::Save(false));  // fresh data is marked changed
    // Reference made with openssl enc -aes-128-cbc and the key and IV formed from the phrases.
    EXPECT_EQ(Read(DataClassHandler<Tiny>::dataFilePath()), "L5c7duiw+4807d+KPG0yoCg8qcEl7qyfBi2mHPqRQag=");
    EXPECT_EQ(*DataClassHandler<Tiny>::GetDataString(), "L5c7duiw+4807d+KPG0yoCg8qcEl7qyfBi2mHPqRQag=");

    DataClassHandler<PlainData>::Load();
    DataClassHandler<PlainData>::Save(true);
    EXPECT_EQ(Read(DataClassHandler<PlainData>::dataFilePath()), R"({"coins":100,"name":"new"})");
}

TEST_F(DataClassTest, RoundTripAndOnlyChangedOrForcedSavesWrite) {
    LogCapture log;
    Handler::Load();
    EXPECT_EQ(Handler::data()->coins, 100);  // defaults for a missing file
    EXPECT_TRUE(Handler::data()->GetIsDataDirty());
    Handler::data()->SetCoins(250);
    ASSERT_TRUE(Handler::Save(false));
    EXPECT_FALSE(Handler::data()->GetIsDataDirty());

    const std::string before = Read(Handler::dataFilePath());
    engine::fs::WriteAtomic(Handler::dataFilePath() + ".probe", "");
    // Save returns false both when there is nothing to write and when a write fails; the changed
    // flag tells the two apart.
    EXPECT_FALSE(Handler::Save(false));  // clean: nothing written
    EXPECT_EQ(Read(Handler::dataFilePath()), before);
    EXPECT_TRUE(Handler::Save(true));    // forced

    // The saved instance is still live, so only a fresh load shows what the file holds.
    Reset();
    Handler::Load();
    EXPECT_EQ(Handler::data()->coins, 250);
    EXPECT_FALSE(Handler::data()->GetIsDataDirty());
    EXPECT_TRUE(asideFiles().empty());

    Reset();
    EXPECT_TRUE(Handler::LoadLocalData());
    EXPECT_EQ(Handler::data()->coins, 250);
    // Puts defaults in place of the loaded 250 and marks them changed, so that the next
    // Save(false) writes them over the old file.
    Handler::ResetAsNew();
    EXPECT_EQ(Handler::data()->coins, 100);
    EXPECT_TRUE(Handler::data()->GetIsDataDirty());

    // The content form, in and out.
    Handler::data()->SetCoins(7);
    // This string has the same form as the save file, encryption included, so it can go straight
    // back into LoadFromDataString.
    const auto text = Handler::GetDataString();
    ASSERT_TRUE(text);
    Handler::LoadFromDataString(*text);
    EXPECT_EQ(Handler::data()->coins, 7);
    // Text that cannot be decoded is an error, while an empty string counts as having no data;
    // both end in defaults, but only the first is logged.
    Handler::LoadFromDataString("garbage");
    EXPECT_EQ(Handler::data()->coins, 100);
    Handler::LoadFromDataString("");
    EXPECT_EQ(Handler::data()->coins, 100);
    EXPECT_EQ(log.count(engine::LogType::Error), 1u);  // only the garbage string
}

TEST_F(DataClassTest, UnusableFilesAreKeptAsideBeforeDefaultsAreUsed) {
    const std::string good = *vantor::EncryptUtil::AesStr(R"({"coins":5,"name":"old"})", "pbmtulqrvah", "hgfoytnmlrp");
    // Only the first phrase differs from the one in SetUp, so the text is well-formed Base64 that
    // does not decrypt to the record.
    const std::string otherKey = *vantor::EncryptUtil::AesStr(R"({"coins":5,"name":"old"})", "anotherphrase", "hgfoytnmlrp");
    struct Row {
        const char* what;
        std::optional<std::string> content;  // nothing: no file
        bool keptAside;
        int coins;
    };
    // No file and an empty file count as having no data, so nothing is kept. The other unusable
    // rows fail at successive stages: Base64, decryption, parsing, then member types. The torn row
    // cuts 44 Base64 characters to 22, which is not a multiple of four.
    const Row rows[] = {
        {"missing", std::nullopt, false, 100},
        {"empty", std::string(), false, 100},
        {"good", good, false, 5},
        {"damaged Base64", std::string("@@not base64@@"), true, 100},
        {"torn cipher text", good.substr(0, good.size() / 2), true, 100},
        {"wrong key", otherKey, true, 100},
        {"plain JSON", std::string(R"({"coins":5})"), true, 100},
        {"cipher of bad JSON", *vantor::EncryptUtil::AesStr("{\"coins\":", "pbmtulqrvah", "hgfoytnmlrp"), true, 100},
        {"cipher of wrong types", *vantor::EncryptUtil::AesStr(R"({"coins":"many"})", "pbmtulqrvah", "hgfoytnmlrp"), true, 100},
    };
    for (const auto& r : rows) {
        // Copies kept for an earlier row would otherwise be counted for this one, and the live
        // instance would hide the new file.
        engine::fs::Remove(cache());
        Reset();
        const std::string path = Handler::dataFilePath();
        if (r.content) {
            ASSERT_TRUE(engine::fs::WriteAtomic(path, *r.content));
        }
        // Capturing starts after the file is written, so the counts below cover the load alone.
        LogCapture log;
        Handler::Load();
        EXPECT_EQ(Handler::data()->coins, r.coins) << r.what;
        const auto aside = asideFiles();
        if (r.keptAside) {
            ASSERT_EQ(aside.size(), 1u) << r.what;
            EXPECT_EQ(aside[0], path + ".broken-20260101-000000") << r.what;
            EXPECT_EQ(Read(aside[0]), *r.content) << r.what;
            EXPECT_EQ(log.countContaining("kept as " + aside[0]), 1u) << r.what;
            // The next save writes fresh data and leaves the kept file alone.
            ASSERT_TRUE(Handler::Save(false)) << r.what;
            EXPECT_EQ(Read(aside[0]), *r.content) << r.what;
        } else {
            EXPECT_TRUE(aside.empty()) << r.what;
            EXPECT_EQ(log.count(engine::LogType::Error), 0u) << r.what;
        }
    }
}

// A record that parses but cannot be repaired is treated like a damaged file: set aside, with
// defaults in its place.
TEST_F(DataClassTest, ARepairHookFailureKeepsTheFileAndStartsFresh) {
    SaveCoins(42);
    Reset();
    GameData::throwOnLoad = 1;
    LogCapture log;
    Handler::Load();
    EXPECT_EQ(Handler::data()->coins, 100);
    ASSERT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(log.count(engine::LogType::Exception), 1u);

    Reset();
    GameData::throwOnLoad = 1;
    SaveCoins(43);
    Reset();
    GameData::throwOnLoad = 1;
    // Unlike Load, this call keeps the parsed record after the hook throws, so the result is false
    // while data() still holds 43.
    EXPECT_FALSE(Handler::LoadLocalData());  // logged, instance stays
    EXPECT_EQ(Handler::data()->coins, 43);
}

TEST_F(DataClassTest, TheChangedFlagSurvivesAFailedWrite) {
    Handler::Load();
    Handler::data()->SetCoins(9);
    // Failing whatever step is asked about stops the write at its first step.
    engine::fs::SetWriteHook([](engine::fs::WriteStep, const std::string&) { return engine::fs::WriteAction::Fail; });
    {
        LogCapture log;
        EXPECT_FALSE(Handler::Save(false));
    }
    EXPECT_TRUE(Handler::data()->GetIsDataDirty());
    engine::fs::SetWriteHook(nullptr);
    EXPECT_TRUE(Handler::Save(false));  // retried at the next save
    EXPECT_FALSE(Handler::data()->GetIsDataDirty());
    Reset();
    Handler::Load();
    EXPECT_EQ(Handler::data()->coins, 9);
}

// Goes through each write step twice, once as a reported failure and once as a crash. The rename
// is the dividing point: before it a reader finds the old file with 1, after it the new one with
// 2.
TEST_F(DataClassTest, AWriteInterruptedAtAnyStepLeavesTheOldOrTheNewFile) {
    using engine::fs::WriteAction;
    using engine::fs::WriteStep;
    for (auto step : {WriteStep::CreateTemp, WriteStep::WriteHalf, WriteStep::WriteRest, WriteStep::Sync, WriteStep::Rename,
                      WriteStep::SyncDir}) {
        for (auto how : {WriteAction::Fail, WriteAction::Crash}) {
            engine::fs::Remove(cache());
            Reset();
            SaveCoins(1);  // the old file
            Handler::data()->SetCoins(2);
            // The hook reads the loop variables by reference, so it has to be removed before the
            // next round.
            engine::fs::SetWriteHook([&](WriteStep s, const std::string&) { return s == step ? how : WriteAction::Continue; });
            {
                LogCapture log;
                EXPECT_FALSE(Handler::Save(false));
            }
            engine::fs::SetWriteHook(nullptr);
            // This holds even when SyncDir fails and the new file is already in place: a save that
            // was not completed is tried again.
            EXPECT_TRUE(Handler::data()->GetIsDataDirty());
            Reset();  // as after a restart
            LogCapture log;
            Handler::Load();
            const int coins = Handler::data()->coins;
            const int expected = step == WriteStep::SyncDir ? 2 : 1;  // renamed already, or not yet
            EXPECT_EQ(coins, expected) << engine::fs::ToString(step) << " " << static_cast<int>(how);
            EXPECT_TRUE(asideFiles().empty()) << engine::fs::ToString(step);
            EXPECT_EQ(log.count(engine::LogType::Error), 0u);
        }
    }
}

// Without phrases an encrypted file cannot be judged, so it must not be taken for a damaged one
// and moved away. The player's 77 coins are still there once the phrases return.
TEST_F(DataClassTest, WithoutPhrasesNothingIsReadOrWrittenAndTheFileStays) {
    SaveCoins(77);
    const std::string before = Read(Handler::dataFilePath());
    Reset();
    AppConfig::SetInstance(AppConfig());
    LogCapture log;
    Handler::Load();
    EXPECT_EQ(Handler::data()->coins, 100);
    EXPECT_TRUE(asideFiles().empty());
    // Even a forced save is refused; otherwise the defaults would replace the file that could not
    // be read.
    EXPECT_FALSE(Handler::Save(true));
    EXPECT_EQ(Read(Handler::dataFilePath()), before);
    EXPECT_TRUE(Handler::data()->GetIsDataDirty());
    for (const auto& e : log.entries()) EXPECT_EQ(e.text.find("pbmtulqrvah"), std::string::npos);
}

TEST_F(DataClassTest, AutoSaveRegistersOncePostsOneTimerAndSavesOnlyWhenDue) {
    // Holds one timer request, so the test can check its settings and fire the callback by hand
    // instead of waiting.
    struct Posted {
        float delay;
        int repeat;
        std::function<void(int)> cb;
    };
    std::vector<Posted> posts;
    std::vector<int> cancels;
    // Both callbacks write to local vectors, so the timer hooks must not be used after this test;
    // they are uninstalled below and again in TearDown.
    vantor::AutoSaveTimer::Install(
        [&](float d, int r, std::function<void(int)> cb) {
            posts.push_back({d, r, std::move(cb)});
            // The id is the number of timers posted so far: 1 for the first, 2 for the second.
            return static_cast<int>(posts.size());
        },
        [&](int id) {
            cancels.push_back(id);
            return true;
        });
    auto& bus = EventSystem::S();
    const int pause = static_cast<int>(EngineEventID::OnAfterApplicationPauseChange);
    const int quit = static_cast<int>(EngineEventID::OnApplicationQuit);
    {
        Handler owner;
        Handler::Load();
        // The second call must add neither a timer nor a listener, or each event would save twice.
        owner.EnableAutoSave();
        owner.EnableAutoSave();
        EXPECT_TRUE(owner.autoSave());
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].delay, 60.0f);
        EXPECT_EQ(posts[0].repeat, -1);
        EXPECT_EQ(Handler::autoSaveTimerId(), 1);
        EXPECT_EQ(bus.ListenerCount(pause), 1u);
        EXPECT_EQ(bus.ListenerCount(quit), 1u);

        const std::string path = Handler::dataFilePath();
        // Loading without a file left the record marked as changed, so a missing file here shows
        // that the event itself was ignored.
        bus.Send(pause, {false});  // back to the foreground: no save
        EXPECT_FALSE(engine::fs::Exists(path));
        bus.Send(pause, {true});   // to the background, dirty: saved
        EXPECT_TRUE(engine::fs::Exists(path));
        // With the file deleted, its presence afterwards tells whether the next event wrote it.
        engine::fs::Remove(path);
        bus.Send(pause, {true});   // clean: nothing written
        EXPECT_FALSE(engine::fs::Exists(path));
        Handler::data()->SetCoins(3);
        posts[0].cb(1);            // the 60-second tick
        EXPECT_TRUE(engine::fs::Exists(path));
        Handler::data()->SetCoins(4);
        {
            LogCapture log(vantor::LogLevel::Max);
            bus.Send(quit);
            EXPECT_EQ(log.countContaining(">>>>>>>>>>>>>>>>>local saved"), 1u);
        }
        EXPECT_FALSE(Handler::data()->GetIsDataDirty());

        owner.DisableAutoSave();
        EXPECT_EQ(cancels, std::vector<int>{1});
        // -1 stands for no running timer, which lets EnableAutoSave post a new one.
        EXPECT_EQ(Handler::autoSaveTimerId(), -1);
        EXPECT_EQ(bus.ListenerCount(pause), 0u);
        owner.EnableAutoSave();
        EXPECT_EQ(posts.size(), 2u);
        EXPECT_EQ(Handler::autoSaveTimerId(), 2);
    }
    // The owner went away: its registrations went with it.
    EXPECT_EQ(bus.ListenerCount(pause), 0u);
    EXPECT_EQ(bus.ListenerCount(quit), 0u);
    // One cancel came from DisableAutoSave, the other from the end of the owner's scope.
    EXPECT_EQ(cancels.size(), 2u);

    // Without a timer: saved on pause and quit only, and said so.
    vantor::AutoSaveTimer::Install(nullptr, nullptr);
    LogCapture log;
    Handler other;
    other.EnableAutoSave();
    EXPECT_EQ(log.count(engine::LogType::Warning), 1u);
    other.DisableAutoSave();
}

TEST_F(DataClassTest, ARepairHookFailureOnATextStartsFromDefaults) {
    Handler::Load();
    Handler::data()->SetCoins(42);
    const auto text = Handler::GetDataString();
    ASSERT_TRUE(text);
    Reset();
    GameData::throwOnLoad = 1;
    LogCapture log;
    // Here the half-loaded record is replaced by defaults, as in Load and unlike LoadLocalData.
    Handler::LoadFromDataString(*text);  // the hook throws on the loaded data
    ASSERT_NE(Handler::data(), nullptr);
    EXPECT_EQ(Handler::data()->coins, 100) << "the unrepaired data is not kept live";
    EXPECT_EQ(Handler::data()->name, "new");
    EXPECT_EQ(log.countContaining("repair failed"), 1u);
}

TEST_F(DataClassTest, TemporariesOfCutOffSavesAreSweptAtTheNextLoadAndSave) {
    using engine::fs::WriteAction;
    using engine::fs::WriteStep;
    auto temporaries = [&] {
        size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& f : engine::fs::ListFiles(cache(), false)) n += f.find(".tmp-") != std::string::npos;
        return n;
    };
    SaveCoins(1);
    // Each round crashes at the rename, after its temporary has been written. The second save
    // sweeps the first temporary and leaves its own, the third does the same, so one remains
    // instead of three.
    for (int i = 0; i < 3; ++i) {
        Handler::data()->SetCoins(2 + i);
        engine::fs::SetWriteHook([](WriteStep s, const std::string&) {
            return s == WriteStep::Rename ? WriteAction::Crash : WriteAction::Continue;
        });
        LogCapture log;
        EXPECT_FALSE(Handler::Save(false));
        engine::fs::SetWriteHook(nullptr);
    }
    // Each save removes what the one cut off before it left; the last one's stays until the
    // next load or save.
    EXPECT_EQ(temporaries(), 1u);
    Reset();
    Handler::Load();
    EXPECT_EQ(temporaries(), 0u);
    // None of the values 2, 3 and 4 got past the rename, and a temporary is never taken for the
    // save.
    EXPECT_EQ(Handler::data()->coins, 1);
}

// Eight damaged files are loaded in turn and five copies stay, numbers 3 to 7. The clock stands
// still, so all eight copies carry the same time; their names must still differ and keep their
// order.
TEST_F(DataClassTest, OnlyTheNewestFewBrokenCopiesStay) {
    for (int i = 0; i < 8; ++i) {
        Reset();
        ASSERT_TRUE(engine::fs::WriteAtomic(Handler::dataFilePath(), "broken " + std::to_string(i)));
        LogCapture log;
        Handler::Load();
    }
    std::vector<std::string> kept;
    for (const auto& f : asideFiles()) kept.push_back(Read(f));
    // Sorting by content makes the result independent of the order in which the files are listed.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"broken 3", "broken 4", "broken 5", "broken 6", "broken 7"}));
}
