// Saving and loading a 50 KB player document: JSON, AES-128-CBC, Base64 and the atomic write
// (targets: at most 2 ms each).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "engine/base/PlatformLog.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/serialization/DataClass.h"

namespace bench_save {

// Each GameData hands this object's address to its base class, so it has to outlive them all;
// namespace scope sees to that.
vantor::DataDirtyRecorder g_recorder;

struct Task {
    int id = 0;
    int progress = 0;
    int target = 10;
    bool claimed = false;
    std::string stamp;
};
void to_json(nlohmann::json& j, const Task& t) {
    j = {{"id", t.id}, {"progress", t.progress}, {"target", t.target}, {"claimed", t.claimed}, {"stamp", t.stamp}};
}
// A missing key falls back to the same default as the member initialiser, so an older or partial
// object still loads. A key holding the wrong type throws instead.
void from_json(const nlohmann::json& j, Task& t) {
    t.id = j.value("id", 0);
    t.progress = j.value("progress", 0);
    t.target = j.value("target", 10);
    t.claimed = j.value("claimed", false);
    t.stamp = j.value("stamp", std::string());
}

struct GameData : vantor::IDataClass {
    static constexpr std::string_view kFullName = "Game.Main.GameData";
    GameData() : IDataClass(&g_recorder) {}
    int level = 1;
    long exp = 0;
    long coins = 0;
    std::string name = "player";
    std::vector<Task> tasks;
    std::vector<int> cards;
    // Appends without clearing, so a second call on the same object would double both lists. The
    // values come from the index alone and are the same in every run: task 9 gets progress 2,
    // target 14 and claimed true.
    void InitWithEmptyData() override {
        // About 50 KB of JSON: tasks with time stamps and a card history.
        for (int i = 0; i < 600; ++i) tasks.push_back({i, i % 7, 10 + i % 5, i % 3 == 0, "1767225600000"});
        for (int i = 0; i < 2000; ++i) cards.push_back(i % 52);
    }
};
void to_json(nlohmann::json& j, const GameData& d) {
    j = {{"level", d.level}, {"exp", d.exp}, {"coins", d.coins}, {"name", d.name}, {"tasks", d.tasks}, {"cards", d.cards}};
}
// The fallback here is the field's present value, so a key absent from the JSON leaves that field
// as it was.
void from_json(const nlohmann::json& j, GameData& d) {
    d.level = j.value("level", d.level);
    d.exp = j.value("exp", d.exp);
    d.coins = j.value("coins", d.coins);
    d.name = j.value("name", d.name);
    d.tasks = j.value("tasks", d.tasks);
    d.cards = j.value("cards", d.cards);
}

using Handler = vantor::DataClassHandler<GameData>;

// Gives each benchmark run its own start: the folder and save phrases are set first, because
// loading and saving through the handler come after and depend on them. The process id in the
// folder name keeps parallel runs apart.
struct Setup {
    std::string dir;
    Setup() {
        engine::PlatformLog::SetEchoToStderr(false);
        dir = engine::fs::Join(engine::Paths::TemporaryPath(), "bench-save-" + std::to_string(::getpid()));
        engine::Paths::SetPersistentDataPath(dir);
        vantor::AppConfig c;
        c.set_savePhrases("pbmtulqrvah", "hgfoytnmlrp");
        vantor::AppConfig::SetInstance(c);
        // The handler's state is static and survives from one benchmark to the next, so it is
        // reset before the new folder is loaded.
        Handler::ResetStateForTests();
        Handler::Load();
        // Leaves a saved document on disk, so the load benchmark has a file to read.
        Handler::Save(true);
    }
    ~Setup() { engine::fs::Remove(dir); }
};

void BM_SavePlayerDocument(benchmark::State& state) {
    Setup s;
    const auto json = nlohmann::json(*Handler::data()).dump();
    state.counters["json_bytes"] = static_cast<double>(json.size());
    for (auto _ : state) {
        // The changed coin count makes the text differ from pass to pass, and the dirty mark tells
        // the handler that there is something to save.
        Handler::data()->coins += 1;
        Handler::data()->SetDataDirty();
        if (!Handler::Save(false)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePlayerDocument)->Unit(benchmark::kMicrosecond);

// The save without the file: JSON, AES and Base64 only.
void BM_EncodePlayerDocument(benchmark::State& state) {
    Setup s;
    for (auto _ : state) benchmark::DoNotOptimize(Handler::GetDataString());
}
BENCHMARK(BM_EncodePlayerDocument)->Unit(benchmark::kMicrosecond);

// The atomic write alone (temporary file, flush and sync, rename, folder sync).
void BM_AtomicWriteOfTheSaveText(benchmark::State& state) {
    Setup s;
    // Encoded once before the loop, so JSON, cipher and Base64 stay out of the measured time.
    const std::string text = *Handler::GetDataString();
    for (auto _ : state)
        if (!engine::fs::WriteAtomic(Handler::dataFilePath(), text)) state.SkipWithError("write failed");
}
BENCHMARK(BM_AtomicWriteOfTheSaveText)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerDocument(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        // Drops the document already in memory, so that each pass loads it anew; the reset itself
        // is part of the measured time.
        Handler::ResetStateForTests();
        Handler::Load();
        benchmark::DoNotOptimize(Handler::data()->cards.size());
    }
}
BENCHMARK(BM_LoadPlayerDocument)->Unit(benchmark::kMicrosecond);

}  // namespace bench_save

BENCHMARK_MAIN();
