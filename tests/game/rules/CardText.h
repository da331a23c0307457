#pragma once
// Card ids from short texts for the rule and match tests: rank then suit letter ("10D", "KC", "AH").
#include <initializer_list>
#include <string>
#include <vector>

#include "game/rules/CardList.h"

namespace gin::testcards {

inline int Id(const char* text) {
    const std::string t(text);
    const char suit = t.back();
    const std::string rank = t.substr(0, t.size() - 1);
    const int v = rank == "A" ? 1 : rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : std::stoi(rank);
    const int s = suit == 'C' ? 0 : suit == 'D' ? 1 : suit == 'H' ? 2 : 3;
    return CardIdOf(static_cast<CardColor>(s), static_cast<CardValue>(v));
}

inline std::vector<int> Ids(std::initializer_list<const char*> cards) {
    std::vector<int> out;
    for (const char* c : cards) out.push_back(Id(c));
    return out;
}

}  // namespace gin::testcards
