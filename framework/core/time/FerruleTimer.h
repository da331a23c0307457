#pragma once
// A small countdown utility for components: waits counted down by the frame's delta time, with
// a callback on every frame of the wait and one on completion, dropped when the scene object
// they are bound to is destroyed.
//
//     Ferrule::Timer::S()->DoWait(1.5f)->OnComplete([this] { Close(); })->BindTarget(gameObject());
//
// Per frame: waits that completed, were stopped or lost their target in the previous frame
// leave the list first; then every wait, in creation order, counts down (unscaled delta with
// RealTime(true), scaled otherwise) and gets onUpdate while time is left or onComplete (once)
// when it reaches zero. A wait made during the walk is reached in the same walk.
//
// Callbacks are not guarded one by one: a callback that throws ends that frame's walk (the
// failure is logged) and the remaining waits go on in the next frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/base/Run.h"

namespace vantor::Ferrule {

class TimerTween {
public:
    // A null target binds the wait to the timer's own scene object.
    TimerTween(int64_t id, float delayTime, engine::GameObject* target);

    TimerTween* OnComplete(Run<> call) {
        onComplete = std::move(call);
        return this;
    }
    TimerTween* OnUpdate(Run<> call) {
        onUpdate = std::move(call);
        return this;
    }
    // Count with the unscaled frame delta, so that the wait runs on while the game is paused.
    TimerTween* RealTime(bool flag) {
        realTime = flag;
        return this;
    }
    // The wait ends without onComplete once this object is destroyed.
    TimerTween* BindTarget(engine::GameObject* tar) {
        target = tar;
        return this;
    }

    int64_t id;
    float delayTime;  // seconds left
    engine::Ref<engine::GameObject> target;
    Run<> onUpdate;
    Run<> onComplete;
    bool realTime = false;
};

class Timer : public TMonoSingleton<Timer> {
    // No scene path: the timer lives on its own object, "Singleton of Timer".
public:
    void OnSingletonInit() override;

    // A new wait of `_time` seconds bound to the timer's own object. The timer keeps the wait
    // until it ends; the returned handle may be kept to Stop it.
    std::shared_ptr<TimerTween> DoWait(float _time);
    // Removes the wait at the start of the next update; null does nothing.
    void Stop(const TimerTween* _tt);
    void Stop(const std::shared_ptr<TimerTween>& _tt) { Stop(_tt.get()); }
    // Ends every wait at once, without callbacks; ids start at 1 again.
    void StopAll();

    std::size_t waitCount() const { return timerTweenList.size(); }

protected:
    void Update() override;

private:
    void Walk();

    std::vector<std::shared_ptr<TimerTween>> timerTweenList;
    std::vector<int64_t> timerNodeListDelList;
    int64_t curId = 1;
};

}  // namespace vantor::Ferrule
