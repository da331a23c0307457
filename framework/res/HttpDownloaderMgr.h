#pragma once
// A resumable single-file download: the body goes into "<path>.temp" on a worker thread and the
// temporary file is moved to the path when the body is complete. A temporary file left by an
// earlier attempt is resumed by asking for the bytes from its last byte on. The answer is
// checked before anything is written: 200 starts the file over, 206 must carry a Content-Range
// that begins where the file ends, anything else fails. On the carrier data network a body over
// 1 MiB is not read and the download waits for the player's choice. More than ten seconds
// without an answer or a read fail with "Time-Out".
//
// Events (begin, progress, error, finish, wait) are delivered from the per-frame step, one per
// frame, with the callbacks on the main thread. Addresses follow the web client's rule
// (https://, or http:// to the loopback host); redirects are not followed.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/scene/MonoSingleton.h"
#include "framework/res/DownloadCallbacks.h"

namespace vantor {

class HttpDownloaderMgr : public TMonoSingleton<HttpDownloaderMgr> {
public:
    static constexpr int BUFFER_SIZE = 204800;
    static constexpr int TIME_OUT = 10;
    static constexpr const char* TimeOutError = "Time-Out";
    static constexpr int64_t kMobileDataLimit = 1048576;
    enum class DownloadEvent { Begin = 0, Error = 1, Progress = 2, Finish = 3, DownloadOrExit = 4 };

    HttpDownloaderMgr();
    ~HttpDownloaderMgr() override;

    // Refused with an error line and false while a download runs ("HttpDownloaderMgr is
    // busy!"), for an empty address ("uri is empty") or path ("LocalPath is empty"), without
    // error or finish callback ("onError & onFinshed should not be null!"), and for an address
    // the web client's rule refuses. One task slot: a second call before the download starts
    // replaces the first's values.
    bool AddDownloadTask(const std::string& uri, const std::string& localPath, OnDownloadProgress onProgress,
                         OnDownloadError onError, OnDownloadFinished onFinished, OnDownloadBegin onBegin);

    int alreadyDownloadByte() const { return static_cast<int>(m_CurrentDownloadByte.load()); }
    const std::string& targetFile() const { return m_SaveFile; }
    bool isDownloading() const { return m_IsDownloading.load(); }
    bool isWaitDownloadOrExit() const { return m_IsWaitDownloadOrExit.load(); }
    // Both end the wait for the player's choice (no panel is offered).
    void WorkForground() { m_IsWaitDownloadOrExit = false; }
    void ShowDownloadOrExitPanel() { m_IsWaitDownloadOrExit = false; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Transfer;
    void InitDownloadInfo();
    void AsyncDownfile();
    void ProcessEvent();
    void HandleError(const std::string& message);
    void Queue(DownloadEvent event, bool replaceAll, const Transfer* from);
    void StopWorker();
    static int64_t NowSeconds();
    void RunRequest(std::shared_ptr<Transfer> transfer);

    std::mutex m_EventLock;  // guards m_Event and m_ErrorMsg
    std::vector<DownloadEvent> m_Event;
    std::string m_ErrorMsg;
    std::string m_Uri;
    std::string m_SaveFile;
    std::string m_TmpFile;
    OnDownloadFinished m_OnFinished;
    OnDownloadError m_OnError;
    OnDownloadProgress m_OnProgress;
    OnDownloadBegin m_OnDownloadBegin;
    std::atomic<int64_t> m_FileLength{0};
    std::atomic<int64_t> m_CurrentDownloadByte{0};
    std::atomic<int64_t> m_StartPosition{0};
    std::atomic<bool> m_IsDownloading{false};
    bool m_UseWifi = true;
    int m_TaskCount = 0;
    std::atomic<int64_t> m_LastResponseTime{0};
    std::atomic<bool> m_IsWaitDownloadOrExit{false};
    std::shared_ptr<Transfer> m_Request;
    std::thread m_Worker;
};

}  // namespace vantor
