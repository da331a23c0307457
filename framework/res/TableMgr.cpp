#include "framework/res/TableMgr.h"

#include "framework/res/FileMgr.h"
#include "framework/res/ResLog.h"

namespace vantor {

// ---- TableReadThreadWork -------------------------------------------------------------------

TableReadThreadWork::~TableReadThreadWork() { WaitForWorker(); }

void TableReadThreadWork::WaitForWorker() {
    if (!m_Started) return;
    {
        std::unique_lock<std::mutex> lock(m_EndMutex);
        m_EndCv.wait(lock, [this] { return m_WorkerEnded; });
    }
    if (m_Thread.joinable()) m_Thread.join();
}

void TableReadThreadWork::AddJob(const std::string& tableName, DTableOnParse onParse) {
    if (!onParse || m_Started) return;
    m_Queue.push_back(Request{tableName, std::move(onParse), TableHelper::GetTableFilePath(tableName)});
}

void TableReadThreadWork::Start(Runner runner) {
    if (m_Started) return;
    FileMgr::S().InitStreamingAssetPath();
    m_IsDone.store(false, std::memory_order_relaxed);
    m_FinishedCount.store(0, std::memory_order_relaxed);
    m_ReadMaxCount = static_cast<int>(m_Queue.size());
    m_Commits.reserve(m_Queue.size());
    m_Started = true;
    auto work = [this] {
        Work();
        std::lock_guard<std::mutex> lock(m_EndMutex);
        m_WorkerEnded = true;
        m_EndCv.notify_all();
    };
    if (runner) runner(std::move(work));
    else m_Thread = std::thread(std::move(work));
}

void TableReadThreadWork::Work() {
    while (!m_Queue.empty()) {
        Request info = std::move(m_Queue.front());
        m_Queue.pop_front();
        try {
            std::optional<Bytes> bytes = FileMgr::S().ReadSync(info.path);
            ReadTable(info, bytes ? &*bytes : nullptr);
            m_FinishedCount.fetch_add(1, std::memory_order_acq_rel);
        } catch (const std::exception& e) {
            reslog::Error(e.what());
        } catch (...) {
            reslog::Error("Read table failed: " + info.path);
        }
    }
    m_IsDone.store(true, std::memory_order_release);
}

void TableReadThreadWork::ReadTable(const Request& info, const Bytes* bytes) {
    TableCommit commit;
    try {
        info.onParse(bytes, commit);
    } catch (const std::exception& e) {
        reslog::Error("Parse table error TD" + info.tableName);
        reslog::Error(e.what());
    } catch (...) {
        reslog::Error("Parse table error TD" + info.tableName);
        reslog::Error("unknown error");
    }
    if (commit) m_Commits.push_back(std::move(commit));
}

void TableReadThreadWork::CommitParsedTables() {
    if (m_Committed || !IsDone()) return;
    m_Committed = true;
    for (auto& commit : m_Commits) commit();
    m_Commits.clear();
}

void TableReadThreadWork::ReadSync(const DTableOnParse& onParse, const std::string& tableName) {
    if (!onParse) return;
    TableReadThreadWork work;
    Request info{tableName, onParse, TableHelper::GetTableFilePath(tableName)};
    std::optional<Bytes> bytes = FileMgr::S().ReadSync(info.path);
    work.ReadTable(info, bytes ? &*bytes : nullptr);
    for (auto& commit : work.m_Commits) commit();
}

// ---- TableMgr ------------------------------------------------------------------------------

TableMgr& TableMgr::S() {
    static TableMgr instance;
    return instance;
}

std::unique_ptr<TableReadThreadWork> TableMgr::CreateTableReadJobs(const std::vector<TDTableMetaData>& a,
                                                                   const std::vector<TDTableMetaData>& b) {
    auto work = std::make_unique<TableReadThreadWork>();
    for (const auto& meta : a) work->AddJob(meta.tableName, meta.m_OnParse);
    for (const auto& meta : b) work->AddJob(meta.tableName, meta.m_OnParse);
    return work;
}

engine::Routine TableMgr::PreReadAll(std::function<void()> onLoadFinish) {
    auto work = CreateTableReadJobs(TableConfig::preLoadTableArray, {});
    work->Start(m_Runner);
    while (!work->IsDone()) co_await engine::NextFrame();
    work->CommitParsedTables();
    if (onLoadFinish) onLoadFinish();
    co_await engine::NextFrame();
}

engine::Routine TableMgr::ReadAll(std::vector<TDTableMetaData> list, std::function<void()> onLoadFinish) {
    m_IsLoading = true;
    auto work = CreateTableReadJobs(list, {});
    work->Start(m_Runner);
    while (!work->IsDone()) {
        const int max = work->readMaxCount();
        m_TableReadProgress = max > 0 ? static_cast<float>(work->finishedCount()) / static_cast<float>(max) : 1.0f;
        co_await engine::NextFrame();
    }
    m_IsLoading = false;
    work->CommitParsedTables();
    if (onLoadFinish) onLoadFinish();
    co_await engine::NextFrame();
}

engine::Routine TableMgr::ReloadAll() {
    auto work = CreateTableReadJobs(TableConfig::preLoadTableArray, TableConfig::delayLoadTableArray);
    work->Start(m_Runner);
    while (!work->IsDone()) co_await engine::NextFrame();
    work->CommitParsedTables();
}

std::unique_ptr<TableReadThreadWork> TableMgr::PreReadAllTable(std::function<void()> onLoadFinish) {
    m_OnLoadFinish = std::move(onLoadFinish);
    auto work = CreateTableReadJobs(TableConfig::preLoadTableArray, {});
    work->Start(m_Runner);
    return work;
}

bool TableMgr::IsReadWorkFinish(TableReadThreadWork& work) {
    if (!work.IsDone()) return false;
    work.CommitParsedTables();
    auto callback = std::move(m_OnLoadFinish);
    m_OnLoadFinish = nullptr;
    if (callback) callback();
    return true;
}

}  // namespace vantor
