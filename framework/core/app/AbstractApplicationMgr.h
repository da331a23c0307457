#pragma once
// The application's one manager object and the per-frame hook for code that is not a component.
//
// AbstractApplicationMgr<T> starts the application through a fixed sequence of hooks
// (StartApp) and turns the engine's application notifications into engine events on the global
// bus, so that the rest of the system listens to EngineEventID keys instead of being a
// component itself:
//   focus changed   OnApplicationFocusChange (1000002) [focus], then
//                   OnAfterApplicationFocusChange (1000005) [focus]
//   pause changed   OnApplicationPauseChange (1000003) [paused], then
//                   OnAfterApplicationPauseChange (1000004) [paused]
//   quit            MonoSingleton::isApplicationQuit becomes true, then OnApplicationQuit (1000006) []
// The after-change event goes out only when every listener of the change event has returned; a
// listener that throws ends that notification there (the failure is logged).
//
// The game's manager derives as `class ApplicationMgr : public AbstractApplicationMgr<ApplicationMgr>`
// with the scene path "[App]/ApplicationMgr" and fills the hooks.
#include <mutex>
#include <vector>

#include "engine/math/Vector.h"

#include "framework/core/base/ERunner.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/base/Run.h"

namespace vantor {

// The parts of the shell that do not depend on the manager's type.
class ApplicationShell {
public:
    // The language set-up that StartApp runs first. The language manager lives in a layer above
    // this one, so the application wires it at start-up: SetLanguageInit([] { I18Mgr::S().Init(); }).
    static void SetLanguageInit(Run<> init);
    static void InitLanguage();

    // Connects framework services that lower parts reach through seams: the saved data's
    // auto-save timer runs on the framework Timer's unscaled clock (Timer::Post2Really, created
    // on first use). StartApp does this first; call it earlier when auto-save may be enabled
    // before StartApp. Safe to call more than once.
    static void InstallFrameworkSeams();

    // The notifications, as events on the global bus (see above).
    static void SendFocusChange(bool focusStatus);
    static void SendPauseChange(bool pauseStatus);
    static void SendQuit();
};

template <class T>
class AbstractApplicationMgr : public TMonoSingleton<T> {
public:
    // Called every frame / on every immediate-mode GUI pass when set.
    Run<> onApplicationUpdate;
    Run<> onApplicationOnGUI;

    // Starts the application, each step after the previous one has returned: the language
    // (ApplicationShell::SetLanguageInit), InitThirdLibConfig, InitAppEnvironment, StartGame.
    // Nothing is caught: a failing hook ends the start there. The framework seams are connected
    // before the first step.
    void StartApp() {
        ApplicationShell::InstallFrameworkSeams();
        ApplicationShell::InitLanguage();
        InitThirdLibConfig();
        InitAppEnvironment();
        StartGame();
    }

    // The immediate-mode GUI pass; the engine has none, so whoever draws one calls this.
    void OnGUI() {
        if (onApplicationOnGUI) ERunner::Run(onApplicationOnGUI);
    }

protected:
    virtual void InitThirdLibConfig() {}  // engine settings and outside libraries
    virtual void InitAppEnvironment() {}  // the run environment (keep the screen awake, ...)
    virtual void StartGame() {}           // create and start the game

    void Update() override {
        if (onApplicationUpdate) ERunner::Run(onApplicationUpdate);
    }
    void OnApplicationFocus(bool focusStatus) override { ApplicationShell::SendFocusChange(focusStatus); }
    void OnApplicationPause(bool pauseStatus) override { ApplicationShell::SendPauseChange(pauseStatus); }
    void OnApplicationQuit() override { ApplicationShell::SendQuit(); }
};

// A per-frame callback for code that is not a component. Handlers are called in the order of
// adding, inside one guard: a handler that throws is logged and the handlers after it wait for
// the next frame; nothing is removed. Adding and removing are safe from any thread.
class AppLoopMgr : public TMonoSingleton<AppLoopMgr> {
public:
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[App]/AppLoopMgr"};

    class UpdateEvent {
    public:
        UpdateEvent& operator+=(Run<>::Handler h);
        UpdateEvent& operator-=(const Run<>::Handler& h);
        bool empty() const;
        // The handlers as they are now.
        Run<> Snapshot() const;

    private:
        mutable std::mutex m_Lock;
        Run<> m_Handlers;
    };

    UpdateEvent onUpdate;

    void Update() override;
};

// An empty component base; kept for components that mark themselves as clients.
class AbstractClient : public engine::MonoBehaviour {};

// A settings asset with a list of colours.
struct ColorConfig {
    std::vector<engine::Color> colors;
};

}  // namespace vantor
