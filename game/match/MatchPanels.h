#pragma once
// The panels, messages and bubbles the match opens, as one small interface. The in-match UI
// implements it over the panel manager and registers it with `IMatchPanels::SetCurrent`; with
// nothing registered the driver uses `RecordingMatchPanels`, which keeps what was asked and runs
// every continue action at once, so a headless match plays on.
#include <functional>
#include <string>
#include <vector>

#include "game/match/MatchRecords.h"
#include "game/rules/Enums.h"

namespace gin {

class IMatchPanels {
public:
    using Action = std::function<void()>;
    virtual ~IMatchPanels() = default;

    static IMatchPanels& Current();
    static void SetCurrent(IMatchPanels* panels) { s_Current = panels; }

    // BeforeGamingPanel: `onClosed` starts the first round.
    virtual void OpenBeforeGaming(Action onClosed) = 0;
    // RoundOverPanel with the settlement; `onOpened` once it is open, `onDone` when it is done.
    virtual void OpenRoundOver(const RoundSettlementData& settlement, Action onOpened, Action onDone) = 0;
    // DailyTaskFinishAnimPanel (experience and level before, the claimed task ids).
    virtual void OpenDailyTaskFinish(int oldExp, int oldLevel, const std::vector<int>& taskIds, Action onContinue) = 0;
    // AddExpPanel (experience and level before, the round won, win type, round-win streak).
    virtual void OpenAddExp(int oldExp, int oldLevel, bool humanWon, WinType winType, int streak, Action onContinue) = 0;
    virtual void OpenDayStreak(Action onContinue) = 0;
    // RoundResultPanel; `onNext` starts the next round or ends the match.
    virtual void OpenRoundResult(const RoundSettlementData& settlement, Action onNext) = 0;
    // GameEndPanel; `onOpened` closes the round result.
    virtual void OpenGameEnd(Action onOpened) = 0;
    // TiePanel; `onNext` starts the next round.
    virtual void OpenTie(Action onNext) = 0;
    // ConfirmPanel (title, message, confirm action).
    virtual void OpenConfirm(const std::string& title, const std::string& message, Action onConfirm) = 0;
    virtual void ShowMessage(const std::string& textKey) = 0;
    // A seat's speech bubble (localised text key, its argument when it has one) for `seconds`.
    virtual void ShowBubble(bool human, const std::string& textKey, const std::string& argument, float seconds) = 0;
    // Closes the table (GamingPanel) and opens the home panel.
    virtual void CloseTableOpenHome() = 0;
    // The save gate: the table panel is open and the logo panel is not.
    virtual bool CanSaveNow() const = 0;

private:
    static inline IMatchPanels* s_Current = nullptr;
};

// What was asked, in order ("RoundOver 0", "Confirm Leave Game | ...", ...).
class RecordingMatchPanels final : public IMatchPanels {
public:
    std::vector<std::string> calls;
    bool tableOpen = true;
    // When false, continue actions are kept in `pending` instead of run at once.
    bool continueAtOnce = true;
    std::vector<Action> pending;

    void OpenBeforeGaming(Action onClosed) override { Go("BeforeGaming", std::move(onClosed)); }
    void OpenRoundOver(const RoundSettlementData& s, Action onOpened, Action onDone) override {
        calls.push_back("RoundOver " + std::to_string(static_cast<int>(s.winType)) + " " + std::to_string(s.totalScore));
        if (onOpened) onOpened();
        Go("", std::move(onDone));
    }
    void OpenDailyTaskFinish(int, int, const std::vector<int>& ids, Action onContinue) override {
        Go("DailyTaskFinish " + std::to_string(ids.size()), std::move(onContinue));
    }
    void OpenAddExp(int oldExp, int, bool humanWon, WinType, int streak, Action onContinue) override {
        Go("AddExp " + std::to_string(oldExp) + (humanWon ? " won " : " lost ") + std::to_string(streak), std::move(onContinue));
    }
    void OpenDayStreak(Action onContinue) override { Go("DayStreak", std::move(onContinue)); }
    void OpenRoundResult(const RoundSettlementData& s, Action onNext) override {
        Go("RoundResult " + std::to_string(s.totalScore) + " " + std::to_string(s.curRoundNum), std::move(onNext));
    }
    void OpenGameEnd(Action onOpened) override { Go("GameEnd", std::move(onOpened)); }
    void OpenTie(Action onNext) override { Go("Tie", std::move(onNext)); }
    void OpenConfirm(const std::string& title, const std::string& message, Action onConfirm) override {
        calls.push_back("Confirm " + title + " | " + message);
        pending.push_back(std::move(onConfirm));
    }
    void ShowMessage(const std::string& textKey) override { calls.push_back("Message " + textKey); }
    void ShowBubble(bool human, const std::string& textKey, const std::string& argument, float) override {
        calls.push_back(std::string("Bubble ") + (human ? "human " : "computer ") + textKey +
                        (argument.empty() ? "" : " " + argument));
    }
    void CloseTableOpenHome() override {
        calls.push_back("Home");
        tableOpen = false;
    }
    bool CanSaveNow() const override { return tableOpen; }

private:
    void Go(std::string call, Action next) {
        if (!call.empty()) calls.push_back(std::move(call));
        if (!next) return;
        if (continueAtOnce) next();
        else pending.push_back(std::move(next));
    }
};

inline IMatchPanels& IMatchPanels::Current() {
    static RecordingMatchPanels recording;
    return s_Current ? *s_Current : recording;
}

}  // namespace gin
