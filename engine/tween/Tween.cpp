/*
 * Gives calling code its handles on tweens and sequences. A factory in Tweens builds a core, hands
 * it to TweenSystem and returns a handle that shares ownership of that core. Setters on an empty
 * handle or a killed tween quietly do nothing, while those that clash with a started or nested
 * tween are dropped with a warning. A sequence must be filled before it starts: Append, Join and
 * Insert place children through Add, and intervals and callbacks pass the same test in
 * EditableSequence. Once nested, a child leaves its pausing, delay, loops and choice of clock to
 * the sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace engine {

using detail::TweenLog;
using detail::TweenSystem;

// ---- handles ----

bool TweenHandle::IsActive() const { return core_ && !core_->killed; }

// A nested tween also depends on its parent: its own paused flag may be clear and the answer still
// be false because the sequence is not playing.
bool TweenHandle::IsPlaying() const {
    if (!IsActive() || core_->paused) return false;
    return !core_->parent || core_->parent->Playing();
}

float TweenHandle::Elapsed() const {
    // Position includes the delay, so it is taken off here: with a 2 s delay, position 1.5 reads
    // as 0 and position 3 reads as 1.
    return core_ ? static_cast<float>(std::max(0.0, core_->position - core_->delay)) : 0.f;
}

float TweenHandle::Duration() const { return core_ ? static_cast<float>(core_->duration) : 0.f; }

void TweenHandle::Kill(bool complete) {
    if (core_) detail::KillTween(*core_, complete);
}

void TweenHandle::Complete() {
    if (!core_ || core_->killed) return;
    // Only completion is refused for a nested tween; Kill passes it on to KillTween.
    if (core_->nested) {
        TweenLog(TweenLogLevel::Warning, "Complete ignored: the tween is driven by a sequence");
        return;
    }
    detail::KillTween(*core_, true);
}

void TweenHandle::DoSetDelay(float seconds) {
    if (!core_ || core_->killed) return;
    // Position counts the delay too, so changing the delay after the start would shift what
    // Elapsed reports.
    if (core_->nested || core_->started) {
        TweenLog(TweenLogLevel::Warning, "SetDelay ignored: the tween has started or is in a sequence");
        return;
    }
    core_->delay = detail::CleanSeconds(seconds);
}

void TweenHandle::DoSetLoops(int count, LoopType type) {
    if (!core_ || core_->killed) return;
    if (core_->nested) {
        TweenLog(TweenLogLevel::Warning, "SetLoops ignored: the tween is in a sequence");
        return;
    }
    // Zero means one pass, and each negative count is folded into -1, so -5 is stored as -1.
    // Unlike the delay, loops may still be changed after the start.
    core_->loops = count == 0 ? 1 : (count < 0 ? -1 : count);
    core_->loopType = type;
}

void TweenHandle::DoSetEase(Ease ease) {
    if (core_ && !core_->killed) core_->ease = ease;
}

void TweenHandle::DoSetUpdate(bool unscaled) {
    if (!core_ || core_->killed) return;
    if (core_->nested || core_->started) {
        TweenLog(TweenLogLevel::Warning, "SetUpdate ignored: the tween has started or is in a sequence");
        return;
    }
    core_->unscaled = unscaled;
}

void TweenHandle::DoSetTarget(const void* key, const Object* object) {
    if (!core_ || core_->killed) return;
    core_->targetKey = key;
    // Key and object are replaced together: a call without an object also drops the link to an
    // earlier one.
    core_->targetLife = object ? object->liveness() : nullptr;
}

void TweenHandle::DoOnUpdate(std::function<void()> fn) {
    if (core_ && !core_->killed) core_->onUpdate = std::move(fn);
}
// There is one slot per event, so a new function replaces the earlier one. DelayedCall keeps its
// function in this slot, and setting another on its handle replaces that function.
void TweenHandle::DoOnComplete(std::function<void()> fn) {
    if (core_ && !core_->killed) core_->onComplete = std::move(fn);
}
void TweenHandle::DoOnKill(std::function<void()> fn) {
    if (core_ && !core_->killed) core_->onKill = std::move(fn);
}

void TweenHandle::DoPause() {
    if (!core_ || core_->killed) return;
    if (core_->nested) {
        TweenLog(TweenLogLevel::Warning, "Pause ignored: the tween is driven by a sequence");
        return;
    }
    core_->paused = true;
}

void TweenHandle::DoPlay() {
    if (!core_ || core_->killed) return;
    if (core_->nested) {
        TweenLog(TweenLogLevel::Warning, "Play ignored: the tween is driven by a sequence");
        return;
    }
    core_->paused = false;
}

// ---- sequences ----

void Sequence::Add(double time, const TweenHandle& tween) {
    detail::SequenceCore* seq = core_ ? core_->AsSequence() : nullptr;
    if (!seq) return;
    // Testing the position as well closes the sequence to edits as soon as its time has moved,
    // even if started is not yet set.
    if (seq->killed || seq->started || seq->position > 0 || seq->nested) {
        TweenLog(TweenLogLevel::Error, "a sequence can't change once it has started or is inside another sequence");
        return;
    }
    // This copy shares the core with the caller's handle, so moving it into the sequence below
    // leaves that handle usable.
    std::shared_ptr<detail::TweenCore> child = tween.core_;
    if (!child) {
        TweenLog(TweenLogLevel::Error, "an empty tween handle can't go into a sequence");
        return;
    }
    if (child.get() == seq) {
        TweenLog(TweenLogLevel::Error, "a sequence can't contain itself");
        return;
    }
    if (!child->Fresh()) {
        TweenLog(TweenLogLevel::Error,
                 "only a tween that has not started, is not over and is not in a sequence can go into a sequence");
        return;
    }
    // An endless child is cut to one pass rather than refused. The caller's handle shares the
    // core, so the new loop count holds there too.
    if (child->Endless()) {
        TweenLog(TweenLogLevel::Error, "an endless tween plays once in a sequence");
        child->loops = 1;
    }
    // The comparison sends NaN as well as negative times to 0.
    seq->AddChild(time > 0 ? time : 0, std::move(child));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // The current length is the start time: after 2 s of content the child begins at 2.
    if (core_) Add(core_->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // Starts at the core's joinTime instead of at its end, so the child can overlap what is
    // already there.
    if (auto* seq = core_ ? core_->AsSequence() : nullptr) Add(seq->joinTime, tween);
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
    Add(detail::CleanSeconds(time), tween);
    return *this;
}

namespace {
// Returns null silently for a handle without a sequence, and with an error for one closed to
// edits, so callers need a single null test. Add repeats the same conditions because it goes on to
// check the child.
detail::SequenceCore* EditableSequence(const std::shared_ptr<detail::TweenCore>& core) {
    detail::SequenceCore* seq = core ? core->AsSequence() : nullptr;
    if (!seq) return nullptr;
    if (seq->killed || seq->started || seq->position > 0 || seq->nested) {
        TweenLog(TweenLogLevel::Error, "a sequence can't change once it has started or is inside another sequence");
        return nullptr;
    }
    return seq;
}
}  // namespace

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the length grows: a 2 s sequence given a 1 s interval lasts 3 s, and the next Append
    // starts at 3.
    if (auto* seq = EditableSequence(core_)) seq->duration += detail::CleanSeconds(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* seq = EditableSequence(core_)) seq->Prepend(detail::CleanSeconds(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* seq = EditableSequence(core_)) seq->AddCallback(seq->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    if (auto* seq = EditableSequence(core_)) seq->AddCallback(detail::CleanSeconds(time), std::move(fn));
    return *this;
}

// ---- Tweens ----

Tween Tweens::Start(std::shared_ptr<detail::TweenCore> core) {
    // Add comes first, since the move in the next line leaves this pointer empty.
    TweenSystem::Get().Add(core);
    return Tween(std::move(core));
}

namespace {
// Builds the core behind the five ToValue overloads. A null result means the getter or setter was
// missing; the overloads turn it into an empty Tween and register nothing. The getter is only
// stored here, not called, so the starting value is not read at this point.
template <class T>
std::shared_ptr<detail::TweenCore> MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    if (!get || !set) {
        TweenLog(TweenLogLevel::Error, "To needs a getter and a setter");
        return nullptr;
    }
    auto core = std::make_shared<detail::ValueCore<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->to = to;
    core->duration = detail::CleanSeconds(duration);
    core->ease = TweenSystem::Get().defaultEase;
    return core;
}
}  // namespace

Tween Tweens::ToValue(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    auto core = MakeValue(std::move(get), std::move(set), to, duration);
    return core ? Start(std::move(core)) : Tween();
}
Tween Tweens::ToValue(std::function<int()> get, std::function<void(int)> set, int to, float duration) {
    auto core = MakeValue(std::move(get), std::move(set), to, duration);
    return core ? Start(std::move(core)) : Tween();
}
Tween Tweens::ToValue(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration) {
    auto core = MakeValue(std::move(get), std::move(set), to, duration);
    return core ? Start(std::move(core)) : Tween();
}
Tween Tweens::ToValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration) {
    auto core = MakeValue(std::move(get), std::move(set), to, duration);
    return core ? Start(std::move(core)) : Tween();
}
Tween Tweens::ToValue(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color to,
                      float duration) {
    auto core = MakeValue(std::move(get), std::move(set), to, duration);
    return core ? Start(std::move(core)) : Tween();
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    if (!fn) {
        TweenLog(TweenLogLevel::Error, "DelayedCall needs a function");
        return {};
    }
    auto core = std::make_shared<detail::EmptyCore>();
    // The wait is stored as the duration, not as the delay, so Duration on the returned handle
    // reports it and the function runs as the completion callback.
    core->duration = detail::CleanSeconds(delay);
    core->onComplete = std::move(fn);
    core->unscaled = ignoreTimeScale;
    return Start(std::move(core));
}

engine::Sequence Tweens::Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // The core is registered while still empty; the caller fills it through the returned handle,
    // which works only until the sequence starts.
    TweenSystem::Get().Add(core);
    return engine::Sequence(std::move(core));
}

int Tweens::KillTarget(const void* key, bool complete) { return TweenSystem::Get().KillTarget(key, complete); }
int Tweens::KillAll(bool complete) { return TweenSystem::Get().KillAll(complete); }
int Tweens::ActiveCount() { return TweenSystem::Get().ActiveCount(); }

// Affects only value tweens built afterwards, because MakeValue copies the default into each core;
// existing tweens keep their curve.
void Tweens::SetDefaultEase(Ease ease) { TweenSystem::Get().defaultEase = ease; }
Ease Tweens::DefaultEase() { return TweenSystem::Get().defaultEase; }
void Tweens::SetLogLevel(TweenLogLevel level) { TweenSystem::Get().logLevel = level; }
TweenLogLevel Tweens::LogLevel() { return TweenSystem::Get().logLevel; }
void Tweens::SetRandomSeed(std::uint32_t seed) { TweenSystem::Get().random.Seed(seed); }
void Tweens::Reset() { TweenSystem::Get().Reset(); }

}  // namespace engine
