/*
 * Drives tween-based helpers for moving, turning, scaling and fading objects, and the conversion
 * between overlay and camera space. Each animation is started by one call and then advanced by
 * hand in frames of 0.05 s, so a value can be checked partway and at its end. Engine and tween
 * state is global and is reset around each test. Linear easing makes the expected values a plain
 * fraction of elapsed time.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/core/scene/AnimationExtension.h"
#include "support/LogCapture.h"

using testsupport::LogCapture;

using namespace engine;
using namespace vantor;

class AnimationExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Tweens::Reset();
        // The midway checks rely on this: with another ease, 0.2 of 0.25 s would not give 800 of
        // 1000 units.
        Tweens::SetDefaultEase(Ease::Linear);  // as the application sets it
        card = GameObject::Create("card")->transform();
    }
    void TearDown() override {
        Tweens::Reset();
        Engine::ResetForTests();
    }
    Transform* card = nullptr;
};

TEST_F(AnimationExtensionTest, DurationsFollowTheTableDefaults) {
    AnimationExtension::AnimatePosition(card, {1000, 0, 0});  // far away, still 0.25 s
    // A speed of -1 selects the default of 0.25 s and is not used as a duration.
    AnimationExtension::AnimateLocalRotation(card, {0, 0, 90}, -1);
    Engine::StepFrames(4, 0.05f);
    EXPECT_NEAR(card->position().x, 800, 1e-2f) << "linear: 0.2 of 0.25 s";
    EXPECT_LT(card->localEulerAngles().z, 89.0f);
    Engine::Step(0.05f);
    EXPECT_NEAR(card->position().x, 1000, 1e-3f);
    EXPECT_NEAR(card->localEulerAngles().z, 90, 1e-3f);

    // Any other speed is the duration as given, 0.25 included.
    GameObject* other = GameObject::Create("other");
    AnimationExtension::AnimateLocalRotation(other->transform(), {0, 0, 40}, 1.0f);
    AnimationExtension::AnimateLocalPosition(other->transform(), {0, 10, 0}, 0.5f);
    // After 0.25 s the one-second turn is a quarter done, 40 / 4 = 10, and the half-second move is
    // half done, 10 / 2 = 5.
    Engine::StepFrames(5, 0.05f);
    EXPECT_NEAR(other->transform()->localEulerAngles().z, 10, 1e-2f);
    EXPECT_NEAR(other->transform()->localPosition().y, 5, 1e-3f);
    Engine::StepFrames(15, 0.05f);
    EXPECT_NEAR(other->transform()->localEulerAngles().z, 40, 1e-3f);
    EXPECT_NEAR(other->transform()->localPosition().y, 10, 1e-3f);
}

TEST_F(AnimationExtensionTest, ParentScaleTakesTheHoldersScale) {
    Transform* holder = GameObject::Create("holder")->transform();
    holder->set_localScale({0.8f, 0.8f, 1});
    card->SetParent(holder, false);
    card->set_localScale({2, 2, 2});
    // The target is the holder's own local scale, copied to the card's local scale. As the card
    // sits inside the holder, the two multiply to 0.64 overall.
    AnimationExtension::AnimateParentScale(card, 1);
    Engine::StepFrames(6, 0.05f);
    EXPECT_EQ(card->localScale(), Vector3(0.8f, 0.8f, 1));

    testsupport::LogCapture log;
    Transform* loose = GameObject::Create("loose")->transform();
    // Without a parent there is no scale to take: the call logs an error and starts no change.
    AnimationExtension::AnimateParentScale(loose, 2);
    EXPECT_EQ(log.count(LogType::Error), 1u);
    Engine::StepFrames(6, 0.05f);
    EXPECT_EQ(loose->localScale(), Vector3(1, 1, 1));
}

TEST_F(AnimationExtensionTest, GroupsSwitchInputAtOnceAndFadeOverTime) {
    CanvasGroup* cg = GameObject::Create("group")->AddComponent<CanvasGroup>();
    // The group starts in the opposite state, so each flag seen below must have been switched by
    // ShowCG itself.
    cg->set_alpha(0);
    cg->set_interactable(false);
    cg->set_blocksRaycasts(false);
    AnimationExtension::ShowCG(cg, 0.5f);
    EXPECT_TRUE(cg->interactable()) << "clickable while still transparent";
    EXPECT_TRUE(cg->blocksRaycasts());
    EXPECT_FLOAT_EQ(cg->alpha(), 0);
    Engine::StepFrames(10, 0.05f);
    EXPECT_FLOAT_EQ(cg->alpha(), 1);

    AnimationExtension::HideCG(cg, 0.5f);
    EXPECT_FALSE(cg->interactable()) << "unclickable while still visible";
    EXPECT_FALSE(cg->blocksRaycasts());
    Engine::StepFrames(5, 0.05f);
    EXPECT_NEAR(cg->alpha(), 0.5f, 1e-3f);
    Engine::StepFrames(5, 0.05f);
    EXPECT_FLOAT_EQ(cg->alpha(), 0);

    // A null group has to be tolerated; reaching the end of the test is the check.
    AnimationExtension::ShowCG(nullptr, 1);
    AnimationExtension::HideCG(nullptr, 1);
}

TEST_F(AnimationExtensionTest, ScreenCentreIsAHundredUnitsAheadOfTheMainCamera) {
    testsupport::LogCapture log;
    // With no main camera the position comes back unchanged, so callers get a usable value along
    // with the error.
    EXPECT_EQ(CanvasOverlayToCameraSpaceHelper::ConvertOverlayPositonToCameraSpace(Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(log.count(LogType::Error), 1u) << "no main camera";

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->set_tag("MainCamera");
    camObj->transform()->set_position({3, 4, -10});
    camObj->AddComponent<Camera>();
    const Vector2 centre(Screen::width / 2.0f, Screen::height / 2.0f);
    // The camera stands at z = -10 and the point is placed 100 units ahead, so the world z is -10
    // + 100 = 90.
    const Vector3 world = CanvasOverlayToCameraSpaceHelper::ConvertOverlayPositonToCameraSpace(centre);
    EXPECT_NEAR(world.x, 3, 1e-3f);
    EXPECT_NEAR(world.y, 4, 1e-3f);
    EXPECT_NEAR(world.z, 90, 1e-3f);
    const Vector3 back = CanvasOverlayToCameraSpaceHelper::ConvertCameraSpaceToOverlayPos(world);
    EXPECT_NEAR(back.x, centre.x, 1e-2f);
    EXPECT_NEAR(back.y, centre.y, 1e-2f);
    // Going back, z is the depth from the camera, 100, and not the world z of 90.
    EXPECT_NEAR(back.z, 100, 1e-3f);
    const Vector3 corner = CanvasOverlayToCameraSpaceHelper::ConvertOverlayPositonToCameraSpace(Vector3(0, 0, 55));
    EXPECT_NEAR(CanvasOverlayToCameraSpaceHelper::ConvertCameraSpaceToOverlayPos(corner).z, 100, 1e-3f) << "z ignored";
}
