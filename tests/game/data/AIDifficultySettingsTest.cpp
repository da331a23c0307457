// The stored computer level: default, invalid stored values, change notification and persistence.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/AIDifficultySettings.h"

namespace gin {
namespace {

// Clears both the stored key and the state held in memory, before and after each test. One alone
// is not enough: after ResetForTests() a level still in PlayerPrefs is read back, which the end of
// the second test relies on.
class AIDifficultySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        engine::PlayerPrefs::DeleteKey(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY);
        AIDifficultySettings::ResetForTests();
    }
    void TearDown() override { SetUp(); }
};

// The cases take both ends of the valid range, 1 and 5, the neighbours 0 and 6 just outside it,
// and a negative number.
TEST_F(AIDifficultySettingsTest, StoredValuesOutsideTheLevelsReadAsLow) {
    struct Case { int stored; AIDifficultyLevel expected; };
    for (const Case c : {Case{1, AIDifficultyLevel::Simple}, Case{5, AIDifficultyLevel::Extreme},
                         Case{0, AIDifficultyLevel::Low}, Case{6, AIDifficultyLevel::Low},
                         Case{-3, AIDifficultyLevel::Low}}) {
        // Makes Current() read the preference afresh, so that the level of the case before cannot
        // be returned.
        AIDifficultySettings::ResetForTests();
        engine::PlayerPrefs::SetInt(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY, c.stored);
        EXPECT_EQ(AIDifficultySettings::Current(), c.expected) << "stored " << c.stored;
    }
    AIDifficultySettings::ResetForTests();
    engine::PlayerPrefs::DeleteKey(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY);
    EXPECT_EQ(AIDifficultySettings::Current(), AIDifficultyLevel::Low);
}

TEST_F(AIDifficultySettingsTest, OnlyARealChangeIsStoredAndAnnounced) {
    std::vector<AIDifficultyLevel> seen;
    const int id = AIDifficultySettings::AddChanged([&](AIDifficultyLevel l) { seen.push_back(l); });

    AIDifficultySettings::Set(AIDifficultyLevel::Low);  // the current level: nothing happens
    EXPECT_TRUE(seen.empty());
    // Low is in force only as the default here, and setting it must not write the key.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY));

    AIDifficultySettings::Set(AIDifficultyLevel::Extreme);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY), 5);
    // The level was Extreme, so falling back to Low is a real change: listeners hear Low, not 9.
    AIDifficultySettings::Set(static_cast<AIDifficultyLevel>(9));  // undeclared: becomes Low
    EXPECT_EQ(AIDifficultySettings::Current(), AIDifficultyLevel::Low);
    EXPECT_EQ((std::vector{AIDifficultyLevel::Extreme, AIDifficultyLevel::Low}), seen);

    AIDifficultySettings::RemoveChanged(id);
    AIDifficultySettings::Set(AIDifficultyLevel::High);
    // The removed listener hears nothing, yet High is still stored, as the read after the reset
    // shows.
    EXPECT_EQ(seen.size(), 2u);

    // A new process reads what was stored.
    AIDifficultySettings::ResetForTests();
    EXPECT_EQ(AIDifficultySettings::Current(), AIDifficultyLevel::High);
}

}  // namespace
}  // namespace gin
