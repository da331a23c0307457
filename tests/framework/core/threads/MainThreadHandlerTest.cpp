#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "framework/core/threads/MainThreadHandler.h"
#include "framework/core/threads/ThreadMgr.h"

using namespace vantor;
using engine::Engine;

namespace {
class MainThreadHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        MonoSingleton::set_isApplicationQuit(false);
        MainThreadHandler::SharedLoop()->OnceLoop();  // nothing left over from other tests
        ASSERT_NE(MainThreadHandler::S(), nullptr);
        Engine::Step(0.016f);
    }
    void TearDown() override { Engine::ResetForTests(); }
};

struct ResultOnMain : CalculateResultTask {
    ResultOnMain(IThreadHandler* source, std::thread::id main) : CalculateResultTask(source), main_(main) {}
    bool Execute() override {
        SendResult();
        sent = true;
        return true;
    }
    void ProcessResult() override {
        ranOnMain = std::this_thread::get_id() == main_;
        frame = engine::Time::frameCount();
    }
    std::thread::id main_;
    std::atomic<bool> sent{false};
    bool ranOnMain = false;
    int frame = -1;
};
}  // namespace

TEST_F(MainThreadHandlerTest, OnePassPerFrameNewestFirst) {
    MainThreadHandler* h = MainThreadHandler::S();
    EXPECT_EQ(h->gameObject()->name(), "AppLoopMgr");
    std::string log;
    h->PostAction([&] { log += 'a'; });
    h->PostAction([&] {
        log += 'b';
        MainThreadHandler::S()->PostAction([&] { log += 'd'; });
    });
    h->PostAction([&] { log += 'c'; });
    Engine::Step(0.016f);
    EXPECT_EQ(log, "cba") << "one pass: the action posted by b waits for the next frame";
    Engine::Step(0.016f);
    EXPECT_EQ(log, "cbad");
}

TEST_F(MainThreadHandlerTest, WorkerResultIsProcessedOnTheMainThreadInALaterFrame) {
    ThreadMgr& mgr = ThreadMgr::S();
    ASSERT_NE(mgr.workThread(), nullptr);
    auto task = std::make_shared<ResultOnMain>(mgr.mainThread(), std::this_thread::get_id());
    const int postedFrame = engine::Time::frameCount();
    mgr.workThread()->PostTask(task);
    while (!task->sent) std::this_thread::yield();
    Engine::Step(0.016f);
    EXPECT_TRUE(task->ranOnMain);
    EXPECT_GT(task->frame, postedFrame);
}

TEST_F(MainThreadHandlerTest, QueueSurvivesTheHandlersObjectAndIsDrainedByItsSuccessor) {
    IThreadHandler* main = ThreadMgr::S().mainThread();
    Engine::ResetForTests();  // the handler's object goes with the scene
    bool ran = false;
    main->PostAction([&] { ran = true; });
    Engine::Step(0.016f);
    EXPECT_FALSE(ran) << "nobody drains without a handler";
    MainThreadHandler::S();
    Engine::Step(0.016f);
    EXPECT_TRUE(ran);
}
