#include "engine/core/SceneRegistry.h"

#include <algorithm>

namespace engine {

SceneRegistry& SceneRegistry::Get() {
    // Never destroyed: objects may still be released by other statics at exit.
    static auto* registry = new SceneRegistry();
    return *registry;
}

void SceneRegistry::AddRoot(Transform* t) {
    if (std::find(roots.begin(), roots.end(), t) == roots.end()) roots.push_back(t);
}

void SceneRegistry::RemoveRoot(Transform* t) {
    auto it = std::find(roots.begin(), roots.end(), t);
    if (it != roots.end()) roots.erase(it);
}

}  // namespace engine
