#include "engine/platform/Startup.h"

#include <cstdlib>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/fs/Paths.h"
#include "engine/media/MediaComponents.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiModule.h"

namespace engine {

void Startup::Init() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineComponents();
    RegisterMediaComponents();
    RegisterUiComponents();
    Engine::AddSystem(FramePhase::EarlyUpdate, [] { Resources::Pump(); }, -100);
    Engine::AddSystem(FramePhase::EarlyUpdate, [] { WebClient::Shared().Poll(); }, -90);
}

void Startup::Shutdown() {
    // Routines end here, while everything they use still lives: a routine's locals may wait for
    // a worker thread of their own (the table reader), which must not outlast the program's
    // objects as they are destroyed at exit.
    CoroutineScheduler::Get().Clear();
    PlayerPrefs::Flush();
}

bool Startup::ParseCommandLine(int argc, const char* const* argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) { error = "missing value after " + a; return false; }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--data-dir") {
            if (!value(v)) return false;
            Paths::SetPersistentDataPath(v);
        } else if (a == "--assets-dir") {
            if (!value(v)) return false;
            Paths::SetPackagedDataPath(v);
        } else if (a == "--frames") {
            if (!value(v)) return false;
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || n < 0 || n > 1000000000L) { error = "--frames needs a count, not '" + v + "'"; return false; }
            out.frames = static_cast<int>(n);
        } else {
            out.rest.push_back(a);
        }
    }
    return true;
}

}  // namespace engine
