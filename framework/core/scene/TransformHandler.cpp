#include "framework/core/scene/TransformHandler.h"

#include <cmath>

namespace vantor {

void TransformHandler::set_degreeValue(float degrees) {
    m_DegreeValue = degrees;
    if (engine::Transform* t = m_Target.get()) t->set_localRotation(Degree2Quaternion(degrees));
}

engine::Quaternion TransformHandler::Degree2Quaternion(float degree) {
    const float half = degree * engine::kPi / 180.0f * 0.5f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

}  // namespace vantor
