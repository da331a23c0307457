/*
 * Checks that a handler turns its target about the z axis by a stored number of degrees, and that
 * it keeps working as a plain number once the target is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/scene/TransformHandler.h"

using namespace engine;
using vantor::TransformHandler;

TEST(TransformHandlerTest, DegreesTurnTheTargetAboutZ) {
    Engine::ResetForTests();
    GameObject* go = GameObject::Create("needle");
    TransformHandler handle(go->transform());
    handle.set_degreeValue(90);
    EXPECT_FLOAT_EQ(handle.degreeValue(), 90);
    const Vector3 right = go->transform()->localRotation() * Vector3::right();
    EXPECT_NEAR(right.x, 0, 1e-5f);
    EXPECT_NEAR(right.y, 1, 1e-5f) << "a quarter turn counter-clockwise";
    // 450 is one full turn plus 90, so both angles must give the same quaternion.
    EXPECT_EQ(TransformHandler::Degree2Quaternion(450), TransformHandler::Degree2Quaternion(90));
    EXPECT_EQ(TransformHandler::Degree2Quaternion(30), Quaternion::Euler(0, 0, 30));

    Object::DestroyImmediate(go);
    handle.set_degreeValue(10);  // the target is gone: only the number changes
    EXPECT_FLOAT_EQ(handle.degreeValue(), 10);
    Engine::ResetForTests();
}
