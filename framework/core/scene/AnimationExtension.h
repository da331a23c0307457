#pragma once
// The card table's standard motions and its pointer-to-world conversion.
//
// Each AnimationExtension operation starts one tween (on the engine's tween library, with the
// library's default ease, which the application sets to linear at start-up) and keeps nothing:
// earlier tweens on the same transform are not stopped, that is the caller's business. The
// 0.25-second default gives the table its feel.
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class CanvasGroup;
}

namespace vantor {

namespace AnimationExtension {

inline constexpr float kDefaultDuration = 0.25f;

// Local position to `pos` over `speed` seconds (the argument is a duration).
void AnimateLocalPosition(engine::Transform* t, engine::Vector3 pos, float speed);
// World position to `pos` over 0.25 s, whatever the distance.
void AnimatePosition(engine::Transform* t, engine::Vector3 pos);
// Local Euler angles to `rot` the short way, over `speed` seconds; exactly -1 means 0.25 s.
void AnimateLocalRotation(engine::Transform* t, engine::Vector3 rot, float speed);
// Local scale to the parent's local scale times `scaleFactor` on each axis, over 0.25 s. A
// transform without a parent is an error (logged; nothing starts).
void AnimateParentScale(engine::Transform* t, float scaleFactor);
// Alpha to 1 over `animTime`; the group takes input and blocks touches at once, while it is
// still transparent. Nothing for a missing group.
void ShowCG(engine::CanvasGroup* cg, float animTime);
// Alpha to 0 over `animTime`; the group stops taking input and blocking touches at once, while
// it is still visible. Nothing for a missing group.
void HideCG(engine::CanvasGroup* cg, float animTime);

}  // namespace AnimationExtension

// Conversions between screen positions (where the pointer is) and the world of the scene's
// main camera. Without a main camera they log an error and return the position unchanged.
namespace CanvasOverlayToCameraSpaceHelper {

// Depth in front of the main camera at which screen positions are placed in the world.
inline constexpr float kOverlayDepth = 100.0f;

// The world point that the main camera sees at screen position (pos.x, pos.y), 100 units in
// front of it; pos.z is ignored.
engine::Vector3 ConvertOverlayPositonToCameraSpace(engine::Vector3 pos);
engine::Vector3 ConvertOverlayPositonToCameraSpace(engine::Vector2 pos);
// The main camera's screen position of a world point (x and y in pixels, z the depth).
engine::Vector3 ConvertCameraSpaceToOverlayPos(engine::Vector3 pos);

}  // namespace CanvasOverlayToCameraSpaceHelper

}  // namespace vantor
