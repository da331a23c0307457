// The game executable: starts the engine and the framework, builds the first scene from its
// packaged description (its loader runs the start-up chain to the table) and runs the frame loop.
// The loop runs in a window (SDL2) when a display is available, headless otherwise or with
// --headless, until the game quits (the window's close button), a SIGINT or SIGTERM asks it to,
// or --frames N have passed; --screenshot FILE --frames N writes the frame after N frames to a
// PNG and quits. --quick-start zeroes the logo time and the delay before
// the table, unpaces the frames and ends the run once the first round is dealt (the start-up
// benchmark).
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameStartup.h"
#include "app/Product.h"
#include "app/QuitSignals.h"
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

// A folder given on the command line, from where the command was typed.
std::string Absolute(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    gin::CommandLine commandLine;
    std::string error;
    switch (gin::ParseCommandLine(argc, argv, commandLine, error)) {
        case gin::ParseOutcome::Help:
            std::fputs(gin::Usage("gin_rummy").c_str(), stdout);
            return gin::kExitHelp;
        case gin::ParseOutcome::Error:
            std::fprintf(stderr, "gin_rummy: %s\n%s", error.c_str(), gin::Usage("gin_rummy").c_str());
            return gin::kExitUsage;
        case gin::ParseOutcome::Run: break;
    }
    // From here a signal asks for a quit, which the frame loop carries out (at once when it comes
    // during start-up).
    gin::InstallQuitSignals();
    const engine::LogLevel logLevel = commandLine.verbose ? engine::LogLevel::All : engine::LogLevel::Warning;
    engine::PlatformLog::SetLevel(logLevel);
    gin::DeclareProduct();
    if (!commandLine.dataDir.empty()) engine::Paths::SetPersistentDataPath(Absolute(commandLine.dataDir));
    if (!commandLine.assetsDir.empty()) engine::Paths::SetPackagedDataPath(Absolute(commandLine.assetsDir));
    const std::string dataFolder = engine::Paths::PersistentDataPathSetting();
    if (!gin::CheckDataFolder(dataFolder, error)) {
        engine::PlatformLog::Error("Gin Rummy: the saved-data folder cannot be used, " + error +
                                   "; choose another with --data-dir");
        return 1;
    }
    engine::Startup::Init();
    vantor::RegisterTranslationComponents();
    vantor::SpritesHandler::InstallSpriteLookup();
    vantor::RegisterUIComponents();
    gin::RegisterCardComponents();
    gin::RegisterStockComponents();
    gin::RegisterTableComponents();
    engine::PlatformLog::Info("Gin Rummy: start-up");
    // The configuration sets the level of every layer, each time the start-up applies it;
    // --verbose still shows everything.
    if (commandLine.verbose) vantor::AppConfig::S().set_logLevel(vantor::LogLevel::Max);
    vantor::AppConfig::S().InitAppConfig();
    if (commandLine.verbose) engine::PlatformLog::SetLevel(logLevel);
    vantor::ApplicationShell::SetLanguageInit([] { vantor::I18Mgr::S().Init(); });
    vantor::ApplicationShell::InstallFrameworkSeams();
    vantor::ThreadMgr::S();
    // The resource lists (packaged asset bundles, then downloaded ones) before anything loads.
    if (vantor::ResMgr* resources = vantor::ResMgr::S()) resources->InitResMgr();
    vantor::I18Mgr::S().Init();

    // The first scene: its loader starts the game.
    gin::PrepareGameStartup(commandLine.quickStart);
    if (!engine::Scene::Get().LoadScene(kFirstScene)) {
        engine::PlatformLog::Error(std::string("Gin Rummy: the first scene \"") + kFirstScene + "\" could not be loaded");
        return 1;
    }

    // A window when there is a display to show it on; headless otherwise.
    std::unique_ptr<engine::Backend> backend;
    if (!commandLine.headless && engine::SdlBackend::DisplayAvailable()) {
        auto window = std::make_unique<engine::SdlBackend>();
        engine::WindowOptions windowOptions;
        windowOptions.title = "Gin Rummy";
        windowOptions.fontFile = engine::Paths::PackagedDataPath() + "/Fonts/DejaVuSans.ttf";
        if (window->Open(windowOptions)) backend = std::move(window);
    }
    if (!backend) {
        std::printf("gin_rummy: %s, running headless until it quits or --frames N have passed; press Ctrl-C to stop it\n",
                    commandLine.headless ? "--headless given" : "no display available");
        std::fflush(stdout);
        backend = engine::MakeHeadlessBackend();
        backend->Open({});
    }
    engine::RunOptions run;
    run.maxFrames = commandLine.frames;
    if (!commandLine.screenshot.empty()) {
        run.screenshotFile = commandLine.screenshot;
        run.screenshotFrame = commandLine.frames;
    }
    const bool ran = engine::FrameLoop::Run(*backend, run);
    engine::Startup::Shutdown();
    backend->Close();
    const bool dealt = gin::GameStartupReachedDealtTable();
    const std::string tables = std::string("(") + (dealt ? "table with a dealt round" : "no dealt table") + ")";
    if (const int sig = gin::QuitSignal()) {
        // Asked from outside: said even when information lines are hidden.
        engine::PlatformLog::Warning("Gin Rummy: quit on signal " + std::to_string(sig) + " " + tables);
    } else {
        engine::PlatformLog::Info("Gin Rummy: quit " + tables);
    }
    return ran ? 0 : 1;
}
