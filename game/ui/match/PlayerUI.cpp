/*
 * Runs a seat's display and its countdown. PlayerUI passes start, stop and callbacks on to its
 * TurnTimer, which counts down in Update and calls back the functions set through ResetUI and
 * RegisterTimerIsEndingAction. Both classes do their setup once in Init, note in flags which
 * events they joined, and leave them in OnDestroy. Bubbles and emojis finish in later callbacks,
 * which hold references and test them, since the objects may be gone by then.
 */
#include "game/ui/match/PlayerUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/media/AnimationState.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/core/events/EventID.h"
#include "framework/core/text/Format.h"
#include "framework/core/scene/SceneExtensions.h"
#include "game/cards/TableDriver.h"
#include "game/cards/TemplateProps.h"
#include "game/data/GameData.h"
#include "game/match/GinGameManager.h"
#include "game/rules/Randomizer.h"

namespace gin {

// ---- TurnTimer ---------------------------------------------------------------------------------

void TurnTimer::Init(bool isPlayerTimer) {
    if (m_IsInitialized) return;
    m_IsPlayerTimer = isPlayerTimer;
    if (engine::Slider* s = m_Slider.get()) s->set_maxValue(kTurnSeconds);
    // Update blends from this colour towards red and writes the result to the same image, so it
    // has to be read before the first run tints the fill.
    if (engine::Image* fill = m_SliderFill.get()) m_FillColor = fill->color();
    if (engine::CanvasGroup* cg = m_CanvasGroup.get()) cg->set_alpha(0.0f);
    // The driver must be in place before Init runs: without one the timer does not join the
    // match-finished list, and the early return above keeps a later Init from trying again.
    if (ITableDriver::Current() && !m_FinishSubscribed) {
        ITableDriver::OnGameFinishedCB.Add(engine::Delegate<void()>(this, &TurnTimer::StopTimer));
        m_FinishSubscribed = true;
    }
    m_IsInitialized = true;
}

void TurnTimer::OnDestroy() {
    // The static match-finished list outlives every seat: a destroyed timer must leave it.
    if (m_FinishSubscribed) ITableDriver::OnGameFinishedCB.Remove(engine::Delegate<void()>(this, &TurnTimer::StopTimer));
    m_FinishSubscribed = false;
    // The pending callback captures a bare `this`, so it must not fire after the timer is
    // destroyed.
    m_EndingRearm.Kill();
}

void TurnTimer::Fade(float alpha) {
    engine::CanvasGroup* cg = m_CanvasGroup.get();
    if (!cg) return;
    // Stops a fade still under way, for example when a start follows a stop at once; otherwise two
    // tweens would write the same alpha.
    engine::Tweens::Kill(cg);
    engine::Tweens::Fade(cg, alpha, kFadeTime);
}

void TurnTimer::StartTimer() {
    m_Timer = kTurnSeconds;
    // On the human's seat the time is set to full but does not run, and the bar stays hidden.
    m_IsTimerRunning = !m_IsPlayerTimer;
    Fade(m_IsPlayerTimer ? 0.0f : 1.0f);
}

void TurnTimer::StopTimer() {
    // m_Timer keeps its value, so stopping with time left does not make TimeIsOver true.
    m_IsTimerRunning = false;
    m_IsTimerEnding = false;
    Fade(0.0f);
}

void TurnTimer::Update() {
    if (!m_IsTimerRunning) return;
    m_Timer -= engine::Time::deltaTime();
    // A run starts at 3 s, so the warning comes on the first frame with less than 1 s left, just
    // after 2 s have passed. The flag stops it from repeating on each frame after that. The re-arm
    // delay of at least 2 s is longer than the time left, so an undisturbed run warns once.
    if (m_Timer < kEndingThreshold && !m_IsTimerEnding) {
        m_IsTimerEnding = true;
        m_EndingRearm.RestartTimer(Randomizer::GetRandomNumber(2.0f, 4.0f), [this] { m_IsTimerEnding = false; });
        if (OnTimerIsEndingCB) OnTimerIsEndingCB();
    }
    if (m_Timer <= 0.0f) {
        // The state is settled before the callback: TimeIsOver is already true inside it, and if
        // the callback starts the timer again, nothing below undoes that new run.
        m_Timer = 0.0f;
        m_IsTimerRunning = false;
        m_IsTimerEnding = false;
        Fade(0.0f);
        if (OnTimerFinishedCB) OnTimerFinishedCB();
    }
    // Example: 1.5 s left gives t = 0.5, halfway between red and the saved colour; 0 s gives plain
    // red. The slider takes the seconds themselves, because Init set its maximum to 3.
    const float t = std::clamp(m_Timer / kTurnSeconds, 0.0f, 1.0f);
    if (engine::Image* fill = m_SliderFill.get()) fill->set_color(engine::Color::Lerp(engine::Color::red(), m_FillColor, t));
    if (engine::Slider* s = m_Slider.get()) s->set_value(m_Timer);
}

void TurnTimer::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::CanvasGroup>(p, "m_CanvasGroup", ctx, m_CanvasGroup);
    props::ReadRef<engine::Slider>(p, "m_Slider", ctx, m_Slider);
    props::ReadRef<engine::Image>(p, "m_SliderFill", ctx, m_SliderFill);
}

void TurnTimer::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(m_CanvasGroup);
    map.RemapInPlace(m_Slider);
    map.RemapInPlace(m_SliderFill);
}

// ---- AvatarLoader ------------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> AvatarLoader::LoadAvatar(int avatarID) {
    return engine::Resources::LoadSprite("Heads/head" + std::to_string(avatarID));
}

// ---- PlayerUI ----------------------------------------------------------------------------------

TurnTimer* PlayerUI::Timer() {
    // A reference from the template wins; otherwise the first use searches the children, inactive
    // ones included, and keeps the result.
    if (!m_TurnTimer) m_TurnTimer = gameObject()->GetComponentInChildren<TurnTimer>(true);
    return m_TurnTimer.get();
}

void PlayerUI::Init(bool isPlayerUI) {
    if (m_IsInitialized) return;
    m_IsPlayerUI = isPlayerUI;
    if (TurnTimer* t = Timer()) t->Init(isPlayerUI);
    RefreshScoreText();
    // Just the human's seat follows the player's chosen head; the opponent's portrait changes
    // through direct RefreshAvatar calls.
    if (isPlayerUI && !m_HeadSubscribed) {
        vantor::EventSystem::S().Register(vantor::EventID::UpdatePlayerHeadNameInfo,
                                          vantor::OnEvent(this, &PlayerUI::OnHeadChanged));
        m_HeadSubscribed = true;
    }
    m_IsInitialized = true;
}

void PlayerUI::OnHeadChanged(int, const vantor::EventParams&) {
    if (GameData* data = GameData::Current()) RefreshAvatar(data->curHead);
}

void PlayerUI::OnDestroy() {
    if (m_HeadSubscribed)
        vantor::EventSystem::S().UnRegister(vantor::EventID::UpdatePlayerHeadNameInfo,
                                            vantor::OnEvent(this, &PlayerUI::OnHeadChanged));
    m_HeadSubscribed = false;
}

void PlayerUI::ResetUI(std::function<void()> timerAction) {
    score = 0;
    // Replaces the handler of the match before; an empty function removes it.
    if (TurnTimer* t = Timer()) t->OnTimerFinishedCB = std::move(timerAction);
    RefreshScoreText();
}

void PlayerUI::RegisterTimerIsEndingAction(std::function<void()> timerAction) {
    if (TurnTimer* t = Timer()) t->OnTimerIsEndingCB = std::move(timerAction);
}

void PlayerUI::RefreshScoreText() {
    // Without a driver the label keeps its old text, although `score` itself has changed.
    if (!ITableDriver::Current()) return;
    if (engine::Text* t = m_ScoreText.get()) t->set_text(std::to_string(score));
}

void PlayerUI::AddScore(int scoreToSet, bool showNow) {
    score += scoreToSet;
    // With showNow false the label lags behind `score` until the next refresh.
    if (showNow) RefreshScoreText();
}

void PlayerUI::ResetScore() {
    score = 0;
    RefreshScoreText();
}

void PlayerUI::SetCurrentTurn(bool isCurrentTurn) {
    if (engine::GameObject* go = m_CurrentTurnIndicator.get()) go->SetActive(isCurrentTurn);
}

void PlayerUI::RefreshAvatar(int avatarID) {
    if (engine::Image* img = m_PlayerAvatar.get()) img->set_sprite(AvatarLoader::LoadAvatar(avatarID));
}

void PlayerUI::StartTimer() {
    if (TurnTimer* t = Timer()) t->StartTimer();
}
void PlayerUI::StopTimer() {
    if (TurnTimer* t = Timer()) t->StopTimer();
}
bool PlayerUI::TimeIsOver() const {
    // Being const, this does not search for the timer as Timer() does: until the reference is set,
    // the answer is false.
    TurnTimer* t = m_TurnTimer.get();
    return t && t->TimeIsOver();
}

void PlayerUI::ShowBubble(const std::string& message, float duration) {
    engine::GameObject* tpl = m_ObjBubbleTemplate.get();
    if (!tpl) return;
    engine::GameObject* copy = engine::Instantiate(tpl, transform(), false);
    if (!copy) return;
    // Tracks the newest bubble. An earlier one is not removed here; it runs out on its own tweens.
    bubble = copy;
    if (auto* text = copy->GetComponentInChildren<engine::Text>(true)) text->set_text(message);
    copy->SetActive(true);
    engine::Transform* t = copy->transform();
    t->set_localScale({0, 0, 0});
    engine::Tweens::Scale(t, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    engine::CanvasGroup* cg = copy->GetComponent<engine::CanvasGroup>();
    if (!cg) cg = copy->AddComponent<engine::CanvasGroup>();
    engine::Ref<engine::GameObject> shown(copy);
    engine::Ref<PlayerUI> self(this);
    // When the alpha is already 1 this fade changes nothing visible and serves as the display
    // time. Example: a duration of 2 s gives 2 s of showing plus 0.2 s of fading out, then the
    // copy is destroyed.
    engine::Tweens::Fade(cg, 1.0f, duration).OnComplete([cg, shown, self] {
        // `cg` is a bare pointer to a component on the copy, so the copy must be tested before
        // `cg` is used.
        if (!shown.get()) return;
        engine::Tweens::Fade(cg, 0.0f, 0.2f).OnComplete([shown, self] {
            engine::GameObject* go = shown.get();
            if (!go) return;
            // Clears the member just when it still points to this copy; a newer bubble shown
            // meanwhile keeps its reference.
            if (PlayerUI* ui = self.get(); ui && ui->bubble.get() == go) ui->bubble = nullptr;
            engine::Object::Destroy(go);
        });
    });
}

void PlayerUI::PlayEmoji(const std::string& skin, bool isBot, float duration) {
    engine::SkeletonGraphic* graphic = emoji.get();
    if (!graphic) return;
    if (engine::Skeleton* s = graphic->skeleton()) s->SetSkin(skin);
    if (engine::AnimationState* st = graphic->animationState()) st->SetAnimation(0, isBot ? "down" : "up", false);
    graphic->gameObject()->SetActive(true);
    // Cancels the hide of an earlier emoji. Otherwise, with two emojis of 2 s started 1 s apart,
    // the first one's hide would cut the second off after 1 s.
    if (m_EmojiHideCall) StopCoroutine(m_EmojiHideCall);
    engine::Ref<engine::SkeletonGraphic> g(graphic);
    m_EmojiHideCall = vantor::CustomExtensions::CallWithDelay(
        this,
        [this, g] {
            if (engine::SkeletonGraphic* e = g.get()) e->gameObject()->SetActive(false);
            // Forgets the finished call, so the next emoji does not try to stop it.
            m_EmojiHideCall = {};
        },
        duration);
}

void PlayerUI::ShowEmoji(const std::string& emojiName, bool isBot, float duration) {
    GameData* data = GameData::Current();
    if (!data || !data->openEmoji) return;
    PlayEmoji(emojiName, isBot, duration);
}

int PlayerUI::ShowEmoji(const std::vector<int>& emojiNames, bool isBot, float duration) {
    GameData* data = GameData::Current();
    if (!data || !data->openEmoji || emojiNames.empty()) return -1;
    // Relies on the upper bound being left out of the draw: a list of 3 entries needs an index
    // from 0 to 2. The empty list was turned away above.
    const int n = emojiNames[static_cast<std::size_t>(
        Randomizer::GetRandomNumber(0, static_cast<int>(emojiNames.size())))];
    PlayEmoji(vantor::Format("bot_{0}", n), isBot, duration);
    return n;
}

void PlayerUI::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Image>(p, "m_PlayerAvatar", ctx, m_PlayerAvatar);
    props::ReadRef<engine::Text>(p, "m_ScoreText", ctx, m_ScoreText);
    props::ReadRef<TurnTimer>(p, "m_TurnTimer", ctx, m_TurnTimer);
    props::ReadRef<engine::GameObject>(p, "m_CurrentTurnIndicator", ctx, m_CurrentTurnIndicator);
    props::ReadRef<engine::GameObject>(p, "m_ObjBubbleTemplate", ctx, m_ObjBubbleTemplate);
    props::ReadRef<engine::SkeletonGraphic>(p, "emoji", ctx, emoji);
}

void PlayerUI::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(m_PlayerAvatar);
    map.RemapInPlace(m_ScoreText);
    map.RemapInPlace(m_TurnTimer);
    map.RemapInPlace(m_CurrentTurnIndicator);
    map.RemapInPlace(m_ObjBubbleTemplate);
    // `bubble` is not read from the template, but is remapped like the other references.
    map.RemapInPlace(bubble);
    map.RemapInPlace(emoji);
}

}  // namespace gin
