#pragma once
// The least deadwood a list of cards allows: the smallest sum of points left over when the cards are
// split into disjoint valid melds (runs of three or more consecutive ranks of one suit, sets of three
// or four cards of one rank) and loose cards. Exact for any list of at most kMaxRuleCards cards.
// A hand of one deck is computed in its mask form (CardMask.h) without touching the heap; any other
// list by a search over positions whose queries share a memo, so asking for the whole list and for
// each list minus one card (the knock check) costs little more than one of them.
#include <cstdint>
#include <memory>
#include <span>

#include "game/cards/Arrangement.h"
#include "game/cards/CardData.h"
#include "game/cards/CardMask.h"

namespace gin {

class LeastDeadwood {
public:
    explicit LeastDeadwood(std::span<const PlainCard> cards);
    // Always the search over positions, even for a hand of one deck: the form any list takes, so
    // that tests can hold the two forms against each other.
    struct ByPositions {};
    LeastDeadwood(std::span<const PlainCard> cards, ByPositions);
    ~LeastDeadwood();
    LeastDeadwood(const LeastDeadwood& other);
    LeastDeadwood& operator=(const LeastDeadwood& other);
    LeastDeadwood(LeastDeadwood&&) noexcept;
    LeastDeadwood& operator=(LeastDeadwood&&) noexcept;

    // Least deadwood of all the cards.
    int OfAll();
    // Least deadwood of all the cards but the one at `position` (of all the cards when out of range).
    int Without(int position);
    // Least deadwood of the cards whose positions are set in `subset`.
    int OfSubset(uint64_t subset);

private:
    class PositionSearch;

    int m_Count = 0;
    uint64_t m_All = 0;
    // The mask form, when the list is a hand of one deck.
    bool m_Masked = false;
    MaskedHand m_Hand;
    int m_Least = -1;  // of the whole hand, -1 until asked
    // Any other list.
    std::unique_ptr<PositionSearch> m_Search;
};

}  // namespace gin
