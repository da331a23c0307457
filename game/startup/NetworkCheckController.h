#pragma once
// The network watcher: checks the internet reachability at once and then every 20 seconds of
// game time. The second check in a row without a connection asks for the warning panel (and every
// later one while the connection stays away); a check with a connection replaces an open warning
// or failure panel by the success panel.
#include "engine/core/Coroutine.h"
#include "framework/res/ModuleBases.h"

namespace gin {

class NetworkCheckController : public vantor::AbstractModuleMgr {
public:
    // The watcher, created (and its check started) on first use.
    static NetworkCheckController* S();

    bool m_NetworkWarn = false;
    float m_CheckNetworkInterval = 20.0f;
    bool isNetworkPanelShowing = false;

    // 0 not reachable, 1 through the mobile network, 2 through a local network.
    static int GetNetState();
    void CheckNetworkState();

protected:
    void OnDestroy() override;

private:
    engine::Routine CheckLoop();
};

}  // namespace gin
