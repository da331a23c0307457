#pragma once
// The two work queues of the process: the main thread's (drained once per frame by
// MainThreadHandler) and the worker thread "WorkThread" (started with the manager, idle until
// work is posted, alive until the process ends).
//
//     ThreadMgr::S().mainThread()->PostAction([] { ... runs on the main thread next frame ... });
//
// The first ThreadMgr::S() creates the main-thread handler's scene component, so it must happen
// on the main thread (the application's start-up does it). After that, mainThread() and
// workThread() may be used from any thread.
#include <memory>

#include "framework/core/threads/MainThreadHandler.h"
#include "framework/core/base/TSingleton.h"
#include "framework/core/threads/ThreadHandler.h"

namespace vantor {

class ThreadMgr : public TSingleton<ThreadMgr> {
public:
    void OnSingletonInit() override;
    void Init() {}

    IThreadHandler* mainThread() const { return m_MainThread.get(); }
    IThreadHandler* workThread() const { return m_WorkThread.get(); }

private:
    // Posts into the main-thread loop; stays valid whatever happens to the handler component.
    class MainQueue : public IThreadHandler {
    public:
        explicit MainQueue(std::shared_ptr<TaskLoop> loop) : m_Loop(std::move(loop)) {}
        void PostTask(std::shared_ptr<IThreadTask> task) override { m_Loop->PostTask(std::move(task)); }
        void PostAction(Run<> action) override { m_Loop->PostAction(std::move(action)); }

    private:
        std::shared_ptr<TaskLoop> m_Loop;
    };

    std::unique_ptr<ThreadHandler> m_WorkThread;
    std::unique_ptr<MainQueue> m_MainThread;
};

}  // namespace vantor
