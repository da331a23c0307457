/*
 * Adjusts the anchors, pivot, size and position of UI rectangles. Size changes all end in SetSize,
 * which shifts the two offsets, while the corner setters turn a wanted corner into the pivot's
 * position and write that through PlaceCorner.
 */
#include "framework/core/scene/RectTransformExtensions.h"

#include <stdexcept>

#include "engine/ui/RectTransform.h"

namespace vantor {

void RectTransformExtensions::AnchorToCorners(engine::RectTransform* t) {
    if (t == nullptr) throw std::invalid_argument("transform");
    if (t->parent() == nullptr) return;
    const engine::Rect p = t->parentRect();
    // Both sizes are divisors below.
    if (p.width == 0 || p.height == 0) return;
    const engine::Vector2 aMin = t->anchorMin(), aMax = t->anchorMax();
    const engine::Vector2 oMin = t->offsetMin(), oMax = t->offsetMax();
    t->set_anchorMin({aMin.x + oMin.x / p.width, aMin.y + oMin.y / p.height});
    t->set_anchorMax({aMax.x + oMax.x / p.width, aMax.y + oMax.y / p.height});
    // The anchors now contain the offsets; left in place, these would count twice.
    t->set_offsetMin({0, 0});
    t->set_offsetMax({0, 0});
}

// With both anchors on one point the rectangle no longer stretches with its parent.
void RectTransformExtensions::SetPivotAndAnchors(engine::RectTransform* t, engine::Vector2 v) {
    t->set_pivot(v);
    t->set_anchorMin(v);
    t->set_anchorMax(v);
}

engine::Vector2 RectTransformExtensions::GetSize(const engine::RectTransform* t) { return t->rect().size(); }
float RectTransformExtensions::GetWidth(const engine::RectTransform* t) { return t->rect().width; }
float RectTransformExtensions::GetHeight(const engine::RectTransform* t) { return t->rect().height; }

void RectTransformExtensions::SetSize(engine::RectTransform* t, engine::Vector2 newSize) {
    // The change is shared out around the pivot, which stays put. Going from 100 to 140 wide with
    // pivot.x 0.25, the left edge moves by -10 and the right by +30.
    const engine::Vector2 d = newSize - GetSize(t);
    const engine::Vector2 pivot = t->pivot();
    t->set_offsetMin(t->offsetMin() - engine::Vector2(d.x * pivot.x, d.y * pivot.y));
    t->set_offsetMax(t->offsetMax() + engine::Vector2(d.x * (1.0f - pivot.x), d.y * (1.0f - pivot.y)));
}

void RectTransformExtensions::SetWidth(engine::RectTransform* t, float newSize) {
    // Passing the current height makes the vertical change zero.
    SetSize(t, {newSize, GetHeight(t)});
}

void RectTransformExtensions::SetHeight(engine::RectTransform* t, float newSize) {
    SetSize(t, {GetWidth(t), newSize});
}

namespace {
void PlaceCorner(engine::RectTransform* t, float x, float y) {
    t->set_localPosition({x, y, t->localPosition().z});
}
}  // namespace

// The local position is that of the pivot, so the corner is offset by the pivot's share of the
// size: p.x 10, width 100 and pivot.x 0.5 give 60. Scale and rotation do not enter into it.
void RectTransformExtensions::SetBottomLeftPosition(engine::RectTransform* t, engine::Vector2 p) {
    const engine::Vector2 pv = t->pivot();
    PlaceCorner(t, p.x + pv.x * GetWidth(t), p.y + pv.y * GetHeight(t));
}

void RectTransformExtensions::SetTopLeftPosition(engine::RectTransform* t, engine::Vector2 p) {
    const engine::Vector2 pv = t->pivot();
    PlaceCorner(t, p.x + pv.x * GetWidth(t), p.y - (1.0f - pv.y) * GetHeight(t));
}

void RectTransformExtensions::SetBottomRightPosition(engine::RectTransform* t, engine::Vector2 p) {
    const engine::Vector2 pv = t->pivot();
    PlaceCorner(t, p.x - (1.0f - pv.x) * GetWidth(t), p.y + pv.y * GetHeight(t));
}

// Both axes measure back from the far edges: corner (300, 200), size 100 by 40 and a centred pivot
// give (250, 180).
void RectTransformExtensions::SetRightTopPosition(engine::RectTransform* t, engine::Vector2 p) {
    const engine::Vector2 pv = t->pivot();
    PlaceCorner(t, p.x - (1.0f - pv.x) * GetWidth(t), p.y - (1.0f - pv.y) * GetHeight(t));
}

}  // namespace vantor
