#pragma once
// The least deadwood a list of cards allows: the smallest sum of points left over when the cards are
// split into disjoint valid melds (runs of three or more consecutive ranks of one suit, sets of three
// or four cards of one rank) and loose cards. Exact for any list of at most kMaxRuleCards cards of
// one deck. Queries share a memo, so asking for the whole list and for each list minus one card
// (the knock check) costs little more than one of them.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "game/cards/Arrangement.h"
#include "game/rules/CardData.h"

namespace gin {

class LeastDeadwood {
public:
    explicit LeastDeadwood(std::span<const PlainCard> cards);

    // Least deadwood of all the cards.
    int OfAll() { return OfSubset(m_All); }
    // Least deadwood of all the cards but the one at `position` (of all the cards when out of range).
    int Without(int position);
    // Least deadwood of the cards whose positions are set in `subset`.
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

}  // namespace gin
