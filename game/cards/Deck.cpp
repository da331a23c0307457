/*
 * Runs the stock: builds the card objects from templates, orders them by seed, deals the hands and
 * the up-card, serves draws and refills itself from the discard pile. The cards in the stock are
 * the Card children of this transform, while cardsPool refers to the built cards wherever they lie
 * and fixes the round's order. A round goes through ResetState, which orders the pool and brings
 * the cards back, and then DealCards, whose routine keeps the stock locked until FinishDeal. For a
 * draw, TakeCard chooses and sends the card, and FinishDraw handles the upkeep that follows.
 */
#include "game/cards/Deck.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/cards/TemplateProps.h"
#include "game/data/DataEnums.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"
#include "game/rules/Randomizer.h"
#include "game/rules/StockSteering.h"

namespace gin {

namespace {

void PlayTableSound(const char* name) {
    // The singleton is not asked for once the application is quitting; the same guard stands in
    // GameSpeed.
    if (vantor::MonoSingleton::isApplicationQuit()) return;
    if (auto* audio = vantor::AudioMgr::S()) audio->PlaySound(name);
}

// Falls back to 1 when there is no manager, so the time scale computed from it during the deal
// stays at normal speed.
float GameSpeed() {
    if (vantor::MonoSingleton::isApplicationQuit()) return 1.0f;
    GameplayMgr* mgr = GameplayMgr::S();
    return mgr ? mgr->gameSpeed : 1.0f;
}

// Without a steering object the answer is false, so the first-round restrictions and tracking do
// not apply.
bool IsVeryFirstRound() {
    IStockSteering* steering = IStockSteering::Current();
    return steering != nullptr && steering->totalRoundsCount() == 1;
}

std::optional<CardData> DataOf(engine::GameObject* go) {
    if (!go) return std::nullopt;
    if (Card* c = go->GetComponent<Card>()) return c->ToCardData();
    return std::nullopt;
}

// A prepared hand arrives in a random order (keys from the engine's unseeded source, ascending).
void RandomiseOrder(std::optional<std::vector<CardData>>& cards) {
    if (!cards || cards->empty()) return;
    std::vector<std::pair<uint32_t, CardData>> keyed;
    keyed.reserve(cards->size());
    for (const CardData& c : *cards) keyed.emplace_back(engine::Random::NextUInt(), c);
    // Only the random keys are compared, so CardData needs no ordering of its own, and equal keys
    // keep their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) (*cards)[i] = keyed[i].second;
}

}  // namespace

// Copies the scene references and the card templates, but not the pool, the seed, the locks or the
// initialised flag. A copied stock therefore builds card objects of its own instead of sharing
// those of its source. A new reference field has to be added to this list by hand.
Deck::Deck(const Deck& other)
    : MonoBehaviour(other),
      m_DiscardPile(other.m_DiscardPile),
      m_ObjKuang(other.m_ObjKuang),
      m_CardsOnDeckText(other.m_CardsOnDeckText),
      m_ImgPassBtnKuang(other.m_ImgPassBtnKuang),
      m_ImgKonckBtnKuang(other.m_ImgKonckBtnKuang),
      m_ObjTips(other.m_ObjTips),
      m_CanvasGroup(other.m_CanvasGroup),
      m_TipsText(other.m_TipsText),
      m_ObjCardTracker(other.m_ObjCardTracker),
      m_ObjUnDo(other.m_ObjUnDo),
      cardPrefabs(other.cardPrefabs) {}

// ---- set-up ------------------------------------------------------------------------------------

void Deck::Init() {
    // A second run would destroy the cards in play and build new ones, so the flag is set before
    // any work starts.
    if (m_IsInitialized) return;
    m_IsInitialized = true;
    if (cardPrefabs.empty()) {
        std::string folder = kCardPrefabsFolder;
        if (!folder.empty() && folder.back() == '/') folder.pop_back();
        cardPrefabs = engine::Resources::LoadAll<engine::TemplateAsset>(folder);
    }
    PrepareObjectsPool();
    if (engine::Transform* parent = transform()->parent()) m_OriginalDeckPos = parent->localPosition();
    if (m_DiscardPile) m_OriginalDiscardPilePos = m_DiscardPile->transform()->localPosition();
    SetBtnState(false);
}

void Deck::SetCardPrefabs(std::vector<std::shared_ptr<engine::TemplateAsset>> prefabs) {
    cardPrefabs = std::move(prefabs);
}

// Replaces the pool with one new object per usable template. Missing templates and failed
// instantiations are skipped, so the pool can end up smaller than cardPrefabs;
// BackCardsToInitialState checks the count later. The order left here is unseeded, and ResetState
// replaces it.
void Deck::PrepareObjectsPool() {
    ClearExistingCards();
    std::vector<engine::Ref<engine::GameObject>> pool;
    pool.reserve(cardPrefabs.size());
    for (const auto& prefab : cardPrefabs) {
        if (!prefab) continue;
        engine::GameObject* go = engine::Instantiate(*prefab, transform());
        if (!go) continue;
        if (Card* card = go->GetComponent<Card>()) card->Init();
        pool.emplace_back(go);
    }
    cardsPool = std::move(pool);
    ShuffleCards();
}

void Deck::ClearExistingCards() {
    for (auto& ref : cardsPool)
        if (engine::GameObject* go = ref.get()) engine::Object::DestroyImmediate(go);
    cardsPool.clear();
    // Whatever else still hangs under the stock goes too, last child first.
    while (transform()->childCount() > 0) {
        engine::Transform* last = transform()->GetChild(transform()->childCount() - 1);
        // The destruction has to be immediate, because the falling child count is what ends this
        // loop.
        engine::Object::DestroyImmediate(last->gameObject());
    }
}

void Deck::ShuffleCards() {
    Randomizer::ShuffleList(cardsPool);
    engine::Resources::UnloadUnusedAssets();
}

// Applies `indices` to the cards sorted by name, so a seed gives the same order however the pool
// was arranged before. With cards named a, b and c and the indices 2, 0, 1, the result is c, a, b.
std::optional<std::vector<engine::GameObject*>> Deck::SortCardsByIDArray(const std::vector<int>& indices,
                                                                         std::vector<engine::GameObject*> list) {
    std::erase_if(list, [](engine::GameObject* go) { return go == nullptr || go->destroyed(); });
    // Ordinal order of the names: the byte order of the text, independent of any locale.
    std::stable_sort(list.begin(), list.end(),
                     [](const engine::GameObject* a, const engine::GameObject* b) { return a->name() < b->name(); });
    // The sizes are compared after dead entries are dropped, so an index list made for more cards
    // than are left is refused.
    if (indices.size() != list.size()) return std::nullopt;
    std::vector<bool> seen(list.size(), false);
    std::vector<engine::GameObject*> result;
    result.reserve(list.size());
    for (int index : indices) {
        // Equal sizes, indices in range and no repeats together prove a permutation: every card
        // appears exactly once. The indices 0, 0, 2 fail at the second 0.
        if (index < 0 || static_cast<std::size_t>(index) >= list.size() || seen[static_cast<std::size_t>(index)])
            return std::nullopt;
        seen[static_cast<std::size_t>(index)] = true;
        result.push_back(list[static_cast<std::size_t>(index)]);
    }
    return result;
}

std::optional<std::vector<engine::GameObject*>> Deck::ShuffleFromSeed(int seed, std::vector<engine::GameObject*> list) {
    try {
        // Dead entries go before the order is requested, since the number of live cards decides
        // how many indices are needed.
        std::erase_if(list, [](engine::GameObject* go) { return go == nullptr || go->destroyed(); });
        const std::optional<std::vector<int>> indices =
            Randomizer::GetRandomDeckFromSeed(seed, static_cast<int>(list.size()));
        if (!indices) {
            vantor::Log::e("[Deck] no seeded order for seed {0} and {1} cards", seed, static_cast<int>(list.size()));
            return std::nullopt;
        }
        std::optional<std::vector<engine::GameObject*>> ordered = SortCardsByIDArray(*indices, std::move(list));
        if (!ordered) vantor::Log::e("[Deck] the seeded order of seed {0} does not fit the card pool", seed);
        return ordered;
    } catch (const std::exception& ex) {
        // An exception becomes an empty result, so callers have a single failure case to handle.
        vantor::Log::e(ex);
        return std::nullopt;
    }
}

// Prepares the stock for the round of `seed`. If no order can be made it returns false before the
// stored seed, the card positions or the draw lock are changed, so the caller must check the
// result before dealing.
bool Deck::ResetState(int seed) {
    if (cardsPool.empty()) PrepareObjectsPool();
    std::vector<engine::GameObject*> raw;
    raw.reserve(cardsPool.size());
    for (auto& ref : cardsPool) raw.push_back(ref.get());
    std::optional<std::vector<engine::GameObject*>> ordered = ShuffleFromSeed(seed, std::move(raw));
    if (!ordered) {
        vantor::Log::e("[Deck] ResetState: the round of seed {0} cannot be ordered; the stock keeps its cards", seed);
        return false;
    }
    cardsPool.assign(ordered->begin(), ordered->end());
    // Stored before the cards are brought back, because BackCardsToInitialState uses this seed if
    // it has to rebuild the pool.
    m_CurrentSeed = seed;
    BackCardsToInitialState();
    lockTakeCard = false;
    return true;
}

void Deck::BackCardsToInitialState() {
    if (cardsPool.empty()) PrepareObjectsPool();
    // References to destroyed cards are dropped first, so that the count below covers live objects
    // only.
    std::erase_if(cardsPool, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (static_cast<int>(cardsPool.size()) < kFullDeckCount) {
        vantor::Log::w("Card pool has only {0} cards, reinitializing...", static_cast<int>(cardsPool.size()));
        PrepareObjectsPool();
        // The rebuilt pool comes unseeded; the round's order is its seed's, not the shuffle's.
        if (m_CurrentSeed) {
            std::vector<engine::GameObject*> raw;
            for (auto& ref : cardsPool) raw.push_back(ref.get());
            if (auto ordered = ShuffleFromSeed(*m_CurrentSeed, std::move(raw)))
                cardsPool.assign(ordered->begin(), ordered->end());
            else
                vantor::Log::e("[Deck] the rebuilt card pool cannot be put into the order of seed {0}", *m_CurrentSeed);
        }
    }
    for (std::size_t i = 0; i < cardsPool.size(); ++i) {
        engine::GameObject* go = cardsPool[i].get();
        if (!go) {
            vantor::Log::e("'BackCardsToInitialState' - Null card in card pool! " + std::to_string(i));
            continue;
        }
        engine::Transform* t = go->transform();
        t->SetParent(transform(), true);
        t->set_localPosition({0, 0, 0});
        t->set_localScale({1, 1, 1});
        t->set_rotation(transform()->rotation());
        // Moving the cards to the end one by one makes the sibling order equal the pool order. The
        // last card of the pool thus becomes the one GetDeckTopCard returns.
        t->SetAsLastSibling();
    }
    engine::Resources::UnloadUnusedAssets();
}

// ---- the deal --------------------------------------------------------------------------------

void Deck::DealCards(const std::vector<Hand*>& handsToDeal, const std::vector<engine::GameObject*>* deck) {
    std::vector<engine::GameObject*> list;
    if (deck) {
        list = *deck;
    } else {
        for (auto& ref : cardsPool) list.push_back(ref.get());
    }
    // TurnOffDeck may have left the stock inactive.
    gameObject()->SetActive(true);
    RefreshCardsCountText();
    m_IsDealing = true;
    // The routine gets its own copies of both lists, as it runs on after this call has returned.
    // The last argument marks a deck supplied by the caller, whose order is dealt as it stands.
    StartCoroutine(DealCardsRoutine(handsToDeal, std::move(list), deck != nullptr));
    PlayTableSound("card-fa");
    if (IDeckDriver* driver = IDeckDriver::Current()) driver->set_m_CanSaveGameData(true);
}

// The lists are taken by value so that they live in the coroutine's frame; references to the
// caller's vectors could dangle after the first wait.
engine::Routine Deck::DealCardsRoutine(std::vector<Hand*> handsToDeal, std::vector<engine::GameObject*> deck,
                                      bool arranged) {
    lockTakeCard = true;
    SetBtnState(false);
    std::size_t dealIndex = 0;
    co_await engine::WaitForSeconds(kDealStepTime);

    vantor::CustomDataAnalysisTools::Report_loadingEnd_ToStart("5");

    // A supplied deck gets no steering, so its cards are dealt in exactly the given order.
    IStockSteering* steering = arranged ? nullptr : IStockSteering::Current();
    if (steering) {
        const int round = steering->totalRoundsCount();
        std::optional<std::vector<CardData>> humanCards = steering->GetPlayerInitialHand(true, round).handCards;
        std::optional<std::vector<CardData>> opponentCards = steering->GetPlayerInitialHand(false, round).handCards;
        std::optional<CardData> upCard;
        if (IInterferenceSource* mgr = steering->interferenceManager()) upCard = mgr->GetFirstDiscardCard();
        RandomiseOrder(humanCards);
        RandomiseOrder(opponentCards);
        // This has to come before the first card is dealt, since the loop below takes cards
        // strictly from the front of `deck`. Absent hands or an absent up-card are passed on as
        // empty optionals.
        DealPlan::Arrange(deck, humanCards, opponentCards, upCard, DataOf);
    }

    vantor::CustomDataAnalysisTools::Report_loadingEnd_ToStart("6");
    // The faster scale also shortens the scaled waits of the deal; plain game speed is restored
    // after the loop.
    engine::Time::set_timeScale(kDealTimeScaleFactor * GameSpeed());

    ITableDriver* driver = ITableDriver::Current();
    // Without a table driver the first hand in the list stands in for the human's.
    Hand* humanHand = driver ? driver->m_ThisPlayerHand() : (handsToDeal.empty() ? nullptr : handsToDeal.front());
    Hand* otherHand = nullptr;
    for (Hand* h : handsToDeal)
        if (h && h != humanHand) {
            otherHand = h;
            break;
        }

    for (int pass = 0; pass < kCardsPerHand; ++pass) {
        for (std::size_t entry = 0; entry < handsToDeal.size(); ++entry) {
            // The human's hand is served first in each pass, whatever its place in the list. With
            // two valid hands the human gets deck[0], deck[2], deck[4] and so on, and the other
            // hand gets the cards between.
            Hand* hand = entry == 0 ? humanHand : otherHand;
            if (!hand) {
                vantor::Log::e("未找到有效的 Hand 对象");
                // A missing hand is skipped before dealIndex moves, so it uses up no card.
                continue;
            }
            // This leaves only the inner loop; the remaining passes stop at the same test without
            // dealing.
            if (dealIndex >= deck.size()) break;
            engine::GameObject* go = deck[dealIndex++];
            Card* card = go ? go->GetComponent<Card>() : nullptr;
            if (!card) continue;
            go->transform()->SetAsLastSibling();
            float rotation = 0;
            const engine::Vector3 pos = hand->GetNextAvailablePosition(rotation);
            CardsHolder::DealCard(card, CardDestination(hand->transform(), pos, rotation), false);
            // Cards are dealt reversed, and FinishDeal turns the human's cards back when all are
            // out.
            card->SetReverse(true);
            co_await engine::WaitForSeconds(kDealStepTime);
            RefreshCardsCountText();
        }
        // A single hand waits a second step, which takes up the time the other hand's card would
        // have needed.
        if (handsToDeal.size() == 1) co_await engine::WaitForSeconds(kDealStepTime);
    }

    engine::Time::set_timeScale(GameSpeed());
    co_await engine::WaitForSeconds(kDealStepTime);
    RefreshCardsCountText();
    // dealIndex now names the first card not dealt: after 20 cards it is 20, and deck[20] becomes
    // the up-card.
    PutLastCardToDiscardPile(static_cast<int>(dealIndex), deck);
    co_await engine::WaitForSeconds(kAfterUpCardTime);

    FinishDeal(handsToDeal);
}

// Ends the deal in a fixed order: the buttons and the draw lock are released and the human's cards
// turned before OnCardDealtCB runs, so its listeners find a table ready for play.
void Deck::FinishDeal(const std::vector<Hand*>& /*handsToDeal*/) {
    m_IsDealing = false;
    SetBtnState(true);
    lockTakeCard = false;
    RefreshCardsCountText();
    ITableDriver* driver = ITableDriver::Current();
    if (Hand* human = driver ? driver->m_ThisPlayerHand() : nullptr) {
        for (Card* card : human->GetCardsFromZone()) {
            if (!card->isReversed()) continue;
            card->SetReverse(false);
            card->ResetCardPositionAndRotation();
        }
    }
    // The match driver hangs the round's start-up effects (analytics, gifts, guides, prompts) on this.
    OnCardDealtCB.Invoke();
}

// ---- draws -------------------------------------------------------------------------------------

bool Deck::IsHumanHand(const Hand* hand) {
    ITableDriver* driver = ITableDriver::Current();
    return driver != nullptr && hand != nullptr && driver->IsThisGamePlayer(hand->playerOfThisHand());
}

// Returns null when there is no steering, no pick, or no card in the stock that matches the pick.
// TakeCard then moves on to its next source.
Card* Deck::GetSteeredCard(bool isHuman) const {
    IStockSteering* steering = IStockSteering::Current();
    const std::optional<CardData> pick =
        SteeredStockPick(steering ? steering->interferenceManager() : nullptr, GetAvailableCardsData(), isHuman);
    return pick ? FindCardInDeck(*pick) : nullptr;
}

// Takes the first suitable child from the bottom of the stock, without comparing how much the
// candidates would help.
Card* Deck::GetGroupableCard(const Hand* hand) const {
    if (!hand) return nullptr;
    const std::vector<Card*> handCards = hand->GetCardsFromZone();
    for (engine::Transform* child : transform()->children()) {
        Card* candidate = child->gameObject()->GetComponent<Card>();
        if (candidate && IsCardGroupable(candidate, handCards)) return candidate;
    }
    return nullptr;
}

// A card is groupable if the hand has one of its suit at most two ranks away, or at least two
// cards of its rank. For a 7, a 5 or an 8 of the same suit is enough; one other 7 is not, but two
// are.
bool Deck::IsCardGroupable(const Card* card, const std::vector<Card*>& handCards) {
    if (!card) return false;
    int sameValue = 0;
    for (const Card* c : handCards) {
        if (!c) continue;
        if (c->cardValue == card->cardValue) ++sameValue;
        const int gap = static_cast<int>(c->cardValue) - static_cast<int>(card->cardValue);
        if (c->cardColor == card->cardColor && gap != 0 && gap >= -2 && gap <= 2) return true;
    }
    return sameValue > 1;
}

// Sends a chosen card to its hand. For the human it goes to its sorted slot, with a matching
// sibling index; for any other hand it takes the next available position.
void Deck::FlyTakenCard(Card* card, Hand* hand, bool isHuman) {
    if (!card || !hand) return;
    if (isHuman) {
        if (IsVeryFirstRound()) {
            if (GameData* data = GameData::Current(); data && data->reportData)
                data->reportData->IncrementFirstRoundStep();
            vantor::CustomDataAnalysisTools::Report_diy_event("0", card->GetCardNameForTracking());
        }
        float rotation = 0;
        int siblingIndex = 0;
        const engine::Vector3 pos = hand->GetSortedPositionForNewCard(card, rotation, siblingIndex);
        CardsHolder::DealCardWithSiblingIndex(card, CardDestination(hand->transform(), pos, rotation), siblingIndex);
    } else {
        float rotation = 0;
        const engine::Vector3 pos = hand->GetNextAvailablePosition(rotation);
        CardsHolder::DealCard(card, CardDestination(hand->transform(), pos, rotation), false);
    }
}

// Draws one particular card, bypassing the forced draw, the steering and the help for useless
// draws, and leaving their state alone. Returns null if the stock does not hold that ID or there
// is no hand.
Card* Deck::TakeChosenCard(Hand* hand, int cardID) {
    Card* card = FindCardByIDInDeck(cardID);
    if (!card || !hand) return nullptr;
    FlyTakenCard(card, hand, IsHumanHand(hand));
    FinishDraw(card);
    return card;
}

void Deck::FinishDraw(Card* card) {
    if (card) card->transform()->SetAsLastSibling();
    // This runs even when no card was drawn, so a stock that was already empty still gets its
    // refill.
    CheckIfDeckIsEmpty();
    if (card) {
        card->StopSequenceIndicatorBreathingEffect();
        card->ResetSequenceIndicator();
        card->NormalColorCard();
        card->RegisterAction(Draggable::Action(this, &Deck::RefreshCardsCountText));
    }
}

// Tries the sources in order of priority: the forced card (human only), the steered card, a
// helpful card after too many useless draws, and finally the ordinary draw by CardsHolder. A
// source is consulted only if those before it gave nothing.
Card* Deck::TakeCard(Hand* hand) {
    const bool isHuman = IsHumanHand(hand);
    Card* card = nullptr;
    bool chosen = false;

    if (isHuman && m_ForceNextPlayerDeckDrawCardID >= 0) {
        card = FindCardByIDInDeck(m_ForceNextPlayerDeckDrawCardID);
        if (!card)
            vantor::Log::w("[Undo] ForceNextPlayerDeckDrawCardID={0} not found in Deck, fallback to normal draw.",
                           m_ForceNextPlayerDeckDrawCardID);
        // The forced ID counts for one draw and is cleared even if the card was not found.
        // Negative means none is set, so 0 is a usable ID.
        m_ForceNextPlayerDeckDrawCardID = -1;
        chosen = card != nullptr;
    }
    if (!chosen) {
        card = GetSteeredCard(isHuman);
        chosen = card != nullptr;
    }
    if (!chosen && hand) {
        int& count = consecutiveUselessDraws[hand];
        // The comparison is strict: with a limit of 3, help would start once the count is 4. The
        // count returns to zero even if no groupable card turns up, so the next attempt waits for
        // a new streak.
        if (count > kUselessDrawsBeforeHelp) {
            card = GetGroupableCard(hand);
            chosen = card != nullptr;
            count = 0;
        }
    }

    // A chosen card can only be flown to a hand; without one the draw falls through to
    // CardsHolder.
    if (chosen && hand) {
        FlyTakenCard(card, hand, isHuman);
    } else {
        card = CardsHolder::TakeCard(transform(), hand, true);
    }
    FinishDraw(card);
    return card;
}

// Feeds the streak that TakeCard reads, kept separately for each hand. The caller decides what was
// useful: one useful draw sets the count to zero, any other adds one.
void Deck::RecordDrawResult(const Hand* hand, const Card* /*drawnCard*/, bool wasUseful) {
    if (!hand) return;
    int& count = consecutiveUselessDraws[hand];
    count = wasUseful ? 0 : count + 1;
}

// ---- queries -----------------------------------------------------------------------------------

std::vector<CardData> Deck::GetAvailableCardsData() const {
    std::vector<CardData> out;
    for (engine::Transform* child : transform()->children())
        if (Card* c = child->gameObject()->GetComponent<Card>()) out.push_back(c->ToCardData());
    return out;
}

Card* Deck::FindCardByIDInDeck(int id) const {
    for (engine::Transform* child : transform()->children())
        if (Card* c = child->gameObject()->GetComponent<Card>(); c && c->cardID() == id) return c;
    return nullptr;
}

Card* Deck::FindCardInDeck(const CardData& data) const {
    for (engine::Transform* child : transform()->children())
        if (Card* c = child->gameObject()->GetComponent<Card>(); c && MatchesCardData(c, data)) return c;
    return nullptr;
}

// Compares suit and rank, not the object's identity, so any copy of the card matches and
// FindCardInDeck returns the first in child order.
bool Deck::MatchesCardData(const Card* card, const CardData& data) {
    return card != nullptr && card->cardColor == data.color && card->cardValue == data.value;
}

std::vector<engine::GameObject*> Deck::GetCardsFromDeck() const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->GetComponent<Card>()) out.push_back(child->gameObject());
    return out;
}

// Counts the Card children at this moment; a card leaves the count once it has been moved to
// another parent.
int Deck::GetRemainingCardsNumber() const { return static_cast<int>(GetCardsFromDeck().size()); }

// Looks at the last child alone, so the result is null if that child carries no Card, even with
// cards beneath it.
Card* Deck::GetDeckTopCard() const {
    if (transform()->childCount() == 0) return nullptr;
    return transform()->GetChild(transform()->childCount() - 1)->gameObject()->GetComponent<Card>();
}

// ---- upkeep ------------------------------------------------------------------------------------

void Deck::CheckIfDeckIsEmpty() {
    if (GetRemainingCardsNumber() == 0) ReturnDiscardedCardsToDeck();
}

void Deck::ReturnDiscardedCardsToDeck() {
    DiscardPile* pile = m_DiscardPile.get();
    if (!pile) return;
    std::vector<Card*> cards = pile->GetCardsFromZone();
    if (cards.empty()) return;
    // The refill is shuffled from the game's seed, so the same pile in the same order comes back
    // in the same order. Without a driver the seed is 0.
    const int seed = IDeckDriver::Current() ? IDeckDriver::Current()->gameRandomSeed() : 0;
    Randomizer::ShuffleArrayFromSeed(std::span<Card*>(cards), seed);
    const CardDestination destination(transform(), transform()->position(), 0);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        CardsHolder::DealCard(card, destination, false);
        card->RotateCard(kRefillFlipTime);
        // One callback is enough, as the count needs refreshing once for the whole refill.
        if (i + 1 == cards.size()) RegisterCallbackOnLastCardInDeck(card);
    }
}

void Deck::RegisterCallbackOnLastCardInDeck(Card* card) {
    if (!card) return;
    // Refreshes the count once, when the last returning card has turned over. The entry is named
    // by (stock, card), so it can take itself out of the card's list.
    engine::Ref<Card> cardRef(card);
    // Stock and card are held through Refs because either may be destroyed before the card has
    // turned over. The raw `owner` pointer serves only as part of the entry's key and is not
    // dereferenced here.
    engine::Ref<Deck> self(this);
    const void* owner = this;
    card->OnReverseAnimationFinishCB.Add(engine::Delegate<void()>::Bind(owner, card, [cardRef, self, owner] {
        if (self) self->RefreshCardsCountText();
        // The empty lambda is there to form the key for Remove; its body is not meant to run.
        if (Card* c = cardRef.get()) c->OnReverseAnimationFinishCB.Remove(engine::Delegate<void()>::Bind(owner, c, [] {}));
    }));
}

void Deck::PutLastCardToDiscardPile(int index, const std::vector<engine::GameObject*>& list) {
    DiscardPile* pile = m_DiscardPile.get();
    // When the deal used up the deck, `index` equals the list's size and no up-card is placed.
    if (!pile || index < 0 || static_cast<std::size_t>(index) >= list.size() || !list[static_cast<std::size_t>(index)])
        return;
    Card* card = list[static_cast<std::size_t>(index)]->GetComponent<Card>();
    if (!card) return;
    CardsHolder::DealCard(card, CardDestination(pile->transform(), pile->transform()->position(), 0), false);
}

void Deck::RefreshCardsCountText() {
    const int count = GetRemainingCardsNumber();
    // An empty stock shows no number at all instead of 0, and its frame is hidden with it.
    if (engine::Text* text = m_CardsOnDeckText.get()) text->set_text(count > 0 ? std::to_string(count) : std::string());
    if (engine::GameObject* frame = m_ObjKuang.get()) frame->SetActive(count > 0);
}

void Deck::SetBtnState(bool canShow) {
    // In the very first round both buttons stay hidden, even when the deal ends and asks for them.
    const bool show = canShow && !IsVeryFirstRound();
    if (engine::GameObject* b = m_ObjCardTracker.get()) b->SetActive(show);
    if (engine::GameObject* b = m_ObjUnDo.get()) b->SetActive(show);
}

void Deck::TurnOffDeck() { gameObject()->SetActive(false); }

void Deck::FadeDeckCards(bool fade) {
    for (engine::GameObject* go : GetCardsFromDeck()) {
        Card* card = go->GetComponent<Card>();
        if (fade)
            card->DisableColorCard();
        else
            card->NormalColorCard();
    }
}

// ---- input -------------------------------------------------------------------------------------

void Deck::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    ITableDriver* driver = ITableDriver::Current();
    // Presses are ignored while a deal or an earlier move holds the lock, and while the current
    // player is still in action.
    if (lockTakeCard || !driver) return;
    ITablePlayer* current = driver->currentPlayer();
    if (current && current->inAction()) return;

    // The phases are tested in order and the first match wins. When a discard or a pass-or-take
    // decision is due, the press only shows guidance and shakes the stock. If no branch applies,
    // it does nothing.
    if (driver->IsValidTimeToDiscard()) {
        ClearAllGuidanceEffects(false);
        TriggerScenario2Guidance(true);
        Shake();
    } else if (driver->IsPassOrTakePhase()) {
        ClearAllGuidanceEffects(false);
        TriggerScenario1Guidance(true);
        Shake();
    } else if (driver->IsValidTimeToTakeCard() || driver->IsTakeFromStockPilePhase()) {
        driver->MarkPlayerAction();
        // The cast gives null for a missing player or one that cannot take cards; no card is drawn
        // then and the piles stay unlocked.
        auto* taker = dynamic_cast<ICardTaker*>(current);
        Card* card = taker ? taker->TakeCard(this) : nullptr;
        ClearAllGuidanceEffects(false);
        // Both piles stay locked until the move finishes; a draw that gave nothing started no move.
        if (card) {
            lockTakeCard = true;
            if (DiscardPile* pile = m_DiscardPile.get()) pile->lockTakeCard = true;
        }
    } else if (driver->IsThisGamePlayer()) {
        ClearAllGuidanceEffects(false);
        TriggerScenario1Guidance(true);
        Shake();
    }
}

// ---- templates ---------------------------------------------------------------------------------

void Deck::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    MonoBehaviour::ReadProperties(props, ctx);
    // Values are read into local pointers and stored only when found, so a key that yields nothing
    // leaves the field as it was.
    engine::GameObject* go = nullptr;
    DiscardPile* pile = nullptr;
    props::ReadRef<DiscardPile>(props, "m_DiscardPile", ctx, pile);
    if (pile) m_DiscardPile = pile;
    auto readObject = [&](const char* key, engine::Ref<engine::GameObject>& out) {
        // Reset on each call because `go` is shared: otherwise a key without a value would pick up
        // the object read before it.
        go = nullptr;
        props::ReadRef<engine::GameObject>(props, key, ctx, go);
        if (go) out = go;
    };
    readObject("m_ObjKuang", m_ObjKuang);
    readObject("m_ObjTips", m_ObjTips);
    readObject("m_ObjCardTracker", m_ObjCardTracker);
    readObject("m_ObjUnDo", m_ObjUnDo);
    engine::Text* text = nullptr;
    props::ReadRef<engine::Text>(props, "m_CardsOnDeckText", ctx, text);
    if (text) m_CardsOnDeckText = text;
    text = nullptr;
    props::ReadRef<engine::Text>(props, "m_TipsText", ctx, text);
    if (text) m_TipsText = text;
    engine::Image* image = nullptr;
    props::ReadRef<engine::Image>(props, "m_ImgPassBtnKuang", ctx, image);
    if (image) m_ImgPassBtnKuang = image;
    image = nullptr;
    props::ReadRef<engine::Image>(props, "m_ImgKonckBtnKuang", ctx, image);
    if (image) m_ImgKonckBtnKuang = image;
    engine::CanvasGroup* cg = nullptr;
    props::ReadRef<engine::CanvasGroup>(props, "m_CanvasGroup", ctx, cg);
    if (cg) m_CanvasGroup = cg;
}

// Passes the scene references through the map. cardPrefabs is left out, as it holds shared
// template assets and not scene objects. A new reference field needs a line here as well as in
// ReadProperties and the copy constructor.
void Deck::RemapReferences(const engine::ReferenceMap& map) {
    MonoBehaviour::RemapReferences(map);
    m_DiscardPile = map.Remap(m_DiscardPile.get());
    m_ObjKuang = map.Remap(m_ObjKuang.get());
    m_CardsOnDeckText = map.Remap(m_CardsOnDeckText.get());
    m_ImgPassBtnKuang = map.Remap(m_ImgPassBtnKuang.get());
    m_ImgKonckBtnKuang = map.Remap(m_ImgKonckBtnKuang.get());
    m_ObjTips = map.Remap(m_ObjTips.get());
    m_CanvasGroup = map.Remap(m_CanvasGroup.get());
    m_TipsText = map.Remap(m_TipsText.get());
    m_ObjCardTracker = map.Remap(m_ObjCardTracker.get());
    m_ObjUnDo = map.Remap(m_ObjUnDo.get());
}

}  // namespace gin
