/*
 * Runs one HTTP download at a time with libcurl on a worker thread and reports it through an event
 * list that Update drains. AddDownloadTask only stores the task; a later Update clears the old
 * state, and AsyncDownfile prepares the temporary file and starts RunRequest. The curl callbacks
 * there check the answer, write the body and queue events, which ProcessEvent turns into handler
 * calls. The two threads share the atomic counters, the event list under m_EventLock and the
 * request's abort flag. The old thread must be joined before a new one is assigned or the object
 * goes away.
 */
#include "framework/res/HttpDownloaderMgr.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/net/WebRequest.h"
#include "engine/base/Application.h"
#include "engine/time/WallClock.h"
#include "framework/res/ResLog.h"

namespace vantor {

namespace stdfs = std::filesystem;

// What the worker thread owns while one request runs.
struct HttpDownloaderMgr::Transfer {
    // Set by the main thread and polled by the worker. The other fields are filled before the
    // thread starts and belong to the worker from then on.
    std::atomic<bool> abort{false};
    std::string url;
    bool loopback = false;
    std::string tmpFile;
    std::string saveFile;
    int64_t start = 0;
    bool useWifi = true;
    // Worker side only.
    std::FILE* file = nullptr;
    long status = 0;
    std::string reason;
    std::string contentRange;
    // Keeps the answer check to one run and tells a failure before the answer from one while
    // reading.
    bool responded = false;
    bool stopped = false;  // ended on purpose (a refused answer, the mobile-data wait)
};

namespace {

// The initialisation of a local static runs once, even if several threads arrive together.
void EnsureCurl() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

// Header names are case-insensitive, and HTTP/2 sends them in lower case.
bool StartsWithIgnoreCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
    }
    return true;
}

// "bytes first-last/total" (total may be "*"). False when malformed.
bool ParseContentRange(const std::string& value, int64_t& first, int64_t& last, int64_t& total) {
    if (!StartsWithIgnoreCase(value, "bytes ")) return false;
    long long a = 0, b = 0;
    char tail[32] = {0};
    // The width 31 leaves room for the terminator in tail. "bytes 99-199/200" gives first 99, last
    // 199 and total 200.
    if (std::sscanf(value.c_str() + 6, "%lld-%lld/%31s", &a, &b, tail) != 3 || a < 0 || b < a) return false;
    first = a;
    last = b;
    if (std::string(tail) == "*") total = -1;
    else {
        char* end = nullptr;
        total = std::strtoll(tail, &end, 10);
        // Positions count from 0, so 200 bytes end at 199 at the latest; a total not above last is
        // malformed. The end test refuses text such as "200x".
        if (!end || *end != '\0' || total <= last) return false;
    }
    return true;
}

}  // namespace

HttpDownloaderMgr::HttpDownloaderMgr() = default;

// Destroying a std::thread that is still joinable terminates the program, and the worker uses this
// object until it is joined.
HttpDownloaderMgr::~HttpDownloaderMgr() { StopWorker(); }

int64_t HttpDownloaderMgr::NowSeconds() { return engine::WallClock::Now().Ticks() / 10'000'000; }

bool HttpDownloaderMgr::AddDownloadTask(const std::string& uri, const std::string& localPath, OnDownloadProgress onProgress,
                                        OnDownloadError onError, OnDownloadFinished onFinished, OnDownloadBegin onBegin) {
    if (!AcceptsDownloadTask(m_IsDownloading, uri, localPath, onError, onFinished)) return false;
    const engine::WebUrlCheck check = engine::CheckWebUrl(uri, false);
    // Checked before any handler is cleared, so a refused call leaves the stored task as it was.
    if (!check.allowed) {
        reslog::Error("uri is not allowed: " + check.reason);
        return false;
    }
    // The task's callbacks replace every handler of the task before.
    m_OnProgress.Clear();
    m_OnError.Clear();
    m_OnFinished.Clear();
    m_OnDownloadBegin.Clear();
    if (onProgress) m_OnProgress += ProgressHandler::FromCallable(std::move(onProgress));
    m_OnError += ErrorHandler::FromCallable(std::move(onError));
    m_OnFinished += FinishedHandler::FromCallable(std::move(onFinished));
    if (onBegin) m_OnDownloadBegin += BeginHandler::FromCallable(std::move(onBegin));
    m_Uri = uri;
    m_SaveFile = localPath;
    ++m_TaskCount;
    return true;
}

void HttpDownloaderMgr::InitDownloadInfo() {
    // Dropping m_Request does not free a Transfer the worker still uses, because the thread holds
    // its own reference.
    m_FileLength = 0;
    m_CurrentDownloadByte = 0;
    m_Request.reset();
    m_StartPosition = 0;
    m_TmpFile.clear();
    m_LastResponseTime = 0;
    m_IsWaitDownloadOrExit = false;
    std::lock_guard<std::mutex> lock(m_EventLock);
    m_ErrorMsg.clear();
    m_Event.clear();
}

void HttpDownloaderMgr::Queue(DownloadEvent event, bool replaceAll, const Transfer* from) {
    std::lock_guard<std::mutex> lock(m_EventLock);
    if (from && from->abort) return;  // the main thread has ended this request already
    // Finish drops what is still waiting, so a short download can reach its finish callback
    // without a begin or progress call.
    if (replaceAll) m_Event.clear();
    else if (event == DownloadEvent::Progress) std::erase(m_Event, DownloadEvent::Progress);
    m_Event.push_back(event);
}

// Called from both threads. The event and its message change under one lock, so ProcessEvent never
// pairs an error with half-written text.
void HttpDownloaderMgr::HandleError(const std::string& message) {
    std::lock_guard<std::mutex> lock(m_EventLock);
    m_Event.assign(1, DownloadEvent::Error);
    m_ErrorMsg = message;
}

void HttpDownloaderMgr::StopWorker() {
    // The flag goes first; a bare join would wait for the rest of the transfer.
    if (m_Request) m_Request->abort = true;
    if (m_Worker.joinable()) m_Worker.join();
}

void HttpDownloaderMgr::AsyncDownfile() {
    StopWorker();  // the previous request has ended; its thread is collected here
    m_UseWifi = engine::Application::internetReachability() != engine::NetworkReachability::ViaCarrierDataNetwork;
    // In the same folder as the target, so the final rename stays within one file system.
    m_TmpFile = m_SaveFile + ".temp";
    // The address was accepted when the task was added; here the check supplies its normalized
    // form and the loopback flag.
    const engine::WebUrlCheck check = engine::CheckWebUrl(m_Uri, false);

    // The file check: a temporary file left by an earlier attempt is resumed from its last
    // byte (fetched again), otherwise an empty one is created.
    std::error_code ec;
    // -1 stands for a failed file check. A 100-byte temporary file gives 99: if it is already
    // complete, a range from 100 would be unsatisfiable (status 416), while one from 99 still
    // returns a byte.
    int64_t start = -1;
    if (stdfs::exists(m_TmpFile, ec)) {
        const auto length = static_cast<int64_t>(stdfs::file_size(m_TmpFile, ec));
        if (!ec) start = length > 0 ? length - 1 : 0;
    } else {
        const size_t slash = m_TmpFile.rfind('/');
        if (slash != std::string::npos && slash > 0) stdfs::create_directories(m_TmpFile.substr(0, slash), ec);
        if (!ec) {
            // Creating the file now reveals an unwritable place before a thread is started.
            if (std::FILE* f = std::fopen(m_TmpFile.c_str(), "wb")) {
                std::fclose(f);
                start = 0;
            } else {
                ec = std::make_error_code(std::errc::permission_denied);
            }
        }
    }
    if (start < 0) {
        reslog::Error("CheckLocalFile error:" + (ec ? ec.message() : std::string("cannot open the file")));
        m_StartPosition = -1;
        // m_IsDownloading stays true until the next Update, where ProcessEvent handles this error
        // ahead of the time-out test.
        HandleError("CheckLocalFile fail");
        return;
    }
    m_StartPosition = start;

    auto transfer = std::make_shared<Transfer>();
    transfer->url = check.normalizedUrl;
    transfer->loopback = check.loopback;
    transfer->tmpFile = m_TmpFile;
    transfer->saveFile = m_SaveFile;
    transfer->start = start;
    transfer->useWifi = m_UseWifi;
    m_Request = transfer;
    // Starts the time-out clock; with the 0 left by InitDownloadInfo the next Update would time
    // out at once.
    m_LastResponseTime = NowSeconds();
    m_Worker = std::thread([this, transfer] { RunRequest(transfer); });
}

void HttpDownloaderMgr::RunRequest(std::shared_ptr<Transfer> t) {
    EnsureCurl();
    CURL* e = curl_easy_init();
    if (!e) {
        HandleError("#StartHttpWebRequest:cannot create a request");
        return;
    }
    // curl hands its callbacks a single pointer, so this bundles what they need. It lives on the
    // stack, which is enough because curl_easy_perform blocks until the transfer ends.
    struct Ctx {
        HttpDownloaderMgr* self;
        Transfer* t;
        CURL* e;
    } ctx{this, t.get(), e};

    // Looks at the answer once, before the first byte of the body is written.
    static auto respond = [](Ctx& c) -> bool {
        Transfer& t = *c.t;
        if (t.responded) return true;
        t.responded = true;
        curl_easy_getinfo(c.e, CURLINFO_RESPONSE_CODE, &t.status);
        // Redirects land here too, since following them is off. Setting stopped keeps RunRequest
        // from reporting the refusal again as a curl write error.
        if (t.status >= 300) {
            reslog::Error("StatusCode=" + std::to_string(t.status) + ", desc=" + t.reason);
            c.self->HandleError(t.reason.empty() ? std::to_string(t.status) : t.reason);
            t.stopped = true;
            return false;
        }
        int64_t start = t.start;
        if (t.status == 200) {
            start = 0;  // the whole file came: start it over
        } else if (t.status == 206) {
            int64_t first = 0, last = 0, total = 0;
            // Bytes written at the wrong offset would corrupt the file. With start 99, "bytes
            // 99-199/200" passes and "bytes 0-199/200" is refused.
            if (!ParseContentRange(t.contentRange, first, last, total) || first != t.start) {
                c.self->HandleError("#OnResponeCallback Content-Range \"" + t.contentRange + "\" does not continue at byte " +
                                    std::to_string(t.start));
                t.stopped = true;
                return false;
            }
        } else {
            c.self->HandleError("#OnResponeCallback unexpected status " + std::to_string(t.status));
            t.stopped = true;
            return false;
        }
        // "wb" empties the file, whereas "r+b" keeps the earlier bytes and allows writing from
        // start.
        t.file = std::fopen(t.tmpFile.c_str(), start == 0 ? "wb" : "r+b");
        if (!t.file || std::fseek(t.file, static_cast<long>(start), SEEK_SET) != 0) {
            c.self->HandleError("#OnResponeCallback cannot write " + t.tmpFile);
            t.stopped = true;
            return false;
        }
        // Cuts off the last byte, which is being fetched again: 100 bytes become 99 and the body
        // continues there.
        if (start > 0) {
            std::error_code ec;
            stdfs::resize_file(t.tmpFile, static_cast<uintmax_t>(start), ec);
        }
        curl_off_t length = -1;
        curl_easy_getinfo(c.e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        c.self->m_StartPosition = start;
        c.self->m_LastResponseTime = NowSeconds();
        // For a resumed download curl gives the length of the remaining part, so 99 + 101 makes
        // 200. Without a known length it gives -1, which is passed on.
        c.self->m_FileLength = length >= 0 ? start + length : -1;
        c.self->m_CurrentDownloadByte = start;
        // Queued after the length is stored, because ProcessEvent reads m_FileLength when it
        // delivers Begin.
        c.self->Queue(DownloadEvent::Begin, false, c.t);
        if (!t.useWifi && c.self->m_FileLength > kMobileDataLimit) {
            c.self->Queue(DownloadEvent::DownloadOrExit, false, c.t);
            // Ends the time-out test in Update; the events already queued are still delivered, as
            // ProcessEvent runs in either state.
            c.self->m_IsDownloading = false;
            t.stopped = true;
            return false;
        }
        return true;
    };

    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    // Keeps curl from using signals, which are unsafe in a program with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, static_cast<long>(BUFFER_SIZE));
    if (t->loopback) curl_easy_setopt(e, CURLOPT_PROXY, "");
    const std::string range = std::to_string(t->start) + "-";
    // "99-" asks for everything from byte 99 on. From 0 no range is sent, so the usual answer is
    // 200.
    if (t->start > 0) curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &ctx);
    // curl takes plain function pointers through a variadic call, so the lambdas capture nothing
    // and the unary plus converts them. That is also why respond is static.
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, +[](char* p, size_t size, size_t n, void* ud) -> size_t {
        auto& c = *static_cast<Ctx*>(ud);
        const std::string line(p, size * n);
        if (StartsWithIgnoreCase(line, "HTTP/")) {
            // A new answer (after an interim one): its reason phrase, and no range seen yet.
            const size_t sp1 = line.find(' ');
            // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, leaving "Not Found". HTTP/2
            // has no reason phrase; the text is then empty and respond reports the number.
            const size_t sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
            c.t->reason = sp2 == std::string::npos ? std::string() : Trim(line.substr(sp2 + 1));
            c.t->contentRange.clear();
        } else if (StartsWithIgnoreCase(line, "content-range:")) {
            c.t->contentRange = Trim(line.substr(14));
        }
        return size * n;
    });
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &ctx);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* p, size_t size, size_t n, void* ud) -> size_t {
        auto& c = *static_cast<Ctx*>(ud);
        // Returning fewer bytes than offered makes curl end the transfer with a write error.
        if (c.t->abort || !respond(c)) return 0;
        const size_t bytes = size * n;
        if (std::fwrite(p, 1, bytes, c.t->file) != bytes) {
            c.self->HandleError("#OnReadCallback:cannot write " + c.t->tmpFile);
            c.t->stopped = true;
            return 0;
        }
        c.self->m_CurrentDownloadByte += static_cast<int64_t>(bytes);
        c.self->m_LastResponseTime = NowSeconds();
        c.self->Queue(DownloadEvent::Progress, false, c.t);
        return bytes;
    });
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &ctx);
    // curl calls this even while no data arrives, so an abort also ends a stalled request; a
    // non-zero result cancels it.
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, +[](void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
        return static_cast<Ctx*>(ud)->t->abort ? 1 : 0;
    });
    // curl skips the progress callback unless this is switched off.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    const CURLcode rc = curl_easy_perform(e);
    // With an empty body the write callback never runs, so the status is checked and the file
    // opened here. After an earlier check this returns at once.
    if (rc == CURLE_OK && !t->abort && !t->stopped) respond(ctx);  // an answer without a body
    // Closing flushes the buffered bytes, so it must come before the rename.
    if (t->file) std::fclose(t->file);
    t->file = nullptr;
    // Nothing to report: a stopped request has queued its event already, and an aborted one was
    // ended by the main thread.
    if (t->abort || t->stopped) {
        curl_easy_cleanup(e);
        return;
    }
    if (rc != CURLE_OK) {
        // The temporary file keeps what arrived; the next attempt resumes from there.
        const std::string message = curl_easy_strerror(rc);
        HandleError(t->responded ? "#OnReadCallback:" + message : "#OnResponeCallback" + message);
        curl_easy_cleanup(e);
        return;
    }
    curl_easy_cleanup(e);
    std::error_code ec;
    stdfs::remove(t->saveFile, ec);
    // Overwrites the removal's result in ec, so only a failed move counts as an error.
    stdfs::rename(t->tmpFile, t->saveFile, ec);
    if (ec) {
        HandleError("#OnReadCallback:cannot move " + t->tmpFile + ": " + ec.message());
        return;
    }
    // Queued after the move, so the finish callback finds the whole file at its final path.
    Queue(DownloadEvent::Finish, true, t.get());
}

void HttpDownloaderMgr::ProcessEvent() {
    DownloadEvent event;
    std::string error;
    {
        // The lock covers only taking the event out; handlers run without it, so a slow one does
        // not hold up the worker in Queue.
        std::lock_guard<std::mutex> lock(m_EventLock);
        if (m_Event.empty()) return;
        event = m_Event.front();
        m_Event.erase(m_Event.begin());
        error = m_ErrorMsg + "," + m_Uri;
    }
    switch (event) {
        case DownloadEvent::Begin: {
            // Called once: the handlers are dropped before they run.
            const auto onBegin = m_OnDownloadBegin;
            m_OnDownloadBegin.Clear();
            onBegin(static_cast<int>(m_FileLength.load()));
            break;
        }
        case DownloadEvent::Error: {
            reslog::Error(error);
            // Cleared before the handler runs, since AddDownloadTask refuses new work while it is
            // set.
            m_IsDownloading = false;
            // From here on Queue drops whatever the worker still sends for this request.
            if (m_Request) m_Request->abort = true;
            m_OnError(error);
            break;
        }
        case DownloadEvent::Progress:
            m_OnProgress(static_cast<int>(m_CurrentDownloadByte.load()), static_cast<int>(m_FileLength.load()));
            break;
        case DownloadEvent::Finish:
            m_IsDownloading = false;
            m_OnFinished(m_SaveFile, static_cast<int>(m_CurrentDownloadByte.load()), static_cast<int>(m_FileLength.load()));
            break;
        case DownloadEvent::DownloadOrExit: m_IsWaitDownloadOrExit = true; break;
    }
}

void HttpDownloaderMgr::Update() {
    ProcessEvent();
    if (m_IsDownloading) {
        // Each written chunk renews the time, so this limits silence and not the whole duration.
        // In whole seconds the difference must reach 11.
        if (NowSeconds() - m_LastResponseTime.load() > TIME_OUT) {
            if (m_Request) m_Request->abort = true;  // nothing more from this request
            HandleError(TimeOutError);
        }
        return;
    }
    if (m_TaskCount > 0) {
        --m_TaskCount;
        m_IsDownloading = true;
        // Has to come before AsyncDownfile, which fills the fields this clears.
        InitDownloadInfo();
        AsyncDownfile();
    }
}

void HttpDownloaderMgr::OnDestroy() {
    m_IsDownloading = false;
    // Joined before the error is set, so no late worker event can replace "App Quit".
    StopWorker();
    HandleError("App Quit");
}

}  // namespace vantor
