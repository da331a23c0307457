#pragma once
// Reads a batch of data tables on one worker thread while the main thread polls once per frame.
//
// A batch (TableReadThreadWork) reads its tables one after another, in list order, on its own
// thread: each file through FileMgr::ReadSync, then the table's parse operation into new
// contents. When the batch is done, the main thread publishes every parsed table at once
// (CommitParsedTables), so the game never reads a table while the worker writes it.
//
// TableMgr's reads are engine coroutines: start them on a component that lives as long as the
// read (StartCoroutine); they finish the batch, publish it and call the finish callback.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Coroutine.h"
#include "framework/res/TableMetaData.h"

namespace vantor {

class TableReadThreadWork {
public:
    // Runs the batch's work off the main thread. By default a new thread per batch; a thread
    // pool can take over by passing its own runner to Start.
    using Runner = std::function<void(std::function<void()> work)>;

    TableReadThreadWork() = default;
    TableReadThreadWork(const TableReadThreadWork&) = delete;
    TableReadThreadWork& operator=(const TableReadThreadWork&) = delete;
    // Waits for the worker when it still runs.
    ~TableReadThreadWork();

    // Queues a table (path "config/" + name + ".txt"); a request without a parse operation is
    // ignored. Before Start only.
    void AddJob(const std::string& tableName, DTableOnParse onParse);

    // Caches the packaged folder path on this (main) thread, then starts the worker.
    void Start(Runner runner = {});

    // The worker has finished every request; the tables' contents are ready to publish.
    bool IsDone() const { return m_IsDone.load(std::memory_order_acquire); }
    int finishedCount() const { return m_FinishedCount.load(std::memory_order_acquire); }
    int readMaxCount() const { return m_ReadMaxCount; }

    // Main thread, once IsDone: publishes the parsed tables in list order (a table whose parse
    // failed part-way publishes the rows read before the failure). Runs once.
    void CommitParsedTables();

    // Reads and parses one table at once on the calling thread, and publishes it there, so
    // call it on the main thread. Failures are logged as in a batch ("Parse table error TD" +
    // the name, then the error); a table whose parse failed part-way publishes the rows read
    // before the failure. Nothing without a parse operation.
    static void ReadSync(const DTableOnParse& onParse, const std::string& tableName);

private:
    struct Request {
        std::string tableName;
        DTableOnParse onParse;
        std::string path;
    };

    void Work();
    void ReadTable(const Request& info, const Bytes* bytes);
    void WaitForWorker();

    std::deque<Request> m_Queue;
    std::vector<TableCommit> m_Commits;  // filled by the worker, used by the main thread after IsDone
    std::atomic<bool> m_IsDone{false};
    std::atomic<int> m_FinishedCount{0};
    int m_ReadMaxCount = 0;
    bool m_Started = false;
    bool m_Committed = false;
    std::thread m_Thread;
    std::mutex m_EndMutex;
    std::condition_variable m_EndCv;
    bool m_WorkerEnded = false;
};

class TableMgr {
public:
    static TableMgr& S();

    // Reads the pre-load list as one batch: then publishes it, calls `onLoadFinish`, waits one
    // more frame and ends. Leaves the loading flag and progress alone.
    engine::Routine PreReadAll(std::function<void()> onLoadFinish);
    // Reads `list` as one batch. While it runs, isLoading is true and tableReadProgress is the
    // share of tables finished; when done: loading off, tables published, `onLoadFinish`
    // called, one more frame, end.
    engine::Routine ReadAll(std::vector<TDTableMetaData> list, std::function<void()> onLoadFinish);
    // Reads the pre-load list followed by the delay-load list, without a finish callback.
    engine::Routine ReloadAll();

    // The polled variant: starts a batch of the pre-load list and keeps the callback; the
    // caller asks IsReadWorkFinish once per frame with the batch, which, when done, publishes
    // the batch and calls and clears the callback.
    std::unique_ptr<TableReadThreadWork> PreReadAllTable(std::function<void()> onLoadFinish);
    bool IsReadWorkFinish(TableReadThreadWork& work);

    float tableReadProgress() const { return m_TableReadProgress; }
    bool isLoading() const { return m_IsLoading; }

    // One batch with a request per entry of `a`, then of `b`, in list order.
    static std::unique_ptr<TableReadThreadWork> CreateTableReadJobs(const std::vector<TDTableMetaData>& a,
                                                                    const std::vector<TDTableMetaData>& b);

    // Where batches run (see TableReadThreadWork::Runner); empty: a new thread each.
    void SetRunner(TableReadThreadWork::Runner runner) { m_Runner = std::move(runner); }

private:
    TableMgr() = default;

    float m_TableReadProgress = 0;
    bool m_IsLoading = false;
    std::function<void()> m_OnLoadFinish;
    TableReadThreadWork::Runner m_Runner;
};

}  // namespace vantor
