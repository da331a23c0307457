/*
 * Runs the logic object that belongs to the current scene and moves from one scene to the next.
 * ChangeScene starts a coroutine that waits, cleans the old logic, counts up, loads the engine
 * scene and then hands over to DoSceneLogic. Init has to fill the scene map first, because lookups
 * that find no entry do nothing. The game scene's controller registers itself from Awake, and
 * SceneGame passes event registration on to it, which in turn reaches its modules.
 */
#include "game/startup/SceneLogicMgr.h"

#include "engine/base/PlatformLog.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/time/Time.h"
#include "framework/ui/UIMgr.h"
#include "game/data/UIID.h"

namespace gin {

const char* SceneName(SceneEnum scene) { return scene == SceneEnum::Home ? "Home" : "GameScene"; }

void SceneHome::OnSceneLoaded(const SceneArgs&) {
    m_SceneLoadSuccess = true;
    vantor::EventSystem::S().Send(vantor::EventID::OnSceneLoaded);
}

// A controller of another type leaves the pointer null, which is why the load and clean steps test
// it before use.
void SceneGame::OnSceneCtrllerInited(ISceneCtrller* ctrller) { m_Ctrller = dynamic_cast<SceneGameCtrller*>(ctrller); }

void SceneGame::OnSceneLoaded(const SceneArgs&) {
    if (m_Ctrller) m_Ctrller->RegisterEvts();
    if (vantor::UIMgr* ui = vantor::UIMgr::S()) ui->OpenPanel(UIID::WorldUIPanel);
    vantor::EventSystem::S().Register(vantor::EventID::OnCoinUpdate, vantor::OnEvent(this, &SceneGame::OnCoinUpdate));
}

void SceneGame::OnSceneClean() {
    if (m_Ctrller) m_Ctrller->UnRegisterEvts();
}

void SceneGameCtrller::Awake() {
    if (SceneLogicMgr* mgr = SceneLogicMgr::S()) mgr->RegisterSceneCtrller(this, SceneEnum::GameScene);
}
void SceneGameCtrller::Start() {
    for (auto& m : m_LstModules) m->Init(this);
}
void SceneGameCtrller::Update() {
    for (auto& m : m_LstModules) m->Tick(engine::Time::deltaTime());
}
void SceneGameCtrller::OnDestroy() {
    for (auto& m : m_LstModules) m->Clean();
}
void SceneGameCtrller::RegisterEvts() {
    for (auto& m : m_LstModules) m->RegisterEvts();
}
void SceneGameCtrller::UnRegisterEvts() {
    for (auto& m : m_LstModules) m->UnRegisterEvts();
}

void SceneLogicMgr::Init() {
    m_DicScenes[static_cast<int>(SceneEnum::Home)] = std::make_unique<SceneHome>();
    m_DicScenes[static_cast<int>(SceneEnum::GameScene)] = std::make_unique<SceneGame>();
    m_GameStarted = false;
    m_CurSceneEnum = SceneEnum::Home;
    // Also moves m_CurScene onto the new Home object; after a repeated Init the pointer would
    // otherwise still name an object the map has just destroyed.
    DoSceneLogic(SceneEnum::Home, {});
}

void SceneLogicMgr::DoSceneLogic(SceneEnum type, const SceneArgs& args) {
    // Has to be saved before the next line overwrites it. Going from Home to GameScene leaves Home
    // as the last scene.
    m_LastSceneEnum = m_CurSceneEnum;
    m_CurSceneEnum = type;
    auto it = m_DicScenes.find(static_cast<int>(type));
    if (it == m_DicScenes.end()) return;
    // The map keeps ownership; m_CurScene only borrows the object.
    m_CurScene = it->second.get();
    m_CurScene->OnSceneLoaded(args);
}

void SceneLogicMgr::RegisterSceneCtrller(ISceneCtrller* ctrller, SceneEnum type) {
    auto it = m_DicScenes.find(static_cast<int>(type));
    if (it != m_DicScenes.end()) it->second->OnSceneCtrllerInited(ctrller);
}

void SceneLogicMgr::CleanCurrentScene() {
    if (m_CurScene) m_CurScene->OnSceneClean();
}

void SceneLogicMgr::TickSceneLogic(float deltaTime) {
    if (m_CurScene) m_CurScene->OnSceneTick(deltaTime);
}

void SceneLogicMgr::Update() { TickSceneLogic(engine::Time::deltaTime()); }

void SceneLogicMgr::ChangeScene(SceneEnum type, bool additive, const SceneArgs& args) {
    if (m_Loading) return;
    // Set before the coroutine starts, so a second request during the half-second wait is already
    // dropped.
    m_Loading = true;
    StartCoroutine(LoadRoutine(type, additive, args));
}

// The arguments are taken by value because the caller's vector may be gone by the time the
// coroutine resumes.
engine::Routine SceneLogicMgr::LoadRoutine(SceneEnum type, bool additive, SceneArgs args) {
    co_await engine::WaitForSeconds(0.5f);
    // The old logic is cleaned only after the wait, so it keeps its events for that half second.
    CleanCurrentScene();
    m_ProgressCount = 0;
    // The engine loads a scene in one step, so the load is at once past 85 %: the count runs on
    // by 2 at the end of every frame while it is at most 100, and the scene activates once it is
    // above.
    while (true) {
        co_await engine::EndOfFrame();
        // The count goes 0, 2, 4 and so on: the 51st frame end raises it from 100 to 102, and the
        // 52nd leaves the loop.
        if (m_ProgressCount > 100) break;
        m_ProgressCount += 2;
    }
    const std::string path = std::string("Scenes/") + SceneName(type);
    if (!engine::Scene::Get().LoadScene(path, additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single))
        engine::PlatformLog::Error("[SceneLogicMgr] the scene \"" + path + "\" could not be loaded");
    // Cleared before the new logic runs, so that logic can itself ask for another scene change
    // without being ignored.
    m_Loading = false;
    DoSceneLogic(type, args);
}

engine::Routine SceneLogicMgr::UnloadAdditiveLevelScene(SceneEnum nextType, SceneArgs args) {
    CleanCurrentScene();
    co_await engine::EndOfFrame();
    DoSceneLogic(nextType, args);
}

void RegisterSceneComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<SceneGameCtrller>();
    registry.Register<SceneHomeCtrller>();
}

}  // namespace gin
