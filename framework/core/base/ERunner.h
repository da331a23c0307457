#pragma once
// Guarded calls of the framework's callbacks.
//
// ERunner::Run calls a Run inside a guard: whatever the callback throws is caught, and the
// result tells whether the callback ran to its end. The plain forms log the failure; the forms
// that take a Failure& first hand it back instead and log nothing. A callback that is empty
// (no handler) counts as a failing one: calling "nothing" where something was expected is a
// caller's fault worth seeing in the log.
//
//     if (!ERunner::Run(page->onOpen, args)) { ... }      // logged
//     ERunner::Failure f;
//     if (!ERunner::Run(f, callback, 3)) ERunner::LogFailure(f);
#include <exception>
#include <type_traits>

#include "framework/core/base/Run.h"

namespace vantor {

class ERunner {
public:
    // What a failed call hands back: the caught exception; empty after a successful call.
    using Failure = std::exception_ptr;

    template <class... A>
    static bool Run(const vantor::Run<A...>& run, std::type_identity_t<A>... args) {
        Failure failure;
        if (Call(failure, run, args...)) return true;
        LogFailure(failure);
        return false;
    }

    template <class... A>
    static bool Run(Failure& except, const vantor::Run<A...>& run, std::type_identity_t<A>... args) {
        return Call(except, run, args...);
    }

    // Writes a failure to the log: an exception entry with its message for a standard exception,
    // an error line otherwise. Nothing for an empty failure.
    static void LogFailure(const Failure& failure);

    // The failure recorded for a call of an empty callback.
    class EmptyCallback : public std::exception {
    public:
        const char* what() const noexcept override { return "callback is empty"; }
    };

private:
    template <class... A>
    static bool Call(Failure& except, const vantor::Run<A...>& run, A... args) {
        except = nullptr;
        try {
            if (!run) throw EmptyCallback();
            run(args...);
            return true;
        } catch (...) {
            except = std::current_exception();
            return false;
        }
    }
};

}  // namespace vantor
