// The round value on its own: the turn machine (phase table, both passes, taking the up-card),
// the rule against throwing back the card just taken, the tie when the stock runs out, the forced
// stock draw and rebuilding a value from stored parts. Meld questions are answered by a small
// stand-in (no melds), so these tests need no card table.
#include <gtest/gtest.h>

#include "game/rules/Round.h"

namespace gin {
namespace {

// Deals with no prepared cards and no steering, so the result depends on the seed and the starter
// alone.
Round Dealt(int seed = 100000, int starter = kHumanSeat) {
    DealSetup s;
    s.seed = seed;
    s.starter = starter;
    std::optional<Round> r = Round::Deal(s);
    EXPECT_TRUE(r.has_value());
    return *r;
}

TEST(RoundTest, DealGivesTenCardsEachAndTheUpCardFromTheSeededOrder) {
    const Round r = Dealt();
    const auto stock = Round::SeededStock(100000);
    ASSERT_TRUE(stock);
    EXPECT_EQ(r.hands[kHumanSeat].size(), 10);
    EXPECT_EQ(r.hands[kComputerSeat].size(), 10);
    EXPECT_EQ(r.pile.size(), 1);
    // 52 cards less 20 dealt and 1 turned up leave 31.
    EXPECT_EQ(r.stock.size(), 31);
    // Positions 0, 2, .. to the human, 1, 3, .. to the computer, 20 up, the rest in order.
    for (int k = 0; k < 10; ++k) {
        // For k = 3 the human gets position 6 and the computer position 7.
        EXPECT_EQ(r.hands[kHumanSeat][k], (*stock)[2 * k]);
        EXPECT_EQ(r.hands[kComputerSeat][k], (*stock)[2 * k + 1]);
    }
    EXPECT_EQ(r.pile.back(), (*stock)[20]);
    EXPECT_EQ(r.stock.front(), (*stock)[21]);
    EXPECT_EQ(r.phase, GamePhase::PassTakeDiscard);
    EXPECT_EQ(r.current, kHumanSeat);
    EXPECT_EQ(r.CheckInvariants(), "");
}

TEST(RoundTest, PreparedHandsAndUpCardTakeTheirSeatsWithoutReorderingTheStock) {
    DealSetup s;
    s.seed = 7;
    // Only two of the human's cards are prepared. They take the first places in the hand, in the
    // order given.
    s.humanCards = std::vector<CardData>{{CardColor::spades, CardValue::King}, {CardColor::hearts, CardValue::Two}};
    s.upCard = CardData{CardColor::clubs, CardValue::Ace};
    const std::optional<Round> r = Round::Deal(s);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->hands[kHumanSeat][0], CardIdOf(CardColor::spades, CardValue::King));
    EXPECT_EQ(r->hands[kHumanSeat][1], CardIdOf(CardColor::hearts, CardValue::Two));
    EXPECT_EQ(r->pile.back(), CardIdOf(CardColor::clubs, CardValue::Ace));
    const auto seeded = Round::SeededStock(7);
    // The expected stock is the seeded order with all dealt cards struck out. Comparing the full
    // lists shows that pulling prepared cards forward leaves the others in their old order.
    std::vector<int> rest;
    for (CardId c : *seeded) {
        bool dealt = r->pile.Contains(c) || r->hands[0].Contains(c) || r->hands[1].Contains(c);
        if (!dealt) rest.push_back(c);
    }
    EXPECT_EQ(r->stock.ToIds(), rest);
}

// The seat is relative to the starter, so one row serves for either seat opening the round.
struct PhaseStep {
    const char* name;
    std::vector<RoundActionKind> actions;
    GamePhase phase;
    int seat;  // relative: 0 the starter, 1 the other
};

TEST(RoundTest, PhaseTable) {
    const std::vector<PhaseStep> table = {
        {"the starter passes", {RoundActionKind::Pass}, GamePhase::PassTakeDiscard, 1},
        {"both pass: the starter draws with the discard left", {RoundActionKind::Pass, RoundActionKind::Pass},
         GamePhase::TakeCard, 0},
        {"the starter takes the up-card: straight to its discard", {RoundActionKind::TakeUpCard}, GamePhase::Discard, 0},
        {"the second seat takes it after a pass", {RoundActionKind::Pass, RoundActionKind::TakeUpCard},
         GamePhase::Discard, 1},
        {"after both passes the starter draws, then discards", {RoundActionKind::Pass, RoundActionKind::Pass,
                                                                 RoundActionKind::DrawStock},
         GamePhase::Discard, 0},
    };
    for (int starter : {kHumanSeat, kComputerSeat}) {
        for (const PhaseStep& step : table) {
            // Each row starts from a new deal, as its actions count from the opening phase.
            Round r = Dealt(100000, starter);
            for (RoundActionKind k : step.actions) ASSERT_TRUE(r.Apply(RoundAction::Of(k)).applied) << step.name;
            EXPECT_EQ(r.phase, step.phase) << step.name;
            EXPECT_EQ(r.current, step.seat == 0 ? starter : OtherSeat(starter)) << step.name;
            EXPECT_EQ(r.CheckInvariants(), "") << step.name;
        }
    }
}

TEST(RoundTest, ADiscardPassesTheTurnAndCountsTheStartersTurns) {
    Round r = Dealt();
    r.Apply(RoundAction::Of(RoundActionKind::TakeUpCard));
    // The first card of the hand came with the deal; the up-card just taken would be refused.
    const CardId throwAway = r.hands[kHumanSeat][0];
    RoundEvents ev = r.Apply(RoundAction::Of(RoundActionKind::Discard, throwAway));
    ASSERT_TRUE(ev.applied);
    EXPECT_EQ(r.phase, GamePhase::TakeCard);
    EXPECT_EQ(r.current, kComputerSeat);
    EXPECT_FALSE(ev.Has(RoundEventKind::TurnCounted));
    r.Apply(RoundAction::Of(RoundActionKind::DrawStock));
    // The computer's discard brings the turn back to the human, who started, and only then does
    // the counter move, from 0 to 1.
    ev = r.Apply(RoundAction::Of(RoundActionKind::Discard, r.hands[kComputerSeat][0]));
    EXPECT_TRUE(ev.Has(RoundEventKind::TurnCounted)) << "the starter's turn came round again";
    EXPECT_EQ(r.memory.turns, 1);
    EXPECT_EQ(r.current, kHumanSeat);
}

TEST(RoundTest, TheCardTakenFromThePileMayNotGoBackButAStockCardMay) {
    Round r = Dealt();
    // The up-card has to be noted now, for taking it leaves the pile empty.
    const CardId up = r.PileTop();
    r.Apply(RoundAction::Of(RoundActionKind::TakeUpCard));
    EXPECT_FALSE(r.IsLegal(RoundAction::Of(RoundActionKind::Discard, up)));
    // IsLegal and Apply must agree: a caller that skips the question still cannot make the move.
    EXPECT_FALSE(r.Apply(RoundAction::Of(RoundActionKind::Discard, up)).applied);
    r.Apply(RoundAction::Of(RoundActionKind::Discard, r.hands[kHumanSeat][0]));
    // Asked before the draw, while the card is still in the stock.
    const CardId drawn = r.NextStockDraw(kComputerSeat);
    r.Apply(RoundAction::Of(RoundActionKind::DrawStock));
    EXPECT_TRUE(r.IsLegal(RoundAction::Of(RoundActionKind::Discard, drawn)));
}

TEST(RoundTest, IllegalActionsChangeNothing) {
    Round r = Dealt();
    const Round before = r;
    // The opening phase allows a pass or TakeUpCard. DrawPile is refused although the pile has a
    // card, since the up-card is taken by its own action.
    for (RoundActionKind k : {RoundActionKind::DrawStock, RoundActionKind::DrawPile, RoundActionKind::Knock,
                              RoundActionKind::BigGin})
        EXPECT_FALSE(r.Apply(RoundAction::Of(k)).applied);
    EXPECT_FALSE(r.Apply(RoundAction::Of(RoundActionKind::Discard, r.hands[kHumanSeat][0])).applied);
    EXPECT_EQ(r.stock, before.stock);
    EXPECT_EQ(r.hands[0], before.hands[0]);
    EXPECT_EQ(r.phase, before.phase);
}

TEST(RoundTest, TieWhenTheStockIsEmptyAfterADiscardAndNotBefore) {
    Round r = Dealt();
    // Two passes lead to the starter's draw with all 31 stock cards still in place.
    r.Apply(RoundAction::Of(RoundActionKind::Pass));
    r.Apply(RoundAction::Of(RoundActionKind::Pass));
    int guard = 0;
    // Each stock card costs one draw and one discard, 62 actions in all. The guard ends the loop
    // if the round should fail to finish.
    while (!r.IsOver() && ++guard < 200) {
        if (r.phase == GamePhase::TakeCard) {
            // Read before the draw, because afterwards the stock is empty and the question can no
            // longer be asked.
            const bool last = r.stock.size() == 1;
            r.Apply(RoundAction::Of(RoundActionKind::DrawStock));
            if (last) {
                EXPECT_FALSE(r.IsOver()) << "the seat that drew the last card still discards (or declares)";
                EXPECT_EQ(r.phase, GamePhase::Discard);
            }
        } else {
            // Each seat throws the card it has just drawn. That is legal for a stock card and
            // keeps both hands as dealt, so the stock runs down without a declaration.
            r.Apply(RoundAction::Of(RoundActionKind::Discard, r.drawnCard));
        }
        ASSERT_EQ(r.CheckInvariants(), "");
    }
    EXPECT_TRUE(r.IsOver());
    EXPECT_EQ(r.result.winType, WinType::Tie);
    EXPECT_TRUE(r.stock.empty());
    EXPECT_EQ(r.NextStarter(), kHumanSeat) << "a tie leaves the starter";
}

TEST(RoundTest, ForcedStockDrawYieldsItsCardOnceForTheHumanOnly) {
    Round r = Dealt();
    r.Apply(RoundAction::Of(RoundActionKind::Pass));
    r.Apply(RoundAction::Of(RoundActionKind::Pass));
    // The front of the stock is the next normal draw, so index 10 lies ten cards deeper and can't
    // be drawn by chance.
    const CardId deep = r.stock[10];
    r.forcedHumanStockDraw = deep;
    // The computer's draw ignores the forced card, which stays in wait for the human.
    EXPECT_EQ(r.NextStockDraw(kComputerSeat), r.stock.front());
    EXPECT_EQ(r.NextStockDraw(kHumanSeat), deep);
    r.Apply(RoundAction::Of(RoundActionKind::DrawStock));
    EXPECT_EQ(r.drawnCard, deep);
    // The draw clears the wish, so the human's next draw comes from the stock in the usual way.
    EXPECT_EQ(r.forcedHumanStockDraw, kNoCard);
}

// A steering source whose pick moves one card deeper with every question, as a steered pick with
// random choices or feeding counters may answer differently when asked again.
class ShiftingSteering final : public IInterferenceSource {
public:
    int asked = 0;
    HandCardsData GetPlayerInitialHand(bool, int) override { return {}; }
    std::optional<CardData> GetFirstDiscardCard() override { return std::nullopt; }
    std::optional<CardData> GetRecommendedCard(const std::vector<CardData>& stock, bool) override {
        // The counter goes up before it is used: the first question yields index 1, the second
        // index 2, and the remainder keeps the index inside the stock.
        return stock[static_cast<std::size_t>(++asked % static_cast<int>(stock.size()))];
    }
    std::optional<CardData> GetRecommendedCardForCloseCall(const std::vector<CardData>&, bool) override {
        return std::nullopt;
    }
    // Steering has to report itself as enabled, or its pick would not be asked for.
    bool isInterferenceEnabled() const override { return true; }
    InterferenceType currentGameType() const override { return InterferenceType::Interference; }
    InterferenceSourceType currentInterferenceSource() const override { return InterferenceSourceType::WinRate; }
};

TEST(RoundTest, AStockDrawNamedByItsPickTakesThatCard) {
    ShiftingSteering steering;
    Round r = Dealt();
    // The round only borrows the steering object, which is declared first and so outlives it.
    r.steering = &steering;
    r.Apply(RoundAction::Of(RoundActionKind::Pass));
    r.Apply(RoundAction::Of(RoundActionKind::Pass));
    // The first question names the card at index 1 and the one below gets index 2. A draw that
    // asked again would therefore take a card other than the one already announced.
    const CardId named = r.NextStockDraw(kHumanSeat);
    ASSERT_NE(r.NextStockDraw(kHumanSeat), named) << "the stand-in answers differently when asked again";
    // Saved after both questions, so any further one made by the draw would show as a higher
    // count.
    const int asked = steering.asked;
    const RoundEvents ev = r.Apply(RoundAction::Of(RoundActionKind::DrawStock, named));
    EXPECT_TRUE(ev.applied);
    EXPECT_EQ(r.drawnCard, named);
    EXPECT_EQ(steering.asked, asked) << "a named draw asks the steering no more";
    EXPECT_EQ(r.CheckInvariants(), "");

    // A named card that is not in the stock is refused and changes nothing.
    r.Apply(RoundAction::Of(RoundActionKind::Discard, r.hands[kHumanSeat][0]));
    const Round before = r;
    // It is the computer's turn to draw, so the phase is right and the refusal rests on the card
    // alone, which lies on the pile.
    EXPECT_FALSE(r.Apply(RoundAction::Of(RoundActionKind::DrawStock, r.pile.back())).applied);
    EXPECT_EQ(r.stock.ToIds(), before.stock.ToIds());
    EXPECT_EQ(r.phase, before.phase);
}

TEST(RoundTest, FromPartsRebuildsTheStockAndRefusesBrokenParts) {
    Round r = Dealt(300000);
    r.Apply(RoundAction::Of(RoundActionKind::TakeUpCard));
    // The parts hold the seed, the phase, the seat, the hands, the pile and the drawn card, but no
    // stock. FromParts has to find the stock as the seeded order without the placed cards.
    Round::Parts p;
    p.seed = r.seed;
    p.phase = r.phase;
    p.current = r.current;
    p.hands = {r.hands[0].ToIds(), r.hands[1].ToIds()};
    p.pile = r.pile.ToIds();
    p.drawnCard = r.drawnCard;
    p.drawnFromStock = r.drawnFromStock;
    std::optional<Round> back = Round::FromParts(p);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->stock, r.stock);
    // The barred card is not stored as such; it follows from the drawn card and where it came
    // from, so both have to survive the rebuild.
    EXPECT_EQ(back->ForbiddenDiscard(), r.ForbiddenDiscard());

    std::string why;
    // Each broken set starts as a copy of the accepted parts with one thing wrong, so the refusal
    // can only come from that.
    Round::Parts twice = p;
    // The same card now lies in the human's hand and on the pile.
    twice.pile.push_back(p.hands[0][0]);
    EXPECT_FALSE(Round::FromParts(twice, &why));
    EXPECT_NE(why, "");
    Round::Parts shortHand = p;
    shortHand.hands[0].pop_back();
    EXPECT_FALSE(Round::FromParts(shortHand, &why)) << "the discard phase needs eleven cards";
    Round::Parts outside = p;
    // Ids of a 52-card deck run from 0 to 51, so 60 names no card.
    outside.hands[1][0] = 60;
    EXPECT_FALSE(Round::FromParts(outside, &why));
}

TEST(RoundTest, CopiesAreIndependent) {
    Round a = Dealt();
    // A plain copy has to carry its own hands, pile and stock: the move made on b must not reach
    // a.
    Round b = a;
    b.Apply(RoundAction::Of(RoundActionKind::TakeUpCard));
    EXPECT_EQ(a.hands[kHumanSeat].size(), 10);
    EXPECT_EQ(b.hands[kHumanSeat].size(), 11);
    EXPECT_EQ(a.phase, GamePhase::PassTakeDiscard);
}

}  // namespace
}  // namespace gin
