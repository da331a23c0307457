/*
 * Carries positions from one camera's view to the other's: the first camera projects the point to
 * viewport or screen coordinates, and the second turns those into a world point of its own. The
 * viewport routes pass the whole projected vector on, z included, while the two screen routes at
 * the end put in a depth computed from scenePosition. Cameras and uiTarget must not be null; the
 * two lookups at the top accept null and answer null.
 */
#include "framework/core/scene/CameraExtensions.h"

#include <cmath>

#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace vantor {

engine::RectTransform* CustomExtensions::rectTransform(const engine::Component* component) {
    return component ? dynamic_cast<engine::RectTransform*>(component->transform()) : nullptr;
}

engine::Toggle* CustomExtensions::GetActive(const engine::ToggleGroup* group) {
    if (group == nullptr) return nullptr;
    // When several toggles are on, the order of ActiveToggles decides which one is returned.
    const auto on = group->ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

namespace {
// The world position has to be set first, since setting it rewrites all three local coordinates
// and would undo a z cleared earlier. The z cleared is the one in the parent's space, so under a
// tilted parent the target's world x and y can shift as well.
void PlaceWithZeroLocalZ(engine::Transform* t, engine::Vector3 world) {
    t->set_position(world);
    engine::Vector3 local = t->localPosition();
    local.z = 0;
    t->set_localPosition(local);
}
}  // namespace

void CustomExtensions::ScreenPosition2UIPosition(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                                 engine::Vector3 screenPosition, engine::Transform* uiTarget) {
    PlaceWithZeroLocalZ(uiTarget, uiCamera->ViewportToWorldPoint(sceneCamera->ScreenToViewportPoint(screenPosition)));
}

void CustomExtensions::ScenePosition2UIPosition(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                                engine::Vector3 scenePosition, engine::Transform* uiTarget) {
    PlaceWithZeroLocalZ(uiTarget, ScenePosition2UIPosition(sceneCamera, uiCamera, scenePosition));
}

engine::Vector3 CustomExtensions::ScenePosition2UIPosition(const engine::Camera* sceneCamera,
                                                           const engine::Camera* uiCamera,
                                                           engine::Vector3 scenePosition) {
    return uiCamera->ViewportToWorldPoint(sceneCamera->WorldToViewportPoint(scenePosition));
}

engine::Vector3 CustomExtensions::UIPosToScenePos(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                                  engine::Vector3 uiPosition) {
    engine::Vector3 p = sceneCamera->ViewportToWorldPoint(uiCamera->WorldToViewportPoint(uiPosition));
    // This is world z, not local z as in PlaceWithZeroLocalZ. It is overwritten after the
    // projection, so x and y stay as found at the depth that the UI camera handed over.
    p.z = 0;
    return p;
}

engine::Vector3 CustomExtensions::UIScreenToWorldPoint(const engine::Camera* sceneCamera,
                                                       const engine::Camera* uiCamera, engine::Vector3 uiPosition,
                                                       engine::Vector3 scenePosition) {
    const engine::Vector3 s = uiCamera->WorldToScreenPoint(uiPosition);
    // The depth is measured along world z, which equals the distance in front of the camera when
    // it looks along that axis: a point at z 0 and a camera at z -10 give 10. The z of s is
    // dropped.
    const float depth = std::fabs(scenePosition.z - sceneCamera->transform()->position().z);
    return sceneCamera->ScreenToWorldPoint({s.x, s.y, depth});
}

engine::Vector3 CustomExtensions::ScenePosToUIPos(const engine::Camera* sceneCamera, const engine::Camera* uiCamera,
                                                  engine::Vector3 scenePosition) {
    const engine::Vector3 s = sceneCamera->WorldToScreenPoint(scenePosition);
    // Measured from the scene camera but applied to the UI camera: with the scene camera at z -10
    // and the point at z 5, the result lies 15 units in front of the UI camera.
    const float depth = std::fabs(scenePosition.z - sceneCamera->transform()->position().z);
    return uiCamera->ScreenToWorldPoint({s.x, s.y, depth});
}

}  // namespace vantor
