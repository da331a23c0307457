#pragma once
// A one-shot, restartable delay that runs an action: the table's waits between steps (the
// computer's action delay, the staggered return of a zone's cards to the stock, settlement
// pauses). It waits in scaled game time, so the game-speed setting shortens it as it shortens
// the animations.
//
// The pending delay lives in the tween system, not in this object: dropping a timer does not
// cancel it (owners that may need to cancel keep the timer and call Kill). Main thread only.
#include <functional>

#include "engine/tween/Tween.h"

namespace gin {

class GinRummyTimer {
public:
    GinRummyTimer() = default;
    // Starts waiting `time` seconds, then runs `finishAction` (nothing when it is empty).
    GinRummyTimer(float time, std::function<void()> finishAction);

    // Cancels a pending delay of this timer without running its action, then starts a new one.
    void RestartTimer(float time, std::function<void()> finishAction);
    // Cancels the pending delay; its action never runs. Nothing when none is pending.
    void Kill();
    // A delay of this timer is pending.
    bool IsPending() const { return sequence.IsActive(); }

private:
    engine::Sequence sequence;
};

}  // namespace gin
