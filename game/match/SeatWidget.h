#pragma once
// What a seat and the match driver need of a seat's widget at the table: the turn timer, the
// turn marker, the shown score, the avatar and the speech bubble. The table's widget implements
// it; the seats find it on a scene object by name. A seat without a widget (headless play, tests
// without the table) keeps its own score and has no timer.
#include <functional>
#include <string>

namespace gin {

class ISeatWidget {
public:
    virtual ~ISeatWidget() = default;

    // Score 0; `timerAction` becomes the turn timer's time-out action; the score text refreshed.
    virtual void ResetUI(std::function<void()> timerAction) = 0;
    // The action run when the turn timer enters its ending stretch.
    virtual void RegisterTimerIsEndingAction(std::function<void()> action) = 0;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    virtual bool TimeIsOver() const = 0;
    virtual void SetCurrentTurn(bool isCurrentTurn) = 0;
    // Adds to the score; the shown number changes only when `showNow`.
    virtual void AddScore(int points, bool showNow) = 0;
    virtual void ResetScore() = 0;
    virtual int GetScore() const = 0;
    virtual void RefreshScoreText() = 0;
    virtual void RefreshAvatar(int avatarID) = 0;
    virtual void RefreshPlayerName(const std::string& name) = 0;
    virtual void ShowBubble(const std::string& message, float duration) = 0;
};

}  // namespace gin
