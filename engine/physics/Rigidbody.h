#pragma once
// A body the physics moves: its kind (a kinematic body follows its transform and takes no
// forces), its mass and damping, and what forces have done to it. The engine steps no physics
// yet, so a body only keeps what it was given: the velocity that impulses and velocity changes
// set at once, and the force that pushes and accelerations add for the next physics step.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// How AddForce applies its vector: as a force (mass-dependent) or an acceleration spread over
// the next step, or as an impulse (mass-dependent) or a velocity change at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;

    bool isKinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;           // linear damping
    float angularDrag = 0.05f;   // angular damping
    Vector3 velocity;

    // Nothing for a kinematic body or a body whose mass is not positive.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // The force waiting for the next physics step (accelerations count times the mass).
    Vector3 accumulatedForce() const { return accumulatedForce_; }

private:
    Vector3 accumulatedForce_;
};

}  // namespace engine
