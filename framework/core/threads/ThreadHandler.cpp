/*
 * Runs a worker thread that drains its own task loop and sleeps on an event when both passes find
 * nothing. Posters queue the item first and signal second, and the event keeps the signal, so a
 * post that lands between the last empty pass and the wait still wakes the worker.
 */
#include "framework/core/threads/ThreadHandler.h"

#if defined(__linux__)
#include <pthread.h>
#endif

#include "framework/core/text/Log.h"

namespace vantor {

void ThreadHandler::AutoResetEvent::Set() {
    {
        std::lock_guard<std::mutex> lock(m_);
        signalled_ = true;
    }
    cv_.notify_one();
}

void ThreadHandler::AutoResetEvent::WaitOne() {
    std::unique_lock<std::mutex> lock(m_);
    cv_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
}

ThreadHandler::ThreadHandler(std::string threadName) : m_ThreadName(std::move(threadName)) {
    m_IsRunning.store(true);
    m_Thread = std::thread([this] { WorkLoop(); });
}

ThreadHandler::~ThreadHandler() {
    // This also signals the event; without that, a sleeping worker would not get back to its loop
    // check and join would not return.
    set_isRunning(false);
    if (m_Thread.joinable()) m_Thread.join();
}

void ThreadHandler::set_isRunning(bool running) {
    if (m_IsRunning.exchange(running) != running) m_ResetEvent.Set();
}

void ThreadHandler::PostTask(std::shared_ptr<IThreadTask> task) {
    if (!m_IsRunning.load()) {
        Log::w("Work Thread Not Start.");
        return;
    }
    m_TaskLoop.PostTask(std::move(task));
    m_ResetEvent.Set();
}

void ThreadHandler::PostAction(Run<> action) {
    if (!m_IsRunning.load()) {
        Log::w("Work Thread Not Start.");
        return;
    }
    m_TaskLoop.PostAction(std::move(action));
    m_ResetEvent.Set();
}

void ThreadHandler::WorkLoop() {
#if defined(__linux__)
    // The kernel keeps at most 15 characters of a thread name.
    pthread_setname_np(pthread_self(), m_ThreadName.substr(0, 15).c_str());
#endif
    while (m_IsRunning.load()) {
        const bool actions = m_TaskLoop.OnceActionLoop();
        const bool tasks = m_TaskLoop.OnceTaskLoop();
        // A task kept because Execute returned false counts as work, so the worker goes straight
        // into the next passes instead of sleeping.
        if (!actions && !tasks) m_ResetEvent.WaitOne();
    }
}

}  // namespace vantor
