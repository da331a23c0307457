#pragma once
// Plain card values: names, points, the serialisable `CardData` and `PlainCard`, the form in which
// the rules see one card object of the table.
#include <cstddef>
#include <functional>
#include <string>

#include "game/rules/Enums.h"

namespace gin {

// The enumeration's own name ("hearts", "Queen"); a value outside the enumeration gives its number.
std::string ToString(CardColor color);
std::string ToString(CardValue value);

// The suit symbol used by the meld search's diagnostics: "♣", "♦", "♥", "♠", and "?" outside 0 to 3.
const char* GetColorSymbol(CardColor color);

// Deadwood points of a rank: above 10 counts 10, below 2 counts 1, otherwise the rank itself.
constexpr int GetCardPointsValue(CardValue value) {
    const int v = static_cast<int>(value);
    return v > 10 ? 10 : (v < 2 ? 1 : v);
}

// The value form of a card, compared by suit and rank (used to plan, generate and save cards).
struct CardData {
    CardColor color = CardColor::clubs;
    CardValue value = CardValue::Ace;

    constexpr CardData() = default;
    constexpr CardData(CardColor c, CardValue v) : color(c), value(v) {}

    // "hearts Queen".
    std::string ToString() const;
    // value + 100 × color: distinct for every card of a deck (the queen of hearts gives 212).
    constexpr int GetHashCode() const { return static_cast<int>(value) + 100 * static_cast<int>(color); }
    constexpr bool operator==(const CardData&) const = default;
};

// One card object as the rules see it. The rules compare cards as objects, never by suit and rank:
// `uid` is that object identity and must be distinct among the cards of any list handed to the
// rules (the table's wrapper uses, for example, the card object's pool index). `cardID` is the
// card's own identifier: it breaks ties in the sorts and is what a hand remembers of its melds.
struct PlainCard {
    int uid = 0;
    int cardID = 0;
    CardColor cardColor = CardColor::clubs;
    CardValue cardValue = CardValue::Ace;

    constexpr int GetCardPointsValue() const { return gin::GetCardPointsValue(cardValue); }
    constexpr CardData ToCardData() const { return {cardColor, cardValue}; }
    // Same object (identity), whatever the suit and rank say.
    constexpr bool operator==(const PlainCard& o) const { return uid == o.uid; }
};

}  // namespace gin

template <>
struct std::hash<gin::CardData> {
    std::size_t operator()(const gin::CardData& c) const noexcept { return static_cast<std::size_t>(c.GetHashCode()); }
};
