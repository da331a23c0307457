/*
 * Drives one card's picture, meld marks, tap handling and small motions. Init finds the child
 * images, loads the skins, registers the card for resets and ends in ResetState, which puts it
 * face down, out of its meld and without callbacks. m_IsReversed decides which of the two stored
 * sprite paths reaches the image, and a meld colour set as overlay also chooses the circle sprite.
 * A tap enters at OnPointerClick, which answers with guidance while a card should be taken and
 * otherwise passes to ZoomCard, where a discard is tried through the table driver.
 */
#include "game/cards/Card.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/scene/AnimationExtension.h"
#include "framework/core/text/Log.h"
#include "game/rules/Constants.h"
#include "game/cards/Hand.h"
#include "game/cards/TableDriver.h"
#include "game/cards/TableSequence.h"
#include "game/cards/TemplateProps.h"
#include "game/data/GameplayMgr.h"

namespace gin {

namespace {
// Both skin lookups fall back to id 0 when no source is current, so a sprite path can still be
// built.
int FrontSkinId() {
    ICardSkinSource* s = ICardSkinSource::Current();
    return s ? s->CurCardFrontSkinId() : 0;
}
int BackSkinId() {
    ICardSkinSource* s = ICardSkinSource::Current();
    return s ? s->CurCardBackSkinId() : 0;
}
// A current skin source decides the path; without one, skin 3 gives
// "GinRummy/Cards/ThemesIcon/card_back/3/back".
std::string BackPath(int skinId) {
    if (ICardSkinSource* s = ICardSkinSource::Current()) return s->CardBackPath(skinId);
    return "GinRummy/Cards/ThemesIcon/card_back/" + std::to_string(skinId) + "/back";
}
bool TapMode() {
    // Tested before GameplayMgr::S(), so the manager is not asked for while the application is
    // quitting.
    if (vantor::MonoSingleton::isApplicationQuit()) return false;
    GameplayMgr* mgr = GameplayMgr::S();
    return mgr && mgr->UseClickToDiscard();
}
Hand* HandOf(engine::Transform* t) { return t ? t->gameObject()->GetComponent<Hand>() : nullptr; }
void SetShown(engine::Image* img, bool shown) {
    if (img) img->gameObject()->SetActive(shown);
}
uint8_t Byte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

std::string Card::GetCardNameForTracking() const {
    static constexpr const char* kLetters[] = {"C", "D", "H", "S"};
    const int c = static_cast<int>(cardColor);
    // A suit outside 0..3 yields an empty letter instead of reading past the table, so suit 7 with
    // rank 5 becomes "-5".
    const char* letter = c >= 0 && c <= 3 ? kLetters[c] : "";
    return std::string(letter) + "-" + std::to_string(static_cast<int>(cardValue));
}

PlainCard Card::ToPlain() const { return PlainCard{GetInstanceID(), m_CardID, cardColor, cardValue}; }

void Card::Init() {
    if (m_IsInitialized) return;
    Draggable::Init();
    const std::string& n = gameObject()->name();
    // The unsigned char casts matter because std::isdigit is undefined for negative char values. A
    // name starting with "07" gives id 7.
    if (n.size() >= 2 && std::isdigit(static_cast<unsigned char>(n[0])) && std::isdigit(static_cast<unsigned char>(n[1]))) {
        m_CardID = (n[0] - '0') * 10 + (n[1] - '0');
    } else {
        // Set-up carries on after this error, and m_CardID keeps its value of 0.
        vantor::Log::e("[Card] broken card asset, the name does not start with a two-digit id: {0}", n);
    }
    m_CardImage = gameObject()->GetComponent<engine::Image>();
    m_Rt = dynamic_cast<engine::RectTransform*>(transform());
    if (engine::Transform* bar = transform()->Find("ColorBar")) {
        m_SequenceIndicator = bar->gameObject()->GetComponent<engine::Image>();
        if (auto* rt = dynamic_cast<engine::RectTransform*>(bar)) rt->set_sizeDelta(m_SequenceIndicatorSize);
    }
    if (engine::Transform* circle = transform()->Find("Circle")) {
        m_CircleImage = circle->gameObject()->GetComponent<engine::Image>();
        circle->gameObject()->SetActive(false);
    }
    // Needs m_CardImage from above. It fills both sprite paths, while ResetState below turns the
    // card face down.
    LoadSkin();
    RegisterResetable();
    ResetState();
    m_IsInitialized = true;
}

void Card::RegisterResetable() {
    if (ITableDriver* driver = ITableDriver::Current()) driver->RegisterResettable(this);
}

void Card::ResetState() {
    if (m_InSequence) {
        // The local copy keeps the sequence alive until DestroySequence returns, even if that call
        // clears m_InSequence on this card.
        auto seq = m_InSequence;
        seq->DestroySequence();
        m_InSequence.reset();
    }
    SetShown(m_CircleImage.get(), false);
    m_Rt = dynamic_cast<engine::RectTransform*>(transform());
    if (engine::RectTransform* rt = m_Rt.get()) {
        rt->set_pivot(Constants::vectorHalf);
        rt->set_anchorMin(Constants::vectorHalf);
        rt->set_anchorMax(Constants::vectorHalf);
    }
    SetReverse(true);
    // Stops the tweens targeted at the transform, including both turns of RotateCard and the delay
    // between them, so an old motion does not move the card after the reset.
    engine::Tweens::Kill(transform());
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    UnlockCard(false);
    m_PreviousParent = transform()->parent();
    // Runs after the meld has been dropped, so it takes the white branch and also clears the
    // disabled flag.
    NormalColorCard();
    ResetActions();
}

void Card::ResetActions() {
    OnAnimationFinishCB.Clear();
    OnReverseAnimationFinishCB.Clear();
}

std::string Card::GetFrontPath(int skinId, CardColor color, CardValue value) {
    const std::string suit = ToString(color);
    return "GinRummy/Cards/" + std::to_string(skinId) + "/" + suit + "/" + suit + "_" + ToString(value);
}

// The flag has to change first, because both update methods test it to decide whether they may
// touch the image.
void Card::SetReverse(bool state) {
    m_IsReversed = state;
    if (state) UpdateCardBackSkin(BackSkinId());
    else UpdateCardFrontSkin(FrontSkinId());
}

void Card::LoadSkin() {
    UpdateCardFrontSkin(FrontSkinId());
    UpdateCardBackSkin(BackSkinId());
}

// Stores the new path in either state but changes the image only while the front is showing.
// LoadSkin can therefore refresh both paths without turning the card.
void Card::UpdateCardFrontSkin(int skinId) {
    m_CardFrontSprite = GetFrontPath(skinId, cardColor, cardValue);
    if (!m_IsReversed)
        if (engine::Image* img = m_CardImage.get()) img->SetSpritePath(m_CardFrontSprite);
}

void Card::UpdateCardBackSkin(int skinId) {
    m_CardBackSprite = BackPath(skinId);
    if (m_IsReversed)
        if (engine::Image* img = m_CardImage.get()) img->SetSpritePath(m_CardBackSprite);
}

void Card::FlipCard(bool changeScale) {
    // Mirrors the card left to right; ResetCardPositionAndRotation sets the scale back to one.
    if (changeScale) transform()->set_localScale({-1, 1, 1});
    SetReverse(!m_IsReversed);
}

void Card::ResetCardPositionAndRotation() {
    transform()->set_localScale(Constants::vectorOne);
    transform()->set_localRotation(engine::Quaternion::identity());
    // The lock argument follows the face: true for a face-up card, false for a face-down one.
    UnlockCard(!m_IsReversed);
}

// Turns the card in two halves, each lasting `time`. With 0.2 the card goes from 0 to 90 degrees,
// starts the second half at 0.2, and at about 0.4 snaps back to zero rotation. The callbacks hold
// a Ref and check it on each use, because the card may be gone by then.
void Card::RotateCard(float time) {
    ResetCardPositionAndRotation();
    engine::Ref<Card> self(this);
    // Two quarter turns about the vertical axis; the caller changes the face in between.
    auto turn = [self](float from, float to, float duration) {
        Card* c = self.get();
        if (!c) return engine::Tween();
        // The tween runs k from 0 to 1 and the setter maps it to an angle; in the second half, k =
        // 0.5 gives 90 + 90 * 0.5 = 135 degrees.
        return engine::Tweens::To([] { return 0.0f; },
                                  [self, from, to](float k) {
                                      if (Card* cc = self.get()) cc->transform()->set_localEulerAngles({0, from + (to - from) * k, 0});
                                  },
                                  1.0f, duration)
            .SetTarget(c->transform());
    };
    turn(0, 90, time);
    engine::Tweens::DelayedCall(time, [self, turn, time] {
        turn(90, 180, time).OnComplete([self] {
            Card* c = self.get();
            if (!c) return;
            c->ResetCardPositionAndRotation();
            // Listeners are told one frame's length later, when the card already has its normal
            // scale and rotation.
            engine::Tweens::DelayedCall(engine::Time::deltaTime(), [self] {
                if (Card* cc = self.get()) cc->OnReverseAnimationFinishCB.Invoke();
            });
        });
    }).SetTarget(transform());
}

// Overlay colours are refused under a card holder, on the discard pile and in a bot's hand. A card
// without a parent accepts them.
bool Card::ParentBlocksOverlay() const {
    engine::Transform* parent = transform()->parent();
    if (!parent) return false;
    engine::GameObject* go = parent->gameObject();
    if (go->CompareTag(kCardHolderTag)) return true;
    if (auto* zone = go->GetComponent<DropZone>(); zone && zone->IsDiscardPile()) return true;
    if (auto* hand = go->GetComponent<Hand>(); hand && hand->isBot) return true;
    return false;
}

void Card::SetCardOverlayColor(const engine::Color& c) {
    if (ParentBlocksOverlay()) return;
    if (engine::Image* img = m_CardImage.get()) {
        img->set_color(c);
        ShowSequenceCircle(c);
    }
}

void Card::CopySequenceSchema(const TableSequence* sequence) {
    if (sequence) SetCardOverlayColor(sequence->sequenceColor);
}

void Card::NormalColorCard() {
    // Cleared before the image check, so the card counts as enabled even when it has no image to
    // repaint.
    m_CardIsDisabled = false;
    engine::Image* img = m_CardImage.get();
    if (!img) return;
    if (m_InSequence) {
        CopySequenceSchema(m_InSequence.get());
    } else {
        img->set_color(engine::Color::white());
        SetShown(m_CircleImage.get(), false);
    }
}

// A disabled card keeps its present tint here, but its circle is hidden all the same.
void Card::ClearCardOverlayColor() {
    if (engine::Image* img = m_CardImage.get(); img && !m_CardIsDisabled) img->set_color(engine::Color::white());
    SetShown(m_CircleImage.get(), false);
}

void Card::DisableColorCard() {
    m_CardIsDisabled = true;
    if (engine::Image* img = m_CardImage.get()) img->set_color(Constants::disabledCardColor);
}

// Unlike ClearCardOverlayColor, this paints the disabled tint again on a disabled card, which
// removes a meld colour laid over it.
void Card::ResetSequenceIndicator() {
    engine::Image* img = m_CardImage.get();
    if (!img) return;
    img->set_color(m_CardIsDisabled ? Constants::disabledCardColor : engine::Color::white());
    SetShown(m_CircleImage.get(), false);
}

// Compares rounded bytes, not floats, so tiny differences do not break a match: 0.5 and 0.501 both
// become 128.
int Card::TryGetSequenceColorIndex(const engine::Color& c) {
    for (int i = 0; i < 3; ++i) {
        const engine::Color& m = Constants::sequenceColors[static_cast<std::size_t>(i)];
        if (Byte(c.r) == Byte(m.r) && Byte(c.g) == Byte(m.g) && Byte(c.b) == Byte(m.b) && Byte(c.a) == Byte(m.a)) return i;
    }
    return -1;
}

void Card::ShowSequenceCircle(const engine::Color& c) {
    engine::Image* circle = m_CircleImage.get();
    if (!circle) return;
    int index = TryGetSequenceColorIndex(c);
    // A colour that is no meld colour, such as a plain highlight, hides the circle.
    if (index < 0) {
        SetShown(circle, false);
        return;
    }
    index = index > 2 ? 2 : index;
    auto& sprite = s_SequenceCircleSprites[static_cast<std::size_t>(index)];
    // Loaded on first use and then shared by all cards. A failed load leaves the slot null, so the
    // circle stays hidden and the next call tries again.
    if (!sprite) sprite = engine::Resources::LoadSprite(SEQUENCE_CIRCLE_SPRITE_PATH_PREFIX + std::to_string(index));
    circle->set_sprite(sprite);
    SetShown(circle, sprite != nullptr);
}

void Card::ClearSpriteCache() { s_SequenceCircleSprites = {}; }

void Card::StartSequenceIndicatorBreathingEffect(int loops) {
    engine::Image* ring = m_SequenceIndicator.get();
    if (!ring) {
        vantor::Log::w("Sequence Indicator is null, cannot apply breathing effect.");
        return;
    }
    ring->gameObject()->SetActive(true);
    // Ends an earlier effect before the alpha is set to 1, so the new one starts from a fully
    // visible ring.
    engine::Tweens::Kill(ring);
    engine::Color col = ring->color();
    col.a = 1;
    ring->set_color(col);
    // The steady case leaves the ring lit with no tween, so it stays until
    // StopSequenceIndicatorBreathingEffect is called. Other counts fade back and forth and then
    // hide the ring.
    if (loops == kSteadyRingLoops) return;
    engine::Ref<engine::Image> r(ring);
    engine::Tweens::Fade(static_cast<engine::IColorAccess*>(ring), 0.0f, 1.0f)
        .SetLoops(loops, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([r] {
            if (engine::Image* img = r.get()) img->gameObject()->SetActive(false);
        });
}

void Card::StopSequenceIndicatorBreathingEffect() {
    engine::Image* ring = m_SequenceIndicator.get();
    if (!ring) return;
    engine::Tweens::Kill(ring);
    ring->gameObject()->SetActive(false);
}

// Tests the object's active flag, not its alpha, so the answer stays true at the faint point of a
// fade.
bool Card::HasSequenceIndicator() const {
    engine::Image* ring = m_SequenceIndicator.get();
    return ring && ring->gameObject()->activeSelf();
}

void Card::OnPointerClick(engine::PointerEventData&) {
    if (!TapMode()) return;
    ITableDriver* driver = ITableDriver::Current();
    Hand* hand = HandOf(transform()->parent());
    if (driver && hand && hand == driver->m_ThisPlayerHand() &&
        (driver->IsPassOrTakePhase() || driver->IsValidTimeToTakeCard())) {
        IStockPile* stock = driver->m_Deck();
        if (stock && driver->IsThisGamePlayer()) {
            // Read before the effects are cleared, so the choice below rests on the phase at the
            // time of the tap.
            const bool passOrTake = driver->IsPassOrTakePhase();
            stock->ClearAllGuidanceEffects(false);
            if (passOrTake) stock->TriggerScenario1Guidance(true);
            else stock->TriggerScenario4Guidance(this);
            Shake();
        }
        // The tap ends here even if no guidance was shown; a card in the player's own hand is not
        // zoomed or discarded during these phases.
        return;
    }
    ZoomCard(false);
}

// Decides what a tap does to a card in a hand. The order of the branches matters: a card that may
// not be discarded is refused first, then an already zoomed card is lowered and offered for
// discard, then a forced zoom lifts the card, and last a plain tap tries the discard at once. A
// plain tap outside the discard phase changes nothing on an unzoomed card.
void Card::ZoomCard(bool zoomIsForced) {
    engine::Transform* t = transform();
    engine::Transform* parent = t->parent();
    if (!parent) {
        vantor::Log::w("ZoomCard: card has no parent, cannot zoom.");
        return;
    }
    Hand* hand = HandOf(parent);
    if (!hand) {
        // A previous parent that is a hand, while the present one is not, is taken to mean a drag;
        // this only selects the log text.
        if (HandOf(m_PreviousParent.get())) vantor::Log::w("Card is being dragged, ignoring zoom request.");
        else vantor::Log::w("Cannot zoom card out of hand");
        return;
    }
    // Sent before m_IsCardZoomed is read below, so the zoomed branch depends on how Unzoom treats
    // the card given as its argument.
    parent->gameObject()->BroadcastMessage("Unzoom", static_cast<Draggable*>(this));
    ITableDriver* driver = ITableDriver::Current();
    IStockPile* stock = driver ? driver->m_Deck() : nullptr;
    // It is this player's time to discard but this card is not allowed: the player gets guidance,
    // a shake and a pulsing ring, and nothing is discarded.
    if (driver && stock && !driver->IsValidCardToDiscard(this) && driver->IsThisGamePlayer() &&
        driver->IsValidTimeToDiscard()) {
        stock->ClearAllGuidanceEffects(false);
        stock->TriggerScenario3Guidance(this);
        Shake();
        StartSequenceIndicatorBreathingEffect(10);
        return;
    }
    if (m_IsCardZoomed) {
        Unzoom(nullptr);
        if (stock) stock->ClearAllGuidanceEffects(false);
        if (driver) driver->TryDiscardCard(this);
        return;
    }
    if (zoomIsForced) {
        m_IsCardZoomed = true;
        // Must be saved before the lift starts, while the card is still at its place in the hand.
        beforeZoomLocalPos = t->localPosition();
        vantor::AnimationExtension::AnimateParentScale(t, t->localScale().x * Constants::TAP_ZOOM_CARD_SIZE);
        vantor::AnimationExtension::AnimateLocalPosition(
            t, t->localPosition() + engine::Vector3{0, Constants::SELECTED_MOVE_CARD_HEIGHT, 0}, Constants::QUICK_ANIM_TIME);
        if (driver) driver->TryAddThisCardAsThisPlayerZoomedCard(this);
        return;
    }
    if (driver && driver->IsValidTimeToDiscard() && driver->IsValidCardToDiscard(this)) {
        // Recorded as the zoomed card before the discard attempt, though this path plays no zoom
        // animation.
        driver->TryAddThisCardAsThisPlayerZoomedCard(this);
        driver->TryDiscardCard(this);
        StopSequenceIndicatorBreathingEffect();
        if (stock) stock->ClearAllGuidanceEffects(false);
    }
}

void Card::Shake() {
    // The engine cannot be asked whether any tween runs on a transform; a flight or a running
    // shake are the motions a shake must not fight.
    if (isMoving() || m_ShakeTween.IsActive()) return;
    engine::Transform* t = transform();
    m_OriginalPosition = t->localPosition();
    engine::Ref<Card> self(this);
    m_ShakeTween = engine::Tweens::ShakePosition(t, 0.5f, engine::Vector3{10, 0, 0}, 10, 90, true)
                       .SetEase(engine::Ease::InOutSine)
                       .OnComplete([self] {
                           if (Card* c = self.get()) c->transform()->set_localPosition(c->m_OriginalPosition);
                       });
}

void Card::ReadProperties(const nlohmann::json& p, engine::TemplateContext&) {
    // The locals start from the current values, so a property that Read leaves untouched keeps its
    // old suit or rank.
    int color = static_cast<int>(cardColor), value = static_cast<int>(cardValue);
    props::Read(p, "cardColor", color);
    props::Read(p, "cardValue", value);
    cardColor = static_cast<CardColor>(color);
    cardValue = static_cast<CardValue>(value);
    // Init applies this size to the ring only once, so it must be read before Init to have an
    // effect.
    props::Read(p, "m_SequenceIndicatorSize", m_SequenceIndicatorSize);
}

void Card::WriteProperties(nlohmann::json& p) const {
    p["cardColor"] = static_cast<int>(cardColor);
    p["cardValue"] = static_cast<int>(cardValue);
    // Stored as a two-element array, x then y.
    p["m_SequenceIndicatorSize"] = {m_SequenceIndicatorSize.x, m_SequenceIndicatorSize.y};
}

}  // namespace gin
