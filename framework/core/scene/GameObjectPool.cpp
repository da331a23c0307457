/*
 * Keeps copies of a template in a last-in, first-out cache: Recycle parents a copy under the
 * pool's container and pushes it, Allocate pops it or falls back to CreateCopy. InitPool must run
 * first, and it sends its up-front copies through Recycle, so they are hidden and registered like
 * returned ones. A group maps names to pools and relies on each copy bearing its pool's name to
 * find the way back. The manager owns one such group and makes further groups and pools under its
 * own transform.
 */
#include "framework/core/scene/GameObjectPool.h"

#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/text/Log.h"

namespace vantor {

namespace {

// The layer of an object and of everything below it, inactive objects included.
void SetLayerRecursively(engine::GameObject* go, int layer) {
    if (go == nullptr) return;
    go->set_layer(layer);
    for (engine::Transform* child : go->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

// Destruction waits for the end of the frame, so a non-null object may already be on its way out;
// caching it would leave a dead entry in the pool.
bool Gone(const engine::GameObject* go) { return go == nullptr || go->destroyed() || go->destroyPending(); }

}  // namespace

void DefaultPoolStrategy::ProcessContainer(engine::GameObject* container) {
    if (container) container->SetActive(false);
}

void UIPoolStrategy::ProcessContainer(engine::GameObject* container) { SetLayerRecursively(container, kHiddenLayer); }
// Every object of the copy gets the UI layer, so differing layers set inside the template do not
// survive a hand-out.
void UIPoolStrategy::OnAllocate(engine::GameObject* result) { SetLayerRecursively(result, kUILayer); }
void UIPoolStrategy::OnRecycle(engine::GameObject* result) { SetLayerRecursively(result, kHiddenLayer); }

// ---- GameObjectPool ------------------------------------------------------------------------

void GameObjectPool::InitPool(std::string poolName, engine::Transform* parent, engine::GameObject* prefab, int maxCount,
                              int initCount, IGameObjectPoolStrategy* strategy) {
    // The template reference doubles as the "initialised" mark, which is why RemoveAllObject with
    // destroyPrefab opens the pool to a new InitPool.
    if (m_Prefab) {
        Log::e("Already Init GameObjectPool.");
        return;
    }
    if (prefab == nullptr) return;
    m_Strategy = strategy ? strategy : static_cast<IGameObjectPoolStrategy*>(&DefaultPoolStrategy::S());
    m_PoolName = std::move(poolName);
    // The map's mere presence switches the duplicate check on; the other methods test for it
    // instead of asking for the application mode again.
    if (AppConfig::S().appMode() == APP_MODE::DebugMode) m_DebugMap.emplace();

    engine::GameObject* container = engine::GameObject::Create(m_PoolName, parent);
    m_Root = container->transform();
    // The container is hidden before the loop below puts the first copy under it.
    m_Strategy->ProcessContainer(container);

    m_Prefab = prefab;
    m_MaxCount = maxCount;
    // With maxCount 5 and initCount 8 five copies are made, as Recycle would destroy the other
    // three at once. With maxCount 0 there is no cap and all eight are made.
    const int upFront = maxCount >= 1 ? std::min(maxCount, initCount) : initCount;
    for (int i = 0; i < upFront; ++i) {
        engine::GameObject* copy = CreateCopy();
        if (copy == nullptr) break;
        Recycle(copy);
    }
}

// The count goes up before the copy is made and is not lowered when copies are destroyed. With a
// creation cap of 3, the fourth call returns null even if the earlier copies are gone.
engine::GameObject* GameObjectPool::CreateCopy() {
    if (m_MaxCreateCount >= 1 && m_CreateCount >= m_MaxCreateCount) return nullptr;
    engine::GameObject* prefab = m_Prefab.get();
    if (prefab == nullptr) return nullptr;
    ++m_CreateCount;
    engine::GameObject* copy = engine::Instantiate(prefab, m_Root.get(), true);
    // GameObjectPoolGroup::Recycle(obj) looks the pool up by this name, so it must equal the name
    // the pool is registered under.
    if (copy) copy->set_name(m_PoolName);
    return copy;
}

// Looks only at the copy's top object; a PoolObjectComponent further down has to be reached from
// there.
void GameObjectPool::ResetToCache(engine::GameObject* go) {
    if (auto* reset = go->GetComponent<PoolObjectComponent>()) reset->OnReset2Cache();
}

void GameObjectPool::set_maxCacheCount(int value) {
    m_MaxCount = value;
    // A value below 1 means no cap, so the cache stays as it is. Lowering the cap to 4 with 10
    // copies cached destroys the 6 on top of the stack.
    if (value < 1 || !m_CacheStack) return;
    while (static_cast<int>(m_CacheStack->size()) > value) {
        engine::GameObject* go = m_CacheStack->back().get();
        m_CacheStack->pop_back();
        if (go == nullptr) continue;
        if (m_DebugMap) m_DebugMap->erase(go->GetInstanceID());
        // A trimmed copy is no longer the pool's, and nobody else holds it: destroy it rather
        // than leave it hidden under the container for good.
        engine::Object::Destroy(go);
    }
}

engine::GameObject* GameObjectPool::Allocate() {
    engine::GameObject* result = nullptr;
    // Runs until a usable copy turns up or the stack is empty. Each entry is popped before it is
    // judged, so a dead one is not met again.
    while (result == nullptr && m_CacheStack && !m_CacheStack->empty()) {
        // A cached copy destroyed from outside (its container went with a scene) is skipped.
        result = m_CacheStack->back().get();
        m_CacheStack->pop_back();
        if (result && m_DebugMap) m_DebugMap->erase(result->GetInstanceID());
        if (result && result->destroyPending()) result = nullptr;
    }
    if (result == nullptr) {
        // The template is needed only when the cache has nothing to give; copies cached earlier
        // are still handed out after it is gone.
        if (!m_Prefab) {
            Log::e("GameObjectPool Not Init With Prefab.");
            return nullptr;
        }
        result = CreateCopy();
    }
    if (result && m_Strategy) m_Strategy->OnAllocate(result);
    return result;
}

void GameObjectPool::Recycle(engine::GameObject* t) {
    if (Gone(t)) return;
    // This check comes before the cap check: with a full cache, a copy returned twice would
    // otherwise be destroyed while its entry is still in the stack.
    if (m_DebugMap && m_DebugMap->contains(t->GetInstanceID())) {
        Log::e("ERROR: objectpool Dup Recycle:" + m_PoolName);
        return;  // already cached: a second entry would hand the same copy out twice
    }
    if (m_CacheStack && m_MaxCount >= 1 && static_cast<int>(m_CacheStack->size()) >= m_MaxCount) {
        // The reset hook runs on a surplus copy too, so its component can clear its state before
        // the copy is destroyed.
        ResetToCache(t);
        engine::Object::Destroy(t);
        return;
    }
    if (!m_CacheStack) m_CacheStack.emplace();
    // Brings the copy back from wherever the caller placed it. Under the default strategy this
    // alone hides it, since OnRecycle does nothing there.
    if (m_Root) t->transform()->SetParent(m_Root.get(), true);
    if (m_Strategy) m_Strategy->OnRecycle(t);
    m_CacheStack->push_back(t);
    if (m_DebugMap) (*m_DebugMap)[t->GetInstanceID()] = true;
    // Runs last, when the copy is already parented, hidden and recorded as cached.
    ResetToCache(t);
}

void GameObjectPool::RemoveAllObject(bool destroySelf, bool destroyPrefab) {
    if (destroyPrefab) {
        if (engine::GameObject* prefab = m_Prefab.get()) engine::Object::Destroy(prefab);
        m_Prefab.reset();
    }
    if (m_DebugMap) m_DebugMap->clear();
    if (destroySelf) {
        // The cached copies sit under the container and go with it, so the stack is merely
        // cleared.
        if (engine::Transform* root = m_Root.get()) engine::Object::Destroy(root->gameObject());
        m_Root.reset();
        if (m_CacheStack) m_CacheStack->clear();
        return;
    }
    if (!m_CacheStack) return;
    // The container stays here, and as long as the template does too, the next Allocate makes a
    // fresh copy.
    while (!m_CacheStack->empty()) {
        engine::GameObject* go = m_CacheStack->back().get();
        m_CacheStack->pop_back();
        if (go) engine::Object::Destroy(go);
    }
}

// ---- GameObjectPoolGroup -------------------------------------------------------------------

std::shared_ptr<GameObjectPool> GameObjectPoolGroup::GetPool(const std::string& name) const {
    auto it = m_PoolMap.find(name);
    return it == m_PoolMap.end() ? nullptr : it->second;
}

void GameObjectPoolGroup::AddPool(const std::string& poolName, engine::GameObject* prefab, int maxCount, int initCount) {
    if (HasPool(poolName)) {
        Log::w("Already Init GameObjectPool:" + poolName);
        return;
    }
    auto pool = std::make_shared<GameObjectPool>();
    pool->InitPool(poolName, m_Parent.get(), prefab, maxCount, initCount, m_Strategy);
    m_PoolMap.emplace(poolName, std::move(pool));
}

// The pool keeps the parent and strategy it was initialised with; the group's own apply only to
// pools it makes itself.
void GameObjectPoolGroup::AddPool(std::shared_ptr<GameObjectPool> pool) {
    if (!pool) return;
    if (HasPool(pool->poolName())) {
        Log::w("Already Init GameObjectPool:" + pool->poolName());
        return;
    }
    const std::string name = pool->poolName();
    m_PoolMap.emplace(name, std::move(pool));
}

void GameObjectPoolGroup::RemovePool(const std::string& poolName, bool destroyPrefab) {
    auto it = m_PoolMap.find(poolName);
    if (it == m_PoolMap.end()) return;
    // Holds the pool through the erase. A caller may pass the pool's own poolName(), and that
    // string must outlive the lookup by key.
    const std::shared_ptr<GameObjectPool> pool = it->second;
    pool->RemoveAllObject(true, destroyPrefab);
    m_PoolMap.erase(poolName);
}

void GameObjectPoolGroup::RemoveAllPool(bool destroyPrefab) {
    for (auto& [name, pool] : m_PoolMap) pool->RemoveAllObject(true, destroyPrefab);
    m_PoolMap.clear();
}

engine::GameObject* GameObjectPoolGroup::Allocate(const std::string& poolName) {
    auto pool = GetPool(poolName);
    if (!pool) {
        Log::e("Allocate Not Find Pool:" + poolName);
        return nullptr;
    }
    return pool->Allocate();
}

void GameObjectPoolGroup::Recycle(const std::string& poolName, engine::GameObject* obj) {
    auto pool = GetPool(poolName);
    if (!pool) {
        Log::e("Recycle Not Find Pool:" + poolName);
        return;
    }
    pool->Recycle(obj);
}

// The object is tested before its name is read. A copy renamed while in use is looked up under the
// new name; if no pool has it, the error is logged and the copy stays in the scene.
void GameObjectPoolGroup::Recycle(engine::GameObject* obj) {
    if (Gone(obj)) return;
    Recycle(obj->name(), obj);
}

// ---- GameObjectPoolMgr ---------------------------------------------------------------------

void GameObjectPoolMgr::OnSingletonInit() { m_Group = std::make_unique<GameObjectPoolGroup>(transform(), nullptr); }

std::shared_ptr<GameObjectPoolGroup> GameObjectPoolMgr::CreatePoolGroup(IGameObjectPoolStrategy* strategy) {
    return std::make_shared<GameObjectPoolGroup>(transform(), strategy);
}

// The pool is not entered in the manager's group, so its copies go back through the pool itself
// unless the caller registers it. Dropping the pointer does not destroy the container;
// RemoveAllObject with destroySelf does.
std::shared_ptr<GameObjectPool> GameObjectPoolMgr::CreatePool(const std::string& poolName, engine::GameObject* prefab,
                                                              int maxCount, int initCount,
                                                              IGameObjectPoolStrategy* strategy) {
    auto pool = std::make_shared<GameObjectPool>();
    pool->InitPool(poolName, transform(), prefab, maxCount, initCount, strategy);
    return pool;
}

}  // namespace vantor
