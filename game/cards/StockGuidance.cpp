// The stock's wrong-move guidance: the tip bubble, the rings on the cards to use, the pulsing
// pass-button frame and the shakes of the piles, with the idle timeouts that bring it back.
// None of it shows in the very first round of all, where the tutorial's own guide runs.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/text/Log.h"
#include "framework/res/LanguageTable.h"
#include "game/cards/Card.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/rules/StockSteering.h"

namespace gin {

namespace {

// Without a steering object the answer is false, so the guidance also runs when no steering layer
// has announced itself.
bool IsVeryFirstRound() {
    IStockSteering* steering = IStockSteering::Current();
    return steering != nullptr && steering->totalRoundsCount() == 1;
}

Hand* HumanHand() {
    ITableDriver* driver = ITableDriver::Current();
    return driver ? driver->m_ThisPlayerHand() : nullptr;
}

constexpr float kTipFadeTime = 0.5f;
constexpr float kFramePulseTime = 1.0f;
constexpr int kFramePulseLoops = 10;
constexpr int kRingLoops = 10;
constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

// Restarts the pulse from full alpha whatever state the frame was in: the old tween is killed
// first, otherwise two fades would write the same colour. The frame is switched off again when the
// last loop completes.
void PulseFrame(engine::Image* frame) {
    if (!frame) return;
    engine::Ref<engine::Image> ref(frame);
    engine::Tweens::Kill(frame);
    frame->gameObject()->SetActive(true);
    engine::Color c = frame->color();
    c.a = 1.0f;
    frame->set_color(c);
    // The fade is created on the colour interface of the image, so SetTarget names the image
    // itself. That is the pointer the Kill calls here and in StopFrame pass, and without it they
    // would not find this tween.
    engine::Tweens::Fade(static_cast<engine::IColorAccess*>(frame), 0.0f, kFramePulseTime)
        .SetLoops(kFramePulseLoops, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(frame)
        .OnComplete([ref] {
            // The image may be gone by the time the loops end, so it is looked up through the Ref
            // and not through the raw pointer.
            if (engine::Image* f = ref.get()) f->gameObject()->SetActive(false);
        });
}

void StopFrame(engine::Image* frame) {
    if (!frame) return;
    engine::Tweens::Kill(frame);
    frame->gameObject()->SetActive(false);
}

}  // namespace

// Only the ace and the court cards have letters; other ranks print their enum number, so a seven
// gives "7". A null card gives "?".
std::string Deck::GetCardSymbolText(const Card* card) {
    if (!card) return "?";
    switch (card->cardValue) {
        case CardValue::Ace: return "A";
        case CardValue::Jack: return "J";
        case CardValue::Queen: return "Q";
        case CardValue::King: return "K";
        default: return std::to_string(static_cast<int>(card->cardValue));
    }
}

// The text is replaced even while the bubble is showing, but the fade and the sound belong to the
// moment it appears. A second wrong move with the bubble open therefore changes the words without
// a flicker or another sound.
void Deck::ShowGuidanceTip(const std::string& text, bool canPlayAudio) {
    engine::GameObject* tip = m_ObjTips.get();
    engine::Text* label = m_TipsText.get();
    if (!tip || !label) return;
    label->set_text(text);
    if (tip->activeSelf()) return;
    tip->SetActive(true);
    if (engine::CanvasGroup* cg = m_CanvasGroup.get()) {
        engine::Tweens::Kill(cg);
        cg->set_alpha(0.0f);
        engine::Tweens::Fade(static_cast<engine::IAlphaAccess*>(cg), 1.0f, kTipFadeTime)
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(cg);
    }
    // The quit check comes before the audio singleton is asked for, so that it is not reached
    // while the application shuts down.
    if (canPlayAudio && !vantor::MonoSingleton::isApplicationQuit())
        if (auto* audio = vantor::AudioMgr::S()) audio->PlaySound("card-wrong");
}

// Kills a fade that is still running before hiding the bubble. Its alpha may stay part way, which
// does no harm because ShowGuidanceTip starts from 0 again.
void Deck::HideGuidanceTip() {
    engine::GameObject* tip = m_ObjTips.get();
    if (!tip || !tip->activeSelf()) return;
    if (engine::CanvasGroup* cg = m_CanvasGroup.get()) engine::Tweens::Kill(cg);
    tip->SetActive(false);
}

// Guidance for the pass-or-take phase. It needs a top discard, since the tip names that card; with
// an empty pile nothing starts, not even the timeout.
void Deck::TriggerScenario1Guidance(bool canPlayAudio) {
    if (IsVeryFirstRound()) return;
    DiscardPile* pile = m_DiscardPile.get();
    Card* top = pile ? pile->GetTopCard() : nullptr;
    if (!top) return;
    ShowGuidanceTip(vantor::TDLanguageTable::GetFormat("WrongTips1", GetCardSymbolText(top)), canPlayAudio);
    pile->StartBreathingEffect();
    StartPassBtnBreathingEffect();
    engine::Ref<Deck> self(this);
    // The timeout calls this method again without sound, and that call starts the next timeout, so
    // the hint keeps returning until the phase has changed when it fires. Clearing first hides the
    // bubble, which lets it fade in anew.
    StartGuidanceTimeout([self] {
        ITableDriver* driver = ITableDriver::Current();
        if (!self || !driver || !driver->IsPassOrTakePhase()) return;
        self->ClearAllGuidanceEffects(false);
        self->TriggerScenario1Guidance(false);
    });
}

// Guidance for the discard phase. A hand that can already win gets no hint, and since no new
// timeout is started either, the repeating cycle ends there. Without a hand or a driver the tip
// shows but no rings.
void Deck::TriggerScenario2Guidance(bool canPlayAudio) {
    if (IsVeryFirstRound()) return;
    Hand* hand = HumanHand();
    if (hand && hand->CanWinThisGame()) return;
    ShowGuidanceTip(vantor::TDLanguageTable::GetFormat("WrongTips2"), canPlayAudio);
    ITableDriver* driver = ITableDriver::Current();
    if (hand && driver) {
        // Rings go on the cards outside any meld that the current player may discard, which leaves
        // out the card just taken from the discard pile.
        for (Card* card : hand->GetCardsFromZone())
            if (!card->inSequence() && driver->IsValidCardToDiscard(card))
                card->StartSequenceIndicatorBreathingEffect(kRingLoops);
    }
    engine::Ref<Deck> self(this);
    StartGuidanceTimeout([self] {
        ITableDriver* d = ITableDriver::Current();
        if (!self || !d || !d->IsValidTimeToDiscard()) return;
        self->ClearAllGuidanceEffects(false);
        self->TriggerScenario2Guidance(false);
    });
}

// A one-off hint: it starts no repeating timeout. The card shakes even when the bubble was already
// open.
void Deck::TriggerScenario3Guidance(Card* card) {
    if (IsVeryFirstRound()) return;
    ShowGuidanceTip(vantor::TDLanguageTable::GetFormat("WrongTips3"), true);
    if (card) card->Shake();
}

// Points at both piles at once, with rings and shakes, and like scenario 3 starts no timeout of
// its own. The tip names the top discard, so an empty pile ends it early.
void Deck::TriggerScenario4Guidance(Card* /*card*/) {
    if (IsVeryFirstRound()) return;
    DiscardPile* pile = m_DiscardPile.get();
    Card* top = pile ? pile->GetTopCard() : nullptr;
    if (!top) return;
    ShowGuidanceTip(vantor::TDLanguageTable::GetFormat("WrongTips4", GetCardSymbolText(top)), true);
    pile->StartBreathingEffect();
    StartDeckTopCardBreathing();
    Shake();
    pile->Shake();
}

// Undoes what the scenarios switched on. In the very first round the call is ignored unless
// `isGuide` is set, so ordinary clears cannot disturb the tutorial. The timeout is stopped first,
// so a pending one cannot bring the hints back afterwards.
void Deck::ClearAllGuidanceEffects(bool isGuide) {
    if (IsVeryFirstRound() && !isGuide) return;
    StopGuidanceTimeout();
    HideGuidanceTip();
    if (Hand* hand = HumanHand()) {
        for (Card* card : hand->GetCardsFromZone()) card->StopSequenceIndicatorBreathingEffect();
        hand->ReorderChildren();
    }
    if (Card* top = GetDeckTopCard()) top->StopSequenceIndicatorBreathingEffect();
    if (DiscardPile* pile = m_DiscardPile.get()) {
        if (Card* top = pile->GetTopCard()) top->StopSequenceIndicatorBreathingEffect();
        // A shake killed half way can leave the pile off its place, so its recorded position is
        // written back after the kill.
        engine::Tweens::Kill(pile->transform());
        pile->transform()->set_localPosition(m_OriginalDiscardPilePos);
    }
    StopFrame(m_ImgPassBtnKuang.get());
    StopFrame(m_ImgKonckBtnKuang.get());
    if (engine::Transform* parent = transform()->parent()) {
        engine::Tweens::Kill(parent);
        parent->set_localPosition(m_OriginalDeckPos);
    }
}

// One timeout exists at a time: a new one replaces the old. On an inactive object the old one is
// still stopped, but no coroutine is started.
void Deck::StartGuidanceTimeout(std::function<void()> callback) {
    StopGuidanceTimeout();
    if (!gameObject()->activeInHierarchy()) return;
    guidanceTimeoutCoroutine = StartCoroutine(GuidanceTimeoutRoutine(std::move(callback)));
}

engine::Routine Deck::GuidanceTimeoutRoutine(std::function<void()> callback) {
    co_await engine::WaitForSeconds(GUIDANCE_TIMEOUT);
    // The handle is dropped before the callback runs, because the callback usually starts the next
    // timeout. With the old handle in place, StopGuidanceTimeout would stop the very routine that
    // is executing; dropping it afterwards would lose the new handle.
    guidanceTimeoutCoroutine = engine::Coroutine();
    if (callback) callback();
}

void Deck::StopGuidanceTimeout() {
    if (guidanceTimeoutCoroutine) StopCoroutine(guidanceTimeoutCoroutine);
    guidanceTimeoutCoroutine = engine::Coroutine();
}

// Arms the first idle hint of the human's turn. The phase is tested now to pick the scenario and
// again when the time is up, since the player may have moved on meanwhile.
void Deck::CheckAndStartGuidanceTimer() {
    ITableDriver* driver = ITableDriver::Current();
    if (!driver || !driver->IsThisGamePlayer()) return;
    engine::Ref<Deck> self(this);
    if (driver->IsPassOrTakePhase()) {
        StartGuidanceTimeout([self] {
            ITableDriver* d = ITableDriver::Current();
            if (!self || !d || !d->IsPassOrTakePhase()) return;
            self->ClearAllGuidanceEffects(false);
            self->TriggerScenario1Guidance(false);
        });
    } else if (driver->IsValidTimeToDiscard()) {
        StartGuidanceTimeout([self] {
            ITableDriver* d = ITableDriver::Current();
            if (!self || !d || !d->IsValidTimeToDiscard()) return;
            self->TriggerScenario2Guidance(false);
        });
    }
}

void Deck::StartPassBtnBreathingEffect() { PulseFrame(m_ImgPassBtnKuang.get()); }

void Deck::StartKonckBtnBreathingEffect() { PulseFrame(m_ImgKonckBtnKuang.get()); }

void Deck::StartDeckTopCardBreathing() {
    if (Card* top = GetDeckTopCard()) top->StartSequenceIndicatorBreathingEffect(kRingLoops);
}

// `home` is where the target must end, passed in because its present position may be in the middle
// of an earlier shake. The movement is along x, and completion writes `home` back exactly.
void Deck::ShakeTransform(engine::Transform* target, engine::Vector3 home) {
    if (!target) return;
    engine::Tweens::Kill(target);
    engine::Ref<engine::Transform> ref(target);
    engine::Tweens::ShakePosition(target, kShakeTime, engine::Vector3{kShakeStrength, 0, 0}, kShakeVibrato,
                                  kShakeRandomness, true)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(target)
        .OnComplete([ref, home] {
            if (engine::Transform* t = ref.get()) t->set_localPosition(home);
        });
}

// Shakes the parent node, so whatever hangs beside the stock under it moves too. Until the home
// position has been recorded, the parent's present position serves instead.
void Deck::Shake() {
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    // Back to the home position, even when a shake was still running.
    ShakeTransform(parent, m_IsInitialized ? m_OriginalDeckPos : parent->localPosition());
}

}  // namespace gin
