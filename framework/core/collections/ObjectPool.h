#pragma once
// Pools of reusable framework records: ObjectPool<T> keeps one cache per element type and is
// itself that type's singleton (ObjectPool<T>::S()); ListPool<T> recycles plain lists.
//
// Ownership: Allocate hands an object to the caller. Recycle(t) returning true means the pool
// took it (and owns it from then on); false means the caller still owns it and decides what to
// do with it. Objects the pool lets go of when its cache cap is lowered are deleted.
//
// Caps: a cache cap (maxCacheCount) of 0 or below means no cap; a creation cap
// (maxCreateCount) of 0 means none, a positive one caps how many objects Allocate ever makes,
// and a negative one refuses every creation. The cache is a stack: the most recently returned
// object is handed out first. Main thread only.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/core/base/AppConfig.h"
#include "framework/core/base/TSingleton.h"

namespace vantor {

// What a pooled object offers its pool.
class ICacheAble {
public:
    virtual ~ICacheAble() = default;
    // Clears the object's state so that it can be handed out again.
    virtual void OnCacheReset() = 0;
    // True while the object lies in a pool's cache.
    virtual bool cacheFlag() const = 0;
    virtual void set_cacheFlag(bool value) = 0;
};

// An object that returns itself to the pool of its own type.
class ICacheType {
public:
    virtual ~ICacheType() = default;
    virtual void Recycle2Cache() = 0;
};

class CountObserverAble {
public:
    virtual ~CountObserverAble() = default;
    virtual int currentCount() const = 0;
};

template <class T>
class ObjectPool : public TSingleton<ObjectPool<T>>, public CountObserverAble {
    static_assert(std::is_base_of_v<ICacheAble, T>, "pooled types implement ICacheAble");

public:
    ObjectPool() = default;
    ~ObjectPool() override {
        if (m_CacheStack)
            for (T* t : *m_CacheStack) delete t;
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Sets the cache cap and fills the cache up to min(maxCount, initCount) (initCount when there
    // is no cap). Never removes objects. In the debug application mode a fresh bookkeeping map
    // of the cached objects is started.
    void Init(int maxCount, int initCount) {
        if (AppConfig::S().appMode() == APP_MODE::DebugMode)
            m_DebugMap = std::make_unique<std::unordered_map<uintptr_t, bool>>();
        m_MaxCount = maxCount;
        const int target = maxCount > 0 ? (maxCount < initCount ? maxCount : initCount) : initCount;
        while (currentCount() < target) {
            T* t = new T();
            if (!Recycle(t)) {
                delete t;
                break;
            }
        }
    }

    int currentCount() const override { return m_CacheStack ? static_cast<int>(m_CacheStack->size()) : 0; }

    int maxCreateCount() const { return m_MaxCreateCount; }
    void set_maxCreateCount(int value) { m_MaxCreateCount = value; }

    int maxCacheCount() const { return m_MaxCount; }
    // Stores the cap and lets go of (deletes) the newest cached objects above it.
    void set_maxCacheCount(int value) {
        m_MaxCount = value;
        if (value <= 0 || !m_CacheStack) return;
        while (static_cast<int>(m_CacheStack->size()) > value) {
            T* t = m_CacheStack->back();
            m_CacheStack->pop_back();
            Forget(t);
            delete t;
        }
    }

    // How many objects Allocate has made over the pool's life.
    int createCount() const { return m_CreateCount; }

    // A cached object, or a new one, or null when the creation cap refuses.
    T* Allocate() {
        T* t = nullptr;
        if (m_CacheStack && !m_CacheStack->empty()) {
            t = m_CacheStack->back();
            m_CacheStack->pop_back();
            Forget(t);
        } else {
            if (m_MaxCreateCount < 0) return nullptr;
            if (m_MaxCreateCount > 0 && m_CreateCount >= m_MaxCreateCount) return nullptr;
            ++m_CreateCount;
            t = new T();
        }
        t->set_cacheFlag(false);
        return t;
    }

    // Takes the object into the cache. Refused (false) for null, for an object already cached,
    // and when the cache is full; a full cache still resets the object first.
    bool Recycle(T* t) {
        if (!t || t->cacheFlag()) return false;
        if (m_CacheStack && m_MaxCount > 0 && static_cast<int>(m_CacheStack->size()) >= m_MaxCount) {
            t->OnCacheReset();
            return false;
        }
        if (!m_CacheStack) m_CacheStack = std::make_unique<std::vector<T*>>();
        t->set_cacheFlag(true);
        t->OnCacheReset();
        m_CacheStack->push_back(t);
        if (m_DebugMap) (*m_DebugMap)[reinterpret_cast<uintptr_t>(t)] = true;
        return true;
    }

    // Debug bookkeeping: whether the object is recorded as cached (false without the map).
    bool debugRecorded(const T* t) const { return m_DebugMap && m_DebugMap->count(reinterpret_cast<uintptr_t>(t)); }
    bool hasDebugMap() const { return m_DebugMap != nullptr; }

private:
    void Forget(T* t) {
        if (m_DebugMap) m_DebugMap->erase(reinterpret_cast<uintptr_t>(t));
    }

    int m_MaxCount = 0;
    std::unique_ptr<std::vector<T*>> m_CacheStack;
    int m_CreateCount = 0;
    int m_MaxCreateCount = 0;
    std::unique_ptr<std::unordered_map<uintptr_t, bool>> m_DebugMap;
};

// Recycled lists shared by every caller of the same element type.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    // The most recently recycled list, or a new empty one.
    static std::unique_ptr<List> Allocate() {
        auto& cache = Cache();
        if (cache.empty()) return std::make_unique<List>();
        auto l = std::move(cache.back());
        cache.pop_back();
        return l;
    }
    // Empties the list and keeps it; null is ignored.
    static void Recycle(std::unique_ptr<List> t) {
        if (!t) return;
        t->clear();
        Cache().push_back(std::move(t));
    }
    static size_t cachedCount() { return Cache().size(); }

private:
    static std::vector<std::unique_ptr<List>>& Cache() {
        static auto* cache = new std::vector<std::unique_ptr<List>>();  // lives for the whole run
        return *cache;
    }
};

}  // namespace vantor
