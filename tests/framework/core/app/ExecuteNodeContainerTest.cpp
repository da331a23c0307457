/*
 * Checks how a container runs its nodes one after another, which events it raises on the way and
 * how it works out the total progress. Nothing moves by itself: Start begins the first node, and
 * an Update executes the current node once and, if it is then finished, ends it and begins the
 * next in the same call. Nodes and event handlers write into one list, so the order between them
 * can be compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/app/ExecuteNode.h"

using namespace vantor;

namespace {
std::vector<std::string> g_calls;

class Node : public ExecuteNode {
public:
    Node(std::string name, int ticksToFinish, bool finishInBegin = false)
        : name_(std::move(name)), left_(ticksToFinish), finishInBegin_(finishInBegin) {
        set_tips(name_ + " tips");
    }
    void OnBegin() override {
        g_calls.push_back(name_ + ".begin");
        if (finishInBegin_) set_isFinish(true);
    }
    void OnExecute() override {
        g_calls.push_back(name_ + ".exec");
        // Counts down before it tests, so a count of 2 finishes on the second execute, and a count
        // of 1 or less on the first.
        if (--left_ <= 0) set_isFinish(true);
    }
    void OnEnd() override { g_calls.push_back(name_ + ".end"); }
    using ExecuteNode::set_isFinish;

private:
    std::string name_;
    int left_;
    bool finishInBegin_;
};

struct Fixture : ::testing::Test {
    ExecuteNodeContainer c;
    void SetUp() override {
        g_calls.clear();
        // Capitals and the "tips:" prefix tell the container's events from the callbacks of the
        // nodes in the shared list.
        c.On_ExecuteContainerBeginEvent += vantor::Run<>::Handler::FromCallable([] { g_calls.push_back("BEGIN"); });
        c.On_ExecuteContainerEndEvent += vantor::Run<>::Handler::FromCallable([] { g_calls.push_back("END"); });
        c.On_ExecuteTipsEvent += vantor::Run<std::string>::Handler::FromCallable([](std::string t) { g_calls.push_back("tips:" + t); });
    }
};
}  // namespace

using V = std::vector<std::string>;
using ExecuteNodeContainerTest = Fixture;

TEST_F(ExecuteNodeContainerTest, RunsNodesInTurnWithEventsInOrder) {
    c.Append(std::make_shared<Node>("a", 2));
    c.Append(std::make_shared<Node>("b", 1));
    c.Start();
    // The node begins before the container announces its start, and the tips come last. Start does
    // not execute the node.
    EXPECT_EQ(g_calls, (V{"a.begin", "BEGIN", "tips:a tips"}));
    g_calls.clear();
    c.Update();
    // This call takes the count of a to 0, so it covers the second execute, the end of a and the
    // beginning of b, which is not executed until the next Update.
    c.Update();
    EXPECT_EQ(g_calls, (V{"a.exec", "a.exec", "a.end", "b.begin", "tips:b tips"})) << "the begin event fires only for the first node";
    g_calls.clear();
    c.Update();
    EXPECT_EQ(g_calls, (V{"b.exec", "b.end", "END"}));
    EXPECT_EQ(c.currentNode(), nullptr);
    // The total is 1 once the nodes are used up, although neither of them was given any progress.
    EXPECT_FLOAT_EQ(c.totalSchedule(), 1.0f);

    g_calls.clear();
    c.Update();
    c.Update();
    EXPECT_EQ(g_calls, V{}) << "an exhausted container ticks nothing and ends only once";
}

TEST_F(ExecuteNodeContainerTest, NodeFinishedInBeginStillGetsOneExecute) {
    // With a count of 100 the countdown cannot finish the node after one execute, so it is the
    // flag set in OnBegin that ends it.
    c.Append(std::make_shared<Node>("a", 100, /*finishInBegin=*/true));
    c.Append(std::make_shared<Node>("b", 1));
    c.Start();
    g_calls.clear();
    c.Update();
    EXPECT_EQ(g_calls, (V{"a.exec", "a.end", "b.begin", "tips:b tips"}));
}

TEST_F(ExecuteNodeContainerTest, TotalProgressCombinesIndexAndNodeProgress) {
    std::vector<float> totals;
    c.On_ExecuteScheduleEvent += vantor::Run<float>::Handler::FromCallable([&](float t) { totals.push_back(t); });
    auto n1 = std::make_shared<Node>("a", 1);
    auto n2 = std::make_shared<Node>("b", 5);
    c.Append(n1);
    c.Append(n2);
    c.Append(std::make_shared<Node>("c", 1));
    c.Append(std::make_shared<Node>("d", 1));
    c.Start();
    c.Update();  // a finishes at 0 progress
    n2->set_progress(0.5f);
    c.Update();
    // One entry comes from each Update; Start reports no progress.
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_FLOAT_EQ(totals[0], 0.0f);
    // The index of b plus its progress, divided by the four nodes: (1 + 0.5) / 4 = 0.375. The
    // first entry is (0 + 0) / 4 and so still belongs to a, as b would have given 0.25.
    EXPECT_FLOAT_EQ(totals[1], 0.375f);
}

TEST_F(ExecuteNodeContainerTest, NodeAppendedWhileRunningIsReached) {
    c.Append(std::make_shared<Node>("a", 1));
    c.Start();
    // The first node is already running here. When it ends, the container must see the longer
    // list, or END would come without the late node.
    c.Append(std::make_shared<Node>("late", 1));
    g_calls.clear();
    c.Update();
    c.Update();
    EXPECT_EQ(g_calls, (V{"a.exec", "a.end", "late.begin", "tips:late tips", "late.exec", "late.end", "END"}));
}
