/*
 * Opens the match's panels through the panel manager and keeps the match moving when one cannot
 * open. Most openers wrap their continuation with Once, then give it to OpenOrContinue both as a
 * panel argument and as the fallback, so whichever side calls first wins. InstallMatchPanels
 * registers the component types and publishes the one static instance through which the match
 * reaches these methods.
 */
#include "game/ui/match/MatchPanelsUI.h"

#include <any>
#include <memory>

#include "engine/core/Template.h"
#include "framework/ui/AbstractPage.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"
#include "game/data/UIID.h"
#include "game/cards/Hand.h"
#include "game/cards/TableDriver.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "game/ui/match/GameEndPanel.h"
#include "game/ui/match/ResultPanelKit.h"
#include "game/ui/match/ResultPanelServices.h"
#include "game/ui/match/RoundOverPanel.h"
#include "game/ui/match/RoundResultPanel.h"

namespace gin {

namespace {

using vantor::AbstractPanel;
using vantor::PanelType;
using vantor::UIArgs;
using vantor::UIMgr;

// Opens `id`; `onOpened` with the open panel. When the panel is not registered or its template
// fails to load, `onMissing` runs instead, so the match goes on.
void OpenOrContinue(UIID id, PanelType type, UIArgs args, std::function<void(AbstractPanel*)> onOpened,
                    std::function<void()> onMissing) {
    // An id without a table entry never reaches the manager: the fallback runs before this
    // function returns, so callers must be ready for their continuation to run inside the Open
    // call.
    if (!vantor::UIDataTable::Get(id)) {
        if (onMissing) onMissing();
        return;
    }
    UIMgr::S()->OpenPanel(
        id, type,
        [onOpened = std::move(onOpened), onMissing = std::move(onMissing)](AbstractPanel* panel) {
            // A null panel stands for a failed open. Just one of the two callbacks runs, and
            // either may be empty.
            if (panel) {
                if (onOpened) onOpened(panel);
            } else if (onMissing) {
                onMissing();
            }
        },
        args);
}

// An action shared by the open arguments and the missing-panel path: it runs once at most.
IMatchPanels::Action Once(IMatchPanels::Action action) {
    // An empty action stays empty instead of becoming a wrapper, so the `if (opened)` and `if
    // (done)` tests further down still work.
    if (!action) return nullptr;
    // Copying a std::function copies its captures, so the action sits behind a shared pointer: all
    // copies of the wrapper then use up the same single action.
    auto shared = std::make_shared<IMatchPanels::Action>(std::move(action));
    return [shared] {
        // The action is taken out and the slot emptied before the call. If the action leads back
        // to this wrapper while it runs, the second call finds nothing and returns.
        IMatchPanels::Action run = std::move(*shared);
        *shared = nullptr;
        if (run) run();
    };
}

UIMatchPanels& Instance() {
    // Built on first use and kept until the program ends, so the pointer handed to SetCurrent does
    // not dangle.
    static UIMatchPanels panels;
    return panels;
}

}  // namespace

void UIMatchPanels::OpenBeforeGaming(Action onClosed) {
    Action next = Once(std::move(onClosed));
    OpenOrContinue(UIID::BeforeGamingPanel, PanelType::Auto, {next}, nullptr, next);
}

void UIMatchPanels::OpenRoundOver(const RoundSettlementData& settlement, Action onOpened, Action onDone) {
    Action done = Once(std::move(onDone));
    Action opened = Once(std::move(onOpened));
    // The two continuations have different moments: `opened` runs as soon as the panel is there,
    // while `done` travels with the arguments for the panel to call. The human's hand comes first
    // in the vector, the opponent's second.
    OpenOrContinue(
        UIID::RoundOverPanel, PanelType::Auto,
        {std::vector<Hand*>{GinGameManager::S().ThisPlayerHand(), GinGameManager::S().OtherPlayerHand()}, settlement, done},
        [opened](AbstractPanel*) {
            if (opened) opened();
        },
        [opened, done] {
            // With no panel both steps still run, in the order they would have with one: first
            // opened, then done.
            if (opened) opened();
            if (done) done();
        });
}

void UIMatchPanels::OpenDailyTaskFinish(int, int, const std::vector<int>&, Action onContinue) {
    if (onContinue) onContinue();
}

void UIMatchPanels::OpenAddExp(int, int, bool, WinType, int, Action onContinue) {
    if (onContinue) onContinue();
}

void UIMatchPanels::OpenDayStreak(Action onContinue) {
    if (onContinue) onContinue();
}

void UIMatchPanels::OpenRoundResult(const RoundSettlementData& s, Action onNext) {
    Action next = Once(std::move(onNext));
    OpenOrContinue(UIID::RoundResultPanel, PanelType::Auto,
                   {s.winner, s.loser, s.totalScore, static_cast<int>(s.winType), s.curRoundNum, next}, nullptr, next);
}

void UIMatchPanels::OpenGameEnd(Action onOpened) {
    Action opened = Once(std::move(onOpened));
    // One closure serves both outcomes, so the round result panel is closed whether or not the
    // match end panel opened, and it is closed before the continuation runs.
    auto closeResult = [opened] {
        UIMgr::S()->ClosePanelAsUIID(UIID::RoundResultPanel);
        if (opened) opened();
    };
    OpenOrContinue(UIID::GameEndPanel, PanelType::Auto, {}, [closeResult](AbstractPanel*) { closeResult(); }, closeResult);
}

void UIMatchPanels::OpenTie(Action onNext) {
    Action next = Once(std::move(onNext));
    OpenOrContinue(UIID::TiePanel, PanelType::Top, {next}, nullptr, next);
}

void UIMatchPanels::OpenConfirm(const std::string& title, const std::string& message, Action onConfirm) {
    // Without the dialog nothing is confirmed: the player stays in the match.
    OpenOrContinue(UIID::ConfirmPanel, PanelType::Top, {title, message, std::move(onConfirm)}, nullptr, nullptr);
}

void UIMatchPanels::ShowMessage(const std::string& textKey) { vantor::FloatMessage::S().ShowMsg(resultkit::Lang(textKey)); }

void UIMatchPanels::ShowBubble(bool human, const std::string& textKey, const std::string& argument, float seconds) {
    ISeatViews::Current().ShowBubble(human, textKey, argument, seconds);
}

void UIMatchPanels::CloseTableOpenHome() {
    UIMgr::S()->ClosePanelAsUIID(UIID::GamingPanel);
    UIMgr::S()->OpenPanel(UIID::HomePanel);
}

bool UIMatchPanels::CanSaveNow() const {
    // The manager may be null here. In that case just the live HUD component can make the table
    // count as open, and the logo panel counts as absent.
    UIMgr* mgr = UIMgr::Current();
    // The table's HUD counts as open when the panel manager holds it or its component is live.
    const bool tableOpen = (mgr && mgr->FindPanel(UIID::GamingPanel)) || IGamingPanel::Current();
    // An open logo panel rules out saving even while the table is open.
    return tableOpen && !(mgr && mgr->FindPanel(UIID::LogoPanel));
}

void RegisterResultPanelComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<RoundOverPanel>();
    registry.Register<RoundResultPanel>();
    registry.Register<TiePanel>();
    registry.Register<GameEndPanel>();
    registry.Register<ConfirmPanel>();
}

void InstallMatchPanels() {
    // The types are registered before the instance is published, so a match that gets the instance
    // finds them known.
    RegisterResultPanelComponents();
    IMatchPanels::SetCurrent(&Instance());
}

// Drops the instance pointer but leaves the component types registered.
void UninstallMatchPanels() { IMatchPanels::SetCurrent(nullptr); }

}  // namespace gin
