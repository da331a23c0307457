#pragma once
// The shapes a body collides with. A collider switched off (enabled false) takes no part in
// collisions; the engine detects none yet, so a collider only keeps its state.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider : public Behaviour {
    ENGINE_COMPONENT(Collider)
public:
    Collider() = default;
};

// A box in the object's local space: its centre and its size along each axis.
class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;

    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
