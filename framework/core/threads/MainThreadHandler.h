#pragma once
// The main thread's work queue: any thread posts actions and tasks; the main thread runs one
// action pass and then one task pass per frame, in the behaviour update walk (newest posted item
// first, see TaskLoop). SDK callbacks that arrive on other threads hand their handling over here.
//
// The queue itself outlives the component: it is one process-wide loop, so that a poster that
// kept its handle (ThreadMgr::mainThread()) never posts into a destroyed object, and a handler
// created again after its object was destroyed drains the same queue.
#include <memory>

#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/threads/TaskLoop.h"

namespace vantor {

class MainThreadHandler : public TMonoSingleton<MainThreadHandler>, public IThreadHandler {
public:
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[App]/AppLoopMgr"};

    MainThreadHandler() : m_TaskLoop(SharedLoop()) {}

    // Safe from any thread.
    void PostTask(std::shared_ptr<IThreadTask> task) override { m_TaskLoop->PostTask(std::move(task)); }
    void PostAction(Run<> action) override { m_TaskLoop->PostAction(std::move(action)); }
    void Dump() {}

    // One action pass, then one task pass (public so that tools can drive a frame's pass).
    void Update() override;

    // The process-wide main-thread loop.
    static const std::shared_ptr<TaskLoop>& SharedLoop();

private:
    std::shared_ptr<TaskLoop> m_TaskLoop;
};

}  // namespace vantor
