#pragma once
// The match's panels over the panel manager: the settlement, round result, tie, match end and
// confirmation panels by UI id, messages as toasts, bubbles through the seat widgets. The
// post-round panels of the meta progression (task claim, experience, day streak) are not built:
// their steps continue at once. A panel whose template cannot be loaded does not stall the match:
// its continuation runs at once.
//
// `InstallMatchPanels()` registers the panels' component types and makes this the match's
// `IMatchPanels`; the start-up calls it once before the first match.
#include "game/match/MatchPanels.h"

namespace gin {

class UIMatchPanels final : public IMatchPanels {
public:
    void OpenBeforeGaming(Action onClosed) override;
    void OpenRoundOver(const RoundSettlementData& settlement, Action onOpened, Action onDone) override;
    void OpenDailyTaskFinish(int oldExp, int oldLevel, const std::vector<int>& taskIds, Action onContinue) override;
    void OpenAddExp(int oldExp, int oldLevel, bool humanWon, WinType winType, int streak, Action onContinue) override;
    void OpenDayStreak(Action onContinue) override;
    void OpenRoundResult(const RoundSettlementData& settlement, Action onNext) override;
    void OpenGameEnd(Action onOpened) override;
    void OpenTie(Action onNext) override;
    void OpenConfirm(const std::string& title, const std::string& message, Action onConfirm) override;
    void ShowMessage(const std::string& textKey) override;
    void ShowBubble(bool human, const std::string& textKey, const std::string& argument, float seconds) override;
    void CloseTableOpenHome() override;
    bool CanSaveNow() const override;
};

// Registers the result panels' component types (RoundOverPanel, RoundResultPanel, TiePanel,
// GameEndPanel, ConfirmPanel) and installs one UIMatchPanels as the match's panels.
void RegisterResultPanelComponents();
void InstallMatchPanels();
// Back to the driver's recording stand-in (tests).
void UninstallMatchPanels();

}  // namespace gin
