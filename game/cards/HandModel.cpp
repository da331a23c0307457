/*
 * Keeps one hand's cards in order and applies the meld search to them. Card changes leave the
 * melds alone, and AutomaticFindSequences then rebuilds the melds and re-lays the cards. The
 * scoring, knock and hint queries look cards up in m_Sequences by uid or pass positions in
 * m_Cards, so their answers are only as fresh as the last search or quick scan.
 */
#include "game/cards/HandModel.h"

#include <algorithm>

#include "game/cards/CardHintSystem.h"
#include "game/cards/CardsExtensions.h"
#include "game/rules/Constants.h"

namespace gin {

int HandModel::IndexOf(int uid) const {
    for (std::size_t i = 0; i < m_Cards.size(); ++i)
        if (m_Cards[i].uid == uid) return static_cast<int>(i);
    return -1;
}

// The pointer goes into m_Cards, so it must not be kept across an insert, removal, sort or re-lay.
const PlainCard* HandModel::GetCardFromHand(int cardID) const {
    for (const PlainCard& c : m_Cards)
        if (c.cardID == cardID) return &c;
    return nullptr;
}

// Both checks come before the assignment, so a refused list leaves the hand untouched. The span
// must not view m_Cards itself, because assign needs a source outside the vector.
bool HandModel::SetCards(std::span<const PlainCard> cardsInOrder) {
    if (cardsInOrder.size() > static_cast<std::size_t>(kMaxRuleCards)) return false;
    for (std::size_t i = 0; i < cardsInOrder.size(); ++i)
        for (std::size_t j = i + 1; j < cardsInOrder.size(); ++j)
            if (cardsInOrder[i] == cardsInOrder[j]) return false;
    m_Cards.assign(cardsInOrder.begin(), cardsInOrder.end());
    return true;
}

bool HandModel::InsertCard(const PlainCard& card, int index) {
    if (IndexOf(card.uid) >= 0 || Count() >= kMaxRuleCards) return false;
    // With ten cards, index 99 becomes 10 and appends, while -5 becomes 0 and puts the card
    // leftmost.
    index = std::clamp(index, 0, Count());
    m_Cards.insert(m_Cards.begin() + index, card);
    return true;
}

// The melds are not touched: a removed card still counts in GetSequencesScore until they are
// rebuilt or cleared.
bool HandModel::RemoveCard(int uid) {
    const int i = IndexOf(uid);
    if (i < 0) return false;
    m_Cards.erase(m_Cards.begin() + i);
    return true;
}

int HandModel::GetSequenceIndexOf(int uid) const {
    for (std::size_t k = 0; k < m_Sequences.size(); ++k)
        for (const PlainCard& c : m_Sequences[k].cardsInSequence)
            if (c.uid == uid) return static_cast<int>(k);
    return -1;
}

std::vector<PlainCard> HandModel::GetSequencedCards() const {
    std::vector<PlainCard> out;
    for (const PlainCard& c : m_Cards)
        if (IsThisCardIsInAnySequence(c.uid)) out.push_back(c);
    return out;
}

std::vector<PlainCard> HandModel::GetNotSequencedCards() const {
    std::vector<PlainCard> out;
    for (const PlainCard& c : m_Cards)
        if (!IsThisCardIsInAnySequence(c.uid)) out.push_back(c);
    // The sort must be stable so that cards of equal rank stay in hand order.
    std::stable_sort(out.begin(), out.end(), [](const PlainCard& a, const PlainCard& b) { return a.cardValue > b.cardValue; });
    return out;
}

int HandModel::GetSequencesScore() const { return CardsExtensions::GetSequencesScore(m_Sequences); }

bool HandModel::AutomaticFindSequences() {
    if (!gameIsStarted) return false;
    m_LastSearch = FindBestSequences(m_Cards, m_IsBot, m_PreviousSequencedCardIds);
    // The search above reads the previous memory, so it is overwritten only afterwards.
    if (!m_IsBot) m_PreviousSequencedCardIds = RememberSequencedCardIds(m_Cards, m_LastSearch.chosen);
    m_Sequences = MakeSequences(m_Cards, m_LastSearch.chosen);
    // Last, because the two steps above read the chosen melds against the card order that was
    // searched.
    SortDeckBySequences();
    return true;
}

void HandModel::SortDeckBySequences() {
    // The gin:: prefix is needed: inside the class the plain name finds this member instead of the
    // free function.
    m_Cards = gin::SortDeckBySequences(m_Cards, m_Sequences, sortingMethod, sequenceHorizontalPosition);
}

void HandModel::SortCards() {
    if (!gameIsStarted) return;
    if (sortingMethod == SortingMethod::Colors)
        SortCardsByColor();
    else if (sortingMethod == SortingMethod::Values)
        SortCardsByValue();
}

// Sorts first, since the search works on the current order. Called directly before the game has
// started, it still reorders the cards and only the search is skipped.
void HandModel::SortCardsByValue() {
    m_Cards = CardsExtensions::SortCardsByValue(m_Cards);
    AutomaticFindSequences();
}

void HandModel::SortCardsByColor() {
    m_Cards = CardsExtensions::SortCardsByColor(m_Cards);
    AutomaticFindSequences();
}

void HandModel::ChangeSortingType(SortingMethod method) {
    sortingMethod = method;
    SortCards();
}

// No new search is needed, as the side changes only where the existing melds are laid.
void HandModel::ChangeHandType(SequenceHorizontalPosition side) {
    sequenceHorizontalPosition = side;
    SortDeckBySequences();
}

void HandModel::ApplyQuickScan(std::span<const PlainCard> cards, const QuickScanResult& scan) {
    m_Sequences.clear();
    std::vector<PlainCard> meld;
    for (int k = 0; k < scan.melds.size(); ++k) {
        meld.clear();
        // Each p is a position in the scanned list, which may differ from m_Cards.
        for (uint8_t p : scan.melds[k]) meld.push_back(cards[p]);
        m_Sequences.emplace_back(meld, Constants::SequenceColorAt(k), scan.melds.type(k));
    }
}

int HandModel::FindSequencesByColorFirst(std::span<const PlainCard> cards) {
    const QuickScanResult scan = gin::FindSequencesByColorFirst(cards);
    ApplyQuickScan(cards, scan);
    return scan.deadwood;
}

int HandModel::FindSequencesByValueFirst(std::span<const PlainCard> cards) {
    const QuickScanResult scan = gin::FindSequencesByValueFirst(cards);
    ApplyQuickScan(cards, scan);
    return scan.deadwood;
}

// The sorting method, layout side and last search result are kept.
void HandModel::ResetState() {
    gameIsStarted = false;
    m_Sequences.clear();
    m_PreviousSequencedCardIds.clear();
}

uint64_t HandModel::MeldedMask() const {
    uint64_t mask = 0;
    // With melded cards at positions 0 and 2 the mask is 5.
    for (std::size_t i = 0; i < m_Cards.size(); ++i)
        if (IsThisCardIsInAnySequence(m_Cards[i].uid)) mask |= uint64_t{1} << i;
    return mask;
}

int HandModel::GetDeadwoodPoints() const {
    int sum = 0;
    for (const PlainCard& c : m_Cards)
        if (!IsThisCardIsInAnySequence(c.uid)) sum += c.GetCardPointsValue();
    return sum;
}

KnockAnalysis HandModel::CheckKnock(int takenFromDiscardPileUid) const {
    // A uid that is not in the hand also gives -1, the same as no card taken.
    return AnalyseKnock(m_Cards, takenFromDiscardPileUid < 0 ? -1 : IndexOf(takenFromDiscardPileUid));
}

const PlainCard* HandModel::GetRecommendedDiscardCard(int takenFromDiscardPileUid) const {
    const int p = CardHintSystem::GetRecommendedDiscardCard(
        m_Cards, MeldedMask(), takenFromDiscardPileUid < 0 ? -1 : IndexOf(takenFromDiscardPileUid));
    // p is a position in m_Cards, as the mask and index passed in use that order.
    return p < 0 ? nullptr : &m_Cards[static_cast<std::size_t>(p)];
}

}  // namespace gin
