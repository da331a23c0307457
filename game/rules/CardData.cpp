/*
 * Turns suits and ranks into text through tables indexed by enum value, with a range check before
 * each lookup.
 */
#include "game/rules/CardData.h"

namespace gin {

namespace {
// The order must follow the enum's numbers, 0 to 3.
constexpr const char* kColorNames[] = {"clubs", "diamonds", "hearts", "spades"};
constexpr const char* kValueNames[] = {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
                                       "Eight", "Nine", "Ten", "Jack", "Queen", "King"};
constexpr const char* kColorSymbols[] = {"♣", "♦", "♥", "♠"};
}  // namespace

std::string ToString(CardColor color) {
    const int c = static_cast<int>(color);
    return c >= 0 && c <= 3 ? kColorNames[c] : std::to_string(c);
}

std::string ToString(CardValue value) {
    const int v = static_cast<int>(value);
    // Ranks start at 1, so Queen, 12, reads index 11; 14 gives "14".
    return v >= 1 && v <= 13 ? kValueNames[v - 1] : std::to_string(v);
}

const char* GetColorSymbol(CardColor color) {
    const int c = static_cast<int>(color);
    return c >= 0 && c <= 3 ? kColorSymbols[c] : "?";
}

// The `gin::` prefix is needed because this member's name hides the free functions.
std::string CardData::ToString() const { return gin::ToString(color) + " " + gin::ToString(value); }

}  // namespace gin
