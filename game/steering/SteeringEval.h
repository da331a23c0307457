#pragma once
// Small evaluations the steering's pickers and planner share: list membership by value, counts of a
// rank, the suit-run test, grouping in order of first appearance, and random picks from the
// engine's generator.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/base/Random.h"
#include "game/cards/CardData.h"
#include "game/steering/TutorialFeedingPlanner.h"

namespace gin::steering_eval {

using CardList = std::vector<CardData>;

inline bool Contains(const CardList& list, const CardData& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The element at an index drawn uniformly with the engine's generator; none for an empty list.
inline std::optional<CardData> RandomElement(const CardList& list) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

inline int CountOfValue(const CardList& hand, CardValue value) {
    return static_cast<int>(std::count_if(hand.begin(), hand.end(), [&](const CardData& c) { return c.value == value; }));
}

// The hand holds two or more cards of the card's suit, and their ranks with the card's hold three
// consecutive ranks.
inline bool CompletesSuitRun(const CardList& hand, const CardData& card) {
    std::vector<int> ranks;
    for (const CardData& c : hand)
        if (c.color == card.color) ranks.push_back(static_cast<int>(c.value));
    if (ranks.size() < 2) return false;
    ranks.push_back(static_cast<int>(card.value));
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    for (std::size_t i = 2; i < ranks.size(); ++i)
        if (ranks[i] == ranks[i - 1] + 1 && ranks[i - 1] == ranks[i - 2] + 1) return true;
    return false;
}

// The cards grouped by `key`, groups in the order of their first card, cards in list order.
template <class Key>
std::vector<CardList> GroupBy(const CardList& cards, Key key) {
    std::vector<CardList> groups;
    for (const CardData& c : cards) {
        auto it = std::find_if(groups.begin(), groups.end(), [&](const CardList& g) { return key(g.front()) == key(c); });
        if (it == groups.end()) groups.push_back({c});
        else it->push_back(c);
    }
    return groups;
}

}  // namespace gin::steering_eval
