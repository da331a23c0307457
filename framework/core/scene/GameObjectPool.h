#pragma once
// Pools of scene objects: finished copies of one template kept under a container object and
// handed out again, so that effects and floating messages shown many times are not rebuilt.
//
// A pool is made on its own (GameObjectPoolMgr::CreatePool, owned by the caller) or by name in
// a GameObjectPoolGroup. A strategy decides how the container and the copies are hidden: the
// default one deactivates the container; the UI one keeps the container on render layer 10 (drawn
// by no camera) and moves a copy to layer 5 (the UI camera's) while it is handed out.
//
// Caps: the cache cap (maxCacheCount, 10 by default; 0 or below: none) limits what is kept; a
// copy that does not fit is destroyed, never left lying in the scene. The creation cap
// (maxCreateCount, -1 by default) counts every copy ever made; only a value of 1 or more caps.
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/base/TSingleton.h"

namespace vantor {

class IGameObjectPoolStrategy {
public:
    virtual ~IGameObjectPoolStrategy() = default;
    virtual void ProcessContainer(engine::GameObject* container) = 0;  // a new pool's container
    virtual void OnAllocate(engine::GameObject* result) = 0;           // a copy being handed out
    virtual void OnRecycle(engine::GameObject* result) = 0;            // a copy going back
};

// Hides the copies by deactivating their container.
class DefaultPoolStrategy : public TSingleton<DefaultPoolStrategy>, public IGameObjectPoolStrategy {
public:
    void ProcessContainer(engine::GameObject* container) override;
    void OnAllocate(engine::GameObject*) override {}
    void OnRecycle(engine::GameObject*) override {}
};

// Hides UI copies by render layer: the container and cached copies on layer 10, handed-out
// copies on layer 5. The container stays active.
class UIPoolStrategy : public TSingleton<UIPoolStrategy>, public IGameObjectPoolStrategy {
public:
    static constexpr int kHiddenLayer = 10;
    static constexpr int kUILayer = 5;
    void ProcessContainer(engine::GameObject* container) override;
    void OnAllocate(engine::GameObject* result) override;
    void OnRecycle(engine::GameObject* result) override;
};

// A component a template may carry to clear its state when its copy goes back to the pool.
class PoolObjectComponent : public engine::MonoBehaviour {
public:
    virtual void OnReset2Cache() {}
};

class GameObjectPool {
public:
    // Initialises the pool once: a container named `poolName` under `parent`, the template, the
    // cache cap, and min(maxCount, initCount) copies made up front (initCount without a cap).
    // A null template leaves the pool uninitialised; a second call is refused with the error
    // "Already Init GameObjectPool.". A null strategy means DefaultPoolStrategy.
    void InitPool(std::string poolName, engine::Transform* parent, engine::GameObject* prefab, int maxCount,
                  int initCount, IGameObjectPoolStrategy* strategy = nullptr);

    const std::string& poolName() const { return m_PoolName; }
    int currentCount() const { return m_CacheStack ? static_cast<int>(m_CacheStack->size()) : 0; }
    int createCount() const { return m_CreateCount; }
    engine::GameObject* container() const { return m_Root ? m_Root->gameObject() : nullptr; }
    engine::GameObject* prefab() const { return m_Prefab.get(); }

    int maxCacheCount() const { return m_MaxCount; }
    // Stores the cap; a cap of 1 or more destroys the surplus of an over-full cache, newest first.
    void set_maxCacheCount(int value);
    int maxCreateCount() const { return m_MaxCreateCount; }
    void set_maxCreateCount(int value) { m_MaxCreateCount = value; }

    // The newest cached copy, or a new one; null at the creation cap or without a template
    // (then with the error "GameObjectPool Not Init With Prefab."). The copy stays where it is
    // (under the container); the caller places and activates it.
    engine::GameObject* Allocate();
    // Takes a copy back, or destroys it when the cache is full. Null and destroyed objects are
    // ignored. In the debug application mode a copy the pool already holds is reported
    // ("ERROR: objectpool Dup Recycle:" and the pool's name) and not cached twice.
    void Recycle(engine::GameObject* t);
    // Destroys the cached copies; with destroySelf the container and everything under it
    // (handed-out copies still under it too); with destroyPrefab the template as well, after
    // which the pool may be initialised anew.
    void RemoveAllObject(bool destroySelf, bool destroyPrefab);

private:
    engine::GameObject* CreateCopy();
    static void ResetToCache(engine::GameObject* go);

    std::string m_PoolName;
    engine::Ref<engine::Transform> m_Root;
    engine::Ref<engine::GameObject> m_Prefab;
    int m_MaxCount = 10;
    int m_MaxCreateCount = -1;
    IGameObjectPoolStrategy* m_Strategy = nullptr;
    std::optional<std::vector<engine::Ref<engine::GameObject>>> m_CacheStack;  // made by the first recycle
    int m_CreateCount = 0;
    std::optional<std::unordered_map<int, bool>> m_DebugMap;  // debug mode only
};

class GameObjectPoolGroup {
public:
    GameObjectPoolGroup(engine::Transform* parent, IGameObjectPoolStrategy* strategy)
        : m_Parent(parent), m_Strategy(strategy) {}

    bool HasPool(const std::string& name) const { return m_PoolMap.contains(name); }
    std::shared_ptr<GameObjectPool> GetPool(const std::string& name) const;
    // Makes and registers a pool; a taken name is refused with the warning
    // "Already Init GameObjectPool:" and the name.
    void AddPool(const std::string& poolName, engine::GameObject* prefab, int maxCount, int initCount);
    // Registers an existing pool under its name (refused the same way when the name is taken).
    void AddPool(std::shared_ptr<GameObjectPool> pool);
    void RemovePool(const std::string& poolName, bool destroyPrefab);
    void RemoveAllPool(bool destroyPrefab);
    // Unknown names log "Allocate Not Find Pool:" / "Recycle Not Find Pool:" and the name.
    engine::GameObject* Allocate(const std::string& poolName);
    void Recycle(const std::string& poolName, engine::GameObject* obj);
    // A copy finds its pool by the object name the pool gave it.
    void Recycle(engine::GameObject* obj);

private:
    engine::Ref<engine::Transform> m_Parent;
    IGameObjectPoolStrategy* m_Strategy;
    std::unordered_map<std::string, std::shared_ptr<GameObjectPool>> m_PoolMap;
};

class GameObjectPoolMgr : public TMonoSingleton<GameObjectPoolMgr> {
public:
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Tools]/PoolMgr"};

    void OnSingletonInit() override;

    GameObjectPoolGroup& group() { return *m_Group; }
    // A new group or pool under the manager's object; the manager does not keep it.
    std::shared_ptr<GameObjectPoolGroup> CreatePoolGroup(IGameObjectPoolStrategy* strategy);
    std::shared_ptr<GameObjectPool> CreatePool(const std::string& poolName, engine::GameObject* prefab, int maxCount,
                                               int initCount, IGameObjectPoolStrategy* strategy);

    void AddPool(const std::string& poolName, engine::GameObject* prefab, int maxCount, int initCount) {
        m_Group->AddPool(poolName, prefab, maxCount, initCount);
    }
    void RemovePool(const std::string& poolName, bool deletePrefab) { m_Group->RemovePool(poolName, deletePrefab); }
    void RemoveAllPool(bool deletePrefab) { m_Group->RemoveAllPool(deletePrefab); }
    engine::GameObject* Allocate(const std::string& poolName) { return m_Group->Allocate(poolName); }
    void Recycle(const std::string& poolName, engine::GameObject* obj) { m_Group->Recycle(poolName, obj); }
    void Recycle(engine::GameObject* obj) { m_Group->Recycle(obj); }

private:
    std::unique_ptr<GameObjectPoolGroup> m_Group;
};

}  // namespace vantor
