#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <string>

#include "engine/base/PlatformLog.h"

namespace engine {

float WebTransfer::DownloadProgress() const {
    if (IsDone()) return 1.0f;
    const std::int64_t expected = BytesExpected();
    if (expected <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(BytesReceived()) / static_cast<double>(expected)));
}

void WebTransfer::Abort() { abort_.store(true, std::memory_order_relaxed); }

namespace {

// How often the worker wakes without news, to notice aborts. Transfers themselves wake it.
constexpr int kIdleWaitMs = 100;
constexpr long kMaxRedirects = 10;

std::string CheckHeaders(const WebRequest& request) {
    for (const auto& [name, value] : request.headers) {
        if (name.empty()) return "Invalid header: empty name";
        auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
        if (std::any_of(name.begin(), name.end(), [&](char c) { return bad(c) || c == ':' || c == ' '; }) ||
            std::any_of(value.begin(), value.end(), bad)) {
            return "Invalid header: '" + std::string(name.begin(), std::find_if(name.begin(), name.end(), bad)) + "'";
        }
    }
    return {};
}

long TimeoutMs(double seconds) {
    if (!(seconds > 0)) return 0;  // also catches NaN
    const double ms = std::ceil(seconds * 1000.0);
    return ms >= 2147483647.0 ? 0 : std::max(1L, static_cast<long>(ms));
}

}  // namespace

// Everything curl: the multi handle and the easy handles of running transfers.
struct WebClient::Worker {
    struct Active {
        Job job;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::vector<std::uint8_t> body;
        std::string statusLine;
        std::size_t maxBody = 0;
        bool tooLarge = false;
        char errbuf[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Active>> active;

    static size_t OnBody(char* ptr, size_t size, size_t count, void* user) {
        auto* a = static_cast<Active*>(user);
        const size_t n = size * count;
        if (n > a->maxBody - std::min(a->maxBody, a->body.size())) {
            a->tooLarge = true;
            return 0;  // any short count makes curl stop with a write error
        }
        a->body.insert(a->body.end(), ptr, ptr + n);
        a->job.transfer->received_.store(a->body.size(), std::memory_order_relaxed);
        return n;
    }

    static size_t OnHeader(char* ptr, size_t size, size_t count, void* user) {
        auto* a = static_cast<Active*>(user);
        const size_t n = size * count;
        std::string_view line(ptr, n);
        if (line.substr(0, 5) == "HTTP/") {
            // The last status line wins: interim answers (100 Continue) and redirects come first.
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
            a->statusLine.assign(line);
            a->body.clear();
            a->job.transfer->received_.store(0, std::memory_order_relaxed);
        }
        return n;
    }

    static int OnProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
        auto* a = static_cast<Active*>(user);
        a->job.transfer->expected_.store(dltotal > 0 ? static_cast<std::int64_t>(dltotal) : -1, std::memory_order_relaxed);
        return a->job.transfer->abort_.load(std::memory_order_relaxed) ? 1 : 0;
    }

    static bool Aborted(const Active& a) { return a.job.transfer->abort_.load(std::memory_order_relaxed); }

    // Creates and adds the easy handle; an error text when that failed.
    std::string Start(Active& a, bool allowPlainHttp) {
        const WebRequest& request = a.job.transfer->request_;
        a.easy = curl_easy_init();
        if (a.easy == nullptr) return "Could not create the transfer";
        CURL* e = a.easy;
        curl_easy_setopt(e, CURLOPT_PRIVATE, &a);
        curl_easy_setopt(e, CURLOPT_URL, a.job.url.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a.errbuf);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // The policy is checked once, on the first URL; redirects may only go where it would allow
        // without knowing the host, so plain http is refused unless it is allowed everywhere.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, allowPlainHttp ? "http,https" : "https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, TimeoutMs(request.timeoutSeconds));
        if (a.job.loopback) curl_easy_setopt(e, CURLOPT_PROXY, "");  // a proxy would take loopback traffic off the machine
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &a);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &a);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &a);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        if (request.method == WebMethod::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());  // the request outlives the transfer
        }
        for (const auto& [name, value] : request.headers) {
            // "Name:" would remove a header in curl's syntax; "Name;" sends it empty.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            curl_slist* next = curl_slist_append(a.headers, line.c_str());
            if (next == nullptr) return "Could not add the request headers";
            a.headers = next;
        }
        if (a.headers != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, a.headers);
        if (curl_multi_add_handle(multi, e) != CURLM_OK) return "Could not start the transfer";
        return {};
    }

    static WebResponse Result(Active& a, CURLcode code) {
        WebResponse r;
        long status = 0;
        curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
        r.responseCode = status;
        r.data = std::move(a.body);
        if (code == CURLE_OK) {
            if (status >= 400) {
                r.result = WebResult::ProtocolError;
                r.error = a.statusLine.empty() ? "HTTP " + std::to_string(status) : a.statusLine;
            } else if (a.job.transfer->request_.download == WebDownload::Image) {
                r.image = ReadImageHeader(r.data.data(), r.data.size());
                r.result = r.image ? WebResult::Success : WebResult::DataProcessingError;
                if (!r.image) r.error = "Image data is neither PNG nor JPEG";
            } else {
                r.result = WebResult::Success;
            }
            return r;
        }
        if (a.tooLarge) {
            r.result = WebResult::DataProcessingError;
            r.error = "Response body is larger than " + std::to_string(a.maxBody) + " bytes";
        } else if (code == CURLE_BAD_CONTENT_ENCODING) {
            r.result = WebResult::DataProcessingError;
            r.error = a.errbuf[0] != '\0' ? a.errbuf : curl_easy_strerror(code);
        } else {
            r.result = WebResult::ConnectionError;
            if (code == CURLE_OPERATION_TIMEDOUT) r.error = "Request timeout";
            else if (code == CURLE_ABORTED_BY_CALLBACK || Aborted(a)) r.error = "Request aborted";
            else r.error = a.errbuf[0] != '\0' ? a.errbuf : curl_easy_strerror(code);
        }
        return r;
    }

    void Release(Active& a) {
        if (a.easy != nullptr) {
            curl_multi_remove_handle(multi, a.easy);
            curl_easy_cleanup(a.easy);
            a.easy = nullptr;
        }
        curl_slist_free_all(a.headers);
        a.headers = nullptr;
    }
};

WebClient::WebClient() : WebClient(Settings{}) {}

WebClient::WebClient(Settings settings)
    : maxBodyBytes_(settings.maxBodyBytes), allowPlainHttp_(settings.allowPlainHttp), worker_(std::make_unique<Worker>()) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_->multi = curl_multi_init();
    if (worker_->multi == nullptr) {
        PlatformLog::Error("WebClient: could not create the transfer engine; every request will fail");
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

WebClient::~WebClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (worker_->multi != nullptr) curl_multi_wakeup(worker_->multi);
    if (thread_.joinable()) thread_.join();
    for (auto& a : worker_->active) worker_->Release(*a);
    worker_->active.clear();
    if (worker_->multi != nullptr) curl_multi_cleanup(worker_->multi);
}

WebClient& WebClient::Shared() {
    static WebClient client;
    return client;
}

std::shared_ptr<WebTransfer> WebClient::Send(WebRequest request, Completion onDone) {
    std::shared_ptr<WebTransfer> transfer(new WebTransfer(std::move(request)));
    pending_.fetch_add(1);

    const WebUrlCheck check = CheckWebUrl(transfer->request_.url, allowPlainHttp_.load());
    std::string refusal = check.allowed ? CheckHeaders(transfer->request_) : check.reason;
    if (refusal.empty() && worker_->multi == nullptr) refusal = "Web requests are unavailable";
    if (!refusal.empty()) {
        PlatformLog::Warning("WebClient: " + refusal + ": " + transfer->request_.url.substr(0, 200));
        WebResponse r;
        r.result = WebResult::ConnectionError;
        r.error = std::move(refusal);
        Finish(transfer, std::move(onDone), std::move(r));
        return transfer;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.push_back(Job{transfer, std::move(onDone), check.normalizedUrl, check.loopback});
    }
    curl_multi_wakeup(worker_->multi);
    return transfer;
}

void WebClient::Finish(std::shared_ptr<WebTransfer> transfer, Completion onDone, WebResponse response) {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(Finished{std::move(transfer), std::move(onDone), std::move(response)});
}

std::size_t WebClient::Poll() {
    std::vector<Finished> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(finished_);
    }
    for (auto& f : batch) {
        f.transfer->response_ = std::move(f.response);
        f.transfer->done_.store(true, std::memory_order_release);
        pending_.fetch_sub(1);
        if (!f.onDone) continue;
        try {
            f.onDone(f.transfer->response_);
        } catch (const std::exception& e) {
            PlatformLog::Exception(std::string("WebClient: a completion callback threw: ") + e.what());
        } catch (...) {
            PlatformLog::Exception("WebClient: a completion callback threw");
        }
    }
    return batch.size();
}

std::size_t WebClient::Pending() const { return pending_.load(); }

void WebClient::Run() {
    Worker& w = *worker_;
    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            jobs.swap(incoming_);
        }
        for (auto& job : jobs) {
            auto a = std::make_unique<Worker::Active>();
            a->job = std::move(job);
            a->maxBody = maxBodyBytes_;
            const std::string error = w.Start(*a, allowPlainHttp_.load());
            if (!error.empty()) {
                w.Release(*a);
                WebResponse r;
                r.result = WebResult::ConnectionError;
                r.error = error;
                Finish(std::move(a->job.transfer), std::move(a->job.onDone), std::move(r));
                continue;
            }
            w.active.push_back(std::move(a));
        }

        int running = 0;
        curl_multi_perform(w.multi, &running);

        auto complete = [&](Worker::Active* a, CURLcode code) {
            WebResponse r = Worker::Result(*a, code);
            w.Release(*a);
            Finish(std::move(a->job.transfer), std::move(a->job.onDone), std::move(r));
            std::erase_if(w.active, [a](const auto& p) { return p.get() == a; });
        };
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(w.multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Worker::Active* a = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &a);
            const CURLcode code = msg->data.result;
            if (a != nullptr) complete(a, code);
        }
        // Aborts of transfers that are waiting on a silent peer (curl only asks the progress
        // callback now and then).
        std::vector<Worker::Active*> aborted;
        for (auto& a : w.active)
            if (Worker::Aborted(*a)) aborted.push_back(a.get());
        for (auto* a : aborted) complete(a, CURLE_ABORTED_BY_CALLBACK);

        curl_multi_poll(w.multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

}  // namespace engine
