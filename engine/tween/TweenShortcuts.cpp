// The ready-made tweens of transforms, colours and alphas, and the position shake.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ColorAccess.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {

using detail::TweenLog;
using detail::TweenSystem;

// Logs an error and hands back a default-constructed handle, so a shortcut called with a null
// target starts no tween.
Tween Missing(const char* what) {
    TweenLog(TweenLogLevel::Error, std::string(what) + " needs an object, got none");
    return {};
}

float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
void SetAxis(Vector3& v, int axis, float value) { (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value; }

// Euler angles that turn the short way: the start angles are moved by whole turns to within
// half a turn of the target.
class EulerCore final : public detail::ValueCore<Vector3> {
protected:
    // The base call must come first, because it reads the start angles that Near then shifts. Only
    // `from` is moved; `to` stays as the caller gave it, so the tween ends on exactly those
    // angles.
    void Startup() override {
        ValueCore::Startup();
        from = {Near(from.x, to.x), Near(from.y, to.y), Near(from.z, to.z)};
    }

private:
    // std::remainder gives the difference folded into -180..180. From 350 to 10 the raw difference
    // is -340, the remainder 20 and the result -10, so the tween turns 20 degrees forward instead
    // of 340 back.
    static float Near(float from, float to) { return to - std::remainder(to - from, 360.f); }
};

// Plays a path of offsets that ShakePosition has worked out beforehand, moving in straight lines
// between neighbouring points.
class ShakeCore final : public detail::TweenCore {
public:
    Transform* transform = nullptr;  // guarded by the target's liveness
    std::vector<Vector3> points;     // offsets from the rest position; the first and last are 0
    Vector3 origin{};

    // Without the `started` test a rewind during the delay would move the object to the zero
    // vector, since `origin` is only read in Startup.
    void Rewind(bool apply) override {
        if (apply && started && TargetAlive() && transform) transform->set_localPosition(origin);
        TweenCore::Rewind(apply);
    }
    // Clearing the raw pointer also makes a later Rewind skip its write.
    void Release() override {
        transform = nullptr;
        TweenCore::Release();
    }

protected:
    // Read when the tween leaves its delay, not when it is created, so a move made during the
    // delay counts as the new rest position.
    void Startup() override { origin = transform->localPosition(); }
    void Render(std::int64_t, double inLoop, bool forward) override {
        // A zero duration goes straight to the end of the path and avoids dividing 0 by 0.
        float k = duration > 0 ? static_cast<float>(inLoop / duration) : 1.f;
        if (!forward) k = 1 - k;
        // Needs at least two points, or the unsigned subtractions here and below wrap or leave no
        // segment. ShakePosition creates at least three.
        const std::size_t segments = points.size() - 1;
        // The clamp keeps an ease that leaves 0..1 from indexing outside the path. With 10
        // segments and an eased value of 0.37, x is 3.7: segment 3, 0.7 of the way along it.
        const float x = std::clamp(EvaluateEase(ease, k), 0.f, 1.f) * static_cast<float>(segments);
        // At the very end x equals `segments`; the limit picks the last segment with u = 1, so
        // points[s + 1] stays in range and the shake lands exactly on the final zero offset.
        const std::size_t s = std::min(static_cast<std::size_t>(x), segments - 1);
        const float u = x - static_cast<float>(s);
        // Each frame is set from the stored origin and not added to the current position, so no
        // error builds up, but local moves made by others meanwhile are overwritten.
        transform->set_localPosition(origin + detail::TweenLerp(points[s], points[s + 1], u));
    }
};

// Each write reads the whole position again and replaces one component, so tweens on different
// axes of the same transform can run side by side.
Tween MoveAxis(Transform* t, int axis, bool local, float to, float duration) {
    if (local)
        return Tweens::To([t, axis] { return Axis(t->localPosition(), axis); },
                          [t, axis](float v) {
                              Vector3 p = t->localPosition();
                              SetAxis(p, axis, v);
                              t->set_localPosition(p);
                          },
                          to, duration)
            .SetTarget(t);
    return Tweens::To([t, axis] { return Axis(t->position(), axis); },
                      [t, axis](float v) {
                          Vector3 p = t->position();
                          SetAxis(p, axis, v);
                          t->set_position(p);
                      },
                      to, duration)
        .SetTarget(t);
}

}  // namespace

// The lambdas hold the raw pointer, so the SetTarget call matters: it ties the tween to the object
// it writes to.
Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    if (!t) return Missing("Move");
    return To([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, to, duration).SetTarget(t);
}

Tween Tweens::LocalMove(Transform* t, Vector3 to, float duration) {
    if (!t) return Missing("LocalMove");
    return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, to, duration)
        .SetTarget(t);
}

Tween Tweens::MoveX(Transform* t, float to, float duration) { return t ? MoveAxis(t, 0, false, to, duration) : Missing("MoveX"); }
Tween Tweens::MoveY(Transform* t, float to, float duration) { return t ? MoveAxis(t, 1, false, to, duration) : Missing("MoveY"); }
Tween Tweens::MoveZ(Transform* t, float to, float duration) { return t ? MoveAxis(t, 2, false, to, duration) : Missing("MoveZ"); }
Tween Tweens::LocalMoveX(Transform* t, float to, float duration) {
    return t ? MoveAxis(t, 0, true, to, duration) : Missing("LocalMoveX");
}
Tween Tweens::LocalMoveY(Transform* t, float to, float duration) {
    return t ? MoveAxis(t, 1, true, to, duration) : Missing("LocalMoveY");
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float duration) {
    return t ? MoveAxis(t, 2, true, to, duration) : Missing("LocalMoveZ");
}

namespace {
// Fills an EulerCore by hand, because the short-way turn needs that class's Startup. Duration and
// default ease therefore have to be set here as well.
template <class Get, class Set>
std::shared_ptr<detail::TweenCore> MakeEuler(Get get, Set set, Vector3 to, float duration) {
    auto core = std::make_shared<EulerCore>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->to = to;
    // A negative or NaN duration fails the comparison and becomes 0.
    core->duration = duration > 0 ? duration : 0;
    core->ease = TweenSystem::Get().defaultEase;
    return core;
}
}  // namespace

Tween Tweens::Rotate(Transform* t, Vector3 euler, float duration) {
    if (!t) return Missing("Rotate");
    return Start(MakeEuler([t] { return t->eulerAngles(); }, [t](Vector3 e) { t->set_eulerAngles(e); }, euler,
                           duration))
        .SetTarget(t);
}

Tween Tweens::LocalRotate(Transform* t, Vector3 euler, float duration) {
    if (!t) return Missing("LocalRotate");
    return Start(MakeEuler([t] { return t->localEulerAngles(); }, [t](Vector3 e) { t->set_localEulerAngles(e); },
                           euler, duration))
        .SetTarget(t);
}

Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
    if (!t) return Missing("Scale");
    return To([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, to, duration).SetTarget(t);
}

Tween Tweens::Scale(Transform* t, float uniform, float duration) {
    return Scale(t, Vector3(uniform, uniform, uniform), duration);
}

// Draws the whole path at creation from the library's shared random source. Under a fixed seed the
// order in which shakes are created therefore decides their shapes, not the order in which they
// start.
Tween Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    if (!t) return Missing("ShakePosition");
    auto core = std::make_shared<ShakeCore>();
    core->transform = t;
    core->duration = duration > 0 ? duration : 0;
    core->ease = Ease::Linear;

    // The path: rest, n - 1 moves out, rest again. Each move turns about half a turn from the
    // previous one, so the shake goes back and forth instead of drifting.
    const float perSecond = vibrato > 0 ? static_cast<float>(vibrato) : 0.f;
    // `vibrato` counts segments per second: 10 over 0.5 s gives n = 5, hence 6 points with 4 of
    // them away from rest. The minimum of 2 keeps one outward point and keeps the divisor n - 1
    // below from being 0.
    const int n = std::max(2, static_cast<int>(std::lround(perSecond * static_cast<float>(core->duration))));
    // 0 makes every move reverse exactly; 180 lets the next direction be anything.
    const float spread = std::clamp(randomness, 0.f, 180.f);
    detail::TweenRandom& random = TweenSystem::Get().random;
    core->points.assign(static_cast<std::size_t>(n) + 1, Vector3{});
    float angle = random.Range(0.f, 360.f);
    for (int i = 1; i < n; ++i) {
        if (i > 1) angle += 180.f + random.Range(-spread, spread);
        // With n = 5 the factors for i = 1 to 4 are 1, 0.75, 0.5 and 0.25; the last point is rest
        // anyway.
        const float f = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n - 1) : 1.f;
        const float rad = angle * kDeg2Rad;
        // No number is drawn when strength.z is 0, so switching z on or off also changes every
        // later draw under the same seed.
        const float z = strength.z != 0 ? strength.z * random.Range(-1.f, 1.f) : 0.f;
        core->points[static_cast<std::size_t>(i)] =
            Vector3(std::cos(rad) * strength.x * f, std::sin(rad) * strength.y * f, z * f);
    }
    return Start(std::move(core)).SetTarget(t);
}

Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, 0), vibrato, randomness, fadeOut);
}

Tween Tweens::Color(IColorAccess* c, engine::Color to, float duration) {
    if (!c) return Missing("Color");
    return To([c] { return c->GetColor(); }, [c](engine::Color v) { c->SetColor(v); }, to, duration).SetTarget(c);
}

// The colour is read again on each write, so changes made to red, green or blue during the fade
// survive.
Tween Tweens::Fade(IColorAccess* c, float alpha, float duration) {
    if (!c) return Missing("Fade");
    return To([c] { return c->GetColor().a; },
              [c](float a) {
                  engine::Color col = c->GetColor();
                  col.a = a;
                  c->SetColor(col);
              },
              alpha, duration)
        .SetTarget(c);
}

Tween Tweens::Fade(IAlphaAccess* a, float alpha, float duration) {
    if (!a) return Missing("Fade");
    return To([a] { return a->GetAlpha(); }, [a](float v) { a->SetAlpha(v); }, alpha, duration).SetTarget(a);
}

}  // namespace engine
