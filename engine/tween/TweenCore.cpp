/*
 * Plays tweens by position: Step moves each running tween forward through Goto, Locate turns the
 * position into a loop and a time inside it, and RenderState shows the value and fires the
 * callbacks. A sequence is a tween too; its Render drives its children through the same Goto, so
 * sequences can nest. Callbacks may kill the tween that is calling them, so killed is read again
 * after they return. Ending a tween only marks it; Compact releases the records later, when
 * neither a step nor a Goto is on the stack.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/base/PlatformLog.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {

namespace {

// How many Goto calls are on the stack; records are never freed while any is.
int g_busyDepth = 0;

// Restores the earlier busy value rather than clearing it, so a nested call on the same tween
// leaves the outer one still marked busy. Being a destructor, it also runs when a callback throws.
struct BusyScope {
    TweenCore& core;
    bool was;
    explicit BusyScope(TweenCore& c) : core(c), was(c.busy) {
        core.busy = true;
        ++g_busyDepth;
    }
    ~BusyScope() {
        core.busy = was;
        --g_busyDepth;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

void DropLostTarget(TweenCore& c) {
    TweenLog(TweenLogLevel::Verbose, "dropped a tween: its target was destroyed");
    c.Drop();
}

}  // namespace

double CleanSeconds(float s) { return s > 0 ? static_cast<double>(s) : 0.0; }  // NaN and below 0 give 0

void TweenLog(TweenLogLevel level, std::string_view message) {
    const TweenLogLevel limit = TweenSystem::Get().logLevel;
    if (level == TweenLogLevel::Off || limit == TweenLogLevel::Off || level > limit) return;
    std::string line = "[Tweens] ";
    line += message;
    switch (level) {
        case TweenLogLevel::Error: PlatformLog::Error(line); break;
        case TweenLogLevel::Warning: PlatformLog::Warning(line); break;
        default: PlatformLog::Info(line); break;
    }
}

// ---- TweenCore ----

void TweenCore::Locate(double t, std::int64_t& loop, double& inLoop, bool& done) const {
    // A tween without length has nothing to divide by, so it counts as done at its first render,
    // even an endless one.
    if (duration <= 0) {
        loop = 0;
        inLoop = 0;
        done = true;
        return;
    }
    // The end belongs to the last loop. With duration 0.5 and 3 loops, t = 1.2 falls through to
    // loop 2 at 0.2, while t = 1.5 gives loop 2 at 0.5; the division below would make that loop 3
    // at 0, the start value again.
    if (!Endless() && t >= duration * loops) {
        loop = loops - 1;
        inLoop = duration;
        done = true;
        return;
    }
    const double q = std::floor(t / duration);
    loop = static_cast<std::int64_t>(q);
    inLoop = t - q * duration;
    if (inLoop < 0) inLoop = 0;
    if (inLoop >= duration) {  // rounding at a loop boundary
        inLoop = 0;
        ++loop;
    }
    done = false;
}

void TweenCore::Goto(double pos) {
    if (killed) return;
    if (!TargetAlive()) { DropLostTarget(*this); return; }
    // Stored before the delay check so that waiting adds up. With a delay of 0.5 and steps of 0.2
    // the position goes 0.2, 0.4, 0.6, and the third step starts the tween 0.1 into its first
    // loop.
    position = pos;
    if (pos < delay) {
        if (!started) return;  // still waiting
        pos = delay;           // moved back into the delay: show the start
    }
    BusyScope busyScope(*this);
    if (!started) {
        // Set before Startup so that it runs once, even if code called from there comes back into
        // Goto.
        started = true;
        Startup();
        if (killed) return;
        if (!TargetAlive()) { DropLostTarget(*this); return; }
    }
    std::int64_t loop = 0;
    double inLoop = 0;
    bool done = false;
    Locate(pos - delay, loop, inLoop, done);
    RenderState(loop, inLoop, done);
}

void TweenCore::RenderState(std::int64_t loop, double inLoop, bool done) {
    // Loops count from 0, so in Yoyo the odd ones (the second, the fourth) run backwards.
    const bool forward = loopType == LoopType::Restart || loop % 2 == 0;
    Render(loop, inLoop, forward);
    if (killed) return;
    if (!TargetAlive()) { DropLostTarget(*this); return; }
    rendered = true;
    if (onUpdate) {
        onUpdate();
        if (killed) return;
        if (!TargetAlive()) { DropLostTarget(*this); return; }
    }
    if (!done) {
        // Moving back from the end arms OnComplete again; staying at the end does not repeat it,
        // because complete is still set then.
        complete = false;
        return;
    }
    if (complete) return;
    complete = true;
    if (onComplete) {
        onComplete();
        if (!killed && !TargetAlive()) DropLostTarget(*this);
    }
}

void TweenCore::CompleteNow() {
    if (killed) return;
    if (!TargetAlive()) { DropLostTarget(*this); return; }
    if (!Endless()) {
        Goto(Span());
        return;
    }
    // Endless: the end of the loop it is in.
    BusyScope busyScope(*this);
    if (!started) {
        started = true;
        Startup();
        if (killed) return;
    }
    const double t = std::max(0.0, position - delay);
    // With delay 1, duration 2 and position 6, t is 5 and the loop is 2, so the position becomes 7
    // and loop 2 is shown at its end as done.
    const std::int64_t loop = duration > 0 ? static_cast<std::int64_t>(std::floor(t / duration)) : 0;
    position = delay + static_cast<double>(loop + 1) * duration;
    RenderState(loop, duration, true);
}

void TweenCore::Finish(bool callbacks) {
    if (killed) return;
    // Set before onKill runs, so a Kill from inside that callback returns at once and OnKill is
    // not called twice.
    killed = true;
    if (callbacks && onKill && TargetAlive()) onKill();
}

// Leaves started alone, so the next Goto does not run Startup again.
void TweenCore::Rewind(bool) {
    position = 0;
    rendered = false;
    complete = false;
}

// Clearing the callbacks also frees what they captured. A callback holding its own tween's handle
// would otherwise keep the record alive in a cycle.
void TweenCore::Release() {
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    targetLife.reset();
}

// ---- SequenceCore ----

SequenceCore::~SequenceCore() {
    // A child may outlive the sequence through a handle, and Playing follows parent, so the
    // pointer must not be left behind.
    for (auto& it : items)
        if (it.child && it.child->parent == this) it.child->parent = nullptr;
}

void SequenceCore::Finish(bool callbacks) {
    if (killed) return;
    killed = true;
    for (auto& it : items)
        if (it.child) it.child->Finish(callbacks);
    if (callbacks && onKill && TargetAlive()) onKill();
}

void SequenceCore::Rewind(bool apply) {
    // Goes from the last item to the first, so where children put back the same property, the
    // earliest one has the final word.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->child && !it->child->killed) it->child->Rewind(apply);
    // -1 lies before every valid time, so a callback at time 0 still counts as passed on the first
    // drive. For the loop it means that none has played yet.
    lastTime_ = -1;
    lastLoop_ = -1;
    TweenCore::Rewind(apply);
}

void SequenceCore::Release() {
    for (auto& it : items) {
        if (!it.child) continue;
        it.child->Finish(false);
        it.child->parent = nullptr;
        it.child->Release();
    }
    items.clear();
    TweenCore::Release();
}

void SequenceCore::InsertItem(Item item) {
    // upper_bound places an item after those with the same time, which keeps the order of adding.
    // DriveTo relies on this sorting.
    auto pos = std::upper_bound(items.begin(), items.end(), item.time,
                                [](double t, const Item& i) { return t < i.time; });
    items.insert(pos, std::move(item));
}

void SequenceCore::AddChild(double time, std::shared_ptr<TweenCore> child) {
    // From here on Step skips the child, and Compact takes it out of the running list.
    child->nested = true;
    child->parent = this;
    Item item;
    item.time = time;
    item.span = child->Span();
    item.child = std::move(child);
    // A child that ends inside the time line does not lengthen it: in a sequence of 1 second, a
    // span of 0.3 at 0.5 leaves the duration at 1. The span is stored now, so the child's timing
    // must be settled before it is added.
    duration = std::max(duration, time + item.span);
    joinTime = time;
    InsertItem(std::move(item));
}

void SequenceCore::AddCallback(double time, std::function<void()> fn) {
    Item item;
    item.time = time;
    item.callback = std::move(fn);
    duration = std::max(duration, time);
    InsertItem(std::move(item));
}

void SequenceCore::Prepend(double seconds) {
    // Every item moves by the same amount, so the list stays sorted.
    for (auto& it : items) it.time += seconds;
    duration += seconds;
    joinTime += seconds;
}

bool SequenceCore::Playing() const {
    for (const TweenCore* s = this; s; s = s->parent)
        if (s->killed || s->paused) return false;
    return true;
}

int SequenceCore::KillChildren(const void* key, bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The copy keeps the child alive while its callbacks run. A child that matches is not
        // searched further, since its own Finish ends whatever it contains.
        std::shared_ptr<TweenCore> c = items[i].child;
        if (!c || c->killed) continue;
        if (c->targetKey == key && c->TargetAlive()) {
            if (complete && !c->busy) c->Goto(items[i].span);
            if (!c->killed) {
                c->Finish(true);
                ++n;
            }
        } else if (SequenceCore* s = c->AsSequence()) {
            n += s->KillChildren(key, complete);
        }
        if (killed) break;
    }
    return n;
}

void SequenceCore::Render(std::int64_t loop, double inLoop, bool forward) {
    // A backward loop reads the time line from its end: with duration 2, inLoop 0.5 gives 1.5.
    // Eases that overshoot are clamped below, so children never see a time outside the sequence.
    double local = forward ? inLoop : duration - inLoop;
    if (ease != Ease::Linear && duration > 0)
        local = std::clamp(static_cast<double>(EvaluateEase(ease, static_cast<float>(local / duration))) * duration,
                           0.0, duration);
    if (loop != lastLoop_) {
        if (lastLoop_ >= 0) {
            // Finish the loop that was playing, then set up the new one.
            const bool wasForward = loopType == LoopType::Restart || lastLoop_ % 2 == 0;
            // Without this, a frame that crosses the boundary would skip the last callbacks and
            // end values of the old loop. Yoyo needs no rewind, as the next loop begins where this
            // one stopped.
            DriveTo(wasForward ? duration : 0, true);
            if (killed) return;
            if (loopType == LoopType::Restart) {
                for (auto it = items.rbegin(); it != items.rend(); ++it)
                    if (it->child && !it->child->killed) it->child->Rewind(true);
                lastTime_ = -1;
            }
        }
        lastLoop_ = loop;
    }
    DriveTo(local, true);
}

void SequenceCore::DriveTo(double now, bool callbacks) {
    const double prev = lastTime_;
    // Children that have not reached their start are left alone (they read their start values
    // only when they get there); children already at the wanted time are not shown again.
    auto drive = [&](Item& it) {
        TweenCore& c = *it.child;
        if (c.killed) return;
        const double local = std::clamp(now - it.time, 0.0, it.span);
        // Exact comparison works because Goto stores the very value passed in. A child at position
        // 0 is left alone while now is before its start, but is started once now equals it.
        if (local == c.position && (c.rendered || now < it.time)) return;
        c.Goto(local);
    };
    // The earlier time is excluded and the new one included, in both directions. Going from 0.4 to
    // 0.6 fires a callback at 0.6, and the next drive, forward or back, does not fire it again.
    if (now >= prev) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& it = items[i];
            if (it.child) drive(it);
            else if (callbacks && prev < it.time && it.time <= now && it.callback) it.callback();
            if (killed) return;
        }
    } else {
        for (std::size_t i = items.size(); i-- > 0;) {
            Item& it = items[i];
            if (it.child) drive(it);
            else if (callbacks && now <= it.time && it.time < prev && it.callback) it.callback();
            if (killed) return;
        }
    }
    lastTime_ = now;
}

// ---- TweenRandom ----

void TweenRandom::Seed(std::uint32_t seed) {
    // splitmix64 spreads the seed over the whole state; the state must not be 0.
    std::uint64_t z = static_cast<std::uint64_t>(seed) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    state_ = z ? z : 0x2545F4914F6CDD1Dull;
}

// An xorshift step with a multiplied output. A state of 0 would stay 0 for good, and the upper 32
// bits are returned because they are the better mixed ones.
std::uint32_t TweenRandom::Next() {
    std::uint64_t x = state_;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    state_ = x;
    return static_cast<std::uint32_t>((x * 0x2545F4914F6CDD1Dull) >> 32);
}

float TweenRandom::Range(float lo, float hi) {
    // Divides by the largest 32-bit value, so both ends can occur: Range(-90, 90) gives -90 for 0
    // and 90 for 4294967295.
    const double u = static_cast<double>(Next()) / 4294967295.0;
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

// ---- TweenSystem ----

TweenSystem& TweenSystem::Get() {
    static auto* s = [] {
        auto* system = new TweenSystem();  // never destroyed: the frame system may outlive statics
        Engine::AddTestReset([] { TweenSystem::Get().Reset(); });
        return system;
    }();
    return *s;
}

TweenSystem::TweenSystem() {
    random.Seed(kDefaultTweenSeed);
    running_.reserve(256);
}

void TweenSystem::Add(std::shared_ptr<TweenCore> core) {
    if (!registered_) {
        // Systems survive Engine::ResetForTests, so one registration serves the process.
        registered_ = true;
        Engine::AddSystem(FramePhase::PostUpdate, [] { TweenSystem::Get().Step(); });
    }
    running_.push_back(std::move(core));
}

// When a running tween asks to complete itself, it is not finished here: Step sees the request
// after Goto returns, then completes and kills it.
void KillTween(TweenCore& c, bool complete) {
    if (c.killed) return;
    if (complete) {
        if (c.nested) {
            // Inside a sequence: to the end of its own part, then out.
            if (!c.busy) c.Goto(c.Span());
        } else if (c.busy) {
            // Asked from one of its own callbacks: the frame step completes it right after.
            c.completeRequested = true;
            return;
        } else {
            c.CompleteNow();
        }
    }
    c.Finish(true);
}

void TweenSystem::Step() {
    if (running_.empty()) return;
    const double dt = Time::deltaTime();
    const double udt = Time::unscaledDeltaTime();
    stepping_ = true;
    // Tweens made during the step start with the next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Callbacks may add tweens and so move the array; the pointer to the record stays good
        // where a reference to the slot would not.
        TweenCore* c = running_[i].get();  // not freed before Compact
        if (c->killed || c->nested || c->paused) continue;
        const double d = c->unscaled ? udt : dt;
        // Skips a stopped clock, and NaN as well, which a plain d <= 0 would let through.
        if (!(d > 0)) continue;
        try {
            c->Goto(c->position + d);
            if (!c->killed && c->completeRequested) {
                c->completeRequested = false;
                c->CompleteNow();
            }
            if (!c->killed && c->complete) c->Finish(true);
        } catch (const std::exception& e) {
            TweenLog(TweenLogLevel::Error, std::string("a tween callback threw, the tween was killed: ") + e.what());
            c->Drop();
        } catch (...) {
            TweenLog(TweenLogLevel::Error, "a tween callback threw, the tween was killed");
            c->Drop();
        }
    }
    stepping_ = false;
    Compact();
}

void TweenSystem::Compact() {
    if (stepping_ || g_busyDepth > 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        std::shared_ptr<TweenCore>& p = running_[i];
        if (p->killed) {
            p->Release();
            continue;
        }
        if (p->nested) continue;  // its sequence holds it now
        // Shifts survivors down in order, which keeps updates in creation order: A, killed B, C
        // becomes A, C.
        if (out != i) running_[out] = std::move(p);
        ++out;
    }
    running_.resize(out);
}

int TweenSystem::KillTarget(const void* key, bool complete) {
    // A null target gives a null key, which must not match tweens that have no target.
    if (!key) return 0;
    int n = 0;
    // Fixed before the loop, so tweens created by the callbacks are not killed as well. A matching
    // sequence counts as one.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> c = running_[i];  // callbacks may grow the list
        if (c->killed || c->nested) continue;
        if (c->targetKey == key && c->TargetAlive()) {
            KillTween(*c, complete);
            ++n;
        } else if (SequenceCore* s = c->AsSequence()) {
            n += s->KillChildren(key, complete);
        }
    }
    return n;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> c = running_[i];
        // Children are not counted; they end with the sequence that holds them.
        if (c->killed || c->nested) continue;
        KillTween(*c, complete);
        ++n;
    }
    return n;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const auto& c : running_) n += !c->killed && !c->nested;
    return n;
}

void TweenSystem::Reset() {
    for (std::size_t i = 0; i < running_.size(); ++i) running_[i]->Drop();
    defaultEase = Ease::OutQuad;
    logLevel = TweenLogLevel::Error;
    random.Seed(kDefaultTweenSeed);
    Compact();  // frees at once unless called from inside a tween (then at the next step)
}

}  // namespace detail

}  // namespace engine
