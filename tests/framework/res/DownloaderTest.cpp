// The single-file downloaders against a server on 127.0.0.1: the resumable one checks every
// answer before it writes, keeps what arrived for the next attempt, waits on mobile data and
// times out; the in-memory one writes nothing that fails its check.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "ResWorld.h"
#include "engine/base/Application.h"
#include "engine/time/WallClock.h"
#include "framework/res/HttpDownloaderMgr.h"
#include "framework/res/WWWDownloader.h"
#include "support/LoopbackHttpServer.h"

using namespace vantor;
using restest::ResWorld;
using Server = testsupport::LoopbackHttpServer;

namespace {

// Steps of 7 through 26 letters give "aho...", a pattern that repeats only every 26 bytes. Data
// joined at the wrong place, such as a whole body appended after 999 bytes, therefore doesn't
// compare equal.
std::string Content(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7) % 26);
    return s;
}

enum class Mode { Honest, IgnoreRange, WrongRange, Truncated, Fail, Stall };

// Serves `content` at any path the way `mode` says.
Server::Handler Serving(const std::string& content, const std::atomic<Mode>& mode) {
    // Content and mode are held by reference, so both must outlive the server, and a test can
    // change the mode between two requests.
    return [&content, &mode](const Server::Request& r) {
        // Read once, so that one request is answered consistently even if the test thread changes
        // the mode meanwhile.
        const Mode m = mode.load();
        if (m == Mode::Stall) return Server::Answer{"", true};
        if (m == Mode::Fail) return Server::Reply(500, "Server Broke", "broken");
        size_t from = 0;
        if (auto it = r.headers.find("range"); it != r.headers.end() && m != Mode::IgnoreRange)
            from = std::stoul(it->second.substr(6));
        // Announces the full length but sends half: of 4000 bytes 2000 arrive, and only the length
        // reveals that something is missing.
        if (m == Mode::Truncated) return Server::Reply(200, "OK", content.substr(0, content.size() / 2), {}, static_cast<long>(content.size()));
        if (from == 0 && m != Mode::WrongRange) return Server::Reply(200, "OK", content);
        const size_t start = m == Mode::WrongRange ? 0 : from;
        // For "bytes=999-" the prefix of six characters is cut off and the number read up to the
        // dash, so from is 999. Of 3000 bytes the answer carries 2001, marked "bytes
        // 999-2999/3000". WrongRange sends the same status but starts at 0.
        return Server::Reply(206, "Partial Content", content.substr(start),
                             {"Content-Range: bytes " + std::to_string(start) + "-" + std::to_string(content.size() - 1) + "/" +
                              std::to_string(content.size())});
    };
}

// Steps frames, giving the download threads real time, until `done` or ten seconds.
template <class F>
bool Until(F done) {
    // Uses the steady clock because a test below stops the wall clock, and this limit must still
    // run out.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
        engine::Engine::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked once more, since the last step may have completed the work just as the time ran out.
    return done();
}

struct Outcome {
    bool finished = false;
    std::string error;
    int begin = -1;
    int total = -1;  // as the finish reports it
    // A task ends in exactly one way the tests wait for: the finish callback, or an error with a
    // text.
    bool over() const { return finished || !error.empty(); }
};

// The callbacks write into out by reference, so it must live until the task is over or replaced.
bool Start(const std::string& url, const std::string& path, Outcome& out) {
    return HttpDownloaderMgr::S()->AddDownloadTask(
        url, path, nullptr, [&out](const std::string& e) { out.error = e; },
        [&out](const std::string&, int, int total) {
            out.finished = true;
            out.total = total;
        }, [&out](int total) { out.begin = total; });
}

std::string FileText(const std::string& path) {
    std::string s;
    engine::fs::ReadText(path, s);
    return s;
}

// A fresh world and a server that serves `content` as the current mode says.
class Downloads : public ::testing::Test {
protected:
    void Serve(size_t size, Mode first) {
        // Content and mode are set before the server exists, because its handler refers to both as
        // soon as the first request comes in.
        content = Content(size);
        mode = first;
        server = std::make_unique<Server>(Serving(content, mode));
    }
    std::string Local(const std::string& name) const { return world.folders().persistent() + "/Download/" + name; }

    ResWorld world;
    restest::LogCapture log;
    std::string content;
    std::atomic<Mode> mode{Mode::Honest};
    // Declared last and so destroyed first: the server is gone before the content and mode its
    // handler reads.
    std::unique_ptr<Server> server;
};

}  // namespace

TEST_F(Downloads, ResumesATemporaryFileFromItsLastByte) {
    Serve(3000, Mode::Honest);
    const std::string path = Local("file.bin");
    // Stands for an earlier attempt that was cut off: partial data lies beside the target under
    // the added ending ".temp".
    engine::fs::WriteAtomic(path + ".temp", content.substr(0, 1000));

    Outcome out;
    ASSERT_TRUE(Start(server->Url("/file.bin"), path, out));
    ASSERT_TRUE(Until([&] { return out.over(); }));
    EXPECT_TRUE(out.finished) << out.error;
    EXPECT_EQ(out.total, 3000) << "999 kept bytes + the 2001 bytes asked for";
    // With 1000 bytes kept, the last one is asked for again, so the request starts at 999. Even a
    // complete temporary file then leaves one byte to request.
    EXPECT_EQ(server->Requests().at(0).headers.at("range"), "bytes=999-");
    EXPECT_EQ(FileText(path), content);
    // The temporary file is gone once the target exists, so a later download doesn't resume from
    // it.
    EXPECT_FALSE(engine::fs::Exists(path + ".temp"));
}

TEST_F(Downloads, TheAnswerIsCheckedBeforeAnythingIsAppended) {
    Serve(3000, Mode::Honest);
    struct Case { Mode mode; bool finished; std::string error; };
    const Case cases[] = {
        {Mode::IgnoreRange, true, ""},                                    // 200: the file starts over
        {Mode::WrongRange, false, "does not continue at byte 999"},      // 206 from elsewhere: refused
        {Mode::Fail, false, "Server Broke,"},                             // an error status
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        mode = c.mode;
        const std::string path = Local("f" + std::to_string(static_cast<int>(c.mode)));
        // Filled with 'x' and not with real content, so any kept byte that ends up in the finished
        // file would show.
        engine::fs::WriteAtomic(path + ".temp", std::string(1000, 'x'));
        Outcome out;
        ASSERT_TRUE(Start(server->Url("/f"), path, out));
        ASSERT_TRUE(Until([&] { return out.over(); }));
        EXPECT_EQ(out.finished, c.finished) << out.error;
        if (c.finished) {
            // Full equality proves that the 1000 kept bytes were thrown away before the 200 answer
            // was written.
            EXPECT_EQ(FileText(path), content);
        } else {
            EXPECT_NE(out.error.find(c.error), std::string::npos) << out.error;
            EXPECT_NE(out.error.find("," + server->Url("/f")), std::string::npos) << "the address follows the error";
            EXPECT_EQ(FileText(path + ".temp"), std::string(1000, 'x')) << "the kept bytes are untouched";
            EXPECT_FALSE(engine::fs::Exists(path));
        }
    }
}

TEST_F(Downloads, ATruncatedBodyIsAFailureAndTheNextAttemptResumesIt) {
    Serve(4000, Mode::Truncated);
    const std::string path = Local("t.bin");
    Outcome first;
    ASSERT_TRUE(Start(server->Url("/t.bin"), path, first));
    ASSERT_TRUE(Until([&] { return first.over(); }));
    EXPECT_FALSE(first.finished);
    EXPECT_NE(first.error.find("#OnReadCallback:"), std::string::npos) << first.error;
    EXPECT_FALSE(engine::fs::Exists(path));
    // What arrived is kept even though the attempt failed, and the target path stays empty, so a
    // half file is never taken for a whole one.
    EXPECT_EQ(FileText(path + ".temp"), content.substr(0, 2000));

    mode = Mode::Honest;
    Outcome second;
    ASSERT_TRUE(Start(server->Url("/t.bin"), path, second));
    ASSERT_TRUE(Until([&] { return second.over(); }));
    EXPECT_TRUE(second.finished) << second.error;
    // The 2000 bytes from the first attempt lead to a request from 1999, again with one byte of
    // overlap.
    EXPECT_EQ(server->Requests().back().headers.at("range"), "bytes=1999-");
    EXPECT_EQ(FileText(path), content);
}

TEST_F(Downloads, RefusedTasks) {
    HttpDownloaderMgr* mgr = HttpDownloaderMgr::S();
    const OnDownloadError error = [](const std::string&) {};
    const OnDownloadFinished finish = [](const std::string&, int, int) {};
    struct Case { std::string uri, path; bool callbacks; std::string log; };
    // Plain http to another host is refused, while the other tests use it with the server on this
    // machine. The https cases pass the address check and fail on what they lack.
    const Case cases[] = {
        {"", "/tmp/x", true, "uri is empty"},
        {"https://h/x", "", true, "LocalPath is empty"},
        {"https://h/x", "/tmp/x", false, "onError & onFinshed should not be null!"},
        {"http://example.com/x", "/tmp/x", true, "uri is not allowed"},
        {"file:///etc/passwd", "/tmp/x", true, "uri is not allowed"},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_FALSE(mgr->AddDownloadTask(c.uri, c.path, nullptr, c.callbacks ? error : OnDownloadError(),
                                          c.callbacks ? finish : OnDownloadFinished(), nullptr))
            << c.uri;
        // Exactly one message per refusal: the first failing check ends the call, and no request
        // is started.
        EXPECT_EQ(log.countContaining(c.log), 1) << c.log;
    }
}

TEST_F(Downloads, WaitsOnMobileDataForABigBodyAndTimesOutWhenNothingComes) {
    Serve(1100000, Mode::Honest);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ViaCarrierDataNetwork);
    Outcome big;
    const std::string path = Local("big.bin");
    ASSERT_TRUE(Start(server->Url("/big.bin"), path, big));
    // The manager stops after the answer's header: the size is known and reported through the
    // begin callback, but no target file appears until the wait is resolved.
    ASSERT_TRUE(Until([&] { return HttpDownloaderMgr::S()->isWaitDownloadOrExit(); }));
    EXPECT_EQ(big.begin, 1100000);
    EXPECT_FALSE(big.over());
    EXPECT_FALSE(engine::fs::Exists(path));
    // Ends the pretence of mobile data, so that the next task isn't held back for the same reason.
    engine::Application::ResetDeviceFacts();

    mode = Mode::Stall;
    // The time limit follows the wall clock. Holding it at the present moment means only the
    // explicit advance below can cause a time-out.
    engine::WallClock::SetFixedNowUtcMs(engine::WallClock::UtcNowMs());
    Outcome stalled;
    ASSERT_TRUE(Start(server->Url("/stall"), Local("s.bin"), stalled));
    // The first request was the big file, so the second one shows that the stalled request has
    // reached the server before time is moved on.
    ASSERT_TRUE(Until([&] { return server->Requests().size() == 2; }));
    engine::Engine::Step(1.0f / 60.0f);
    EXPECT_FALSE(stalled.over());
    engine::WallClock::Advance(engine::TimeSpan(0, 0, 11));
    ASSERT_TRUE(Until([&] { return stalled.over(); }));
    EXPECT_EQ(stalled.error, "Time-Out," + server->Url("/stall"));
    // The fixed clock applies to the whole process, so the real one must be put back for the tests
    // that follow.
    engine::WallClock::UseRealClock();
}

TEST_F(Downloads, TheInMemoryDownloaderWritesNothingThatFailsItsCheck) {
    Serve(100, Mode::Honest);
    // The checker passed below simply returns this value, so the same 100 bytes are once refused
    // and once accepted.
    for (const bool valid : {false, true}) {
        const std::string path = Local("w" + std::to_string(valid));
        std::string error;
        bool finished = false;
        ASSERT_TRUE(WWWDownloader::S()->AddDownloadTask(
            server->Url("/w"), path, 100, nullptr, [&](const std::string& e) { error = e; },
            [&](const std::string&, int, int) { finished = true; }, nullptr,
            [valid](const std::vector<uint8_t>&) { return valid; }, true));
        ASSERT_TRUE(Until([&] { return finished || !error.empty(); }));
        EXPECT_EQ(finished, valid);
        EXPECT_EQ(error, valid ? "" : "Raw Data Invalid.");
        // The check runs on the data in memory before anything is written, so a refusal leaves no
        // file, not even a partial one.
        EXPECT_EQ(engine::fs::Exists(path), valid);
    }
}

TEST_F(Downloads, HandlersAddedAsEventsRunAfterTheTasksOwnAndComeOffByAnEqualDelegate) {
    Serve(500, Mode::Honest);
    HttpDownloaderMgr* mgr = HttpDownloaderMgr::S();
    std::vector<std::string> calls;
    // Handlers identified by (owner, key), so an equal delegate made later takes one off.
    const int owner = 0;
    // Each call builds a new delegate. Two of them are equal if owner and key are, whatever the
    // closure inside, and that is what makes the removal below work.
    auto finished = [&](const char* key) {
        return HttpDownloaderMgr::FinishedHandler::Bind(&owner, key, [&calls, key](const std::string&, int, int total) {
            calls.push_back(std::string(key) + ":" + std::to_string(total));
        });
    };

    Outcome out;
    // The task has to be started before handlers are added, since starting one drops all handlers
    // present at that moment.
    ASSERT_TRUE(Start(server->Url("/e"), Local("e.bin"), out));
    mgr->AddOnDownloadFinished(finished("kept"));
    mgr->AddOnDownloadFinished(finished("removed"));
    mgr->RemoveOnDownloadFinished(finished("removed"));
    // Waits on the task's own outcome and then reads the calls made by added handlers, so both
    // must run within the same frame step.
    ASSERT_TRUE(Until([&] { return out.over(); }));
    ASSERT_TRUE(out.finished) << out.error;
    EXPECT_EQ(out.total, 500);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:500"}));

    // Errors reach added handlers too; a new task drops every handler of the one before.
    mode = Mode::Fail;
    std::string added;
    Outcome failed;
    ASSERT_TRUE(Start(server->Url("/f"), Local("f.bin"), failed));
    // Added after the start for the same reason as above. It gets the same text as the task's own
    // error callback.
    mgr->AddOnDownloadError(HttpDownloaderMgr::ErrorHandler::Bind(&owner, "err", [&added](const std::string& e) { added = e; }));
    ASSERT_TRUE(Until([&] { return failed.over(); }));
    EXPECT_FALSE(failed.error.empty());
    EXPECT_EQ(added, failed.error);
    // Still the single "kept:500" from the first task.
    EXPECT_EQ(calls.size(), 1u) << "the first task's handlers are gone";
}
