#pragma once
// Extension operations over transforms: searching a subtree, turning towards a point, tag
// searches, and the shortcuts that set one component of a position, angle or scale.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class BoxCollider;
class LineRenderer;
}  // namespace engine

namespace vantor {

namespace TransformExtensions {

// Depth-first pre-order over the transform and its descendants: the first named `name`.
engine::Transform* Search(engine::Transform* t, std::string_view name);
// Destroys (at the end of the frame) the object of every child.
void DestroyChildren(engine::Transform* t);
// Turns about the vertical axis only, so that the forward axis points along
// (point.x - x, 0, point.z - z). A point straight above or below changes nothing.
void LookAtY(engine::Transform* t, engine::Vector3 point);
// Rotates `tr` about its own z axis so that its local up axis points at the target within
// its x-y plane.
void LookAt2D(engine::Transform* tr, const engine::Transform* target);
void LookAt2D(engine::Transform* tr, engine::Vector3 pos);
// The transforms of the subtree whose tag is one of `tags`, in post-order: each child's own
// result in child order, then the transform itself when it matches.
std::vector<engine::Transform*> FindChildrenByTag(engine::Transform* t, const std::vector<std::string>& tags);
std::vector<engine::GameObject*> FindChildrenByTag(engine::GameObject* go, const std::vector<std::string>& tags);
}  // namespace TransformExtensions

// The transform and component operations of the game's general extension methods.
namespace ExtensionMethods {

template <class T>
T* GetScript(engine::Transform* t) { return t->gameObject()->GetComponent<T>(); }
template <class T>
T* GetScript(engine::GameObject* go) { return go->GetComponent<T>(); }
// The component of type T of the first direct child, in child order, that has one.
template <class T>
T* GetChildOfType(engine::Transform* t) {
    for (engine::Transform* c : t->children())
        if (T* found = c->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}
// Null without a parent; otherwise the parent, then up to n further steps upward, stopping
// at the top (n = 0: the parent, n = 1: the grandparent).
engine::Transform* GetNthParent(engine::Transform* t, int n);
// The topmost ancestor; null when the transform has no parent.
engine::Transform* GetFirstParent(engine::Transform* t);
// Moves the transform to the last place among its siblings, when it has a parent.
void SetSiblingLast(engine::Transform* t);
// Local position and Euler angles zero, local scale one.
void Reset(engine::Transform* t);
void ResetPosition(engine::Transform* t);
void ResetLocalPosition(engine::Transform* t);
void SetPosition(engine::Transform* t, engine::Vector3 p);
void SetLocalPosition(engine::Transform* t, engine::Vector3 p);
void SetPositionX(engine::Transform* t, float v);
void SetPositionY(engine::Transform* t, float v);
void SetPositionZ(engine::Transform* t, float v);
void SetLocalPositionX(engine::Transform* t, float v);
void SetLocalPositionY(engine::Transform* t, float v);
void SetLocalPositionZ(engine::Transform* t, float v);
void SetLocalEulerAnglesX(engine::Transform* t, float v);
void SetLocalEulerAnglesY(engine::Transform* t, float v);
void SetLocalEulerAnglesZ(engine::Transform* t, float v);
void SetLocalScaleY(engine::Transform* t, float v);
void SetLocalScale(engine::Transform* t, engine::Vector3 s);
void SetLocalScale(engine::Transform* t, float scale);

// The layer of the engine's layer named `layerName` on the object, then on each child's
// subtree, depth first in child order (see GameObjectExtensions::SetLayersRecursively).
void SetLayerRecursively(engine::GameObject* go, std::string_view layerName);
// The line's vertex count becomes the number of positions, then each vertex is set in order.
void SetVertexPositions(engine::LineRenderer* line, std::span<const engine::Vector3> positions);
// One component of a box collider's centre, respectively size.
void SetCenterX(engine::BoxCollider* collider, float center);
void SetCenterY(engine::BoxCollider* collider, float center);
void SetSizeX(engine::BoxCollider* collider, float size);
void SetSizeY(engine::BoxCollider* collider, float size);
}  // namespace ExtensionMethods

}  // namespace vantor
