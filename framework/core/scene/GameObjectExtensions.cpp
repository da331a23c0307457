/*
 * Applies a layer or an enabled state across an object's subtree, reparents and destroys objects,
 * and builds readable names for hierarchy paths and error messages. The overload taking a layer
 * name resolves it first and then runs the integer overload, so an unknown name leaves the whole
 * tree unchanged. GameObject arguments are dereferenced without a test, so they must not be null,
 * except for the parent given to SetParent.
 */
#include "framework/core/scene/GameObjectExtensions.h"

#include <cstdlib>
#include <memory>

#include "engine/base/PlatformLog.h"
#include "engine/core/Layers.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Collider.h"

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace vantor {

namespace {

std::string FullTypeName(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it must be released with free, not delete; the
    // unique_ptr does that on each way out. If demangling fails, the raw type.name() is used
    // instead.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && text) return text.get();
#endif
    return type.name();
}

}  // namespace

void GameObjectExtensions::SetLayersRecursively(engine::GameObject* go, int layer) {
    go->set_layer(layer);
    // Depth first, each object before its children, with one nested call per level of the
    // hierarchy.
    for (engine::Transform* c : go->transform()->children()) SetLayersRecursively(c->gameObject(), layer);
}

void GameObjectExtensions::SetLayersRecursively(engine::GameObject* go, std::string_view layerName) {
    const int layer = engine::LayerMask::NameToLayer(layerName);
    // NameToLayer's negative result means that no layer has this name, and must not reach
    // set_layer.
    if (layer < 0) {
        engine::PlatformLog::Error("No layer is named \"" + std::string(layerName) + "\"; the layers of '" + go->name() +
                                   "' stay as they are");
        return;
    }
    SetLayersRecursively(go, layer);
}

void GameObjectExtensions::SetCollidersEnabledRecursively(engine::GameObject* go, bool enabled) {
    for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(false)) c->set_enabled(enabled);
}

void GameObjectExtensions::SetRenderersEnabledRecursively(engine::GameObject* go, bool enabled) {
    for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(false)) r->set_enabled(enabled);
}

void GameObjectExtensions::SetParent(engine::GameObject* go, engine::GameObject* parent) {
    // The test keeps transform() from being called on a null parent; a null transform is passed on
    // instead.
    go->transform()->SetParent(parent ? parent->transform() : nullptr, true);
}

std::string GameObjectExtensions::GetFullName(const engine::GameObject* go) {
    std::string name = go->name();
    // Builds the path from the leaf upward by prepending: "Card" becomes "Hand/Card", then
    // "Table/Hand/Card". There is no leading slash, and a root object gives just its own name.
    // Siblings that share a name get the same path, so it is no unique key.
    for (engine::Transform* p = go->transform()->parent(); p; p = p->parent()) name = p->gameObject()->name() + "/" + name;
    return name;
}

void GameObjectExtensions::DestroyObject(engine::Object* obj) { engine::Object::Destroy(obj); }

void GameObjectExtensions::ReportMissingComponent(const std::type_info& type) {
    engine::PlatformLog::Error("Component " + FullTypeName(type) + " not found on GameOject.");
}

}  // namespace vantor
