#pragma once
// List helpers of the card table that need no scene: the two card sorts, removing cards from a
// list, scoring melds, adding or inserting without duplicates, and a random element.
#include <algorithm>
#include <span>
#include <vector>

#include "game/rules/CardData.h"
#include "game/cards/CardsSequence.h"
#include "game/rules/Randomizer.h"

namespace gin {

// Strict orders behind the sorts: by rank, then card id; by suit, then rank, then card id.
constexpr bool CardValueOrder(const PlainCard& a, const PlainCard& b) {
    if (a.cardValue != b.cardValue) return a.cardValue < b.cardValue;
    return a.cardID < b.cardID;
}
constexpr bool CardColorOrder(const PlainCard& a, const PlainCard& b) {
    if (a.cardColor != b.cardColor) return a.cardColor < b.cardColor;
    return CardValueOrder(a, b);
}

struct CardsExtensions {
    // New list, ascending by rank, ties by card id (cards equal in both keep their order).
    static std::vector<PlainCard> SortCardsByValue(std::span<const PlainCard> cards);
    // New list, ascending by suit, then rank, then card id.
    static std::vector<PlainCard> SortCardsByColor(std::span<const PlainCard> cards);

    // Removes from `list` the first occurrence (same card object) of each card of `toRemove`, in order.
    static void RemoveCardsFromList(std::vector<PlainCard>& list, std::span<const PlainCard> toRemove);

    // Sum of the points of the melds' cards.
    static int GetSequencesScore(std::span<const CardsSequence> sequences);

    // Appends `value` unless the list already holds it (by the element type's equality).
    template <class T>
    static void AddUniqueValue(std::vector<T>& list, const T& value) {
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    }
    template <class T>
    static void AddUniqueValues(std::vector<T>& list, std::span<const T> values) {
        for (const T& v : values) AddUniqueValue(list, v);
    }
    // Inserts `value` at the front unless the list already holds it.
    template <class T>
    static void InsertUniqueValue(std::vector<T>& list, const T& value) {
        if (std::find(list.begin(), list.end(), value) == list.end()) list.insert(list.begin(), value);
    }
    // Inserts the values last to first, so the new ones stand at the front in their own order.
    template <class T>
    static void InsertUniqueValues(std::vector<T>& list, std::span<const T> values) {
        for (auto it = values.rbegin(); it != values.rend(); ++it) InsertUniqueValue(list, *it);
    }

    // The element at Randomizer::GetRandomNumber(0, size) (not reproducible: the picks of the
    // players and the bot names); the element type's default (null for pointers) when empty.
    template <class T>
    static T GetRandomElementFromArray(std::span<const T> array) {
        if (array.empty()) return T{};
        const int index = Randomizer::GetRandomNumber(0, static_cast<int>(array.size()));
        return array[static_cast<std::size_t>(index)];
    }
    template <class T>
    static T GetRandomElementFromList(const std::vector<T>& list) {
        return GetRandomElementFromArray(std::span<const T>(list));
    }
};

}  // namespace gin
