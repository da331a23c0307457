// The five levels differ only in how a discard is picked from the candidate cards: Simple by
// chance, Low and Medium from the singles and then the pairs, High and Extreme by what the human
// could use and by the melds still completable.
#include <algorithm>
#include <array>

#include "game/ai/BotBrain.h"

namespace gin {
namespace {

using CardList = BotBrain::CardList;

bool InList(const CardList& list, const PlainCard& c) { return std::find(list.begin(), list.end(), c) != list.end(); }

void AddOnce(CardList& list, const PlainCard& c) {
    if (!InList(list, c)) list.push_back(c);
}

// The pair cards (card1, card2, card3 in pair order) that are in `availableSet`, each card once
// per pair it is in, or once overall with `once`.
CardList PairCards(const std::vector<CardPair>& pairs, const CardList& availableSet, bool once) {
    CardList out;
    auto take = [&](const PlainCard& c) {
        // Pairs are found over the whole list, so they can include cards that may not be thrown;
        // those are dropped here.
        if (!InList(availableSet, c)) return;
        if (once) AddOnce(out, c);
        else out.push_back(c);
    };
    for (const CardPair& p : pairs) {
        take(p.card1);
        take(p.card2);
        if (p.card3) take(*p.card3);
    }
    return out;
}

// Order does not matter, and a triple does not match even if it contains both cards.
bool SameCards(const CardPair& p, const PlainCard& a, const PlainCard& b) {
    return !p.card3 && ((p.card1 == a && p.card2 == b) || (p.card1 == b && p.card2 == a));
}

// The ids are sorted on both sides, so 7, 5, 9 matches 9, 7, 5.
bool SameTriple(const CardPair& p, const PlainCard& a, const PlainCard& b, const PlainCard& c) {
    if (!p.card3) return false;
    std::array<int, 3> x{p.card1.cardID, p.card2.cardID, p.card3->cardID}, y{a.cardID, b.cardID, c.cardID};
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    return x == y;
}

}  // namespace

// Collects the cards that may be picked, each once. The result can be empty, which the selectors
// report as no card.
BotBrain::CardList BotBrain::BuildDiscardCandidateSet(const CardList& availableCards, const MaybeCard& protectedCard) const {
    CardList set;
    for (const PlainCard& c : availableCards) {
        // A given `protectedCard` replaces the usual bar instead of adding to it. The draw
        // look-ahead uses this to keep the up-card it is only pretending to take. Without one, the
        // card taken from the pile this turn is left out.
        if (protectedCard ? c == *protectedCard : (TakenFromDiscardPile() && c == *m_Table.takenCard)) continue;
        AddOnce(set, c);
    }
    return set;
}

// Reads `m_Level` at the time of the call, so a level just set from the round memory takes effect
// here.
MaybeCard BotBrain::SelectCardByDifficulty(const CardList& availableCards, const MaybeCard& protectedCard) {
    return SelectCardByDifficultyLevel(m_Level, availableCards, protectedCard);
}

MaybeCard BotBrain::SelectCardByDifficultyLevel(AIDifficultyLevel level, const CardList& availableCards,
                                                const MaybeCard& protectedCard) {
    switch (level) {
        case AIDifficultyLevel::Simple: return SelectCardBySimpleAI(availableCards, protectedCard);
        case AIDifficultyLevel::Low: return SelectCardByLowAI(availableCards, protectedCard);
        case AIDifficultyLevel::High: return SelectCardByHighAI(availableCards, protectedCard);
        case AIDifficultyLevel::Extreme: return SelectCardByExtremeAI(availableCards, protectedCard);
        // Medium and any value outside the listed levels end here.
        default: return SelectCardByMediumAI(availableCards, protectedCard);
    }
}

MaybeCard BotBrain::SelectCardBySimpleAI(const CardList& notSequencedCards, const MaybeCard& protectedCard) {
    const CardList list = BuildDiscardCandidateSet(notSequencedCards, protectedCard);
    if (list.empty()) return std::nullopt;
    const int n = static_cast<int>(list.size());
    // Without a protected card the list has already lost the barred card, so the first draw
    // normally succeeds. The retries matter when `protectedCard` has replaced that bar.
    for (int attempt = 0; attempt < 2 * n; ++attempt) {
        const PlainCard& c = list[static_cast<std::size_t>(m_Random.EngineRange(0, n))];
        if (IsValidCardToDiscard(c)) return c;
    }
    return list.front();
}

// Splits the cards into pairs (with gapped triples among them) and singles. A card can belong to
// several pairs but is a single only if it belongs to none. It works on the list it is given and
// uses no table state.
BotBrain::HandAnalysis BotBrain::AnalyzeHandStructure(const CardList& cards) {
    HandAnalysis analysis;
    std::vector<bool> marked(cards.size(), false);
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t j = i + 1; j < cards.size(); ++j) {
            const PlainCard &a = cards[i], &b = cards[j];
            if (!AreNearMeldPartners(a, b)) continue;
            // Cards are marked by position, before the check for a listed pair, so a repeated card
            // is not mistaken for a single.
            marked[i] = marked[j] = true;
            const bool listed = std::any_of(analysis.pairs.begin(), analysis.pairs.end(),
                                            [&](const CardPair& p) { return SameCards(p, a, b); });
            // Anything that is not of the same value is filed as `SameColor`.
            if (!listed)
                analysis.pairs.push_back({a, b, std::nullopt,
                                          a.cardValue == b.cardValue ? PairType::SameValue : PairType::SameColor});
        }
    // Looks for three cards of one suit two values apart, such as 3, 5 and 7, where either the 4
    // or the 6 completes a run. The triple is added beside any pairs already found, so its cards
    // can count in more than one entry. Three nested loops are cheap here: 11 cards give 165
    // triples.
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t a = i + 1; a < cards.size(); ++a)
            for (std::size_t k = a + 1; k < cards.size(); ++k) {
                const PlainCard &x = cards[i], &y = cards[a], &z = cards[k];
                if (x.cardColor != y.cardColor || y.cardColor != z.cardColor) continue;
                std::array<int, 3> v{static_cast<int>(x.cardValue), static_cast<int>(y.cardValue),
                                     static_cast<int>(z.cardValue)};
                // The list is in no particular order, so the values must be sorted before the gaps
                // are compared: 7, 3, 5 becomes 3, 5, 7.
                std::sort(v.begin(), v.end());
                if (v[1] != v[0] + 2 || v[2] != v[0] + 4) continue;
                marked[i] = marked[a] = marked[k] = true;
                const bool listed = std::any_of(analysis.pairs.begin(), analysis.pairs.end(),
                                                [&](const CardPair& p) { return SameTriple(p, x, y, z); });
                if (!listed) analysis.pairs.push_back({x, y, z, PairType::SameColorWithGap});
            }
    // Singles can be told only after both passes, since a card with no near partner may still
    // belong to a gapped triple.
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (!marked[i]) analysis.singles.push_back(cards[i]);
    return analysis;
}

// Tries to lose as little as possible: first a card in no more than one pair, then one in the
// fewest pairs, then any pair card. Each step runs when the one before yields no card.
MaybeCard BotBrain::LowOrMediumFromPairs(const HandAnalysis& analysis, const CardList& availableSet) const {
    if (analysis.pairs.empty()) return std::nullopt;
    if (MaybeCard c = PickRandomNonSharedCardFromPairs(analysis.pairs, availableSet)) return c;
    if (MaybeCard c = PickRandomMinSharedCardFromPairs(analysis.pairs, availableSet)) return c;
    return PickRandomCardFromPairs(analysis.pairs, availableSet);
}

BotBrain::Structured BotBrain::StructureCandidates(const CardList& availableCards, const MaybeCard& protectedCard) const {
    Structured s;
    s.availableSet = BuildDiscardCandidateSet(availableCards, protectedCard);
    // The analysis stays empty in this case, so callers test `availableSet` before using the rest.
    if (s.availableSet.empty()) return s;
    // The analysis covers all the cards, including the protected or barred one. A card whose sole
    // partner is the card just taken therefore counts as paired and is not offered as a single.
    s.analysis = AnalyzeHandStructure(availableCards);
    for (const PlainCard& c : s.analysis.singles)
        if (InList(s.availableSet, c)) s.singles.push_back(c);
    return s;
}

// Singles go first because throwing one breaks no pair. The test for an empty list also keeps the
// random range from being empty.
MaybeCard BotBrain::SelectCardByLowAI(const CardList& availableCards, const MaybeCard& protectedCard) {
    const Structured s = StructureCandidates(availableCards, protectedCard);
    if (s.availableSet.empty()) return std::nullopt;
    if (!s.singles.empty())
        return s.singles[static_cast<std::size_t>(m_Random.FrameworkRange(0, static_cast<int>(s.singles.size())))];
    return LowOrMediumFromPairs(s.analysis, s.availableSet);
}

MaybeCard BotBrain::SelectCardByMediumAI(const CardList& availableCards, const MaybeCard& protectedCard) {
    const Structured s = StructureCandidates(availableCards, protectedCard);
    if (s.availableSet.empty()) return std::nullopt;
    MaybeCard best;
    // The strict comparison keeps the first of equals: with points 7, 10 and 10 the first ten
    // wins. No chance is involved among singles.
    for (const PlainCard& c : s.singles)
        if (!best || c.GetCardPointsValue() > best->GetCardPointsValue()) best = c;
    if (best) return best;
    return LowOrMediumFromPairs(s.analysis, s.availableSet);
}

// Order of choice: safe singles, then safe pair cards, then any pair card, and last the singles
// that would let the human declare. A pair is thus broken before such a single is thrown. High and
// Extreme part ways only in picking among the safe pair cards.
MaybeCard BotBrain::SelectFromHighStructure(const CardList& availableCards, const MaybeCard& protectedCard,
                                            bool extreme) {
    const Structured s = StructureCandidates(availableCards, protectedCard);
    if (s.availableSet.empty()) return std::nullopt;
    const CardList& availableSet = s.availableSet;
    const HandAnalysis& analysis = s.analysis;
    const CardList& singles = s.singles;
    // Safe means that the human could not declare after picking the card up. When the human's hand
    // is unknown every card counts as safe.
    auto safe = [&](const CardList& cards) {
        CardList out;
        for (const PlainCard& c : cards)
            if (!WouldSingleDiscardEnablePlayerWin(c)) out.push_back(c);
        return out;
    };

    if (!singles.empty()) {
        if (const CardList safeSingles = safe(singles); !safeSingles.empty())
            return SelectLeastUsefulCardForOpponent(safeSingles);
    }
    if (!analysis.pairs.empty()) {
        const CardList pairCards = PairCards(analysis.pairs, availableSet, true);
        const CardList safePairCards = safe(pairCards);
        // Every pair card would let the human declare, or none may be thrown. In the second case
        // the list is empty and the singles below remain.
        if (safePairCards.empty()) {
            if (MaybeCard c = SelectLeastUsefulCardForOpponent(pairCards)) return c;
        } else {
            // The selectors get the full pair list but look only at cards in the set handed to
            // them, so narrowing the set is what keeps unsafe cards out.
            CardList safeAvailable;
            for (const PlainCard& c : availableSet)
                if (InList(safePairCards, c)) safeAvailable.push_back(c);
            const MaybeCard c = extreme ? SelectCardFromPairsForExtreme(analysis.pairs, safeAvailable)
                                        : SelectCardFromPairs(analysis.pairs, safeAvailable);
            if (c) return c;
            if (MaybeCard least = SelectLeastUsefulCardForOpponent(safePairCards)) return least;
        }
    }
    // No safe single was found and the pairs gave nothing, so the single least useful to the human
    // goes.
    if (!singles.empty()) return SelectLeastUsefulCardForOpponent(singles);
    return std::nullopt;
}

MaybeCard BotBrain::SelectCardByHighAI(const CardList& availableCards, const MaybeCard& protectedCard) {
    return SelectFromHighStructure(availableCards, protectedCard, false);
}

MaybeCard BotBrain::SelectCardByExtremeAI(const CardList& availableCards, const MaybeCard& protectedCard) {
    return SelectFromHighStructure(availableCards, protectedCard, true);
}

// Despite the name, no random number is drawn here; use to the human and points decide. With pairs
// 5-6 of hearts and 6 of hearts with 6 of clubs, the 6 of hearts is shared, so the 5 or the 6 of
// clubs goes and one pair survives.
MaybeCard BotBrain::PickRandomNonSharedCardFromPairs(const std::vector<CardPair>& pairs, const CardList& availableSet) const {
    if (pairs.empty() || availableSet.empty()) return std::nullopt;
    const ParticipationCounts counts = BuildPairParticipationCounts(pairs, availableSet);
    CardList candidates;
    for (const PlainCard& c : PairCards(pairs, availableSet, false))
        if (!IsSharedPairCard(counts, c)) candidates.push_back(c);
    return PickBestDiscardByOpponentAndPoints(candidates);
}

// Helps when every pair card is shared, as when three cards all partner each other.
MaybeCard BotBrain::PickRandomMinSharedCardFromPairs(const std::vector<CardPair>& pairs, const CardList& availableSet) const {
    if (pairs.empty() || availableSet.empty()) return std::nullopt;
    const ParticipationCounts counts = BuildPairParticipationCounts(pairs, availableSet);
    return PickBestDiscardByOpponentAndPoints(GetMinParticipationCards(counts, PairCards(pairs, availableSet, false)));
}

MaybeCard BotBrain::PickRandomCardFromPairs(const std::vector<CardPair>& pairs, const CardList& availableSet) const {
    if (pairs.empty() || availableSet.empty()) return std::nullopt;
    return PickBestDiscardByOpponentAndPoints(PairCards(pairs, availableSet, false));
}

namespace {

// The cards to try throwing out of the pair cards: the unshared ones, else the least shared, else
// all of them.
CardList TrialCards(const CardList& source, const BotBrain::ParticipationCounts& counts) {
    CardList trial;
    for (const PlainCard& c : source)
        if (!BotBrain::IsSharedPairCard(counts, c)) trial.push_back(c);
    // Each step runs only if the one before left nothing, so the result is empty only when
    // `source` is.
    if (trial.empty()) trial = BotBrain::GetMinParticipationCards(counts, source);
    if (trial.empty()) trial = source;
    return trial;
}

// The trial cards whose removal leaves the best score of the rest; `bestScore` receives it.
template <class Score>
CardList BestRemovals(const CardList& source, const CardList& trial, Score score, int& bestScore) {
    CardList best;
    // `any` makes the first score count whatever it is, so the starting value of `bestScore` does
    // not matter, even for scores of zero or less.
    bool any = false;
    for (const PlainCard& c : trial) {
        CardList rest;
        for (const PlainCard& o : source)
            if (!(o == c)) rest.push_back(o);
        const int s = score(rest);
        // A better score clears the list, and the equality test below then adds the card. Scores
        // of 2, 5 and 5 return the second and third cards.
        if (!any || s > bestScore) {
            best.clear();
            bestScore = s;
            any = true;
        }
        if (s == bestScore) best.push_back(c);
    }
    return best;
}

}  // namespace

// Tries each candidate as the discard and scores what is left against the keys of the discards.
// The trial covers unshared cards first, so a shared card is scored only when there is no unshared
// one.
MaybeCard BotBrain::SelectCardFromPairs(const std::vector<CardPair>& pairs, const CardList& availableSet) const {
    if (availableSet.empty() || pairs.empty()) return std::nullopt;
    const CardKeyBits keys = GetAllDiscardCardKeys();
    const CardList source = PairCards(pairs, availableSet, true);
    if (source.empty()) return std::nullopt;
    const CardList trial = TrialCards(source, BuildPairParticipationCounts(pairs, availableSet));
    int bestScore = 0;
    const CardList best = BestRemovals(
        source, trial, [&](const CardList& rest) { return CalculateMaxCompletableMeldHandCardCountDiscardOnly(rest, keys); },
        bestScore);
    // One clear winner with a real score goes at once. Ties, and hands that score nothing, are
    // settled by use to the human and points.
    if (best.size() == 1 && bestScore > 0) return best.front();
    return PickBestDiscardByOpponentAndPoints(best);
}

MaybeCard BotBrain::SelectCardFromPairsForExtreme(const std::vector<CardPair>& pairs, const CardList& availableSet) const {
    if (availableSet.empty() || pairs.empty()) return std::nullopt;
    // Built once, since the weights do not depend on which card is tried. The next ten stock cards
    // and three predicted human discards go into them.
    const CardWeights weights = BuildWeightedAvailability(GetAvailableCardsData(), GetTopDeckCardsData(10),
                                                          PredictPlayerLikelyDiscardsData(3),
                                                          GetUnobtainableCardKeys(), std::nullopt);
    const CardList source = PairCards(pairs, availableSet, true);
    if (source.empty()) return std::nullopt;
    const CardList trial = TrialCards(source, BuildPairParticipationCounts(pairs, availableSet));
    int bestScore = 0;
    const CardList best = BestRemovals(
        source, trial, [&](const CardList& rest) { return CalculateRemainingHandPotential(rest, weights); }, bestScore);
    // The potential comes first; use to the human and points choose only among cards that tie on
    // it.
    return PickBestDiscardByOpponentAndPoints(best);
}

}  // namespace gin
