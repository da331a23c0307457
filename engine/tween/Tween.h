#pragma once
// Tweens: a value moves from where it is to a target value over time, on the engine clocks.
//
//   Tweens::LocalMove(card->transform(), {0, 120, 0}, 0.3f).SetEase(Ease::OutQuad).OnComplete(done);
//   Tweens::Sequence().Append(Tweens::Scale(t, 1.2f, 0.1f)).Append(Tweens::Scale(t, 1.0f, 0.1f));
//
// How a tween runs
//  - It starts playing at once and advances every frame in the engine's PostUpdate phase by
//    Time::deltaTime (scaled, the default) or Time::unscaledDeltaTime (SetUpdate(true)). A
//    tween made before Engine::Step(dt) advances by that step's delta, so tests can step it
//    exactly.
//  - After its delay it reads the start value through the getter (so a tween that follows
//    another one starts where the first one ended), then writes the eased value through the
//    setter once per frame. The last write of a finished tween is exactly the target value.
//  - Loops: a count, or -1 for endless; Restart plays every loop from the start value, Yoyo
//    plays every other loop backwards.
//  - Per frame and tween the order is: setter, OnUpdate, OnComplete (once, when the last loop
//    ends), OnKill (when the tween ends for any reason but the loss of its target). A finished
//    tween is killed by itself and its handle reads inactive.
//  - Target: a tween may name a target (the shortcuts name the object they change). A target
//    that is an engine object (a game object or a component) is watched: once it is
//    destroyed, its tweens are dropped silently, with no further setter or callback calls.
//    Tweens::Kill(target) ends every tween of a target.
//  - Updates run in creation order and do not allocate once a tween runs.
//
// Handles never dangle: a Tween or Sequence handle keeps the tween's record alive; once the
// tween is over every call on the handle is a no-op and the queries read "inactive". An empty
// (default-constructed) handle behaves the same. Settings are meant to be chained right after
// creation: the delay and the clock can't change once the tween has started, and inside a
// sequence only the ease, the target and the callbacks can (the sequence owns the timing).
//
// Everything runs on the main thread. Callbacks may create, kill or complete tweens (their own
// too); Tweens::Reset is for tests and test fixtures only.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;
class IColorAccess;
class IAlphaAccess;

namespace detail {
class TweenCore;

// Two pointers to the same object (through different base classes) give the same key.
template <class T>
const void* TweenTargetKey(const T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const void*>(p);
    else return p;
}
template <class T>
const Object* TweenTargetObject(const T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) return p;
    else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const Object*>(p);
    else return nullptr;
}
}  // namespace detail

// What every tween handle can be asked and told.
class TweenHandle {
public:
    // Not killed and not finished.
    bool IsActive() const;
    // Active and advancing (not paused; in a sequence: the sequence is playing).
    bool IsPlaying() const;
    // Seconds played after the delay, over all loops so far.
    float Elapsed() const;
    // Seconds of one loop (a sequence: of one pass through it).
    float Duration() const;

    // Ends the tween; with complete it first jumps to the end (an endless tween: the end of the
    // current loop) and calls OnComplete. OnKill follows either way. Inside a sequence this takes
    // the tween out of it; the sequence plays on without it.
    void Kill(bool complete = false);
    // Jumps to the end, calls OnComplete, then ends the tween. Ignored inside a sequence.
    void Complete();

    bool operator==(const TweenHandle& o) const { return core_ == o.core_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    void DoSetDelay(float seconds);
    void DoSetLoops(int count, LoopType type);
    void DoSetEase(Ease ease);
    void DoSetUpdate(bool unscaled);
    void DoSetTarget(const void* key, const Object* object);
    void DoOnUpdate(std::function<void()> fn);
    void DoOnComplete(std::function<void()> fn);
    void DoOnKill(std::function<void()> fn);
    void DoPause();
    void DoPlay();

    std::shared_ptr<detail::TweenCore> core_;
    friend class Tween;
    friend class Sequence;
    friend class Tweens;
};

// The chained settings; each returns the handle itself (Tween& or Sequence&).
template <class Self>
class TweenSettings : public TweenHandle {
public:
    // Seconds to wait before the start value is read and the tween starts moving.
    Self& SetDelay(float seconds) { DoSetDelay(seconds); return self(); }
    // count: 1 or more, -1 for endless (0 counts as 1).
    Self& SetLoops(int count, LoopType type = LoopType::Restart) { DoSetLoops(count, type); return self(); }
    // The curve of every loop; on a sequence it reshapes the sequence's own time line.
    Self& SetEase(Ease ease) { DoSetEase(ease); return self(); }
    // true: advance by unscaled time (runs on while the game is paused by the time scale).
    Self& SetUpdate(bool unscaled) { DoSetUpdate(unscaled); return self(); }
    // The target for Tweens::Kill(target); an engine object is also watched for destruction.
    template <class T>
    Self& SetTarget(const T* target) {
        DoSetTarget(detail::TweenTargetKey(target), detail::TweenTargetObject(target));
        return self();
    }
    Self& OnUpdate(std::function<void()> fn) { DoOnUpdate(std::move(fn)); return self(); }
    Self& OnComplete(std::function<void()> fn) { DoOnComplete(std::move(fn)); return self(); }
    Self& OnKill(std::function<void()> fn) { DoOnKill(std::move(fn)); return self(); }
    Self& Pause() { DoPause(); return self(); }
    Self& Play() { DoPlay(); return self(); }

protected:
    using TweenHandle::TweenHandle;
    TweenSettings() = default;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;
    // Any handle (a Sequence too) as a plain Tween handle.
    Tween(const TweenHandle& other) : TweenSettings(other.core_) {}  // NOLINT: a sequence is a tween

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
};

// A time line of tweens and callbacks. Tweens put into it stop running on their own and are
// driven by it; they must be fresh (not started, not in another sequence), and the sequence
// itself can only be built before it starts (its first frame). An endless tween plays once in a
// sequence. Items at the same time run in the order they were added; callbacks run whenever
// playback passes their time (in a Yoyo loop also on the way back).
class Sequence : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // At the end of the time line.
    Sequence& Append(const TweenHandle& tween);
    // At the start time of the tween added last (by Append, Join or Insert); 0 when none.
    Sequence& Join(const TweenHandle& tween);
    // At `time` seconds from the start of the sequence.
    Sequence& Insert(float time, const TweenHandle& tween);
    // Empty time at the end, or at the start (everything already in moves later).
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
    void Add(double time, const TweenHandle& tween);
};

// Makes tweens and controls all of them.
class Tweens {
public:
    // Any float, int, Vector2, Vector3 or Color through a getter and a setter; the value type
    // is the getter's (To(getFloat, setFloat, 1, d) tweens a float). This is all a shortcut for
    // a new kind of property needs:
    //   Tweens::To([r] { return r->size(); }, [r](Vector2 v) { r->set_size(v); }, to, d).SetTarget(r);
    // Ints are tweened as floats and rounded half to even.
    template <class Getter, class Setter>
        requires std::is_invocable_v<Getter&>
    static Tween To(Getter get, Setter set, std::decay_t<std::invoke_result_t<Getter&>> to, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
                          std::is_same_v<T, Vector3> || std::is_same_v<T, engine::Color>,
                      "tweens take float, int, Vector2, Vector3 or Color");
        static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the getter's value type");
        return ToValue(std::function<T()>(std::move(get)), std::function<void(T)>(std::move(set)), to, duration);
    }

    // Transform shortcuts; the target is the transform. A null transform gives an empty handle
    // (and an error in the log).
    static Tween Move(Transform* t, Vector3 to, float duration);
    static Tween LocalMove(Transform* t, Vector3 to, float duration);
    static Tween MoveX(Transform* t, float to, float duration);
    static Tween MoveY(Transform* t, float to, float duration);
    static Tween MoveZ(Transform* t, float to, float duration);
    static Tween LocalMoveX(Transform* t, float to, float duration);
    static Tween LocalMoveY(Transform* t, float to, float duration);
    static Tween LocalMoveZ(Transform* t, float to, float duration);
    // Euler angles in degrees; each angle turns the short way (at most 180 degrees) from where
    // it is to the target, so full turns need To() with an angle getter of your own.
    static Tween Rotate(Transform* t, Vector3 euler, float duration);
    static Tween LocalRotate(Transform* t, Vector3 euler, float duration);
    // Local scale.
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float uniform, float duration);
    // Shakes the local position around where it is when the shake starts and returns there:
    // about `vibrato` moves per second, each at most `strength` (per axis) from the rest
    // position, in a direction that turns from the previous one by 180 degrees give or take up
    // to `randomness` degrees (0 to 180); with fadeOut the moves shrink towards the end. A
    // float strength shakes in the x/y plane. The directions come from the library's own
    // random source (SetRandomSeed); the shake's ease is Linear unless set.
    static Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // Colour and alpha of anything that carries them; the target is the carrier.
    static Tween Color(IColorAccess* c, engine::Color to, float duration);
    static Tween Fade(IColorAccess* c, float alpha, float duration);  // alpha only, rgb kept
    static Tween Fade(IAlphaAccess* a, float alpha, float duration);

    // Calls `fn` after `delay` seconds; the returned tween can be killed like any other.
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

    // An empty sequence (its ease is Linear whatever the default).
    static engine::Sequence Sequence();

    // Ends every tween whose target is `target`, in sequences too (see TweenHandle::Kill);
    // returns how many.
    template <class T>
    static int Kill(const T* target, bool complete = false) {
        return KillTarget(detail::TweenTargetKey(target), complete);
    }
    // Ends every tween; returns how many.
    static int KillAll(bool complete = false);
    // Tweens running on their own (not counting the ones inside sequences), paused ones too.
    static int ActiveCount();

    // Defaults. The default ease applies to tweens made afterwards (OutQuad until set).
    static void SetDefaultEase(Ease ease);
    static Ease DefaultEase();
    static void SetLogLevel(TweenLogLevel level);
    static TweenLogLevel LogLevel();
    // Reseeds the library's random source (used by shakes); the same seed gives the same shakes.
    static void SetRandomSeed(std::uint32_t seed);

    // Tests: drops every tween silently and restores the defaults and the random seed. Call it
    // with Engine::ResetForTests; the frame system stays registered.
    static void Reset();

private:
    static Tween ToValue(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween ToValue(std::function<int()> get, std::function<void(int)> set, int to, float duration);
    static Tween ToValue(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration);
    static Tween ToValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration);
    static Tween ToValue(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                         engine::Color to, float duration);
    static int KillTarget(const void* key, bool complete);
    // Puts a new record into the running list and hands out its handle.
    static Tween Start(std::shared_ptr<detail::TweenCore> core);
};

}  // namespace engine
