/*
 * Runs the web client against an HTTP server on loopback and checks what each kind of request ends
 * with. Send returns a shared transfer that stays in progress until Poll, called on the test's own
 * thread, delivers the response and runs the callback. Tests therefore send, poll until the
 * transfer is done, and only then read the response. Where the order of events matters they first
 * wait until the server has seen the request. The server is declared before the client, so the
 * client is destroyed first, while the server still exists.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "engine/net/WebClient.h"
#include "support/LoopbackHttpServer.h"

using engine::WebClient;
using engine::WebDownload;
using engine::WebRequest;
using engine::WebResponse;
using engine::WebResult;
using engine::WebTransfer;

namespace {

// The test server with these routes:
//   /hello      200 "hello world"          /echo      200 with the request body
//   /slow       200 after up to 3 s (cut short when the server stops)
//   /image.png  200 with a PNG header       /big       200 with 4096 bytes
//   /redirect   302 to /hello              anything else 404 "no such page"
class TestServer : public testsupport::LoopbackHttpServer {
public:
    TestServer() : LoopbackHttpServer(Route) {}

private:
    // Looks at the path alone, so /echo answers any method. It uses no member of the server: a
    // reply depends on nothing but the request.
    static Answer Route(const Request& r) {
        if (r.path == "/hello") return Reply(200, "OK", "hello world");
        if (r.path == "/echo") return Reply(200, "OK", r.body);
        if (r.path == "/slow") {
            Answer a = Reply(200, "OK", "late");
            // Far longer than the 0.3 s limit of the timeout test, so the client has to give up
            // first.
            a.delaySeconds = 3;
            return a;
        }
        if (r.path == "/image.png") {
            const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                         0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0};
            // The length is passed because the data contains zero bytes; built from the pointer
            // alone, the string would end after 8 bytes.
            return Reply(200, "OK", std::string(reinterpret_cast<const char*>(png), sizeof png));
        }
        if (r.path == "/big") return Reply(200, "OK", std::string(4096, 'x'));
        if (r.path == "/redirect") return Reply(302, "Found", "", {"Location: /hello"});
        return Reply(404, "Not Found", "no such page");
    }
};

// Polls like the frame loop until the transfer is delivered (bounded, so a fault fails the test
// instead of hanging it).
bool PollUntilDone(WebClient& client, const WebTransfer& t) {
    // Ten seconds exceed the 5 s limit that most requests here carry, so a request that times out
    // is still delivered before this loop gives up. The steady clock is not affected by changes to
    // the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!t.IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks the transfer again instead of the clock, so a delivery by the last poll still counts.
    return t.IsDone();
}

int ClosedPort() { return testsupport::LoopbackHttpServer::ClosedPort(); }

// Collects log messages and keeps them off stderr for as long as it lives. The handler holds a
// pointer to this object, so the object must stay in place while subscribed; the mutex member
// already rules out copying. Tests declare it first, so that it also outlives the client and the
// server.
struct QuietLog {
    QuietLog() {
        engine::PlatformLog::SetEchoToStderr(false);
        id = engine::PlatformLog::Subscribe([this](const std::string& m, const std::string&, engine::LogType) {
            // The lock lets a message arrive on another thread while the test reads the lines.
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(m);
        });
    }
    ~QuietLog() {
        // Must happen in the destructor body: the members are still alive here, and the handler
        // uses both mutex and lines.
        engine::PlatformLog::Unsubscribe(id);
        engine::PlatformLog::SetEchoToStderr(true);
    }
    // Returns a copy made under the lock, so the caller can walk through it while more messages
    // come in.
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    int id = 0;
    std::mutex mutex;
    std::vector<std::string> lines;
};

}  // namespace

TEST(WebClient, GetDeliversBodyAndStatusOnTheMainThreadOnlyThroughPoll) {
    TestServer server;
    WebClient client;
    int calls = 0;
    std::thread::id callbackThread;
    WebResponse seen;
    auto t = client.Send(WebRequest::Get(server.Url("/hello"), 5), [&](const WebResponse& r) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        seen = r;
    });
    // Makes sure the transfer has really started; otherwise the checks below would pass just
    // because nothing had been sent yet.
    ASSERT_TRUE(server.WaitForRequests(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // let the worker finish if it will
    EXPECT_FALSE(t->IsDone());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(t->Response().result, WebResult::InProgress);

    ASSERT_TRUE(PollUntilDone(client, *t));
    EXPECT_EQ(calls, 1);
    // The callback has to run on the thread that called Poll, which is this one.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    const WebResponse& r = t->Response();
    EXPECT_EQ(r.result, WebResult::Success);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.responseCode, 200);
    EXPECT_EQ(r.text(), "hello world");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(seen.text(), "hello world");
    // The length of "hello world".
    EXPECT_EQ(t->BytesReceived(), 11u);
    EXPECT_EQ(t->DownloadProgress(), 1.0f);
    EXPECT_EQ(client.Pending(), 0u);
    EXPECT_EQ(server.Requests().at(0).method, "GET");
}

TEST(WebClient, PostSendsBodyAndHeaders) {
    TestServer server;
    WebClient client;
    WebRequest request = WebRequest::Post(server.Url("/echo"), R"({"uid":"a","l":20})", "application/json", 5);
    // An empty value must not make the header disappear. The check below counts the name, because
    // an empty value alone could not be told from a missing header.
    request.headers.emplace_back("X-Empty", "");
    auto t = client.Send(request);
    ASSERT_TRUE(PollUntilDone(client, *t));
    EXPECT_EQ(t->Response().result, WebResult::Success);
    EXPECT_EQ(t->Response().text(), R"({"uid":"a","l":20})");
    const auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/echo");
    // The server's header map is looked up with lower-case names; at() throws if the header is
    // missing, which fails the test.
    EXPECT_EQ(seen.headers.at("content-type"), "application/json");
    EXPECT_EQ(seen.headers.count("x-empty"), 1u);
}

TEST(WebClient, NotFoundIsAProtocolErrorThatKeepsStatusAndBody) {
    TestServer server;
    WebClient client;
    auto t = client.Send(WebRequest::Get(server.Url("/missing"), 5));
    ASSERT_TRUE(PollUntilDone(client, *t));
    const WebResponse& r = t->Response();
    // A 404 is a complete HTTP exchange, so unlike a connection error it keeps the status code and
    // the body, and the error text is the status line.
    EXPECT_EQ(r.result, WebResult::ProtocolError);
    EXPECT_EQ(r.responseCode, 404);
    EXPECT_EQ(r.error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(r.text(), "no such page");
    EXPECT_STREQ(engine::ToString(r.result), "ProtocolError");
}

TEST(WebClient, TimeOutAndRefusedConnectionAreConnectionErrors) {
    TestServer server;
    WebClient client;
    auto slow = client.Send(WebRequest::Get(server.Url("/slow"), 0.3));
    // Both transfers are in flight at once. Polling for the first may deliver the second too, in
    // which case the second wait returns immediately.
    auto refused = client.Send(WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello", 5));
    ASSERT_TRUE(PollUntilDone(client, *slow));
    ASSERT_TRUE(PollUntilDone(client, *refused));
    EXPECT_EQ(slow->Response().result, WebResult::ConnectionError);
    EXPECT_EQ(slow->Response().error, "Request timeout");
    // No status arrived before the limit, so the code stays 0.
    EXPECT_EQ(slow->Response().responseCode, 0);
    EXPECT_EQ(refused->Response().result, WebResult::ConnectionError);
    // The wording is left open here; it just must not be empty.
    EXPECT_NE(refused->Response().error, "");
    EXPECT_EQ(refused->Response().responseCode, 0);
}

TEST(WebClient, AbortEndsATransferWaitingOnASilentServer) {
    TestServer server;
    WebClient client;
    auto t = client.Send(WebRequest::Get(server.Url("/slow")));  // no time limit
    // The abort should hit a transfer that is waiting for its answer, not one that has yet to
    // reach the server. If it had no effect, the late answer would arrive after about 3 s and the
    // checks on result and error would fail.
    ASSERT_TRUE(server.WaitForRequests(1));
    t->Abort();
    ASSERT_TRUE(PollUntilDone(client, *t));
    EXPECT_EQ(t->Response().result, WebResult::ConnectionError);
    EXPECT_EQ(t->Response().error, "Request aborted");
}

TEST(WebClient, RefusedRequestsFailAtTheNextPollWithoutAnyTraffic) {
    QuietLog log;
    TestServer server;
    WebClient client;
    const std::string port = std::to_string(ClosedPort());
    WebRequest injected = WebRequest::Get(server.Url("/hello"), 5);
    // The line break in the value would end this header and start a second one, "Injected: 1".
    injected.headers.emplace_back("X-Bad", "a\r\nInjected: 1");
    WebRequest badName = WebRequest::Get(server.Url("/hello"), 5);
    // HTTP does not allow a space in a header name.
    badName.headers.emplace_back("Bad Name", "x");
    // Each request is paired with the start of its expected error. The first replaces the four
    // letters of "http" with "ftp", so it still points at the running server and is refused for
    // its scheme alone.
    const std::pair<WebRequest, const char*> cases[] = {
        {WebRequest::Get(server.Url("/hello").replace(0, 4, "ftp"), 5), "Request blocked"},
        {WebRequest::Get("file:///etc/hostname", 5), "Request blocked"},
        {WebRequest::Get("not a url", 5), "Malformed URL"},
        {WebRequest::Get("", 5), "Malformed URL"},
        {injected, "Invalid header"},
        {badName, "Invalid header"},
    };
    std::vector<std::shared_ptr<WebTransfer>> transfers;
    for (const auto& c : cases) transfers.push_back(client.Send(c.first));
    // A refusal follows the same path as any other result: it is not visible on the transfer until
    // Poll delivers it.
    for (const auto& t : transfers) EXPECT_FALSE(t->IsDone());
    client.Poll();  // refusals are already queued: one poll delivers them all
    for (std::size_t i = 0; i < transfers.size(); ++i) {
        const WebResponse& r = transfers[i]->Response();
        ASSERT_TRUE(transfers[i]->IsDone()) << i;
        EXPECT_EQ(r.result, WebResult::ConnectionError) << i;
        // rfind with position 0 tries the start of the string only, so this is a prefix test; the
        // message may go on with details.
        EXPECT_EQ(r.error.rfind(cases[i].second, 0), 0u) << i << ": " << r.error;
    }
    // One log line for each refused request.
    EXPECT_EQ(log.Lines().size(), std::size(cases));
    // Several cases use the address of this server, so an empty list shows that they were stopped
    // before being sent.
    EXPECT_TRUE(server.Requests().empty());
}

TEST(WebClient, RedirectsAreFollowedOnlyWhereThePolicyAllows) {
    TestServer server;
    {
        // Plain http is only allowed to loopback, and the redirect's target is not checked
        // against the host, so a plain http redirect is refused.
        WebClient client;
        auto t = client.Send(WebRequest::Get(server.Url("/redirect"), 5));
        ASSERT_TRUE(PollUntilDone(client, *t));
        EXPECT_EQ(t->Response().result, WebResult::ConnectionError);
    }
    {
        WebClient client;
        client.SetAllowPlainHttp(true);
        auto t = client.Send(WebRequest::Get(server.Url("/redirect"), 5));
        ASSERT_TRUE(PollUntilDone(client, *t));
        EXPECT_EQ(t->Response().result, WebResult::Success);
        // The code and body are those of the redirect's target, not the 302.
        EXPECT_EQ(t->Response().responseCode, 200);
        EXPECT_EQ(t->Response().text(), "hello world");
    }
}

TEST(WebClient, ImageDownloadsReportTheirSizeAndRefuseOtherData) {
    TestServer server;
    WebClient client;
    WebRequest png = WebRequest::Get(server.Url("/image.png"), 5);
    png.download = WebDownload::Image;
    WebRequest text = WebRequest::Get(server.Url("/hello"), 5);
    text.download = WebDownload::Image;
    // Both replies have status 200 and differ only in their body, so the second one fails because
    // of its data and still reports 200.
    auto a = client.Send(png), b = client.Send(text);
    ASSERT_TRUE(PollUntilDone(client, *a));
    ASSERT_TRUE(PollUntilDone(client, *b));
    ASSERT_EQ(a->Response().result, WebResult::Success);
    // Asserted because the next lines dereference the optional.
    ASSERT_TRUE(a->Response().image.has_value());
    EXPECT_EQ(a->Response().image->width, 3);
    EXPECT_EQ(a->Response().image->height, 2);
    // The raw bytes are kept beside the size read from them: all 29 that the route sends.
    EXPECT_EQ(a->Response().data.size(), 29u);
    EXPECT_EQ(b->Response().result, WebResult::DataProcessingError);
    EXPECT_FALSE(b->Response().image.has_value());
    EXPECT_EQ(b->Response().responseCode, 200);
}

TEST(WebClient, BodyOverTheLimitIsADataProcessingError) {
    TestServer server;
    WebClient::Settings settings;
    // The 4096 bytes of /big exceed this limit, while the 11 bytes of /hello fit. The small
    // transfer shows that one body over the limit does not disturb others on the same client.
    settings.maxBodyBytes = 1024;
    WebClient client(settings);
    auto big = client.Send(WebRequest::Get(server.Url("/big"), 5));
    auto small = client.Send(WebRequest::Get(server.Url("/hello"), 5));
    ASSERT_TRUE(PollUntilDone(client, *big));
    ASSERT_TRUE(PollUntilDone(client, *small));
    EXPECT_EQ(big->Response().result, WebResult::DataProcessingError);
    EXPECT_NE(big->Response().error, "");
    EXPECT_EQ(small->Response().result, WebResult::Success);
}

TEST(WebClient, ManyTransfersAreEachDeliveredOnceEvenWhenACallbackThrows) {
    QuietLog log;
    TestServer server;
    WebClient client;
    constexpr int kCount = 24;
    std::vector<int> calls(kCount, 0);
    std::vector<std::shared_ptr<WebTransfer>> transfers;
    for (int i = 0; i < kCount; ++i) {
        // True for 3, 7, 11 and so on up to 23: 6 of the 24 requests get a 404 and 18 succeed.
        const bool missing = i % 4 == 3;
        // The index is captured by value because the loop changes it before the callback runs;
        // calls has its full size from the start, so its elements do not move.
        transfers.push_back(client.Send(WebRequest::Get(server.Url(missing ? "/missing" : "/hello"), 5), [&calls, i](const WebResponse&) {
            ++calls[static_cast<std::size_t>(i)];
            // Thrown after the increment, so the call is still counted. If Poll let the exception
            // through, it would leave PollUntilDone and end the test.
            if (i == 0) throw std::runtime_error("callback failure");
        }));
    }
    for (const auto& t : transfers) ASSERT_TRUE(PollUntilDone(client, *t));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(calls[static_cast<std::size_t>(i)], 1) << i;
        EXPECT_EQ(transfers[static_cast<std::size_t>(i)]->Response().result,
                  i % 4 == 3 ? WebResult::ProtocolError : WebResult::Success) << i;
    }
    EXPECT_EQ(client.Pending(), 0u);
    // With everything delivered, a further poll has nothing to report.
    EXPECT_EQ(client.Poll(), 0u);
    const auto lines = log.Lines();
    // The one line comes from the exception; the 404 replies add none. Asserted because lines[0]
    // is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("callback failure"), std::string::npos);
}

TEST(WebClient, DestroyingTheClientWithTransfersInFlightDropsThem) {
    TestServer server;
    bool called = false;
    // Declared outside the block, like called, so that both can still be read after the client is
    // gone.
    std::shared_ptr<WebTransfer> t;
    {
        WebClient client;
        t = client.Send(WebRequest::Get(server.Url("/slow")), [&](const WebResponse&) { called = true; });
        // Without this wait the client might be destroyed before the request was under way.
        ASSERT_TRUE(server.WaitForRequests(1));
    }
    EXPECT_FALSE(called);
    // A dropped transfer stays unfinished, so code that waits for it needs a limit of its own.
    EXPECT_FALSE(t->IsDone());
}
