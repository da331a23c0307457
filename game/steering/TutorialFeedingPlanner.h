#pragma once
// The tutorial feeding planner's plain-value hand analysis: a quick meld search over card values,
// used by the computer opponent and the stock-draw steering wherever a hand (or a hand with one
// card more or less) must be scored without table objects. It is simpler than the table's meld
// search: runs are maximal and the Ace is low only, and the better of two greedy readings wins.
// Every operation is static, keeps no state and never changes the lists it is given.
#include <unordered_set>
#include <vector>

#include "game/rules/CardData.h"

namespace gin {

class TutorialFeedingPlanner {
public:
    using CardList = std::vector<CardData>;
    using CardSet = std::unordered_set<CardData>;

    struct HandAnalysis {
        // The melds found, each in the order the search collected it.
        std::vector<CardList> sequences;
        // The cards in no meld, in the order of the analysed list.
        CardList deadwood;
        int deadwoodScore = 0;
    };

    // The better of the runs-first and the values-first readings; runs-first on equal deadwood.
    static HandAnalysis AnalyzeHand(const CardList& hand);
    // Ace to Nine their rank, Ten and the court cards 10.
    static int GetCardPoints(int value);

    static HandAnalysis FindSequencesByColorFirst(const CardList& hand);
    static HandAnalysis FindSequencesByValueFirst(const CardList& hand);
    // Appends every maximal run of three or more among the cards not yet used, and marks its cards.
    static void SearchForRunSequences(const CardList& hand, CardSet& usedCards, std::vector<CardList>& sequences);
    // Appends every set of three or four among the cards not yet used, and marks its cards.
    static void SearchForSetSequences(const CardList& hand, CardSet& usedCards, std::vector<CardList>& sequences);
};

}  // namespace gin
