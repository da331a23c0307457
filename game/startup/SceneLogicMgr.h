#pragma once
// The scene framework: the game's two engine scenes ("Home", "GameScene"), a logic object for
// each, their controllers, and a load that holds the new scene back until a smoothed progress
// count has passed 100 (so even an instant load takes more than 50 frames after its half-second
// wait). Screens change through panels; nothing in the game calls `Init` or `ChangeScene` yet.
// Main thread only.
#include <any>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/scene/MonoSingleton.h"

namespace gin {

enum class SceneEnum : int { Home = 0, GameScene = 1 };
const char* SceneName(SceneEnum scene);

using SceneArgs = std::vector<std::any>;

class ISceneCtrller {
public:
    virtual ~ISceneCtrller() = default;
};

class ISceneBase {
public:
    virtual ~ISceneBase() = default;
    virtual void OnSceneCtrllerInited(ISceneCtrller* ctrller) = 0;
    virtual void OnSceneLoaded(const SceneArgs& args) = 0;
    virtual void OnSceneReset() = 0;
    virtual void OnSceneTick(float deltaTime) = 0;
    virtual void OnSceneClean() = 0;
};

class SceneGameCtrller;
class IGameModule {
public:
    virtual ~IGameModule() = default;
    virtual void Init(SceneGameCtrller* controller) = 0;
    virtual void Tick(float deltaTime) = 0;
    virtual void Clean() = 0;
    virtual void RegisterEvts() = 0;
    virtual void UnRegisterEvts() = 0;
};

class SceneHome : public ISceneBase {
public:
    bool m_SceneLoadSuccess = false;
    void OnSceneCtrllerInited(ISceneCtrller*) override {}
    // Sends OnSceneLoaded (0) on the global bus.
    void OnSceneLoaded(const SceneArgs& args) override;
    void OnSceneReset() override {}
    void OnSceneTick(float) override {}
    void OnSceneClean() override {}
};

class SceneGame : public ISceneBase {
public:
    SceneGameCtrller* m_Ctrller = nullptr;
    void OnSceneCtrllerInited(ISceneCtrller* ctrller) override;
    // The controller's events, the world UI panel, the coin listener.
    void OnSceneLoaded(const SceneArgs& args) override;
    void OnSceneReset() override {}
    void OnSceneTick(float) override {}
    void OnSceneClean() override;
    void OnCoinUpdate(int, const vantor::EventParams&) {}
};

class SceneGameCtrller : public engine::MonoBehaviour, public ISceneCtrller {
    ENGINE_COMPONENT(SceneGameCtrller)
public:
    SceneGameCtrller() = default;
    SceneGameCtrller(const SceneGameCtrller&) : engine::MonoBehaviour(), ISceneCtrller() {}
    std::vector<std::shared_ptr<IGameModule>> m_LstModules;
    void RegisterEvts();
    void UnRegisterEvts();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

class SceneHomeCtrller : public engine::MonoBehaviour, public ISceneCtrller {
    ENGINE_COMPONENT(SceneHomeCtrller)
};

class SceneLogicMgr : public vantor::TMonoSingleton<SceneLogicMgr> {
public:
    SceneEnum CurSceneEnum() const { return m_CurSceneEnum; }
    SceneEnum LastSceneEnum() const { return m_LastSceneEnum; }
    ISceneBase* CurScene() const { return m_CurScene; }
    bool loading() const { return m_Loading; }
    int progressCount() const { return m_ProgressCount; }

    void Init();
    // Ignored while a load is under way.
    void ChangeScene(SceneEnum type, bool additive, const SceneArgs& args);
    void RegisterSceneCtrller(ISceneCtrller* ctrller, SceneEnum type);
    void DoSceneLogic(SceneEnum type, const SceneArgs& args);
    // The engine unloads no single additive scene: the current logic is cleaned and, a frame
    // later, the next one runs.
    engine::Routine UnloadAdditiveLevelScene(SceneEnum nextType, SceneArgs args);
    void CleanCurrentScene();
    void TickSceneLogic(float deltaTime);

protected:
    void Update() override;

private:
    engine::Routine LoadRoutine(SceneEnum type, bool additive, SceneArgs args);

    SceneEnum m_CurSceneEnum = SceneEnum::Home;
    SceneEnum m_LastSceneEnum = SceneEnum::Home;
    ISceneBase* m_CurScene = nullptr;
    std::map<int, std::unique_ptr<ISceneBase>> m_DicScenes;
    bool m_GameStarted = false;
    bool m_Loading = false;
    int m_ProgressCount = 0;
};

void RegisterSceneComponents();

}  // namespace gin
