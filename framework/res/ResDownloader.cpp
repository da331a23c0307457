/*
 * Feeds queued download tasks one at a time to the shared WWWDownloader. A map keyed by local path
 * keeps two tasks from writing the same file, and a list holds those still waiting.
 * TryStartNextTask hands one task over, and the error and finish callbacks report its result and
 * call TryStartNextTask again, which keeps the queue moving. Tasks are held as raw pointers and
 * are not deleted here, so they must outlive their stay in the queue.
 */
#include "framework/res/ResDownloader.h"

#include <algorithm>

#include "framework/res/ResLog.h"
#include "framework/res/WWWDownloader.h"

namespace vantor {

ResDownloader& ResDownloader::S() {
    static auto* instance = new ResDownloader();
    return *instance;
}

void ResDownloader::AddDownloadTask(IDownloadTask* task) {
    if (!task) return;
    const std::string path = task->localResPath();
    if (m_AllDownloadTaskMap.count(path)) {
        reslog::Error("ResDownloader: A Task Is Already Queued For:" + path);
        // The refused task gets its result at once, before AddDownloadTask returns.
        task->OnDownLoadResult(false);
        return;
    }
    m_AllDownloadTaskMap[path] = task;
    m_WaitDownloadList.push_back(task);
    TryStartNextTask();
}

void ResDownloader::RemoveDownloadTask(IDownloadTask* task) {
    if (!task) return;
    auto it = m_AllDownloadTaskMap.find(task->localResPath());
    // Another task may hold the same path, and its entry must stay; only the very object that was
    // queued is removed.
    if (it == m_AllDownloadTaskMap.end() || it->second != task) return;
    m_AllDownloadTaskMap.erase(it);
    std::erase(m_WaitDownloadList, task);
}

bool ResDownloader::HasDownloadTask(const IDownloadTask* task) const {
    return task && m_AllDownloadTaskMap.count(task->localResPath()) > 0;
}

// Drops the tasks without calling OnDownLoadResult on them.
void ResDownloader::Forget() {
    m_AllDownloadTaskMap.clear();
    m_WaitDownloadList.clear();
    m_DownloadingTask = nullptr;
}

void ResDownloader::TryStartNextTask() {
    if (m_DownloadingTask || m_WaitDownloadList.empty()) return;
    WWWDownloader* downloader = WWWDownloader::S();
    // When the downloader is missing or busy the tasks stay queued until the next call to this
    // method.
    if (!downloader || downloader->isDownloading()) return;
    while (!m_WaitDownloadList.empty()) {
        // Taken from the back, so the newest goes first: A, B and C queued during a download run
        // as C, B, A.
        IDownloadTask* task = m_WaitDownloadList.back();
        m_WaitDownloadList.pop_back();
        if (!task->needDownload()) {
            m_AllDownloadTaskMap.erase(task->localResPath());
            task->OnDownLoadResult(false);
            continue;
        }
        // Set before the downloader is called, because the callbacks find their task through this
        // field.
        m_DownloadingTask = task;
        break;
    }
    if (!m_DownloadingTask) return;
    IDownloadTask* task = m_DownloadingTask;
    const bool started = downloader->AddDownloadTask(
        task->url(), task->localResPath(), task->fileSize(), [this](int d, int t) { OnDownloadProgress(d, t); },
        [this](const std::string& e) { OnDownloadError(e); },
        [this](const std::string& p, int d, int t) { OnDownloadFinish(p, d, t); }, nullptr,
        [task](const std::vector<uint8_t>& bytes) { return task->OnValidCheck(bytes); }, task->logError());
    if (!started) {
        OnDownloadError("the downloader refused the task");
        return;
    }
    // Reached only once the downloader has accepted the task, so a refused one keeps its old file.
    task->DeleteOldResFile();
}

void ResDownloader::OnDownloadProgress(int downloaded, int total) {
    // The downloader reports the downloaded amount first, while the task takes the total first.
    if (m_DownloadingTask) m_DownloadingTask->SetDownloadProgress(total, downloaded);
}

void ResDownloader::OnDownloadError(const std::string& error) {
    reslog::Info("ResDownloader: Downloading Error:" + error);
    if (IDownloadTask* task = m_DownloadingTask) {
        // The path and the running slot are freed before the result is reported, so the task may
        // queue itself again from inside OnDownLoadResult.
        m_AllDownloadTaskMap.erase(task->localResPath());
        m_DownloadingTask = nullptr;
        task->OnDownLoadResult(false);
    }
    TryStartNextTask();
}

void ResDownloader::OnDownloadFinish(const std::string& path, int, int) {
    IDownloadTask* task = m_DownloadingTask;
    // Cleared before the checks, so the queue can go on whichever branch is taken.
    m_DownloadingTask = nullptr;
    if (!task) {
        reslog::Error("ResDownloader: Error, Current Res Begin Download Is Null...");
    } else if (path != task->localResPath()) {
        reslog::Error("ResDownloader: Error, Not Current Res Begin Download...");
        // Its file is not the one written: it failed, and its path may be queued again.
        m_AllDownloadTaskMap.erase(task->localResPath());
        task->OnDownLoadResult(false);
    } else {
        m_AllDownloadTaskMap.erase(path);
        task->OnDownLoadResult(true);
    }
    TryStartNextTask();
}

}  // namespace vantor
