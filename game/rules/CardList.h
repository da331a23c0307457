#pragma once
// Card ids and the fixed-capacity card list the round value is made of.
//
// A card is named by its table id, 1 to 52, suit by suit (clubs, diamonds, hearts, spades) from
// Ace to King: id = suit × 13 + rank, the number the card templates carry in their names. The
// round value stores ids in small fixed arrays, so copying a whole round never touches the heap.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/rules/CardData.h"

namespace gin {

inline constexpr int kDeckSize = 52;
using CardId = int8_t;
inline constexpr CardId kNoCard = -1;

constexpr bool IsCardId(int id) { return id >= 1 && id <= kDeckSize; }
constexpr int CardIdOf(CardColor color, CardValue value) { return static_cast<int>(color) * 13 + static_cast<int>(value); }
constexpr int CardIdOf(const CardData& card) { return CardIdOf(card.color, card.value); }
constexpr CardColor ColorOfId(int id) { return static_cast<CardColor>((id - 1) / 13); }
constexpr CardValue ValueOfId(int id) { return static_cast<CardValue>((id - 1) % 13 + 1); }
constexpr CardData CardDataOfId(int id) { return {ColorOfId(id), ValueOfId(id)}; }
constexpr int PointsOfId(int id) { return GetCardPointsValue(ValueOfId(id)); }
// The rules' view of one card id (its uid is the id itself: ids are distinct in a deck).
constexpr PlainCard PlainCardOfId(int id) { return {id, id, ColorOfId(id), ValueOfId(id)}; }

// An ordered list of at most N card ids.
template <int N>
class CardList {
public:
    static constexpr int kCapacity = N;

    int size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    CardId operator[](int i) const { return m_Cards[static_cast<std::size_t>(i)]; }
    CardId front() const { return m_Cards[0]; }
    CardId back() const { return m_Cards[static_cast<std::size_t>(m_Size - 1)]; }
    const CardId* begin() const { return m_Cards.data(); }
    const CardId* end() const { return m_Cards.data() + m_Size; }
    std::span<const CardId> span() const { return {m_Cards.data(), static_cast<std::size_t>(m_Size)}; }

    // False (nothing added) when the list is full.
    bool push_back(int id) {
        if (m_Size >= N) return false;
        m_Cards[static_cast<std::size_t>(m_Size++)] = static_cast<CardId>(id);
        return true;
    }
    void pop_back() {
        if (m_Size > 0) --m_Size;
    }
    void clear() { m_Size = 0; }
    // Position of `id`, or -1.
    int IndexOf(int id) const {
        for (int i = 0; i < m_Size; ++i)
            if (m_Cards[static_cast<std::size_t>(i)] == id) return i;
        return -1;
    }
    bool Contains(int id) const { return IndexOf(id) >= 0; }
    // Removes the entry at `pos`, keeping the order of the others.
    void EraseAt(int pos) {
        if (pos < 0 || pos >= m_Size) return;
        for (int i = pos; i + 1 < m_Size; ++i) m_Cards[static_cast<std::size_t>(i)] = m_Cards[static_cast<std::size_t>(i + 1)];
        --m_Size;
    }
    // Removes `id`; false when it is not in the list.
    bool Remove(int id) {
        const int pos = IndexOf(id);
        if (pos < 0) return false;
        EraseAt(pos);
        return true;
    }
    int Points() const {
        int sum = 0;
        for (CardId c : *this) sum += PointsOfId(c);
        return sum;
    }
    std::vector<CardData> ToCardData() const {
        std::vector<CardData> out;
        out.reserve(static_cast<std::size_t>(m_Size));
        for (CardId c : *this) out.push_back(CardDataOfId(c));
        return out;
    }
    std::vector<int> ToIds() const { return std::vector<int>(begin(), end()); }
    friend bool operator==(const CardList& a, const CardList& b) {
        if (a.m_Size != b.m_Size) return false;
        for (int i = 0; i < a.m_Size; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

private:
    std::array<CardId, N> m_Cards{};
    int16_t m_Size = 0;
};

}  // namespace gin
