#pragma once
// The framework's callback types: Run<> (no arguments), Run<T> (one), Run<T1, T2> (two) and so
// on; none returns a value.
//
// A Run is a chain of comparable handlers (engine::Delegate) called in the order of adding, so
// that an owner can take off "the same handler" it put on earlier:
//
//     Run<int> cb(this, &AudioUnit::OnClipEnd);    // a member function of an owner
//     Run<int> cb = [](int n) { ... };              // any callable (equal only to its copies)
//     cb += Run<int>::Handler(other, &Other::OnTick);
//     cb -= Run<int>::Handler(other, &Other::OnTick);
//
// An empty Run is "no callback": it tests false, and calling it does nothing. A call walks the
// handlers that were on the chain when it began; changes made by a handler take effect from the
// next call. Guarded calls that report failures go through ERunner (ERunner.h).
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace vantor {

template <class... A>
class Run {
public:
    using Handler = engine::Delegate<void(A...)>;

    Run() = default;
    Run(std::nullptr_t) {}  // NOLINT: "no callback"
    Run(Handler h) { *this += std::move(h); }        // NOLINT: one handler is a chain of one
    Run(void (*fn)(A...)) : Run(Handler(fn)) {}      // NOLINT
    template <class O, class M>
        requires std::is_member_function_pointer_v<M>
    Run(O* owner, M method) : Run(Handler(owner, method)) {}
    // Any other callable; it has an identity of its own (equal only to copies of it).
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Run> && !std::is_same_v<std::decay_t<F>, Handler> &&
                 !std::is_pointer_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                 std::is_invocable_r_v<void, F, A...>)
    Run(F&& fn) : Run(Handler::FromCallable(std::forward<F>(fn))) {}  // NOLINT: like a delegate

    // Appends a handler (or every handler of another chain) at the end.
    Run& operator+=(Handler h) {
        if (h) handlers_.push_back(std::move(h));
        return *this;
    }
    Run& operator+=(const Run& other) {
        for (const auto& h : other.handlers_) handlers_.push_back(h);
        return *this;
    }
    // Takes off the last handler equal to `h`.
    Run& operator-=(const Handler& h) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == h) {
                handlers_.erase(std::next(it).base());
                break;
            }
        }
        return *this;
    }
    bool Contains(const Handler& h) const {
        for (const auto& e : handlers_)
            if (e == h) return true;
        return false;
    }
    void Clear() { handlers_.clear(); }

    explicit operator bool() const { return !handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void operator()(A... args) const { Invoke(args...); }
    void Invoke(A... args) const {
        if (handlers_.empty()) return;
        if (handlers_.size() == 1) {
            const Handler h = handlers_.front();  // the handler may replace this Run while it runs
            h(args...);
            return;
        }
        const std::vector<Handler> snapshot = handlers_;
        for (const auto& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace vantor
