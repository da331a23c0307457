#include "framework/core/time/FerruleTimer.h"

#include <algorithm>
#include <exception>

#include "engine/time/Time.h"
#include "framework/core/text/Log.h"

namespace vantor::Ferrule {

TimerTween::TimerTween(int64_t id_, float delayTime_, engine::GameObject* target_) : id(id_), delayTime(delayTime_) {
    if (target_ == nullptr) {
        if (Timer* timer = Timer::S()) target_ = timer->gameObject();
    }
    target = target_;
}

void Timer::OnSingletonInit() {
    timerTweenList.clear();
    timerNodeListDelList.clear();
    curId = 1;
}

std::shared_ptr<TimerTween> Timer::DoWait(float _time) {
    auto tween = std::make_shared<TimerTween>(curId++, _time, gameObject());
    timerTweenList.push_back(tween);
    return tween;
}

void Timer::Stop(const TimerTween* _tt) {
    if (_tt) timerNodeListDelList.push_back(_tt->id);
}

void Timer::StopAll() {
    timerTweenList.clear();
    timerNodeListDelList.clear();
    curId = 1;
}

void Timer::Update() {
    // The engine does not catch what a component's Update throws; a failing callback ends this
    // frame's walk here, logged, and the walk resumes next frame.
    try {
        Walk();
    } catch (const std::exception& ex) {
        Log::e(ex);
    } catch (...) {
        Log::e("[Ferrule.Timer] a wait callback failed with an exception of unknown type");
    }
}

void Timer::Walk() {
    if (timerTweenList.empty()) return;
    for (size_t i = timerTweenList.size(); i-- > 0 && !timerNodeListDelList.empty();) {
        auto hit = std::find(timerNodeListDelList.begin(), timerNodeListDelList.end(), timerTweenList[i]->id);
        if (hit != timerNodeListDelList.end()) {
            timerTweenList.erase(timerTweenList.begin() + static_cast<std::ptrdiff_t>(i));
            timerNodeListDelList.erase(hit);
        }
    }
    timerNodeListDelList.clear();

    for (size_t i = 0; i < timerTweenList.size(); ++i) {
        // Hold the wait: a callback may StopAll and empty the list under the walk.
        const std::shared_ptr<TimerTween> tt = timerTweenList[i];
        if (!tt->target) {
            timerNodeListDelList.push_back(tt->id);
            continue;
        }
        tt->delayTime -= tt->realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        if (tt->delayTime > 0) {
            if (tt->onUpdate) tt->onUpdate();
        } else {
            // Listed before the call, so that a throwing onComplete still ends the wait (it
            // runs once) instead of firing again next frame.
            timerNodeListDelList.push_back(tt->id);
            if (tt->onComplete) tt->onComplete();
        }
    }
}

}  // namespace vantor::Ferrule
