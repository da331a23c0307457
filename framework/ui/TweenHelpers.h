#pragma once
// Motion helpers on the tween library: looping game effects (Anim), typewriter text, delays and
// pulses (TweenHelper), tweens of values without a shortcut (TweenExtend: the scroll area's
// normalised position, a TransformHandler's degrees), and three components that animate their
// own object (press feedback, a frame-stepped pulse, an endless upward drift). Every helper
// returns what it built, so that a caller can kill it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/core/base/Run.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace vantor {

class TransformHandler;

class Anim {
public:
    static engine::Sequence PlayBreathEffect(engine::Transform* t, float duration, float delay, int loop);
    static engine::Sequence PlayJellyEffect(engine::Transform* t, float s, float dur, int loop);
    static engine::Sequence PlayShakeEffect(engine::Transform* t, float dur);
    static engine::Sequence PlayRotateEffect(engine::Transform* t, float degree, float duration, int loop);
    static engine::Sequence PlayLargenEffect(engine::Transform* t, float duration);
    static engine::Tween PlayMoveX(engine::Transform* t, float endPos, float duration);
    static engine::Tween PlayMoveY(engine::Transform* t, float endPos, float duration);
    static engine::Sequence PlayMoveUpDown(engine::Transform* t, float range, float duration);
    static engine::Sequence PlayPingPongMoveX(engine::Transform* t, float range, float duration);
    static engine::Sequence PlayPingPongMoveY(engine::Transform* t, float range, float duration);
    static engine::Sequence PlayShine(engine::Image* image, float dur, float delay, float scale);
};

class TweenHelper {
public:
    // None without a label or with an empty text; otherwise types the text out in
    // length x speed seconds.
    static engine::Tween DoText(engine::Text* label, const std::string& context, float speed);
    static engine::Tween DoDelay(float duration);
    static engine::Tween DoSpriteScale(engine::Image* image, Run<bool> callback, bool bWin);
    static engine::Sequence DoScale(engine::Transform* target, float dstValue, float duration, int loop);
};

class TweenExtend {
public:
    using FloatGetter = std::function<float()>;
    using FloatSetter = std::function<void(float)>;
    static engine::Tween DoScrollHorizontal(engine::ScrollRect* target, float endValue, float duration);
    static engine::Tween DoScrollVertical(engine::ScrollRect* target, float endValue, float duration);
    static engine::Tween DoCustomRotate(TransformHandler* target, float endValue, float duration);
};

// Press feedback: scales down while pressed, back on release or exit.
class ButtonScaleAnim : public engine::MonoBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
    ENGINE_COMPONENT(ButtonScaleAnim)
public:
    ButtonScaleAnim() = default;
    ButtonScaleAnim(const ButtonScaleAnim&) = default;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void Awake() override;

private:
    engine::Vector3 m_OriginalScale{1, 1, 1};
    float m_PressedScale = 0.9f;
    float m_AnimTime = 0.08f;
};

// A scale pulse stepped once per frame between minScale and maxScale.
class TweenScale : public engine::MonoBehaviour {
    ENGINE_COMPONENT(TweenScale)
public:
    TweenScale() = default;
    TweenScale(const TweenScale&) = default;
    float tween() const { return m_Tween; }
    bool growing() const { return m_Sign; }
    void Step();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void Start() override;
    void Update() override { Step(); }

private:
    float m_MaxScale = 1.1f;
    float m_MinScale = 0.9f;
    float m_Speed = 8.0f;
    float m_Tween = 1.0f;
    bool m_Sign = true;
};

// An endless drift upwards to a random height.
class AnimMoveUp : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AnimMoveUp)
public:
    AnimMoveUp() = default;
    AnimMoveUp(const AnimMoveUp&) = default;
    void PlayAnim();

protected:
    void Start() override;
};

}  // namespace vantor
