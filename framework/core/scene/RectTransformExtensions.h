#pragma once
// Sizes, anchors and corner positions of UI rectangle transforms. w and h are the width and
// height of the element's own rectangle; the pivot is the point its local position refers to.
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace vantor::RectTransformExtensions {

// Moves the anchors onto the element's corners and zeroes the offsets: the element keeps its
// place and size and from then on stretches with its parent. Throws std::invalid_argument
// ("transform") for a null transform; nothing without a parent, or when the parent's rectangle
// has no width or height (the anchors would not be numbers).
void AnchorToCorners(engine::RectTransform* t);
// Pivot, minimum anchor and maximum anchor all become `aVec`.
void SetPivotAndAnchors(engine::RectTransform* t, engine::Vector2 aVec);

engine::Vector2 GetSize(const engine::RectTransform* t);
float GetWidth(const engine::RectTransform* t);
float GetHeight(const engine::RectTransform* t);
// Resizes about the pivot (the pivot stays in place) whatever the anchors are.
void SetSize(engine::RectTransform* t, engine::Vector2 newSize);
void SetWidth(engine::RectTransform* t, float newSize);
void SetHeight(engine::RectTransform* t, float newSize);

// Places the named corner at newPos (local space of the parent); the local z is kept.
void SetBottomLeftPosition(engine::RectTransform* t, engine::Vector2 newPos);
void SetTopLeftPosition(engine::RectTransform* t, engine::Vector2 newPos);
void SetBottomRightPosition(engine::RectTransform* t, engine::Vector2 newPos);
void SetRightTopPosition(engine::RectTransform* t, engine::Vector2 newPos);

}  // namespace vantor::RectTransformExtensions
