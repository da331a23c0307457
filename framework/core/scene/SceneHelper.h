#pragma once
// Scene-side operations of the framework helpers: parenting with a reset, child searches,
// component look-ups and layers over whole subtrees. Null arguments give empty results where
// the operation says so; the others expect their objects to be present.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class Shader;
}

namespace vantor {

namespace Helper {

void SetLocalPosition(engine::Transform* t, float x, float y, float z);
void SetLocalPosition(engine::Transform* t, engine::Vector3 pos);

// Parents the object under `parent` (keeping its world placement), then resets its local
// placement. Nothing when either is missing.
void SetParent(engine::GameObject* go, engine::GameObject* parent);
// Gives `t` the new parent (null: a root), keeping its world placement; with
// `resetPosition` its local placement is reset afterwards. Nothing when `t` is missing.
void SetParent(engine::Transform* t, engine::Transform* parent, bool resetPosition);
// The object's transform under `parent`, with a reset.
void SetParent(engine::GameObject* go, engine::Transform* parent);
// Local position zero, scale one, rotation identity.
void ResetTransform(engine::Transform* t);
// Destroys (at the end of the frame) the object of every child, last child first.
void DestroyChildren(engine::GameObject* go);

// True when `parent` is a proper ancestor of `child`; false when either is missing or they
// are the same.
bool IsMyChild(const engine::Transform* parent, const engine::Transform* child);
// Depth first, children in index order: the first child named `name`, else the first hit
// inside that child, before the next child is tried. Null when nothing matches.
engine::Transform* FindChildRecursively(engine::Transform* parent, std::string_view name);
// Every transform of the subtree named `name`, the parent itself and inactive ones
// included, in depth-first pre-order.
std::vector<engine::Transform*> FindChildrenRecursively(engine::Transform* parent, std::string_view name);
// The same walk, collecting each match's component of type T when it has one.
template <class T>
std::vector<T*> FindChildrenRecursively(engine::Transform* parent, std::string_view name) {
    std::vector<T*> out;
    for (engine::Transform* t : FindChildrenRecursively(parent, name))
        if (T* c = t->gameObject()->GetComponent<T>()) out.push_back(c);
    return out;
}
// The component of type T on the direct child (or slash-separated path) `childName`.
template <class T>
T* FindChildComponent(engine::Transform* parent, std::string_view childName) {
    if (parent == nullptr || childName.empty()) return nullptr;
    engine::Transform* child = parent->Find(childName);
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}
// The object's component of type T, or a newly added one.
template <class T>
T* AddComponent(engine::GameObject* go) {
    if (go == nullptr) return nullptr;
    if (T* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
}

// Gives `target` and its subtree the layer of `templateObject`, when both are present.
void PassLayer(const engine::GameObject* templateObject, engine::GameObject* target);
// The layer of the parent's object and of every descendant, inactive ones included.
void SetLayerRecursively(engine::Transform* parent, int layer);
// Moves the parent's object and every descendant that is on `originalLayer` to `newLayer`.
// Nothing when the layers are equal, the parent is missing or the parent's object is not on
// `originalLayer`.
void SwitchLayerRecursively(engine::Transform* parent, int newLayer, int originalLayer);
// For the parent and every descendant (inactive ones included) whose object has a renderer
// with a material and no particle system: the renderer's own material gets `shader`.
void SetShaderRecursively(engine::Transform* parent, const std::shared_ptr<engine::Shader>& shader);
// Enables or disables every collider of the object and its active descendants.
void SetCollider(engine::GameObject* go, bool hasColider);

}  // namespace Helper

}  // namespace vantor
