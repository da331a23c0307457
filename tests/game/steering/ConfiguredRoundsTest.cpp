// The configured rounds: the built-in text, its JSON reading, the card notation, and the rounds
// played through the steering layer ending as configured.
#include <set>

#include "PlainRoundLoop.h"
#include "SteeringTestKit.h"

namespace steeringtest {
namespace {

using gin::GameInterferenceConfigManager;
using engine::LogType;

class ConfiguredRoundsTest : public SteeringTest {
protected:
    GameInterferenceConfigManager& Configs() { return GameInterferenceConfigManager::S(); }
};

TEST_F(ConfiguredRoundsTest, BuiltInRoundsParseAsConfigured) {
    testsupport::LogCapture log;
    Configs().LoadConfigFromJson(gin::GameFlowController::kConfigJson);
    EXPECT_EQ(log.count(LogType::Error), 0);
    ASSERT_TRUE(Configs().HasConfig());
    ASSERT_EQ(Configs().GetConfiguredRoundsCount(), 9);
    EXPECT_EQ(Configs().configData()->version, "1.0");

    struct Row { int winner, winType, maxTurns; const char* upCard; bool aiHand; };
    const Row rows[] = {{0, 1, 1, "D-5", true},  {0, 0, 4, "C-2", true}, {1, 1, 6, "H-A", false},
                        {0, 2, 6, "H-10", true}, {0, 1, 8, "", false},   {1, 1, 9, "D-K", false},
                        {0, 1, 10, "", false},   {0, 1, 12, "", false},  {1, 1, 8, "H-A", false}};
    std::set<int> cheats;
    for (int round = 1; round <= 9; ++round) {
        SCOPED_TRACE(round);
        const auto cfg = Configs().GetRoundConfig(round);
        ASSERT_TRUE(cfg);
        const Row& row = rows[round - 1];
        EXPECT_EQ(cfg->winner, row.winner);
        EXPECT_EQ(cfg->winType, row.winType);
        EXPECT_EQ(cfg->maxTurnsToWin, row.maxTurns);
        EXPECT_EQ(cfg->firstDiscardCard, row.upCard);
        if (cfg->enableAICheat) cheats.insert(round);
        const CardList player = GameInterferenceConfigManager::ParseHandCards(cfg->playerHandCards);
        const CardList ai = GameInterferenceConfigManager::ParseHandCards(cfg->aiHandCards);
        EXPECT_EQ(player.size(), 10u);
        EXPECT_EQ(ai.size(), row.aiHand ? 10u : 0u);
        // Twenty (or ten) distinct cards, the up-card in neither hand.
        std::set<int> distinct;
        for (const CardData& c : player) distinct.insert(c.GetHashCode());
        for (const CardData& c : ai) distinct.insert(c.GetHashCode());
        EXPECT_EQ(distinct.size(), player.size() + ai.size());
        if (*row.upCard) {
            EXPECT_FALSE(distinct.contains(Card(row.upCard).GetHashCode()));
        }
    }
    EXPECT_EQ(cheats, (std::set<int>{3, 6, 9}));
    EXPECT_EQ(Cards(Configs().GetRoundConfig(1)->playerHandCards.front()), Cards("H-9"));
}

TEST_F(ConfiguredRoundsTest, JsonReading) {
    testsupport::LogCapture log;
    // A later entry of a number wins; absent keys keep their defaults; unknown keys are ignored.
    Configs().LoadConfigFromJson(R"({"rounds": [{"roundNumber": 2, "winner": 1}, {"roundNumber": 2, "winType": 2,
                                    "extra": 5}, {"roundNumber": 3}]})");
    EXPECT_EQ(Configs().GetConfiguredRoundsCount(), 3);
    const auto two = Configs().GetRoundConfig(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->winner, 0);
    EXPECT_EQ(two->winType, 2);
    EXPECT_EQ(two->maxTurnsToWin, -1);
    EXPECT_TRUE(two->playerHandCards.empty());
    EXPECT_FALSE(Configs().GetRoundConfig(1));

    // Text that does not parse keeps what was loaded and writes one plain log line.
    Configs().LoadConfigFromJson("{ not json");
    Configs().LoadConfigFromJson(R"({"rounds": [{"roundNumber": "x"}]})");
    EXPECT_EQ(Configs().GetConfiguredRoundsCount(), 3);
    EXPECT_EQ(log.countContaining("jiexi json : "), 2);
    EXPECT_EQ(log.count(LogType::Info), 2);

    // Disabled: no round is configured, while the count still counts the entries.
    Configs().LoadConfigFromJson(R"({"enabled": false, "rounds": [{"roundNumber": 1}, {"roundNumber": 2}]})");
    EXPECT_FALSE(Configs().HasConfig());
    EXPECT_FALSE(Configs().GetRoundConfig(1));
    EXPECT_EQ(Configs().GetConfiguredRoundsCount(), 2);
    Configs().LoadConfigFromJson(R"({"version": "2"})");
    EXPECT_FALSE(Configs().HasConfig());
    EXPECT_EQ(Configs().GetConfiguredRoundsCount(), 0);
}

TEST_F(ConfiguredRoundsTest, CardNotation) {
    struct Case {
        const char* text;
        std::optional<CardData> card;
        const char* logged;  // the error line's start, or empty
    };
    const CardData heartsTen(gin::CardColor::hearts, gin::CardValue::Ten);
    const CardData heartsAce(gin::CardColor::hearts, gin::CardValue::Ace);
    const CardData heartsFive(gin::CardColor::hearts, gin::CardValue::Five);
    const Case cases[] = {
        {"h-10", heartsTen, ""},
        {"c-q", CardData(gin::CardColor::clubs, gin::CardValue::Queen), ""},
        {"H-1", heartsAce, "[干涉配置] 未知点数: 1"},
        {"S-T", CardData(gin::CardColor::spades, gin::CardValue::Ace), "[干涉配置] 未知点数: T"},
        {"X-5", heartsFive, "[干涉配置] 未知花色: X"},
        {"H5", std::nullopt, "[干涉配置] 无效的卡牌格式: H5"},
        {"H-5-1", std::nullopt, "[干涉配置] 卡牌格式错误: H-5-1，应为 'H-A' 格式"},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(GameInterferenceConfigManager::ParseCard(c.text), c.card) << c.text;
        if (*c.logged) {
            EXPECT_TRUE(log.has(c.logged, LogType::Error)) << c.text;
        } else {
            EXPECT_EQ(log.count(LogType::Error), 0) << c.text;
        }
    }
    testsupport::LogCapture quiet;
    EXPECT_EQ(Cards("H-10 H5 x-5"), (CardList{heartsTen, heartsFive}));
}

// Plays the nine configured rounds of a fresh install through the steering layer. The seat that is
// to win takes discards that help it and waits for the configured win type; the other seat only
// draws from the stock and never declares, so the outcome is what the opening hands and the steered
// draws make of it.
TEST_F(ConfiguredRoundsTest, RoundsEndAsConfigured) {
    constexpr int kInstalls = 12;
    int asConfigured[10] = {}, withinLimit[10] = {};
    for (int install = 0; install < kInstalls; ++install) {
        SetUp();
        Seed(100 + install);
        Flow().Initialize();
        PlainRoundLoop loop;
        for (int round = 1; round <= 9; ++round) {
            const auto cfg = GameInterferenceConfigManager::S().GetRoundConfig(round);
            SeatPolicy player, ai;
            SeatPolicy& target = cfg->winner == 0 ? player : ai;
            SeatPolicy& other = cfg->winner == 0 ? ai : player;
            target.waitForWinType = cfg->winType;
            other.neverDeclare = true;
            other.takeDiscards = false;
            ASSERT_EQ(Flow().totalRoundsCount, round);
            const RoundOutcome out = loop.Play(Flow(), 7919 * install + round, player, ai);
            const bool ok = out.winner == (cfg->winner == 0 ? 1 : 2) && static_cast<int>(out.winType) == cfg->winType;
            asConfigured[round] += ok;
            withinLimit[round] += ok && out.turn <= cfg->maxTurnsToWin;
        }
        EXPECT_EQ(Flow().totalRoundsCount, 10);
    }
    int total = 0, totalWithin = 0;
    for (int round = 1; round <= 9; ++round) {
        EXPECT_GE(asConfigured[round], kInstalls / 2) << "round " << round;
        total += asConfigured[round];
        if (round > 1) totalWithin += withinLimit[round];
    }
    // Without steering the same seats end as configured in about a quarter of the plays.
    EXPECT_GE(total, 9 * kInstalls * 85 / 100);
    // The other rounds mostly end within their turn limits. Round 1's limit of one turn is not met
    // by a player who takes the up-card first (the stock-only player meets it, below).
    EXPECT_EQ(withinLimit[1], 0);
    EXPECT_GE(totalWithin, 8 * kInstalls * 3 / 4);
}

TEST_F(ConfiguredRoundsTest, FirstRoundGinComesWithinItsOneTurn) {
    // The player draws only from the stock. Both dealt hands are recorded before the first draw,
    // so the one-card plans are ready for it: a Ten and then a Five, and the gin lands at turn 1,
    // the round's limit.
    for (int seed : {1, 2, 3, 4, 5}) {
        SetUp();
        Seed(seed);
        Flow().Initialize();
        PlainRoundLoop loop;
        SeatPolicy player, ai;
        player.waitForWinType = 1;
        player.takeDiscards = ai.takeDiscards = false;
        ai.neverDeclare = true;
        const RoundOutcome out = loop.Play(Flow(), seed, player, ai);
        EXPECT_EQ(out.winner, 1) << seed;
        EXPECT_EQ(out.winType, gin::WinType::Gin) << seed;
        EXPECT_EQ(out.turn, 1) << seed;
    }
}

}  // namespace
}  // namespace steeringtest
