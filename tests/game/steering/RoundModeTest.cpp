// The round mode decision: the rule order as a table of counters and the mode, source, target and
// turn limit they give; the narrow-win cycle; the win-streak rhythm's trigger and steps.
#include <functional>

#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using gin::GameFlowController;
using gin::InterferenceSourceType;
using gin::InterferenceType;
using Source = InterferenceSourceType;

// Checks which steering a round gets from the flow's counters. A test sets the counters, calls
// Decide and compares the executor's type, source, target and turn limit, gathered in a Mode, with
// the expected ones. The table tests call SetUp again for each row, so that what one row set
// cannot decide the next. The narrow-win check, the restore of a saved round and the flow before
// Initialize are tested by calling those functions directly. The rule table fixes a priority:
// rhythm, control period, daily first game, game streak, round streak, win rate.
struct Mode {
    InterferenceType type;
    Source source;
    bool playerTarget;
    int maxTurns;
};
// Without steering, the target and the turn limit mean nothing, so this holds the same fixed pair
// that Decide fills in.
constexpr Mode kNone{InterferenceType::None, Source::None, true, 0};
// Eight turns is the limit of the ordinary rules; the later steps of the rhythm pass their own.
constexpr Mode Steer(Source s, bool player, int turns = 8) { return {InterferenceType::Interference, s, player, turns}; }

// The members are public because the setup lambdas call InstalledDaysAgo through a RoundModeTest
// reference. From inside the class that TEST_F derives, C++ would refuse that call to a protected
// member.
class RoundModeTest : public SteeringTest {
public:
    // Also called in the middle of table tests, so it must give a fresh start from a used state.
    // Initialize is what gives the flow the executor that Decide reads.
    void SetUp() override {
        SteeringTest::SetUp();
        Flow().Initialize();
        Flow().hasResetAfterTutorial = true;
        Flow().SetMatchServices({[] { return std::optional<int>(100); }, {}, {}, {}});
    }
    // A player first seen `days` days ago (day `days` + 1 of play), eligible for a daily game.
    void InstalledDaysAgo(int days) {
        // Three days ago, for example, makes today day 4 of play.
        data->FirstPlayDate_Android = (engine::WallClock::UtcNow().AddDays(-days)).ToString("yyyy-MM-dd");
        data->lastExitTimeString = "0";
        data->isDailyFirstGamePlayed = false;
    }
    // The mode a fresh round gets (the narrow-win cycle, which runs after it, is left out).
    Mode Decide() {
        // The false asks for a fresh round, not a restored one. The source passed in does not
        // force the result: rows that miss the daily conditions end with None or another source.
        Flow().DetermineCurrentRoundMode(Source::DailyFirstGame, false);
        const auto& e = Executor();
        // For None the target and the limit are replaced by the values in kNone, so that whatever
        // the executor still holds in those fields cannot fail the comparison.
        return {e.currentGameType, e.currentInterferenceSource,
                e.currentGameType == InterferenceType::None ? true : e.targetWinnerIsPlayer,
                e.currentGameType == InterferenceType::None ? 0 : e.maxTurnsForInterference};
    }
};

TEST_F(RoundModeTest, RuleOrder) {
    using Setup = std::function<void(GameFlowController&, RoundModeTest&)>;
    // The rows from round 10 on keep n = played + 10: round 10 has no finished post-tutorial round
    // behind it, round 30 has twenty.
    auto post = [](int n, int played, int won) {
        return [=](GameFlowController& f, RoundModeTest&) {
            f.totalRoundsCount = n;
            f.postTutorialRoundsPlayed = played;
            f.postTutorialRoundWins = won;
        };
    };
    // Runs a and then b, so b prevails where both write the same field. Nesting it joins three
    // conditions.
    auto both = [](Setup a, Setup b) { return [=](GameFlowController& f, RoundModeTest& t) { a(f, t); b(f, t); }; };
    auto roundLosses = [](int l) { return [=](GameFlowController& f, RoundModeTest&) { f.consecutiveRoundLosses = l; }; };
    auto roundWins = [](int w) { return [=](GameFlowController& f, RoundModeTest&) { f.consecutiveRoundWins = w; }; };
    // A positive diff means that the player leads. The streak alone is not enough: three game wins
    // steer at 51 but not at 50, and three losses steer at -51.
    auto gameStreak = [](int wins, int losses, int diff) {
        return [=](GameFlowController& f, RoundModeTest&) {
            f.consecutiveGameWins = wins;
            f.consecutiveGameLosses = losses;
            f.currentGameScoreDiff = diff;
        };
    };
    // The period flag is on either way, so control(false) tests the switch alone.
    auto control = [](bool on) {
        return [=](GameFlowController& f, RoundModeTest&) {
            f.enableGameControlSystem = on;
            f.isInGameControlPeriod = true;
        };
    };
    auto daily = [](int days) { return [=](GameFlowController&, RoundModeTest& t) { t.InstalledDaysAgo(days); }; };
    auto lowUser = [](GameFlowController&, RoundModeTest& t) { t.SetUserType(gin::UserValueType::Low); };

    struct Case {
        const char* name;
        Setup setup;
        Mode mode;
    };
    // The counters keep the win rate from deciding rows meant for another rule. Both ends of its
    // band steer: 11 of 20 is 0.55 and helps the player, 15 of 20 is 0.75 and helps the computer.
    // The usual 3 of 5 and 6 of 10 are 0.6, and 7 of 11 is about 0.64, all inside. 1 of 2 is 0.5,
    // below the band, but round 12 is still in the cool-down, as the install-day row shows.
    const Case cases[] = {
        {"tutorial round decides nothing", both(post(9, 0, 0), roundLosses(5)), kNone},
        {"cool-down: a win rate of 0 does not steer", post(10, 0, 0), kNone},
        {"cool-down: two round losses before round 21", both(post(10, 0, 0), roundLosses(2)), Steer(Source::ThreeRounds, true)},
        {"loss threshold 2 at round 20", both(post(20, 10, 6), roundLosses(2)), Steer(Source::ThreeRounds, true)},
        {"loss threshold 3 at round 21", both(post(21, 11, 7), roundLosses(2)), kNone},
        {"three losses at round 21", both(post(21, 11, 7), roundLosses(3)), Steer(Source::ThreeRounds, true)},
        {"three round wins: not yet", both(post(15, 5, 3), roundWins(3)), kNone},
        {"three round wins of a low-value user", both(both(post(15, 5, 3), roundWins(3)), lowUser),
         Steer(Source::ThreeRounds, false)},
        {"four round wins", both(post(15, 5, 3), roundWins(4)), Steer(Source::ThreeRounds, false)},
        {"game streak lead of exactly the margin", both(post(15, 5, 3), gameStreak(3, 0, 50)), kNone},
        {"game streak lead beyond the margin", both(post(15, 5, 3), gameStreak(3, 0, 51)), Steer(Source::ThreeGames, false)},
        {"game streak behind beyond the margin", both(post(15, 5, 3), gameStreak(0, 3, -51)), Steer(Source::ThreeGames, true)},
        {"game streak beats round streak", both(both(post(15, 5, 3), gameStreak(3, 0, 60)), roundLosses(4)),
         Steer(Source::ThreeGames, false)},
        {"win rate exactly T4", post(30, 20, 15), Steer(Source::WinRate, false)},
        {"win rate exactly T1", post(30, 20, 11), Steer(Source::WinRate, true)},
        {"win rate inside the band", post(30, 20, 12), kNone},
        {"round streak beats win rate", both(post(30, 20, 15), roundLosses(3)), Steer(Source::ThreeRounds, true)},
        {"control period", both(post(15, 5, 3), control(true)), Steer(Source::GameControl, false)},
        {"control period with the switch off", both(post(15, 5, 3), control(false)), kNone},
        {"control beats the streaks", both(both(post(15, 5, 3), control(true)), roundLosses(3)),
         Steer(Source::GameControl, false)},
        {"daily first game at round 12", both(post(12, 2, 1), daily(5)), Steer(Source::DailyFirstGame, true)},
        {"no daily first game at round 11", both(post(11, 1, 1), daily(5)), kNone},
        {"no daily first game on the install day", both(post(12, 2, 1), daily(0)), kNone},
        {"daily beats the game streak", both(both(post(12, 2, 1), daily(5)), gameStreak(3, 0, 60)),
         Steer(Source::DailyFirstGame, true)},
        {"control beats daily", both(both(post(12, 2, 1), daily(5)), control(true)), Steer(Source::GameControl, false)},
        // A low post-tutorial win rate starts the rhythm: its first round is a narrow win.
        {"rhythm beats every rule", both(both(post(20, 10, 4), control(true)), roundWins(4)),
         Steer(Source::NarrowWin, true)},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup(Flow(), *this);
        const Mode m = Decide();
        EXPECT_EQ(m.type, c.mode.type) << c.name;
        EXPECT_EQ(m.source, c.mode.source) << c.name;
        EXPECT_EQ(m.playerTarget, c.mode.playerTarget) << c.name;
        EXPECT_EQ(m.maxTurns, c.mode.maxTurns) << c.name;
    }
}

TEST_F(RoundModeTest, DailyFirstGameIsMarkedAndThenNotRepeated) {
    Flow().totalRoundsCount = 12;
    InstalledDaysAgo(3);
    EXPECT_EQ(Decide().source, Source::DailyFirstGame);
    EXPECT_TRUE(data->isDailyFirstGamePlayed);
    // No counter has changed since the first call; the mark it left is what stops a second daily
    // game.
    EXPECT_EQ(Decide().source, Source::None);
    // A start day from the remote text: day 4 of play is too early for "5|...".
    data->isDailyFirstGamePlayed = false;
    // The leading 5 becomes the start day. Day 4 was accepted before this text was stored, so the
    // None that follows comes from the text.
    engine::PlayerPrefs::SetString(gin::ClientRemoteConfigMgr::kDailyFirstGameCardConfigKey, "5|3-80|4-20");
    engine::PlayerPrefs::SetString(gin::ClientRemoteConfigMgr::kDailyFirstGameCardConfigDateKey,
                                   engine::WallClock::Now().ToString("yyyyMMdd"));
    EXPECT_EQ(Flow().TryGetDailyFirstGameStartDay(), 5);
    EXPECT_EQ(Decide().source, Source::None);
    // Four days ago makes today day 5, the first day the text allows.
    InstalledDaysAgo(4);
    EXPECT_EQ(Decide().source, Source::DailyFirstGame);
}

TEST_F(RoundModeTest, GameStreakSteeringLastsForTheGame) {
    Flow().totalRoundsCount = 15;
    Flow().consecutiveGameLosses = 3;
    Flow().currentGameScoreDiff = -60;
    // Set beforehand to show that the start of game steering clears it.
    Flow().normalLowWinRateEscalateToSimple = true;
    EXPECT_EQ(Decide().source, Source::ThreeGames);
    EXPECT_EQ(Flow().curGameWinTarget, 1);
    EXPECT_TRUE(Flow().isScoreDiffInterferenceActive);
    EXPECT_FALSE(Flow().normalLowWinRateEscalateToSimple);
    Flow().currentGameScoreDiff = 0;  // the lead is gone, the game still steers
    // A diff of 0 would miss the margin of 50 in a new decision; isScoreDiffInterferenceActive,
    // set by the first one, carries the steering on.
    EXPECT_EQ(Decide().source, Source::ThreeGames);
    // The end of the game lifts the steering. The next decision starts from a diff of 0 and finds
    // no rule that applies.
    Flow().OnGameComplete(true);
    EXPECT_FALSE(Flow().isScoreDiffInterferenceActive);
    EXPECT_EQ(Flow().curGameWinTarget, -1);
    EXPECT_EQ(Decide().source, Source::None);
}

TEST_F(RoundModeTest, NarrowWinCycle) {
    struct Case {
        int round, lastNarrowWin;
        bool playerTarget;
        bool turned;
    };
    // The limit of one narrow win goes by blocks of ten rounds, not by distance. Round 29 is
    // refused after 21 because both lie in 20 to 29, while round 30 is accepted just one round
    // after 29. The last row has a free block but the computer as target.
    const Case cases[] = {
        {19, -1, true, false}, {20, -1, true, true}, {29, 21, true, false},
        {30, 29, true, true},  {25, -1, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Flow().totalRoundsCount = c.round;
        Flow().lastNarrowWinTriggeredRound = c.lastNarrowWin;
        // The check works on a round whose mode is already decided, so each row first puts an
        // ordinary round-streak steering in place.
        Executor().SwitchToInterference(0, c.playerTarget, Source::ThreeRounds);
        Flow().CheckNarrowWinOrCloseCall();
        EXPECT_EQ(Executor().currentInterferenceSource == Source::NarrowWin, c.turned) << c.round;
        // A refused round must leave the old mark alone; recording it would use up the block
        // without a narrow win.
        EXPECT_EQ(Flow().lastNarrowWinTriggeredRound, c.turned ? c.round : c.lastNarrowWin) << c.round;
        if (c.turned) {
            // The limit may be anything from 8 to 12, so the test checks the range and not one
            // value.
            EXPECT_GE(Executor().maxTurnsForInterference, 8);
            EXPECT_LE(Executor().maxTurnsForInterference, 12);
            EXPECT_TRUE(Executor().targetWinnerIsPlayer);
        }
    }
    // A daily-first round is never turned, and neither is a round of the rhythm.
    Flow().totalRoundsCount = 25;
    // The last row left no narrow win on record, and a player-target round 25 would otherwise
    // qualify, so only the source can hold it back here.
    Executor().SwitchToInterference(0, true, Source::DailyFirstGame);
    Flow().CheckNarrowWinOrCloseCall();
    EXPECT_EQ(Executor().currentInterferenceSource, Source::DailyFirstGame);
    Flow().isInWinStreakRhythm = true;
    Executor().SwitchToInterference(10, true, Source::SevenWin);
    Flow().CheckNarrowWinOrCloseCall();
    EXPECT_EQ(Executor().currentInterferenceSource, Source::SevenWin);
}

TEST_F(RoundModeTest, WinStreakRhythm) {
    // A winStreakOpt of -1 installs no A/B record, which differs from a record holding 0: the
    // first leaves the threshold at 0.50, the second raises it to 0.55.
    struct Trigger { int played, won, winStreakOpt; bool lowUser; bool triggers; };
    const Trigger triggers[] = {
        {25, 13, 0, false, true},    // 0.52 below 0.55
        {25, 13, 1, false, false},   // 0.52 not below 0.50
        {25, 13, -1, false, false},  // no A/B record: 0.50
        {20, 10, -1, false, false},  // exactly the threshold
        {20, 4, -1, true, false},    // never a low-value user
        {9, 0, -1, false, false},    // before 10 post-tutorial rounds
    };
    for (const Trigger& t : triggers) {
        SetUp();
        if (t.winStreakOpt >= 0) {
            auto ab = std::make_shared<gin::ChannelRoundWinRateABConfig>();
            ab->isWinStreakOpt = t.winStreakOpt;
            SetRoundWinRateAB(ab);
        }
        if (t.lowUser) SetUserType(gin::UserValueType::Low);
        // Keeps the round number in step with the rounds played: 25 played gives round 35.
        Flow().totalRoundsCount = 9 + t.played + 1;
        Flow().postTutorialRoundsPlayed = t.played;
        Flow().postTutorialRoundWins = t.won;
        // Called for its effect, since the rhythm starts while the mode is being decided.
        Decide();
        EXPECT_EQ(Flow().isInWinStreakRhythm, t.triggers) << t.played << "/" << t.won << " opt " << t.winStreakOpt;
    }

    // The seven steps, one per round whatever the result; then the ordinary rules, never again.
    Flow().totalRoundsCount = 30;
    // 2 of 20 is 0.1, well below 0.50, and the last trigger row left the rhythm unstarted, so the
    // next Decide begins it.
    Flow().postTutorialRoundsPlayed = 20;
    Flow().postTutorialRoundWins = 2;
    const Mode steps[] = {Steer(Source::NarrowWin, true), Steer(Source::SevenWin, true, 10),
                          Steer(Source::SevenWin, true, 10), Steer(Source::SevenWin, true, 7),
                          Steer(Source::SevenWin, true, 6), Steer(Source::SevenWin, false, 10), kNone};
    // Step 3 pairs win type 1 with a gin plan and step 4 pairs 2 with a big gin plan; -1 asks for
    // no particular win type.
    const int winTypes[] = {-1, -1, -1, 1, 2, -1, -1};
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(step);
        // Each pass must decide first and end the round afterwards: Decide applies the current
        // step, and OnRoundEnd moves on to the next.
        const Mode m = Decide();
        EXPECT_EQ(m.source, steps[step].source);
        EXPECT_EQ(m.playerTarget, steps[step].playerTarget);
        EXPECT_EQ(m.maxTurns, steps[step].maxTurns);
        EXPECT_EQ(Executor().GetTargetWinType(), winTypes[step]);
        EXPECT_EQ(Executor().m_NeedGenerateGinPlan, step == 3);
        EXPECT_EQ(Executor().m_NeedGenerateBigGinPlan, step == 4);
        // The recorded difficulty ids come from the step's tables.
        if (step == 0) {
            EXPECT_EQ(Executor().playerHandDifficultyId, 5);
        }
        Flow().OnRoundEnd(step == 2 ? 0 : 1);  // a tie advances the step as well
    }
    EXPECT_FALSE(Flow().isInWinStreakRhythm);
    EXPECT_TRUE(Flow().hasTriggeredWinStreakRhythm);
    // A rate of 0 would start the rhythm again if it could. WinRate as the source shows that
    // hasTriggeredWinStreakRhythm blocks it.
    Flow().postTutorialRoundWins = 0;
    // The loop's last four rounds were player wins, and a round streak outranks the win rate, so
    // the streak is cleared.
    Flow().consecutiveRoundWins = 0;
    EXPECT_EQ(Decide().source, Source::WinRate);
}

TEST_F(RoundModeTest, ARestoreKeepsTheSavedStateAndNeverStartsTheRhythm) {
    Flow().totalRoundsCount = 30;
    Flow().postTutorialRoundsPlayed = 20;
    Flow().postTutorialRoundWins = 2;
    // With 2 wins in 20 a fresh round would start the rhythm; the true marks a restore, which must
    // not.
    Flow().DetermineCurrentRoundMode(Source::WinRate, true);
    EXPECT_FALSE(Flow().isInWinStreakRhythm);
    // The rules now say "player" (a low win rate); the saved round was an AI-target control round.
    Flow().RestoreInterferenceState(InterferenceType::Interference, 9, true, false, Source::GameControl);
    EXPECT_EQ(Executor().currentInterferenceSource, Source::GameControl);
    EXPECT_FALSE(Executor().targetWinnerIsPlayer);
    EXPECT_EQ(Executor().maxTurnsForInterference, 9);
    // With the type None, CloseCall is kept as the source, while the WinRate restored next falls
    // back to None.
    Flow().RestoreInterferenceState(InterferenceType::None, 5, false, true, Source::CloseCall);
    EXPECT_EQ(Executor().currentInterferenceSource, Source::CloseCall);
    Flow().RestoreInterferenceState(InterferenceType::None, 5, false, true, Source::WinRate);
    EXPECT_EQ(Executor().currentInterferenceSource, Source::None);
}

TEST_F(RoundModeTest, FacadeWithoutAnExecutorIsNeutral) {
    // SetUp has already initialised the previous instance, so a new one is needed to see the flow
    // without an executor.
    GameFlowController& fresh = GameFlowController::ResetInstance();
    EXPECT_FALSE(fresh.IsInterferenceEnabled());
    EXPECT_FALSE(fresh.IsCloseCall());
    EXPECT_FALSE(fresh.GetPlayerInitialHand(true, 1).handCards);
    EXPECT_TRUE(fresh.GetPlayerInitialHand(true, 1).dealtCards.empty());
    EXPECT_EQ(fresh.GetFirstDiscardCard(), std::nullopt);
    EXPECT_EQ(fresh.GetRecommendedCard(FullDeck(), true), std::nullopt);
    EXPECT_EQ(fresh.GetRecommendedCardForCloseCall(FullDeck(), true), std::nullopt);
    EXPECT_EQ(fresh.CalculateDeadwoodScoreWithDiscard(Card("H-5")), 0);
    EXPECT_FALSE(fresh.IsAIOneCardAwayFromTarget());
    EXPECT_FALSE(fresh.ShouldForceGameEnd());
    EXPECT_EQ(fresh.GetMaxTurns(), 0);
    EXPECT_EQ(fresh.GetCurrentTurn(), 0);
    // The neutral target is the player, the same value that kNone holds.
    EXPECT_TRUE(fresh.GetTargetWinnerIsPlayer());
    EXPECT_FALSE(fresh.GetIsInterferenceEnabled());
    EXPECT_EQ(fresh.GetTargetWinType(), -1);
    EXPECT_EQ(fresh.GetCurrentInterferenceSourceType(), Source::None);
    EXPECT_EQ(fresh.GetAlgorithmController(), nullptr);
    EXPECT_EQ(fresh.GetPlayerDifficultId(), 0);
    // With no executor to pass them on to, both calls must simply return, and the turn stays at 0.
    fresh.IncrementTurn();
    fresh.UpdatePlayerHand(Cards("H-5"));
    EXPECT_EQ(fresh.GetCurrentTurn(), 0);
    // The table reaches the layer through its interfaces.
    ASSERT_NE(gin::IStockSteering::Current(), nullptr);
    EXPECT_EQ(gin::IStockSteering::Current()->totalRoundsCount(), 1);
    EXPECT_EQ(gin::IStockSteering::Current()->interferenceManager(), nullptr);
    fresh.Initialize();
    EXPECT_NE(gin::IStockSteering::Current()->interferenceManager(), nullptr);
}

}  // namespace
}  // namespace steeringtest
