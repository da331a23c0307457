// Reading the tables that start-up preloads, as one batch on the worker thread: file reads,
// parsing and publication, measured from the batch's start to its tables being published.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/base/PlatformLog.h"
#include "engine/fs/Paths.h"
#include "framework/res/FileMgr.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/TableMgr.h"
#include "game/data/GameTables.h"

namespace {

// The two preloaded tables whose classes live in the SDK layer, with the same columns.
struct TDInactivePushMsgBench {
    int id = 0, startDays = 0, endDays = 0;
    std::string title, msg, imageUrl;
    static const vantor::FieldHeadIndex& GetFieldHeadIndex() {
        static const vantor::FieldHeadIndex map{{"Id", 0}, {"StartDays", 1}, {"EndDays", 2}, {"Title", 3}, {"Msg", 4}, {"ImageUrl", 5}};
        return map;
    }
    void ReadField(vantor::DataStreamReader& r, int f) {
        switch (f) {
            case 0: id = r.ReadInt(); break;
            case 1: startDays = r.ReadInt(); break;
            case 2: endDays = r.ReadInt(); break;
            case 3: title = r.ReadString(); break;
            case 4: msg = r.ReadString(); break;
            case 5: imageUrl = r.ReadString(); break;
            default: r.SkipField(); break;
        }
    }
};
class InactivePushBenchTable : public vantor::TableBase<InactivePushBenchTable, TDInactivePushMsgBench, int> {
public:
    static constexpr const char* kFileName = "InactivePushMsg";
    static constexpr const char* kTableClass = "TDInactivePushMsgTable";
    static constexpr const char* kRowClass = "TDInactivePushMsg";
    static int KeyOf(const TDInactivePushMsgBench& r) { return r.id; }
};

struct TDEventTokenBench {
    std::string eventID, adjustToken;
    static const vantor::FieldHeadIndex& GetFieldHeadIndex() {
        static const vantor::FieldHeadIndex map{{"EventID", 0}, {"AdjustToken", 1}};
        return map;
    }
    void ReadField(vantor::DataStreamReader& r, int f) {
        if (f == 0) eventID = r.ReadString();
        else if (f == 1) adjustToken = r.ReadString();
        else r.SkipField();
    }
};
class EventTokenBenchTable : public vantor::TableBase<EventTokenBenchTable, TDEventTokenBench, std::string> {
public:
    static constexpr const char* kFileName = "eventToken";
    static constexpr const char* kTableClass = "TDEventTokenTable";
    static constexpr const char* kRowClass = "TDEventToken";
    static std::string KeyOf(const TDEventTokenBench& r) { return r.eventID; }
};

// The start-up list, with stand-ins for the two SDK-layer tables.
std::vector<vantor::TDTableMetaData> PreloadList() {
    return gin::PreloadTableList(InactivePushBenchTable::metaData(), EventTokenBenchTable::metaData());
}

void BM_PreloadTablesOnWorker(benchmark::State& state) {
    engine::PlatformLog::SetEchoToStderr(false);
    // The packaged data folder: $GIN_ASSETS_DIR, or the repository's assets/ found above the binary.
    vantor::FileMgr::S().ResetForTests();
    const auto list = PreloadList();
    for (auto _ : state) {
        auto work = vantor::TableMgr::CreateTableReadJobs(list, {});
        work->Start();
        while (!work->IsDone()) std::this_thread::yield();
        work->CommitParsedTables();
        if (work->finishedCount() != 14 || gin::TDRankTable::count() != 31) state.SkipWithError("tables missing");
    }
}
BENCHMARK(BM_PreloadTablesOnWorker)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
