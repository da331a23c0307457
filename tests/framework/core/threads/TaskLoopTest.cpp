#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/LogCapture.h"
#include "framework/core/threads/TaskLoop.h"

using namespace vantor;
using testsupport::LogCapture;

namespace {
struct CountdownTask : AbstractTask {
    CountdownTask(std::string& log, std::string name, int falses) : log_(log), name_(std::move(name)), falses_(falses) {}
    bool Execute() override {
        log_ += name_;
        return falses_-- <= 0;
    }
    std::string& log_;
    std::string name_;
    int falses_;
};
vantor::Run<> Append(std::string& log, char c) {
    return [&log, c] { log += c; };
}
}  // namespace

TEST(TaskLoop, PassOnNeverUsedLoopReturnsFalse) {
    TaskLoop loop;
    EXPECT_FALSE(loop.OnceActionLoop());
    EXPECT_FALSE(loop.OnceTaskLoop());
    EXPECT_FALSE(loop.OnceLoop());
}

TEST(TaskLoop, ActionsRunNewestFirstAndPostsDuringAPassWaitForTheNext) {
    TaskLoop loop;
    std::string log;
    loop.PostAction(Append(log, 'a'));
    loop.PostAction(Append(log, 'b'));
    loop.PostAction([&] {
        log += 'c';
        loop.PostAction(Append(log, 'd'));
    });
    EXPECT_TRUE(loop.OnceActionLoop());
    EXPECT_EQ(log, "cba");
    EXPECT_TRUE(loop.OnceActionLoop());
    EXPECT_EQ(log, "cbad");
    EXPECT_FALSE(loop.OnceActionLoop()) << "nothing left";
}

TEST(TaskLoop, UnfinishedTaskRunsInEveryPassUntilDoneAfterNewerOnes) {
    TaskLoop loop;
    std::string log;
    loop.PostTask(std::make_shared<CountdownTask>(log, "x", 2));  // false, false, true
    EXPECT_TRUE(loop.OnceTaskLoop());
    loop.PostTask(std::make_shared<CountdownTask>(log, "y", 0));
    EXPECT_TRUE(loop.OnceTaskLoop());
    EXPECT_TRUE(loop.OnceTaskLoop());
    EXPECT_FALSE(loop.OnceTaskLoop());
    EXPECT_EQ(log, "xyxx") << "a task kept from an earlier pass runs after the newly moved ones";
}

TEST(TaskLoop, TaskPostedByAnActionRunsInTheTaskPassOfTheSameLoop) {
    TaskLoop loop;
    std::string log;
    loop.PostAction([&] { loop.PostTask(std::make_shared<CountdownTask>(log, "t", 0)); });
    EXPECT_TRUE(loop.OnceLoop());
    EXPECT_EQ(log, "t");
}

TEST(TaskLoop, FailingItemIsLoggedAndDroppedWithoutStoppingTheOthers) {
    LogCapture capture;
    TaskLoop loop;
    std::string log;
    struct Throwing : AbstractTask {
        int runs = 0;
        bool Execute() override {
            ++runs;
            throw std::runtime_error("task broke");
        }
    };
    auto bad = std::make_shared<Throwing>();
    loop.PostAction(Append(log, 'a'));
    loop.PostAction([] { throw std::runtime_error("action broke"); });
    loop.PostTask(std::make_shared<CountdownTask>(log, "t", 0));
    loop.PostTask(bad);
    loop.OnceLoop();
    loop.OnceLoop();
    EXPECT_EQ(log, "at");
    EXPECT_EQ(bad->runs, 1) << "a failed task is not kept";
    EXPECT_EQ(capture.countContaining("action broke"), 1u);
    EXPECT_EQ(capture.countContaining("task broke"), 1u);
}
