// The remote configuration as the steering reads it: the day's card text with its day stamp, the
// game-control text, the channel's record variants, and the stored user value class.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameData.h"
#include "game/data/UserValueJudgeUtil.h"

namespace gin {
namespace {

// Each test gets a fresh manager with its three stored keys removed. The user-segment events that
// the manager reports are collected in `segments`, so a test can check what was reported and how
// often.
class ClientRemoteConfigMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        Clear();
        mgr = &ClientRemoteConfigMgr::ResetInstance();
        // The sink captures the fixture, so TearDown has to remove it before the fixture goes.
        vantor::CustomDataAnalysisTools::SetEventSink(
            [this](const std::string& name, const vantor::CustomDataAnalysisTools::Params& params) {
                // Joins the values of the first two parameters, which gives entries such as
                // "EnableGameControlSystem=a-1|2"; events with other names are ignored.
                if (name == "s_user_segment") segments.push_back(params.at(0).second + "=" + params.at(1).second);
            });
    }
    void TearDown() override {
        vantor::CustomDataAnalysisTools::SetEventSink(nullptr);
        Clear();
        engine::WallClock::Reset();
    }
    static void Clear() {
        for (const char* key : {ClientRemoteConfigMgr::kDailyFirstGameCardConfigKey,
                                ClientRemoteConfigMgr::kDailyFirstGameCardConfigDateKey, ClientRemoteConfigMgr::kGameControlKey})
            engine::PlayerPrefs::DeleteKey(key);
    }
    // Uses the engine's clock and the form of the stored stamp, so the two can be compared as
    // text.
    static std::string Today() { return engine::WallClock::Now().ToString("yyyyMMdd"); }

    ClientRemoteConfigMgr* mgr = nullptr;
    std::vector<std::string> segments;
};

TEST_F(ClientRemoteConfigMgrTest, DailyCardTextHoldsForOneDay) {
    using engine::PlayerPrefs;
    const std::string def = ClientRemoteConfigMgr::kDefaultDailyFirstGameCardConfig;
    // A new day: "def" is stored with today's stamp and reported once.
    EXPECT_EQ(mgr->GetDailyFirstGameCardConfig(), def);
    // Only the short marker is stored; the getter turns it back into the full default text.
    EXPECT_EQ(PlayerPrefs::GetString(ClientRemoteConfigMgr::kDailyFirstGameCardConfigKey), "def");
    EXPECT_EQ(PlayerPrefs::GetString(ClientRemoteConfigMgr::kDailyFirstGameCardConfigDateKey), Today());
    EXPECT_EQ(mgr->GetDailyFirstGameCardConfig(), def);
    // The second read found today's stamp, so it returned the default without reporting it again.
    EXPECT_EQ(segments, (std::vector<std::string>{"DailyFirstGameCardConfig=def"}));
    // Today's fetched text holds.
    PlayerPrefs::SetString(ClientRemoteConfigMgr::kDailyFirstGameCardConfigKey, "3|4-1|5-1");
    // The stamp left by the first read is still today's, which is why the replaced text is
    // accepted.
    EXPECT_EQ(mgr->GetDailyFirstGameCardConfig(), "3|4-1|5-1");
    // Yesterday's text does not.
    PlayerPrefs::SetString(ClientRemoteConfigMgr::kDailyFirstGameCardConfigDateKey, "20000101");
    EXPECT_EQ(mgr->GetDailyFirstGameCardConfig(), def);
    // An outdated stamp does not just hide the old text: the read overwrites it with the marker.
    EXPECT_EQ(PlayerPrefs::GetString(ClientRemoteConfigMgr::kDailyFirstGameCardConfigKey), "def");
}

TEST_F(ClientRemoteConfigMgrTest, GameControlText) {
    std::string remote = "b-20|40";
    mgr->SetRemoteValueSource([&](const std::string&) { return remote; });
    // Nothing is stored yet, so this read takes the remote value and keeps it. That is why the
    // change of `remote` below does not show in the next read.
    EXPECT_EQ(mgr->GetGameControlConfig(), "b-20|40");
    remote = "a-1|2";
    EXPECT_EQ(mgr->GetGameControlConfig(), "b-20|40");  // the stored copy comes first
    std::vector<bool> switches;
    mgr->SetGameControlSwitch([&](bool on) { switches.push_back(on); });
    // The fetch goes to the remote source and reports the new text, while the local variant works
    // without reporting. Each calls the switch once, here with false.
    mgr->FetchGameControlSystem();
    mgr->FetchGameControlSystemFromLocal();
    EXPECT_EQ(switches, (std::vector<bool>{false, false}));
    EXPECT_EQ(segments, (std::vector<std::string>{"EnableGameControlSystem=a-1|2"}));
    engine::PlayerPrefs::DeleteKey(ClientRemoteConfigMgr::kGameControlKey);
    remote.clear();
    EXPECT_EQ(mgr->GetGameControlConfig(), "");
    mgr->FetchGameControlSystemFromLocal();
    // With the stored copy gone and the remote text empty there is nothing to decide, so the
    // switch is not called and the count stays at 2.
    EXPECT_EQ(switches.size(), 2u);
}

TEST_F(ClientRemoteConfigMgrTest, ChannelVariants) {
    // Without a wrapper the lookup gives null, so callers have to check before reading a field.
    EXPECT_EQ(mgr->GetMatchedRoundWinRateABConfig(), nullptr);
    auto wrapper = std::make_shared<RoundWinRateABConfigWrapper>();
    wrapper->tr = std::make_shared<ChannelRoundWinRateABConfig>();
    wrapper->aj = std::make_shared<ChannelRoundWinRateABConfig>();
    wrapper->tr->isWinStreakOpt = 1;
    wrapper->aj->isWinStreakOpt = 2;
    mgr->RoundWinRateABConfig = wrapper;
    ChannelType channel = ChannelType::Taurusx;
    // The lambda reads `channel` by reference and is asked at each lookup, so assigning the
    // variable is enough to switch: the first channel picks `tr` with 1, the second `aj` with 2.
    mgr->SetChannelSource([&] { return channel; });
    EXPECT_EQ(mgr->GetMatchedRoundWinRateABConfig()->isWinStreakOpt, 1);
    channel = ChannelType::Adjoe;
    EXPECT_EQ(mgr->GetMatchedRoundWinRateABConfig()->isWinStreakOpt, 2);
    channel = ChannelType::Other;  // no "or" variant: the default one
    EXPECT_EQ(mgr->GetMatchedRoundWinRateABConfig()->isWinStreakOpt, 1);
    auto uv = std::make_shared<UserValueGameConfigWrapper>();
    uv->or_ = std::make_shared<ChannelUserValueGameConfig>();
    mgr->UserValueGameConfig = uv;
    EXPECT_EQ(mgr->GetMatchedUserValueGameConfig(), uv->or_);
    channel = ChannelType::Taurusx;
    // The fallback goes to `tr` and not to whichever variant exists: this wrapper holds only
    // `or_`, so the result is null.
    EXPECT_EQ(mgr->GetMatchedUserValueGameConfig(), nullptr);
}

TEST_F(ClientRemoteConfigMgrTest, StoredUserValue) {
    UserValueJudgeUtil& util = UserValueJudgeUtil::S();
    // Without game data the user counts as not low and the type is Unknown; the same holds for
    // IsLowUser() further down, where the data exists but its level tag is unset.
    GameData::SetCurrent(nullptr);
    EXPECT_FALSE(util.IsLowUser());
    EXPECT_TRUE(util.IsNoLowUser());
    EXPECT_EQ(util.GetUserValueType(12), UserValueType::Unknown);
    GameData data;
    GameData::SetCurrent(&data);
    EXPECT_FALSE(util.IsLowUser());
    data.levelTagWithIncomeData = std::make_shared<LevelTagWithIncomeData>(1, UserValueType::Low);
    EXPECT_TRUE(util.IsLowUser());
    EXPECT_EQ(util.GetUserValueType(-1), UserValueType::Low);
    // Changing the shared record in place is enough, because the type is read again on each call.
    data.levelTagWithIncomeData->userType = UserValueType::High;
    EXPECT_FALSE(util.IsLowUser());
    // `data` is local to this test, so the static pointer must be cleared before it goes out of
    // scope.
    GameData::SetCurrent(nullptr);
}

}  // namespace
}  // namespace gin
