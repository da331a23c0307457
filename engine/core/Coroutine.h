#pragma once
// Coroutines owned by a MonoBehaviour (a CoroutineHost), written as C++20 coroutines returning
// Routine:
//
//     Routine Blink(Image* img) {
//         while (true) { img->enabled = !img->enabled; co_await WaitForSeconds(0.5f); }
//     }
//     Coroutine c = StartCoroutine(Blink(img));
//
// The first step runs inside StartCoroutine. Waits: NextFrame (resumes after the next frame's
// Update), EndOfFrame, WaitForSeconds (scaled time), WaitForSecondsRealtime (real time),
// WaitUntil / WaitWhile (checked once per frame after Update), and another Routine (runs it
// nested and resumes when it ends). A coroutine ends silently when its owner is destroyed or its
// object deactivated. Parameters are copied into the coroutine; do not capture by reference in
// a lambda coroutine, since the lambda object is gone after the first suspension.
#include <any>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// What the scheduler asks of the owner of coroutines and named delayed calls (MonoBehaviour).
class CoroutineHost {
public:
    // Whether the owner's object is there and active in the hierarchy.
    virtual bool CoroutineHostActive() const = 0;
    // The owner's object's name, for messages ("?" without an object).
    virtual std::string CoroutineHostName() const = 0;
    // Runs the named message of a due delayed call; false when nothing answers it.
    virtual bool ReceiveMessage(std::string_view name, const std::any& arg) = 0;

protected:
    ~CoroutineHost() = default;
};

struct WaitState {
    enum class Kind { None, NextFrame, EndOfFrame, ScaledUntil, RealUntil, Until } kind = Kind::None;
    double at = 0;
    int frame = 0;  // the frame in which the wait began; timed waits resume in a later one
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        WaitState* wait = nullptr;  // the record's wait slot, shared by nested routines
        std::coroutine_handle<> parent;
        std::coroutine_handle<>* leaf = nullptr;  // the record's "resume here" slot
        bool* failed = nullptr;                   // set when a step throws: the chain ends

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.parent && !(p.failed && *p.failed)) {
                    if (p.leaf) *p.leaf = p.parent;
                    return p.parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Destroy(); h_ = o.h_; o.h_ = nullptr; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle release() { auto h = h_; h_ = nullptr; return h; }

    // co_await of a routine runs it nested.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            auto& cp = child.promise();
            auto& pp = parent.promise();
            cp.parent = parent;
            cp.wait = pp.wait;
            cp.leaf = pp.leaf;
            cp.failed = pp.failed;
            if (cp.leaf) *cp.leaf = child;
            return child;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return {h_}; }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Destroy() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        if (h.promise().wait) *h.promise().wait = std::move(state);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter NextFrame();
detail::WaitAwaiter EndOfFrame();
detail::WaitAwaiter WaitForSeconds(float seconds);
detail::WaitAwaiter WaitForSecondsRealtime(float seconds);
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

// One started coroutine.
class CoroutineRecord {
public:
    int id = 0;
    Ref<Object> ownerLife;           // the owner as an engine object: reads null once it is gone
    CoroutineHost* owner = nullptr;  // the same owner; used only while ownerLife reads alive
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // innermost routine to resume
    WaitState wait;
    bool running = false;
    bool failed = false;
    bool stopRequested = false;
    ~CoroutineRecord() {
        if (root) root.destroy();
    }
};

// Resumes the coroutines of every owner. Called by the frame driver.
class CoroutineScheduler {
public:
    static CoroutineScheduler& Get();
    // `owner` and `life` are one object: the owner as a host and as an engine object.
    int Start(CoroutineHost* owner, Object* life, Routine routine);  // 0 when refused
    void Stop(int id);
    void StopAll(const CoroutineHost* owner);
    bool IsRunning(int id) const;
    std::size_t count() const { return records_.size(); }

    // Named delayed calls (MonoBehaviour::Invoke), on scaled time; dropped with their owner.
    void AddInvoke(CoroutineHost* owner, Object* life, std::string name, float delay);
    void CancelInvoke(const CoroutineHost* owner, std::string_view name);  // empty name: all
    bool IsInvoking(const CoroutineHost* owner, std::string_view name) const;

    void RunAfterUpdate();  // next-frame, timed and conditional waits, then due invokes
    void RunEndOfFrame();
    void Clear();

private:
    void Step(CoroutineRecord& r);
    bool Satisfied(const CoroutineRecord& r, bool endOfFrame) const;
    void Sweep();
    std::vector<std::unique_ptr<CoroutineRecord>> records_;
    struct InvokeItem { Ref<Object> life; CoroutineHost* key; std::string name; double at; bool cancelled; };
    std::vector<InvokeItem> invokes_;
    int nextId_ = 1;
};

}  // namespace engine
