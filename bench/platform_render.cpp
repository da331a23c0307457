// One frame of a dealt table (all 52 cards on screen) drawn by the SDL2 backend's software
// renderer at the reference canvas size and at half of it, and the engine's own frame work with
// that table open. Runs under SDL's offscreen video driver unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/fs/Paths.h"
#include "engine/platform/SdlBackend.h"
#include "engine/ui/DrawList.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/Hand.h"
#include "game/data/GameData.h"
#include "game/debug/HeadlessTable.h"
#include "game/match/GinGameManager.h"

namespace {

// Builds a headless table and steps the engine until the opening deal has come to rest. Callers
// must check ok, which stays false if the table cannot be built or the deal does not settle in
// time.
struct DealtTable {
    gin::HeadlessTable table;
    gin::GameData data;
    bool ok = false;

    DealtTable() {
        engine::Paths::SetPackagedDataPath(std::string(GIN_SOURCE_DIR) + "/assets");
        if (!table.Build()) return;
        data.InitWithEmptyData();
        gin::GameData::SetCurrent(&data);
        gin::GinRummyGameData ids;
        ids.gameRandomSeed = 4242;
        gin::GinGameManager::S().StartNewGame(gin::GameType::Round, gin::Bid(0, 0, 100), ids, false);
        // Simulated time, not real time: at most 30 seconds in steps of 0.02, about 1,500 steps,
        // ending early once the cards are at rest.
        for (float t = 0; t < 30 && !Settled(); t += 0.02f) engine::Engine::Step(0.02f);
        ok = Settled();
    }
    ~DealtTable() {
        // The current game data points at the data member, so it is cleared here, before that
        // member is destroyed.
        gin::GameData::SetCurrent(nullptr);
        gin::GinGameManager::S().ResetForTests();
        engine::Engine::ResetForTests();
        gin::CardsHolder::ResetCardHolder();
    }
    // Both tests are needed: nothing moves before the deal begins either, so the ten cards under
    // the player's hand show that it has taken place.
    bool Settled() const {
        return !gin::GinGameManager::S().CardsInMotion() && table.humanHand->transform()->childCount() == 10;
    }
};

void BM_TableFrameSoftware(benchmark::State& state) {
    // The last argument 0 keeps a value already in the environment. Both must be set before the
    // backend opens, as SDL reads them when it initialises.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    DealtTable dealt;
    if (!dealt.ok) {
        state.SkipWithError("the table did not deal");
        return;
    }
    engine::SdlBackend backend;
    engine::WindowOptions o;
    o.windowWidth = static_cast<int>(state.range(0));
    o.windowHeight = static_cast<int>(state.range(1));
    o.software = true;
    o.fontFile = std::string(GIN_SOURCE_DIR) + "/assets/Fonts/DejaVuSans.ttf";
    if (!backend.Open(o)) {
        state.SkipWithError("no window");
        return;
    }
    const engine::DrawList& list = engine::DrawList::Current();
    backend.Present(list);  // textures and glyphs loaded once, as after the first frame
    // The third benchmark argument picks the path: 1 times Present, 0 times Draw alone, so the two
    // full-size runs can be compared.
    const bool present = state.range(2) != 0;
    for (auto _ : state) {
        if (present) backend.Present(engine::DrawList::Current());
        else backend.Draw(engine::DrawList::Current());
    }
    state.counters["items"] = static_cast<double>(list.size());
    backend.Close();
}
// Arguments are width, height and the present flag. Half the size on each side means a quarter of
// the pixels: 518,400 against 2,073,600.
BENCHMARK(BM_TableFrameSoftware)->Args({1080, 1920, 1})->Args({540, 960, 1})->Args({1080, 1920, 0})->Unit(benchmark::kMillisecond);

void BM_EngineFrameWithTableOpen(benchmark::State& state) {
    DealtTable dealt;
    if (!dealt.ok) {
        state.SkipWithError("the table did not deal");
        return;
    }
    // No backend is opened here, so the time is the engine's step without any drawing to a window.
    for (auto _ : state) {
        engine::Engine::Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine::DrawList::Current().size());
    }
}
BENCHMARK(BM_EngineFrameWithTableOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
