#pragma once
// A rotation handle for tweens: one float, `degreeValue`, that turns its target about the z
// axis. Tweening the number (the panel framework's custom rotate) turns the object smoothly,
// also through more than a full turn, which tweening a rotation cannot express.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace vantor {

class TransformHandler {
public:
    explicit TransformHandler(engine::Transform* target) : m_Target(target) {}

    float degreeValue() const { return m_DegreeValue; }
    // Stores the degrees and sets the target's local rotation to that many degrees about z
    // (nothing to turn once the target is gone).
    void set_degreeValue(float degrees);

    // The rotation of `degree` degrees about z, not applied to anything.
    static engine::Quaternion Degree2Quaternion(float degree);

private:
    engine::Ref<engine::Transform> m_Target;
    float m_DegreeValue = 0.0f;
};

}  // namespace vantor
