/*
 * Keeps the latest quit signal in one atomic, written by the handler and read by QuitSignal.
 */
#include "app/QuitSignals.h"

#include <signal.h>

#include <atomic>

#include "engine/base/Application.h"

namespace gin {

namespace {

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

// Only async-signal-safe work here: lock-free atomics, and restoring the default action.
void OnQuitSignal(int sig) {
    // SIGTERM then SIGINT also ends at once; a second SIGTERM just asks again.
    if (g_signal.exchange(sig) != 0 && sig == SIGINT) {
        ::signal(sig, SIG_DFL);
        ::raise(sig);
        // The signal stays blocked while its handler runs, so the raised one takes effect on this
        // return.
        return;
    }
    engine::Application::Quit();
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

int QuitSignal() { return g_signal.load(); }

}  // namespace gin
