#pragma once
// The loaded scene: walks the behaviours each frame, carries out deferred destruction and loads
// scenes from templates. What it owns (objects, roots, the behaviours to update) is recorded in
// SceneRegistry.h by the objects themselves. One scene is loaded at a time; objects marked
// dontDestroyOnLoad survive LoadScene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"

namespace engine {

class Behaviour;
class Component;
class TemplateAsset;

// Single replaces the loaded scene; Additive adds a scene's objects beside the loaded ones (the
// scene's name stays that of the scene loaded last with Single).
enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    static Scene& Get();

    const std::vector<Transform*>& roots() const { return SceneRegistry::Get().roots; }
    std::size_t objectCount() const { return SceneRegistry::Get().objects.size(); }

    // Replaces the scene: destroys every root not kept across loads, then instantiates the
    // scene template at `path` (a template resource) when given. Returns false when the template
    // cannot be loaded (the old objects are gone all the same).
    bool LoadScene(const std::string& templatePath = {}, LoadSceneMode mode = LoadSceneMode::Single);
    // The same from a template that is already loaded (a scene kept in an asset bundle).
    bool LoadScene(const TemplateAsset& asset, const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    const std::string& sceneName() const { return sceneName_; }

    // Destroys everything, the kept objects too (tests start from here).
    void Clear();

    // The first enabled, active component of type T in the scene, in tree order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* r : roots())
            if (T* t = r->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* r : roots())
            for (T* t : r->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }

    // Frame phases, called by the frame driver in this order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDeferredDestroys();
    void RunDelayedDestroys(float scaledTime);
    void NotifyFocus(bool focus);
    void NotifyPause(bool paused);
    void NotifyQuit();

private:
    Scene() = default;
    // Destroys an object now, whatever its kind.
    static void DestroyNow(Object* obj) { obj->DestroyNow(); }
    void UnloadForSingleLoad(const std::string& newName);
    bool AddSceneObjects(const TemplateAsset& asset);
    void CompactUpdateList();

    int walkDepth_ = 0;
    std::string sceneName_;
};

}  // namespace engine
