/*
 * Drives one player's fan of cards, with the hand's child order as the shared state that every
 * step reads and rewrites. When content or order changes, the cards are copied into plain values
 * and the hand model searches them for melds. The chosen melds are mapped back to the table cards
 * by instance id. The child order is then rewritten around those melds and the cards are tweened
 * to slots computed from what lies to their left. Sorting and searching do nothing until an unlock
 * sets `gameIsStarted`, and `Init` must run first because the layout needs the hand's width.
 */
#include "game/cards/Hand.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/scene/AnimationExtension.h"
#include "framework/core/text/Log.h"
#include "game/cards/Card.h"
#include "game/cards/CardHintSystem.h"
#include "game/cards/CardsExtensions.h"
#include "game/cards/CardsHolder.h"
#include "game/rules/Constants.h"
#include "game/cards/Deadwood.h"
#include "game/cards/TableDriver.h"
#include "game/cards/TableSequence.h"
#include "game/cards/TemplateProps.h"
#include "game/data/GameplayMgr.h"

namespace gin {

namespace {
// A setting of 0 puts the melds on the left and any other value puts them on the right.
SequenceHorizontalPosition LayoutSide() {
    return GameplayMgr::sequenceHorizontalPosition() != 0 ? SequenceHorizontalPosition::Right
                                                          : SequenceHorizontalPosition::Left;
}

// Keeps the order, so index i means the same card in both lists. The knock and hint code relies on
// this when it passes positions to the rules and gets one back. The list must hold no null.
std::vector<PlainCard> Plain(const std::vector<Card*>& cards) {
    std::vector<PlainCard> out;
    out.reserve(cards.size());
    for (Card* c : cards) out.push_back(c->ToPlain());
    return out;
}

// The way back from a plain card to its table card. An id that is not in `cards` gives null, and
// the callers then skip that card.
Card* ByUid(const std::vector<Card*>& cards, int uid) {
    for (Card* c : cards)
        if (c->GetInstanceID() == uid) return c;
    return nullptr;
}

// Subscriptions are removed by building the delegate again, so two delegates made from the same
// hand and method must compare equal.
engine::Delegate<void()> LockHandDelegate(Hand* h) { return engine::Delegate<void()>(h, &Hand::LockHand); }
engine::Delegate<void()> UnlockHandDelegate(Hand* h) { return engine::Delegate<void()>(h, &Hand::UnlockHand); }
engine::Delegate<void()> ReorderDelegate(Hand* h) {
    // The cast picks the overload without arguments, as the bare name also fits
    // `ReorderChildren(float)`.
    return engine::Delegate<void()>(h, static_cast<void (Hand::*)()>(&Hand::ReorderChildren));
}
}  // namespace

void Hand::set_playerOfThisHand(ITablePlayer* player) {
    m_Player = player;
    if (player) player->set_myHand(this);
}

// ---- Set-up, reset, locking ----

void Hand::Init() {
    sortingMethod = SortingMethodFromSetting(GameplayMgr::TargetDeadWoodSort());
    // The model is rebuilt here from `isBot`, so that flag must have its final value before this
    // call.
    m_Model = HandModel(isBot);
    DropZone::Init();
    cardFitSpeed = 0.25f;
    RegisterResetable();
    m_Deadwood = gameObject()->GetComponent<Deadwood>();
    // Removing before adding keeps a single subscription if `Init` runs again.
    ITableDriver::OnGameFinishedCB.Remove(LockHandDelegate(this));
    ITableDriver::OnGameFinishedCB.Add(LockHandDelegate(this));
    m_RectTransform = dynamic_cast<engine::RectTransform*>(transform());
    // Must be set before `ResetState`, which derives the card spacing from it. Without a
    // RectTransform the width is 0, so the spacing is 0 as well.
    handWidth = m_RectTransform ? m_RectTransform->rect().width : 0.0f;
    ResetState();
}

// The callback list is static and can outlive the hand, so leaving the delegate in it would call a
// destroyed object.
void Hand::OnDestroy() { ITableDriver::OnGameFinishedCB.Remove(LockHandDelegate(this)); }

void Hand::RegisterResetable() {
    if (ITableDriver* driver = ITableDriver::Current()) driver->RegisterResettable(this);
}

void Hand::ResetState() {
    gameIsStarted = false;
    LockZone();
    KillSequences();
    ClearAllPlaceholders();
    // No cards may be in the hand yet, so the fan is measured for a full starting hand instead of
    // for the children present.
    CalculateSpaceAndRotationParameters(Constants::CARDS_IN_START_HAND);
    discardedCardCount = 0;
    m_Model.ResetState();
}

// Besides locking the zone, clearing the flag stops all sorting and meld searches until the next
// unlock.
void Hand::LockHand() {
    gameIsStarted = false;
    LockZone();
}

void Hand::RegisterCardDealtCallback(engine::MulticastDelegate<void()>* onCardDealtCB) {
    if (!onCardDealtCB) return;
    onCardDealtCB->Remove(UnlockHandDelegate(this));
    onCardDealtCB->Add(UnlockHandDelegate(this));
}

void Hand::UnlockHand() {
    // Must come first, since both `SortCards` and `AutomaticFindSequences` return at once while
    // the flag is clear.
    gameIsStarted = true;
    UnlockZone();
    SortCards();
    // `SortCards` ends in a search only for the two methods it handles; this call runs one
    // whatever the method.
    AutomaticFindSequences();
}

// Starts the meld searches without unlocking the zone or sorting first.
void Hand::UnlockAiHand() {
    gameIsStarted = true;
    AutomaticFindSequences();
}

// ---- Cards and melds ----

std::vector<Card*> Hand::GetSequencedCards() const {
    std::vector<Card*> out;
    for (Card* c : GetCardsFromZone())
        if (c->inSequence()) out.push_back(c);
    return out;
}

std::vector<Card*> Hand::GetNotSequencedCards() const {
    std::vector<Card*> out;
    for (Card* c : GetCardsFromZone())
        if (!c->inSequence()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Card* a, const Card* b) { return a->cardValue > b->cardValue; });
    return out;
}

bool Hand::IsThisCardIsInAnySequence(const engine::Transform* cardTransform) const {
    if (!cardTransform) return false;
    Card* c = cardTransform->gameObject()->GetComponent<Card>();
    return c && c->inSequence();
}

Card* Hand::GetCardFromHand(int cardID, const std::vector<Card*>* thisHandCards) const {
    // The zone's cards are fetched only when no list is given, and `own` keeps them alive while
    // the reference below points at them.
    const std::vector<Card*> own = thisHandCards ? std::vector<Card*>() : GetCardsFromZone();
    const std::vector<Card*>& cards = thisHandCards ? *thisHandCards : own;
    for (Card* c : cards)
        if (c && c->cardID() == cardID) return c;
    return nullptr;
}

void Hand::ZoomCard(int cardID) {
    if (Card* c = GetCardFromHand(cardID)) c->ZoomCard(true);
}

// Settings are copied into the model on each load, so a change to the sorting method, the side or
// the started flag takes effect at the next search. On refusal the caller stops, which leaves the
// table melds as they were.
bool Hand::LoadModel(const std::vector<Card*>& cards) {
    m_Model.sortingMethod = sortingMethod;
    m_Model.sequenceHorizontalPosition = LayoutSide();
    m_Model.gameIsStarted = gameIsStarted;
    if (m_Model.SetCards(Plain(cards))) return true;
    vantor::Log::e("[Hand] the meld rules refused {0} cards", static_cast<int>(cards.size()));
    return false;
}

void Hand::KillSequences() { CardsHolder::KillSequences(sequencesList); }

void Hand::ClearAllSequenceStates(const std::vector<Card*>& cards) {
    for (Card* c : cards) {
        c->ClearCardOverlayColor();
        c->set_inSequence(nullptr);
    }
}

// Turns the model's melds into table melds. Old meld links and colours are cleared before new ones
// are created, so a card that has left its meld keeps no trace of it.
void Hand::ApplyModelSequences(const std::vector<Card*>& cards) {
    ClearAllSequenceStates(cards);
    KillSequences();
    for (const CardsSequence& meld : m_Model.GetSequencesList()) {
        std::vector<Card*> meldCards;
        for (const PlainCard& pc : meld.cardsInSequence)
            if (Card* c = ByUid(cards, pc.uid)) meldCards.push_back(c);
        // Cards that were not found in `cards` are missing from the meld, so it can end up too
        // short; it is then dropped and its cards stay loose.
        if (static_cast<int>(meldCards.size()) < Constants::MIN_NUMBER_OF_CARDS_IN_SEQUENCE) continue;
        sequencesList.push_back(TableSequence::Create(meldCards, meld.sequenceColor, meld.sequenceType, isBot));
    }
}

// The central step after a change. It reads the cards once and uses that same list for loading and
// applying, so the ids match. It finishes with `SortDeckBySequences` and not `SortCards`, because
// `SortCards` leads back here and would never end.
void Hand::AutomaticFindSequences() {
    if (!gameIsStarted) return;
    const std::vector<Card*> cards = GetCardsFromZone();
    if (!LoadModel(cards)) return;
    m_Model.AutomaticFindSequences();
    ApplyModelSequences(cards);
    SortDeckBySequences();
}

// Works from the melds already on the table, without a new search, so it can also serve a mere
// change of layout.
void Hand::SortDeckBySequences() {
    const std::vector<Card*> cards = GetCardsFromZone();
    for (Card* c : cards)
        if (!c->inSequence()) c->ResetSequenceIndicator();
    std::vector<CardsSequence> melds;
    melds.reserve(sequencesList.size());
    for (const auto& s : sequencesList) melds.push_back(s->ToPlain());
    // The `gin::` prefix is needed: inside the class the bare name would find this method instead
    // of the free function.
    const std::vector<PlainCard> order = gin::SortDeckBySequences(Plain(cards), melds, sortingMethod, LayoutSide());
    std::vector<Card*> ordered;
    ordered.reserve(order.size());
    for (const PlainCard& pc : order)
        if (Card* c = ByUid(cards, pc.uid)) ordered.push_back(c);
    SyncCardPostion(ordered);
    ReorderChildren(cardFitSpeed);
}

int Hand::GetSequencesScore() const { return CardsHolder::GetSequencesScore(sequencesList); }

bool Hand::CanCardFormRun(const Card* targetCard, const std::vector<Card*>& allCards) {
    if (!targetCard) return false;
    std::vector<PlainCard> plain;
    plain.reserve(allCards.size());
    for (Card* c : allCards)
        if (c) plain.push_back(c->ToPlain());
    return gin::CanCardFormRun(targetCard->ToPlain(), plain);
}

// Replaces the table melds with the scan's, but does not itself change the child order or re-lay
// the fan.
int Hand::FindSequencesByColorFirst(const std::vector<Card*>& cards) {
    const int deadwood = m_Model.FindSequencesByColorFirst(Plain(cards));
    ApplyModelSequences(cards);
    return deadwood;
}

int Hand::FindSequencesByValueFirst(const std::vector<Card*>& cards) {
    const int deadwood = m_Model.FindSequencesByValueFirst(Plain(cards));
    ApplyModelSequences(cards);
    return deadwood;
}

// ---- Deadwood, knock, hint ----

int Hand::GetDeadwoodScore() { return m_Deadwood ? m_Deadwood->GetDeadwoodScore() : 0; }

bool Hand::CanWinThisGame() const { return m_Deadwood && m_Deadwood->canWin; }

void Hand::RunDeadwoodScoreAnimation(engine::Delegate<void()> onCompleteCallback) {
    LockZone();
    Deadwood* d = m_Deadwood.get();
    if (!d) return;
    // Callbacks left from an earlier run would otherwise fire again with this one.
    d->OnDeadwoodAnimationFinishedCB.Clear();
    d->OnDeadwoodAnimationFinishedCB.Add(std::move(onCompleteCallback));
    // `UnlockZone` is virtual, so on a `BotHand` this call locks the zone again instead of opening
    // it.
    d->OnDeadwoodAnimationFinishedCB.Add(engine::Delegate<void()>(this, &Hand::UnlockZone));
    d->RunDeadwoodPointsAnimation();
}

void Hand::StopDeadwoodScoreAnimation() {
    if (Deadwood* d = m_Deadwood.get()) d->StopDeadwoodScoreAnimation();
    UnlockZone();
}

// The hand does not record the taken card itself. It asks the seat about each card and returns the
// first one that may not be discarded.
Card* Hand::GetCardTakenFromDiscardPile() const {
    if (!m_Player) return nullptr;
    for (Card* c : GetCardsFromZone())
        if (!m_Player->IsValidCardToDiscard(c)) return c;
    return nullptr;
}

KnockAnalysis Hand::AnalyseKnock() const {
    const std::vector<Card*> cards = GetCardsFromZone();
    const Card* taken = GetCardTakenFromDiscardPile();
    // Stays -1 when no card was taken this turn. If the third card was taken, it becomes 2.
    int takenIndex = -1;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i] == taken) takenIndex = static_cast<int>(i);
    // Larger hands get an empty analysis, so the rules never receive more than `kMaxRuleCards`
    // cards.
    if (cards.size() > static_cast<std::size_t>(kMaxRuleCards)) return KnockAnalysis{};
    return gin::AnalyseKnock(Plain(cards), takenIndex);
}

Card* Hand::ShowHint() {
    ClearHint();
    const std::vector<Card*> cards = GetCardsFromZone();
    if (cards.empty() || cards.size() > static_cast<std::size_t>(kMaxRuleCards)) return nullptr;
    uint64_t mask = 0;
    int takenIndex = -1;
    const Card* taken = GetCardTakenFromDiscardPile();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Bit i stands for `cards[i]`: melded cards at positions 0, 1, 2 and 5 give 1 + 2 + 4 + 32
        // = 39. The 64-bit one matters, as shifting a plain int would fail for high positions.
        if (cards[i]->inSequence()) mask |= uint64_t{1} << i;
        if (cards[i] == taken) takenIndex = static_cast<int>(i);
    }
    const int p = CardHintSystem::GetRecommendedDiscardCard(Plain(cards), mask, takenIndex);
    // A negative position means there is nothing to recommend; otherwise it indexes the same list
    // that was passed in.
    return p < 0 ? nullptr : cards[static_cast<std::size_t>(p)];
}

void Hand::ClearHint() {
    for (Card* c : GetCardsFromZone()) {
        // A melded card gets its meld's look back, while a loose card only has to lose the
        // highlight.
        if (c->inSequence()) c->CopySequenceSchema(c->inSequence().get());
        else c->ClearRecommendedHighlight();
    }
}

// ---- Cards entering and leaving ----

void Hand::AssignNewChild(engine::Transform* child) {
    // The position is worked out before the child joins, so without melds it equals the child
    // count and the card is appended.
    AssignNewChild(child, GetLastAvailableBeforeSequencesPosition());
    SortCards();
    ShowCard(child);
}

void Hand::AssignNewChild(engine::Transform* child, int cardOrder) {
    if (!child) return;
    DropZone::AssignNewChild(child);
    // Only valid after the base class has made it a child. The position is provisional: once the
    // game has started, the search below rewrites the child order.
    child->SetSiblingIndex(cardOrder);
    AutomaticFindSequences();
}

void Hand::ShowCard(engine::Transform* child) {
    if (!child) return;
    if (Card* c = child->gameObject()->GetComponent<Card>()) c->SetReverse(isBot);
}

// Passes true whatever `isBot` says, so this view does not depend on the scene value.
void BotHand::ShowCard(engine::Transform* child) {
    if (!child) return;
    if (Card* c = child->gameObject()->GetComponent<Card>()) c->SetReverse(true);
}

void Hand::UnparentChild(engine::Transform* child, engine::Transform* newParent) {
    DropZone::UnparentChild(child, newParent);
    // From now on, moves of the departed card's placeholder re-lay this hand, until
    // `UnregisterReorderAction` is called for it.
    if (Card* c = child ? child->gameObject()->GetComponent<Card>() : nullptr) RegisterReorderAction(c);
    // With the flag off, the remaining cards keep their melds and order until some later search.
    if (enableAutoSortOnUnparent) AutomaticFindSequences();
}

void Hand::RegisterReorderAction(Card* card) {
    if (card) card->OnPlaceHolderChangePos.Add(ReorderDelegate(this));
}

void Hand::UnregisterReorderAction(Card* card) {
    if (card) card->OnPlaceHolderChangePos.Remove(ReorderDelegate(this));
}

void Hand::OnDropEvent(engine::PointerEventData&) {}

int Hand::GetLastAvailableBeforeSequencesPosition() const {
    const std::vector<Card*> melded = GetSequencedCards();
    if (!sequencesList.empty() && !melded.empty()) {
        // With melds on the right, the first melded card's index is the place just past the loose
        // block: seven loose cards followed by three melded ones give 7, and inserting there
        // pushes the melds along.
        return LayoutSide() == SequenceHorizontalPosition::Right ? melded.front()->transform()->GetSiblingIndex()
                                                                 : melded.back()->transform()->GetSiblingIndex();
    }
    return transform()->childCount();
}

int BotHand::GetLastAvailableBeforeSequencesPosition() const { return transform()->childCount(); }

// ---- Layout ----

bool Hand::IsSlot(const engine::Transform* child) {
    engine::GameObject* go = child->gameObject();
    if (go->GetComponent<Card>()) return true;
    // A placeholder already marked for destruction no longer takes up a place.
    return go->GetComponent<CardPlaceholderTag>() && !go->destroyPending();
}

// Derives spacing, tilt and centring from the number of slots. For a human hand 1000 wide with ten
// loose cards and `maxAngle` 10, the spacing is 1.12 * 1000 / 10 = 112, the tilt starts at 5 and
// falls by 1 per card, and the centre offset is 9 * (112 - 100) / 2 = 54.
void Hand::CalculateSpaceAndRotationParameters(int startSize) {
    const int s = static_cast<int>(GetSequencedCards().size());
    int c = 0;
    for (engine::Transform* child : transform()->children())
        if (IsSlot(child)) ++c;
    // Melded cards count by their position factor, since they may lie closer or wider than loose
    // ones. A non-zero `startSize` replaces the counted loose slots, which include placeholders.
    float n = GetPositionFactor(true) * static_cast<float>(s) + static_cast<float>(startSize != 0 ? startSize : c - s);
    // An empty hand would otherwise divide by zero below.
    if (n < 1) n = 1;
    const float f = isBot ? kBotSpacingFactor : kHumanSpacingFactor;
    spacePerCard = f * handWidth / n;
    if (!isBot) {
        startTwist = static_cast<float>(maxAngle) * 0.5f;
        // Splits the extra width of the spacing factor evenly over both ends. In the example the
        // first card moves from 0 to -54 and the last from 900 to 954.
        centerOffsetX = (n - 1) * (spacePerCard - handWidth / n) * 0.5f;
        twistPerCard = static_cast<float>(maxAngle) / n;
    } else {
        startTwist = 0;
        centerOffsetX = 0;
        twistPerCard = 0;
    }
}

float Hand::CalculateCardTwist(int normalCards, int sequencedCards, float scaleFactor) const {
    // With a start of 5 and a step of 1, the first slot tilts 5 degrees, the sixth 0 and the tenth
    // -4.
    return (startTwist - twistPerCard * static_cast<float>(normalCards + sequencedCards)) * scaleFactor;
}

// Expects x before the centre offset is taken off. With spacing 112 and width 1000, the first slot
// gives -|5 * (0 - 500) / 112|, about -22.3, and the sixth, having no tilt, gives 0. Spacing is 0
// when the hand has no width, hence the guard.
float Hand::CalculateCardHeight(float cardAngle, float cardXPosition) const {
    if (spacePerCard == 0) return 0.0f;
    return -std::fabs(cardAngle * (cardXPosition - handWidth * 0.5f) / spacePerCard);
}

float Hand::SlotTilt(int looseBefore, int meldedBefore) const {
    return CalculateCardTwist(looseBefore, meldedBefore, 1.0f);
}

engine::Vector3 Hand::SlotLocalPosition(int looseBefore, int meldedBefore, bool melded) const {
    const engine::Vector3 o = isBot ? Constants::HAND_CARDS_OFFSET_AI : Constants::HAND_CARDS_OFFSET;
    // The place depends only on what lies to the left; melded neighbours are weighted by the
    // position factor even when this card is loose.
    const float x = spacePerCard * static_cast<float>(looseBefore) +
                    spacePerCard * static_cast<float>(meldedBefore) * GetPositionFactor(true);
    float y = o.y;
    if (!isBot) {
        // Only the human's fan is curved; the computer's cards all stay at the offset's height.
        // The arc takes the raw x, and the centre offset is applied only in the returned point.
        y = CalculateCardHeight(SlotTilt(looseBefore, meldedBefore), x) - GetVerticalOffset(melded) + o.y;
    }
    return {x - centerOffsetX + o.x, y, o.z};
}

void Hand::ReorderChildren() { ReorderChildren(cardFitSpeed); }

// Tweens each card to the slot given by the loose and melded slots before it. Spacing is refreshed
// first, because the number of children may have changed since the last call.
void Hand::ReorderChildren(float animTime) {
    CalculateSpaceAndRotationParameters(0);
    int loose = 0, melded = 0;
    const std::vector<engine::Transform*> children = transform()->children();
    for (engine::Transform* child : children) {
        engine::GameObject* go = child->gameObject();
        if (go->GetComponent<CardPlaceholderTag>() && !go->destroyPending()) {
            // A placeholder is not moved here but still counts, which keeps a gap open for the
            // card flying in.
            ++loose;
            continue;
        }
        Card* card = go->GetComponent<Card>();
        if (!card) continue;
        const bool m = static_cast<bool>(card->inSequence());
        engine::Tweens::LocalRotate(child, {0, 0, SlotTilt(loose, melded)}, animTime);
        vantor::AnimationExtension::AnimateParentScale(child, GetScaleFactor(m));
        engine::Tweens::LocalMove(child, SlotLocalPosition(loose, melded, m), animTime);
        // Counted only after use, since a card's slot depends on those before it and not on the
        // card itself.
        if (m) ++melded;
        else ++loose;
    }
    // Fires as soon as the tweens have been set up, without waiting for them to end, so listeners
    // should not read final positions from the transforms.
    OnCardsPositionRefreshCB.Invoke();
}

float Hand::GetScaleFactor(bool) const { return 1.0f; }

float Hand::GetPositionFactor(bool isSequencedCard) const {
    return isSequencedCard && !isBot ? Constants::SEQUENCED_POSITION_FACTOR : 1.0f;
}

float Hand::GetVerticalOffset(bool) const { return 0.0f; }

// Uses the spacing and tilt of the last layout calculation and does not refresh them. All k slots
// before the card are taken at full loose spacing.
engine::Vector3 Hand::GetNextAvailablePosition(float& cardRotation) const {
    const int k = GetLastAvailableBeforeSequencesPosition();
    const engine::Vector3 o = isBot ? Constants::HAND_CARDS_OFFSET_AI : Constants::HAND_CARDS_OFFSET;
    cardRotation = (startTwist - twistPerCard * static_cast<float>(k)) * transform()->localScale().y;
    const float x = spacePerCard * static_cast<float>(k);
    float y = o.y;
    if (!isBot) y = CalculateCardHeight(cardRotation, x) + o.y;
    return transform()->TransformPoint({x - centerOffsetX + o.x, y, o.z});
}

// Finds the place by trying it: the card joins the hand for a moment, the hand is sorted, the slot
// is read, and the card goes back where it was. The rest of the hand is really re-sorted by this,
// so it is not a plain query.
engine::Vector3 Hand::GetSortedPositionForNewCard(Card* newCard, float& cardRotation, int& targetSiblingIndex) {
    cardRotation = 0;
    targetSiblingIndex = transform()->childCount();
    if (!newCard) return transform()->position();
    engine::Transform* ct = newCard->transform();
    engine::Transform* oldParent = ct->parent();
    // Parent, index and world pose are saved before the card is moved, as joining and sorting
    // change them.
    const int oldIndex = ct->GetSiblingIndex();
    const engine::Vector3 oldPos = ct->position();
    const engine::Quaternion oldRot = ct->rotation();

    ct->SetParent(transform(), true);
    // The sort also runs the meld search, so the new card may already belong to a meld when its
    // slot is worked out below.
    if (gameIsStarted) SortCards();
    targetSiblingIndex = ct->GetSiblingIndex();
    int loose = 0, melded = 0;
    for (int i = 0; i < targetSiblingIndex; ++i) {
        Card* c = transform()->GetChild(i)->gameObject()->GetComponent<Card>();
        // Placeholders of other cards in flight have no `Card` and count as loose, as they do in
        // `ReorderChildren`.
        if (c && c->inSequence()) ++melded;
        else ++loose;
    }
    const bool m = static_cast<bool>(newCard->inSequence());
    cardRotation = SlotTilt(loose, melded) * transform()->localScale().y;
    const engine::Vector3 world = transform()->TransformPoint(SlotLocalPosition(loose, melded, m));

    // The parent goes back first, because the sibling index has meaning only under it.
    ct->SetParent(oldParent, true);
    if (oldParent) ct->SetSiblingIndex(oldIndex);
    ct->set_position(oldPos);
    ct->set_rotation(oldRot);
    // The sort above re-laid the fan with the card in it; its flight, not that re-lay, moves it.
    engine::Tweens::Kill(ct);

    // Made only after the card has left again; otherwise the card and its placeholder would both
    // take a slot.
    CreatePlaceholder(newCard, targetSiblingIndex);
    return world;
}

engine::GameObject* Hand::CreatePlaceholder(Card* card, int siblingIndex) {
    if (!card) return nullptr;
    // Keeps at most one slot per card. Overwriting the map entry alone would leave the old slot in
    // the fan with nothing tracking it.
    RemovePlaceholderSilently(card);
    engine::GameObject* slot =
        engine::GameObject::CreateWith<engine::RectTransform>("CardPlaceholder_" + std::to_string(card->cardID()), transform());
    auto* rt = static_cast<engine::RectTransform*>(slot->transform());
    rt->set_sizeDelta(Constants::cardSize);
    rt->set_localScale({1, 1, 1});
    rt->set_localRotation(engine::Quaternion::identity());
    // The tag is what makes the object count as a slot, so it must be added before the spacing is
    // calculated.
    slot->AddComponent<CardPlaceholderTag>();
    rt->SetSiblingIndex(siblingIndex);
    cardPlaceholders[card->GetInstanceID()] = slot;

    CalculateSpaceAndRotationParameters(0);
    int loose = 0, melded = 0;
    const int index = rt->GetSiblingIndex();
    for (int i = 0; i < index; ++i) {
        Card* c = transform()->GetChild(i)->gameObject()->GetComponent<Card>();
        if (c && c->inSequence()) ++melded;
        else ++loose;
    }
    // Placed directly, since `ReorderChildren` skips placeholders and moves only the cards around
    // them.
    rt->set_localPosition(SlotLocalPosition(loose, melded, false));
    ReorderChildren(cardFitSpeed);
    return slot;
}

void Hand::RemovePlaceholder(Card* card) { RemovePlaceholderSilently(card); }

// Does not re-lay the hand, so the gap stays until the next `ReorderChildren`. A card without a
// placeholder is ignored.
void Hand::RemovePlaceholderSilently(Card* card) {
    if (!card) return;
    auto it = cardPlaceholders.find(card->GetInstanceID());
    if (it == cardPlaceholders.end()) return;
    // The slot may already have been destroyed elsewhere; the map entry is erased in either case.
    if (engine::GameObject* slot = it->second.get()) {
        // Out of the hand at once, so child indices are right before the end of the frame.
        slot->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(slot);
    }
    cardPlaceholders.erase(it);
}

engine::GameObject* Hand::GetPlaceholder(const Card* card) const {
    if (!card) return nullptr;
    auto it = cardPlaceholders.find(card->GetInstanceID());
    return it == cardPlaceholders.end() ? nullptr : it->second.get();
}

void Hand::ClearAllPlaceholders() {
    for (auto& [id, slot] : cardPlaceholders) {
        if (engine::GameObject* go = slot.get()) {
            // Detached at once for the same reason as in `RemovePlaceholderSilently`. The entries
            // go together after the loop, so the iteration is not disturbed.
            go->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(go);
        }
    }
    cardPlaceholders.clear();
}

// ---- Sorting ----

void Hand::SortCards() {
    if (!gameIsStarted) return;
    if (sortingMethod == SortingMethod::Colors) SortCardsByColor();
    else if (sortingMethod == SortingMethod::Values) SortCardsByValue();
}

void Hand::SortCardsByValue() {
    std::vector<Card*> cards = GetCardsFromZone();
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Card* a, const Card* b) { return CardValueOrder(a->ToPlain(), b->ToPlain()); });
    // The order must be written to the children first, because the search reads the cards back
    // from the zone.
    SyncCardPostion(cards);
    AutomaticFindSequences();
}

void Hand::SortCardsByColor() {
    std::vector<Card*> cards = GetCardsFromZone();
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Card* a, const Card* b) { return CardColorOrder(a->ToPlain(), b->ToPlain()); });
    SyncCardPostion(cards);
    AutomaticFindSequences();
}

// Before the game starts the choice is only stored; it takes effect with the sort at unlock.
void Hand::ChangeSortingType(SortingMethod method) {
    sortingMethod = method;
    SortCards();
}

// Runs no new search: the present melds are simply laid out again on the side the setting now
// names.
void Hand::ChangeHandType() { SortDeckBySequences(); }

// Going upward fixes the front of the hand step by step, so later moves do not disturb earlier
// ones. Children that are not listed end up behind: A, P, B with the list B, A becomes B, A, P.
void Hand::SyncCardPostion(const std::vector<Card*>& cards) {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i]) cards[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

void Hand::SyncAndReorderCards(const std::vector<Card*>& cards) {
    SyncCardPostion(cards);
    AutomaticFindSequences();
}

void Hand::ReorderCards(const std::vector<int>& handCardsState, const std::function<void()>& cardAction) {
    std::vector<Card*> cards;
    for (int id : handCardsState) {
        if (Card* c = GetCardFromHand(id)) cards.push_back(c);
        else vantor::Log::e("There is no card id: " + std::to_string(id) + " on hand.");
    }
    // Hand cards that `handCardsState` does not name end up behind the named ones.
    SyncCardPostion(cards);
    AutomaticFindSequences();
    if (cardAction) cardAction();
}

// Melds of kinds A, B, A sorted for B become B, A, A. Only the meld list changes; the child order
// stays until the caller applies the returned cards.
std::vector<Card*> Hand::SortSequences(TypeOfSequence sortType) {
    std::stable_partition(sequencesList.begin(), sequencesList.end(),
                          [sortType](const std::shared_ptr<TableSequence>& s) { return s->sequenceType == sortType; });
    std::vector<Card*> out;
    for (const auto& s : sequencesList)
        for (Card* c : s->GetCardsOfThisSequence()) out.push_back(c);
    return out;
}

// ---- Other ----

void Hand::UpdateCardTracker() {
    if (isBot) return;
    ITableDriver* driver = ITableDriver::Current();
    ICardTracker* tracker = driver ? driver->m_CardTracker() : nullptr;
    if (!tracker) return;
    // Marks only cards held by a human hand, and does nothing when there is no driver or tracker.
    for (Card* c : GetCardsFromZone()) tracker->MarkCardAsUsed(c);
}

void Hand::HighlightCardsByValue(CardValue cardValue) {
    for (Card* c : GetCardsFromZone()) {
        if (c->cardValue != cardValue) continue;
        // The target is a fixed local height, not a step up from the present one, so repeated
        // calls do not raise the card further. The next re-lay brings it back to its slot.
        engine::Tweens::LocalMoveY(c->transform(), kHighlightHeight, kHighlightTime).SetEase(engine::Ease::OutQuad);
        c->StartSequenceIndicatorBreathingEffect(kHighlightBreaths);
    }
}

// Has to run before `Init`, which hands `isBot` to the model and measures the fan with `maxAngle`.
void Hand::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    DropZone::ReadProperties(p, ctx);
    props::Read(p, "isBot", isBot);
    props::Read(p, "maxAngle", maxAngle);
}

}  // namespace gin
