#pragma once
// Inside the tween library: the records behind the handles, the sequence time line and the
// per-frame system. Not for use outside engine/tween.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

class SequenceCore;

// One tween's settings and play state. Positions are in seconds from the start of the tween,
// delay included, kept as double so that many small frame deltas add up without drift.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings
    double delay = 0;
    double duration = 0;  // of one loop
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    const void* targetKey = nullptr;
    std::shared_ptr<Liveness> targetLife;  // set when the target is an engine object
    std::function<void()> onUpdate, onComplete, onKill;

    // State
    double position = 0;
    bool started = false;   // the start values have been read
    bool rendered = false;  // written at least once since the (re)start
    bool complete = false;  // at the end of the last loop
    bool killed = false;
    bool paused = false;
    bool nested = false;  // belongs to a sequence (for good, even after the sequence is gone)
    bool busy = false;    // inside its own Goto
    bool completeRequested = false;
    SequenceCore* parent = nullptr;

    bool TargetAlive() const { return !targetLife || targetLife->alive; }
    bool Endless() const { return loops < 0; }
    // Delay plus all loops; infinite when endless.
    double Span() const {
        return Endless() ? std::numeric_limits<double>::infinity() : delay + duration * loops;
    }
    bool Fresh() const { return !started && position == 0 && !killed && !nested; }

    // Shows the state at `pos` and runs the callbacks that this move passes.
    void Goto(double pos);
    // Shows the end (of the current loop when endless) and calls OnComplete.
    void CompleteNow();
    // Ends the tween; with callbacks (target alive) OnKill runs. Children of a sequence end too.
    virtual void Finish(bool callbacks);
    // Ends the tween without any callback (its target is gone, or a reset).
    void Drop() { Finish(false); }
    // Back to "not played" without callbacks; with apply, shows the start values first.
    virtual void Rewind(bool apply);
    // Drops callbacks and captured state (breaks cycles through handles held in callbacks).
    virtual void Release();
    virtual SequenceCore* AsSequence() { return nullptr; }

protected:
    // Reads the start values (the first time the tween leaves its delay).
    virtual void Startup() {}
    // Shows the value at `inLoop` seconds into loop number `loop`.
    virtual void Render(std::int64_t loop, double inLoop, bool forward) = 0;
    void RenderState(std::int64_t loop, double inLoop, bool done);
    // The loop and the time in it at `t` seconds past the delay.
    void Locate(double t, std::int64_t& loop, double& inLoop, bool& done) const;
};

// A tween that only takes time (delayed calls).
class EmptyCore final : public TweenCore {
protected:
    void Render(std::int64_t, double, bool) override {}
};

template <class T>
inline T TweenLerp(const T& a, const T& b, float e) {
    if (e == 1) return b;
    if (e == 0) return a;
    return a + (b - a) * e;
}
template <>
inline int TweenLerp<int>(const int& a, const int& b, float e) {
    if (e == 1) return b;
    if (e == 0) return a;
    return mathf::RoundToInt(static_cast<float>(a + (static_cast<double>(b) - a) * e));
}

// A value moved through a getter and a setter.
template <class T>
class ValueCore : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    T from{}, to{};

    void Rewind(bool apply) override {
        if (apply && started && TargetAlive() && set) set(from);
        TweenCore::Rewind(apply);
    }
    void Release() override {
        get = nullptr;
        set = nullptr;
        TweenCore::Release();
    }

protected:
    void Startup() override { from = get(); }
    void Render(std::int64_t, double inLoop, bool forward) override {
        float k = duration > 0 ? static_cast<float>(inLoop / duration) : 1.f;
        if (!forward) k = 1 - k;
        set(TweenLerp(from, to, EvaluateEase(ease, k)));
    }
};

// A time line of children and callbacks, kept sorted by start time (ties in insertion order).
class SequenceCore final : public TweenCore {
public:
    struct Item {
        double time = 0;
        double span = 0;
        std::shared_ptr<TweenCore> child;  // null for a callback
        std::function<void()> callback;
    };
    std::vector<Item> items;
    double joinTime = 0;

    ~SequenceCore() override;
    SequenceCore* AsSequence() override { return this; }
    void Finish(bool callbacks) override;
    void Rewind(bool apply) override;
    void Release() override;

    void AddChild(double time, std::shared_ptr<TweenCore> child);
    void AddCallback(double time, std::function<void()> fn);
    void Prepend(double seconds);
    // Kills the children (at any depth) whose target has this key; returns how many.
    int KillChildren(const void* key, bool complete);
    // True while the sequence and every sequence above it play.
    bool Playing() const;

protected:
    void Render(std::int64_t loop, double inLoop, bool forward) override;

private:
    void InsertItem(Item item);
    // Moves the time line from the last shown time to `now`, in time order (reverse order when
    // moving back); callbacks run only when `callbacks` is set.
    void DriveTo(double now, bool callbacks);

    double lastTime_ = -1;  // -1: before the start, so callbacks at 0 run
    std::int64_t lastLoop_ = -1;
};

// The library's own random source (xorshift64*), so shakes are repeatable under a seed.
class TweenRandom {
public:
    void Seed(std::uint32_t seed);
    std::uint32_t Next();
    // Uniform in [lo, hi].
    float Range(float lo, float hi);

private:
    std::uint64_t state_ = 1;
};

// The per-frame system and the library-wide settings.
class TweenSystem {
public:
    static TweenSystem& Get();

    // Puts a new tween into the running list (and registers the frame step on first use).
    void Add(std::shared_ptr<TweenCore> core);
    void Step();
    int KillTarget(const void* key, bool complete);
    int KillAll(bool complete);
    int ActiveCount() const;
    void Reset();

    Ease defaultEase = Ease::OutQuad;
    TweenLogLevel logLevel = TweenLogLevel::Error;
    TweenRandom random;

private:
    TweenSystem();
    // Removes finished tweens and tweens taken into sequences; frees what the finished held.
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> running_;
    bool registered_ = false;
    bool stepping_ = false;
};

constexpr std::uint32_t kDefaultTweenSeed = 0x5EED1234u;

// Library log, filtered by the log level; messages carry the "[Tweens]" prefix.
void TweenLog(TweenLogLevel level, std::string_view message);

// Ends a tween on request (handle Kill/Complete, Kill by target, KillAll).
void KillTween(TweenCore& c, bool complete);
// A delay or an interval from outside: NaN and values below 0 give 0.
double CleanSeconds(float s);

}  // namespace engine::detail
