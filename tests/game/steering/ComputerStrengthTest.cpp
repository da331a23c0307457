// The computer's strength by win rate: the thresholds by user value and phase (with their check),
// the level table with its escalation, the streak bonus and the steered rounds' levels.
#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using gin::AIDifficultyLevel;
using gin::AIDifficultySettings;
using gin::InterferenceSourceType;
using gin::WinRateThresholds;

std::shared_ptr<gin::WinRateControlConfig> Rate(double a, double b, double c, double d) {
    auto r = std::make_shared<gin::WinRateControlConfig>();
    r->lowEdge = a, r->lowHigh = b, r->midHigh = c, r->highEdge = d;
    return r;
}

class ComputerStrengthTest : public SteeringTest {
public:
    void SetUp() override {
        SteeringTest::SetUp();
        Flow().Initialize();
        Flow().hasResetAfterTutorial = true;
    }
    void PostTutorial(int round, int played, int won) {
        Flow().totalRoundsCount = round;
        Flow().postTutorialRoundsPlayed = played;
        Flow().postTutorialRoundWins = won;
    }
};

TEST_F(ComputerStrengthTest, Thresholds) {
    const WinRateThresholds before{0.55, 0.65, 0.70, 0.75}, after{0.50, 0.60, 0.65, 0.70};
    PostTutorial(30, 0, 0);
    EXPECT_EQ(Flow().GetWinRateThresholds(), before);
    PostTutorial(31, 0, 0);
    EXPECT_EQ(Flow().GetWinRateThresholds(), after);

    // The A/B record's phase sets, and a user-value record's rate in both phases.
    auto ab = std::make_shared<gin::ChannelRoundWinRateABConfig>();
    ab->rb3 = Rate(0.4, 0.5, 0.6, 0.8);
    SetRoundWinRateAB(ab);
    PostTutorial(30, 0, 0);
    EXPECT_EQ(Flow().GetWinRateThresholds(), (WinRateThresholds{0.4, 0.5, 0.6, 0.8}));
    PostTutorial(31, 0, 0);
    EXPECT_EQ(Flow().GetWinRateThresholds(), after);  // no ra3
    auto uv = std::make_shared<gin::ChannelUserValueGameConfig>();
    uv->mv = std::make_shared<gin::RateGameConfig>();
    uv->mv->rate = Rate(0.3, 0.4, 0.5, 0.6);
    uv->hv = std::make_shared<gin::RateGameConfig>();  // no rate: the A/B record applies
    SetUserValueConfig(uv);
    SetUserType(gin::UserValueType::Middle);
    for (int round : {12, 60}) {
        PostTutorial(round, 0, 0);
        EXPECT_EQ(Flow().GetWinRateThresholds(), (WinRateThresholds{0.3, 0.4, 0.5, 0.6})) << round;
    }
    SetUserType(gin::UserValueType::High);
    PostTutorial(30, 0, 0);
    EXPECT_EQ(Flow().GetWinRateThresholds(), (WinRateThresholds{0.4, 0.5, 0.6, 0.8}));
    EXPECT_DOUBLE_EQ(Flow().lowWinRateThreshold(), 0.4);
    EXPECT_DOUBLE_EQ(Flow().highWinRateThreshold(), 0.8);

    // Values that are not four ascending rates in [0, 1] give the phase's default, with a warning.
    for (auto bad : {Rate(0.6, 0.5, 0.7, 0.8), Rate(0.5, 0.6, 0.6, 0.8), Rate(-0.1, 0.5, 0.6, 0.8), Rate(0.5, 0.6, 0.7, 1.2)}) {
        testsupport::LogCapture log;
        uv->mv->rate = bad;
        SetUserType(gin::UserValueType::Middle);
        PostTutorial(31, 0, 0);
        EXPECT_EQ(Flow().GetWinRateThresholds(), after);
        EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    }
}

TEST_F(ComputerStrengthTest, LevelTableWithEscalation) {
    struct Step { int won; AIDifficultyLevel level; };
    // 20 post-tutorial rounds in round 30: T = 0.55 / 0.65 / 0.70 / 0.75.
    const Step steps[] = {
        {15, AIDifficultyLevel::High},     // exactly T4: High the first time
        {15, AIDifficultyLevel::Extreme},  // and Extreme the next
        {14, AIDifficultyLevel::High},     // exactly T3, clears the memory
        {15, AIDifficultyLevel::High},
        {13, AIDifficultyLevel::Medium},   // exactly T2
        {12, AIDifficultyLevel::Low},
        {11, AIDifficultyLevel::Low},      // exactly T1: Low the first time
        {5, AIDifficultyLevel::Simple},    // and Simple the next
        {16, AIDifficultyLevel::High},     // the low memory does not carry into the high band
    };
    for (const Step& s : steps) {
        PostTutorial(30, 20, s.won);
        EXPECT_EQ(Flow().CalculateAIDifficultyByWinRateTable(), s.level) << s.won;
    }
    // Fewer than ten post-tutorial rounds: Low, the memory untouched.
    Flow().normalHighWinRateEscalateToExtreme = true;
    PostTutorial(18, 9, 9);
    EXPECT_EQ(Flow().CalculateAIDifficultyByWinRateTable(), AIDifficultyLevel::Low);
    EXPECT_TRUE(Flow().normalHighWinRateEscalateToExtreme);
}

TEST_F(ComputerStrengthTest, StreakBonusAndTheSteeredRounds) {
    struct Case {
        int played, won, wins, boost;
        AIDifficultyLevel cached;
        AIDifficultyLevel level;
    };
    const Case cases[] = {
        {9, 9, 2, 1, AIDifficultyLevel::Low, AIDifficultyLevel::Medium},    // Low plus the boost
        {20, 13, 2, 1, AIDifficultyLevel::Low, AIDifficultyLevel::High},    // Medium plus the boost
        {20, 8, 3, 1, AIDifficultyLevel::High, AIDifficultyLevel::High},    // the fourth round keeps it
        {20, 13, 4, 1, AIDifficultyLevel::Simple, AIDifficultyLevel::Medium},
        {20, 14, 2, 0, AIDifficultyLevel::Low, AIDifficultyLevel::High},
    };
    for (const Case& c : cases) {
        SetUp();
        PostTutorial(30, c.played, c.won);
        Flow().consecutiveRoundWins = c.wins;
        Flow().consecutiveWinAILevelBoost = c.boost;
        Flow().cachedBoostedLevel = c.cached;
        Flow().RefreshNonInterferenceAIDifficultyByWinRate(true);
        EXPECT_EQ(AIDifficultySettings::Current(), c.level) << c.played << "/" << c.won << " streak " << c.wins;
    }
    // Extreme at the third round of a streak is capped at High, and that is what is cached.
    PostTutorial(30, 20, 15);
    Flow().normalHighWinRateEscalateToExtreme = true;
    Flow().consecutiveRoundWins = 2;
    Flow().consecutiveWinAILevelBoost = 1;
    Flow().RefreshNonInterferenceAIDifficultyByWinRate(true);
    EXPECT_EQ(AIDifficultySettings::Current(), AIDifficultyLevel::High);
    EXPECT_EQ(Flow().cachedBoostedLevel, AIDifficultyLevel::High);

    // Narrow wins and close calls play against High, daily-first rounds against Low.
    struct Steered { InterferenceSourceType source; bool player; AIDifficultyLevel level; };
    const Steered steered[] = {
        {InterferenceSourceType::NarrowWin, true, AIDifficultyLevel::High},
        {InterferenceSourceType::CloseCall, true, AIDifficultyLevel::High},
        {InterferenceSourceType::DailyFirstGame, true, AIDifficultyLevel::Low},
        {InterferenceSourceType::WinRate, false, AIDifficultyLevel::High},
        {InterferenceSourceType::ThreeRounds, true, AIDifficultyLevel::Low},
    };
    for (const Steered& s : steered) {
        AIDifficultySettings::Set(AIDifficultyLevel::Medium);
        Executor().SwitchToInterference(0, s.player, s.source);
        Flow().RefreshNonInterferenceAIDifficultyByWinRate(true);
        Flow().RefreshInterferenceAIDifficulty();
        EXPECT_EQ(AIDifficultySettings::Current(), s.level) << static_cast<int>(s.source);
    }
    // A tutorial round without steering keeps the stored level.
    AIDifficultySettings::Set(AIDifficultyLevel::Extreme);
    Flow().totalRoundsCount = 5;
    Executor().SwitchToNonInterference();
    Flow().RefreshNonInterferenceAIDifficultyByWinRate(true);
    Flow().RefreshInterferenceAIDifficulty();
    EXPECT_EQ(AIDifficultySettings::Current(), AIDifficultyLevel::Extreme);
}

TEST_F(ComputerStrengthTest, BoostIsCappedAtHigh) {
    EXPECT_EQ(gin::GameFlowController::BoostAIDifficulty(AIDifficultyLevel::Low, 1), AIDifficultyLevel::Medium);
    EXPECT_EQ(gin::GameFlowController::BoostAIDifficulty(AIDifficultyLevel::High, 1), AIDifficultyLevel::High);
    EXPECT_EQ(gin::GameFlowController::BoostAIDifficulty(AIDifficultyLevel::Extreme, 1), AIDifficultyLevel::High);
}

}  // namespace
}  // namespace steeringtest
