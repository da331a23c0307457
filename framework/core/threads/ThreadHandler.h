#pragma once
// A worker thread with its own queue. The thread starts with the handler and runs action and
// task passes while there is work; when a pair of passes finds nothing it sleeps until the next
// post (or a change of isRunning) wakes it. It never polls.
//
// Setting isRunning to false makes the worker leave its loop at the next check: items still
// queued are not run, and later posts are refused with the warning "Work Thread Not Start.".
// Destroying the handler stops the thread the same way and waits for it to leave.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "framework/core/threads/TaskLoop.h"

namespace vantor {

class ThreadHandler : public IThreadHandler {
public:
    explicit ThreadHandler(std::string threadName);
    ~ThreadHandler() override;
    ThreadHandler(const ThreadHandler&) = delete;
    ThreadHandler& operator=(const ThreadHandler&) = delete;

    void PostTask(std::shared_ptr<IThreadTask> task) override;
    void PostAction(Run<> action) override;

    bool isRunning() const { return m_IsRunning.load(); }
    void set_isRunning(bool running);

    const std::string& threadName() const { return m_ThreadName; }

private:
    // An auto-reset event: one wait passes per signal, and a signal given while nobody waits is
    // kept until the next wait.
    class AutoResetEvent {
    public:
        void Set();
        void WaitOne();

    private:
        std::mutex m_;
        std::condition_variable cv_;
        bool signalled_ = false;
    };

    void WorkLoop();

    std::string m_ThreadName;
    TaskLoop m_TaskLoop;
    std::atomic<bool> m_IsRunning{false};
    AutoResetEvent m_ResetEvent;
    std::thread m_Thread;  // last: starts after everything it uses exists
};

}  // namespace vantor
