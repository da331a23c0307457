// The draw decisions: the pile rules in order, the up-card offer at each level, the pair-partner
// rule and the Extreme look-ahead.
#include "tests/game/ai/BotTestKit.h"

namespace gin::bottest {
namespace {

// Melds 4-6 of hearts, the nines and J-K of diamonds; the 7S is loose.
constexpr const char* kBot = "4H 5H 6H 9C 9D 9S JD QD KD 7S";
constexpr const char* kHuman = "2C 3C 4C 8C 8D 8H KS KH QC QS";  // deadwood 40
constexpr const char* kStock = "2S 3S 10H 5D 6D";

TEST(DrawDecisionsTest, PileRulesInOrder) {
    using S = InterferenceSourceType;
    struct Case {
        const char* name;
        const char* upCard;
        AIDifficultyLevel level = kMedium;
        int round = 0;
        bool oneAway = false, emptyStock = false;
        bool enabled = false, configured = false, playerTarget = false;
        S source = S::None;
        int deadwoodWithUpCard = -1;  // the steering layer's answer; -1: not asked
        BotPile pile = BotPile::Stock;
    };
    const std::vector<Case> cases = {
        {.name = "round 1", .upCard = "9H", .round = 1},
        {.name = "round 2", .upCard = "9H", .round = 2},
        {.name = "round 4", .upCard = "9H", .round = 4},
        {.name = "round 3: the set is taken", .upCard = "9H", .round = 3, .pile = BotPile::DiscardPile},
        {.name = "one card from the target", .upCard = "9H", .oneAway = true},
        {.name = "no up-card", .upCard = ""},
        {.name = "empty stock", .upCard = "2C", .emptyStock = true, .pile = BotPile::DiscardPile},
        {.name = "close call: gin with the up-card", .upCard = "9H", .enabled = true, .source = S::CloseCall,
         .deadwoodWithUpCard = 0},
        {.name = "close call: below the human only matters in narrow wins", .upCard = "9H", .enabled = true,
         .source = S::CloseCall, .deadwoodWithUpCard = 5, .pile = BotPile::DiscardPile},
        {.name = "narrow win: would stay below the human", .upCard = "9H", .enabled = true, .source = S::NarrowWin,
         .deadwoodWithUpCard = 5},
        {.name = "narrow win: would stay above the human", .upCard = "9H", .enabled = true, .source = S::NarrowWin,
         .deadwoodWithUpCard = 50, .pile = BotPile::DiscardPile},
        {.name = "human target: would stay below the human", .upCard = "9H", .enabled = true, .playerTarget = true,
         .source = S::WinRate, .deadwoodWithUpCard = 5},
        {.name = "human target: configured rounds skip it", .upCard = "9H", .enabled = true, .configured = true,
         .playerTarget = true, .source = S::Tutorial, .pile = BotPile::DiscardPile},
        {.name = "extends a meld", .upCard = "3H", .pile = BotPile::DiscardPile},
        {.name = "partner whose simulated discard is its partner: Medium", .upCard = "6S"},
        {.name = "... High", .upCard = "6S", .level = kHigh},
        {.name = "... Extreme", .upCard = "6S", .level = kExtreme},
        {.name = "... Low takes the partner", .upCard = "6S", .level = kLow, .pile = BotPile::DiscardPile},
        {.name = "... Simple takes the partner", .upCard = "6S", .level = kSimple, .pile = BotPile::DiscardPile},
        {.name = "nothing to gain", .upCard = "2C", .level = kLow},
    };
    for (const Case& c : cases) {
        Position p;
        p.Bot(kBot).Human(kHuman).Pile(std::string("10C ") + c.upCard).Stock(c.emptyStock ? "" : kStock);
        if (!*c.upCard) p.table.discardPile.clear();
        p.steering.totalRoundsCount = c.round;
        p.steering.isAIOneCardAwayFromTarget = [&] { return c.oneAway; };
        p.steering.isInterferenceEnabled = c.enabled;
        p.steering.isInConfiguredRounds = c.configured;
        p.steering.targetWinnerIsPlayer = c.playerTarget;
        p.steering.interferenceSource = c.source;
        int asked = 0;
        p.steering.calculateDeadwoodScoreWithDiscard = [&](const CardData& card) {
            ++asked;
            EXPECT_EQ(card, Card(c.upCard).ToCardData());
            return c.deadwoodWithUpCard;
        };
        EXPECT_EQ(p.Brain(c.level).GetPile(), c.pile) << c.name;
        EXPECT_EQ(asked > 0, c.deadwoodWithUpCard >= 0) << c.name;
        EXPECT_EQ(p.random.draws, 0) << c.name << ": the draw decision draws no random number";
    }
}

TEST(DrawDecisionsTest, UpCardOfferByLevel) {
    struct Case {
        const char* hand;
        const char* upCard;
        AIDifficultyLevel level;
        BotPassOrTake answer;
    };
    // 70 melded points against 12 of deadwood with the up-card: nothing is worth it.
    const char* strong = "10C JC QC KC 10D JD QD AS 2H 3C";
    const Case cases[] = {
        {strong, "6S", kSimple, BotPassOrTake::Pass},
        {strong, "6S", kExtreme, BotPassOrTake::Pass},
        {kBot, "6S", kSimple, BotPassOrTake::Take},
        {kBot, "6S", kLow, BotPassOrTake::Take},
        {kBot, "6S", kMedium, BotPassOrTake::Pass},  // a partner only, and taking it costs the 7S
        {kBot, "6S", kHigh, BotPassOrTake::Pass},
        // Forms a meld, but 72 melded points outweigh the 7 of deadwood with it: passed, as the
        // rule compares them.
        {kBot, "9H", kMedium, BotPassOrTake::Pass},
        {"4H 5H 6H 9C 9D KS QC JD 2S 7S", "9H", kMedium, BotPassOrTake::Take},  // forms a meld
        {kBot, "", kMedium, BotPassOrTake::None},
    };
    for (const Case& c : cases) {
        Position p;
        p.Bot(c.hand).Pile(c.upCard).Stock(kStock);
        BotBrain brain = p.Brain(c.level);
        EXPECT_EQ(brain.PassOrTake(), c.answer) << c.hand << " + " << c.upCard << " at " << static_cast<int>(c.level);
    }

    Position p;
    p.Bot(kBot).Pile("6S");
    int possibleScore = 0;
    EXPECT_TRUE(p.Brain().IsItWorthCardForMe(Card("6S"), possibleScore));
    EXPECT_EQ(possibleScore, 13) << "7S and 6S stay loose in both quick scans";
}

TEST(DrawDecisionsTest, PairPartnerRuleNeedsTheUpCardFourPointsAboveTheSimulatedDiscard) {
    // The human holds 7H 7S 8H 8S: the computer's 8C or 7C would complete a set for them, so its
    // simulated discard is the 4S of its 3-4 of spades.
    struct Case {
        const char* hand;
        const char* upCard;
        bool refused;
    };
    const Case cases[] = {
        {"JH QH KH 2D 3D 4D 5D 8C 4S 3S", "8D", true},   // 8 = 4 + 4, and the 4S has the 3S
        {"JH QH KH 2D 3D 4D 5D 7C 4S 3S", "7D", false},  // 7 = 4 + 3
        {"JH QH KH 2D 3D 4D 5D 8C 4S AS", "8D", false},  // no partner
    };
    for (const Case& c : cases) {
        Position p;
        p.Bot(c.hand).Human("7H 7S 8H 8S JC QC KC 10D 10C 10S");
        EXPECT_EQ(p.Brain(kMedium).WouldDiscardPairPartnerIfTakeDiscardPileCard(Card(c.upCard)), c.refused) << c.hand;
    }
}

TEST(DrawDecisionsTest, ExtremeLookAhead) {
    // Loose KC and 2D; the up-card 3D partners the 2D. A, 4 and 5 of diamonds are out of reach.
    const char* hand = "4H 5H 6H 7H 9S 10S JS QS KC 2D";
    struct Case {
        const char* name;
        const char* upCard;
        const char* stock;
        AIDifficultyLevel level;
        BotPile pile;
    };
    const Case cases[] = {
        // The KD would pair the KC (25 each); it is not available to itself, so the scores tie
        // and the partner up-card is taken.
        {"tie with a partner up-card", "3D", "KD 9C 8C", kExtreme, BotPile::DiscardPile},
        {"tie without one", "6C", "9C 8C", kExtreme, BotPile::Stock},
        // The KH pairs the KC with the KD still among the next cards: the stock promises more.
        {"the stock promises more", "3D", "KH KD 9C", kExtreme, BotPile::Stock},
        {"below Extreme the partner is taken", "3D", "KH KD 9C", kHigh, BotPile::DiscardPile},
    };
    for (const Case& c : cases) {
        Position p;
        p.Bot(hand).Pile(std::string("5C ") + c.upCard).Stock(c.stock);
        EXPECT_EQ(p.Brain(c.level).GetPile(), c.pile) << c.name;
    }

    // An up-card whose pair can still grow into a meld is taken at once.
    Position q;
    q.Bot(hand).Pile("3D").Stock("4D 9C");
    EXPECT_TRUE(BotBrain::CanPairBeExtendedToMeldForTakeDecision(
        Card("3D"), q.table.bot.GetNotSequencedCards(),
        BotBrain::BuildWeightedAvailability(q.Brain().GetAvailableCardsData(), {}, {}, {}, std::nullopt)));
    EXPECT_EQ(q.Brain(kExtreme).GetPile(), BotPile::DiscardPile);
}

}  // namespace
}  // namespace gin::bottest
