/*
 * Checks that the finder component survives Instantiate and that DoFinder can be called on a bare
 * object; the copy is asserted first because the next line dereferences it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "framework/core/scene/CustomShaderFinder.h"

TEST(CustomShaderFinderTest, CopiesWithItsObjectAndDoesNothing) {
    engine::Engine::ResetForTests();
    auto* go = engine::GameObject::Create("finder");
    go->AddComponent<vantor::CustomShaderFinder>()->DoFinder();
    auto* copy = engine::Instantiate(go);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetComponent<vantor::CustomShaderFinder>(), nullptr);
    engine::Engine::ResetForTests();
}
