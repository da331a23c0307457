#pragma once
// The two-seat deal: which positions of the dealing list each seat's cards take.
#include <cstddef>
#include <optional>
#include <vector>

#include "game/rules/CardData.h"

namespace gin {

// Where the cards of a two-seat deal go, on the dealing list (never on the stock's children).
// Entries are found by suit and value; `dataOf(entry)` gives an entry's `CardData`.
struct DealPlan {
    // The first position of `list` holding `card`, swapped with `target` unless it is already
    // there. False when the card is not in the list or the target lies outside it.
    template <class T, class DataOf>
    static bool MoveCardTo(std::vector<T>& list, const CardData& card, std::size_t target, DataOf dataOf) {
        if (target >= list.size()) return false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!(dataOf(list[i]) == card)) continue;
            if (i != target) std::swap(list[i], list[target]);
            return true;
        }
        return false;
    }

    // The k-th card of the human's prepared hand goes to position 2k, the k-th of the opponent's to
    // 2k + 1 and the up-card to position 20 (each step only when its input is present and not
    // empty). With no prepared hand the human thus gets positions 0, 2, ..., 18, the opponent 1,
    // 3, ..., 19, and position 20 is the up-card.
    template <class T, class DataOf>
    static void Arrange(std::vector<T>& list, const std::optional<std::vector<CardData>>& humanCards,
                        const std::optional<std::vector<CardData>>& opponentCards,
                        const std::optional<CardData>& upCard, DataOf dataOf) {
        if (humanCards)
            for (std::size_t k = 0; k < humanCards->size(); ++k) MoveCardTo(list, (*humanCards)[k], 2 * k, dataOf);
        if (opponentCards)
            for (std::size_t k = 0; k < opponentCards->size(); ++k)
                MoveCardTo(list, (*opponentCards)[k], 2 * k + 1, dataOf);
        if (upCard) MoveCardTo(list, *upCard, kUpCardPosition, dataOf);
    }

    static constexpr std::size_t kUpCardPosition = 20;
};

}  // namespace gin
