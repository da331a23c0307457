#pragma once
// Extension operations over scene objects and components: component look-ups that add or
// report what is missing, layers over subtrees, parenting, full path names and removal.
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vantor {

namespace GameObjectExtensions {

// The error line of GetComponentOrDie.
void ReportMissingComponent(const std::type_info& type);

// The layer of the object and of every descendant, depth first in child order.
void SetLayersRecursively(engine::GameObject* go, int layer);
// The same with the engine's layer of that name (engine::LayerMask); a name no layer has is
// logged as an error and changes nothing.
void SetLayersRecursively(engine::GameObject* go, std::string_view layerName);

// The object's component of type T, or a newly added one.
template <class T>
T* GetComponentOrAdd(engine::GameObject* go) {
    if (T* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
}
// The object's component of type T; when it has none, writes
// "Component <full type name> not found on GameOject." as an error and returns null.
template <class T>
T* GetComponentOrDie(engine::GameObject* go) {
    T* c = go->GetComponent<T>();
    if (c == nullptr) ReportMissingComponent(typeid(T));
    return c;
}
template <class T>
bool HasComponent(const engine::GameObject* go) {
    return go->GetComponent<T>() != nullptr;
}
// For every object of the subtree (inactive ones included) whose tag equals `tag`, in
// depth-first pre-order, its component of type T; null where it has none.
template <class T>
std::vector<T*> GetComponentsInChildrenWithTag(engine::GameObject* go, std::string_view tag) {
    std::vector<T*> out;
    go->VisitTree(true, [&](const engine::GameObject* o) {
        if (o->tag() == tag) out.push_back(o->GetComponent<T>());
        return true;
    });
    return out;
}
// Enables or disables every collider, respectively renderer, of the object and its active
// descendants.
void SetCollidersEnabledRecursively(engine::GameObject* go, bool enabled);
void SetRenderersEnabledRecursively(engine::GameObject* go, bool enabled);
// Makes `parent`'s transform the parent of `go`'s, keeping the world placement.
void SetParent(engine::GameObject* go, engine::GameObject* parent);
// The names from the topmost ancestor down to the object, joined by "/".
std::string GetFullName(const engine::GameObject* go);
// Destroys the object at the end of the frame.
void DestroyObject(engine::Object* obj);
}  // namespace GameObjectExtensions

namespace ComponentExtensions {

template <class T>
T* GetOrAddComponent(engine::GameObject* go) {
    if (T* c = go->GetComponent<T>()) return c;
    return go->AddComponent<T>();
}
template <class T>
T* GetOrAddComponent(engine::Component* c) {
    return GetOrAddComponent<T>(c->gameObject());
}
// Destroys (at the end of the frame) the object's component of type T, when it has one.
template <class T>
void RemoveComponent(engine::GameObject* go) {
    if (T* c = go->GetComponent<T>()) engine::Object::Destroy(c);
}
template <class T>
void RemoveComponent(engine::Component* c) {
    RemoveComponent<T>(c->gameObject());
}
// Destroys every component of type T on the object and its descendants; inactive
// descendants only when `includeInactive`.
template <class T>
void RemoveComponentsInChildren(engine::GameObject* go, bool includeInactive) {
    for (T* c : go->GetComponentsInChildren<T>(includeInactive)) engine::Object::Destroy(c);
}
template <class T>
void RemoveComponentsInChildren(engine::Component* c, bool includeInactive) {
    RemoveComponentsInChildren<T>(c->gameObject(), includeInactive);
}
}  // namespace ComponentExtensions

}  // namespace vantor
