#include "game/startup/GameShell.h"

#include "engine/base/Application.h"
#include "engine/base/PlatformLog.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "framework/core/events/EventSystem.h"
#include "framework/res/TableMgr.h"
#include "game/ai/ComputerSeatRegistration.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/GameTables.h"
#include "game/data/GameplayMgr.h"
#include "game/debug/HeadlessTable.h"
#include "game/match/GinGameManager.h"
#include "game/match/MatchRecords.h"
#include "game/meta/MetaStartup.h"
#include "game/meta/ThemeMgr.h"
#include "game/startup/GameMgr.h"
#include "game/data/LogoPanel.h"
#include "game/startup/NetworkCheckController.h"
#include "game/startup/StartupStages.h"
#include "game/steering/MatchSteeringRegistration.h"

namespace gin {

namespace {

// Reports the first dealt round once, then removes itself; in the quick start it also ends the run.
class DealtRoundWatcher : public engine::MonoBehaviour {
    ENGINE_COMPONENT(DealtRoundWatcher)
protected:
    void Update() override {
        const Round* round = GinGameManager::S().GetRound();
        // Both hands must hold exactly ten cards, so a deal in progress, say 10 and 7, is passed
        // over and looked at again on the next frame.
        if (!round || round->hands[0].size() != 10 || round->hands[1].size() != 10) return;
        StartupStages::Mark("round dealt");
        if (LogoPanel::s_QuickStart) engine::Application::Quit();
        // The object goes away after one report; if it kept polling, the next frame with two
        // ten-card hands would mark the same stage again and log an error.
        engine::Object::Destroy(gameObject());
    }
};

void OnRemoteFinished(std::function<void()> handler) {
    struct Holder {
        std::function<void()> fn;
        void On(int, const vantor::EventParams&) { fn(); }
    };
    // The event bus gets a raw pointer to a holder, so the holders are kept in a static list and
    // never removed. Holding each through a unique_ptr keeps its address fixed when the vector
    // grows.
    static std::vector<std::unique_ptr<Holder>> holders;
    holders.push_back(std::make_unique<Holder>(Holder{std::move(handler)}));
    vantor::EventSystem::S().Register(vantor::SDKEventID::OnFirebaseRemoteFinish,
                                      vantor::OnEvent(holders.back().get(), &Holder::On));
}

void OnTableOpened(vantor::AbstractPanel* panel) {
    StartupStages::Mark("table open");
    if (panel) engine::PlatformLog::Info("[Startup] the gaming panel opened");
    if (!panel) {
        // No gaming panel to open yet: a table built in code takes its place.
        engine::PlatformLog::Info("[Startup] the gaming panel could not open; a table built in code stands in");
        // Static, because the table has to outlive this call; the hook returns while the match
        // goes on.
        static HeadlessTable table;
        if (!table.BuildInScene()) {
            engine::PlatformLog::Error("[Startup] the card templates are missing; no table");
            // Leaves before the watcher is created, since without a table no round will be dealt
            // here.
            return;
        }
        GinGameManager::S().OpenTableFromSave(GameplayMgr::TargetMatchScore());
    }
    engine::GameObject::Create("[Startup]/DealtRoundWatcher")->AddComponent<DealtRoundWatcher>();
}

}  // namespace

void InstallGameShell() {
    engine::ComponentRegistry::Get().Register<DealtRoundWatcher>();
    // The match is steered and the computer seat runs its brains, as in every game.
    RegisterMatchSteering();
    RegisterComputerSeat();

    TDGinRummyCardConfigTable::RemoteHooks tables;
    tables.remoteFetched = [] { return ClientRemoteConfigMgr::S().getRemoteSuccess(); };
    tables.matchedRoundWinRateABConfig = [] { return ClientRemoteConfigMgr::S().GetMatchedRoundWinRateABConfig(); };
    tables.onRemoteConfigFinished = OnRemoteFinished;
    tables.readTables = [](std::vector<vantor::TDTableMetaData> list) {
        // The read runs as a coroutine on the game manager, whose object survives scene changes.
        // The list is moved along because the lambda's own copy ends with the call; without a game
        // manager nothing is read.
        if (GameMgr* game = GameMgr::S()) game->StartCoroutine(vantor::TableMgr::S().ReadAll(std::move(list), [] {}));
    };
    TDGinRummyCardConfigTable::SetRemoteHooks(tables);

    // A reference, so that the assignments below land in the shell's own hook table and not in a
    // copy.
    GameplayMgr::Hooks& h = GameplayMgr::hooks();
    // Asking for the instance is enough: the first call creates the watcher and starts its checks.
    h.createNetworkWatcher = [] { NetworkCheckController::S(); };
    h.initTheme = [] { ThemeMgr::S(); };
    h.initMatch = [] {
        GinGameManager::S().Init();
        GinPlayerManager::S();
    };
    h.initMeta = [] { MetaStartup::InitAll(); };
    h.saveRunningMatch = [] { GinGameManager::S().SaveGameState(); };
    h.meldHighlight = [](bool on) {
        if (on) GinGameManager::S().CheckAndHighlightMeldCards();
        else GinGameManager::S().ClearMeldHighlight();
    };
    h.tableOpened = OnTableOpened;
}

}  // namespace gin
