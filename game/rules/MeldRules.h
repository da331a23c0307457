#pragma once
// The meld questions a round asks about a hand, as plain values.
//
// The meld search and the knock analysis live with the card table (game/cards), one layer above
// this one; the card layer implements `IMeldRules` over them (`CardMeldRules`) and the round value
// is handed that object when it is dealt. Without one (a null pointer) no hand has melds and no
// seat can declare, which keeps the value usable where only the flow of draws and discards matters.
#include <array>
#include <cstdint>
#include <span>

#include "game/rules/CardList.h"

namespace gin {

// A hand holds at most 11 cards, so at most 3 melds; one spare keeps the capacity obvious.
inline constexpr int kMaxHandCards = 11;
inline constexpr int kMaxMelds = 4;

struct Meld {
    TypeOfSequence type = TypeOfSequence::Set;
    CardList<kMaxHandCards> cards;  // runs ascending
};

// A hand's arrangement: its melds in the order the search found them, its loose cards ordered by
// value from highest to lowest (equal values keep hand order) and their points.
struct HandMelds {
    int meldCount = 0;
    std::array<Meld, kMaxMelds> melds{};
    CardList<kMaxHandCards> loose;
    int deadwood = 0;

    std::span<const Meld> Melds() const { return {melds.data(), static_cast<std::size_t>(meldCount)}; }
};

// What an eleven-card hand may declare, over the best discard it is allowed to make.
struct DeclareCheck {
    // BigGin when all cards meld, Gin when some allowed discard leaves all others melded, else Knock.
    WinType winType = WinType::Knock;
    // Least deadwood after the best allowed discard (0 for a big gin).
    int knockScore = 0;
    // The best allowed discard (a knock or gin throws it); kNoCard when nothing may be thrown.
    CardId bestDiscard = kNoCard;
    // Eleven cards and a knock score of at most 10.
    bool canWin = false;
};

class IMeldRules {
public:
    virtual ~IMeldRules() = default;
    // `takenFromPile`: the card taken from the discard pile this turn (it may not be thrown back),
    // or kNoCard.
    virtual DeclareCheck CheckDeclare(std::span<const CardId> hand, CardId takenFromPile) const = 0;
    // The hand's arrangement by the table's meld search (least deadwood).
    virtual HandMelds Arrange(std::span<const CardId> hand) const = 0;
    // The lay-off test: `card` extends `meld` as it stands (a run one below its first or one above
    // its last card of its suit, a set of its value).
    virtual bool FitsMeld(const Meld& meld, CardId card) const = 0;
};

}  // namespace gin
