#pragma once
// Where a flying card goes: the zone it will belong to, the world point it lands on and its tilt
// there. `CardPlaceholderTag` marks the slot objects a hand keeps among its cards for cards that
// are on their way in.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace gin {

class CardDestination {
public:
    CardDestination() = default;
    CardDestination(engine::Transform* parent, engine::Vector3 pos, float angle)
        : parentToReturnTo(parent), position(pos), cardRotationZAngle(angle) {}

    engine::Ref<engine::Transform> parentToReturnTo;
    engine::Vector3 position;        // world position of the landing point
    float cardRotationZAngle = 0;    // degrees about the screen axis at landing
};

class CardPlaceholderTag : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CardPlaceholderTag)
};

}  // namespace gin
