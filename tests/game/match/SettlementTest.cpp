// Round settlement on the round value with the card table's meld rules: knock with lay-offs,
// undercut on equal deadwood, gin and big gin bonuses, the match end at the target, and who opens
// the next round.
#include <gtest/gtest.h>

#include "game/cards/CardMeldRules.h"
#include "game/rules/Round.h"
#include "tests/game/rules/CardText.h"

namespace gin {
namespace {

using testcards::Id;
using testcards::Ids;

// The human to discard with 11 cards (the last one drawn from the stock) against a 10-card hand.
Round Declaring(std::vector<int> human, std::vector<int> computer, std::array<int, 2> scores = {0, 0}, int target = 100) {
    Round::Parts p;
    p.seed = 1234;
    p.phase = GamePhase::Discard;
    p.current = kHumanSeat;
    p.hands = {std::move(human), std::move(computer)};
    // The last card of the list counts as the drawn one. It is read from p.hands because the
    // parameter was moved from just above.
    p.drawnCard = p.hands[0].back();
    // A stock card may be thrown again at once, so none of the eleven cards is barred from the
    // discard.
    p.drawnFromStock = true;
    p.scores = scores;
    p.pointsToWin = target;
    p.rules = &CardMeldRules::Instance();
    std::string why;
    // No stock is passed in: FromParts derives it from the seed and the cards already placed.
    std::optional<Round> r = Round::FromParts(p, &why);
    EXPECT_TRUE(r) << why;
    // A function that returns a value cannot use ASSERT, so a refused set-up is reported by the
    // EXPECT and an empty round is returned.
    return r ? *r : Round{};
}

// Melds are 2-3-4 of clubs, the three fives and 9-10-J of diamonds. The 4H and KC are loose, so
// throwing the king leaves a deadwood of 4.
const std::vector<int> kKnocker = Ids({"2C", "3C", "4C", "5H", "5D", "5S", "9D", "10D", "JD", "4H", "KC"});
// Loose cards are 5C, 2D, AD and 2H, 10 points in all. The 5C fits the knocker's fives, which
// leaves 5, so a knock with 4 wins by 1.
const std::vector<int> kDefender10 = Ids({"7S", "8S", "9S", "10H", "10S", "10C", "5C", "2D", "AD", "2H"});
// An ace in place of the 2H makes the loose cards 9 points, and 4 once the 5C is laid off: exactly
// the knocker's deadwood.
const std::vector<int> kDefender4AfterLayoff = Ids({"7S", "8S", "9S", "10H", "10S", "10C", "5C", "2D", "AD", "AH"});
// The QD lengthens the diamond run to four, so ten cards are melded and only the KC is left to
// throw.
const std::vector<int> kGin = Ids({"2C", "3C", "4C", "5H", "5D", "5S", "9D", "10D", "JD", "QD", "KC"});
// With the KD in the run all eleven cards are melded, and no discard is needed.
const std::vector<int> kBigGin = Ids({"2C", "3C", "4C", "5H", "5D", "5S", "9D", "10D", "JD", "QD", "KD"});

// Deadwood is given by outcome, not by seat: in the undercut row the winner's figure belongs to
// the computer.
struct ScoreCase {
    const char* name;
    std::vector<int> human, computer;
    RoundActionKind declare;
    WinType winType;
    int winner;
    int score;
    int winnerDeadwood, loserDeadwood;
    int layoffs;
};

TEST(SettlementTest, ScoringTable) {
    const std::vector<ScoreCase> table = {
        {"knock 4 against 10 with a 5 laid off", kKnocker, kDefender10, RoundActionKind::Knock, WinType::Knock, kHumanSeat,
         1, 4, 5, 1},
        {"undercut on equal deadwood after lay-offs", kKnocker, kDefender4AfterLayoff, RoundActionKind::Knock,
         WinType::Undercut, kComputerSeat, 25, 4, 4, 1},
        {"gin: 25 plus the full deadwood, no lay-offs", kGin, kDefender10, RoundActionKind::Gin, WinType::Gin, kHumanSeat,
         35, 0, 10, 0},
        {"big gin: 50 plus the full deadwood", kBigGin, kDefender10, RoundActionKind::BigGin, WinType::BigGin, kHumanSeat,
         60, 0, 10, 0},
    };
    for (const ScoreCase& c : table) {
        // Each row gets a new round at 0 to 0, so the winner's total afterwards equals the score
        // of that one settlement.
        Round r = Declaring(c.human, c.computer);
        ASSERT_TRUE(r.IsLegal(RoundAction::Of(c.declare))) << c.name;
        const RoundEvents ev = r.Apply(RoundAction::Of(c.declare));
        ASSERT_TRUE(ev.Has(RoundEventKind::Settled)) << c.name;
        EXPECT_EQ(r.result.winType, c.winType) << c.name;
        EXPECT_EQ(r.result.winner, c.winner) << c.name;
        // The knocker is the seat that declared and stays the human even where the computer wins
        // by undercut.
        EXPECT_EQ(r.result.knocker, kHumanSeat) << c.name;
        EXPECT_EQ(r.result.score, c.score) << c.name;
        EXPECT_EQ(r.result.winnerDeadwood, c.winnerDeadwood) << c.name;
        EXPECT_EQ(r.result.loserDeadwood, c.loserDeadwood) << c.name;
        EXPECT_EQ(r.result.layoffs.size(), c.layoffs) << c.name;
        EXPECT_EQ(r.scores[static_cast<std::size_t>(c.winner)], c.score) << c.name;
        EXPECT_EQ(r.NextStarter(), c.winner) << "the round's winner opens the next round: " << c.name;
        EXPECT_EQ(r.CheckInvariants(), "") << c.name;
    }
}

TEST(SettlementTest, AGinHandMayStillKnockAndScoresAsAKnock) {
    Round r = Declaring(kGin, kDefender10);
    ASSERT_TRUE(r.IsLegal(RoundAction::Of(RoundActionKind::Gin)));
    ASSERT_TRUE(r.IsLegal(RoundAction::Of(RoundActionKind::Knock)));
    EXPECT_FALSE(r.IsLegal(RoundAction::Of(RoundActionKind::BigGin)));
    EXPECT_EQ(r.LegalActions().count, 13) << "eleven throws, the knock and the gin";
    // With no deadwood against 10 less the laid-off 5, the knock earns 5, where the same hand
    // declared as gin earns 35.
    r.Apply(RoundAction::Of(RoundActionKind::Knock));
    EXPECT_EQ(r.result.winType, WinType::Knock);
    EXPECT_EQ(r.result.score, 5) << "no gin bonus; the 5 of clubs is laid off";
}

TEST(SettlementTest, KnockAndGinThrowTheBestAllowedDiscard) {
    Round r = Declaring(kKnocker, kDefender10);
    const RoundEvents ev = r.Apply(RoundAction::Of(RoundActionKind::Knock));
    EXPECT_EQ(ev.items[0].kind, RoundEventKind::Declared);
    // Throwing the king leaves 4 points, while throwing the 4H would leave the king's 10.
    EXPECT_EQ(ev.items[0].card, Id("KC"));
    EXPECT_EQ(r.PileTop(), Id("KC"));
    EXPECT_EQ(r.hands[kHumanSeat].size(), 10);

    // The card just taken from the pile may not be the throw, even where it would be the best one.
    Round::Parts p;
    p.seed = 1234;
    p.phase = GamePhase::Discard;
    p.current = kHumanSeat;
    p.hands = {kKnocker, kDefender10};
    p.drawnCard = Id("KC");
    // This flag alone turns the same drawn king into a barred throw, so the best discard has to be
    // looked for among the other ten cards.
    p.drawnFromStock = false;
    p.rules = &CardMeldRules::Instance();
    std::optional<Round> fromPile = Round::FromParts(p);
    ASSERT_TRUE(fromPile);
    EXPECT_NE(fromPile->check.bestDiscard, Id("KC"));
}

TEST(SettlementTest, MatchEndsAtTheTargetAndTheHumanOpensTheNextMatch) {
    struct Case {
        std::array<int, 2> scores;
        int target;
        bool over;
    };
    // These hands always bring the human 1 point, so 99 reaches a target of 100 exactly, which is
    // enough, and 98 stops one short.
    for (const Case& c : {Case{{99, 0}, 100, true}, Case{{98, 0}, 100, false}, Case{{49, 0}, 50, true},
                          Case{{48, 0}, 50, false}}) {
        Round r = Declaring(kKnocker, kDefender10, c.scores, c.target);
        r.Apply(RoundAction::Of(RoundActionKind::Knock));
        EXPECT_EQ(r.result.matchOver, c.over) << c.scores[0] << " to " << c.target;
        EXPECT_EQ(r.phase, c.over ? GamePhase::GameEnded : GamePhase::RoundEnded);
        EXPECT_EQ(r.scores[kHumanSeat], c.scores[0] + 1);
        EXPECT_EQ(r.result.winnerOldScore, c.scores[0]);
    }
    // The computer wins the match: the human still opens the next match.
    Round r = Declaring(kKnocker, kDefender4AfterLayoff, {0, 90}, 100);
    r.Apply(RoundAction::Of(RoundActionKind::Knock));
    // The undercut adds 25 to 90, and 115 is past the target. Within a match the winner would open
    // next; once it is over that rule gives way to the human.
    ASSERT_TRUE(r.result.matchOver);
    EXPECT_EQ(r.result.winner, kComputerSeat);
    EXPECT_EQ(r.NextStarter(), kHumanSeat);
}

}  // namespace
}  // namespace gin
