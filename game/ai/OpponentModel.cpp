// What the computer knows of the cards outside its hand: the discard pile, the human's melds and
// near-melds, the human's likely discards, the usefulness of a card to the human and how
// obtainable each card still is. It reads the human's real hand and the stock's real order.
#include <algorithm>

#include "game/ai/BotBrain.h"

namespace gin {
namespace {

using DataList = BotBrain::DataList;

DataList ToData(const std::vector<PlainCard>& cards) {
    DataList out;
    out.reserve(cards.size() + 1);
    for (const PlainCard& c : cards) out.push_back(c.ToCardData());
    return out;
}

int Points(const CardData& c) { return TutorialFeedingPlanner::GetCardPoints(static_cast<int>(c.value)); }

// The deadwood after throwing away the worst deadwood card.
int AfterWorstDiscard(const TutorialFeedingPlanner::HandAnalysis& a) {
    int worst = 0;
    for (const CardData& c : a.deadwood) worst = std::max(worst, Points(c));
    // A deadwood score of 20 whose worst card is worth 10 leaves 10. With no deadwood there is
    // nothing to throw away and the result is 0.
    return a.deadwood.empty() ? 0 : a.deadwoodScore - worst;
}

// Whether `card` has a near-meld partner among `cards` (other than itself).
bool HasPartnerAmong(const PlainCard& card, const std::vector<PlainCard>& cards) {
    // The card itself must be skipped, because AreNearMeldPartners is true for two equal cards.
    // The tested card need not be in the list, which lets a candidate discard be checked against
    // the human's hand.
    return std::any_of(cards.begin(), cards.end(),
                       [&](const PlainCard& o) { return !(o == card) && BotBrain::AreNearMeldPartners(card, o); });
}

}  // namespace

// Partners share a value, or share a suit at a distance of 1 or 2: 5 and 7 of a suit qualify, 5
// and 8 don't. Values 1 and 13 are 12 apart, so they never count as neighbours.
bool BotBrain::AreNearMeldPartners(const PlainCard& a, const PlainCard& b) {
    if (a.cardValue == b.cardValue) return true;
    const int d = std::abs(static_cast<int>(a.cardValue) - static_cast<int>(b.cardValue));
    return a.cardColor == b.cardColor && (d == 1 || d == 2);
}

BotBrain::DataList BotBrain::HumanData() const { return m_Table.human ? ToData(m_Table.human->GetCards()) : DataList{}; }

int BotBrain::HumanDeadwood() const { return m_Table.human ? m_Table.human->GetDeadwoodPoints() : 0; }

CardKeyBits BotBrain::GetBuriedDiscardCardKeys() const {
    CardKeyBits keys;
    const auto& pile = m_Table.discardPile;
    // Leaves out the last card of the pile. Writing the bound as i + 1 avoids the unsigned wrap
    // that size() - 1 would cause on an empty pile.
    for (std::size_t i = 0; i + 1 < pile.size(); ++i) keys.Add(pile[i]);
    return keys;
}

CardKeyBits BotBrain::GetAllDiscardCardKeys() const {
    CardKeyBits keys;
    for (const PlainCard& c : m_Table.discardPile) keys.Add(c);
    return keys;
}

CardKeyBits BotBrain::GetPlayerMeldCardKeys() const {
    CardKeyBits keys;
    if (m_Table.human)
        for (const PlainCard& c : m_Table.human->GetSequencedCards()) keys.Add(c);
    return keys;
}

CardKeyBits BotBrain::GetPlayerPairOrHalfPairCardKeys() const {
    CardKeyBits keys;
    if (!m_Table.human) return keys;
    // Partners are sought in the whole hand, melds included, so a loose card that sits next to a
    // melded one also counts as part of a pair.
    const std::vector<PlainCard>& all = m_Table.human->GetCards();
    for (const PlainCard& c : m_Table.human->GetNotSequencedCards())
        if (HasPartnerAmong(c, all)) keys.Add(c);
    return keys;
}

// The human's loose cards without a partner are not added here, so they stay obtainable as
// possible discards.
CardKeyBits BotBrain::GetUnobtainableCardKeys() const {
    CardKeyBits keys = GetAllDiscardCardKeys();
    keys.UnionWith(GetPlayerPairOrHalfPairCardKeys());
    keys.UnionWith(GetPlayerMeldCardKeys());
    return keys;
}

BotBrain::DataList BotBrain::PredictPlayerLikelyDiscardsData(int maxCount) const {
    // Rejecting counts of 0 and below also keeps the unsigned cast of maxCount further down from
    // turning a negative number into a huge limit.
    if (maxCount <= 0 || !m_Table.human) return {};
    const std::vector<PlainCard>& all = m_Table.human->GetCards();
    CardList candidates;
    for (const PlainCard& c : m_Table.human->GetNotSequencedCards())
        if (!HasPartnerAmong(c, all)) candidates.push_back(c);
    // The costliest loose cards come first, and the stable sort keeps hand order among cards of
    // equal points. The cut to maxCount must follow the sort so that it drops the cheapest.
    std::stable_sort(candidates.begin(), candidates.end(), [](const PlainCard& a, const PlainCard& b) {
        return a.GetCardPointsValue() > b.GetCardPointsValue();
    });
    if (candidates.size() > static_cast<std::size_t>(maxCount)) candidates.resize(static_cast<std::size_t>(maxCount));
    return ToData(candidates);
}

BotBrain::DataList BotBrain::GetTopDeckCardsData(int count) const {
    // A negative count is raised to 0 before the unsigned cast, and a count beyond the stock takes
    // the whole stock. The front of the stock is treated as its top.
    const std::size_t n = std::min(m_Table.stock.size(), static_cast<std::size_t>(std::max(count, 0)));
    return ToData(CardList(m_Table.stock.begin(), m_Table.stock.begin() + static_cast<std::ptrdiff_t>(n)));
}

BotBrain::DataList BotBrain::GetDiscardPileCardsData() const { return ToData(m_Table.discardPile); }

BotBrain::DataList BotBrain::GetAvailableCardsData() const { return ToData(m_Table.stock); }

CardWeights BotBrain::BuildWeightedAvailability(const DataList& deckRemaining, const DataList& topDeck,
                                                const DataList& predictedOpponentDiscards,
                                                const CardKeyBits& unobtainable,
                                                const std::optional<CardData>& excludeOneFromDeck) {
    // Weights add up across the lists: a card in both deckRemaining and topDeck ends at 1 + 3 = 4.
    // Unobtainable cards are dropped from all three lists.
    CardWeights w;
    auto add = [&](const CardData& c, int weight) {
        if (!unobtainable.Contains(c)) w.Add(c, weight);
    };
    for (const CardData& c : deckRemaining) add(c, 1);
    // Runs before the other two lists are added, so it takes away only deck weight, and the check
    // keeps the weight from going below 0.
    if (excludeOneFromDeck && w.Get(*excludeOneFromDeck) > 0) w.Add(*excludeOneFromDeck, -1);
    for (const CardData& c : topDeck) add(c, 3);
    for (const CardData& c : predictedOpponentDiscards) add(c, 2);
    return w;
}

int BotBrain::GetWeightForValue(const CardWeights& weights, int value) {
    int sum = 0;
    for (int suit = 0; suit < 4; ++suit) sum += weights.Get(suit, value);
    return sum;
}

BotBrain::OpponentBase BotBrain::CacheOpponentBaseAnalysis() const {
    // Without a human hand the returned base holds no analysis, which the scoring overload detects
    // through complete().
    if (!m_Table.human || m_Table.human->Count() == 0) return {};
    OpponentBase base;
    base.handData = HumanData();
    base.analysis = TutorialFeedingPlanner::AnalyzeHand(*base.handData);
    return base;
}

int BotBrain::GetOpponentUsefulnessScore(const MaybeCard& candidate) const {
    // This check also ends the calls between the two overloads: the other one comes back here when
    // its base is incomplete, and an empty hand would otherwise send them round forever.
    if (!candidate || !m_Table.human || m_Table.human->Count() == 0) return 0;
    return GetOpponentUsefulnessScore(candidate, CacheOpponentBaseAnalysis());
}

int BotBrain::GetOpponentUsefulnessScore(const MaybeCard& candidate, const OpponentBase& base) const {
    if (!candidate) return 0;
    if (!base.complete()) return GetOpponentUsefulnessScore(candidate);
    // Works on a copy, so the same base can serve the next candidate.
    DataList with = *base.handData;
    with.push_back(candidate->ToCardData());
    const Analysis after = TutorialFeedingPlanner::AnalyzeHand(with);
    // Both sides are taken after throwing the worst deadwood card, as the human must discard after
    // taking this one. A drop from 20 to 12 scores 508.
    const int afterDiscardGain = AfterWorstDiscard(*base.analysis) - AfterWorstDiscard(after);
    if (afterDiscardGain > 0) return 500 + afterDiscardGain;
    // Reached when the discard comparison shows no gain; a lower raw deadwood score still ranks
    // the card above one that merely has a partner.
    const int deadwoodGain = base.analysis->deadwoodScore - after.deadwoodScore;
    if (deadwoodGain > 0) return 400 + deadwoodGain;
    if (m_Table.human && HasPartnerAmong(*candidate, m_Table.human->GetCards())) return 100;
    return 0;
}

}  // namespace gin
