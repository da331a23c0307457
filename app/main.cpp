// The game executable: starts the engine and the framework, builds the first scene from its
// packaged description (its boot object preloads the data tables on the worker thread) and runs
// the frame loop in a window (SDL2) when a display is available, headless otherwise or with
// --headless. The loop runs until the game quits (the window's close button) or --frames N have
// passed; --screenshot FILE --frames N writes the frame after N frames to a PNG and quits.
#include <cstdio>
#include <memory>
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
#include "engine/fs/Paths.h"
#include "engine/platform/Backend.h"
#include "engine/platform/SdlBackend.h"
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
constexpr const char* kUsage = "usage: gin_rummy [--frames N] [--data-dir DIR] [--assets-dir DIR] [--headless] [--screenshot FILE]\n";

// The game's own flags, after the engine took its own.
struct GameOptions {
    bool headless = false;
    std::string screenshot;
};
bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--headless") {
            out.headless = true;
        } else if (args[i] == "--screenshot") {
            if (i + 1 >= args.size()) { error = "missing value after --screenshot"; return false; }
            out.screenshot = args[++i];
        } else {
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    return true;
}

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
    GameOptions game;
    if (!engine::Startup::ParseCommandLine(argc, argv, options, error) || !ParseGameOptions(options.rest, game, error)) {
        std::fprintf(stderr, "gin_rummy: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (!game.screenshot.empty() && options.frames <= 0) {
        std::fprintf(stderr, "gin_rummy: --screenshot needs --frames N (the frame to write)\n%s", kUsage);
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

    // A window when there is a display to show it on; headless otherwise.
    std::unique_ptr<engine::Backend> backend;
    if (!game.headless && engine::SdlBackend::DisplayAvailable()) {
        auto window = std::make_unique<engine::SdlBackend>();
        engine::WindowOptions window_options;
        window_options.title = "Gin Rummy";
        window_options.fontFile = engine::Paths::PackagedDataPath() + "/Fonts/DejaVuSans.ttf";
        if (window->Open(window_options)) backend = std::move(window);
    }
    if (!backend) {
        std::printf("gin_rummy: %s, running headless\n", game.headless ? "--headless given" : "no display available");
        std::fflush(stdout);
        backend = engine::MakeHeadlessBackend();
        backend->Open({});
    }
    engine::RunOptions run;
    run.maxFrames = options.frames;
    if (!game.screenshot.empty()) {
        run.screenshotFile = game.screenshot;
        run.screenshotFrame = options.frames;
    }
    const bool ran = engine::FrameLoop::Run(*backend, run);
    engine::Startup::Shutdown();
    backend->Close();
    const bool loaded = preloader && preloader->finished;
    engine::PlatformLog::Info(std::string("Gin Rummy: quit (data tables ") + (loaded ? "loaded" : "not loaded") + ")");
    return ran ? 0 : 1;
}
