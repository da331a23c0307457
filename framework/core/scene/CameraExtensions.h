#pragma once
// UI-side operations of the framework's extension methods: the rectangle transform of a
// component, the active toggle of a group, and conversions between a scene camera and a UI
// camera (through viewport or screen points).
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Component;
class RectTransform;
class Toggle;
class ToggleGroup;
class Transform;
}  // namespace engine

namespace vantor::CustomExtensions {

// The component's transform when it is a UI rectangle transform, otherwise null.
engine::RectTransform* rectTransform(const engine::Component* component);
// The first toggle of the group that is on, or null.
engine::Toggle* GetActive(const engine::ToggleGroup* group);

// Puts uiTarget where the UI camera shows the viewport point that the scene camera gives for
// the screen position, then zeroes its local z.
void ScreenPosition2UIPosition(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                               engine::Vector3 screenPosition, engine::Transform* uiTarget);
// The same from a scene world position.
void ScenePosition2UIPosition(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                              engine::Vector3 scenePosition, engine::Transform* uiTarget);
// The UI camera's world point at the scene position's viewport point.
engine::Vector3 ScenePosition2UIPosition(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                         engine::Vector3 scenePosition);
// The scene camera's world point at the UI position's viewport point, z set to 0.
engine::Vector3 UIPosToScenePos(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                engine::Vector3 uiPosition);
// The scene camera's world point under the UI position's screen point, at the depth
// |scenePosition.z - scene camera z|.
engine::Vector3 UIScreenToWorldPoint(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                     engine::Vector3 uiPosition, engine::Vector3 scenePosition);
// The UI camera's world point under the scene position's screen point, at the depth
// |scenePosition.z - scene camera z|.
engine::Vector3 ScenePosToUIPos(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                engine::Vector3 scenePosition);

}  // namespace vantor::CustomExtensions
