// The table settings of the gameplay shell: stored in the player preferences, read at every access.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/GameplayMgr.h"

namespace gin {
namespace {

// Each test starts and ends without the three stored settings. Resetting the engine is not enough,
// since the preferences outlive it, so the keys are deleted by name; a test that stores another
// key must add it to the list.
class GameplayMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        for (const char* k : {GameplayMgr::kTargetDeadWoodSortKey, GameplayMgr::kSequenceHorizontalPositionKey,
                              GameplayMgr::kUseClickToDiscardKey})
            engine::PlayerPrefs::DeleteKey(k);
    }
    void TearDown() override { SetUp(); }
};

TEST_F(GameplayMgrTest, DefaultsOfAFreshInstallation) {
    EXPECT_EQ(GameplayMgr::TargetDeadWoodSort(), 1);
    EXPECT_EQ(GameplayMgr::sequenceHorizontalPosition(), 0);
    ASSERT_TRUE(GameplayMgr::S());
    EXPECT_TRUE(GameplayMgr::S()->UseClickToDiscard());
    EXPECT_FLOAT_EQ(GameplayMgr::S()->gameSpeed, 1.0f);
}

// The stored number means "off", so switching the option on writes 0 and switching it off writes
// 1. The fallback of -1 tells a missing key from a stored 0.
TEST_F(GameplayMgrTest, TapToDiscardIsStoredInverted) {
    GameplayMgr* mgr = GameplayMgr::S();
    mgr->set_UseClickToDiscard(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameplayMgr::kUseClickToDiscardKey, -1), 1);
    EXPECT_FALSE(mgr->UseClickToDiscard());
    mgr->set_UseClickToDiscard(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameplayMgr::kUseClickToDiscardKey, -1), 0);
    EXPECT_TRUE(mgr->UseClickToDiscard());
    // Any stored value but 0 means off.
    engine::PlayerPrefs::SetInt(GameplayMgr::kUseClickToDiscardKey, 7);
    EXPECT_FALSE(mgr->UseClickToDiscard());
}

TEST_F(GameplayMgrTest, SettingsAreReadAtEveryAccess) {
    GameplayMgr::set_TargetDeadWoodSort(2);
    GameplayMgr::set_sequenceHorizontalPosition(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameplayMgr::kTargetDeadWoodSortKey), 2);
    engine::PlayerPrefs::SetInt(GameplayMgr::kSequenceHorizontalPositionKey, 0);  // written elsewhere
    // The value changed behind the setter's back is seen at once, so the class may not keep a copy
    // of it.
    EXPECT_EQ(GameplayMgr::sequenceHorizontalPosition(), 0);
    EXPECT_EQ(GameplayMgr::TargetDeadWoodSort(), 2);
}

}  // namespace
}  // namespace gin
