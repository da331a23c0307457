#pragma once
// The queue behind an IThreadHandler: posted actions and tasks, run in passes by the one thread
// that owns the loop.
//
// A pass moves everything posted since the previous pass into its working list (under the lock,
// one bulk move) and then runs the working list from its last item to its first, without the
// lock. So within one pass the items moved in by that pass run newest first, and tasks kept
// from an earlier pass (whose Execute returned false) run after them. Items posted while a pass
// runs, by the running items too, wait for the next pass of their kind.
//
// An item that throws is logged and dropped, so it neither stays queued nor keeps the items
// behind it from running.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/core/threads/ThreadTask.h"

namespace vantor {

class TaskLoop {
public:
    // Safe from any thread.
    void PostTask(std::shared_ptr<IThreadTask> task);
    void PostAction(Run<> action);

    // One pass over the actions or the tasks; true when the pass had something to run. A loop to
    // which nothing of the kind was ever posted returns false without taking the lock.
    bool OnceActionLoop();
    bool OnceTaskLoop();
    // An action pass, then a task pass (both always run); true when either had work.
    bool OnceLoop();

private:
    std::mutex m_Lock;
    std::atomic<bool> m_HasTasks{false};    // something of the kind was ever posted
    std::atomic<bool> m_HasActions{false};
    std::vector<std::shared_ptr<IThreadTask>> m_AddTaskList;  // posted since the last pass
    std::vector<std::shared_ptr<IThreadTask>> m_TaskList;     // being run (owning thread only)
    std::vector<Run<>> m_AddActionList;
    std::vector<Run<>> m_ActionList;
};

}  // namespace vantor
