#pragma once
// Test helpers: cards written as "7H", "10S", "QD", "AC" (rank, then suit letter C D H S).
#include <sstream>
#include <string>
#include <vector>

#include "game/cards/Arrangement.h"
#include "game/rules/CardData.h"

namespace gin::test {

// Deck index 0..51 (suit × 13 + rank − 1); the card id is that index and the uid is deliberately
// different from it, so identity and id cannot be confused.
inline PlainCard MakeCard(int deckIndex) {
    return {1000 + deckIndex * 7, deckIndex, static_cast<CardColor>(deckIndex / 13), static_cast<CardValue>(deckIndex % 13 + 1)};
}

inline PlainCard Card(const std::string& text) {
    const char suit = text.back();
    const std::string rank = text.substr(0, text.size() - 1);
    int r = 0;
    if (rank == "A") r = 1;
    else if (rank == "J") r = 11;
    else if (rank == "Q") r = 12;
    else if (rank == "K") r = 13;
    else r = std::stoi(rank);
    const int s = suit == 'C' ? 0 : suit == 'D' ? 1 : suit == 'H' ? 2 : 3;
    return MakeCard(s * 13 + r - 1);
}

inline std::vector<PlainCard> Hand(const std::string& text) {
    std::istringstream in(text);
    std::vector<PlainCard> out;
    for (std::string w; in >> w;) out.push_back(Card(w));
    return out;
}

inline std::string Name(const PlainCard& c) {
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = {'C', 'D', 'H', 'S'};
    return std::string(ranks[static_cast<int>(c.cardValue) - 1]) + suits[static_cast<int>(c.cardColor)];
}

inline std::string Names(const std::vector<PlainCard>& cards) {
    std::string s;
    for (const PlainCard& c : cards) s += (s.empty() ? "" : " ") + Name(c);
    return s;
}

// "5H 6H 7H | 7C 7D 7S": melds in order, cards in meld order.
inline std::string Describe(const std::vector<PlainCard>& cards, const Arrangement& a) {
    std::string s;
    for (int k = 0; k < a.size(); ++k) {
        if (k) s += " | ";
        bool first = true;
        for (uint8_t p : a[k]) {
            s += (first ? "" : " ") + Name(cards[p]);
            first = false;
        }
    }
    return s;
}

}  // namespace gin::test
