#include "game/steering/TutorialFeedingPlanner.h"

#include <algorithm>

namespace gin {
namespace {

using CardList = TutorialFeedingPlanner::CardList;
using CardSet = TutorialFeedingPlanner::CardSet;

int Suit(const CardData& c) { return static_cast<int>(c.color); }
int Rank(const CardData& c) { return static_cast<int>(c.value); }

CardList Unused(const CardList& hand, const CardSet& used) {
    CardList rest;
    rest.reserve(hand.size());
    for (const CardData& c : hand)
        if (!used.contains(c)) rest.push_back(c);
    return rest;
}

// Walks `sorted`, growing a chain while `continues(last, next)` holds; every chain of three or more
// becomes a meld.
template <class Continues>
void CollectChains(const CardList& sorted, CardSet& used, std::vector<CardList>& sequences, Continues continues) {
    CardList chain;
    auto close = [&] {
        if (chain.size() >= 3) {
            for (const CardData& c : chain) used.insert(c);
            sequences.push_back(chain);
        }
        chain.clear();
    };
    for (const CardData& c : sorted) {
        if (!chain.empty() && !continues(chain.back(), c)) close();
        chain.push_back(c);
    }
    close();
}

TutorialFeedingPlanner::HandAnalysis Finish(const CardList& hand, const CardSet& used,
                                            std::vector<CardList> sequences) {
    TutorialFeedingPlanner::HandAnalysis result;
    result.sequences = std::move(sequences);
    for (const CardData& c : hand) {
        if (used.contains(c)) continue;
        result.deadwood.push_back(c);
        result.deadwoodScore += TutorialFeedingPlanner::GetCardPoints(Rank(c));
    }
    return result;
}

}  // namespace

int TutorialFeedingPlanner::GetCardPoints(int value) { return value < 10 ? value : 10; }

void TutorialFeedingPlanner::SearchForRunSequences(const CardList& hand, CardSet& usedCards,
                                                   std::vector<CardList>& sequences) {
    CardList cards = Unused(hand, usedCards);
    std::stable_sort(cards.begin(), cards.end(), [](const CardData& a, const CardData& b) {
        return Suit(a) != Suit(b) ? Suit(a) < Suit(b) : Rank(a) < Rank(b);
    });
    CollectChains(cards, usedCards, sequences, [](const CardData& last, const CardData& next) {
        return Suit(next) == Suit(last) && Rank(next) == Rank(last) + 1;
    });
}

void TutorialFeedingPlanner::SearchForSetSequences(const CardList& hand, CardSet& usedCards,
                                                   std::vector<CardList>& sequences) {
    CardList cards = Unused(hand, usedCards);
    std::stable_sort(cards.begin(), cards.end(),
                     [](const CardData& a, const CardData& b) { return Rank(a) < Rank(b); });
    CollectChains(cards, usedCards, sequences,
                  [](const CardData& last, const CardData& next) { return Rank(next) == Rank(last); });
}

TutorialFeedingPlanner::HandAnalysis TutorialFeedingPlanner::FindSequencesByColorFirst(const CardList& hand) {
    CardSet used;
    std::vector<CardList> sequences;
    SearchForRunSequences(hand, used, sequences);
    SearchForSetSequences(hand, used, sequences);
    return Finish(hand, used, std::move(sequences));
}

TutorialFeedingPlanner::HandAnalysis TutorialFeedingPlanner::FindSequencesByValueFirst(const CardList& hand) {
    CardSet used;
    std::vector<CardList> sequences;
    SearchForSetSequences(hand, used, sequences);
    SearchForRunSequences(hand, used, sequences);
    return Finish(hand, used, std::move(sequences));
}

TutorialFeedingPlanner::HandAnalysis TutorialFeedingPlanner::AnalyzeHand(const CardList& hand) {
    HandAnalysis runsFirst = FindSequencesByColorFirst(hand);
    HandAnalysis valuesFirst = FindSequencesByValueFirst(hand);
    return valuesFirst.deadwoodScore < runsFirst.deadwoodScore ? std::move(valuesFirst) : std::move(runsFirst);
}

}  // namespace gin
