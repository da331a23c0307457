#pragma once
// The start-up chain from the first scene to the gameplay shell. The first scene's `AppLoader`
// starts the application manager; `ApplicationMgr` fixes the engine settings and creates the game
// manager; `GameMgr` opens the logo panel and runs the start process (environment, tables,
// modules, login). When both the logo panel and the start process have reported that they are
// done, whichever comes last, the game manager hands over to `GameplayMgr::InitGameplay`, once.
// Main thread only; the tables are read on the table reader's worker thread.
#include <memory>

#include "engine/core/Component.h"
#include "framework/core/app/AbstractApplicationMgr.h"
#include "framework/core/app/ExecuteNode.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/res/ModuleBases.h"

namespace engine {
class GameObject;
}

namespace gin {

// Placed in the first scene: starts the application and then removes its own object.
class AppLoader : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AppLoader)
protected:
    void Awake() override;
    void Start() override;
};

class ApplicationMgr : public vantor::AbstractApplicationMgr<ApplicationMgr> {
public:
    static constexpr vantor::TMonoSingletonAttribute kMonoSingletonAttribute{"[App]/ApplicationMgr"};

protected:
    void InitThirdLibConfig() override;
    void InitAppEnvironment() override;
    void StartGame() override;
};

class GameMgr : public vantor::AbstractModuleMgr {
public:
    static constexpr float kLongScreenRatio = 2.0f;

    // The singleton: created on first use on an object of its own that survives scene changes.
    static GameMgr* S();
    static bool exists();

    void InitGameMgr();
    // A screen taller than twice its width moves the panel root's top edge down by the
    // long-screen offset.
    static void AppropriateLongScreen();
    void ShowLogoPanel();
    void OnLogoPanelFinish();
    void OnStartProcessFinish();
    int gameplayInitSchedule() const { return m_GameplayInitSchedule; }

protected:
    void OnActorAwake() override;
    void OnActorStart() override;
    void OnDestroy() override;

private:
    void TryStartGameplay();
    int m_GameplayInitSchedule = 0;
};

class StartProcessModule : public vantor::AbstractStartProcess {
    ENGINE_COMPONENT(StartProcessModule)
protected:
    void InitExechuteContainer() override;
};

class InitEnvironmentNode : public vantor::ExecuteNode {
public:
    void OnBegin() override;
};

class TableModule;
class LoadTableNode : public vantor::ExecuteNode {
public:
    void OnBegin() override;
    void OnExecute() override;

private:
    TableModule* m_TableModule = nullptr;
};

class InitModuleNode : public vantor::ExecuteNode {
public:
    void OnBegin() override;
};

class LoginNode : public vantor::ExecuteNode {
public:
    void OnExecute() override;
};

// Reads the 14 start-up tables when it is added (it does not follow language switches).
class TableModule : public vantor::AbstractModule {
public:
    bool m_IsTableLoadFinish = false;
    static std::string FormatTableName(const std::string& rawName, const std::string& key) { return rawName + "_" + key; }

protected:
    void OnComAwake() override;
    void OnTableLoadFinish();
};

// Exists under its name; no behaviour of its own.
class InputModule : public vantor::AbstractModule {};

// Holds the panel root set in the scene; survives scene changes.
class UIRootMgr : public vantor::TMonoSingleton<UIRootMgr> {
public:
    engine::Ref<engine::GameObject> m_PanelRoot;

protected:
    void Awake() override;
};

// The component types of the start-up (the loader, the logo panel, the start process).
void RegisterStartupComponents();

}  // namespace gin
