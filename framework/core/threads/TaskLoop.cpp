/*
 * Moves posted work from lists guarded by the lock into working lists, then runs it with the lock
 * released, which lets a running item post to the same loop without deadlock. An action runs once,
 * while a task stays in its working list until Execute returns true or throws.
 */
#include "framework/core/threads/TaskLoop.h"

#include <exception>

#include "framework/core/base/ERunner.h"
#include "framework/core/text/Log.h"

namespace vantor {

void TaskLoop::PostTask(std::shared_ptr<IThreadTask> task) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_AddTaskList.push_back(std::move(task));
    // Never set back to false, so the flag spares the lock only until the first post; from then on
    // the lists decide.
    m_HasTasks.store(true, std::memory_order_release);
}

void TaskLoop::PostAction(Run<> action) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_AddActionList.push_back(std::move(action));
    m_HasActions.store(true, std::memory_order_release);
}

bool TaskLoop::OnceActionLoop() {
    if (!m_HasActions.load(std::memory_order_acquire)) return false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_AddActionList.empty()) {
            for (auto& a : m_AddActionList) m_ActionList.push_back(std::move(a));
            m_AddActionList.clear();
        }
    }
    if (m_ActionList.empty()) return false;
    while (!m_ActionList.empty()) {
        Run<> action = std::move(m_ActionList.back());
        m_ActionList.pop_back();
        if (action) ERunner::Run(action);  // a failure is logged; the action is gone either way
    }
    return true;
}

bool TaskLoop::OnceTaskLoop() {
    if (!m_HasTasks.load(std::memory_order_acquire)) return false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_AddTaskList.empty()) {
            for (auto& t : m_AddTaskList) m_TaskList.push_back(std::move(t));
            m_AddTaskList.clear();
        }
    }
    if (m_TaskList.empty()) return false;
    // Going backwards keeps the erase below valid: removing index i shifts only later items, which
    // this pass has already handled.
    for (size_t i = m_TaskList.size(); i-- > 0;) {
        // Starts as true so that a null task, or one that throws before the assignment, is erased
        // instead of being retried.
        bool done = true;
        if (IThreadTask* task = m_TaskList[i].get()) {
            try {
                done = task->Execute();
            } catch (const std::exception& ex) {
                Log::e(ex);
            } catch (...) {
                Log::e("thread task failed with an exception of unknown type");
            }
        }
        if (done) m_TaskList.erase(m_TaskList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
}

bool TaskLoop::OnceLoop() {
    // Both results are stored first because || on the calls themselves would skip the task pass
    // whenever an action ran.
    const bool actions = OnceActionLoop();
    const bool tasks = OnceTaskLoop();
    return actions || tasks;
}

}  // namespace vantor
