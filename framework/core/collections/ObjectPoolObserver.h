#pragma once
// A diagnostic component that keeps a list of pools beside their names and cached counts, so
// that the counts can be watched while the game runs. Nothing registers pools with it yet: it
// is a read-out to attach when hunting a pool that grows or drains unexpectedly.
//
// It does not own what it observes; the observed pools must outlive it (ObjectPool<T>
// singletons live for the whole run). Main thread only.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/core/collections/ObjectPool.h"

namespace vantor {

class ObjectPoolObserver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ObjectPoolObserver)

public:
    // The observed pools' names and their counts as of the last refresh, index for index.
    const std::vector<std::string>& poolTypeArray() const { return m_PoolTypeArray; }
    const std::vector<int>& poolCount() const { return m_PoolCount; }
    const std::vector<CountObserverAble*>& observerObjectList() const { return m_ObserverObjectList; }

private:
    friend struct ObjectPoolObserverAccess;  // tests

    // Appends the pool, its name and its current count at the same index of the three lists.
    // A null pool is ignored, so the lists never fall out of step.
    void AddObserverObject(const std::string& name, CountObserverAble* obj);
    // Copies each observed pool's current count into m_PoolCount at its index.
    void UpdateState();

    std::vector<std::string> m_PoolTypeArray;
    std::vector<int> m_PoolCount;
    std::vector<CountObserverAble*> m_ObserverObjectList;
};

}  // namespace vantor
