#pragma once
// The value types of the computer opponent's reasoning: card keys and key sets, the weighted
// availability of the cards it cannot see in its own hand, and the near-melds (pairs) of its hand.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/cards/CardData.h"

namespace gin {

// A card that may be absent (a missing card in the opponent's rules is "none", never an error).
using MaybeCard = std::optional<PlainCard>;

// A card by suit and value, whatever object carries it: the key of the opponent model's sets.
struct CardKey {
    int Color = 0;  // CardColor number
    int Value = 0;  // CardValue number

    static constexpr CardKey Of(const CardData& c) { return {static_cast<int>(c.color), static_cast<int>(c.value)}; }
    static constexpr CardKey Of(const PlainCard& c) { return Of(c.ToCardData()); }
    constexpr bool operator==(const CardKey&) const = default;
    constexpr int GetHashCode() const { return Value ^ (Color * 397); }
};

// A set of card keys. Only keys of real cards (suits 0 to 3, values 1 to 13) can be members; any
// other key is simply never contained.
class CardKeyBits {
public:
    void Add(const CardKey& k) {
        if (const int b = Bit(k); b >= 0) m_Bits |= uint64_t{1} << b;
    }
    void Add(const CardData& c) { Add(CardKey::Of(c)); }
    void Add(const PlainCard& c) { Add(CardKey::Of(c)); }
    void UnionWith(const CardKeyBits& o) { m_Bits |= o.m_Bits; }
    bool Contains(const CardKey& k) const {
        const int b = Bit(k);
        return b >= 0 && (m_Bits >> b & 1) != 0;
    }
    bool Contains(const CardData& c) const { return Contains(CardKey::Of(c)); }
    bool Contains(const PlainCard& c) const { return Contains(CardKey::Of(c)); }
    bool empty() const { return m_Bits == 0; }
    int size() const { return __builtin_popcountll(m_Bits); }
    bool operator==(const CardKeyBits&) const = default;

private:
    static constexpr int Bit(const CardKey& k) {
        return k.Color >= 0 && k.Color <= 3 && k.Value >= 1 && k.Value <= 13 ? k.Color * 13 + k.Value - 1 : -1;
    }
    uint64_t m_Bits = 0;
};

// How obtainable each card still is (weighted availability): a weight per card key, 0 for every
// key never given one. Values outside 1 to 13 always weigh 0, so run neighbours never wrap past
// the Ace or the King.
class CardWeights {
public:
    int Get(int suit, int value) const {
        return suit >= 0 && suit <= 3 && value >= 1 && value <= 13 ? m_W[Index(suit, value)] : 0;
    }
    int Get(const CardData& c) const { return Get(static_cast<int>(c.color), static_cast<int>(c.value)); }
    void Add(const CardData& c, int w) { m_W[Index(static_cast<int>(c.color), static_cast<int>(c.value))] += w; }

private:
    static constexpr std::size_t Index(int suit, int value) { return static_cast<std::size_t>(suit * 13 + value - 1); }
    std::array<int, 52> m_W{};
};

// The kind of a near-meld of the computer's hand.
enum class PairType : int32_t {
    SameValue = 0,         // two cards of one value
    SameColor = 1,         // two cards of one suit, one or two values apart
    SameColorWithGap = 2,  // three cards of one suit at v, v + 2, v + 4
};

// One pair, or gapped triple, of hand cards that could grow into a meld.
struct CardPair {
    PlainCard card1;
    PlainCard card2;
    MaybeCard card3;  // only for gapped triples
    PairType type = PairType::SameValue;
};

}  // namespace gin
