/*
 * Runs one download at a time: a coroutine waits for the web request, while the per-frame Update
 * turns queued events into callbacks. AddDownloadTask stores the callbacks and starts the
 * coroutine, which queues Downloaded or Error. Update handles Downloaded by checking and writing
 * the body, which queues Finish or Error for a later frame. The generation number ties a coroutine
 * to its download, so one that wakes up late ends without touching newer state.
 */
#include "framework/res/WWWDownloader.h"

#include "engine/fs/File.h"
#include "engine/time/WallClock.h"
#include "framework/res/ResLog.h"

namespace vantor {

bool WWWDownloader::AddDownloadTask(const std::string& uri, const std::string& localPath, int fileSize,
                                    OnDownloadProgress onProgress, OnDownloadError onError, OnDownloadFinished onFinished,
                                    OnDownloadBegin onBegin, OnDownloadValidCheck check, bool logError) {
    if (!AcceptsDownloadTask(m_IsDownloading, uri, localPath, onError, onFinished)) return false;
    // Has to run before the new callbacks are stored, because it resets them, and before the
    // downloading flag is set, because it does nothing while that is true.
    Clear();
    m_Uri = uri;
    m_SaveFile = localPath;
    m_FileSize = fileSize;
    m_OnProgress = std::move(onProgress);
    m_OnError = std::move(onError);
    m_OnFinished = std::move(onFinished);
    m_OnDownloadBegin = std::move(onBegin);
    m_OnValidCheck = std::move(check);
    m_LogError = logError;
    m_IsDownloading = true;
    m_PreSize = 0;
    m_LastChangeTime = currentTimeTick();
    // Started last, since the coroutine reads the stored address; the raised generation becomes
    // its own number.
    StartCoroutine(Download(++m_Generation));
    return true;
}

float WWWDownloader::alreadyDownloadProgress() const { return m_WWW ? m_WWW->DownloadProgress() : 0.0f; }

// Based on the size the caller gave, not on the received bytes: 1001 at progress 0.5 is 500.5,
// returned as 500.
int WWWDownloader::alreadyDownloadSize() const {
    return static_cast<int>(alreadyDownloadProgress() * static_cast<float>(m_FileSize));
}

int64_t WWWDownloader::currentTimeTick() { return engine::WallClock::Now().Ticks() / 10'000'000; }

// The address, target path and last message stay, so targetFile still names the previous file
// afterwards.
void WWWDownloader::Clear() {
    if (m_IsDownloading) return;
    if (m_WWW) m_WWW->Abort();
    m_WWW.reset();
    ++m_Generation;  // a routine still waiting on the old request ends without effect
    m_PreSize = 0;
    m_LastChangeTime = 0;
    m_Event.clear();
    m_OnFinished = nullptr;
    m_OnError = nullptr;
    m_OnProgress = nullptr;
    m_OnDownloadBegin = nullptr;
    m_OnValidCheck = nullptr;
}

// One message is held for the whole list, which is enough because only the newest event is
// handled.
void WWWDownloader::HandleEvent(DownloadEvent event, std::string message) {
    m_EventMsg = std::move(message);
    m_Event.push_back(event);
}

engine::Routine WWWDownloader::Download(int generation) {
    m_WWW = engine::WebClient::Shared().Send(engine::WebRequest::Get(m_Uri));
    // This copy keeps the transfer and its response alive if Clear resets the member during the
    // wait.
    const auto transfer = m_WWW;
    // A raw pointer, kept alive by `transfer`: GCC 12 destroys non-trivial captures of a
    // temporary inside a co_await expression twice.
    const engine::WebTransfer* watched = transfer.get();
    co_await engine::WaitUntil([watched] { return watched->IsDone(); });
    // Must come before the response is used, otherwise a late result would be queued as an event
    // of a newer download.
    if (generation != m_Generation) co_return;
    const engine::WebResponse& response = transfer->Response();
    if (!response.ok()) {
        std::string message;
        // Without error logging the message stays empty, and the error callback receives that
        // empty text.
        if (m_LogError) {
            message = "WWWDownload :" + m_Uri + ", WWW Errors:" + response.error;
            reslog::Error(message);
        }
        HandleEvent(DownloadEvent::Error, message);
        m_IsDownloading = false;
        co_return;
    }
    HandleEvent(DownloadEvent::Downloaded, std::string());
}

void WWWDownloader::Update() {
    // Handled first, so a download that ends here is no longer tested for a timeout below.
    ProcessEvent();
    if (!m_IsDownloading) return;
    const float progress = alreadyDownloadProgress();
    // Any change of progress restarts the timeout. The clock counts whole seconds: with the last
    // change at 100, a stall passes at 110 and fails at 111.
    if (progress != m_PreSize) {
        m_PreSize = progress;
        m_LastChangeTime = currentTimeTick();
    } else if (currentTimeTick() - m_LastChangeTime > TIME_OUT) {
        if (m_WWW) m_WWW->Abort();
        ++m_Generation;
        HandleEvent(DownloadEvent::Error, "TimeOut");
    }
}

void WWWDownloader::ProcessEvent() {
    if (m_Event.empty()) return;
    const DownloadEvent event = m_Event.back();
    // Emptied before the switch, because saving the file queues the next event, which has to
    // survive until the next frame.
    m_Event.clear();
    switch (event) {
        case DownloadEvent::Error: {
            m_IsDownloading = false;
            // Callback and message are taken out before Clear drops the callbacks. The call comes
            // last, so it can start a new download without Clear wiping that one.
            auto onError = std::move(m_OnError);
            const std::string message = m_EventMsg;
            Clear();
            if (onError) onError(message);
            break;
        }
        case DownloadEvent::Downloaded: SavaFileFromMemory(); break;
        case DownloadEvent::Finish: {
            auto onFinished = std::move(m_OnFinished);
            const std::string path = m_SaveFile;
            Clear();
            if (onFinished) onFinished(path, 0, 0);
            break;
        }
        default: break;
    }
}

void WWWDownloader::SavaFileFromMemory() {
    if (!m_WWW) {
        HandleEvent(DownloadEvent::Error, "SavaFileFromMemory Error");
        return;
    }
    // The Finish case calls Clear without resetting this flag itself, so it must be false by then.
    m_IsDownloading = false;
    const std::vector<uint8_t>& bytes = m_WWW->Response().data;
    if (m_OnValidCheck && !m_OnValidCheck(bytes)) {
        HandleEvent(DownloadEvent::Error, "Raw Data Invalid.");
        return;
    }
    // Written whole or not at all: a reader never sees half a file under the final name.
    if (!engine::fs::WriteAtomic(m_SaveFile, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        const std::string message = "## Write WWW Download Data in File Error:" + m_SaveFile;
        reslog::Error(message);
        HandleEvent(DownloadEvent::Error, message);
        return;
    }
    HandleEvent(DownloadEvent::Finish, std::string());
}

}  // namespace vantor
