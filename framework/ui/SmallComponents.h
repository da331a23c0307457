#pragma once
// Small components of the game's UI: click guards (ButtonClickCooling, CoolDownButton), button
// variants (ExButton, PressAndHoldButton), layout helpers (FakeShowHide, ProgressDotFollow,
// UIContentScaler) and FloatMessageOnce, which keeps only one toast on screen.
//
// Template properties: ButtonClickCooling "coolingTime"; CoolDownButton "cooldownDuration";
// PressAndHoldButton "requireHoldTime", "imgTarget", "imgFill" (Images), "sprDisable" (a sprite
// path), "pressScale", "interactable"; ProgressDotFollow "followRect", "limitRect" (objects),
// "followFillImage" (an Image); UIContentScaler "scaleSubRoot", "lockX".
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/core/base/TSingleton.h"
#include "framework/ui/UIUtils.h"

namespace vantor {

// After each click the button ignores touches for coolingTime seconds.
class ButtonClickCooling : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ButtonClickCooling)
public:
    ButtonClickCooling() = default;
    ButtonClickCooling(const ButtonClickCooling& o) : MonoBehaviour(o), m_CoolingTime(o.m_CoolingTime) {}
    void OnClickEvent();
    bool cooling() const { return m_Wait.IsActive(); }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetTouchable(bool on);
    engine::Ref<engine::Button> m_Btn;
    float m_CoolingTime = 0.4f;
    engine::Tween m_Wait;
};

// A button that takes a click at most once per cooldownDuration seconds of real time.
class CoolDownButton : public engine::Button {
    ENGINE_COMPONENT(CoolDownButton)
public:
    CoolDownButton() = default;
    CoolDownButton(const CoolDownButton& o) : Button(o), m_CooldownDuration(o.m_CooldownDuration) {}
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void TriggerCooldown();
    bool isCooldown() const { return m_IsCooldown; }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void Start() override;

private:
    float m_CooldownDuration = 1.0f;
    bool m_IsCooldown = false;
};

// A button with extra pointer-down and pointer-up events.
class ExButton : public engine::Button {
    ENGINE_COMPONENT(ExButton)
public:
    ExButton() = default;
    ExButton(const ExButton& o) : Button(o) {}
    engine::UiEvent<> OnPointerDownEvent;
    engine::UiEvent<> OnPointerUpEvent;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

// Click, hold-long-enough and release events, with a hold fill and a disabled sprite.
class PressAndHoldButton : public engine::MonoBehaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerClickHandler {
    ENGINE_COMPONENT(PressAndHoldButton)
public:
    PressAndHoldButton() = default;
    PressAndHoldButton(const PressAndHoldButton& o);

    SceneObjectEvent onHoldEnough;
    SceneObjectEvent onClick;
    engine::UiEvent<> onPointerUp;
    bool interactable = true;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Step(float dt);
    bool pressed() const { return m_IsPointDown; }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void ResetHold();
    bool m_IsPointDown = false;
    float m_PointDownTimer = 0;
    float m_RequireHoldTime = 0.4f;
    engine::Ref<engine::Image> m_ImgTarget;
    std::shared_ptr<engine::Sprite> m_SprDisable;
    engine::Ref<engine::Image> m_ImgFill;
    float m_PressScale = 0.95f;
    engine::Vector3 m_ScaleOrigin{1, 1, 1};
    std::shared_ptr<engine::Sprite> m_SprOrigin;
    bool m_LastInterState = true;
};

// Hides an object by moving it off screen, so that its state and listeners live on.
class FakeShowHide : public engine::MonoBehaviour {
    ENGINE_COMPONENT(FakeShowHide)
public:
    static constexpr float kHiddenX = 2500.0f;
    FakeShowHide() = default;
    FakeShowHide(const FakeShowHide&) = default;
    void Show();
    void Hide();
    void ShowHide(bool show) { show ? Show() : Hide(); }
};

// Keeps a dot at the end of a fill bar.
class ProgressDotFollow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ProgressDotFollow)
public:
    ProgressDotFollow() = default;
    ProgressDotFollow(const ProgressDotFollow&) = default;
    void Follow();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;
    void Update() override { Follow(); }

private:
    engine::Ref<engine::RectTransform> m_FollowRect;
    engine::Ref<engine::RectTransform> m_LimitRect;
    engine::Ref<engine::Image> m_FollowFillImage;
    engine::Ref<engine::RectTransform> m_Rect;
};

// Re-sizes a panel's content for the screen's aspect ratio (designed for 9:16).
class UIContentScaler : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIContentScaler)
public:
    static constexpr float kDesignRatio = 0.5625f;
    UIContentScaler() = default;
    UIContentScaler(const UIContentScaler&) = default;
    void Resize();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_DefaultRatio = kDesignRatio;
    int m_LastHeight = 0;
    engine::Vector2 m_OriginSize{};
    bool m_ScaleSubRoot = true;
    bool m_LockX = false;
};

// Shows a floating message after closing any toast still on screen.
class FloatMessageOnce : public TSingleton<FloatMessageOnce> {
public:
    void ShowMsg(const std::string& msg);
};

}  // namespace vantor
