#pragma once
// The loaded scene: owns every scene object, walks the behaviours each frame and carries out
// deferred destruction. One scene is loaded at a time; objects marked dontDestroyOnLoad survive
// LoadScene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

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

    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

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
        for (Transform* r : roots_)
            if (T* t = r->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* r : roots_)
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

    // Internal hooks used by objects and components.
    GameObject* Adopt(std::unique_ptr<GameObject> go, bool inScene);
    std::unique_ptr<GameObject> Release(GameObject* go);
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    void Activate(Behaviour* b);    // OnEnable, queue Start, join the update list
    void Deactivate(Behaviour* b);  // leave the update list, OnDisable
    void AwakeComponent(Component* c);
    void RequestDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    bool walking() const { return walkDepth_ > 0; }

private:
    Scene() = default;
    void UnloadForSingleLoad(const std::string& newName);
    bool AddSceneObjects(const TemplateAsset& asset);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c, bool removeFromOwner);
    void CompactUpdateList();

    std::vector<std::unique_ptr<GameObject>> objects_;  // scene objects, any order
    std::vector<std::unique_ptr<GameObject>> assets_;   // template objects outside the scene
    std::vector<Transform*> roots_;
    std::vector<Behaviour*> updateList_;
    std::size_t updateHoles_ = 0;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    struct Delayed { Ref<Object> obj; float at; };
    std::vector<Delayed> delayedDestroys_;
    int walkDepth_ = 0;
    std::string sceneName_;
};

}  // namespace engine
