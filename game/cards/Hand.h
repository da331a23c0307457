#pragma once
// A player's hand on the table: a drop zone whose children are its cards (left to right) and the
// placeholder slots of cards flying in. It lays the cards out as a fan, keeps them sorted, runs
// the meld search of its `HandModel` whenever its content or order changes and then applies the
// result (child order, each card's meld and colour), and carries a deadwood counter (`Deadwood`).
// The computer's hand is the same class with `isBot` set; its view is `BotHand`.
//
// Nothing can be dropped on a hand. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/math/Vector.h"
#include "game/cards/DropZone.h"
#include "game/cards/HandModel.h"
#include "game/cards/IResettable.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace gin {

class Card;
class Deadwood;
class ITablePlayer;
class TableSequence;

class Hand : public DropZone, public IResettable {
    ENGINE_COMPONENT(Hand)
public:
    static constexpr float kHumanSpacingFactor = 1.12f;
    static constexpr float kBotSpacingFactor = 0.7f;
    static constexpr float kHighlightHeight = 150.0f;
    static constexpr float kHighlightTime = 0.3f;
    static constexpr int kHighlightBreaths = 10;

    // Runs at the end of every re-lay of the fan; the deadwood counter recounts on it.
    engine::MulticastDelegate<void()> OnCardsPositionRefreshCB;
    // The computer's hand (a scene value).
    bool isBot = false;
    SortingMethod sortingMethod = SortingMethod::Values;
    // Discards made from this hand this round.
    int discardedCardCount = 0;
    // Whether a card leaving the hand starts a meld search; a drag clears it while it runs.
    bool enableAutoSortOnUnparent = true;
    float handWidth = 0;
    float cardFitSpeed = 0.25f;
    float spacePerCard = 0;
    float centerOffsetX = 0;
    float twistPerCard = 0;
    float startTwist = 0;
    bool gameIsStarted = false;
    // Total tilt of the human's fan, degrees.
    int maxAngle = 10;

    // The seat holding the hand; setting it also makes this the seat's hand.
    ITablePlayer* playerOfThisHand() const { return m_Player; }
    void set_playerOfThisHand(ITablePlayer* player);

    // ---- Set-up, reset, locking ----
    void Init() override;
    void RegisterResetable() override;
    void ResetState() override;
    void LockHand();
    // Unlocks the hand when `deck` (the stock component) has dealt; subscribed exactly once.
    // The stock calls `UnlockHand` through its OnCardDealtCB; pass that list here.
    void RegisterCardDealtCallback(engine::MulticastDelegate<void()>* onCardDealtCB);
    void UnlockHand();
    void UnlockAiHand();

    // ---- Cards and melds ----
    // The melded cards, in child order.
    std::vector<Card*> GetSequencedCards() const;
    // The loose cards, highest rank first, equal ranks in child order.
    std::vector<Card*> GetNotSequencedCards() const;
    const std::vector<std::shared_ptr<TableSequence>>& GetSequencesList() const { return sequencesList; }
    bool IsThisCardIsInAnySequence(const engine::Transform* cardTransform) const;
    // The first card with that id among `thisHandCards` (the hand's cards when null), or null.
    Card* GetCardFromHand(int cardID, const std::vector<Card*>* thisHandCards = nullptr) const;
    void ZoomCard(int cardID);
    // The meld search: chooses and applies the melds, then re-lays the hand by them.
    void AutomaticFindSequences();
    // Re-lays the hand by its melds (loose block sorted; melds left or right by the setting).
    void SortDeckBySequences();
    int GetSequencesScore() const;
    // The quick scans over any cards (the hand's plus a candidate card): the hand's melds become the
    // scan's; the result is the scan's loose points. Run AutomaticFindSequences afterwards.
    int FindSequencesByColorFirst(const std::vector<Card*>& cards);
    int FindSequencesByValueFirst(const std::vector<Card*>& cards);
    // Clears every card's overlay and meld.
    static void ClearAllSequenceStates(const std::vector<Card*>& cards);
    // Whether `targetCard` lies in a block of three or more consecutive ranks of its suit among
    // `allCards` (false when it is not among them).
    static bool CanCardFormRun(const Card* targetCard, const std::vector<Card*>& allCards);

    // ---- Deadwood, knock, hint ----
    int GetDeadwoodScore();
    bool CanWinThisGame() const;
    void RunDeadwoodScoreAnimation(engine::Delegate<void()> onCompleteCallback);
    void StopDeadwoodScoreAnimation();
    // The card the seat took from the discard pile this turn (it may not go back), or null.
    Card* GetCardTakenFromDiscardPile() const;
    // Knock, gin and big gin over the allowed discards of the current cards.
    KnockAnalysis AnalyseKnock() const;
    // Clears the hint marks, then the recommended discard (null when every card is melded).
    Card* ShowHint();
    void ClearHint();
    Deadwood* deadwood() const { return m_Deadwood.get(); }

    // ---- Cards entering and leaving ----
    void AssignNewChild(engine::Transform* child) override;
    void AssignNewChild(engine::Transform* child, int cardOrder) override;
    virtual void ShowCard(engine::Transform* child);
    void UnparentChild(engine::Transform* child, engine::Transform* newParent) override;
    void RegisterReorderAction(Card* card);
    void UnregisterReorderAction(Card* card);
    void SetAutoSortOnUnparent(bool enable) { enableAutoSortOnUnparent = enable; }
    void OnDropEvent(engine::PointerEventData& eventData) override;
    virtual int GetLastAvailableBeforeSequencesPosition() const;

    // ---- Layout ----
    void CalculateSpaceAndRotationParameters(int startSize);
    void ReorderChildren();
    void ReorderChildren(float animTime);
    virtual float GetScaleFactor(bool isSequencedCard) const;
    virtual float GetPositionFactor(bool isSequencedCard) const;
    virtual float GetVerticalOffset(bool isSequencedCard) const;
    float GetFanAngle() const { return isBot ? 0.0f : static_cast<float>(maxAngle); }
    // The fan's tilt of a slot after `normalCards` loose and `sequencedCards` melded slots (melded
    // cards tilt like loose ones), times `scaleFactor` (1 in the fan; the hand's local y scale for
    // the tilt a flying card is given).
    float CalculateCardTwist(int normalCards, int sequencedCards, float scaleFactor) const;
    // How far the human's fan lowers a card of tilt `cardAngle` at raw x `cardXPosition`: the arc
    // drops with the distance from the hand's centre in proportion to the tilt (0 or below).
    float CalculateCardHeight(float cardAngle, float cardXPosition) const;
    // The local point of a slot after L loose and M melded slots (the fan's formula).
    engine::Vector3 SlotLocalPosition(int looseBefore, int meldedBefore, bool melded) const;
    float SlotTilt(int looseBefore, int meldedBefore) const;
    // World position (and tilt) of a card appended to the loose part.
    engine::Vector3 GetNextAvailablePosition(float& cardRotation) const;
    // World position, tilt and child index of a drawn card at its sorted place; keeps a
    // placeholder slot for it there.
    engine::Vector3 GetSortedPositionForNewCard(Card* newCard, float& cardRotation, int& targetSiblingIndex);
    engine::GameObject* CreatePlaceholder(Card* card, int siblingIndex);
    void RemovePlaceholder(Card* card);
    void RemovePlaceholderSilently(Card* card);
    engine::GameObject* GetPlaceholder(const Card* card) const;
    void ClearAllPlaceholders();
    int placeholderCount() const { return static_cast<int>(cardPlaceholders.size()); }

    // ---- Sorting ----
    void SortCards();
    void SortCardsByValue();
    void SortCardsByColor();
    void ChangeSortingType(SortingMethod method);
    void ChangeHandType();
    // Each card's child index becomes its index in the list.
    static void SyncCardPostion(const std::vector<Card*>& cards);
    void SyncAndReorderCards(const std::vector<Card*>& cards);
    // The cards with these ids (in this order) become the child order, then the meld search runs,
    // then `cardAction`. An id the hand lacks is logged and skipped.
    void ReorderCards(const std::vector<int>& handCardsState, const std::function<void()>& cardAction);
    // Melds of kind `sortType` first (stable); that becomes the meld list. Returns their cards in order.
    std::vector<Card*> SortSequences(TypeOfSequence sortType);

    // ---- Other ----
    void UpdateCardTracker();
    void HighlightCardsByValue(CardValue cardValue);

    const HandModel& model() const { return m_Model; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    bool IsHumanHand() const { return !isBot; }
    // The model's cards become the hand's cards in child order; false when the rules refuse them.
    bool LoadModel(const std::vector<Card*>& cards);
    void ApplyModelSequences(const std::vector<Card*>& cards);
    void OnDestroy() override;
    void KillSequences();
    // Whether a child counts as a slot of the fan (a card or a placeholder).
    static bool IsSlot(const engine::Transform* child);

    std::map<int, engine::Ref<engine::GameObject>> cardPlaceholders;  // by the card's instance id
    std::vector<std::shared_ptr<TableSequence>> sequencesList;
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<Deadwood> m_Deadwood;
    ITablePlayer* m_Player = nullptr;
    HandModel m_Model;
};

// The computer's hand: always face down, never touched, melds neither drawn together nor moved,
// and a new card always goes to the end of the fan.
class BotHand : public Hand {
    ENGINE_COMPONENT(BotHand)
public:
    void UnlockZone() override { LockZone(); }
    void ShowCard(engine::Transform* child) override;
    float GetScaleFactor(bool) const override { return 1.0f; }
    float GetPositionFactor(bool) const override { return 1.0f; }
    float GetVerticalOffset(bool) const override { return 0.0f; }
    int GetLastAvailableBeforeSequencesPosition() const override;
};

}  // namespace gin
