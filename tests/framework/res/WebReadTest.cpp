// Files fetched over HTTP through the engine's web client, against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ResTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Startup.h"
#include "framework/res/FileMgr.h"

using namespace vantor;

namespace {

// One-connection-at-a-time HTTP/1.1 server on 127.0.0.1 (ephemeral port); every answer closes
// its connection. Routes: /config/x.txt 200 with a few binary bytes; /stall never answers
// (until the server stops); anything else 404.
class LoopbackServer {
public:
    static constexpr char kRaw[] = "id\tname\n\0\xff\xfe" "caf\xc3\xa9\n";
    static inline const std::string kBody = std::string(kRaw, sizeof kRaw - 1);

    LoopbackServer() {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 16) != 0)
            throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        close(listen_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

    std::vector<std::string> RequestLines() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    bool Stopping() {
        std::lock_guard<std::mutex> lock(mutex_);
        return stop_;
    }

    void Serve() {
        while (!Stopping()) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            Answer(c);
            close(c);
        }
    }

    void Answer(int c) {
        timeval tv{2, 0};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string in;
        char buf[2048];
        while (in.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0 || in.size() > 16384) return;
            in.append(buf, static_cast<std::size_t>(n));
        }
        const std::string requestLine = in.substr(0, in.find("\r\n"));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.push_back(requestLine);
        }
        const std::size_t sp1 = requestLine.find(' '), sp2 = requestLine.find(' ', sp1 + 1);
        const std::string path = sp1 == std::string::npos ? "" : requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
        if (path == "/stall") {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_for(lock, std::chrono::seconds(15), [&] { return stop_; });
            return;
        }
        const bool found = path == "/config/x.txt";
        const std::string body = found ? kBody : "no such file";
        const std::string out = std::string("HTTP/1.1 ") + (found ? "200 OK" : "404 Not Found") +
                                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        send(c, out.data(), out.size(), MSG_NOSIGNAL);
    }

    int listen_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<std::string> seen_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nobody listens on.
int ClosedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    close(s);
    return ntohs(addr.sin_port);
}

struct Outcome {
    int calls = 0;
    std::optional<Bytes> bytes;
    std::thread::id thread;
};

class WebReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Startup::Init();  // the frame polls the web client
        engine::Engine::ResetForTests();
    }
    void TearDown() override { engine::Engine::ResetForTests(); }

    // Runs frames until the callback ran (bounded in wall-clock time, so a hang fails).
    void Fetch(const std::string& url, Outcome& out) {
        FileMgr::S().ReadFromWebRequest(url, [&out](std::optional<Bytes> bytes) {
            ++out.calls;
            out.bytes = std::move(bytes);
            out.thread = std::this_thread::get_id();
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(12);
        while (out.calls == 0 && std::chrono::steady_clock::now() < deadline) {
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine::Engine::StepFrames(2);  // a second delivery would show up here
    }

    restest::LogRecorder log;
};

}  // namespace

TEST_F(WebReadTest, ABodyArrivesWholeOnTheMainThreadThroughTheFramesPoll) {
    LoopbackServer server;
    Outcome out;
    Fetch(server.Url("/config/x.txt"), out);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    ASSERT_TRUE(out.bytes.has_value());
    EXPECT_EQ(std::string(out.bytes->begin(), out.bytes->end()), LoopbackServer::kBody) << "bytes as sent, zero byte included";
    EXPECT_EQ(server.RequestLines(), (std::vector<std::string>{"GET /config/x.txt HTTP/1.1"}));
    EXPECT_EQ(log.CountContaining(">>>>> file request failed"), 0);
}

TEST_F(WebReadTest, FailuresGiveNoBytesAndOneErrorLine) {
    LoopbackServer server;
    struct C { std::string url; std::string error; bool reachesServer; };
    const C cases[] = {
        {server.Url("/config/missing.txt"), ">>>>> file request failed: HTTP/1.1 404 Not Found", true},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x.txt", ">>>>> file request failed: ", false},
        // Only https:// and loopback http:// are contacted; a local file address is refused.
        {"file:///etc/hostname", ">>>>> file request failed: ", false},
    };
    for (const auto& c : cases) {
        log.Clear();
        const size_t before = server.RequestLines().size();
        Outcome out;
        Fetch(c.url, out);
        EXPECT_EQ(out.calls, 1) << c.url;
        EXPECT_FALSE(out.bytes.has_value()) << c.url;
        EXPECT_EQ(log.CountContaining(c.error), 1) << c.url;
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << c.url;
        EXPECT_EQ(server.RequestLines().size() - before, c.reachesServer ? 1u : 0u) << c.url;
    }
}

TEST_F(WebReadTest, AServerThatNeverAnswersTimesOut) {
    LoopbackServer server;
    Outcome out;
    Fetch(server.Url("/stall"), out);
    ASSERT_EQ(out.calls, 1) << "the request has a time-out of its own";
    EXPECT_FALSE(out.bytes.has_value());
    EXPECT_TRUE(log.Has(">>>>> file request failed: Request timeout", engine::LogType::Error));
}

TEST_F(WebReadTest, NoCallbackIsFine) {
    LoopbackServer server;
    FileMgr::S().ReadFromWebRequest(server.Url("/config/missing.txt"), nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (log.CountContaining(">>>>> file request failed") == 0 && std::chrono::steady_clock::now() < deadline) {
        engine::Engine::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(log.CountContaining(">>>>> file request failed: HTTP/1.1 404 Not Found"), 1);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << "no empty callback was called";
}
