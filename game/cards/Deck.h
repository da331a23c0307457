#pragma once
// The stock of the card table. It owns the 52 card objects of the game (made once per table from
// the packaged card templates), puts them into the round's seeded order at every new round, deals
// the two opening hands and the up-card in a timed sequence, and yields the card of every draw.
// It is also the tap target for drawing and the owner of the table's wrong-move guidance (the tip
// bubble, the rings on cards, the pulsing pass-button frame and the shakes of the piles).
//
// A card belongs to the stock exactly while it is a child of the stock object; the order of the
// children is the order of the stock. A draw takes the first child; the last child is the card
// drawn on top of the pile on screen. The order of a round is a pure function of the round's seed
// and of the card objects' names (see "GinRummy/CardPrefabs/README.md"), which is what lets a saved
// match rebuild its stock from the seed alone.
//
// The stock sits below the match driver and the steering layer in the link order: it reaches the
// driver through `ITableDriver` and `IDeckDriver`, the seat through `ICardTaker`, and the steering
// layer through `IStockSteering` (game/rules/StockSteering.h). Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "game/rules/CardData.h"
#include "game/cards/ITakeCard.h"
#include "game/cards/TableDriver.h"
#include "game/rules/Deal.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class TemplateAsset;
class Text;
}  // namespace engine

namespace gin {

class Card;
class DiscardPile;
class Hand;

// What the stock needs of the match driver beyond `ITableDriver`; the driver implements both.
class IDeckDriver {
public:
    virtual ~IDeckDriver() = default;
    // Allows the match to be saved (set when a deal starts).
    virtual void set_m_CanSaveGameData(bool canSave) = 0;
    // The match's seed: the discard pile is put back into the stock in an order drawn from it.
    virtual int gameRandomSeed() const = 0;

    // The running driver as an IDeckDriver, or null.
    static IDeckDriver* Current() { return dynamic_cast<IDeckDriver*>(ITableDriver::Current()); }
};

class Deck : public engine::MonoBehaviour, public ITakeCard, public IStockPile, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(Deck)
public:
    // The packaged resource folder of the 52 card templates.
    static constexpr const char* kCardPrefabsFolder = "GinRummy/CardPrefabs/";
    static constexpr int kFullDeckCount = 52;
    static constexpr int kCardsPerHand = 10;
    // The pause between two dealt cards, in scaled game time.
    static constexpr float kDealStepTime = 0.12f;
    // The deal runs at this multiple of the game speed.
    static constexpr float kDealTimeScaleFactor = 1.5f;
    // The wait after the up-card has been dealt.
    static constexpr float kAfterUpCardTime = 0.64f;
    // Idle guidance comes back after this many seconds of game time.
    static constexpr float GUIDANCE_TIMEOUT = 8.0f;
    // One half of the flip of a card returning from the discard pile.
    static constexpr float kRefillFlipTime = 0.12f;

    static constexpr const char* kFirstAddCardTrackerKey = "first_AddCardTracker";
    static constexpr const char* kFirstAddUnDoKey = "first_AddUnDo";
    static constexpr const char* kReviewPanelKey = "ReviewPanel";
    // Round wins after which the review prompt is offered once.
    static constexpr int kReviewPromptRoundWins = 15;

    Deck() = default;
    Deck(const Deck& other);

    // ---- scene fields ------------------------------------------------------------------------
    engine::Ref<DiscardPile> m_DiscardPile;
    engine::Ref<engine::GameObject> m_ObjKuang;        // frame behind the count; shown while cards remain
    engine::Ref<engine::Text> m_CardsOnDeckText;       // the number of cards in the stock
    engine::Ref<engine::Image> m_ImgPassBtnKuang;      // guidance frame around the pass button
    engine::Ref<engine::Image> m_ImgKonckBtnKuang;     // guidance frame around the knock button
    engine::Ref<engine::GameObject> m_ObjTips;         // the guidance tip bubble
    engine::Ref<engine::CanvasGroup> m_CanvasGroup;    // fades the tip bubble
    engine::Ref<engine::Text> m_TipsText;              // the tip's text
    engine::Ref<engine::GameObject> m_ObjCardTracker;  // the card-tracker prop button
    engine::Ref<engine::GameObject> m_ObjUnDo;         // the undo prop button

    // ---- state ---------------------------------------------------------------------------------
    // The card templates, loaded once by Init.
    std::vector<std::shared_ptr<engine::TemplateAsset>> cardPrefabs;
    // The 52 card objects; after a reset, in the round's seeded order.
    std::vector<engine::Ref<engine::GameObject>> cardsPool;
    // While set, taps on the stock are ignored (during the deal and a move).
    bool lockTakeCard = false;
    // The card that the human's next stock draw must yield (set by an undo); -1 for none.
    int m_ForceNextPlayerDeckDrawCardID = -1;
    // Runs once when a deal has finished (the match driver's start and each hand's unlock).
    // The round's start-up effects hang on it in the match driver, not here.
    engine::MulticastDelegate<void()> OnCardDealtCB;
    engine::Coroutine guidanceTimeoutCoroutine;
    engine::Vector3 m_OriginalDeckPos;
    engine::Vector3 m_OriginalDiscardPilePos;
    // Per hand, a count of useless draws in a row (see `RecordDrawResult`). Nothing in the game
    // reports draw results yet, so the count stays 0 and no draw is decided by it.
    std::map<const Hand*, int> consecutiveUselessDraws;
    // More useless draws in a row than this make the next plain draw yield a groupable card.
    static constexpr int kUselessDrawsBeforeHelp = 3;
    // Opens the review prompt panel; set by the panel manager (nothing opens while it is unset).
    static inline std::function<void()> OpenReviewPanelCB;

    // ---- set-up and the seeded order --------------------------------------------------------
    // Once: loads the card templates, builds the pool, remembers the piles' home positions and
    // hides the prop buttons. Called when the table panel opens.
    void Init();
    bool isInitialized() const { return m_IsInitialized; }
    // Replaces the card templates (tests, or a table built without the packaged resources).
    void SetCardPrefabs(std::vector<std::shared_ptr<engine::TemplateAsset>> prefabs);
    // Destroys the pool and the stock's children, instantiates every template under the stock,
    // runs each card's Init and shuffles the pool (unseeded).
    void PrepareObjectsPool();
    void ClearExistingCards();
    void ShuffleCards();
    // The round's order: the pool in the seeded order of `seed`, every card back under the stock
    // in that order, taps allowed. False (with an error in the log, the pool left as it was) when
    // the seeded order cannot be built; the round must not be dealt then.
    bool ResetState(int seed);
    // The pool's cards in the seeded order of `seed`: sorted by object name (ordinal), then picked
    // by the seeded permutation. No value when the permutation cannot be built.
    static std::optional<std::vector<engine::GameObject*>> ShuffleFromSeed(int seed,
                                                                           std::vector<engine::GameObject*> list);
    // The live objects of `list` sorted by name, then taken in the order of `indices`. No value
    // unless `indices` is a permutation of the positions of the sorted list.
    static std::optional<std::vector<engine::GameObject*>> SortCardsByIDArray(const std::vector<int>& indices,
                                                                              std::vector<engine::GameObject*> list);
    // Every pool card back under the stock in pool order (local origin, unit scale, the stock's
    // rotation). A pool that lost cards is rebuilt and put back into the round's seeded order.
    void BackCardsToInitialState();
    // The seed of the last successful ResetState (none before the first).
    std::optional<int> currentSeed() const { return m_CurrentSeed; }

    // ---- the deal -------------------------------------------------------------------------------
    // Starts the deal: `handsToDeal` are the seats in play order. Ten passes of one card per hand,
    // then the up-card onto the discard pile. Without `deck` the pool is dealt with the steering
    // layer's prepared hands swapped in; a given `deck` is the dealing list exactly as the caller
    // arranged it (the match driver deals the round value's list). At the end the human's cards
    // turn face up and `OnCardDealtCB` runs.
    void DealCards(const std::vector<Hand*>& handsToDeal, const std::vector<engine::GameObject*>* deck = nullptr);
    // The deal is running.
    bool isDealing() const { return m_IsDealing; }

    // ---- draws ----------------------------------------------------------------------------------
    // ITakeCard: the undo-forced card (human only), else the steered card, else the first child.
    Card* TakeCard(Hand* hand) override;
    // Draws the stock card with id `cardID` into `hand` (the match driver's choice), flying it like
    // any draw. Null when the card is not in the stock or there is no hand.
    Card* TakeChosenCard(Hand* hand, int cardID);
    void ForceNextPlayerDeckDraw(int cardID) { m_ForceNextPlayerDeckDrawCardID = cardID; }
    void ClearForceNextPlayerDeckDraw() { m_ForceNextPlayerDeckDrawCardID = -1; }
    // Resets the count of `hand` after a useful draw, raises it after a useless one.
    void RecordDrawResult(const Hand* hand, const Card* drawnCard, bool wasUseful);
    // The first stock card, in child order, that is groupable with the hand's cards.
    Card* GetGroupableCard(const Hand* hand) const;
    // The hand holds more than one card of its value, or a card of its suit at most 2 ranks away.
    static bool IsCardGroupable(const Card* card, const std::vector<Card*>& handCards);

    // ---- queries ------------------------------------------------------------------------------
    // Suit and value of every stock card, in child order.
    std::vector<CardData> GetAvailableCardsData() const;
    Card* FindCardByIDInDeck(int id) const;
    Card* FindCardInDeck(const CardData& data) const;
    static bool MatchesCardData(const Card* card, const CardData& data);
    // The stock's children that carry a card, in child order.
    std::vector<engine::GameObject*> GetCardsFromDeck() const;
    int GetRemainingCardsNumber() const;
    int GetCardsCount() const { return GetRemainingCardsNumber(); }
    // The card of the last child (drawn on top of the pile), or null.
    Card* GetDeckTopCard() const;

    // ---- upkeep -------------------------------------------------------------------------------
    // An empty stock takes the discard pile back (shuffled from the match seed, flipped face down).
    void CheckIfDeckIsEmpty();
    void ReturnDiscardedCardsToDeck();
    // Deals the card at `index` of `list` onto the discard pile.
    void PutLastCardToDiscardPile(int index, const std::vector<engine::GameObject*>& list);
    void RefreshCardsCountText() override;
    // Shows the card-tracker and undo prop buttons when `canShow` and the round is not the very
    // first of all; hides them otherwise.
    void SetBtnState(bool canShow);
    void TurnOffDeck();
    void FadeDeckCards(bool fade);
    void UnlockHand() { lockTakeCard = false; }

    // ---- input ---------------------------------------------------------------------------------
    void OnPointerDown(engine::PointerEventData& eventData) override;

    // ---- guidance -----------------------------------------------------------------------------
    void TriggerScenario1Guidance(bool canPlayAudio) override;
    void TriggerScenario2Guidance(bool canPlayAudio);
    void TriggerScenario3Guidance(Card* card) override;
    void TriggerScenario4Guidance(Card* card) override;
    void ClearAllGuidanceEffects(bool isGuide) override;
    // Stops a running timeout, then runs `callback` once after GUIDANCE_TIMEOUT of game time.
    void StartGuidanceTimeout(std::function<void()> callback);
    void StopGuidanceTimeout();
    // On the human's turn: the idle timeout of the pass-or-take or the discard phase.
    void CheckAndStartGuidanceTimer();
    void ShowGuidanceTip(const std::string& text, bool canPlayAudio);
    void HideGuidanceTip();
    void StartPassBtnBreathingEffect();
    void StartKonckBtnBreathingEffect();
    void StartDeckTopCardBreathing();
    void Shake();
    // Shakes `target` sideways for 0.5 s and puts it back at `home` (its running tweens end first).
    static void ShakeTransform(engine::Transform* target, engine::Vector3 home);
    // "A", "J", "Q", "K", the number for 2 to 10, "?" for no card.
    static std::string GetCardSymbolText(const Card* card);

    // ---- templates ------------------------------------------------------------------------------
    // "m_DiscardPile", "m_ObjKuang", "m_CardsOnDeckText", "m_ImgPassBtnKuang", "m_ImgKonckBtnKuang",
    // "m_ObjTips", "m_CanvasGroup", "m_TipsText", "m_ObjCardTracker", "m_ObjUnDo": scene references.
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Routine DealCardsRoutine(std::vector<Hand*> handsToDeal, std::vector<engine::GameObject*> deck, bool arranged);
    void FinishDraw(Card* card);
    engine::Routine GuidanceTimeoutRoutine(std::function<void()> callback);
    void FinishDeal(const std::vector<Hand*>& handsToDeal);
    // The seat drawing is the human's.
    static bool IsHumanHand(const Hand* hand);
    // Draw step 2: the card the steering layer picks among the stock's cards, or null.
    Card* GetSteeredCard(bool isHuman) const;
    // Flies a card taken by the forced or steered rule like CardsHolder::TakeCard flies the first.
    void FlyTakenCard(Card* card, Hand* hand, bool isHuman);
    void RegisterCallbackOnLastCardInDeck(Card* card);

    bool m_IsInitialized = false;
    bool m_IsDealing = false;
    std::optional<int> m_CurrentSeed;
};

// Registers the stock's and the discard pile's component types with the engine.
void RegisterStockComponents();

}  // namespace gin
