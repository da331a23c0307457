/*
 * Holds small UI behaviours that work independently of each other: two ways of ignoring repeated
 * clicks, buttons that report press, release or a long hold, and helpers that move or resize a
 * rectangle by a simple rule. Settings come in through ReadProperties, and resting values such as
 * scale, sprite or size are recorded in Awake for later use. The delayed callbacks hold a Ref to
 * their component and test it first, because the component may be gone when the delay ends.
 */
#include "framework/ui/SmallComponents.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"

namespace vantor {

// ---- ButtonClickCooling ----

void ButtonClickCooling::Awake() {
    m_Btn = gameObject()->GetComponentInChildren<engine::Button>(true);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { OnClickEvent(); });
}

// Blocks clicks by taking the target graphic out of raycasts, so the button's own interactable
// state is not touched.
void ButtonClickCooling::SetTouchable(bool on) {
    if (engine::Button* b = m_Btn.get())
        if (engine::Graphic* g = b->targetGraphic()) g->set_raycastTarget(on);
}

void ButtonClickCooling::OnClickEvent() {
    engine::Button* b = m_Btn.get();
    // A click during the wait is ignored, so the cooling time counts from the first accepted click
    // and is not extended.
    if (m_Wait.IsActive() || !b || !b->gameObject()->activeInHierarchy()) return;
    SetTouchable(false);
    engine::Ref<ButtonClickCooling> self(this);
    m_Wait = engine::Tweens::DelayedCall(m_CoolingTime, [self] {
        ButtonClickCooling* s = self.get();
        if (s && s->m_Btn && s->m_Btn->gameObject()->activeInHierarchy()) s->SetTouchable(true);
    });
}

void ButtonClickCooling::OnDisable() {
    // The pending delay is dropped just below and will not restore touch itself, so it is done
    // here; otherwise the button would come back blocked.
    SetTouchable(true);
    if (m_Wait.IsActive()) m_Wait.Kill(false);
    m_Wait = engine::Tween();
}

void ButtonClickCooling::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    uiprops::Read(props, "coolingTime", m_CoolingTime);
}

// ---- CoolDownButton ----

void CoolDownButton::Start() {
    Button::Start();
    // The cooldown starts as one more onClick listener, so the click that starts it still reaches
    // the others; later clicks are stopped in OnPointerClick.
    onClick.AddListener([this] { TriggerCooldown(); });
}

void CoolDownButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (m_IsCooldown) return;
    Button::OnPointerClick(eventData);
}

void CoolDownButton::TriggerCooldown() {
    if (m_IsCooldown || !gameObject()->activeInHierarchy()) return;
    m_IsCooldown = true;
    engine::Ref<CoolDownButton> self(this);
    engine::Tweens::DelayedCall(
        m_CooldownDuration,
        [self] {
            if (CoolDownButton* s = self.get()) s->m_IsCooldown = false;
        },
        true);
}

void CoolDownButton::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    Button::ReadProperties(props, ctx);
    uiprops::Read(props, "cooldownDuration", m_CooldownDuration);
}

// ---- ExButton ----

void ExButton::OnPointerDown(engine::PointerEventData& eventData) {
    if (!IsInteractable()) return;
    Button::OnPointerDown(eventData);
    OnPointerDownEvent.Invoke();
}

// Release is passed on without the interactable check, so a button disabled during a press still
// reports it. Listeners may therefore see a release with no press before it.
void ExButton::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    OnPointerUpEvent.Invoke();
}

// ---- PressAndHoldButton ----

PressAndHoldButton::PressAndHoldButton(const PressAndHoldButton& o)
    : MonoBehaviour(o),
      interactable(o.interactable),
      m_RequireHoldTime(o.m_RequireHoldTime),
      m_ImgTarget(o.m_ImgTarget),
      m_SprDisable(o.m_SprDisable),
      m_ImgFill(o.m_ImgFill),
      m_PressScale(o.m_PressScale) {}

void PressAndHoldButton::Awake() {
    m_ScaleOrigin = transform()->localScale();
    m_LastInterState = interactable;
    if (!m_ImgTarget) m_ImgTarget = gameObject()->GetComponent<engine::Image>();
    if (engine::Image* img = m_ImgTarget.get()) m_SprOrigin = img->sprite();
}

void PressAndHoldButton::ResetHold() {
    m_IsPointDown = false;
    m_PointDownTimer = 0;
    if (engine::Image* fill = m_ImgFill.get()) fill->set_fillAmount(0);
}

void PressAndHoldButton::OnPointerDown(engine::PointerEventData&) {
    if (!interactable) return;
    m_IsPointDown = true;
    m_PointDownTimer = 0;
    transform()->set_localScale(m_ScaleOrigin * m_PressScale);
}

void PressAndHoldButton::Step(float dt) {
    if (m_IsPointDown) {
        m_PointDownTimer += dt;
        // With a hold time of 1 and steps of 0.4 the timer reads 0.4, 0.8, 1.2, and the event
        // fires on the third step. ResetHold then ends the press, so it fires once per press,
        // while the pressed scale stays until release.
        if (m_PointDownTimer > m_RequireHoldTime) {
            onHoldEnough.Invoke(gameObject());
            ResetHold();
        }
        if (engine::Image* fill = m_ImgFill.get()) fill->set_fillAmount(m_PointDownTimer / m_RequireHoldTime);
    }
    // The last state is updated only along with the sprite: while the image or the disabled sprite
    // is missing, the change stays pending.
    if (interactable != m_LastInterState && m_ImgTarget && m_SprDisable) {
        m_ImgTarget->set_sprite(interactable ? m_SprOrigin : m_SprDisable);
        m_LastInterState = interactable;
    }
}

void PressAndHoldButton::Update() { Step(engine::Time::deltaTime()); }

void PressAndHoldButton::OnPointerUp(engine::PointerEventData&) {
    if (!interactable) return;
    ResetHold();
    transform()->set_localScale(m_ScaleOrigin);
    onPointerUp.Invoke();
}

void PressAndHoldButton::OnPointerClick(engine::PointerEventData&) {
    if (interactable) onClick.Invoke(gameObject());
}

void PressAndHoldButton::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::Read(props, "requireHoldTime", m_RequireHoldTime);
    uiprops::ReadRef(props, "imgTarget", ctx, m_ImgTarget);
    uiprops::ReadRef(props, "imgFill", ctx, m_ImgFill);
    std::string disabled;
    uiprops::Read(props, "sprDisable", disabled);
    if (!disabled.empty()) m_SprDisable = engine::Resources::LoadSprite(disabled);
    uiprops::Read(props, "pressScale", m_PressScale);
    uiprops::Read(props, "interactable", interactable);
}

void PressAndHoldButton::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_ImgTarget);
    uiprops::Remap(map, m_ImgFill);
}

// ---- layout helpers ----

void FakeShowHide::Show() {
    engine::Vector3 p = transform()->localPosition();
    p.x = 0;
    transform()->set_localPosition(p);
}

void FakeShowHide::Hide() {
    engine::Vector3 p = transform()->localPosition();
    // Moves the object aside instead of deactivating it, so its components keep running. Show sets
    // x to 0, not to an earlier value.
    p.x = kHiddenX;
    transform()->set_localPosition(p);
}

void ProgressDotFollow::Awake() { m_Rect = dynamic_cast<engine::RectTransform*>(transform()); }

void ProgressDotFollow::Follow() {
    if (!m_Rect || !m_FollowRect || !m_LimitRect || !m_FollowFillImage) return;
    // With a fill of 0.5 and a follow width of 200 the dot sits at 100; a limit width of 80 holds
    // it at 80.
    const float x = std::min(m_LimitRect->rect().width, m_FollowFillImage->fillAmount() * m_FollowRect->rect().width);
    m_Rect->set_anchoredPosition({x, m_Rect->anchoredPosition().y});
}

void ProgressDotFollow::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "followRect", ctx, m_FollowRect);
    uiprops::ReadRef(props, "limitRect", ctx, m_LimitRect);
    uiprops::ReadRef(props, "followFillImage", ctx, m_FollowFillImage);
}

void ProgressDotFollow::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_FollowRect);
    uiprops::Remap(map, m_LimitRect);
    uiprops::Remap(map, m_FollowFillImage);
}

void UIContentScaler::Awake() {
    m_DefaultRatio = kDesignRatio;
    if (auto* r = dynamic_cast<engine::RectTransform*>(transform())) m_OriginSize = {r->rect().width, r->rect().height};
}

void UIContentScaler::Update() {
    if (engine::Screen::height == m_LastHeight) return;
    m_LastHeight = engine::Screen::height;
    Resize();
}

void UIContentScaler::Resize() {
    auto* r = dynamic_cast<engine::RectTransform*>(transform());
    if (!r || engine::Screen::height <= 0) return;
    const float a = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
    // If m_DefaultRatio were 0.5, a 1000 by 1600 screen would give a = 0.625 and f = 0.8. Sizes
    // are taken from m_OriginSize, so repeated resizes do not compound.
    const float f = m_DefaultRatio / a;
    r->set_sizeDelta(m_LockX ? engine::Vector2{m_OriginSize.x, m_OriginSize.y * f}
                             : engine::Vector2{m_OriginSize.x * f, m_OriginSize.y * f});
    // Applies to a single child; with none or several, nothing is scaled. The child's x is scaled
    // even when m_LockX keeps the width.
    if (m_ScaleSubRoot && transform()->childCount() == 1) transform()->GetChild(0)->set_localScale({f, f, f});
}

void UIContentScaler::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    uiprops::Read(props, "scaleSubRoot", m_ScaleSubRoot);
    uiprops::Read(props, "lockX", m_LockX);
}

void FloatMessageOnce::ShowMsg(const std::string& msg) {
    // Closes the message panel before the new text is sent. Without a manager the close is skipped
    // and the message still goes out.
    if (UIMgr* mgr = UIMgr::S()) mgr->ClosePanelAsUIID(EngineUI::FloatMessagePanel);
    FloatMessage::S().ShowMsg(msg);
}

}  // namespace vantor
