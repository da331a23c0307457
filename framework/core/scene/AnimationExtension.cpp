/*
 * Starts one-shot tweens on transforms and canvas groups, and converts points between the screen
 * and the world of the main camera. The motion functions hand target and duration to the tween
 * library and return without waiting for the motion to end. The conversions look the main camera
 * up on each call, so a change of main camera counts from the next call on.
 */
#include "framework/core/scene/AnimationExtension.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/core/text/Log.h"

namespace vantor {

void AnimationExtension::AnimateLocalPosition(engine::Transform* t, engine::Vector3 pos, float speed) {
    engine::Tweens::LocalMove(t, pos, speed);
}

void AnimationExtension::AnimatePosition(engine::Transform* t, engine::Vector3 pos) {
    engine::Tweens::Move(t, pos, kDefaultDuration);
}

void AnimationExtension::AnimateLocalRotation(engine::Transform* t, engine::Vector3 rot, float speed) {
    // Only the exact value -1 selects the default; 0 or -2 goes to the tween library as it is.
    engine::Tweens::LocalRotate(t, rot, speed == -1.0f ? kDefaultDuration : speed);
}

void AnimationExtension::AnimateParentScale(engine::Transform* t, float scaleFactor) {
    if (t == nullptr || t->parent() == nullptr) {
        Log::e("[AnimationExtension] AnimateParentScale needs a transform with a parent");
        return;
    }
    // The goal is worked out once, here: a parent scale of (2, 2, 2) with factor 0.5 gives (1, 1,
    // 1), and later changes of the parent's scale do not move it.
    engine::Tweens::Scale(t, t->parent()->localScale() * scaleFactor, kDefaultDuration);
}

void AnimationExtension::ShowCG(engine::CanvasGroup* cg, float animTime) {
    if (cg == nullptr) return;
    engine::Tweens::Fade(static_cast<engine::IAlphaAccess*>(cg), 1.0f, animTime);
    cg->set_interactable(true);
    cg->set_blocksRaycasts(true);
}

void AnimationExtension::HideCG(engine::CanvasGroup* cg, float animTime) {
    if (cg == nullptr) return;
    engine::Tweens::Fade(static_cast<engine::IAlphaAccess*>(cg), 0.0f, animTime);
    cg->set_interactable(false);
    cg->set_blocksRaycasts(false);
}

namespace {
engine::Camera* MainCamera() {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) Log::e("[CanvasOverlayToCameraSpaceHelper] no main camera in the scene");
    return cam;
}
}  // namespace

engine::Vector3 CanvasOverlayToCameraSpaceHelper::ConvertOverlayPositonToCameraSpace(engine::Vector3 pos) {
    engine::Camera* cam = MainCamera();
    if (cam == nullptr) return pos;
    // The incoming z is replaced because the camera reads z as distance: at distance 0 a
    // perspective camera would give its own position for every pixel.
    return cam->ScreenToWorldPoint({pos.x, pos.y, kOverlayDepth});
}

engine::Vector3 CanvasOverlayToCameraSpaceHelper::ConvertOverlayPositonToCameraSpace(engine::Vector2 pos) {
    return ConvertOverlayPositonToCameraSpace(engine::Vector3(pos.x, pos.y, 0.0f));
}

engine::Vector3 CanvasOverlayToCameraSpaceHelper::ConvertCameraSpaceToOverlayPos(engine::Vector3 pos) {
    engine::Camera* cam = MainCamera();
    if (cam == nullptr) return pos;
    // The returned z does not survive the way back: a point at depth 40, converted to the screen
    // and back again, lands at depth 100.
    return cam->WorldToScreenPoint(pos);
}

}  // namespace vantor
