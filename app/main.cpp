// The game executable: starts the engine and the framework, builds the first scene from its
// packaged description (its boot object preloads the data tables on the worker thread) and runs
// the frame loop. Headless for now: nothing is drawn; the loop runs until the game quits or
// --frames N have passed.
#include <cstdio>
#include <string>

#include "app/Product.h"
#include "engine/base/PlatformLog.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Startup.h"
#include "framework/core/app/AbstractApplicationMgr.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/text/Log.h"
#include "framework/core/threads/ThreadMgr.h"
#include "framework/res/AutoTranslation.h"
#include "framework/res/I18Mgr.h"
#include "framework/res/ResMgr.h"
#include "framework/res/TableMetaData.h"
#include "framework/res/TableMgr.h"
#include "framework/sdk/services/SdkTables.h"
#include "framework/ui/SpritesHandler.h"
#include "framework/ui/UIComponents.h"
#include "game/cards/CardComponents.h"
#include "game/cards/Deck.h"
#include "game/data/GameTables.h"
#include "game/ui/match/TableComponents.h"

namespace {

constexpr const char* kFirstScene = "Scenes/Launch";

// Reads the tables that start-up needs; the start-up chain takes over from here later.
class TablePreloader : public engine::MonoBehaviour {
    ENGINE_COMPONENT(TablePreloader)
public:
    bool finished = false;

protected:
    void Start() override {
        vantor::TableConfig::preLoadTableArray =
            gin::PreloadTableList(vantor::TDInactivePushMsgTable::metaData(), vantor::TDEventTokenTable::metaData());
        StartCoroutine(vantor::TableMgr::S().PreReadAll([this] {
            finished = true;
            vantor::Log::i("[Startup] data tables loaded: {0} experience levels, {1} ranks", gin::TDExpTable::count(),
                           gin::TDRankTable::count());
        }));
    }
};

}  // namespace

int main(int argc, char** argv) {
    gin::DeclareProduct();
    engine::Startup::Options options;
    std::string error;
    if (!engine::Startup::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "gin_rummy: %s\n", error.c_str());
        std::fprintf(stderr, "usage: gin_rummy [--frames N] [--data-dir DIR] [--assets-dir DIR]\n");
        return 2;
    }
    engine::Startup::Init();
    vantor::RegisterTranslationComponents();
    vantor::SpritesHandler::InstallSpriteLookup();
    vantor::RegisterUIComponents();
    gin::RegisterCardComponents();
    gin::RegisterStockComponents();
    gin::RegisterTableComponents();
    engine::PlatformLog::Info("Gin Rummy: start-up");
    vantor::AppConfig::S().InitAppConfig();
    vantor::ApplicationShell::SetLanguageInit([] { vantor::I18Mgr::S().Init(); });
    vantor::ApplicationShell::InstallFrameworkSeams();
    vantor::ThreadMgr::S();
    // The resource lists (packaged asset bundles, then downloaded ones) before anything loads.
    if (vantor::ResMgr* resources = vantor::ResMgr::S()) resources->InitResMgr();
    vantor::I18Mgr::S().Init();

    // The first scene: its objects start the game.
    engine::ComponentRegistry::Get().Register<TablePreloader>();
    if (!engine::Scene::Get().LoadScene(kFirstScene)) {
        engine::PlatformLog::Error(std::string("Gin Rummy: the first scene \"") + kFirstScene + "\" could not be loaded");
        return 1;
    }
    engine::Ref<TablePreloader> preloader = engine::Scene::Get().FindObjectOfType<TablePreloader>();

    engine::Engine::Run(options.frames);
    engine::Startup::Shutdown();
    const bool loaded = preloader && preloader->finished;
    engine::PlatformLog::Info(std::string("Gin Rummy: quit (data tables ") + (loaded ? "loaded" : "not loaded") + ")");
    return 0;
}
