/*
 * Runs one two-seat gin rummy round as a value: builds it, applies one action at a time and scores
 * its end. Deal and FromParts both start from the seed's stock order; Deal opens the first offer,
 * FromParts resumes a stored phase. Apply refuses an illegal action, moves the cards through
 * TakeInto and ThrowCard, then lets StartNextPhase take the next entry of turnPhases or hand over
 * to NextTurn. EnterPhase refreshes check, which LegalActions and a declaration read. A
 * declaration ends in Settle, an emptied stock in a tie. The steps append to one RoundEvents in
 * the order they happen.
 */
#include "game/rules/Round.h"

#include <algorithm>

#include "game/rules/Constants.h"
#include "game/rules/Deal.h"
#include "game/rules/Randomizer.h"

namespace gin {

namespace {

const char* KindName(RoundActionKind kind) {
    switch (kind) {
        case RoundActionKind::Pass: return "Pass";
        case RoundActionKind::TakeUpCard: return "TakeUpCard";
        case RoundActionKind::DrawStock: return "DrawStock";
        case RoundActionKind::DrawPile: return "DrawPile";
        case RoundActionKind::Discard: return "Discard";
        case RoundActionKind::Knock: return "Knock";
        case RoundActionKind::Gin: return "Gin";
        case RoundActionKind::BigGin: return "BigGin";
    }
    return "?";
}

RoundEvent Event(RoundEventKind kind, int seat) {
    RoundEvent e;
    e.kind = kind;
    e.seat = static_cast<int8_t>(seat);
    return e;
}

// A hand with no rules: nothing melds, every card is deadwood (loose cards highest value first).
HandMelds NoMelds(std::span<const CardId> hand) {
    HandMelds m;
    std::vector<CardId> sorted(hand.begin(), hand.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](CardId a, CardId b) { return static_cast<int>(ValueOfId(a)) > static_cast<int>(ValueOfId(b)); });
    for (CardId c : sorted) m.loose.push_back(c);
    m.deadwood = m.loose.Points();
    return m;
}

}  // namespace

std::string ToString(const RoundAction& action) {
    std::string s = KindName(action.kind);
    if (action.kind == RoundActionKind::Discard) s += " " + CardDataOfId(action.card).ToString();
    return s;
}

bool RoundActions::Contains(const RoundAction& a) const {
    for (const RoundAction& x : span())
        if (x == a) return true;
    return false;
}

bool RoundEvents::Has(RoundEventKind kind) const {
    for (const RoundEvent& e : span())
        if (e.kind == kind) return true;
    return false;
}

// ---- building ------------------------------------------------------------------------------------

std::optional<CardList<kDeckSize>> Round::SeededStock(int seed) {
    const std::optional<std::vector<int>> order = Randomizer::GetRandomDeckFromSeed(seed, kDeckSize);
    if (!order || order->size() != static_cast<std::size_t>(kDeckSize)) return std::nullopt;
    CardList<kDeckSize> stock;
    uint64_t seen = 0;
    for (int index : *order) {
        // Here seen is keyed by deck index, not card id. One repeated or foreign index rejects the
        // whole order, so with the size test above a returned stock holds each id from 1 to
        // kDeckSize exactly once.
        if (index < 0 || index >= kDeckSize || (seen & RoundMemory::Bit(index))) return std::nullopt;
        seen |= RoundMemory::Bit(index);
        stock.push_back(index + 1);
    }
    return stock;
}

std::optional<Round> Round::Deal(const DealSetup& setup, RoundEvents* events) {
    std::optional<CardList<kDeckSize>> seeded = SeededStock(setup.seed);
    if (!seeded) return std::nullopt;

    Round r;
    r.seed = setup.seed;
    r.starter = static_cast<int8_t>(setup.starter == kComputerSeat ? kComputerSeat : kHumanSeat);
    r.scores = setup.scores;
    r.pointsToWin = setup.pointsToWin;
    r.gameType = setup.gameType;
    r.rules = setup.rules;
    r.steering = setup.steering;

    // A copy takes the swaps that put prepared cards on their dealing positions; seeded stays
    // untouched because the stock is read from it below.
    std::vector<int> list(seeded->begin(), seeded->end());
    DealPlan::Arrange(list, setup.humanCards, setup.computerCards, setup.upCard,
                      [](int id) { return CardDataOfId(id); });
    uint64_t dealt = 0;
    for (int k = 0; k < Constants::CARDS_IN_START_HAND; ++k) {
        r.hands[kHumanSeat].push_back(list[static_cast<std::size_t>(2 * k)]);
        r.hands[kComputerSeat].push_back(list[static_cast<std::size_t>(2 * k + 1)]);
    }
    const int up = list[DealPlan::kUpCardPosition];
    r.pile.push_back(up);
    r.memory.upCard = static_cast<CardId>(up);
    // Marks positions 0 to 20, the two hands and the up-card. This runs after the swaps, so a
    // prepared card is left out of the stock wherever the seed had put it.
    for (int i = 0; i <= static_cast<int>(DealPlan::kUpCardPosition); ++i) dealt |= RoundMemory::Bit(list[static_cast<std::size_t>(i)]);
    // The swaps only changed the dealing list: the stock keeps the seeded order of what is left.
    for (CardId c : *seeded)
        if (!(dealt & RoundMemory::Bit(c))) r.stock.push_back(c);

    RoundEvents ev;
    ev.applied = true;
    r.current = r.starter;
    r.BeginTurnOffer(ev);
    if (events) *events = ev;
    return r;
}

std::optional<Round> Round::FromParts(const Parts& p, std::string* why) {
    auto fail = [why](const std::string& w) -> std::optional<Round> {
        if (why) *why = w;
        return std::nullopt;
    };
    // Only hands and pile name their cards; the stock is whatever they leave over, in the seed's
    // order. The seed must therefore be the one the round was dealt with, as another gives another
    // draw order.
    std::optional<CardList<kDeckSize>> seeded = SeededStock(p.seed);
    if (!seeded) return fail("the seed gives no stock order");
    Round r;
    r.seed = p.seed;
    r.starter = static_cast<int8_t>(p.starter == kComputerSeat ? kComputerSeat : kHumanSeat);
    r.phase = p.phase;
    r.current = static_cast<int8_t>(p.current == kComputerSeat ? kComputerSeat : kHumanSeat);
    r.playersPassed = static_cast<int8_t>(p.playersPassed);
    for (int ph : p.turnPhases) r.turnPhases.push_back(ph);
    uint64_t placed = 0;
    // Claims an id for one place. The shared placed mask makes a card fail on its second
    // appearance, whether in the same hand, the other hand or the pile.
    auto place = [&](int id) {
        if (!IsCardId(id) || (placed & RoundMemory::Bit(id))) return false;
        placed |= RoundMemory::Bit(id);
        return true;
    };
    for (int s = 0; s < kSeatCount; ++s)
        for (int id : p.hands[static_cast<std::size_t>(s)])
            if (!place(id) || !r.hands[static_cast<std::size_t>(s)].push_back(id)) return fail("a hand card is repeated or out of range");
    for (int id : p.pile) {
        if (!place(id)) return fail("a pile card is repeated or out of range");
        r.pile.push_back(id);
    }
    for (CardId c : *seeded)
        if (!(placed & RoundMemory::Bit(c))) r.stock.push_back(c);
    r.scores = p.scores;
    r.pointsToWin = p.pointsToWin;
    r.gameType = p.gameType;
    r.rules = p.rules;
    r.steering = p.steering;
    // A stored drawn card counts only while the seat to move holds it; otherwise both draw fields
    // keep their defaults, and the Discard branch below may fill them.
    if (IsCardId(p.drawnCard) && r.hands[static_cast<std::size_t>(r.current)].Contains(p.drawnCard)) {
        r.drawnCard = static_cast<CardId>(p.drawnCard);
        r.drawnFromStock = p.drawnFromStock;
    }
    if (IsCardId(p.forcedHumanStockDraw) && r.stock.Contains(p.forcedHumanStockDraw))
        r.forcedHumanStockDraw = static_cast<CardId>(p.forcedHumanStockDraw);
    if (!r.pile.empty()) r.memory.upCard = r.pile.front();
    if (r.phase == GamePhase::Discard) {
        // The discard phase needs its drawn card; without a stored one the hand's last card stands in.
        if (r.drawnCard == kNoCard && !r.hands[static_cast<std::size_t>(r.current)].empty()) {
            r.drawnCard = r.hands[static_cast<std::size_t>(r.current)].back();
            r.drawnFromStock = true;
        }
        // EnterPhase normally fills check, but a restored round does not go through it. Without
        // this, LegalActions would not offer the knock or gin the hand is entitled to.
        r.check = r.rules ? r.rules->CheckDeclare(r.hands[static_cast<std::size_t>(r.current)].span(), r.ForbiddenDiscard())
                          : DeclareCheck{};
    }
    // A round can be resumed only between its deal and its end; no result is copied from the
    // parts, so a finished one would have nothing to report.
    if (r.phase != GamePhase::PassTakeDiscard && r.phase != GamePhase::TakeStockPile && r.phase != GamePhase::TakeCard &&
        r.phase != GamePhase::Discard)
        return fail("not a phase within a round");
    if (std::string w = r.CheckInvariants(); !w.empty()) return fail(w);
    return r;
}

// ---- queries -------------------------------------------------------------------------------------

bool Round::IsValidDiscard(int seat, int card) const {
    if (seat != current || phase != GamePhase::Discard) return false;
    if (!hands[static_cast<std::size_t>(seat)].Contains(card)) return false;
    return card != ForbiddenDiscard();
}

RoundActions Round::LegalActions() const {
    RoundActions out;
    // Appends at count, so items must have room for the longest list: in the Discard phase up to
    // eleven discards, a knock and one of gin or big gin, 13 in all.
    auto add = [&out](RoundActionKind kind, int card = kNoCard) {
        out.items[static_cast<std::size_t>(out.count++)] = RoundAction::Of(kind, card);
    };
    if (current < 0) return out;
    switch (phase) {
        case GamePhase::PassTakeDiscard:
            add(RoundActionKind::Pass);
            if (!pile.empty()) add(RoundActionKind::TakeUpCard);
            break;
        case GamePhase::TakeStockPile:
            if (!stock.empty()) add(RoundActionKind::DrawStock);
            break;
        case GamePhase::TakeCard:
            if (!stock.empty()) add(RoundActionKind::DrawStock);
            if (!pile.empty()) add(RoundActionKind::DrawPile);
            break;
        case GamePhase::Discard: {
            const CardId forbidden = ForbiddenDiscard();
            for (CardId c : hands[static_cast<std::size_t>(current)])
                if (c != forbidden) add(RoundActionKind::Discard, c);
            // A hand that may declare may always knock; gin and big gin when the hand has them.
            if (check.canWin) {
                add(RoundActionKind::Knock);
                if (check.winType == WinType::Gin) add(RoundActionKind::Gin);
                if (check.winType == WinType::BigGin) add(RoundActionKind::BigGin);
            }
            break;
        }
        default:
            break;
    }
    return out;
}

CardId Round::NextStockDraw(int seat) const {
    // Picks in order of precedence: the human's forced card, the steered pick, the front of the
    // stock. A forced or steered card that is not in the stock falls through to the next choice.
    // The card is only named here; Apply removes it.
    if (stock.empty()) return kNoCard;
    if (seat == kHumanSeat && forcedHumanStockDraw != kNoCard && stock.Contains(forcedHumanStockDraw))
        return forcedHumanStockDraw;
    if (steering) {
        const std::optional<CardData> pick = SteeredStockPick(steering, stock.ToCardData(), seat == kHumanSeat);
        if (pick && stock.Contains(CardIdOf(*pick))) return static_cast<CardId>(CardIdOf(*pick));
    }
    return stock.front();
}

int Round::NextStarter() const {
    // A tie or missing winner repeats the starter, the end of a match gives the human seat the
    // start, and otherwise the winner of the round begins.
    if (result.winType == WinType::Tie || result.winner < 0) return starter;
    if (result.matchOver) return kHumanSeat;
    return result.winner;
}

// ---- the turn machine ----------------------------------------------------------------------------

void Round::EnterPhase(GamePhase p, RoundEvents& ev) {
    phase = p;
    if (p == GamePhase::Discard) {
        const auto& hand = hands[static_cast<std::size_t>(current)];
        // The drawn card must already be in the hand, as the check covers eleven cards; that is
        // why TakeInto runs before StartNextPhase.
        check = rules ? rules->CheckDeclare(hand.span(), ForbiddenDiscard()) : DeclareCheck{};
    } else {
        check = DeclareCheck{};
    }
    RoundEvent e = Event(RoundEventKind::PhaseEntered, current);
    e.phase = p;
    ev.Add(e);
}

void Round::BeginTurnOffer(RoundEvents& ev) {
    ev.Add(Event(RoundEventKind::TurnBegan, current));
    drawnCard = kNoCard;
    drawnFromStock = false;
    // Trace with both passing: the starter passes (count 1) and the other seat gets the offer; it
    // passes too (count 2), current is back at the starter, and this branch replaces the offer.
    if (playersPassed >= kSeatCount) {
        // Both seats left the up-card: the starter draws from either pile.
        turnPhases.clear();
        turnPhases.push_back(static_cast<int>(GamePhase::Discard));
        EnterPhase(GamePhase::TakeCard, ev);
        return;
    }
    turnPhases.clear();
    turnPhases.push_back(static_cast<int>(GamePhase::TakeStockPile));
    turnPhases.push_back(static_cast<int>(GamePhase::Discard));
    EnterPhase(GamePhase::PassTakeDiscard, ev);
}

void Round::StartNextPhase(RoundEvents& ev) {
    // An empty queue means the seat has finished its turn. After a draw the queue holds Discard,
    // which is removed and entered; the discard then finds it empty and NextTurn refills it,
    // calling back here with two entries, so the mutual calls stop after one round trip.
    if (turnPhases.empty()) {
        NextTurn(ev);
        return;
    }
    // A seat that took the up-card skips the stock draw of the first turn.
    if (phase == GamePhase::PassTakeDiscard && playersPassed < kSeatCount) turnPhases.EraseAt(0);
    if (turnPhases.empty()) {
        NextTurn(ev);
        return;
    }
    const auto next = static_cast<GamePhase>(turnPhases.front());
    turnPhases.EraseAt(0);
    EnterPhase(next, ev);
}

void Round::NextTurn(RoundEvents& ev) {
    current = static_cast<int8_t>(OtherSeat(current));
    drawnCard = kNoCard;
    drawnFromStock = false;
    // One count covers a turn of each seat: it rises when play comes back to the starter. Passes
    // do not count, since they go through BeginTurnOffer.
    if (current == starter) {
        ++memory.turns;
        ev.Add(Event(RoundEventKind::TurnCounted, current));
    }
    ev.Add(Event(RoundEventKind::TurnBegan, current));
    turnPhases.clear();
    turnPhases.push_back(static_cast<int>(GamePhase::TakeCard));
    turnPhases.push_back(static_cast<int>(GamePhase::Discard));
    StartNextPhase(ev);
}

void Round::TakeInto(int seat, int card, bool fromStock, RoundEvents& ev) {
    auto& hand = hands[static_cast<std::size_t>(seat)];
    // The caller has already taken the card out of the stock or pile; adding it without that would
    // put one card in two places, which CheckInvariants rejects.
    hand.push_back(card);
    drawnCard = static_cast<CardId>(card);
    drawnFromStock = fromStock;
    ++memory.draws[static_cast<std::size_t>(seat)];
    if (!fromStock) memory.takenFromPile[static_cast<std::size_t>(seat)] |= RoundMemory::Bit(card);
    RoundEvent e = Event(RoundEventKind::Drew, seat);
    e.card = static_cast<CardId>(card);
    e.fromStock = fromStock;
    ev.Add(e);
}

void Round::ThrowCard(int seat, int card) {
    hands[static_cast<std::size_t>(seat)].Remove(card);
    pile.push_back(card);
    memory.discarded[static_cast<std::size_t>(seat)] |= RoundMemory::Bit(card);
    // The seat goes in at the list's size before the card is appended, so both share an index: for
    // the third discard the size is 2, and seat and card both land at 2. Swapping the two lines
    // would shift the seats by one.
    memory.discardSeat[static_cast<std::size_t>(memory.discardOrder.size())] = static_cast<int8_t>(seat);
    memory.discardOrder.push_back(card);
}

RoundEvents Round::Apply(const RoundAction& action) {
    RoundEvents ev;
    // A stock draw may name the card `NextStockDraw` gave for it: a steered pick is asked once per
    // draw (asking again may pick another card), and the seat flies the card it was told.
    const bool namedDraw = action.kind == RoundActionKind::DrawStock && action.card != kNoCard;
    // LegalActions lists a stock draw without a card, so a named draw is tested in that form and
    // its card checked against the stock on the next line. A refused action returns with no event
    // and the round unchanged.
    if (!IsLegal(namedDraw ? RoundAction::Of(RoundActionKind::DrawStock) : action)) return ev;
    if (namedDraw && !stock.Contains(action.card)) return ev;
    ev.applied = true;
    const int seat = current;
    switch (action.kind) {
        case RoundActionKind::Pass: {
            ++playersPassed;
            memory.passedUpCard[static_cast<std::size_t>(seat)] = true;
            ev.Add(Event(RoundEventKind::Passed, seat));
            current = static_cast<int8_t>(OtherSeat(current));
            BeginTurnOffer(ev);
            break;
        }
        case RoundActionKind::TakeUpCard:
        case RoundActionKind::DrawPile: {
            const int card = pile.back();
            pile.pop_back();
            TakeInto(seat, card, false, ev);
            StartNextPhase(ev);
            break;
        }
        case RoundActionKind::DrawStock: {
            const int card = namedDraw ? action.card : NextStockDraw(seat);
            stock.Remove(card);
            // The forced card serves one draw: the human's next stock draw clears it, even if that
            // draw named another card.
            if (seat == kHumanSeat) forcedHumanStockDraw = kNoCard;
            TakeInto(seat, card, true, ev);
            StartNextPhase(ev);
            break;
        }
        case RoundActionKind::Discard: {
            ThrowCard(seat, action.card);
            RoundEvent e = Event(RoundEventKind::Discarded, seat);
            e.card = action.card;
            ev.Add(e);
            // Tested after the throw, so the seat that drew the last stock card may still declare
            // instead of discarding.
            if (stock.empty()) {
                // Nobody can draw any more: the round ends without a winner.
                phase = GamePhase::RoundEnded;
                turnPhases.clear();
                check = DeclareCheck{};
                result = RoundResult{};
                result.winType = WinType::Tie;
                ev.Add(Event(RoundEventKind::Tie, seat));
                break;
            }
            StartNextPhase(ev);
            break;
        }
        case RoundActionKind::Knock:
        case RoundActionKind::Gin:
        case RoundActionKind::BigGin: {
            const WinType type = action.kind == RoundActionKind::Knock ? WinType::Knock
                                 : action.kind == RoundActionKind::Gin ? WinType::Gin
                                                                        : WinType::BigGin;
            RoundEvent e = Event(RoundEventKind::Declared, seat);
            e.winType = type;
            // Knock and gin throw the discard the check chose, so that Settle arranges ten cards;
            // it has to happen first because Settle also clears check. Big gin keeps all eleven.
            if (type != WinType::BigGin) {
                e.card = check.bestDiscard;
                ThrowCard(seat, check.bestDiscard);
            }
            ev.Add(e);
            Settle(type, ev);
            break;
        }
    }
    return ev;
}

void Round::Settle(WinType declared, RoundEvents& ev) {
    const int knocker = current;
    const int defender = OtherSeat(knocker);
    RoundResult r;
    r.knocker = static_cast<int8_t>(knocker);
    for (int s = 0; s < kSeatCount; ++s) {
        const auto& hand = hands[static_cast<std::size_t>(s)];
        r.melds[static_cast<std::size_t>(s)] = rules ? rules->Arrange(hand.span()) : NoMelds(hand.span());
    }
    const HandMelds& km = r.melds[static_cast<std::size_t>(knocker)];
    const HandMelds& dm = r.melds[static_cast<std::size_t>(defender)];
    int winnerDeadwood = km.deadwood;
    int loserDeadwood = dm.deadwood;
    // Lay-offs answer a plain knock only; against gin or big gin the defender's loose cards count
    // in full.
    if (declared == WinType::Knock && rules) {
        // Card by card in the defender's loose order, onto the first meld of the knocker that takes
        // it as it stands (lay-offs do not extend the melds).
        for (CardId c : dm.loose) {
            for (const Meld& meld : km.Melds()) {
                // Example: with a knocker's run of 4, 5, 6 of hearts, a loose 7 of hearts is laid
                // off but an 8 is not, because the run still ends at 6.
                if (!rules->FitsMeld(meld, c)) continue;
                r.layoffs.push_back(c);
                loserDeadwood -= PointsOfId(c);
                break;
            }
        }
    }
    if (declared != WinType::Knock) winnerDeadwood = 0;
    // A knock with 6 against 20, of which 5 are laid off, gives 15 - 6 = 9.
    int score = loserDeadwood - winnerDeadwood;
    if (declared == WinType::BigGin) score += Constants::BIG_GIN_SCORE;
    if (declared == WinType::Gin) score += Constants::GIN_SCORE;
    int winner = knocker;
    r.winType = declared;
    if (declared == WinType::Knock && score <= 0) {
        // Undercut: the defender's deadwood (after lay-offs) is no higher than the knocker's.
        winner = defender;
        r.winType = WinType::Undercut;
        // score was taken as defender minus knocker and is zero or negative here, so subtracting
        // it adds the gap. Knocker 8 against defender 5 gives -3 and thus the bonus plus 3; equal
        // deadwood gives the bonus alone. The swap makes the winner's figure the defender's.
        std::swap(winnerDeadwood, loserDeadwood);
        score = Constants::UNDERCUT_SCORE - score;
    }
    r.winner = static_cast<int8_t>(winner);
    r.loser = static_cast<int8_t>(OtherSeat(winner));
    // The old scores must be read before the addition below; CheckInvariants later verifies old
    // plus score against the total.
    r.winnerOldScore = scores[static_cast<std::size_t>(winner)];
    r.loserOldScore = scores[static_cast<std::size_t>(OtherSeat(winner))];
    r.winnerDeadwood = winnerDeadwood;
    r.loserDeadwood = loserDeadwood;
    r.score = score;
    scores[static_cast<std::size_t>(winner)] += score;
    // A quick game ends with its first settled round; otherwise the winner's new total has to
    // reach the target.
    r.matchOver = gameType == GameType::Quick || scores[static_cast<std::size_t>(winner)] >= pointsToWin;
    result = r;
    phase = r.matchOver ? GamePhase::GameEnded : GamePhase::RoundEnded;
    turnPhases.clear();
    check = DeclareCheck{};
    RoundEvent e = Event(RoundEventKind::Settled, winner);
    e.winType = r.winType;
    ev.Add(e);
}

// ---- checks --------------------------------------------------------------------------------------

std::string Round::CheckInvariants() const {
    // seen and count are shared by all four lists. Distinct valid ids that add up to kDeckSize
    // mean that each card lies in exactly one place.
    uint64_t seen = 0;
    int count = 0;
    auto mark = [&](const auto& list, const char* where) -> std::string {
        for (CardId c : list) {
            if (!IsCardId(c)) return std::string("card id out of range in ") + where;
            if (seen & RoundMemory::Bit(c)) return "card " + CardDataOfId(c).ToString() + " in two places (" + where + ")";
            seen |= RoundMemory::Bit(c);
            ++count;
        }
        return {};
    };
    for (const std::string& why : {mark(stock, "stock"), mark(pile, "pile"), mark(hands[0], "human hand"),
                                   mark(hands[1], "computer hand")})
        if (!why.empty()) return why;
    if (count != kDeckSize) return "cards not conserved: " + std::to_string(count);

    const int p = static_cast<int>(phase);
    if (p < 0 || p > static_cast<int>(GamePhase::GameEnded)) return "phase out of range";
    if (current != kHumanSeat && current != kComputerSeat) return "no seat to move";
    for (int s = 0; s < kSeatCount; ++s) {
        const int n = hands[static_cast<std::size_t>(s)].size();
        // Ten cards per hand, with two exceptions that hold eleven: the seat between its draw and
        // its discard, and a seat that ended the round with big gin, which throws nothing.
        const bool holdsDraw = s == current && (phase == GamePhase::Discard ||
                                                (IsOver() && result.winType == WinType::BigGin && result.knocker == s));
        if (n != (holdsDraw ? 11 : 10))
            return "hand of seat " + std::to_string(s) + " holds " + std::to_string(n) + " cards in phase " +
                   std::to_string(p);
    }
    if (phase == GamePhase::Discard && drawnCard == kNoCard) return "discard phase without a drawn card";
    if (phase == GamePhase::Discard && !hands[static_cast<std::size_t>(current)].Contains(drawnCard) &&
        drawnCard != kNoCard)
        return "the drawn card left the hand before the discard";
    if (phase == GamePhase::PassTakeDiscard && playersPassed >= kSeatCount) return "offer after both passed";
    if (phase == GamePhase::CardsDealing) return "round value in the dealing phase";
    for (int s = 0; s < kSeatCount; ++s)
        if (scores[static_cast<std::size_t>(s)] < 0) return "negative score";
    // A tie names no winner and leaves the scores alone, so only a settled result is checked.
    if (IsOver() && result.winType != WinType::Tie) {
        if (result.winner < 0 || result.loser != OtherSeat(result.winner)) return "settled without a winner";
        if (scores[static_cast<std::size_t>(result.winner)] != result.winnerOldScore + result.score ||
            scores[static_cast<std::size_t>(result.loser)] != result.loserOldScore)
            return "scores do not add up";
        if (result.score < 0) return "negative round score";
    }
    if (phase == GamePhase::GameEnded && !result.matchOver) return "match ended before the target";
    return {};
}

}  // namespace gin
