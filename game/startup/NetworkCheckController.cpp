/*
 * Polls the internet reachability from a coroutine on an object that survives scene changes, and
 * opens or closes the network panels to match. The instance is created on first use, and
 * m_NetworkWarn carries the result of one check over to the next.
 */
#include "game/startup/NetworkCheckController.h"

#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "framework/ui/UIMgr.h"
#include "game/data/UIID.h"

namespace gin {

namespace {
engine::Ref<NetworkCheckController> g_Instance;
}

NetworkCheckController* NetworkCheckController::S() {
    if (NetworkCheckController* n = g_Instance.get()) return n;
    engine::GameObject* go = engine::GameObject::Create("Singleton of NetworkCheckController");
    go->set_dontDestroyOnLoad(true);
    g_Instance = go->AddComponent<NetworkCheckController>();
    g_Instance->StartCoroutine(g_Instance->CheckLoop());
    return g_Instance.get();
}

void NetworkCheckController::OnDestroy() {
    // Clears the pointer only if it still names this instance, so destroying another one leaves
    // the current watcher reachable.
    if (g_Instance.get() == this) g_Instance = nullptr;
    vantor::AbstractModuleMgr::OnDestroy();
}

int NetworkCheckController::GetNetState() { return static_cast<int>(engine::Application::internetReachability()); }

engine::Routine NetworkCheckController::CheckLoop() {
    while (true) {
        CheckNetworkState();
        // The interval is read again on each pass, so a changed value counts from the next wait
        // on.
        co_await engine::WaitForSeconds(m_CheckNetworkInterval);
    }
}

void NetworkCheckController::CheckNetworkState() {
    vantor::UIMgr* ui = vantor::UIMgr::S();
    if (!ui) return;
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        m_NetworkWarn = false;
        for (UIID shown : {UIID::NetWorkPanel, UIID::NetWorkFailPanel}) {
            if (!ui->FindPanel(shown)) continue;
            ui->ClosePanelAsUIID(shown);
            ui->OpenTopPanel(UIID::NetWorkSuccessPanel, nullptr);
        }
        return;
    }
    // The flag is tested before it is set below, so a first failed check at 0 s only arms it and
    // one at 20 s opens the panel. An open failure panel holds the warning back.
    if (!isNetworkPanelShowing && m_NetworkWarn && !ui->FindPanel(UIID::NetWorkFailPanel))
        ui->OpenTopPanel(UIID::NetWorkPanel, nullptr);
    m_NetworkWarn = true;
}

}  // namespace gin
