/*
 * Sorts forces by when they act: pushes and accelerations pile up in accumulatedForce_, while
 * impulses and velocity changes alter velocity at once.
 */
#include "engine/physics/Rigidbody.h"

namespace engine {

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Written as a negation so that a NaN mass is turned away too.
    if (isKinematic || !(mass > 0.0f)) return;
    switch (mode) {
        case ForceMode::Force: accumulatedForce_ = accumulatedForce_ + force; break;
        case ForceMode::Acceleration: accumulatedForce_ = accumulatedForce_ + force * mass; break;
        case ForceMode::Impulse: velocity = velocity + force / mass; break;
        case ForceMode::VelocityChange: velocity = velocity + force; break;
    }
}

}  // namespace engine
