// The game-control schedule: its text, the remote switch, and the opening, upgrade and closing of
// control periods as the player's lifetime round wins grow.
#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using gin::GameControlThresholds;
using gin::GameFlowController;

class GameControlTest : public SteeringTest {
public:
    void SetUp() override {
        SteeringTest::SetUp();
        Flow().Initialize();
        Flow().hasResetAfterTutorial = true;
        Flow().totalRoundsCount = 30;
        Flow().enableGameControlSystem = true;
    }
    void Schedule(const std::string& text) { engine::PlayerPrefs::SetString(gin::ClientRemoteConfigMgr::kGameControlKey, text); }
    // One player round win that brings the lifetime round wins to `c`.
    void PlayerWinTo(int c) {
        data->reportData->WinCount_Rounds = c - 1;
        Flow().OnRoundEnd(1);
        ASSERT_EQ(data->reportData->WinCount_Rounds, c);
    }
    std::tuple<bool, int, int> Period() const {
        const GameFlowController& f = GameFlowController::S();
        return {f.isInGameControlPeriod, f.gameControlLosesRequired, f.gameControlLosesCompleted};
    }
};

TEST_F(GameControlTest, ScheduleText) {
    struct Case {
        const char* text;
        GameControlThresholds t;
        int warnings;
    };
    const Case cases[] = {
        {"b-20&30|40-60|80", {20, 30, 40, 60, -1, 80}, 0},
        {"b-20|40", {20, -1, 40, -1, -1, -1}, 0},
        {"a-20|40", {20, -1, 40, -1, -1, -1}, 0},  // the group is only the switch
        {"", {}, 0},
        {"b", {}, 0},
        {"b-20&x&0&25|40", {20, 25, 40, -1, -1, -1}, 0},
        {"b-20|x", {20, -1, -1, -1, -1, -1}, 0},
        {"b--60|80", {-1, -1, -1, 60, -1, 80}, 0},
        {"b-20|40-", {20, -1, 40, -1, -1, -1}, 0},
        {"b-20|40-60|80-99|100", {20, -1, 40, 60, -1, 80}, 0},
        // Out of order: no window at all.
        {"b-40|20", {}, 1},
        {"b-20&50|40", {}, 1},
        {"b-30&20|40", {}, 1},
        {"b-20|40-30|80", {}, 1},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(GameFlowController::ParseGameControlThresholds(c.text), c.t) << c.text;
        EXPECT_EQ(log.count(engine::LogType::Warning), c.warnings) << c.text;
    }
    Schedule("b-20&30|40-60|80");
    EXPECT_EQ(Flow().GetGameControlThresholds(), (GameControlThresholds{20, 30, 40, 60, -1, 80}));
}

TEST_F(GameControlTest, RemoteSwitch) {
    std::string remote;
    Remote().SetRemoteValueSource([&](const std::string& key) {
        return key == gin::ClientRemoteConfigMgr::kGameControlKey ? remote : std::string();
    });
    Flow().enableGameControlSystem = false;
    remote = "b-20|40";
    Remote().FetchGameControlSystem();
    EXPECT_TRUE(Flow().enableGameControlSystem);
    EXPECT_EQ(engine::PlayerPrefs::GetString(gin::ClientRemoteConfigMgr::kGameControlKey), "b-20|40");
    remote = "a-20|40";
    Remote().FetchGameControlSystem();
    EXPECT_FALSE(Flow().enableGameControlSystem);
    remote.clear();
    Remote().FetchGameControlSystem();  // nothing fetched: nothing changes
    EXPECT_FALSE(Flow().enableGameControlSystem);
    EXPECT_EQ(Remote().GetGameControlConfig(), "a-20|40");

    // The stored copy read at start reaches a decision layer made afterwards.
    Schedule("b-1|5");
    gin::ClientRemoteConfigMgr::ResetInstance().FetchGameControlSystemFromLocal();
    GameFlowController& later = GameFlowController::ResetInstance();
    EXPECT_TRUE(later.enableGameControlSystem);
}

TEST_F(GameControlTest, OneForcedLossPerPeriodInsideWindowA) {
    Schedule("b-20|40");
    PlayerWinTo(19);
    EXPECT_EQ(Period(), std::make_tuple(false, 0, 0));
    PlayerWinTo(20);
    EXPECT_EQ(Period(), std::make_tuple(true, 1, 0));
    // The next round steers toward the computer.
    Flow().DetermineCurrentRoundMode(gin::InterferenceSourceType::DailyFirstGame, false);
    EXPECT_EQ(Executor().currentInterferenceSource, gin::InterferenceSourceType::GameControl);
    EXPECT_FALSE(Executor().targetWinnerIsPlayer);
    Flow().OnRoundEnd(2);
    EXPECT_EQ(Period(), std::make_tuple(false, 0, 0));
    PlayerWinTo(39);
    EXPECT_EQ(Period(), std::make_tuple(true, 1, 0));
    // With only window A a running period never closes on wins.
    PlayerWinTo(45);
    EXPECT_EQ(Period(), std::make_tuple(true, 1, 0));
    Flow().OnRoundEnd(2);
    PlayerWinTo(40);
    EXPECT_EQ(Period(), std::make_tuple(false, 0, 0));
}

TEST_F(GameControlTest, TwoForcedLossesAndWindowB) {
    Schedule("b-20&25|40-60|80");
    PlayerWinTo(25);
    EXPECT_EQ(Period(), std::make_tuple(true, 2, 0));
    Flow().SetGameControlState(0, 0, false);
    PlayerWinTo(20);
    EXPECT_EQ(Period(), std::make_tuple(true, 1, 0));
    PlayerWinTo(25);  // a win during the period raises the requirement, and counts nothing
    EXPECT_EQ(Period(), std::make_tuple(true, 2, 0));
    Flow().OnRoundEnd(2);
    EXPECT_EQ(Period(), std::make_tuple(true, 2, 1));
    Flow().OnRoundEnd(2);
    EXPECT_EQ(Period(), std::make_tuple(false, 0, 0));

    PlayerWinTo(50);  // between the windows
    EXPECT_EQ(Period(), std::make_tuple(false, 0, 0));
    PlayerWinTo(60);
    EXPECT_EQ(Period(), std::make_tuple(true, 1, 0));
    PlayerWinTo(79);
    EXPECT_EQ(Period(), std::make_tuple(true, 1, 0));
    PlayerWinTo(80);  // window B's recover line closes it
    EXPECT_EQ(Period(), std::make_tuple(false, 0, 0));
    // A tutorial round's win opens nothing.
    Flow().totalRoundsCount = 5;
    PlayerWinTo(61);
    EXPECT_EQ(Period(), std::make_tuple(false, 0, 0));
}

}  // namespace
}  // namespace steeringtest
