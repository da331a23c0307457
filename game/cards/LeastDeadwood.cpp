#include "game/cards/LeastDeadwood.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <vector>

namespace gin {

namespace {
// Lists up to this size memoise in a flat table of 2^n bytes.
constexpr int kFlatMemoCards = 16;
// Rank groups larger than a deck allows only look at their first cards, so a malformed list cannot
// make the set enumeration explode.
constexpr int kMaxSetGroup = 8;
}  // namespace

// Every valid meld of the list as a mask of positions, and a memoised search over the subsets: the
// lowest card of what is left is either loose or the lowest card of a meld.
class LeastDeadwood::PositionSearch {
public:
    explicit PositionSearch(std::span<const PlainCard> cards);
    int OfSubset(uint64_t subset);

private:
    int BestMelded(uint64_t remaining);

    int m_Count = 0;
    uint64_t m_All = 0;
    int m_Points[kMaxRuleCards] = {};
    std::vector<uint64_t> m_MeldMask;
    std::vector<int> m_MeldPoints;
    // Melds by their lowest position: m_ByLow[m_LowBegin[p] .. m_LowBegin[p + 1]).
    std::vector<int> m_ByLow;
    int m_LowBegin[kMaxRuleCards + 1] = {};
    std::vector<uint8_t> m_Memo;  // small lists: best melded points + 1 per subset, 0 unknown
    std::unordered_map<uint64_t, int> m_BigMemo;
};

LeastDeadwood::PositionSearch::PositionSearch(std::span<const PlainCard> cards) {
    m_Count = static_cast<int>(cards.size());
    m_All = m_Count == 64 ? ~uint64_t{0} : (uint64_t{1} << m_Count) - 1;
    for (int i = 0; i < m_Count; ++i) m_Points[i] = cards[static_cast<std::size_t>(i)].GetCardPointsValue();

    auto addMeld = [&](uint64_t mask) {
        int pts = 0;
        for (uint64_t m = mask; m; m &= m - 1) pts += m_Points[std::countr_zero(m)];
        m_MeldMask.push_back(mask);
        m_MeldPoints.push_back(pts);
    };

    // Positions ordered by suit, then rank (stable), to walk runs; by rank for sets.
    std::vector<int> order(static_cast<std::size_t>(m_Count));
    for (int i = 0; i < m_Count; ++i) order[static_cast<std::size_t>(i)] = i;
    auto rankOf = [&](int p) { return static_cast<int>(cards[static_cast<std::size_t>(p)].cardValue); };
    auto suitOf = [&](int p) { return static_cast<int>(cards[static_cast<std::size_t>(p)].cardColor); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return suitOf(a) != suitOf(b) ? suitOf(a) < suitOf(b) : rankOf(a) < rankOf(b);
    });

    // Runs: from every card, extend upward one rank at a time with any card of the next rank.
    for (std::size_t s = 0; s < order.size();) {
        std::size_t e = s;
        while (e < order.size() && suitOf(order[e]) == suitOf(order[s])) ++e;
        // Within [s, e): ranks ascending.
        auto extend = [&](auto&& self, std::size_t at, uint64_t mask, int len, int nextRank) -> void {
            if (len >= 3) addMeld(mask);
            std::size_t j = at;
            while (j < e && rankOf(order[j]) < nextRank) ++j;
            for (; j < e && rankOf(order[j]) == nextRank; ++j)
                self(self, j + 1, mask | (uint64_t{1} << order[j]), len + 1, nextRank + 1);
        };
        for (std::size_t i = s; i < e; ++i)
            extend(extend, i + 1, uint64_t{1} << order[i], 1, rankOf(order[i]) + 1);
        s = e;
    }

    // Sets: every three or four cards of one rank.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rankOf(a) < rankOf(b); });
    for (std::size_t s = 0; s < order.size();) {
        std::size_t e = s;
        while (e < order.size() && rankOf(order[e]) == rankOf(order[s])) ++e;
        const int k = static_cast<int>(std::min<std::size_t>(e - s, kMaxSetGroup));
        const int* g = &order[s];
        for (int a = 0; a < k; ++a)
            for (int b = a + 1; b < k; ++b)
                for (int c = b + 1; c < k; ++c) {
                    const uint64_t m3 = (uint64_t{1} << g[a]) | (uint64_t{1} << g[b]) | (uint64_t{1} << g[c]);
                    addMeld(m3);
                    for (int d = c + 1; d < k; ++d) addMeld(m3 | (uint64_t{1} << g[d]));
                }
        s = e;
    }

    // Index the melds by their lowest position.
    std::vector<int> counts(static_cast<std::size_t>(m_Count) + 1, 0);
    for (uint64_t m : m_MeldMask) ++counts[static_cast<std::size_t>(std::countr_zero(m))];
    m_LowBegin[0] = 0;
    for (int p = 0; p < m_Count; ++p) m_LowBegin[p + 1] = m_LowBegin[p] + counts[static_cast<std::size_t>(p)];
    for (int p = m_Count + 1; p <= kMaxRuleCards; ++p) m_LowBegin[p] = m_LowBegin[m_Count];
    m_ByLow.resize(m_MeldMask.size());
    std::vector<int> fill(m_LowBegin, m_LowBegin + m_Count + 1);
    for (std::size_t i = 0; i < m_MeldMask.size(); ++i)
        m_ByLow[static_cast<std::size_t>(fill[static_cast<std::size_t>(std::countr_zero(m_MeldMask[i]))]++)] = static_cast<int>(i);

    if (m_Count <= kFlatMemoCards) m_Memo.assign(std::size_t{1} << m_Count, 0);
}

int LeastDeadwood::PositionSearch::OfSubset(uint64_t subset) {
    subset &= m_All;
    int total = 0;
    for (uint64_t m = subset; m; m &= m - 1) total += m_Points[std::countr_zero(m)];
    return total - BestMelded(subset);
}

// Most points that disjoint melds inside `remaining` can cover. The lowest card of `remaining` is
// either loose or lies in a meld whose lowest card it is.
int LeastDeadwood::PositionSearch::BestMelded(uint64_t remaining) {
    if (remaining == 0) return 0;
    const bool flat = !m_Memo.empty();
    if (flat) {
        if (uint8_t v = m_Memo[remaining]) return v - 1;
    } else if (auto it = m_BigMemo.find(remaining); it != m_BigMemo.end()) {
        return it->second;
    }
    const int low = std::countr_zero(remaining);
    int best = BestMelded(remaining & (remaining - 1));
    for (int i = m_LowBegin[low]; i < m_LowBegin[low + 1]; ++i) {
        const int m = m_ByLow[static_cast<std::size_t>(i)];
        const uint64_t mask = m_MeldMask[static_cast<std::size_t>(m)];
        if ((mask & ~remaining) == 0)
            best = std::max(best, m_MeldPoints[static_cast<std::size_t>(m)] + BestMelded(remaining & ~mask));
    }
    if (flat)
        m_Memo[remaining] = static_cast<uint8_t>(best + 1);
    else
        m_BigMemo.emplace(remaining, best);
    return best;
}

// ---- LeastDeadwood ------------------------------------------------------------------------------

LeastDeadwood::LeastDeadwood(std::span<const PlainCard> cards) {
    m_Count = static_cast<int>(std::min<std::size_t>(cards.size(), kMaxRuleCards));
    m_All = m_Count == 64 ? ~uint64_t{0} : (uint64_t{1} << m_Count) - 1;
    m_Masked = MaskHand(cards.first(static_cast<std::size_t>(m_Count)), m_Hand);
    if (!m_Masked) m_Search = std::make_unique<PositionSearch>(cards.first(static_cast<std::size_t>(m_Count)));
}

LeastDeadwood::LeastDeadwood(std::span<const PlainCard> cards, ByPositions) {
    m_Count = static_cast<int>(std::min<std::size_t>(cards.size(), kMaxRuleCards));
    m_All = m_Count == 64 ? ~uint64_t{0} : (uint64_t{1} << m_Count) - 1;
    m_Search = std::make_unique<PositionSearch>(cards.first(static_cast<std::size_t>(m_Count)));
}

LeastDeadwood::~LeastDeadwood() = default;
LeastDeadwood::LeastDeadwood(LeastDeadwood&&) noexcept = default;
LeastDeadwood& LeastDeadwood::operator=(LeastDeadwood&&) noexcept = default;

LeastDeadwood::LeastDeadwood(const LeastDeadwood& other)
    : m_Count(other.m_Count),
      m_All(other.m_All),
      m_Masked(other.m_Masked),
      m_Hand(other.m_Hand),
      m_Least(other.m_Least),
      m_Search(other.m_Search ? std::make_unique<PositionSearch>(*other.m_Search) : nullptr) {}

LeastDeadwood& LeastDeadwood::operator=(const LeastDeadwood& other) {
    if (this != &other) *this = LeastDeadwood(other);
    return *this;
}

int LeastDeadwood::OfAll() {
    if (!m_Masked) return m_Search->OfSubset(m_All);
    if (m_Least < 0) m_Least = cardmask::LeastDeadwood(m_Hand.mask);
    return m_Least;
}

int LeastDeadwood::Without(int position) {
    if (position < 0 || position >= m_Count) return OfAll();
    if (!m_Masked) return m_Search->OfSubset(m_All & ~(uint64_t{1} << position));
    return cardmask::LeastDeadwood(m_Hand.mask & ~CardBit(m_Hand.cardAt[static_cast<std::size_t>(position)]));
}

int LeastDeadwood::OfSubset(uint64_t subset) {
    subset &= m_All;
    if (!m_Masked) return m_Search->OfSubset(subset);
    if (subset == m_All) return OfAll();
    CardMask hand = 0;
    for (uint64_t m = subset; m; m &= m - 1) hand |= CardBit(m_Hand.cardAt[static_cast<std::size_t>(std::countr_zero(m))]);
    return cardmask::LeastDeadwood(hand);
}

}  // namespace gin
