#pragma once
// The ordered model of one hand that the table's `Hand` component wraps: its cards in hand order
// (left to right), its settings, its melds as the last search applied them, the remembered melds of
// the human's hand and the rules that read them (deadwood, knock, hint). The component mirrors the
// model: after each operation it puts its card objects in `GetCards()` order (by uid) and marks and
// colours them after `GetSequencesList()`.
#include <span>
#include <vector>

#include "game/rules/CardData.h"
#include "game/cards/CardsSequence.h"
#include "game/cards/DeadwoodRules.h"
#include "game/cards/MeldSearch.h"

namespace gin {

// "TargetDeadwoodSort": 1 sorts by values, any other value by suits.
constexpr SortingMethod SortingMethodFromSetting(int targetDeadwoodSort) {
    return targetDeadwoodSort == 1 ? SortingMethod::Values : SortingMethod::Colors;
}

class HandModel {
public:
    explicit HandModel(bool isBot = false) : m_IsBot(isBot) {}

    // The computer's hand: its search keeps no remembered melds and writes no self-check messages.
    bool isBot() const { return m_IsBot; }

    // How loose cards are ordered; `Values` by default.
    SortingMethod sortingMethod = SortingMethod::Values;
    // The side the melds are laid on.
    SequenceHorizontalPosition sequenceHorizontalPosition = SequenceHorizontalPosition::Left;
    // The deal has finished; until then sorting and the meld search do nothing.
    bool gameIsStarted = false;

    // ---- Cards ----
    const std::vector<PlainCard>& GetCards() const { return m_Cards; }
    int Count() const { return static_cast<int>(m_Cards.size()); }
    // Position of the card with this uid, or -1.
    int IndexOf(int uid) const;
    // The first card with that card id (`GetCardFromHand`), or null.
    const PlainCard* GetCardFromHand(int cardID) const;
    // Replaces the cards (the hand's new content or order). False, and nothing changes, when two
    // cards share a uid or there are more than kMaxRuleCards. The melds are kept as they are until
    // the next search, as on the table.
    bool SetCards(std::span<const PlainCard> cardsInOrder);
    // Puts a card at `index` (clamped to the ends); false when its uid is already in the hand or the
    // hand is full.
    bool InsertCard(const PlainCard& card, int index);
    bool RemoveCard(int uid);

    // ---- Melds ----
    const std::vector<CardsSequence>& GetSequencesList() const { return m_Sequences; }
    // Index in `GetSequencesList()` of the meld holding the card, or -1.
    int GetSequenceIndexOf(int uid) const;
    bool IsThisCardIsInAnySequence(int uid) const { return GetSequenceIndexOf(uid) >= 0; }
    // The hand's melded cards in hand order.
    std::vector<PlainCard> GetSequencedCards() const;
    // The hand's loose cards, highest rank first, equal ranks in hand order; the first is the
    // biggest loose card.
    std::vector<PlainCard> GetNotSequencedCards() const;
    // Sum of the points of the melds' cards.
    int GetSequencesScore() const;
    // The remembered melds of the human's hand (card ids per meld of the last applied search).
    const SequencedCardIds& previousSequencedCardIds() const { return m_PreviousSequencedCardIds; }
    // Dissolves the melds (the table clears the cards' marks at the same time).
    void KillSequences() { m_Sequences.clear(); }

    // ---- Operations ----
    // The meld search: nothing while the game has not started (false). Otherwise chooses and applies
    // the melds (`FindBestSequences`), remembers them for the human's hand and re-lays the hand
    // (`SortDeckBySequences`). The last result stays readable through `GetLastSearch()`.
    bool AutomaticFindSequences();
    const MeldSearchResult& GetLastSearch() const { return m_LastSearch; }
    // Re-lays the hand by its melds: the new order is `GetCards()`.
    void SortDeckBySequences();
    // Sort by the setting (nothing before the game has started or with `None`), then search.
    void SortCards();
    void SortCardsByValue();
    void SortCardsByColor();
    void ChangeSortingType(SortingMethod method);
    // New layout side, then a re-lay.
    void ChangeHandType(SequenceHorizontalPosition side);
    // The quick scans over any cards (for example the hand plus a candidate card): the hand's melds
    // become the scan's; the result is the scan's loose points. Run `AutomaticFindSequences` after.
    int FindSequencesByColorFirst(std::span<const PlainCard> cards);
    int FindSequencesByValueFirst(std::span<const PlainCard> cards);
    // New round: not started, no melds, nothing remembered (the cards themselves stay).
    void ResetState();

    // ---- Rules that read the melds ----
    // Bit p set when the card at position p lies in a meld.
    uint64_t MeldedMask() const;
    // Points of the hand's loose cards: the deadwood shown on the table.
    int GetDeadwoodPoints() const;
    // Knock, gin and big gin over the allowed discards; `takenFromDiscardPileUid` is the uid of the
    // card taken from the discard pile this turn, or -1. `bestDiscard` is a position in `GetCards()`.
    KnockAnalysis CheckKnock(int takenFromDiscardPileUid = -1) const;
    // The hint's card (null when every card is melded).
    const PlainCard* GetRecommendedDiscardCard(int takenFromDiscardPileUid = -1) const;

private:
    void ApplyQuickScan(std::span<const PlainCard> cards, const QuickScanResult& scan);

    bool m_IsBot;
    std::vector<PlainCard> m_Cards;
    std::vector<CardsSequence> m_Sequences;
    SequencedCardIds m_PreviousSequencedCardIds;
    MeldSearchResult m_LastSearch;
};

}  // namespace gin
