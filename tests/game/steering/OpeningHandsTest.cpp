// The opening hands of a round: the ways of making them by precedence, the configured rounds'
// hands, the difficulties of rounds 10 and 11, the deal's view of them, and the daily text.
#include <set>

#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using gin::GameInterferenceManager;
using gin::InterferenceSourceType;
using gin::WeightMap;

bool Disjoint(const CardList& a, const CardList& b) {
    for (const CardData& c : a)
        if (std::find(b.begin(), b.end(), c) != b.end()) return false;
    return true;
}

class OpeningHandsTest : public SteeringTest {
public:
    void SetUp() override {
        SteeringTest::SetUp();
        Flow().Initialize();
        Flow().hasResetAfterTutorial = true;
    }
    // Prepares the round `round` with the executor in the given mode.
    void Prepare(int round, InterferenceSourceType source, bool playerTarget = true) {
        Flow().totalRoundsCount = round;
        if (source == InterferenceSourceType::None) Executor().SwitchToNonInterference();
        else Executor().SwitchToInterference(0, playerTarget, source);
        Executor().StartNewRoundByGIM(round);
    }
    CardList PlayerHand() { return Executor().GetPlayerInitialHand(true, 0).handCards.value_or(CardList{}); }
    CardList AIHand() { return Executor().GetPlayerInitialHand(false, 0).handCards.value_or(CardList{}); }
};

TEST_F(OpeningHandsTest, Precedence) {
    struct Case {
        const char* name;
        int round;
        InterferenceSourceType source;
        int boost;
        int daysInstalled;
        std::set<std::string> playerLabels, aiLabels;
    };
    const Case cases[] = {
        {"streak of wins, unsteered", 30, InterferenceSourceType::None, 1, 0,
         {"连胜优化-难度4", "连胜优化-难度5"}, {"连胜优化-难度4"}},
        {"streak of wins, steered: regular hands", 30, InterferenceSourceType::ThreeRounds, 1, 0,
         {"难度3", "难度4"}, {"难度4", "难度5"}},
        {"daily first game", 12, InterferenceSourceType::DailyFirstGame, 0, 5,
         {"每日首局-难度3", "每日首局-难度4"}, {"每日首局-难度4", "每日首局-难度5"}},
        {"daily first game before round 12: regular steered hands", 11, InterferenceSourceType::DailyFirstGame, 0, 5,
         {"难度4"}, {"难度6"}},
        {"daily first game before its start day", 13, InterferenceSourceType::DailyFirstGame, 0, 0,
         {"难度3", "难度4"}, {"难度4", "难度5"}},
        {"narrow win", 25, InterferenceSourceType::NarrowWin, 1, 0, {"险胜局-难度5"}, {"险胜局-难度5", "险胜局-难度6"}},
        {"close call", 25, InterferenceSourceType::CloseCall, 0, 0, {"险局-难度5"}, {"险局-难度5", "险局-难度6"}},
        {"round 10", 10, InterferenceSourceType::WinRate, 0, 0, {"难度3"}, {"难度5"}},
        {"round 11, unsteered", 11, InterferenceSourceType::None, 0, 0, {"难度4"}, {"难度6"}},
    };
    for (const Case& c : cases) {
        for (int seed = 0; seed < 6; ++seed) {
            SetUp();
            Seed(seed);
            Flow().consecutiveWinAILevelBoost = c.boost;
            data->FirstPlayDate_Android = engine::WallClock::UtcNow().AddDays(-c.daysInstalled).ToString("yyyy-MM-dd");
            Prepare(c.round, c.source);
            EXPECT_TRUE(c.playerLabels.contains(Executor().GetPlayerHandSource())) << c.name << ": " << Executor().GetPlayerHandSource();
            EXPECT_TRUE(c.aiLabels.contains(Executor().GetAIHandSource())) << c.name << ": " << Executor().GetAIHandSource();
            const CardList player = PlayerHand(), ai = AIHand();
            EXPECT_EQ(player.size(), 10u) << c.name;
            EXPECT_EQ(ai.size(), 10u) << c.name;
            EXPECT_TRUE(Disjoint(player, ai)) << c.name;
            EXPECT_NE(Executor().playerHandDifficultyId, 0) << c.name;
            if (c.source == InterferenceSourceType::NarrowWin) {
                EXPECT_GT(GameInterferenceManager::CalculateDeadwood(ai), GameInterferenceManager::CalculateDeadwood(player));
            }
        }
    }
}

TEST_F(OpeningHandsTest, ConfiguredRounds) {
    // Round 1 deals both pre-set hands; round 3 generates the computer's at difficulty 2, keeping
    // the configured up-card and the player's cards out of it.
    Prepare(1, InterferenceSourceType::None);
    EXPECT_EQ(PlayerHand(), Cards("H-9 S-9 D-9 C-9 C-10 H-10 C-5 S-5 D-Q S-K"));
    EXPECT_EQ(AIHand(), Cards("C-6 C-7 C-8 S-2 C-2 H-2 D-6 S-3 C-A H-A"));
    EXPECT_EQ(Executor().GetPlayerHandSource(), "JSON配置");
    EXPECT_EQ(Executor().GetAIHandSource(), "JSON配置");
    EXPECT_EQ(Executor().GetFirstDiscardCard(), Card("D-5"));
    EXPECT_EQ(Executor().currentInterferenceSource, InterferenceSourceType::Tutorial);

    for (int seed = 0; seed < 20; ++seed) {
        Seed(seed);
        Prepare(3, InterferenceSourceType::None);
        const CardList ai = AIHand();
        ASSERT_EQ(ai.size(), 10u);
        EXPECT_EQ(Executor().GetAIHandSource(), "难度2");
        EXPECT_EQ(Executor().aiHandDifficulty, 2);
        EXPECT_TRUE(Disjoint(ai, PlayerHand()));
        EXPECT_TRUE(Disjoint(ai, {Card("H-A")}));
        EXPECT_FALSE(Executor().targetWinnerIsPlayer);
    }

    // A first round without a pre-set computer hand: generated at difficulty 4 for a player
    // target, without any Ten and without the up-card.
    gin::GameInterferenceConfigManager::S().LoadConfigFromJson(
        R"({"rounds": [{"roundNumber": 1, "playerHandCards": ["H-9","S-9","D-9","C-9","C-5","S-5","D-Q","S-K","C-3","D-2"],
            "winner": 0, "winType": 1, "maxTurnsToWin": 0, "firstDiscardCard": "H-7"},
            {"roundNumber": 2, "winner": 1}]})");
    for (int seed = 0; seed < 20; ++seed) {
        Seed(seed);
        Prepare(1, InterferenceSourceType::None);
        const CardList ai = AIHand();
        ASSERT_EQ(ai.size(), 10u);
        EXPECT_EQ(Executor().GetAIHandSource(), "难度4");
        for (const CardData& c : ai) EXPECT_NE(c.value, gin::CardValue::Ten);
        EXPECT_TRUE(Disjoint(ai, {Card("H-7")}));
        EXPECT_TRUE(Disjoint(ai, PlayerHand()));
        EXPECT_EQ(Executor().maxTurnsForInterference, 5);  // no limit configured
    }
    // A configured round without a player hand is not steered and prepares no player hand.
    Prepare(2, InterferenceSourceType::WinRate);
    EXPECT_EQ(Executor().currentGameType, gin::InterferenceType::None);
    EXPECT_FALSE(Executor().targetWinnerIsPlayer);
    EXPECT_TRUE(PlayerHand().empty());
    EXPECT_EQ(Executor().GetAIHandSource(), "难度2");
}

TEST_F(OpeningHandsTest, TheDealReadsThePreparedHandsWithoutConsumingThem) {
    Prepare(30, InterferenceSourceType::None);
    const gin::HandCardsData first = Executor().GetPlayerInitialHand(true, 30);
    const gin::HandCardsData again = Executor().GetPlayerInitialHand(true, 30);
    ASSERT_TRUE(first.handCards);
    EXPECT_EQ(first.handCards, again.handCards);
    CardList both = *first.handCards;
    for (const CardData& c : AIHand()) both.push_back(c);
    EXPECT_EQ(first.dealtCards, both);  // the player's cards, then the computer's
    EXPECT_EQ(Flow().GetPlayerInitialHand(false, 30).handCards, AIHand());
}

TEST_F(OpeningHandsTest, ASeatWithoutRowsIsDealtFromTheStock) {
    LoadCardConfigRows({"1 4 ThreeSequence Pair None None 5 10 0"});
    // Only difficulty 4 has a row: the player draws 3 or 4, the computer 4 or 5.
    for (int seed = 0; seed < 10; ++seed) {
        Seed(seed);
        Prepare(30, InterferenceSourceType::WinRate, true);
        const bool playerMade = Executor().GetPlayerHandSource() == "难度4";
        EXPECT_EQ(PlayerHand().size(), playerMade ? 10u : 0u);
        EXPECT_EQ(Executor().GetPlayerHandSource(), playerMade ? "难度4" : "未初始化");
        const bool aiMade = Executor().GetAIHandSource() == "难度4";
        EXPECT_EQ(AIHand().size(), aiMade ? 10u : 0u);
        EXPECT_EQ(Executor().InitialHandsPrepared, playerMade || aiMade);
    }
    LoadCardConfigRows({});
    Prepare(25, InterferenceSourceType::NarrowWin);  // no difficulty 5: regular hands, none made
    EXPECT_FALSE(Executor().InitialHandsPrepared);
    EXPECT_FALSE(Executor().GetPlayerInitialHand(true, 25).handCards);
}

TEST_F(OpeningHandsTest, DailyFirstGameText) {
    struct Case {
        const char* text;
        int startDay;
        WeightMap player, ai;
        int warnings;
    };
    const WeightMap p0{{3, 80}, {4, 20}}, a0{{4, 20}, {5, 80}};
    const Case cases[] = {
        {"2|3-80;4-20|4-20;5-80", 2, p0, a0, 0},
        {"", 2, p0, a0, 0},
        {"3|4-50", 3, p0, a0, 0},  // two parts: the start day still counts, the weights are default
        {"x|3-1|4-1", 2, {{3, 1}}, {{4, 1}}, 0},
        {"2|x-y|5-3;6-1", 2, p0, {{5, 3}, {6, 1}}, 0},
        {"2|3-50;4-5;3-10|4-1|junk", 2, {{3, 10}, {4, 5}}, {{4, 1}}, 0},
        {"2|3-50;4--5|5-0;6-0", 2, {{3, 50}}, a0, 1},  // "4--5" is no entry; all-zero weights are not usable
        {"2|3-50;4-x|5-1", 2, {{3, 50}}, {{5, 1}}, 0},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        int start = 0;
        WeightMap player, ai;
        EXPECT_TRUE(GameInterferenceManager::ParseDailyFirstGameConfig(c.text, start, player, ai));
        EXPECT_EQ(start, c.startDay) << c.text;
        EXPECT_EQ(player, c.player) << c.text;
        EXPECT_EQ(ai, c.ai) << c.text;
        EXPECT_EQ(log.count(engine::LogType::Warning), c.warnings) << c.text;
    }
}

TEST_F(OpeningHandsTest, WeightedChoiceAndPoints) {
    const WeightMap weights{{4, 70}, {5, 25}};
    // Seeds whose next draw in [0, 95) is the given value.
    auto seedFor = [](int draw) {
        for (int32_t s = 0;; ++s)
            if (vantor::RandomHelper::Range(0, 95, s) == draw) return s;
    };
    for (auto [draw, expected] : {std::pair{0, 4}, {69, 4}, {70, 5}, {94, 5}}) {
        vantor::RandomHelper::setSeed(seedFor(draw));
        EXPECT_EQ(GameInterferenceManager::SelectByWeight(weights), expected) << draw;
    }
    EXPECT_EQ(GameInterferenceManager::SelectByWeight(WeightMap{{6, 0}, {2, 0}}), 6);
    EXPECT_EQ(GameInterferenceManager::SelectByWeight(WeightMap{}), 0);
    EXPECT_EQ(GameInterferenceManager::CalculateDeadwood(Cards("S-A H-5 D-10 C-J S-K")), 36);
    EXPECT_EQ(GameInterferenceManager::ParseCardKey("hearts_Queen"), Card("H-Q"));
    EXPECT_EQ(gin::CardKey(Card("C-A")), "clubs_Ace");
    for (const char* bad : {"hearts", "Hearts_Queen", "hearts_12", "hearts_Queen_x"})
        EXPECT_EQ(GameInterferenceManager::ParseCardKey(bad), std::nullopt) << bad;
    EXPECT_EQ(GameInterferenceManager::GetPlayerDaysSinceFirstPlay(), 1);
    data->FirstPlayDate_Android = engine::WallClock::UtcNow().AddDays(-3).ToString("yyyy-MM-dd");
    EXPECT_EQ(GameInterferenceManager::GetPlayerDaysSinceFirstPlay(), 4);
    data->FirstPlayDate_Android = "soon";
    EXPECT_EQ(GameInterferenceManager::GetPlayerDaysSinceFirstPlay(), 1);
}

}  // namespace
}  // namespace steeringtest
