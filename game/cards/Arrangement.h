#pragma once
// An arrangement: an ordered list of melds over one list of cards, each meld an ordered list of
// positions in that card list. It is a plain value with a fixed capacity (a whole deck fits), so
// the meld search can build and copy arrangements without touching the heap.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "game/rules/Enums.h"

namespace gin {

// Most cards any list handed to the rules may hold (a deck has 52).
inline constexpr int kMaxRuleCards = 64;

class Arrangement {
public:
    static constexpr int kMaxMelds = kMaxRuleCards / 3;

    int size() const { return m_MeldCount; }
    bool empty() const { return m_MeldCount == 0; }
    // Card positions of meld k, in the meld's order.
    std::span<const uint8_t> operator[](int k) const {
        const auto i = static_cast<std::size_t>(k);
        return {m_Cards.data() + m_Begin[i], m_Count[i]};
    }
    // The kind the meld was made as.
    TypeOfSequence type(int k) const { return static_cast<TypeOfSequence>(m_Type[static_cast<std::size_t>(k)]); }
    // Number of card positions over all melds.
    int CardCount() const { return m_CardCount; }
    // Bit p set when position p lies in some meld.
    uint64_t Mask() const { return m_Mask; }

    // Appends a meld; false (and nothing added) when the capacity would be exceeded or a position is
    // outside 0 to 63.
    bool Add(std::span<const uint8_t> positions, TypeOfSequence kind) {
        if (m_MeldCount >= kMaxMelds || m_CardCount + static_cast<int>(positions.size()) > kMaxRuleCards) return false;
        for (uint8_t p : positions)
            if (p >= kMaxRuleCards) return false;
        const auto k = static_cast<std::size_t>(m_MeldCount++);
        m_Begin[k] = static_cast<uint8_t>(m_CardCount);
        m_Count[k] = static_cast<uint8_t>(positions.size());
        m_Type[k] = static_cast<uint8_t>(kind);
        for (uint8_t p : positions) {
            m_Cards[static_cast<std::size_t>(m_CardCount++)] = p;
            m_Mask |= uint64_t{1} << p;
        }
        return true;
    }
    bool Add(std::initializer_list<uint8_t> positions, TypeOfSequence kind) {
        return Add(std::span<const uint8_t>(positions.begin(), positions.size()), kind);
    }
    void Clear() { m_MeldCount = 0; m_CardCount = 0; m_Mask = 0; }

    friend bool operator==(const Arrangement& a, const Arrangement& b) {
        if (a.m_MeldCount != b.m_MeldCount) return false;
        for (int k = 0; k < a.m_MeldCount; ++k) {
            if (a.type(k) != b.type(k)) return false;
            auto x = a[k], y = b[k];
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (x[i] != y[i]) return false;
        }
        return true;
    }

private:
    // Only the first m_CardCount / m_MeldCount entries are ever read, so the buffers are left
    // uninitialised: the search creates and copies many arrangements.
    std::array<uint8_t, kMaxRuleCards> m_Cards;
    std::array<uint8_t, kMaxMelds> m_Begin, m_Count, m_Type;
    int m_MeldCount = 0;
    int m_CardCount = 0;
    uint64_t m_Mask = 0;
};

}  // namespace gin
