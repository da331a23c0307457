/*
 * Moves a content rectangle inside a view rectangle by drags, by leftover velocity and by
 * normalised positions set from code. UpdateBounds measures both rectangles in the view's local
 * space and keeps them in shared members; CalculateOffset and the normalised position methods work
 * from those, so they must be measured again after a move. The drag handlers store a starting
 * point and place the content relative to it. LateUpdate springs or glides the content while no
 * drag runs, samples the velocity during one, and raises onValueChanged when something differs
 * from the last report.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiJson.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// In the order of MovementType's values: Elastic is 1 in both.
const char* const kMovement[] = {"Unrestricted", "Elastic", "Clamped"};

// Turns a pull past the edge into a smaller visible one, with the same sign. The result nears
// viewSize but stays below it: a pull of 100 on a view of 200 gives (1 - 1 / 1.275) * 200, about
// 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // True when the step reached or passed the target from either side. It then lands exactly on
    // the target with no velocity left, so the spring does not swing back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

// Lets the same code serve both directions: 0 is x, any other value is y.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// The event camera of the nearest enabled canvas, starting at the component's own object and going
// up; null when there is none.
const Camera* EventCameraOf(const Component* c) {
    for (Transform* t = c->transform(); t; t = t->parent())
        for (auto* cv : t->gameObject()->GetComponents<Canvas>())
            if (cv->isActiveAndEnabled()) return cv->eventCamera();
    return nullptr;
}
}  // namespace

// Null when no viewport is set and the object's own transform is not a RectTransform.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

// Const because the getters call it; the bounds it writes are mutable. Without a view both boxes
// are left empty, and without content only the content box is.
void ScrollRect::UpdateBounds() const {
    viewBounds_ = {};
    contentBounds_ = {};
    RectTransform* view = viewRect();
    if (!view) return;
    const Rect vr = view->rect();
    viewBounds_ = {vr.min(), vr.max()};
    RectTransform* c = content_.get();
    if (!c) return;
    // Content space to world to view space. The box is then built from the transformed corners, so
    // rotated or scaled content is still measured by what it covers in the view.
    const Matrix4x4 toView = view->worldToLocalMatrix() * c->localToWorldMatrix();
    bool first = true;
    for (const Vector3& corner : c->localCorners()) {
        const Vector3 p = toView.MultiplyPoint(corner);
        if (first) {
            contentBounds_ = {{p.x, p.y}, {p.x, p.y}};
            first = false;
        } else {
            contentBounds_.min = {std::min(contentBounds_.min.x, p.x), std::min(contentBounds_.min.y, p.y)};
            contentBounds_.max = {std::max(contentBounds_.max.x, p.x), std::max(contentBounds_.max.y, p.y)};
        }
    }
    // Content smaller than the view is treated as filling it along the pivot, so it stays put.
    const Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = Axis(viewBounds_.size(), axis) - Axis(contentBounds_.size(), axis);
        if (excess > 0) {
            // With a view 200 wide, content 120 wide and pivot x 0.25, the excess is 80: min moves
            // out by 20 and max by 60, which makes the box as wide as the view.
            Axis(contentBounds_.min, axis) -= excess * Axis(pivot, axis);
            Axis(contentBounds_.max, axis) += excess * (1 - Axis(pivot, axis));
        }
    }
}

// The correction that makes the content cover the view again once it has moved by delta; zero on a
// locked axis or when there is no gap. With the view at 0..200 and the content at 30..430,
// minOffset is -30, so the content has to go 30 to the left. Gaps up to 0.001 count as none, which
// keeps rounding noise from waking the spring.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal_) {
        const float minOffset = viewBounds_.min.x - mn.x, maxOffset = viewBounds_.max.x - mx.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        const float minOffset = viewBounds_.min.y - mn.y, maxOffset = viewBounds_.max.y - mx.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// A locked axis keeps its current coordinate whatever the caller asks for. The bounds are measured
// again only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p.x != cur.x || p.y != cur.y) {
        c->set_anchoredPosition(p);
        UpdateBounds();
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    UiSystem::Refresh();
    UpdateBounds();
    const float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
    // Nothing is hidden here, so the division below would be by zero or by a tiny number.
    if (cs <= vs || std::fabs(cs - vs) < 1e-6f) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
    // Hidden part before the view's left edge over the whole hidden width. Content 400 wide
    // starting 50 left of a 200 wide view reads 50 / 200 = 0.25. The result is not clamped, so
    // overstretched content reads below 0 or above 1.
    return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    UiSystem::Refresh();
    UpdateBounds();
    const float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
    if (cs <= vs || std::fabs(cs - vs) < 1e-6f) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
    return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::set_normalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// Works on the anchored position directly, so it also moves an axis that is locked for dragging.
// The value is not clamped; NaN and infinity are ignored.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || !std::isfinite(value)) return;
    UiSystem::Refresh();
    UpdateBounds();
    const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // Where the content's min edge has to be. With the view at 0..200, content 400 wide and value
    // 0.25 this is -50; if the edge is now at -100, the anchored position grows by 50.
    const float contentMin = Axis(viewBounds_.min, axis) - value * hidden;
    Vector2 local = c->anchoredPosition();
    const float newPos = Axis(local, axis) + contentMin - Axis(contentBounds_.min, axis);
    if (std::fabs(Axis(local, axis) - newPos) > 0.01f) {
        Axis(local, axis) = newPos;
        c->set_anchoredPosition(local);
        Axis(velocity_, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // A press alone stops a glide, before any drag begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    UiSystem::Refresh();
    UpdateBounds();
    pointerStartLocal_ = {};
    // From the press, so the content stays under the finger once the drag threshold is passed.
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.pressPosition, EventCameraOf(this),
                                                             pointerStartLocal_);
    // Together with pointerStartLocal_ this is the fixed origin of the whole drag. OnDrag adds the
    // total pointer travel to it, so steps do not pile up rounding errors.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, EventCameraOf(this), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds belong to the content's current position, so the delta is taken from there and
    // not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Adding the offset put the content at the edge; this lets part of the pull back in.
        // Pulled 100 past the edge of a 200 wide view, it ends about 43 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // velocity_ is kept, so LateUpdate can carry on from it.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    UiSystem::Refresh();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // Runs only without a drag, while the content is out of place or still has speed.
    if (!dragging_ && (offset.sqrMagnitude() > 0 || velocity_.sqrMagnitude() > 0) && dt > 0) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes an axis that is past its edge, with or without inertia; the other
            // axis may glide meanwhile.
            if (movementType_ == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(velocity_, axis);
                Axis(position, axis) = SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed,
                                                  elasticity_, dt);
                // Speeds under 1 unit per second are cut to zero, so the movement comes to an end.
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity_, axis) = speed;
            } else if (inertia_) {
                // The power makes the slowdown independent of the frame rate. At 0.135, a speed of
                // 1000 falls to 135 after one second, in however many steps.
                Axis(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(Axis(velocity_, axis)) < 1) Axis(velocity_, axis) = 0;
                Axis(position, axis) += Axis(velocity_, axis) * dt;
            } else {
                Axis(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) {
            // The offset from the start of the frame is stale once the position has moved, so it
            // is worked out again.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends towards this frame's speed instead of taking it over: a 0.02 s frame moves the
        // velocity a fifth of the way, so one jerky frame does not decide the glide.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    UpdateBounds();
    if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        const Vector2 n = normalizedPosition();
        // Stored before the listeners run, so a position set by a listener differs from the stored
        // one and is reported in the next frame.
        UpdatePrevData();
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::UpdatePrevData() {
    RectTransform* c = content_.get();
    prevPosition_ = c ? c->anchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

void ScrollRect::OnEnable() {
    UiSystem::Install();
    // Makes the next LateUpdate that has content report the position even if nothing moved.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    using namespace uijson;
    Opt(p, "content", [&](const nlohmann::json& j) { content_ = ctx.Resolve<RectTransform>(j); });
    Opt(p, "viewport", [&](const nlohmann::json& j) { viewport_ = ctx.Resolve<RectTransform>(j); });
    Opt(p, "horizontal", [&](const nlohmann::json& j) { horizontal_ = ToBool(j); });
    Opt(p, "vertical", [&](const nlohmann::json& j) { vertical_ = ToBool(j); });
    Opt(p, "movementType", [&](const nlohmann::json& j) { movementType_ = ToEnum<MovementType>(j, kMovement); });
    Opt(p, "elasticity", [&](const nlohmann::json& j) { elasticity_ = ToFloat(j); });
    Opt(p, "inertia", [&](const nlohmann::json& j) { inertia_ = ToBool(j); });
    Opt(p, "decelerationRate", [&](const nlohmann::json& j) { decelerationRate_ = ToFloat(j); });
}

void ScrollRect::WriteProperties(nlohmann::json& p) const {
    using namespace uijson;
    // Unset references are left out, so falling back to the own rectangle is not stored as a
    // viewport.
    if (content_) p["content"] = MakeRef(this, content_.get());
    if (viewport_) p["viewport"] = MakeRef(this, viewport_.get());
    p["horizontal"] = horizontal_;
    p["vertical"] = vertical_;
    p["movementType"] = FromEnum(movementType_, kMovement);
    p["elasticity"] = elasticity_;
    p["inertia"] = inertia_;
    p["decelerationRate"] = decelerationRate_;
}

void ScrollRect::RemapReferences(const ReferenceMap& map) {
    map.RemapInPlace(content_);
    map.RemapInPlace(viewport_);
}

}  // namespace engine
