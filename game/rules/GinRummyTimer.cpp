#include "game/rules/GinRummyTimer.h"

#include <utility>

#include "framework/core/base/ActionsManager.h"

namespace gin {

GinRummyTimer::GinRummyTimer(float time, std::function<void()> finishAction) {
    RestartTimer(time, std::move(finishAction));
}

void GinRummyTimer::RestartTimer(float time, std::function<void()> finishAction) {
    Kill();
    sequence = engine::Tweens::Sequence().AppendInterval(time).AppendCallback(
        [action = std::move(finishAction)] {
            // The action may restart or kill this very timer, which drops this callback: run a copy.
            const std::function<void()> run = action;
            vantor::ActionsManager::RunAction(run);
        });
}

void GinRummyTimer::Kill() {
    sequence.Kill();
    sequence = engine::Sequence();
}

}  // namespace gin
