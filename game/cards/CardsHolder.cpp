/*
 * Moves single cards between piles, hands and the shared layer. TakeCard picks a card from a pile,
 * reports the draw, asks the hand for a position and passes both to one of the deal methods, which
 * store the destination on the card and start its flight. The layer is looked up on demand and
 * kept in one static reference shared by all callers.
 */
#include "game/cards/CardsHolder.h"

#include "engine/core/GameObject.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/text/Log.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/cards/Card.h"
#include "game/cards/Hand.h"
#include "game/cards/TableDriver.h"
#include "game/cards/TableSequence.h"
#include "game/data/DataServices.h"
#include "game/data/GameData.h"

namespace gin {

namespace {
// Filled by AssignCardHolder on first use and emptied by ResetCardHolder.
engine::Ref<engine::Transform> s_CardHolder;

void PlayCardTake() {
    // Checked before the audio manager is requested, so no sound is started while the application
    // is quitting.
    if (vantor::MonoSingleton::isApplicationQuit()) return;
    if (auto* audio = vantor::AudioMgr::S()) audio->PlaySound(CardsHolder::kCardTakeSound);
}

}  // namespace

void CardsHolder::ReportFirstRoundDrawDiyEvent(Hand* hand, Card* card, bool fromDeck) {
    ITableDriver* driver = ITableDriver::Current();
    // Draws by anyone but this device's player are not reported, nor is anything without a running
    // table.
    if (!card || !hand || !driver || !driver->IsThisGamePlayer(hand->playerOfThisHand())) return;
    auto& rounds = DataServices::S().totalRoundsCount;
    // The counter must read exactly 1; at 0 or from 2 on nothing is counted or reported.
    if (!rounds || rounds() != 1) return;
    if (GameData* data = GameData::Current(); data && data->reportData) data->reportData->IncrementFirstRoundStep();
    vantor::CustomDataAnalysisTools::Report_diy_event(fromDeck ? "0" : "1", card->GetCardNameForTracking());
}

void CardsHolder::KillSequences(std::vector<std::shared_ptr<TableSequence>>& sequences) {
    // Dissolving clears each card's meld; take the list first so nothing sees it half dissolved.
    const std::vector<std::shared_ptr<TableSequence>> melds = std::move(sequences);
    sequences.clear();
    for (const auto& s : melds)
        if (s) s->DestroySequence();
}

int CardsHolder::GetSequencesScore(const std::vector<std::shared_ptr<TableSequence>>& sequences) {
    int sum = 0;
    for (const auto& s : sequences)
        if (s) sum += s->GetSequenceDeadwoodScore();
    return sum;
}

engine::Transform* CardsHolder::cardHolder() {
    AssignCardHolder();
    return s_CardHolder.get();
}

void CardsHolder::AssignCardHolder() {
    // A failed lookup is not remembered, so the next call searches again.
    if (s_CardHolder) return;
    if (engine::GameObject* go = engine::GameObject::FindWithTag(Draggable::kCardHolderTag)) s_CardHolder = go->transform();
}

void CardsHolder::ResetCardHolder() { s_CardHolder.reset(); }

void CardsHolder::DealCard(Card* card, const CardDestination& destination, bool isFaPai) {
    DealCard(card, destination, cardHolder(), isFaPai);
}

void CardsHolder::DealCard(Card* card, const CardDestination& destination, engine::Transform* parent, bool isFaPai) {
    if (!card) return;
    if (!isFaPai) PlayCardTake();
    // Set before MoveCard, which is given only the time and flags and no target of its own.
    card->cardDestination = destination;
    // Without a parent the card keeps its present scale.
    if (parent) card->transform()->set_localScale(parent->localScale());
    card->MoveCard(kDealFlightTime, true, false);
}

void CardsHolder::DealCardWithSiblingIndex(Card* card, const CardDestination& destination, int siblingIndex) {
    if (!card) return;
    PlayCardTake();
    card->cardDestination = destination;
    // The scale comes from the parent the card will land under, not from the layer as in the plain
    // DealCard.
    if (engine::Transform* parent = destination.parentToReturnTo.get())
        card->transform()->set_localScale(parent->localScale());
    card->MoveCardWithSiblingIndex(kTakeFlightTime, siblingIndex, true, false);
}

void CardsHolder::SetCardHolderAsParent(Card* card) {
    if (!card) return;
    card->SetCardParent(cardHolder(), true);
}

void CardsHolder::StopCardsDragging() {
    if (engine::Transform* layer = cardHolder()) layer->gameObject()->BroadcastMessage("ForceStopDrag");
}

Card* CardsHolder::GetFirstAvailableCardFromDeck(const engine::Transform* pile) {
    if (!pile) return nullptr;
    // Children that carry no card are passed over; a null or cardless pile gives null.
    for (engine::Transform* child : pile->children())
        if (Card* c = child->gameObject()->GetComponent<Card>()) return c;
    return nullptr;
}

Card* CardsHolder::GetFirstAvailableCardFromDiscardPile(const engine::Transform* pile) {
    if (!pile) return nullptr;
    const auto& children = pile->children();
    // Walks backwards, because the card added last lies on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Card* c = (*it)->gameObject()->GetComponent<Card>()) return c;
    return nullptr;
}

Card* CardsHolder::TakeCard(engine::Transform* pile, Hand* hand, bool fromDeck) {
    Card* card = fromDeck ? GetFirstAvailableCardFromDeck(pile) : GetFirstAvailableCardFromDiscardPile(pile);
    // A missing hand is handled like an empty pile: logged, and nothing moves.
    if (!card || !hand) {
        vantor::Log::e("There is no Card to take");
        return nullptr;
    }
    ReportFirstRoundDrawDiyEvent(hand, card, fromDeck);
    ITableDriver* driver = ITableDriver::Current();
    if (driver && driver->IsThisGamePlayer(hand->playerOfThisHand())) {
        float rotation = 0;
        int siblingIndex = 0;
        // The hand fills in rotation and siblingIndex by reference, so this call must come before
        // the destination is built from them.
        const engine::Vector3 pos = hand->GetSortedPositionForNewCard(card, rotation, siblingIndex);
        DealCardWithSiblingIndex(card, CardDestination(hand->transform(), pos, rotation), siblingIndex);
    } else {
        float rotation = 0;
        // For the other player's hand no sorted slot is requested, just the next free position.
        // Passing false for isFaPai lets the take sound play, as it does in the branch above.
        const engine::Vector3 pos = hand->GetNextAvailablePosition(rotation);
        DealCard(card, CardDestination(hand->transform(), pos, rotation), false);
    }
    return card;
}

}  // namespace gin
