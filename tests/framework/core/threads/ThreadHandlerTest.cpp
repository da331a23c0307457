#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "support/LogCapture.h"
#include "framework/core/threads/TaskLoop.h"
#include "framework/core/threads/ThreadHandler.h"

using namespace vantor;
using testsupport::LogCapture;
using namespace std::chrono_literals;

namespace {
// Computes on the worker, delivers on the loop it came from.
struct SumTask : CalculateResultTask {
    SumTask(IThreadHandler* source, std::thread::id main) : CalculateResultTask(source), main_(main) {}
    bool Execute() override {
        workerWasOther = std::this_thread::get_id() != main_;
        sum = 40 + 2;
        SendResult();
        return true;
    }
    void ProcessResult() override {
        resultOnMain = std::this_thread::get_id() == main_;
        delivered = true;
    }
    std::thread::id main_;
    std::atomic<bool> workerWasOther{false};
    std::atomic<int> sum{0};
    bool resultOnMain = false;
    bool delivered = false;
};

// The posting side of a loop drained by this thread.
struct LoopHandler : IThreadHandler {
    TaskLoop loop;
    void PostTask(std::shared_ptr<IThreadTask> t) override { loop.PostTask(std::move(t)); }
    void PostAction(vantor::Run<> a) override { loop.PostAction(std::move(a)); }
};
}  // namespace

TEST(ThreadHandler, RunsPostedWorkOnItsOwnThreadAndWakesForEachPost) {
    ThreadHandler worker("WorkThread");
    EXPECT_TRUE(worker.isRunning());
    for (int round = 0; round < 3; ++round) {  // the worker sleeps between rounds
        std::promise<std::thread::id> ran;
        auto done = ran.get_future();
        worker.PostAction([&] { ran.set_value(std::this_thread::get_id()); });
        ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
        EXPECT_NE(done.get(), std::this_thread::get_id());
    }
}

TEST(ThreadHandler, ResultOfAWorkerTaskIsProcessedOnTheSourceThreadsNextPass) {
    ThreadHandler worker("WorkThread");
    LoopHandler main;
    auto task = std::make_shared<SumTask>(&main, std::this_thread::get_id());
    worker.PostTask(task);
    // Drain "the main thread" like a frame loop until the result arrives.
    for (int i = 0; i < 10000 && !task->delivered; ++i) {
        main.loop.OnceLoop();
        if (!task->delivered) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(task->delivered);
    EXPECT_TRUE(task->workerWasOther);
    EXPECT_TRUE(task->resultOnMain);
    EXPECT_EQ(task->sum, 42);
}

TEST(ThreadHandler, StoppedWorkerRefusesPostsWithAWarning) {
    LogCapture log;
    ThreadHandler worker("WorkThread");
    worker.set_isRunning(false);
    std::atomic<bool> ran{false};
    worker.PostAction([&] { ran = true; });
    worker.PostTask(std::make_shared<AbstractTask>());
    EXPECT_EQ(log.countContaining("Work Thread Not Start."), 2u);
    EXPECT_FALSE(ran);
}
