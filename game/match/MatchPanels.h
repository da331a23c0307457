#pragma once
// The panels, messages and bubbles the match opens, as one small interface. The in-match UI
// implements it over the panel manager and registers it with `IMatchPanels::SetCurrent`; with
// nothing registered the driver uses `RecordingMatchPanels`, which keeps what was asked and runs
// every continue action at once, so a headless match plays on.
#include <functional>
#include <string>
#include <vector>

#include "game/rules/Enums.h"

namespace gin {

class IMatchPanels {
public:
    virtual ~IMatchPanels() = default;

    static IMatchPanels& Current();
    static void SetCurrent(IMatchPanels* panels) { s_Current = panels; }

    // The pre-game panel; `onClosed` starts the first round.
    virtual void OpenBeforeGaming(std::function<void()> onClosed) = 0;
    // The round-over panel, then the chain that ends with the round result; `onDone` goes on.
    virtual void OpenRoundOver(WinType winType, bool humanWon, std::function<void()> onDone) = 0;
    // The round-result panel; `onNext` starts the next round (or ends the match).
    virtual void OpenRoundResult(bool humanWon, int score, WinType winType, int roundNumber,
                                 std::function<void()> onNext) = 0;
    // The tie panel; `onNext` starts the next round.
    virtual void OpenTie(std::function<void()> onNext) = 0;
    // The confirm panel (title, message, confirm action).
    virtual void OpenConfirm(const std::string& title, const std::string& message, std::function<void()> onConfirm) = 0;
    // A floating message.
    virtual void ShowMessage(const std::string& text) = 0;
    // A seat's speech bubble (human or computer) for `seconds`.
    virtual void ShowBubble(bool human, const std::string& text, float seconds) = 0;
    // Leaving the table for the home panel.
    virtual void CloseTableOpenHome() = 0;
    // The table panel is open (saving happens only then).
    virtual bool IsTableOpen() const = 0;

private:
    static inline IMatchPanels* s_Current = nullptr;
};

// What was asked, in order ("RoundOver Knock", "Confirm Leave Game", ...); continue actions run at once.
class RecordingMatchPanels final : public IMatchPanels {
public:
    std::vector<std::string> calls;
    bool tableOpen = true;
    // When false, continue actions are kept in `pending` instead of run.
    bool continueAtOnce = true;
    std::vector<std::function<void()>> pending;

    void OpenBeforeGaming(std::function<void()> onClosed) override { Go("BeforeGaming", std::move(onClosed)); }
    void OpenRoundOver(WinType winType, bool humanWon, std::function<void()> onDone) override {
        Go("RoundOver " + std::to_string(static_cast<int>(winType)) + (humanWon ? " won" : " lost"), std::move(onDone));
    }
    void OpenRoundResult(bool humanWon, int score, WinType winType, int roundNumber,
                         std::function<void()> onNext) override {
        Go("RoundResult " + std::string(humanWon ? "won " : "lost ") + std::to_string(score) + " " +
               std::to_string(static_cast<int>(winType)) + " " + std::to_string(roundNumber),
           std::move(onNext));
    }
    void OpenTie(std::function<void()> onNext) override { Go("Tie", std::move(onNext)); }
    void OpenConfirm(const std::string& title, const std::string& message, std::function<void()> onConfirm) override {
        calls.push_back("Confirm " + title + " | " + message);
        pending.push_back(std::move(onConfirm));
    }
    void ShowMessage(const std::string& text) override { calls.push_back("Message " + text); }
    void ShowBubble(bool human, const std::string& text, float) override {
        calls.push_back(std::string("Bubble ") + (human ? "human " : "computer ") + text);
    }
    void CloseTableOpenHome() override {
        calls.push_back("Home");
        tableOpen = false;
    }
    bool IsTableOpen() const override { return tableOpen; }

private:
    void Go(std::string call, std::function<void()> next) {
        calls.push_back(std::move(call));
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
