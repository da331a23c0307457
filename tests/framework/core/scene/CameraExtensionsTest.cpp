/*
 * Checks the camera coordinate conversions, the RectTransform lookup and the active toggle lookup
 * in a small scene rebuilt for each test. The fixture puts the two cameras in clearly different
 * places, so a conversion that mixes them up lands far from the expected point. Positions go from
 * scene to screen to UI and back, and are compared in screen or viewport space, where both cameras
 * must agree.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/core/scene/CameraExtensions.h"

using namespace engine;
namespace CustomExtensions = vantor::CustomExtensions;

class CameraExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        GameObject* s = GameObject::Create("scene cam");
        s->transform()->set_position({0, 0, -10});
        sceneCam = s->AddComponent<Camera>();
        GameObject* u = GameObject::Create("ui cam");
        u->transform()->set_position({500, 0, -100});
        uiCam = u->AddComponent<Camera>();
        // The test below takes (540, 960) as the screen centre, so the screen is 1920 pixels high
        // and a half-height of 960 makes one UI unit equal one pixel.
        uiCam->set_orthographic(true);
        uiCam->set_orthographicSize(960);
    }
    void TearDown() override { Engine::ResetForTests(); }
    Camera* sceneCam = nullptr;
    Camera* uiCam = nullptr;
};

TEST_F(CameraExtensionsTest, SceneAndUIPositionsMapThroughTheScreen) {
    const Vector3 scenePos(2, 1, 5);
    const Vector3 ui = CustomExtensions::ScenePosToUIPos(sceneCam, uiCam, scenePos);
    EXPECT_NEAR(uiCam->WorldToScreenPoint(ui).x, sceneCam->WorldToScreenPoint(scenePos).x, 1e-2f);
    // The original scene point goes in as the last argument, and the round trip has to bring back
    // its z of 5 as well as x and y.
    const Vector3 back = CustomExtensions::UIScreenToWorldPoint(sceneCam, uiCam, ui, scenePos);
    EXPECT_NEAR(back.x, 2, 1e-3f);
    EXPECT_NEAR(back.y, 1, 1e-3f);
    EXPECT_NEAR(back.z, 5, 1e-3f);

    const Vector3 viaViewport = CustomExtensions::ScenePosition2UIPosition(sceneCam, uiCam, scenePos);
    EXPECT_NEAR(uiCam->WorldToViewportPoint(viaViewport).x, sceneCam->WorldToViewportPoint(scenePos).x, 1e-4f);
    const Vector3 onScene = CustomExtensions::UIPosToScenePos(sceneCam, uiCam, viaViewport);
    EXPECT_FLOAT_EQ(onScene.z, 0);

    GameObject* holder = GameObject::Create("holder");
    // With the parent at z 40, a local z of 0 means a world z of 40, so the marker must be
    // flattened in its parent's space.
    holder->transform()->set_position({0, 0, 40});
    Transform* marker = GameObject::Create("marker", holder->transform())->transform();
    CustomExtensions::ScenePosition2UIPosition(sceneCam, uiCam, scenePos, marker);
    EXPECT_FLOAT_EQ(marker->localPosition().z, 0);
    EXPECT_NEAR(marker->position().x, viaViewport.x, 1e-3f);
    CustomExtensions::ScreenPosition2UIPosition(sceneCam, uiCam, {540, 960, 0}, marker);
    EXPECT_NEAR(marker->position().x, 500, 1e-3f) << "the screen centre is the UI camera's centre";
    EXPECT_FLOAT_EQ(marker->localPosition().z, 0);
}

TEST_F(CameraExtensionsTest, RectTransformAndActiveToggle) {
    GameObject* ui = GameObject::CreateWith<RectTransform>("ui");
    EXPECT_NE(CustomExtensions::rectTransform(ui->transform()), nullptr);
    EXPECT_EQ(CustomExtensions::rectTransform(sceneCam), nullptr);
    EXPECT_EQ(CustomExtensions::rectTransform(nullptr), nullptr);

    ToggleGroup* group = ui->AddComponent<ToggleGroup>();
    Toggle* a = GameObject::CreateWith<RectTransform>("a", ui->transform())->AddComponent<Toggle>();
    Toggle* b = GameObject::CreateWith<RectTransform>("b", ui->transform())->AddComponent<Toggle>();
    a->set_group(group);
    b->set_group(group);
    // Both toggles are about to go off, so the group has to allow that state first; GetActive then
    // has no toggle to return.
    group->set_allowSwitchOff(true);
    a->set_isOn(false);
    b->set_isOn(false);
    EXPECT_EQ(CustomExtensions::GetActive(group), nullptr);
    b->set_isOn(true);
    EXPECT_EQ(CustomExtensions::GetActive(group), b);
    EXPECT_EQ(CustomExtensions::GetActive(nullptr), nullptr);
}
