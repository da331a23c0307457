// The draw side of the computer's turn: take or pass the first up-card, and which pile each later
// draw comes from, with the card-usefulness tests behind them and the Extreme look-ahead over the
// real stock order.
#include <algorithm>
#include <exception>

#include "game/ai/BotBrain.h"
#include "game/cards/MeldSearch.h"

namespace gin {
namespace {

using CardList = BotBrain::CardList;

bool InList(const CardList& list, const PlainCard& c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// Same value, or one suit and one value apart: a partner of the computer's own hand.
bool ArePartners(const PlainCard& a, const PlainCard& b) {
    // The first test keeps a card from being its own partner, so lists that contain the card
    // itself can be searched.
    return !(a == b) && (BotBrain::IsPossibleSetElement(a, b) || BotBrain::IsPossibleRunElement(a, b));
}

bool HasPartnerAmong(const PlainCard& card, const CardList& cards) {
    return std::any_of(cards.begin(), cards.end(), [&](const PlainCard& o) { return ArePartners(card, o); });
}

}  // namespace

// Values do not wrap round: the lowest and the highest card of a suit are not neighbours.
bool BotBrain::IsPossibleRunElement(const PlainCard& a, const PlainCard& b) {
    return a.cardColor == b.cardColor && std::abs(static_cast<int>(a.cardValue) - static_cast<int>(b.cardValue)) == 1;
}

// Only unmelded cards count as partners; a card that would extend a finished meld does not pass by
// this test alone.
bool BotBrain::IsItPossibleWorthCard(const MaybeCard& card) const {
    return card && HasPartnerAmong(*card, m_Table.bot.GetNotSequencedCards());
}

// One reason is enough: a better arrangement of the hand with the card added, a loose partner, or
// use to the human, so a card may be wanted just to deny it. `possibleScore` is written even when
// the answer is false, and is 0 without a card.
bool BotBrain::IsItWorthCardForMe(const MaybeCard& card, int& possibleScore) const {
    possibleScore = 0;
    if (!card) return false;
    const int melded = m_Table.bot.GetSequencesScore();
    CardList cards = BotCards();
    cards.push_back(*card);
    const int dRuns = FindSequencesByColorFirst(cards).deadwood;
    const int dSets = FindSequencesByValueFirst(cards).deadwood;
    possibleScore = std::max(dRuns, dSets);
    return dRuns > melded || dSets > melded || IsItPossibleWorthCard(card) || GetOpponentUsefulnessScore(card) > 0;
}

// True when the card makes a set with two others or a run of three. All cards of the hand count,
// including melded ones, so the new meld may borrow from an old one.
bool BotBrain::CanCardFormMeld(const MaybeCard& card) const {
    if (!card) return false;
    int sameValue = 0;
    CardList suit;
    for (const PlainCard& c : BotCards()) {
        // Skipping the card itself gives the same answer whether or not it has already joined the
        // hand.
        if (c == *card) continue;
        if (c.cardValue == card->cardValue) ++sameValue;
        if (c.cardColor == card->cardColor) suit.push_back(c);
    }
    if (sameValue >= 2) return true;
    if (suit.empty()) return false;
    suit.push_back(*card);
    std::sort(suit.begin(), suit.end(), [](const PlainCard& a, const PlainCard& b) { return a.cardValue < b.cardValue; });
    // Checks each window of three neighbours in the sorted suit. With 4, 5, 8 and a new 6 the
    // window 4-5-6 matches. With 4, 5, 6 and a new 9 the answer is false, because the run does not
    // contain the new card. Writing `i + 2` on the left avoids unsigned wrap-round in short suits.
    for (std::size_t i = 0; i + 2 < suit.size(); ++i) {
        const int v = static_cast<int>(suit[i].cardValue);
        const bool run = static_cast<int>(suit[i + 1].cardValue) == v + 1 && static_cast<int>(suit[i + 2].cardValue) == v + 2;
        if (run && (suit[i] == *card || suit[i + 1] == *card || suit[i + 2] == *card)) return true;
    }
    return false;
}

BotBrain::CardList BotBrain::GetPairPartnersForRule10(const MaybeCard& takeCard, const CardList& deadwood) const {
    CardList partners;
    if (!takeCard) return partners;
    for (const PlainCard& c : deadwood)
        if (ArePartners(*takeCard, c)) partners.push_back(c);
    return partners;
}

// Plays through the discard that would follow taking the up-card, without changing the table. A
// true answer means the take would gain little, as it costs a card that belongs with others.
// `PassOrTake()` and `GetPile()` ask it only from Medium upwards.
bool BotBrain::WouldDiscardPairPartnerIfTakeDiscardPileCard(const MaybeCard& discardPileCard) {
    if (!discardPileCard) return false;
    const PlainCard& u = *discardPileCard;
    const CardList deadwood = m_Table.bot.GetNotSequencedCards();
    if (deadwood.empty()) return false;
    const CardList partners = GetPairPartnersForRule10(u, deadwood);
    if (partners.empty()) return false;
    try {
        CardList candidates = deadwood;
        // The up-card must be among the candidates so that its partners show as paired. It is also
        // passed as protected, so it cannot be the card chosen.
        if (!InList(candidates, u)) candidates.push_back(u);
        // The discard the level would make after taking the card (the real one is chosen afresh).
        const MaybeCard x = SelectCardByDifficulty(candidates, u);
        if (!x) return false;
        if (InList(partners, *x)) return true;
        // A discard that is not a partner matters only if it is more than 3 points cheaper than
        // the up-card. For a 10-point up-card, a 7 gives false at once, while a 6 goes on to the
        // partner test.
        if (x->GetCardPointsValue() + 3 >= u.GetCardPointsValue()) return false;
        return HasPartnerAmong(*x, candidates);
    } catch (const std::exception&) {
        // A failed look-ahead counts as no objection to taking the card.
        return false;
    }
}

// Asks whether a card that would finish a meld with the up-card and one loose card still has a
// weight above zero.
bool BotBrain::CanPairBeExtendedToMeldForTakeDecision(const MaybeCard& take, const CardList& currentDeadwood,
                                                      const CardWeights& availableWeights) {
    if (!take) return false;
    const int suit = static_cast<int>(take->cardColor), value = static_cast<int>(take->cardValue);
    for (const PlainCard& e : currentDeadwood) {
        if (e.cardValue == take->cardValue) {
            // A set needs a third suit: for the 7 of hearts and the 7 of clubs, the 7 of spades or
            // diamonds will do.
            for (int s = 0; s < 4; ++s)
                if (s != static_cast<int>(e.cardColor) && s != suit && availableWeights.Get(s, value) > 0) return true;
        }
        if (e.cardColor == take->cardColor) {
            // For 5 and 7 the missing card is the 6; for 5 and 6 it is the 4 or the 7. Sorting
            // into `lo` and `hi` makes it the same whichever card is taken.
            const int lo = std::min(value, static_cast<int>(e.cardValue)), hi = std::max(value, static_cast<int>(e.cardValue));
            if (hi - lo == 2 && availableWeights.Get(suit, lo + 1) > 0) return true;
            if (hi - lo == 1 && (availableWeights.Get(suit, lo - 1) > 0 || availableWeights.Get(suit, hi + 1) > 0))
                return true;
        }
    }
    return false;
}

void BotBrain::RemovePossibleWorthCards(CardList& cards) const {
    for (std::size_t i = cards.size(); i-- > 0;) {
        // A copy is needed because the erase below moves the elements. Partners are judged against
        // the hand's loose cards, not the shrinking list, so the order of removal does not change
        // the result.
        const PlainCard c = cards[i];
        if (IsItPossibleWorthCard(c) || GetOpponentUsefulnessScore(c) > 0)
            cards.erase(std::find(cards.begin(), cards.end(), c));
    }
}

// `None` means there is no up-card to decide on. The look at what the take would cost applies only
// to cards that partner others without forming a meld.
BotPassOrTake BotBrain::PassOrTake() {
    if (m_Table.discardPile.empty()) return BotPassOrTake::None;
    const PlainCard u = m_Table.discardPile.back();
    if (!IsItWorthCardForMe(u, m_LastPossibleScore)) return BotPassOrTake::Pass;
    // The two lowest levels take any worthwhile card without the look-ahead.
    if (m_Level == AIDifficultyLevel::Simple || m_Level == AIDifficultyLevel::Low) return BotPassOrTake::Take;
    // A card that only partners others is left when taking it would cost one of its partners.
    if (!CanCardFormMeld(u) && IsItPossibleWorthCard(u) && WouldDiscardPairPartnerIfTakeDiscardPileCard(u))
        return BotPassOrTake::Pass;
    return BotPassOrTake::Take;
}

// The knowledge of the Extreme look-ahead, gathered once per draw decision.
struct BotBrain::ExtremeContext {
    // `GetPile()` fills this struct by position. The first three fields share a type, so changing
    // their order would swap them without a compile error.
    DataList remaining, top, predicted;
    CardKeyBits unobtainable;
    CardList deadwood;
    PlainCard stockTop;
};

// Adds one bonus at most: a potential of 40 becomes 120 if the card forms a meld, 65 if it has a
// loose partner, and stays 40 otherwise.
int BotBrain::ScoreAfterTake(const PlainCard& take, const ExtremeContext& ctx) const {
    CardList hand = ctx.deadwood;
    hand.push_back(take);
    std::optional<CardData> exclude;
    DataList top = ctx.top;
    if (take == ctx.stockTop) {
        // The stock card is not still available to itself.
        exclude = take.ToCardData();
        // The card goes from this copy of the stock list and is passed as `exclude` too, so
        // neither source counts it as still to come.
        if (auto it = std::find(top.begin(), top.end(), *exclude); it != top.end()) top.erase(it);
    }
    const CardWeights weights = BuildWeightedAvailability(ctx.remaining, top, ctx.predicted, ctx.unobtainable, exclude);
    const int potential = CalculateRemainingHandPotential(hand, weights);
    if (CanCardFormMeld(take)) return potential + 80;
    if (IsItPossibleWorthCard(take)) return potential + 25;
    return potential;
}

// The rules run from the strictest to the weakest, and the first that applies decides. The steered
// rules must stand before the meld test, or a steered round would take a card that wins too early.
BotPile BotBrain::GetPile() {
    const int round = m_Steering.totalRoundsCount;
    // In these same rounds `GetWasteCardToDiscard()` throws a stock draw straight back.
    if (round == 1 || round == 2 || round == 4) return BotPile::Stock;
    if (m_Steering.IsAIOneCardAwayFromTarget()) return BotPile::Stock;
    if (m_Table.discardPile.empty()) return BotPile::Stock;
    const PlainCard u = m_Table.discardPile.back();
    // With the stock gone the pile is the only source. This check also has to come before
    // `front()` is read below.
    if (m_Table.stock.empty()) return BotPile::DiscardPile;
    const PlainCard s = m_Table.stock.front();

    const bool steered = m_Steering.isInterferenceEnabled && !m_Steering.isInConfiguredRounds;
    if (steered && m_Steering.IsCloseCallFamily()) {
        const int d = m_Steering.CalculateDeadwoodScoreWithDiscard(u.ToCardData());
        // No deadwood would mean gin, which these rounds do not declare.
        if (d == 0) return BotPile::Stock;
        // In a narrow-win round the computer knocks only while it holds more deadwood than the
        // human, so a card that brings it below is left.
        if (m_Steering.interferenceSource == InterferenceSourceType::NarrowWin && d < HumanDeadwood())
            return BotPile::Stock;
    }
    if (steered && m_Steering.targetWinnerIsPlayer &&
        m_Steering.CalculateDeadwoodScoreWithDiscard(u.ToCardData()) < HumanDeadwood())
        return BotPile::Stock;

    // A card that completes a meld is taken at every level, before any look-ahead.
    if (CanCardFormMeld(u)) return BotPile::DiscardPile;
    const bool partnered = IsItPossibleWorthCard(u);
    const bool upper = m_Level == AIDifficultyLevel::Medium || m_Level == AIDifficultyLevel::High ||
                       m_Level == AIDifficultyLevel::Extreme;
    if (upper && partnered && WouldDiscardPairPartnerIfTakeDiscardPileCard(u)) return BotPile::Stock;

    if (m_Level == AIDifficultyLevel::Extreme) {
        ExtremeContext ctx{GetAvailableCardsData(), GetTopDeckCardsData(10), PredictPlayerLikelyDiscardsData(6),
                           GetBuriedDiscardCardKeys(), m_Table.bot.GetNotSequencedCards(), s};
        // Cards the human seems to hold are added to the buried discards, as neither can be
        // counted on.
        ctx.unobtainable.UnionWith(GetPlayerPairOrHalfPairCardKeys());
        ctx.unobtainable.UnionWith(GetPlayerMeldCardKeys());
        if (partnered &&
            CanPairBeExtendedToMeldForTakeDecision(
                u, ctx.deadwood,
                BuildWeightedAvailability(ctx.remaining, ctx.top, ctx.predicted, ctx.unobtainable, std::nullopt)))
            return BotPile::DiscardPile;
        // Both piles are scored with the same knowledge. Equal scores fall through to the last
        // line, where a loose partner decides for the pile.
        const int dScore = ScoreAfterTake(u, ctx), sScore = ScoreAfterTake(s, ctx);
        if (dScore > sScore) return BotPile::DiscardPile;
        if (sScore > dScore) return BotPile::Stock;
    }
    return partnered ? BotPile::DiscardPile : BotPile::Stock;
}

}  // namespace gin
