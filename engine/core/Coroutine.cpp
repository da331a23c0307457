/*
 * Runs coroutines and named delayed calls for their owners. Start puts a routine in a record and
 * runs its first step; each co_await of a wait stores a WaitState in that record, and
 * RunAfterUpdate or RunEndOfFrame resumes the innermost routine once Satisfied accepts it.
 * Stopping only marks a record, and Sweep frees it when it isn't running. Delayed calls are kept
 * in a separate list and delivered after the coroutines in RunAfterUpdate.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/base/PlatformLog.h"
#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // The flag is the record's, shared by the nested routines. It keeps FinalAwaiter from resuming
    // the parent and tells Step to end the whole chain.
    if (failed) *failed = true;
    try {
        // Rethrows the exception being handled, so the catch clauses can tell its type.
        throw;
    } catch (const std::exception& e) {
        PlatformLog::Exception(std::string("Coroutine failed: ") + e.what());
    } catch (...) {
        PlatformLog::Exception("Coroutine failed with an unknown exception");
    }
}

static detail::WaitAwaiter Make(WaitState::Kind k, double at = 0, std::function<bool()> cond = {}) {
    detail::WaitAwaiter a;
    a.state.kind = k;
    a.state.at = at;
    a.state.frame = Time::frameCount();
    a.state.condition = std::move(cond);
    return a;
}

detail::WaitAwaiter NextFrame() { return Make(WaitState::Kind::NextFrame); }
detail::WaitAwaiter EndOfFrame() { return Make(WaitState::Kind::EndOfFrame); }
// The delay becomes a point in time: 0.5 seconds asked for at time 10 is met from 10.5 on.
detail::WaitAwaiter WaitForSeconds(float s) { return Make(WaitState::Kind::ScaledUntil, double(Time::time()) + s); }
detail::WaitAwaiter WaitForSecondsRealtime(float s) {
    return Make(WaitState::Kind::RealUntil, double(Time::realtimeSinceStartup()) + s);
}
detail::WaitAwaiter WaitUntil(std::function<bool()> c) { return Make(WaitState::Kind::Until, 0, std::move(c)); }
detail::WaitAwaiter WaitWhile(std::function<bool()> c) {
    return Make(WaitState::Kind::Until, 0, [c = std::move(c)] { return !c(); });
}

CoroutineScheduler& CoroutineScheduler::Get() {
    static CoroutineScheduler* s = new CoroutineScheduler();
    return *s;
}

int CoroutineScheduler::Start(CoroutineHost* owner, Object* life, Routine routine) {
    if (!routine.valid()) return 0;
    // A refused routine is destroyed with the parameter; its body never ran, since it starts
    // suspended.
    if (!owner || !life || !owner->CoroutineHostActive() || life->destroyed()) {
        PlatformLog::Warning("Coroutine couldn't be started because the game object '" +
                             (owner ? owner->CoroutineHostName() : std::string("?")) + "' is inactive");
        return 0;
    }
    auto rec = std::make_unique<CoroutineRecord>();
    rec->id = nextId_++;
    rec->ownerLife = life;
    rec->owner = owner;
    rec->root = routine.release();
    auto& p = rec->root.promise();
    // The promise points into the record. Records are held by unique_ptr, so these addresses stay
    // good when records_ grows or is compacted.
    p.wait = &rec->wait;
    p.leaf = &rec->leaf;
    p.failed = &rec->failed;
    rec->leaf = rec->root;
    CoroutineRecord* raw = rec.get();
    // Listed before the first step, so that a stop requested from inside that step finds it.
    records_.push_back(std::move(rec));
    const int id = raw->id;
    Step(*raw);
    if (raw->root.done() || raw->failed || raw->stopRequested) {
        Sweep();
        // Sweep may have freed the record, so only the copied id is used. A routine that finishes
        // in its first step gives 0, an empty handle.
        return IsRunning(id) ? id : 0;
    }
    return id;
}

// Resumes the leaf, not the root. If the root awaits a child, leaf is the child; when the child
// ends, FinalAwaiter sets leaf back to the root, which continues within the same resume.
void CoroutineScheduler::Step(CoroutineRecord& r) {
    r.wait = WaitState{};
    // Sweep passes over a running record, so the routine's frame isn't destroyed under its own
    // feet.
    r.running = true;
    r.leaf.resume();
    r.running = false;
    // After a failure in a nested routine the root never reaches its end, so done() alone would
    // miss it.
    if (r.root.done() || r.failed) r.stopRequested = true;
}

void CoroutineScheduler::Stop(int id) {
    for (auto& r : records_)
        if (r->id == id) r->stopRequested = true;
    Sweep();
}

void CoroutineScheduler::StopAll(const CoroutineHost* owner) {
    bool any = false;
    // Records whose owner is gone are marked along the way.
    for (auto& r : records_)
        if (!r->ownerLife || r->owner == owner) { r->stopRequested = true; any = true; }
    if (any) Sweep();
}

bool CoroutineScheduler::IsRunning(int id) const {
    for (auto& r : records_)
        if (r->id == id && !r->stopRequested) return true;
    return false;
}

void CoroutineScheduler::Sweep() {
    // A coroutine that is running right now (it stopped itself) is freed once it suspends.
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const std::unique_ptr<CoroutineRecord>& r) { return r->stopRequested && !r->running; }),
                   records_.end());
}

bool CoroutineScheduler::Satisfied(const CoroutineRecord& r, bool endOfFrame) const {
    const WaitState& w = r.wait;
    const int frame = Time::frameCount();
    switch (w.kind) {
        case WaitState::Kind::EndOfFrame: return endOfFrame;
        case WaitState::Kind::None:
        // A wait begun in frame 7 can't be met before frame 8, even one of zero seconds.
        // EndOfFrame has no such test, so a wait begun during Update ends in the same frame.
        case WaitState::Kind::NextFrame: return !endOfFrame && frame > w.frame;
        case WaitState::Kind::ScaledUntil: return !endOfFrame && frame > w.frame && Time::time() >= w.at;
        case WaitState::Kind::RealUntil: return !endOfFrame && frame > w.frame && Time::realtimeSinceStartup() >= w.at;
        // The condition comes last, so it isn't called in the frame where the wait began. An empty
        // one counts as met.
        case WaitState::Kind::Until: return !endOfFrame && frame > w.frame && (!w.condition || w.condition());
    }
    return false;
}

static bool OwnerCanRun(const CoroutineRecord& r) {
    const Object* o = r.ownerLife.get();
    // The reference is tested first because r.owner is a plain pointer, usable only while the
    // object lives.
    return o && !o->destroyPending() && r.owner->CoroutineHostActive();
}

void CoroutineScheduler::RunAfterUpdate() {
    // Coroutines started by a step are added past n and wait for a later pass. The size is checked
    // again because a step may stop others, which shrinks the list.
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n && i < records_.size(); ++i) {
        CoroutineRecord* r = records_[i].get();
        if (r->stopRequested || r->running) continue;
        if (!OwnerCanRun(*r)) { r->stopRequested = true; continue; }
        if (Satisfied(*r, false)) Step(*r);
    }
    Sweep();

    if (invokes_.empty()) return;
    const double now = Time::time();
    std::vector<InvokeItem> due;
    // Due calls are copied out and retired before any handler runs, so a handler can add or cancel
    // delayed calls without disturbing the loop below.
    for (auto& it : invokes_)
        if (!it.cancelled && it.life && now >= it.at) { due.push_back(it); it.cancelled = true; }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeItem& it) { return it.cancelled || !it.life; }),
                   invokes_.end());
    // Calls due at 3.2 and 3.1 that both come up at 3.25 run as 3.1, then 3.2; equal times keep
    // the order in which they were added.
    std::stable_sort(due.begin(), due.end(), [](const InvokeItem& a, const InvokeItem& b) { return a.at < b.at; });
    for (auto& it : due)
        if (const Object* o = it.life.get(); o && !o->destroyPending()) {
            if (!it.key->ReceiveMessage(it.name, {}))
                PlatformLog::Warning("Trying to Invoke method: " + it.name + " couldn't be called.");
        }
}

void CoroutineScheduler::RunEndOfFrame() {
    const std::size_t n = records_.size();
    for (std::size_t i = 0; i < n && i < records_.size(); ++i) {
        CoroutineRecord* r = records_[i].get();
        if (r->stopRequested || r->running) continue;
        if (!OwnerCanRun(*r)) { r->stopRequested = true; continue; }
        if (Satisfied(*r, true)) Step(*r);
    }
    Sweep();
}

void CoroutineScheduler::AddInvoke(CoroutineHost* owner, Object* life, std::string name, float delay) {
    // There is no frame test as for waits: a zero delay asked for during Update is due in the same
    // frame's RunAfterUpdate.
    invokes_.push_back({Ref<Object>(life), owner, std::move(name), double(Time::time()) + delay, false});
}

void CoroutineScheduler::CancelInvoke(const CoroutineHost* owner, std::string_view name) {
    for (auto& it : invokes_)
        if (it.key == owner && (name.empty() || it.name == name)) it.cancelled = true;
}

bool CoroutineScheduler::IsInvoking(const CoroutineHost* owner, std::string_view name) const {
    for (auto& it : invokes_)
        if (it.key == owner && !it.cancelled && it.life && (name.empty() || it.name == name)) return true;
    return false;
}

void CoroutineScheduler::Clear() {
    // A coroutine that is running now outlasts this Sweep and is freed by a later one. nextId_
    // isn't reset, so old handles don't match new coroutines.
    for (auto& r : records_) r->stopRequested = true;
    Sweep();
    invokes_.clear();
}

}  // namespace engine
