#pragma once
// Work handed between threads.
//
// Every thread that accepts work owns a queue with the IThreadHandler interface: other threads
// post actions (callbacks without arguments) or tasks (objects with an Execute step) to it, and
// the owning thread runs them in passes (TaskLoop). The main thread's queue is drained once per
// frame by MainThreadHandler; the worker thread (ThreadHandler) drains its own whenever work
// arrives. ThreadMgr holds both.
//
// A CalculateResultTask does its work on the thread it was posted to and, by SendResult(),
// hands a ResultTask back to the queue it came from, which then runs ProcessResult() there.
// Tasks are shared objects (std::make_shared) so that a result can refer back to its task.
#include <memory>

#include "framework/core/base/Run.h"

namespace vantor {

class IThreadTask : public std::enable_shared_from_this<IThreadTask> {
public:
    virtual ~IThreadTask() = default;
    // One step of the task; true when it is finished and may be dropped, false to run it again
    // in the next pass.
    virtual bool Execute() = 0;
    virtual void ProcessResult() = 0;
};

class IThreadHandler {
public:
    virtual ~IThreadHandler() = default;
    // Safe from any thread.
    virtual void PostTask(std::shared_ptr<IThreadTask> task) = 0;
    virtual void PostAction(Run<> action) = 0;
};

// A task that finishes in one step and has no result unless a subclass gives it one.
class AbstractTask : public IThreadTask {
public:
    bool Execute() override { return true; }
    void ProcessResult() override {}
};

// Delivers the result of `task` on the thread that runs it: its Execute calls the wrapped
// task's ProcessResult and is done.
class ResultTask : public AbstractTask {
public:
    explicit ResultTask(std::shared_ptr<IThreadTask> task) : m_Task(std::move(task)) {}
    bool Execute() override {
        if (m_Task) m_Task->ProcessResult();
        return true;
    }

private:
    std::shared_ptr<IThreadTask> m_Task;
};

// Work done elsewhere, finished on the source thread: a subclass does its work in Execute,
// calls SendResult() when the result is ready, and completes in ProcessResult() on the source.
class CalculateResultTask : public AbstractTask {
public:
    explicit CalculateResultTask(IThreadHandler* sourceThread) : m_SourceThread(sourceThread) {}

protected:
    // Posts a ResultTask wrapping this task to the source queue, when there is one. The task
    // must be owned by a shared pointer (it was posted as one).
    void SendResult() {
        if (m_SourceThread) m_SourceThread->PostTask(std::make_shared<ResultTask>(shared_from_this()));
    }

private:
    IThreadHandler* m_SourceThread;
};

}  // namespace vantor
