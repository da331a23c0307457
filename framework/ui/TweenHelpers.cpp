#include "framework/ui/TweenHelpers.h"

#include <cmath>
#include <memory>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/core/scene/TransformHandler.h"
#include "framework/ui/UIProps.h"

namespace vantor {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

namespace {
engine::Sequence Looped(engine::Sequence s, int loop) {
    s.SetLoops(loop);
    return s;
}
Vector3 Positive(Vector3 e) {
    auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
    return {wrap(e.x), wrap(e.y), wrap(e.z)};
}
// Four moves along one local axis: up by range, back, down by range, back.
engine::Sequence PingPong(engine::Transform* t, float range, float duration, bool xAxis) {
    const float start = xAxis ? t->localPosition().x : t->localPosition().y;
    auto move = [&](float to) {
        return xAxis ? Tweens::LocalMoveX(t, to, duration).SetEase(Ease::Linear)
                     : Tweens::LocalMoveY(t, to, duration).SetEase(Ease::Linear);
    };
    engine::Sequence s = Tweens::Sequence();
    s.Append(move(start + range)).Append(move(start)).Append(move(start - range)).Append(move(start));
    s.SetLoops(-1).SetTarget(t);
    return s;
}
}  // namespace

engine::Sequence Anim::PlayBreathEffect(engine::Transform* t, float duration, float delay, int loop) {
    const Vector3 s0 = t->localScale();
    t->set_localScale(s0 * 0.95f);
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, s0 * 1.1f, duration).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(t, s0 * 0.95f, duration).SetEase(Ease::InOutSine));
    s.SetLoops(loop).SetEase(Ease::Linear).SetDelay(delay).SetTarget(t);
    return s;
}

engine::Sequence Anim::PlayJellyEffect(engine::Transform* t, float scale, float, int loop) {
    const Vector3 s0 = t->localScale();
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, s0 * scale, 0.1f)).Append(Tweens::Scale(t, s0, 0.1f));
    s.SetEase(Ease::InOutBounce).SetTarget(t);
    return Looped(s, loop);
}

engine::Sequence Anim::PlayShakeEffect(engine::Transform* t, float dur) {
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, 1.1f, dur)).Append(Tweens::Scale(t, 1.0f, dur));
    s.SetEase(Ease::OutBack).SetTarget(t);
    return s;
}

engine::Sequence Anim::PlayRotateEffect(engine::Transform* t, float degree, float duration, int loop) {
    const Vector3 r0 = Positive(t->localEulerAngles());
    const Vector3 e0 = t->localEulerAngles();
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::LocalRotate(t, e0 + Vector3{0, 0, degree}, duration))
        .Append(Tweens::LocalRotate(t, r0, duration))
        .Append(Tweens::LocalRotate(t, e0 - Vector3{0, 0, degree}, duration))
        .Append(Tweens::LocalRotate(t, r0, duration));
    s.SetTarget(t);
    return Looped(s, loop);
}

engine::Sequence Anim::PlayLargenEffect(engine::Transform* t, float duration) {
    t->set_localScale({0, 0, 0});
    auto* image = t->gameObject()->GetComponent<engine::Image>();
    if (image) {
        image->set_color({1, 1, 1, 0});
        Tweens::Fade(static_cast<engine::IColorAccess*>(image), 0.3f, duration).SetTarget(image);
    }
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, 1.3f, duration));
    if (image) s.Append(Tweens::Fade(static_cast<engine::IColorAccess*>(image), 0.0f, duration));
    s.SetEase(Ease::Linear).SetTarget(t);
    return s;
}

engine::Tween Anim::PlayMoveX(engine::Transform* t, float endPos, float duration) {
    return Tweens::LocalMoveX(t, endPos, duration).SetEase(Ease::Linear).SetLoops(-1).SetTarget(t);
}

engine::Tween Anim::PlayMoveY(engine::Transform* t, float endPos, float duration) {
    Tweens::Kill(t);
    return Tweens::LocalMoveY(t, endPos, duration).SetEase(Ease::Linear).SetTarget(t);
}

engine::Sequence Anim::PlayMoveUpDown(engine::Transform* t, float range, float duration) {
    return PingPong(t, range, duration, false);
}
engine::Sequence Anim::PlayPingPongMoveX(engine::Transform* t, float range, float duration) {
    return PingPong(t, range, duration, true);
}
engine::Sequence Anim::PlayPingPongMoveY(engine::Transform* t, float range, float duration) {
    return PingPong(t, range, duration, false);
}

engine::Sequence Anim::PlayShine(engine::Image* image, float dur, float delay, float) {
    engine::Transform* t = image->transform();
    t->set_localScale({0, 0, 0});
    image->set_color({1, 1, 1, 0});
    Tweens::Fade(static_cast<engine::IColorAccess*>(image), 1.0f, dur).SetTarget(image);
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, 1.0f, dur)).Append(Tweens::Fade(static_cast<engine::IColorAccess*>(image), 0.0f, dur));
    s.SetEase(Ease::InOutQuad).SetLoops(-1).SetDelay(delay).SetTarget(t);
    return s;
}

engine::Tween TweenHelper::DoText(engine::Text* label, const std::string& context, float speed) {
    if (!label || context.empty()) return {};
    label->set_text("");
    const int length = engine::TextMetric::CodePointCount(context);
    auto shown = std::make_shared<int>(0);
    engine::Ref<engine::Text> ref(label);
    const std::string text = context;
    // Whole code points are shown, so a multi-byte character is never cut.
    auto prefix = [text](int n) {
        size_t i = 0;
        for (int k = 0; k < n && i < text.size(); ++k) {
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        }
        return text.substr(0, i);
    };
    return Tweens::To([shown] { return *shown; },
                      [shown, ref, prefix](int n) {
                          *shown = n;
                          if (engine::Text* l = ref.get()) l->set_text(prefix(n));
                      },
                      length, static_cast<float>(length) * speed)
        .SetTarget(label);
}

engine::Tween TweenHelper::DoDelay(float duration) {
    auto value = std::make_shared<int>(0);
    return Tweens::To([value] { return *value; }, [](int) {}, 1, duration);
}

engine::Tween TweenHelper::DoSpriteScale(engine::Image* image, Run<bool> callback, bool bWin) {
    if (!image) return {};
    engine::Transform* t = image->transform();
    engine::Ref<engine::Transform> ref(t);
    return Tweens::Scale(t, 1.0f, 0.8f).SetTarget(t).OnComplete([ref, callback, bWin] {
        if (engine::Transform* tr = ref.get())
            Tweens::Scale(tr, 0.0f, 0.8f).SetDelay(2.0f).SetTarget(tr).OnComplete([callback, bWin] {
                if (callback) callback(bWin);
            });
    });
}

engine::Sequence TweenHelper::DoScale(engine::Transform* target, float dstValue, float duration, int loop) {
    const Vector3 s0 = target->localScale();
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(target, dstValue, duration / 2).SetEase(Ease::InSine))
        .Append(Tweens::Scale(target, s0, duration / 2).SetEase(Ease::OutSine));
    s.SetTarget(target);
    return Looped(s, loop);
}

engine::Tween TweenExtend::DoScrollHorizontal(engine::ScrollRect* target, float endValue, float duration) {
    engine::Ref<engine::ScrollRect> ref(target);
    return Tweens::To([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->set_horizontalNormalizedPosition(v);
                      },
                      endValue, duration)
        .SetTarget(target);
}

engine::Tween TweenExtend::DoScrollVertical(engine::ScrollRect* target, float endValue, float duration) {
    engine::Ref<engine::ScrollRect> ref(target);
    return Tweens::To([ref] { return ref ? ref->verticalNormalizedPosition() : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->set_verticalNormalizedPosition(v);
                      },
                      endValue, duration)
        .SetTarget(target);
}

engine::Tween TweenExtend::DoCustomRotate(TransformHandler* target, float endValue, float duration) {
    return Tweens::To([target] { return target->degreeValue(); }, [target](float v) { target->set_degreeValue(v); },
                      endValue, duration)
        .SetTarget(target);
}

// ---- components ----

void ButtonScaleAnim::Awake() { m_OriginalScale = transform()->localScale(); }

void ButtonScaleAnim::OnPointerDown(engine::PointerEventData&) {
    Tweens::Scale(transform(), m_OriginalScale * m_PressedScale, m_AnimTime).SetEase(Ease::OutQuad).SetTarget(transform());
}
void ButtonScaleAnim::OnPointerUp(engine::PointerEventData&) {
    Tweens::Scale(transform(), m_OriginalScale, m_AnimTime).SetEase(Ease::OutQuad).SetTarget(transform());
}
void ButtonScaleAnim::OnPointerExit(engine::PointerEventData&) {
    Tweens::Scale(transform(), m_OriginalScale, m_AnimTime).SetEase(Ease::OutQuad).SetTarget(transform());
}

void ButtonScaleAnim::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    uiprops::Read(props, "pressedScale", m_PressedScale);
    uiprops::Read(props, "animTime", m_AnimTime);
}

void TweenScale::Start() {
    m_Tween = 1.0f;
    m_Sign = true;
    m_Speed *= 0.001f;
}

void TweenScale::Step() {
    if (!m_Sign) {
        if (m_Tween > m_MinScale) {
            transform()->set_localScale({m_Tween, m_Tween, 1});
            m_Tween -= m_Speed;
            return;
        }
        m_Sign = true;
    }
    if (m_Tween < m_MaxScale) {
        transform()->set_localScale({m_Tween, m_Tween, 1});
        m_Tween += m_Speed;
    } else {
        m_Sign = false;
    }
}

void TweenScale::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    uiprops::Read(props, "maxScale", m_MaxScale);
    uiprops::Read(props, "minScale", m_MinScale);
    uiprops::Read(props, "speed", m_Speed);
}

void AnimMoveUp::Start() {
    const float to = static_cast<float>(engine::Random::Range(160, 300));
    Tweens::LocalMoveY(transform(), to, engine::Random::Range(3.5f, 5.0f))
        .SetDelay(engine::Random::Range(0.6f, 1.2f))
        .SetLoops(-1)
        .SetTarget(transform());
}

void AnimMoveUp::PlayAnim() {
    const float to = static_cast<float>(engine::Random::Range(160, 300));
    engine::Ref<AnimMoveUp> self(this);
    Tweens::LocalMoveY(transform(), to, engine::Random::Range(3.5f, 5.0f))
        .SetDelay(engine::Random::Range(0.6f, 1.2f))
        .SetTarget(transform())
        .OnComplete([self] {
            if (AnimMoveUp* s = self.get()) s->PlayAnim();
        });
}

}  // namespace vantor
