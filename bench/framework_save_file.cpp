// Saving and loading a 50 KB player document: JSON, AES-128-CBC, Base64 and the atomic write.
// The allocs counter is heap allocations per call. Targets: the save without the file (BM_EncodePlayerDocument) and the load each at most 0.5 ms
// of CPU; the atomic write's sync is the disk's time.
#include <benchmark/benchmark.h>

#include <algorithm>

#include <unistd.h>

#include "bench/CountingAllocations.h"
#include "engine/base/PlatformLog.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/serialization/JsonText.h"
#include "framework/core/serialization/JsonTextReader.h"

namespace bench_save {

vantor::DataDirtyRecorder g_recorder;

struct Task {
    int id = 0;
    int progress = 0;
    int target = 10;
    bool claimed = false;
    std::string stamp;

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("id", s.id);
        f("progress", s.progress);
        f("target", s.target);
        f("claimed", s.claimed);
        f("stamp", s.stamp);
    }
    friend void WriteJsonText(vantor::JsonTextWriter& w, const Task& t) { vantor::WriteJsonFields(w, t); }
    friend void ReadJsonText(vantor::JsonTextReader& r, Task& t) { vantor::ReadJsonFields(r, t); }
};
void to_json(nlohmann::json& j, const Task& t) {
    j = {{"id", t.id}, {"progress", t.progress}, {"target", t.target}, {"claimed", t.claimed}, {"stamp", t.stamp}};
}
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
    void InitWithEmptyData() override {
        // About 50 KB of JSON: tasks with time stamps and a card history.
        for (int i = 0; i < 600; ++i) tasks.push_back({i, i % 7, 10 + i % 5, i % 3 == 0, "1767225600000"});
        for (int i = 0; i < 2000; ++i) cards.push_back(i % 52);
    }

    template <class Self, class F>
    static void VisitFields(Self& s, F&& f) {
        f("level", s.level);
        f("exp", s.exp);
        f("coins", s.coins);
        f("name", s.name);
        f("tasks", s.tasks);
        f("cards", s.cards);
    }
    // Saved member by member in this order and loaded member by member, without a JSON tree.
    friend void WriteJsonText(vantor::JsonTextWriter& w, const GameData& d) { vantor::WriteJsonFields(w, d); }
    friend void ReadJsonText(vantor::JsonTextReader& r, GameData& d) { vantor::ReadJsonFields(r, d); }
};
void to_json(nlohmann::json& j, const GameData& d) {
    j = {{"level", d.level}, {"exp", d.exp}, {"coins", d.coins}, {"name", d.name}, {"tasks", d.tasks}, {"cards", d.cards}};
}
void from_json(const nlohmann::json& j, GameData& d) {
    d.level = j.value("level", d.level);
    d.exp = j.value("exp", d.exp);
    d.coins = j.value("coins", d.coins);
    d.name = j.value("name", d.name);
    d.tasks = j.value("tasks", d.tasks);
    d.cards = j.value("cards", d.cards);
}

using Handler = vantor::DataClassHandler<GameData>;

void CountAllocations(benchmark::State& state, long before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                  static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}

struct Setup {
    std::string dir;
    Setup() {
        engine::PlatformLog::SetEchoToStderr(false);
        dir = engine::fs::Join(engine::Paths::TemporaryPath(), "bench-save-" + std::to_string(::getpid()));
        engine::Paths::SetPersistentDataPath(dir);
        vantor::AppConfig c;
        c.set_savePhrases("pbmtulqrvah", "hgfoytnmlrp");
        vantor::AppConfig::SetInstance(c);
        Handler::ResetStateForTests();
        Handler::Load();
        Handler::Save(true);
    }
    ~Setup() { engine::fs::Remove(dir); }
};

void BM_SavePlayerDocument(benchmark::State& state) {
    Setup s;
    const auto json = nlohmann::json(*Handler::data()).dump();
    state.counters["json_bytes"] = static_cast<double>(json.size());
    for (auto _ : state) {
        Handler::data()->coins += 1;
        Handler::data()->SetDataDirty();
        if (!Handler::Save(false)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SavePlayerDocument)->Unit(benchmark::kMicrosecond);

// The save without the file: JSON, AES and Base64 only.
void BM_EncodePlayerDocument(benchmark::State& state) {
    Setup s;
    const long before = bench::HeapAllocations();
    for (auto _ : state) benchmark::DoNotOptimize(Handler::GetDataString());
    CountAllocations(state, before);
}
BENCHMARK(BM_EncodePlayerDocument)->Unit(benchmark::kMicrosecond);

// The atomic write alone (temporary file, flush and sync, rename, folder sync).
void BM_AtomicWriteOfTheSaveText(benchmark::State& state) {
    Setup s;
    const std::string text = *Handler::GetDataString();
    for (auto _ : state)
        if (!engine::fs::WriteAtomic(Handler::dataFilePath(), text)) state.SkipWithError("write failed");
}
BENCHMARK(BM_AtomicWriteOfTheSaveText)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerDocument(benchmark::State& state) {
    Setup s;
    const long before = bench::HeapAllocations();
    for (auto _ : state) {
        Handler::ResetStateForTests();
        Handler::Load();
        benchmark::DoNotOptimize(Handler::data()->cards.size());
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_LoadPlayerDocument)->Unit(benchmark::kMicrosecond);

}  // namespace bench_save

BENCHMARK_MAIN();
