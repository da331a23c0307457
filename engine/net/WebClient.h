#pragma once
// Asynchronous HTTP(S) client.
//
// `Send` hands a request to a background thread that runs every transfer of the client at once;
// finished transfers wait in a queue until the main thread calls `Poll()` (once per frame),
// which marks their handles done and runs their callbacks there. Nothing of a result is visible
// before that `Poll`, so game code never sees a request finish in the middle of its own work.
//
// Policy (see `CheckWebUrl`): only https:// and http:// to loopback hosts are contacted unless
// plain HTTP is allowed; a refused URL finishes with a ConnectionError at the next `Poll` and
// sends nothing. Redirects are followed (up to 10) only to https://, or to http:// as well when
// plain HTTP is allowed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine {

// One request in flight or finished. Shared between the caller and the client; dropping the
// caller's handle does not cancel the transfer (its callback still runs).
class WebTransfer {
public:
    const WebRequest& Request() const { return request_; }
    // True once the result was delivered by `WebClient::Poll` (main thread).
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // The result; `result` is InProgress until IsDone(). Read it on the thread that polls.
    const WebResponse& Response() const { return response_; }

    // Download progress, readable from any thread while the transfer runs: bytes of the body
    // received so far, the expected total (-1 while unknown) and their ratio (0 while unknown,
    // 1 once done).
    std::uint64_t BytesReceived() const { return received_.load(std::memory_order_relaxed); }
    std::int64_t BytesExpected() const { return expected_.load(std::memory_order_relaxed); }
    float DownloadProgress() const;

    // Stops the transfer; within about a tenth of a second it finishes with a ConnectionError
    // "Request aborted", delivered by a later Poll (unless it had already finished). Safe from
    // any thread, any number of times.
    void Abort();

private:
    friend class WebClient;
    explicit WebTransfer(WebRequest request) : request_(std::move(request)) {}

    WebRequest request_;
    WebResponse response_;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::int64_t> expected_{-1};
};

class WebClient {
public:
    using Completion = std::function<void(const WebResponse&)>;

    struct Settings {
        // Widens the policy to http:// on any host (for services that only speak plain HTTP).
        bool allowPlainHttp = false;
        // A body larger than this fails with a DataProcessingError instead of filling memory.
        std::size_t maxBodyBytes = std::size_t{256} * 1024 * 1024;
    };

    WebClient();
    explicit WebClient(Settings settings);
    // Stops the worker; running transfers are cut and undelivered results are dropped (their
    // callbacks never run).
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The process-wide client used by the game; created on first use.
    static WebClient& Shared();

    // Starts the request; `onDone` (optional) runs inside a later Poll() on the main thread.
    // Safe from any thread. Never fails at once: every problem arrives as a result.
    std::shared_ptr<WebTransfer> Send(WebRequest request, Completion onDone = {});

    // Delivers every finished transfer (handles marked done, callbacks run, in finishing order)
    // and returns how many. Call on the main thread once per frame. An exception thrown by a
    // callback is logged and does not stop the others.
    std::size_t Poll();

    // Transfers sent and not yet delivered by Poll.
    std::size_t Pending() const;

    void SetAllowPlainHttp(bool allow) { allowPlainHttp_.store(allow); }
    bool AllowPlainHttp() const { return allowPlainHttp_.load(); }

private:
    struct Job {
        std::shared_ptr<WebTransfer> transfer;
        Completion onDone;
        std::string url;       // normalised
        bool loopback = false;
    };
    struct Finished {
        std::shared_ptr<WebTransfer> transfer;
        Completion onDone;
        WebResponse response;
    };
    struct Worker;

    void Finish(std::shared_ptr<WebTransfer> transfer, Completion onDone, WebResponse response);
    void Run();

    const std::size_t maxBodyBytes_;
    std::atomic<bool> allowPlainHttp_;
    std::unique_ptr<Worker> worker_;  // curl state, touched only by the worker thread

    mutable std::mutex mutex_;        // guards the three fields below
    std::vector<Job> incoming_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    std::atomic<std::size_t> pending_{0};
    std::thread thread_;
};

}  // namespace engine
