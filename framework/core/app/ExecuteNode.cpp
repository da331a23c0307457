/*
 * Steps through a list of nodes, one current node at a time. Start and a finished node both lead
 * to MoveToNext, which ends the old node and begins the next, while Update ticks the current one
 * and reports progress.
 */
#include "framework/core/app/ExecuteNode.h"

namespace vantor {

void ExecuteNodeContainer::Append(std::shared_ptr<ExecuteNode> item) {
    if (item) m_NodeList.push_back(std::move(item));
}

void ExecuteNodeContainer::Start() {
    // One before the first node, because MoveToNext increments before it looks up.
    m_CurrentIndex = -1;
    MoveToNext();
}

void ExecuteNodeContainer::MoveToNext() {
    if (m_CurrentNode) m_CurrentNode->OnEnd();
    ++m_CurrentIndex;
    if (m_CurrentIndex >= 0 && m_CurrentIndex < static_cast<int>(m_NodeList.size())) {
        m_CurrentNode = m_NodeList[m_CurrentIndex].get();
        m_CurrentNode->OnBegin();
        if (m_CurrentIndex == 0 && On_ExecuteContainerBeginEvent) On_ExecuteContainerBeginEvent();
        if (On_ExecuteTipsEvent) On_ExecuteTipsEvent(m_CurrentNode->tips());
        return;
    }
    m_CurrentNode = nullptr;
    m_TotalSchedule = 1;
    if (On_ExecuteContainerEndEvent) {
        // Taken out and cleared before the call, so a handler added while the end event runs is
        // kept for the next run.
        const Run<> end = std::move(On_ExecuteContainerEndEvent);
        On_ExecuteContainerEndEvent.Clear();
        end();
    }
}

void ExecuteNodeContainer::Update() {
    if (!m_CurrentNode) return;
    ExecuteNode* node = m_CurrentNode;
    node->OnExecute();
    const float n = static_cast<float>(m_NodeList.size());
    // Each node counts for an equal share: with four nodes, index 2 at progress 0.5 gives 0.125 +
    // 0.5 = 0.625.
    m_TotalSchedule = node->progress() / n + (1.0f / n) * static_cast<float>(m_CurrentIndex);
    if (On_ExecuteScheduleEvent) On_ExecuteScheduleEvent(m_TotalSchedule);
    if (node->isFinish()) MoveToNext();
}

}  // namespace vantor
