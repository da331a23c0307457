/*
 * Counts are snapshots: a pool's count is read once when it is added and again only when
 * UpdateState runs, which calls through the stored pointers.
 */
#include "framework/core/collections/ObjectPoolObserver.h"

namespace vantor {

void ObjectPoolObserver::AddObserverObject(const std::string& name, CountObserverAble* obj) {
    if (obj == nullptr) return;
    m_ObserverObjectList.push_back(obj);
    m_PoolTypeArray.push_back(name);
    m_PoolCount.push_back(obj->currentCount());
}

void ObjectPoolObserver::UpdateState() {
    for (size_t i = 0; i < m_ObserverObjectList.size() && i < m_PoolCount.size(); ++i)
        m_PoolCount[i] = m_ObserverObjectList[i]->currentCount();
}

}  // namespace vantor
