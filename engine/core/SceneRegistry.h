#pragma once
// The scene's bookkeeping, beneath the objects that keep it: which objects the scene and the
// template assets own, the roots in order, and the behaviours to update and to start. Game
// objects, transforms and behaviours record their changes here as they happen; the scene
// (Scene.h) walks it each frame. Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Transform;

struct SceneRegistry {
    static SceneRegistry& Get();

    std::vector<std::unique_ptr<Object>> objects;  // game objects in the scene, any order
    std::vector<std::unique_ptr<Object>> assets;   // game objects of template assets
    std::vector<Transform*> roots;                 // in order
    std::vector<Behaviour*> updateList;            // in the order they were (last) enabled; null: a hole
    std::size_t updateHoles = 0;
    std::vector<Ref<Behaviour>> startQueue;

    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
};

}  // namespace engine
