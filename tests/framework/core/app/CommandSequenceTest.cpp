/*
 * Checks in which order sequences and groups start their commands and when they report their own
 * end. Step is a command under the test's control: after Start it stays open until Finish is
 * called, unless it was made instant. The end of a step can start the next one inside the same
 * call, so the log is compared straight after each Finish. A listener on the sequence or group
 * shows when the whole has ended.
 */
#include "framework/core/app/CommandSequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

// Records its start in a shared log and finishes when told to (or at once).
class Step : public CommandNode {
public:
    // Keeps a reference to the log, so the log has to outlive the step; the tests declare it first
    // for that reason.
    Step(std::string name, std::vector<std::string>& log, bool instant = false)
        : name_(std::move(name)), log_(log), instant_(instant) {}
    void Start() override {
        log_.push_back("start " + name_);
        if (instant_) Finish();
    }
    // Logs before FinishCommand, because that call may start the next step at once. The other way
    // round, "start C" would stand before "end A".
    void Finish() {
        log_.push_back("end " + name_);
        FinishCommand();
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    bool instant_;
};

using Log = std::vector<std::string>;

TEST(CommandSequenceTest, AppendJoinAppendWaitsForTheWholeGroup) {
    Log log;
    auto a = std::make_shared<Step>("A", log), b = std::make_shared<Step>("B", log), c = std::make_shared<Step>("C", log);
    CommandSequence seq;
    bool done = false;
    seq.SetCommandNodeEventListener([&](CommandNode&) { done = true; });
    // Join puts B beside A, and Append opens a new stage: first A and B together, then C.
    seq.Append(a).Join(b).Append(c);
    seq.Start();
    EXPECT_EQ(log, (Log{"start A", "start B"}));
    b->Finish();
    EXPECT_EQ(log.back(), "end B");  // C waits for A too
    a->Finish();
    EXPECT_EQ(log.back(), "start C");
    EXPECT_FALSE(done);
    c->Finish();
    EXPECT_TRUE(done);
}

TEST(CommandSequenceTest, JoinOnEmptySequenceMakesAGroup) {
    Log log;
    auto a = std::make_shared<Step>("A", log);
    CommandSequence seq;
    int done = 0;
    seq.SetCommandNodeEventListener([&](CommandNode&) { ++done; });
    // There is no earlier command to join, so the step becomes a stage of its own and the sequence
    // waits for it.
    seq.Join(a);
    seq.Start();
    EXPECT_EQ(done, 0);
    a->Finish();
    EXPECT_EQ(done, 1);
}

TEST(CommandSequenceTest, EmptySequenceAndGroupFinishAtOnce) {
    CommandSequence seq;
    int done = 0;
    seq.SetCommandNodeEventListener([&](CommandNode&) { ++done; });
    // No command is there to report an end, so Start itself has to call the listener. Otherwise an
    // empty sequence inside a longer chain would hold it up.
    seq.Start();
    EXPECT_EQ(done, 1);
    CommandGroup group;
    group.SetCommandNodeEventListener([&](CommandNode&) { ++done; });
    group.Start();
    EXPECT_EQ(done, 2);
}

TEST(CommandSequenceTest, InstantCommandsRunTheChainInsideStart) {
    Log log;
    CommandSequence seq;
    bool done = false;
    seq.SetCommandNodeEventListener([&](CommandNode&) { done = true; });
    // A has already ended before B and C are started. The group must not take one end out of three
    // for its own, so D may start no earlier than after "end C".
    seq.Append(std::make_shared<Step>("A", log, true))
        .Join(std::make_shared<Step>("B", log, true))
        .Join(std::make_shared<Step>("C", log, true))
        .Append(std::make_shared<Step>("D", log, true));
    seq.Start();
    EXPECT_TRUE(done);
    EXPECT_EQ(log, (Log{"start A", "end A", "start B", "end B", "start C", "end C", "start D", "end D"}));
}

TEST(CommandSequenceTest, NestedSequenceContinuesTheOuterChain) {
    Log log;
    auto inner = std::make_shared<CommandSequence>();
    auto i1 = std::make_shared<Step>("I1", log), i2 = std::make_shared<Step>("I2", log);
    inner->Append(i1).Append(i2);
    auto first = std::make_shared<Step>("F", log), last = std::make_shared<Step>("L", log);
    CommandSequence outer;
    bool done = false;
    outer.SetCommandNodeEventListener([&](CommandNode&) { done = true; });
    outer.Append(first).Append(inner).Append(last);
    outer.Start();
    EXPECT_EQ(log, (Log{"start F"}));
    first->Finish();
    EXPECT_EQ(log.back(), "start I1");
    i1->Finish();
    // Ends the inner sequence too, and that moves the outer one on to L, all within this call.
    i2->Finish();
    EXPECT_EQ(log.back(), "start L");
    last->Finish();
    EXPECT_TRUE(done);
}

TEST(CommandSequenceTest, GroupRestartResetsItsCount) {
    Log log;
    auto a = std::make_shared<Step>("A", log), b = std::make_shared<Step>("B", log);
    CommandGroup group;
    group.Add(a);
    group.Add(b);
    int done = 0;
    group.SetCommandNodeEventListener([&](CommandNode&) { ++done; });
    group.Start();
    a->Finish();
    // The restart has to forget the first end of A. Otherwise the second one would make two ends
    // for two commands and finish the group while B is still open.
    group.Start();  // restart before b finished
    a->Finish();
    EXPECT_EQ(done, 0);
    b->Finish();
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace vantor
