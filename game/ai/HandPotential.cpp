// The computer's numeric judgements of a set of hand cards: the meld-building potential left
// given what is still obtainable, how many hand cards could still end in a meld, how often a card
// is shared between near-melds, and which candidate discard gives the human the least.
#include <algorithm>
#include <array>
#include <functional>

#include "game/ai/BotBrain.h"

namespace gin {
namespace {

using CardList = BotBrain::CardList;
using DataList = BotBrain::DataList;

// Suit and value serve below as array indexes and shift counts, so the code relies on suits 0 to 3
// and values 1 to 13.
int Suit(const PlainCard& c) { return static_cast<int>(c.cardColor); }
int Rank(const PlainCard& c) { return static_cast<int>(c.cardValue); }

// Per suit, the bit mask of the values held (bit v for value v).
std::array<uint32_t, 4> HeldValues(const CardList& cards) {
    std::array<uint32_t, 4> held{};
    // Two equal cards set the same bit, so the mask tells which values are held but not how often.
    // Code that needs the number of cards counts the hand itself.
    for (const PlainCard& c : cards) held[static_cast<std::size_t>(Suit(c))] |= 1u << Rank(c);
    return held;
}

// The potential formula over any availability: `setWeight(value)` is what a held pair of that
// value adds, `available(suit, value)` whether a run value can still come.
int Potential(const CardList& hand, const std::function<int(int)>& setWeight,
              const std::function<bool(int, int)>& available) {
    if (hand.empty()) return 0;
    // Fourteen slots let values 1 to 13 index directly; slot 0 stays unused.
    std::array<int, 14> ofValue{};
    for (const PlainCard& c : hand) ++ofValue[static_cast<std::size_t>(Rank(c))];
    int total = 0;
    // A value held at least twice adds its weight once, however many cards of it are held. Two
    // sevens with a set weight of 4 add 40, and three sevens add the same 40.
    for (int v = 1; v <= 13; ++v)
        if (ofValue[static_cast<std::size_t>(v)] >= 2) total += 10 * setWeight(v);

    const std::array<uint32_t, 4> held = HeldValues(hand);
    for (int s = 0; s < 4; ++s) {
        // Filled in rising order, so in the pair loop values[i] is the lower card and values[j]
        // the higher one.
        std::vector<int> values;
        for (int v = 1; v <= 13; ++v)
            if (held[static_cast<std::size_t>(s)] >> v & 1) values.push_back(v);
        if (values.size() < 2) continue;
        // The range check lets the pair code ask for lo - 2 or hi + 2 at the ends of the suit
        // without passing a value outside 1 to 13 to the callback.
        auto avail = [&](int v) { return v >= 1 && v <= 13 && available(s, v); };
        int best = 0;
        for (std::size_t i = 0; i < values.size(); ++i)
            for (std::size_t j = i + 1; j < values.size(); ++j) {
                const int lo = values[i], hi = values[j];
                if (hi - lo != 1 && hi - lo != 2) continue;
                // Each obtainable value within two of the pair's ends counts 1, and the value
                // filling a one-card gap counts 2. For 5 and 6 with 3, 4, 7 and 8 obtainable, n is
                // 4 and the score 32; for 5 and 7 with 3, 4, 6, 8 and 9 obtainable, n is 6 and the
                // score 48.
                int n = avail(lo - 2) + avail(lo - 1) + avail(hi + 1) + avail(hi + 2);
                if (hi - lo == 2 && avail(lo + 1)) n += 2;
                best = std::max(best, 8 * n);
            }
        const uint32_t h = held[static_cast<std::size_t>(s)];
        // Three cards with two single gaps, such as 4, 6 and 8, score 15 for each gap that can
        // still be filled: 30 when both 5 and 7 are obtainable. This competes with the best pair
        // of the suit and is not added to it.
        for (int a = 1; a + 4 <= 13; ++a)
            if ((h >> a & 1) && (h >> (a + 2) & 1) && (h >> (a + 4) & 1))
                best = std::max(best, 15 * (avail(a + 1) + avail(a + 3)));
        // Only the best shape of each suit counts, so overlapping pairs such as 5-6 and 6-7 don't
        // add up.
        total += best;
    }
    return total;
}

// The completable-meld count over any notion of obtainable, with run windows from `lowest(lo)` to
// `highest(hi)`.
int CompletableCount(const CardList& hand, const std::function<bool(int, int)>& obtainable,
                     const std::function<int(int)>& lowest, const std::function<int(int)>& highest) {
    if (hand.empty()) return 0;
    const std::array<uint32_t, 4> held = HeldValues(hand);
    // Marks go by hand position, so a card that fits both a set and a run is counted once.
    std::vector<bool> inS(hand.size(), false);

    for (int v = 1; v <= 13; ++v) {
        // k is the number of held cards of this value, m the number of suits not held that are
        // still obtainable. Two nines with one more obtainable give 2 + 1 = 3 and mark both; a
        // single nine with two obtainable is marked too.
        int k = 0, m = 0;
        for (int s = 0; s < 4; ++s) {
            if (held[static_cast<std::size_t>(s)] >> v & 1) {
                for (const PlainCard& c : hand) k += Suit(c) == s && Rank(c) == v;
            } else if (obtainable(s, v)) {
                ++m;
            }
        }
        if (k > 0 && k + m >= 3)
            for (std::size_t i = 0; i < hand.size(); ++i)
                if (Rank(hand[i]) == v) inS[i] = true;
    }

    for (int s = 0; s < 4; ++s) {
        const uint32_t h = held[static_cast<std::size_t>(s)];
        // Besides dropping suits with a lone value, this keeps a zero mask away from the bit-scan
        // builtins below, whose result is undefined for 0.
        if (__builtin_popcount(h) < 2) continue;
        const int lo = __builtin_ctz(h), hi = 31 - __builtin_clz(h);
        const int first = lowest(lo), last = highest(hi);
        int bestCount = 0, bestI = 0, bestJ = -1;
        for (int i = first; i <= last; ++i)
            for (int j = i + 2; j <= last; ++j) {
                bool ok = true;
                int count = 0;
                // A window holds only if each value in it is held or obtainable; count tallies the
                // held ones. With 4, 5 and 9 held, 6 obtainable and 7 not, the window 4 to 6
                // counts 2.
                for (int v = i; v <= j && ok; ++v) {
                    if (h >> v & 1) ++count;
                    else ok = obtainable(s, v);
                }
                // The strict comparison keeps the first window found among equals.
                if (ok && count > bestCount) {
                    bestCount = count;
                    bestI = i;
                    bestJ = j;
                }
            }
        // One window per suit is marked, so held cards that would need a second, separate run are
        // not counted through this suit.
        if (bestCount >= 1)
            for (std::size_t i = 0; i < hand.size(); ++i)
                if (Suit(hand[i]) == s && Rank(hand[i]) >= bestI && Rank(hand[i]) <= bestJ) inS[i] = true;
    }
    return static_cast<int>(std::count(inS.begin(), inS.end(), true));
}

bool Listed(const DataList& list, int suit, int value) {
    return std::any_of(list.begin(), list.end(), [&](const CardData& c) {
        return static_cast<int>(c.color) == suit && static_cast<int>(c.value) == value;
    });
}

int CountOfValue(const DataList& list, CardValue value) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const CardData& c) { return c.value == value; }));
}

// The soon bonus and the discard penalty: `perCard` for each listed card of a same-value pair's
// value; for the suit pairs `perValue` for each value around the pair that the list holds in its suit.
int ListedAroundPair(const CardPair& pair, const DataList& list, int perCard, int perValue) {
    if (list.empty()) return 0;
    if (pair.type == PairType::SameValue) return perCard * CountOfValue(list, pair.card1.cardValue);
    // The optional third card widens the span. The scan then runs two values past each end, held
    // values included: 5 and 6 look at 3 to 8, while 1 and 2 look at 1 to 4.
    int lo = std::min(Rank(pair.card1), Rank(pair.card2)), hi = std::max(Rank(pair.card1), Rank(pair.card2));
    if (pair.card3) {
        lo = std::min(lo, Rank(*pair.card3));
        hi = std::max(hi, Rank(*pair.card3));
    }
    int total = 0;
    for (int v = std::max(lo - 2, 1); v <= std::min(hi + 2, 13); ++v)
        if (Listed(list, Suit(pair.card1), v)) total += perValue;
    return total;
}

}  // namespace

// The weights count in full for sets, summed over the suits, but for runs only whether a weight is
// above 0 matters.
int BotBrain::CalculateRemainingHandPotential(const CardList& handCards, const CardWeights& availableWeights) {
    return Potential(
        handCards, [&](int v) { return GetWeightForValue(availableWeights, v); },
        [&](int s, int v) { return availableWeights.Get(s, v) > 0; });
}

// Unweighted variant: each listed card of a value counts 1 towards a set.
int BotBrain::CalculateRemainingHandPotential(const CardList& handCards, const DataList& remainingCards) {
    return Potential(
        handCards, [&](int v) { return CountOfValue(remainingCards, static_cast<CardValue>(v)); },
        [&](int s, int v) { return Listed(remainingCards, s, v); });
}

int BotBrain::CalculateMaxCompletableMeldHandCardCountDiscardOnly(const CardList& handCards,
                                                                  const CardKeyBits& discarded) {
    return CompletableCount(
        handCards, [&](int s, int v) { return v >= 1 && v <= 13 && !discarded.Contains(CardKey{s, v}); },
        [](int lo) { return std::max(1, lo - 2); }, [](int hi) { return std::min(13, hi + 2); });
}

// Here a card is obtainable while its weight is above 0, and the windows span the whole suit.
int BotBrain::CalculateMaxCompletableMeldHandCardCount(const CardList& handCards, const CardWeights& weights) {
    return CompletableCount(
        handCards, [&](int s, int v) { return weights.Get(s, v) > 0; }, [](int) { return 1; },
        [](int) { return 13; });
}

int BotBrain::ParticipationCounts::Count(const PlainCard& c) const {
    for (const auto& [card, n] : m_Entries)
        if (card == c) return n;
    return 0;
}

// Keeps one entry per distinct card, which lets Count stop at its first match.
void BotBrain::ParticipationCounts::Add(const PlainCard& c) {
    for (auto& [card, n] : m_Entries)
        if (card == c) {
            ++n;
            return;
        }
    m_Entries.emplace_back(c, 1);
}

namespace {

bool InList(const CardList& list, const PlainCard& c) { return std::find(list.begin(), list.end(), c) != list.end(); }

// A card gains one for each pair it appears in. With the pairs 5-6 and 6-7 of one suit, the 6 ends
// at 2 and the others at 1.
template <class Allowed>
BotBrain::ParticipationCounts CountPairs(const std::vector<CardPair>& pairs, Allowed allowed) {
    BotBrain::ParticipationCounts counts;
    for (const CardPair& p : pairs) {
        if (allowed(p.card1)) counts.Add(p.card1);
        if (allowed(p.card2)) counts.Add(p.card2);
        if (p.card3 && allowed(*p.card3)) counts.Add(*p.card3);
    }
    return counts;
}

}  // namespace

BotBrain::ParticipationCounts BotBrain::BuildPairParticipationCounts(const std::vector<CardPair>& pairs,
                                                                     const CardList& allowed) {
    // An empty list allows no card at all; the overload without a list counts every card.
    if (allowed.empty()) return {};
    return CountPairs(pairs, [&](const PlainCard& c) { return InList(allowed, c); });
}

BotBrain::ParticipationCounts BotBrain::BuildPairParticipationCounts(const std::vector<CardPair>& pairs) {
    return CountPairs(pairs, [](const PlainCard&) { return true; });
}

BotBrain::CardList BotBrain::GetMinParticipationCards(const ParticipationCounts& counts, const CardList& candidates) {
    // Zero stands for no minimum yet, so candidates that appear in no pair are passed over. Counts
    // of 0, 2, 1 and 1 return the last two cards; if all are 0 the result is empty.
    int min = 0;
    for (const PlainCard& c : candidates)
        if (const int n = counts.Count(c); n > 0 && (min == 0 || n < min)) min = n;
    CardList out;
    if (min == 0) return out;
    for (const PlainCard& c : candidates)
        if (counts.Count(c) == min) out.push_back(c);
    return out;
}

bool BotBrain::IsSharedPairCard(const ParticipationCounts& counts, const MaybeCard& card) {
    return card && counts.Count(*card) > 1;
}

MaybeCard BotBrain::PickBestDiscardByOpponentAndPoints(const CardList& candidates) const {
    CardList pool;
    for (const PlainCard& c : candidates)
        if (IsValidCardToDiscard(c)) pool.push_back(c);
    // When no candidate passes the discard check, all of them compete, so the result is empty only
    // for an empty candidate list.
    if (pool.empty()) pool = candidates;
    if (pool.empty()) return std::nullopt;
    // Analysed once before the loop, as every candidate is compared with the same human hand.
    const OpponentBase base = CacheOpponentBaseAnalysis();
    MaybeCard best;
    int bestScore = 0;
    for (const PlainCard& c : pool) {
        const int score = GetOpponentUsefulnessScore(c, base);
        // The lowest usefulness wins, then the higher card points; on a full tie the earlier card
        // stays. Scores 100, 0 and 0 with points 10, 4 and 8 pick the third card.
        if (!best || score < bestScore || (score == bestScore && c.GetCardPointsValue() > best->GetCardPointsValue())) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

// Uses the factors 10, 8 and 15 of Potential, applied to one given pair instead of the best shape
// of a whole hand.
int BotBrain::CalculatePairPotential(const CardPair& pair, const DataList& remainingCards) {
    const int suit = Suit(pair.card1);
    switch (pair.type) {
        case PairType::SameValue:
            return 10 * CountOfValue(remainingCards, pair.card1.cardValue);
        case PairType::SameColor: {
            const int lo = std::min(Rank(pair.card1), Rank(pair.card2)), hi = std::max(Rank(pair.card1), Rank(pair.card2));
            int c = 0;
            for (int v = std::max(lo - 2, 1); v <= lo - 1; ++v) c += Listed(remainingCards, suit, v);
            for (int v = hi + 1; v <= std::min(hi + 2, 13); ++v) c += Listed(remainingCards, suit, v);
            // The gap card counts double. For 5 and 7 with 4, 6 and 8 listed, c is 1 + 1 + 2 = 4
            // and the result 32.
            if (hi - lo == 2 && Listed(remainingCards, suit, lo + 1)) c += 2;
            return 8 * c;
        }
        case PairType::SameColorWithGap: {
            if (!pair.card3) return 0;
            int c = 0;
            // Walks upward from card1 to card3, so it relies on the pair's cards being in rising
            // order. For 4, 6 and 8 with only 5 listed the result is 15.
            for (int v = Rank(pair.card1) + 1; v < Rank(*pair.card3); ++v)
                if (v != Rank(pair.card2)) c += Listed(remainingCards, suit, v);
            return 15 * c;
        }
    }
    return 0;
}

int BotBrain::CalculateSoonBonus(const CardPair& pair, const DataList& topDeck) {
    return ListedAroundPair(pair, topDeck, 20, 6);
}

// The penalty comes back as a positive number, so subtracting it is up to the caller.
int BotBrain::CalculateDiscardPenalty(const CardPair& pair, const DataList& discardCards) {
    return ListedAroundPair(pair, discardCards, 8, 2);
}

}  // namespace gin
