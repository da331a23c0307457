// The declare decision in its rule order, the knock probability's growth over a round, and the
// discard phase that declares or throws.
#include "game/cards/CardMeldRules.h"
#include "tests/game/ai/BotTestKit.h"

namespace gin::bottest {
namespace {

// Eleven cards each: melds A-3 of clubs, the sevens and 9-J of spades, then the loose cards.
constexpr const char* kKnock2 = "AC 2C 3C 7D 7H 7S 9S 10S JS 2H KD";  // after discard 2
constexpr const char* kKnock6 = "AC 2C 3C 7D 7H 7S 9S 10S JS 6H KD";  // after discard 6
// Q of spades lengthens the run to four cards, so throwing the loose KD leaves 0.
constexpr const char* kGin = "AC 2C 3C 7D 7H 7S 9S 10S JS QS KD";
// One suit apart from the gin hand: KS instead of KD extends the spade run to 9-K, so all eleven
// cards are melded and none has to be thrown.
constexpr const char* kBigGin = "AC 2C 3C 7D 7H 7S 9S 10S JS QS KS";
constexpr const char* kHumanLow = "2D 3D 4D 8C 8D 8H 5S 6S 7S AH";   // deadwood 1
constexpr const char* kHumanHigh = "2D 3D 4D 8C 8D 8H KS KH 2C QC";  // deadwood 32
constexpr const char* kTenCards = "3H 4H 5H 6D 9H 10H JH QH KH 4S";

// The first n cards of the ten, in draw order. n must lie between 0 and 10, since a larger n would
// run past the end of the vector.
std::string StockOf(int n) {
    const std::vector<PlainCard> all = Cards(kTenCards);
    return Names(std::vector<PlainCard>(all.begin(), all.begin() + n));
}

// Each row runs one decision on a fresh position and checks the answer as well as the random draws
// spent on it. A row without scripted draws therefore also shows that its rule settles the matter
// without chance.
TEST(DeclareDecisionTest, RuleOrder) {
    using S = InterferenceSourceType;
    // Selects the round memory the steering gets: none, one whose target is the human, or one
    // whose target is the computer. This is separate from `playerTarget`, which fills the
    // steering's own flag and stays true in the ForBot rows.
    enum Memory { NoMemory, ForPlayer, ForBot };
    struct Case {
        const char* name;
        const char* hand;
        S source = S::None;
        int turn = 0;
        bool configured = false, enabled = false, playerTarget = true;
        // The defaults keep other rules out of a row: -1 matches none of the win types the rows
        // use (0 knock, 1 gin, 2 big gin), and ten stock cards stay clear of the rule that
        // declares at five.
        int targetWinType = -1, maxTurns = 0, stock = 10;
        Memory memory = NoMemory;
        int knockTurns = 0;
        const char* human = kHumanHigh;
        // Scripted floats sit at the edge of a chance: 0.14 declares against 0.15, while 0.2
        // against 0.2 does not, so a draw has to be strictly below the chance.
        std::vector<float> values = {};
        // Whole-number rolls for the knock probability in percent; at 50 %, a 49 declares and a 50
        // does not.
        std::vector<int> ints = {};
        bool declare = false;
    };
    // Designated initializers must follow the member order of Case, so a new member's position
    // decides where rows may name it.
    const std::vector<Case> cases = {
        {.name = "narrow win never declares gin", .hand = kGin, .source = S::NarrowWin, .turn = 20},
        {.name = "close call: no knock before turn 10", .hand = kKnock2, .source = S::CloseCall, .turn = 9},
        {.name = "close call ignores a short stock", .hand = kKnock2, .source = S::CloseCall, .turn = 9, .stock = 5},
        {.name = "narrow win: human holds less, 0.15", .hand = kKnock6, .source = S::NarrowWin, .turn = 12,
         .human = kHumanLow, .values = {0.14f}, .declare = true},
        {.name = "narrow win: human holds more", .hand = kKnock6, .source = S::NarrowWin, .turn = 12},
        {.name = "narrow win: turn 10 never", .hand = kKnock6, .source = S::NarrowWin, .turn = 10, .human = kHumanLow,
         .values = {0.0f}},
        {.name = "narrow win: from turn 15, 0.8", .hand = kKnock6, .source = S::NarrowWin, .turn = 15,
         .human = kHumanLow, .values = {0.79f}, .declare = true},
        {.name = "close call: turns 10-12, 0.2", .hand = kKnock2, .source = S::CloseCall, .turn = 12, .values = {0.2f}},
        {.name = "close call: from turn 13, 0.8", .hand = kKnock2, .source = S::CloseCall, .turn = 13,
         .values = {0.79f}, .declare = true},
        {.name = "five stock cards: at once", .hand = kKnock6, .stock = 5, .declare = true},
        {.name = "six stock cards: the probability", .hand = kKnock6, .stock = 6, .ints = {99}},
        {.name = "configured, computer target, turn limit", .hand = kKnock6, .turn = 8, .configured = true,
         .playerTarget = false, .targetWinType = 1, .maxTurns = 8, .declare = true},
        {.name = "configured, computer target gin, before the limit", .hand = kKnock6, .turn = 7, .configured = true,
         .playerTarget = false, .targetWinType = 1, .maxTurns = 8},
        {.name = "configured, computer target gin, gin hand", .hand = kGin, .turn = 7, .configured = true,
         .playerTarget = false, .targetWinType = 1, .maxTurns = 8, .declare = true},
        {.name = "configured, human target", .hand = kGin, .turn = 20, .configured = true, .targetWinType = 1,
         .maxTurns = 8},
        {.name = "interference: gin", .hand = kGin, .enabled = true, .declare = true},
        {.name = "interference: knock without a memory", .hand = kKnock6, .enabled = true},
        {.name = "interference, human target: into an undercut, 0.1", .hand = kKnock6, .enabled = true,
         .memory = ForPlayer, .human = kHumanLow, .values = {0.09f}, .declare = true},
        {.name = "interference, human target: human holds 10 or more", .hand = kKnock6, .enabled = true,
         .memory = ForPlayer},
        {.name = "interference, computer target: 0.3 in turns 1-4", .hand = kKnock6, .enabled = true,
         .memory = ForBot, .knockTurns = 4, .values = {0.29f}, .declare = true},
        {.name = "interference, computer target: waits for gin from turn 5", .hand = kKnock6, .enabled = true,
         .memory = ForBot, .knockTurns = 5},
        {.name = "interference, computer target: not yet knockable", .hand = kKnock6, .enabled = true,
         .memory = ForBot},
        {.name = "interference, computer target: the human would undercut", .hand = kKnock6, .enabled = true,
         .memory = ForBot, .knockTurns = 2, .human = kHumanLow},
        {.name = "ordinary gin", .hand = kGin, .declare = true},
        {.name = "ordinary knock below 5: 50 %", .hand = kKnock2, .ints = {49}, .declare = true},
        {.name = "ordinary knock below 5: 50 % missed", .hand = kKnock2, .ints = {50}},
        {.name = "target big gin, gin hand", .hand = kGin, .targetWinType = 2},
        {.name = "target big gin, big gin hand", .hand = kBigGin, .targetWinType = 2, .declare = true},
        {.name = "target knock: the probability even for gin", .hand = kGin, .targetWinType = 0, .ints = {0},
         .declare = true},
    };
    for (const Case& c : cases) {
        Position p;
        p.Bot(c.hand).Human(c.human).Stock(StockOf(c.stock));
        FakeRoundMemory memory;
        memory.playerTarget = c.memory == ForPlayer;
        memory.knockTurns = c.knockTurns;
        p.steering.interferenceSource = c.source;
        p.steering.currentTurn = c.turn;
        p.steering.isInConfiguredRounds = c.configured;
        p.steering.isInterferenceEnabled = c.enabled;
        p.steering.targetWinnerIsPlayer = c.playerTarget;
        p.steering.targetWinType = c.targetWinType;
        p.steering.maxTurns = c.maxTurns;
        // Without a memory the steering keeps its default pointer. The fake is declared before the
        // brain in the same pass, so it outlives it.
        if (c.memory != NoMemory) p.steering.roundMemory = &memory;
        // Only the engine's two scripts are filled; a draw from the framework or table source
        // would fail the row as unscripted.
        p.random.values.assign(c.values.begin(), c.values.end());
        p.random.engineInts.assign(c.ints.begin(), c.ints.end());
        // A new knock memory for each row, so that no probability built up in one row reaches the
        // next.
        BotKnockMemory knock;
        BotBrain brain = p.Brain();
        // Guards the rows that expect no declaration: a hand unable to win would pass them for the
        // wrong reason. A failure here ends the whole test, while the checks below let later rows
        // run.
        ASSERT_TRUE(brain.CanWinThisGame()) << c.name;
        EXPECT_EQ(brain.ShouldAIKnockNow(knock), c.declare) << c.name;
        EXPECT_EQ(p.random.draws, static_cast<int>(c.values.size() + c.ints.size())) << c.name;
        EXPECT_TRUE(p.random.values.empty() && p.random.engineInts.empty()) << c.name << ": a scripted draw unused";
        // An interference decision refreshes the memory's deadwood exactly once. In a row without
        // a memory the fake was never handed over, so its count stays 0.
        if (c.enabled && !c.configured) {
            EXPECT_EQ(memory.refreshes, c.memory != NoMemory ? 1 : 0) << c.name;
        }
    }
}

TEST(DeclareDecisionTest, KnockProbabilityGrowsWithEachDeadwoodReduction) {
    // Deadwood after discard 10, 9, 8, 7, 6, then 6 again: 35 % rising by 15 for each reduction.
    struct Step {
        const char* loose;
        int probability;
    };
    const Step steps[] = {{"10H", 35}, {"9H", 50}, {"8H", 65}, {"7H", 80}, {"6H", 95}, {"6D", 95}};
    // Shared by all the steps, which must run in this order: each probability depends on the
    // deadwood and the reduction count left by the step before.
    BotKnockMemory memory;
    for (const Step& s : steps) {
        Position p;
        // Nine melded cards, the KD and one loose card: with the KD thrown, the loose card's
        // points are the deadwood. The ten stock cards keep the five-card rule from declaring
        // first.
        p.Bot(std::string("AC 2C 3C 5D 5H 5S 9S 10S JS KD ") + s.loose).Stock(kTenCards);
        // A 99 misses at every probability up to 95. The answer is not checked here, only what the
        // call leaves in the memory.
        p.random.engineInts = {99};
        p.Brain().ShouldAIKnockNow(memory);
        EXPECT_EQ(memory.m_CurrentKnockProbability, s.probability) << s.loose;
    }
    // 10 to 9, 8, 7 and 6 makes four reductions, hence 35 + 4 * 15 = 95. The 6D repeats a deadwood
    // of 6, so it adds nothing.
    EXPECT_EQ(memory.deadwoodReductionCount, 4);
    EXPECT_EQ(memory.lastDeadwood, 6);

    // Below 5 the base is 50: four reductions already make it certain.
    BotKnockMemory low;
    // Sets the memory as if three reductions had brought the deadwood to 5. Throwing the KD leaves
    // the 4H, a fourth reduction: 50 + 4 * 15 = 110, held at 100, which even a roll of 99 cannot
    // miss.
    low.isFirstTimeCanKnock = false;
    low.lastDeadwood = 5;
    low.deadwoodReductionCount = 3;
    Position p;
    p.Bot("AC 2C 3C 5D 5H 5S 9S 10S JS KD 4H").Stock(kTenCards);
    p.random.engineInts = {99};
    EXPECT_TRUE(p.Brain().ShouldAIKnockNow(low));
    EXPECT_EQ(low.m_CurrentKnockProbability, 100);
}

TEST(DeclareDecisionTest, DiscardPhaseDeclaresOrThrows) {
    Position p;
    // Five stock cards make the knock certain, so no random number is scripted and a draw would
    // fail the test.
    p.Bot(kKnock2).Stock(StockOf(5));
    BotKnockMemory memory;
    BotDiscardDecision d = p.Brain().Discard(memory);
    EXPECT_EQ(d.declare, WinType::Knock);
    // The 2H is left once the KD goes. A declaration reports its score and leaves the card empty.
    EXPECT_EQ(d.knockScore, 2);
    EXPECT_FALSE(d.card.has_value());

    p.Bot(kBigGin);
    EXPECT_EQ(p.Brain().Discard(memory).declare, WinType::BigGin);

    // Ten cards cannot declare: the level's choice is thrown.
    p.Bot("AC 2C 3C 7D 7H 7S 9S 10S JS KD").Taken("KD", true);
    // The stock still holds five cards, so the short stock alone does not bring a declaration. The
    // KD is the only loose card and came from the stock, so it may be thrown.
    d = p.Brain().Discard(memory);
    EXPECT_EQ(d.declare, WinType::Unknown);
    EXPECT_EQ(Name(d.card), "KD");
}

}  // namespace
}  // namespace gin::bottest

namespace gin::bottest {
namespace {

// The computer declares only when the round accepts it: a knock or gin throws the best card the
// seat may throw, never the card just taken from the discard pile, so that card does not count
// as the thrown one in the computer's own test either.
TEST(DeclareDecisionTest, DeclaresOnlyWhatTheRoundAccepts) {
    struct Case {
        const char* hand;
        const char* taken;
        bool fromStock;
        bool canWin;        // the computer's answer
        // Compared only where `canWin` is true; in the other rows the value is a filler. The
        // deadwood below is checked in every row.
        WinType winType;    // when it can win
        int afterDiscard;   // its deadwood after discard
    };
    // In the first row, with the 9H kept, the best throw is the 3H: 2D and 9H leave 2 + 9 = 11,
    // one above the knock limit of 10.
    const Case cases[] = {
        // The taken 9H is the highest loose card: thrown it would leave 5, but it must stay.
        {"3C 4C 5C 6C 7H 7D 7S 7C 2D 3H 9H", "9H", false, false, WinType::Knock, 11},
        {"3C 4C 5C 6C 7H 7D 7S 7C 2D 3H 9H", "9H", true, true, WinType::Knock, 5},
        // Another loose card can go: the taken card stays as deadwood.
        {"3C 4C 5C 7H 7D 7S JS QS KS 2D 9H", "9H", false, true, WinType::Knock, 9},
        // The only loose card is the taken one: no gin by throwing it back.
        {"3C 4C 5C 7H 7D 7S 10S JS QS KS 9H", "9H", false, false, WinType::Knock, 9},
        {"3C 4C 5C 7H 7D 7S 10S JS QS KS 9H", "9H", true, true, WinType::Gin, 0},
        {"AC 2C 3C 7D 7H 7S 9S 10S JS QS KS", "KS", false, true, WinType::BigGin, 0},
    };
    for (const Case& c : cases) {
        Position p;
        p.Bot(c.hand).Taken(c.taken, c.fromStock);
        const BotBrain brain = p.Brain();
        EXPECT_EQ(brain.CanWinThisGame(), c.canWin) << c.hand << " taken " << c.taken;
        EXPECT_EQ(brain.GetDeadwoodAfterDiscard(), c.afterDiscard) << c.hand;
        if (c.canWin) {
            EXPECT_EQ(brain.GetCurrentWinType(), c.winType) << c.hand;
        }

        // The round's own test on the same hand.
        std::vector<CardId> ids;
        // Stays at no card for a stock draw, which may be thrown again at once.
        CardId forbidden = kNoCard;
        for (const PlainCard& card : Cards(c.hand)) {
            // Thirteen ids for each suit: colour 2 with value 4 gives 2 * 13 + 4 = 30. This has to
            // be the numbering the meld rules use, or the round would judge another hand.
            const auto id = static_cast<CardId>(static_cast<int>(card.cardColor) * 13 + static_cast<int>(card.cardValue));
            ids.push_back(id);
            if (!c.fromStock && card == Card(c.taken)) forbidden = id;
        }
        const DeclareCheck round = CardMeldRules::Instance().CheckDeclare(ids, forbidden);
        // The check runs one way: whatever the computer would declare, the round must accept. A
        // hand the computer holds back is not compared.
        if (brain.CanWinThisGame()) {
            EXPECT_TRUE(round.canWin) << c.hand << ": the round refuses the computer's declaration";
            // For a knock the round's acceptance is enough; gin and big gin must also agree on the
            // type.
            if (brain.GetCurrentWinType() != WinType::Knock) {
                EXPECT_EQ(round.winType, brain.GetCurrentWinType()) << c.hand;
            }
        }
    }
}

}  // namespace
}  // namespace gin::bottest
