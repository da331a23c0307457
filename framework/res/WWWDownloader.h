#pragma once
// A single-file download through the engine's web client: the whole body is kept in memory and
// written to the local path at the end, after an optional content check. Events (error, body
// received, finish) are delivered from the per-frame step, one per frame; when several are
// pending only the newest counts. A download whose progress has not moved for more than ten
// seconds fails with "TimeOut". Addresses follow the web client's rule (https://, or http:// to
// the loopback host). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/net/WebClient.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/res/DownloadCallbacks.h"

namespace vantor {

class WWWDownloader : public TMonoSingleton<WWWDownloader> {
public:
    static constexpr int TIME_OUT = 10;
    enum class DownloadEvent { Begin = 0, Error = 1, Progress = 2, Downloaded = 3, Finish = 4, DownloadOrExit = 5 };

    // Refused with an error line and false while a download runs ("HttpDownloaderMgr is
    // busy!"), for an empty address ("uri is empty") or path ("LocalPath is empty"), and
    // without error or finish callback ("onError & onFinshed should not be null!").
    bool AddDownloadTask(const std::string& uri, const std::string& localPath, int fileSize, OnDownloadProgress onProgress,
                         OnDownloadError onError, OnDownloadFinished onFinished, OnDownloadBegin onBegin,
                         OnDownloadValidCheck check, bool logError);

    bool isDownloading() const { return m_IsDownloading; }
    // The web request's progress, 0 to 1 (0 without a request).
    float alreadyDownloadProgress() const;
    // progress x the expected size, truncated.
    int alreadyDownloadSize() const;
    const std::string& targetFile() const { return m_SaveFile; }
    // Now in whole seconds of the local clock.
    static int64_t currentTimeTick();

    // Forgets the finished download (nothing while one runs).
    void Clear();
    void HandleEvent(DownloadEvent event, std::string message);

    void Update() override;

private:
    engine::Routine Download(int generation);
    void ProcessEvent();
    void SavaFileFromMemory();

    std::string m_Uri;
    std::string m_SaveFile;
    bool m_IsDownloading = false;
    std::string m_EventMsg;
    std::vector<DownloadEvent> m_Event;  // a stack: the newest on top
    OnDownloadFinished m_OnFinished;
    OnDownloadError m_OnError;
    OnDownloadProgress m_OnProgress;
    OnDownloadBegin m_OnDownloadBegin;
    OnDownloadValidCheck m_OnValidCheck;
    std::shared_ptr<engine::WebTransfer> m_WWW;
    float m_PreSize = 0;
    int64_t m_LastChangeTime = 0;
    int m_FileSize = 0;
    bool m_LogError = false;
    int m_Generation = 0;  // tells a finished routine whether its download is still the current one
};

}  // namespace vantor
