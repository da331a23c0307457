#pragma once
// The download queue of hot-update files: one download at a time through the web downloader
// (WWWDownloader), the newest waiting task first. A task whose resource nobody wants any more
// is dropped, told it failed, before it starts. One task per local path: a second task for a
// path already queued is refused (it fails at once). Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/res/ResKinds.h"

namespace vantor {

class ResDownloader {
public:
    static ResDownloader& S();

    void AddDownloadTask(IDownloadTask* task);
    void RemoveDownloadTask(IDownloadTask* task);
    bool HasDownloadTask(const IDownloadTask* task) const;

    IDownloadTask* downloadingTask() const { return m_DownloadingTask; }
    size_t waitingCount() const { return m_WaitDownloadList.size(); }
    // Drops every task without telling it (the resources are going away).
    void Forget();

private:
    void TryStartNextTask();
    void OnDownloadProgress(int downloaded, int total);
    void OnDownloadError(const std::string& error);
    void OnDownloadFinish(const std::string& path, int downloaded, int total);

    std::unordered_map<std::string, IDownloadTask*> m_AllDownloadTaskMap;
    std::vector<IDownloadTask*> m_WaitDownloadList;
    IDownloadTask* m_DownloadingTask = nullptr;
};

}  // namespace vantor
