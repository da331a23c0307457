/*
 * Sorts copies, so the caller's list keeps its order, removes cards from a list in place and adds
 * up meld points.
 */
#include "game/cards/CardsExtensions.h"

namespace gin {

std::vector<PlainCard> CardsExtensions::SortCardsByValue(std::span<const PlainCard> cards) {
    std::vector<PlainCard> out(cards.begin(), cards.end());
    std::stable_sort(out.begin(), out.end(), CardValueOrder);
    return out;
}

std::vector<PlainCard> CardsExtensions::SortCardsByColor(std::span<const PlainCard> cards) {
    std::vector<PlainCard> out(cards.begin(), cards.end());
    std::stable_sort(out.begin(), out.end(), CardColorOrder);
    return out;
}

void CardsExtensions::RemoveCardsFromList(std::vector<PlainCard>& list, std::span<const PlainCard> toRemove) {
    for (const PlainCard& c : toRemove) {
        // Each entry removes at most one match, so a card listed once leaves a second equal one
        // behind; cards not found are skipped.
        auto it = std::find(list.begin(), list.end(), c);
        if (it != list.end()) list.erase(it);
    }
}

int CardsExtensions::GetSequencesScore(std::span<const CardsSequence> sequences) {
    int sum = 0;
    for (const CardsSequence& s : sequences) sum += s.GetSequenceDeadwoodScore();
    return sum;
}

}  // namespace gin
