#pragma once
// Where a test taps a card of a fanned hand: a screen point on the strip of the card that the next
// card of the fan leaves visible, so the tap reaches that card and not its neighbour.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestInput.h"

namespace testsupport {

inline bool VisiblePointOfFanChild(engine::GameObject* card, engine::Vector2& point) {
    engine::Transform* t = card->transform();
    if (!engine::TestInput::ScreenPointOf(card, point)) return false;
    engine::Transform* parent = t->parent();
    const int i = t->GetSiblingIndex();
    if (!parent || i + 1 >= parent->childCount()) return true;
    engine::Transform* next = parent->GetChild(i + 1);
    engine::Vector2 nextPoint;
    if (!engine::TestInput::ScreenPointOf(next->gameObject(), nextPoint)) return true;
    engine::Vector3 mine[4], theirs[4];
    static_cast<engine::RectTransform*>(t)->GetWorldCorners(mine);
    static_cast<engine::RectTransform*>(next)->GetWorldCorners(theirs);
    const float worldStep = next->position().x - t->position().x;
    if (worldStep <= 0.0f) return true;
    const float k = (nextPoint.x - point.x) / worldStep;
    const float stripMid = (mine[0].x + std::min(theirs[0].x, mine[2].x)) * 0.5f;
    point.x += (stripMid - t->position().x) * k;
    return true;
}

}  // namespace testsupport
