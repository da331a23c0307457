#include "app/GameStartup.h"

#include "engine/base/Application.h"
#include "engine/core/Template.h"
#include "game/data/GameplayMgr.h"
#include "game/data/LogoPanel.h"
#include "game/startup/GameMgr.h"
#include "game/startup/GameShell.h"
#include "game/startup/StartupStages.h"
#include "game/ui/match/MatchPanelsUI.h"

namespace gin {

void PrepareGameStartup(bool quickStart) {
    StartupStages::Mark("process start");
    if (quickStart) {
        LogoPanel::s_QuickStart = true;
        GameplayMgr::s_OpenTableDelay = 0.0f;
        engine::Application::targetFrameRate = 0;
    }
    RegisterStartupComponents();
    InstallGameShell();
    // The match's result panels over the panel manager (the templates' component types are
    // registered by now).
    InstallMatchPanels();
}

bool GameStartupReachedDealtTable() { return StartupStages::Has("round dealt"); }

}  // namespace gin
