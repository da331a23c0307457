/*
 * Brings the application from its first scene to running gameplay. The loader starts the
 * application manager, whose game step creates the game manager and initialises it. From there two
 * paths run side by side: the logo panel, and a start process made of nodes for environment,
 * tables, modules and login. Each path reports its end through a callback that raises one shared
 * counter, and gameplay opens once both have reported, whichever comes first.
 */
#include "game/startup/GameMgr.h"

#include "engine/base/Application.h"
#include "engine/base/PlatformLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "framework/core/random/RandomHelper.h"
#include "framework/res/I18Mgr.h"
#include "framework/res/ResMgr.h"
#include "framework/res/TableMgr.h"
#include "framework/sdk/ads/AdsMgr.h"
#include "framework/sdk/services/SdkServices.h"
#include "framework/sdk/services/SdkTables.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIRoot.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/Define.h"
#include "game/data/GameTables.h"
#include "game/data/GameplayMgr.h"
#include "game/data/UIDataModule.h"
#include "game/data/UIID.h"
#include "game/data/LogoPanel.h"
#include "game/startup/StartupStages.h"

namespace gin {

// ---- the loader and the application manager --------------------------------------------------------

void AppLoader::Awake() {
    vantor::Log::i("Init[ApplicationMgr]");
    StartupStages::Mark("first scene");
    if (ApplicationMgr* app = ApplicationMgr::S()) app->StartApp();
}

// The loader's work is done in Awake, so its object removes itself here.
void AppLoader::Start() { engine::Object::Destroy(gameObject()); }

void ApplicationMgr::InitThirdLibConfig() {
    engine::Application::multiTouchEnabled = false;
    // A quick start leaves the frame rate as it was; the other settings apply either way.
    if (!LogoPanel::s_QuickStart) engine::Application::targetFrameRate = 60;
    engine::Application::runInBackground = false;
    engine::Application::vSyncCount = 0;
    vantor::PylonMgr::Init();
    engine::Tweens::SetLogLevel(engine::TweenLogLevel::Error);
    engine::Tweens::SetDefaultEase(engine::Ease::Linear);
}

void ApplicationMgr::InitAppEnvironment() { engine::Application::sleepTimeout = -1; }

void ApplicationMgr::StartGame() {
    if (GameMgr* game = GameMgr::S()) game->InitGameMgr();
}

// ---- the game manager ------------------------------------------------------------------------------

namespace {
engine::Ref<GameMgr> g_GameMgr;
}

// Creates the manager on first use, on an object that outlives scene loads. Once the application
// is quitting no new one is made and the result can be null, so callers test the pointer; an
// instance that still exists is returned even then.
GameMgr* GameMgr::S() {
    if (GameMgr* g = g_GameMgr.get()) return g;
    if (vantor::MonoSingleton::isApplicationQuit()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("[Game]/GameMgr");
    go->set_dontDestroyOnLoad(true);
    g_GameMgr = go->AddComponent<GameMgr>();
    return g_GameMgr.get();
}

bool GameMgr::exists() { return g_GameMgr.get() != nullptr; }

void GameMgr::OnActorAwake() { ShowLogoPanel(); }

void GameMgr::OnActorStart() {
    StartProcessModule* process = AddMonoCom<StartProcessModule>();
    if (process) process->SetFinishListener([this] { OnStartProcessFinish(); });
}

void GameMgr::OnDestroy() {
    // The global is cleared only when it refers to this instance, so destroying another one does
    // not drop the live manager.
    if (g_GameMgr.get() == this) g_GameMgr = nullptr;
    vantor::AbstractModuleMgr::OnDestroy();
}

void GameMgr::InitGameMgr() {
    vantor::Log::i("Init[GameMgr]");
    AppropriateLongScreen();
    ClientRemoteConfigMgr::S().Init();
    vantor::ClientPushMgr::Init(true);
    StartupStages::Mark("game manager");
}

void GameMgr::AppropriateLongScreen() {
    // Both sides are cast before dividing, as an integer division would cut the ratio: 2400 by
    // 1080 gives 2.22, not 2.
    const float ratio = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    // Written as a negated test so that the NaN from a 0 by 0 screen also returns, as does a ratio
    // equal to the limit.
    if (!(ratio > kLongScreenRatio)) return;
    vantor::UIMgr* ui = vantor::UIMgr::S();
    vantor::UIRoot* root = ui ? ui->uiRoot() : nullptr;
    auto* rect = root && root->panelRoot() ? dynamic_cast<engine::RectTransform*>(root->panelRoot()) : nullptr;
    if (!rect) return;
    const engine::Vector2 offset = rect->offsetMax();
    // The y value is replaced rather than reduced, so a second call leaves the same layout; x
    // keeps what it had.
    rect->set_offsetMax({offset.x, -static_cast<float>(Define::LONG_SCREEN_OFFSET_TOP)});
}

void GameMgr::ShowLogoPanel() {
    // Registration comes first because the next step opens the panel by its id.
    UIDataModule::RegisterStaticPanel();
    if (vantor::UIMgr* ui = vantor::UIMgr::S())
        ui->OpenTopPanel(UIID::LogoPanel, nullptr, {std::function<void()>([this] { OnLogoPanelFinish(); })});
}

void GameMgr::OnLogoPanelFinish() {
    StartupStages::Mark("logo shown");
    ++m_GameplayInitSchedule;
    TryStartGameplay();
}

void GameMgr::OnStartProcessFinish() {
    StartupStages::Mark("start process done");
    ++m_GameplayInitSchedule;
    TryStartGameplay();
}

// Called at the end of both paths. The first report brings the counter to 1 and returns here; the
// second brings it to 2 and goes on. Without this wait gameplay could open before the tables are
// read or while the logo is still showing. The initialised check keeps a further report from
// opening gameplay twice.
void GameMgr::TryStartGameplay() {
    if (m_GameplayInitSchedule <= 1) return;
    GameplayMgr* shell = GameplayMgr::S();
    if (!shell || shell->gameplayInitialised()) return;
    StartupStages::Mark("gameplay shell");
    shell->InitGameplay();
}

// ---- the start process --------------------------------------------------------------------------

void StartProcessModule::InitExechuteContainer() {
    // The order carries dependencies: the resource manager is set up before tables are read, and
    // the tables before the modules are added.
    Append(std::make_shared<InitEnvironmentNode>());
    Append(std::make_shared<LoadTableNode>());
    Append(std::make_shared<InitModuleNode>());
    Append(std::make_shared<LoginNode>());
}

void InitEnvironmentNode::OnBegin() {
    vantor::Log::i("ExecuteNode:InitEnvironmentNode");
    if (vantor::ResMgr* res = vantor::ResMgr::S()) res->InitResMgr();
    vantor::AppConfig::S().InitAppConfig();
    vantor::RandomHelper::SeedFromClock();
    StartupStages::Mark("environment");
    set_isFinish(true);
}

void LoadTableNode::OnBegin() {
    vantor::Log::i("ExecuteNode:LoadTableNode");
    if (GameMgr* game = GameMgr::S()) m_TableModule = game->AddCom<TableModule>();
}

void LoadTableNode::OnExecute() {
    // Reading runs in a coroutine, so OnBegin only starts it and this node stays unfinished,
    // checking the module's flag on each execute until it turns true.
    if (m_TableModule && m_TableModule->m_IsTableLoadFinish) set_isFinish(true);
}

void InitModuleNode::OnBegin() {
    vantor::Log::i("ExecuteNode:InitModuleNode");
    vantor::AdsMgr::S().Init();
    if (GameMgr* game = GameMgr::S()) {
        // The logo does not depend on this step: ShowLogoPanel registers the static panels itself,
        // through a static call.
        game->AddCom<UIDataModule>();
        game->AddCom<InputModule>();
    }
    StartupStages::Mark("modules");
    set_isFinish(true);
}

void LoginNode::OnExecute() {
    vantor::Log::i("ExecuteNode:LoginNode");
    set_isFinish(true);
}

// ---- the table module ---------------------------------------------------------------------------

void TableModule::OnComAwake() {
    vantor::TableConfig::preLoadTableArray =
        PreloadTableList(vantor::TDInactivePushMsgTable::metaData(), vantor::TDEventTokenTable::metaData());
    vantor::TableConfig::delayLoadTableArray.clear();
    // The flag is lowered before the coroutine starts. Lowering it afterwards could erase a
    // completion that had already arrived, and the load node would then wait forever.
    m_IsTableLoadFinish = false;
    if (vantor::AbstractActor* owner = actor())
        owner->StartCoroutine(vantor::TableMgr::S().PreReadAll([this] { OnTableLoadFinish(); }));
}

void TableModule::OnTableLoadFinish() {
    // This flag is how the load node learns that the tables are ready; nothing else is passed to
    // it.
    m_IsTableLoadFinish = true;
    StartupStages::Mark("tables read");
}

// ---- the UI root holder -------------------------------------------------------------------------

void UIRootMgr::Awake() {
    gameObject()->set_dontDestroyOnLoad(true);
}

// GameMgr is absent here because its accessor adds it to an object directly in code.
void RegisterStartupComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<AppLoader>();
    registry.Register<LogoPanel>();
}

}  // namespace gin
