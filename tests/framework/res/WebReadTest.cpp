// Files fetched over HTTP through the engine's web client, against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ResTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/platform/Startup.h"
#include "framework/res/FileMgr.h"
#include "support/LoopbackHttpServer.h"

using namespace vantor;

namespace {

// A server on 127.0.0.1: /config/x.txt answers 200 with a few binary bytes, /stall never
// answers (until the server stops), anything else 404.
class LoopbackServer : public testsupport::LoopbackHttpServer {
public:
    // The literal is split after \xfe because the letters of "caf" are hex digits and would extend
    // the escape. The bytes include a zero and two that are not valid UTF-8, so treating the body
    // as text on the way would show.
    static constexpr char kRaw[] = "id\tname\n\0\xff\xfe" "caf\xc3\xa9\n";
    // Built with an explicit length, as a plain conversion would stop at the zero byte. The 1
    // taken off is the terminator that the compiler adds to the literal.
    static inline const std::string kBody = std::string(kRaw, sizeof kRaw - 1);

    LoopbackServer()
        : LoopbackHttpServer([](const Request& r) {
              // The flag set to true marks the answer as one to hold back, so the client is left
              // waiting.
              if (r.path == "/stall") return Answer{"", true};
              if (r.path == "/config/x.txt") return Reply(200, "OK", kBody);
              return Reply(404, "Not Found", "no such file");
          }) {}

    // "METHOD path" of each request.
    std::vector<std::string> RequestLines() const {
        std::vector<std::string> out;
        for (const auto& r : Requests()) out.push_back(r.method + " " + r.path);
        return out;
    }
};

int ClosedPort() { return testsupport::LoopbackHttpServer::ClosedPort(); }

// An empty `bytes` means either a failed request or no callback yet, so `calls` has to be looked
// at first. It is a counter and not a flag so that a second delivery can be seen.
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
        // The callback writes through a reference, so the Outcome has to outlive the request.
        FileMgr::S().ReadFromWebRequest(url, [&out](std::optional<Bytes> bytes) {
            ++out.calls;
            out.bytes = std::move(bytes);
            out.thread = std::this_thread::get_id();
        });
        // The limit has to stay above the web client's own time-out. If it were shorter, the test
        // with the stalled server would give up before the callback came.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(12);
        // The callback is delivered from within a frame, so merely sleeping would never end the
        // wait. The short pause gives the transfer real time between polls.
        while (out.calls == 0 && std::chrono::steady_clock::now() < deadline) {
            engine::Engine::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        engine::Engine::StepFrames(2);  // a second delivery would show up here
    }

    restest::LogCapture log;
};

}  // namespace

TEST_F(WebReadTest, ABodyArrivesWholeOnTheMainThreadThroughTheFramesPoll) {
    LoopbackServer server;
    Outcome out;
    Fetch(server.Url("/config/x.txt"), out);
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.thread, std::this_thread::get_id());
    ASSERT_TRUE(out.bytes.has_value());
    // Both sides are compared with their full length, so a body cut at its zero byte would not
    // pass.
    EXPECT_EQ(std::string(out.bytes->begin(), out.bytes->end()), LoopbackServer::kBody) << "bytes as sent, zero byte included";
    EXPECT_EQ(server.RequestLines(), (std::vector<std::string>{"GET /config/x.txt"}));
    EXPECT_EQ(log.countContaining(">>>>> file request failed"), 0);
}

TEST_F(WebReadTest, FailuresGiveNoBytesAndOneErrorLine) {
    LoopbackServer server;
    // `error` is the start of the expected log line: the 404 case spells out the status, the other
    // two check only the common prefix. `reachesServer` tells whether the server should have seen
    // a request.
    struct C { std::string url; std::string error; bool reachesServer; };
    const C cases[] = {
        {server.Url("/config/missing.txt"), ">>>>> file request failed: HTTP/1.1 404 Not Found", true},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x.txt", ">>>>> file request failed: ", false},
        // Only https:// and loopback http:// are contacted; a local file address is refused.
        {"file:///etc/hostname", ">>>>> file request failed: ", false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the counts of exactly one error belong to this URL alone.
        log.clear();
        // The server is shared by the cases and keeps its request list, so only the growth counts:
        // after the 404 case it holds one request, and the closed port must leave it at one, a
        // difference of 0.
        const size_t before = server.RequestLines().size();
        Outcome out;
        Fetch(c.url, out);
        EXPECT_EQ(out.calls, 1) << c.url;
        EXPECT_FALSE(out.bytes.has_value()) << c.url;
        EXPECT_EQ(log.countContaining(c.error), 1) << c.url;
        EXPECT_EQ(log.count(engine::LogType::Error), 1) << c.url;
        EXPECT_EQ(server.RequestLines().size() - before, c.reachesServer ? 1u : 0u) << c.url;
    }
}

TEST_F(WebReadTest, AServerThatNeverAnswersTimesOut) {
    LoopbackServer server;
    Outcome out;
    // The server holds this request until it stops, which is after the checks, so only the client
    // can end the wait.
    Fetch(server.Url("/stall"), out);
    ASSERT_EQ(out.calls, 1) << "the request has a time-out of its own";
    EXPECT_FALSE(out.bytes.has_value());
    EXPECT_TRUE(log.has(">>>>> file request failed: Request timeout", engine::LogType::Error));
}

TEST_F(WebReadTest, NoCallbackIsFine) {
    LoopbackServer server;
    // Fetch cannot be used here because it passes a callback of its own. The error line in the log
    // takes its place as the sign that the request is over.
    FileMgr::S().ReadFromWebRequest(server.Url("/config/missing.txt"), nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (log.countContaining(">>>>> file request failed") == 0 && std::chrono::steady_clock::now() < deadline) {
        engine::Engine::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(log.countContaining(">>>>> file request failed: HTTP/1.1 404 Not Found"), 1);
    // Calling an empty std::function throws std::bad_function_call, so a missing check for null
    // would appear as an exception.
    EXPECT_EQ(log.count(engine::LogType::Exception), 0) << "no empty callback was called";
}
