/*
 * Checks when a state factory creates, reuses or refuses a state, and which Enter, Execute and
 * Exit calls the state machine makes when states change. The recorder states write into the owner
 * they are handed, so the order across several states can be read in one place. States are looked
 * up by number, and an enum key counts as its value. The refusals tested here show up as log lines
 * rather than exceptions, so LogCapture counts them.
 */
#include "framework/core/app/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

using testsupport::LogCapture;

namespace vantor {
namespace {

struct Owner {
    std::vector<std::string> calls;
};

class Recorder : public FSMState<Owner*> {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    // The owner type of these states is itself a pointer, so the callbacks receive a reference to
    // that pointer.
    void Enter(Owner*& o) override { o->calls.push_back("enter " + tag_); }
    void Execute(Owner*& o, float) override { o->calls.push_back("exec " + tag_); }
    void Exit(Owner*& o) override { o->calls.push_back("exit " + tag_); }

private:
    std::string tag_;
};

// Its class name matters: stateName() is expected to give "Idle", not the tag "idle".
class Idle : public Recorder {
public:
    Idle() : Recorder("idle") {}
};

// The values are fixed because the tests also use 3 as an int key and look for 4 in the log text.
enum class Mode { Idle = 3, Run = 4 };

using Calls = std::vector<std::string>;

TEST(FSMStateFactoryTest, CachingAndForcedCreation) {
    FSMStateFactory<Owner*> factory(false);
    EXPECT_EQ(factory.GetState(Mode::Idle, false), nullptr);  // no creators at all: silent
    factory.RegisterCreator(Mode::Idle, [] { return std::make_shared<Idle>(); });
    auto a = factory.GetState(Mode::Idle, false);
    auto b = factory.GetState(3, false);  // int and enum keys meet
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    // A forced request gets a new object each time and leaves the cache alone: the map still has
    // one entry, the state first made for key 3.
    auto c = factory.GetState(Mode::Idle, true);
    auto d = factory.GetState(Mode::Idle, true);
    EXPECT_NE(c, d);
    EXPECT_NE(c, a);
    EXPECT_EQ(factory.GetStatesMap()->size(), 1u);
    EXPECT_EQ(factory.GetStatesMap()->at(3), a);

    FSMStateFactory<Owner*> always(true);
    always.RegisterCreator(1, [] { return std::make_shared<Idle>(); });
    EXPECT_NE(always.GetState(1, false), always.GetState(1, false));
    // A factory that always creates has no map to hand out. The result is null rather than an
    // empty map, so a caller has to test it first.
    EXPECT_EQ(always.GetStatesMap(), nullptr);
}

TEST(FSMStateFactoryTest, RefusalsAndRegistrations) {
    testsupport::LogCapture logs;
    FSMStateFactory<Owner*> factory(false);
    factory.RegisterCreator(1, nullptr);
    EXPECT_EQ(logs.countContaining("Can not register null State Creator."), 1u);
    auto first = std::make_shared<Idle>();
    // This creator returns the same object each time. Even a forced request then shows which
    // creator ran: getting that object back means the second registration was ignored.
    factory.RegisterCreator(1, [first] { return first; });
    factory.RegisterCreator(1, [] { return std::make_shared<Idle>(); });  // keeps the first
    EXPECT_EQ(factory.GetState(1, true), first);
    factory.UnRegisterCreator(1);
    EXPECT_EQ(factory.GetState(1, true), nullptr);
    EXPECT_EQ(logs.countContaining("Not Find State Creator For: 1"), 1u);

    auto cached = std::make_shared<Idle>();
    factory.RegisterState(9, cached);
    // Registering null must leave the state already held under 9 in place.
    factory.RegisterState(9, nullptr);
    EXPECT_EQ(factory.GetState(9, false), cached);
}

TEST(FSMStateMachineTest, TransitionsAndRevert) {
    testsupport::LogCapture logs;
    Owner owner;
    FSMStateMachine<Owner*> fsm(&owner);
    auto a = std::make_shared<Recorder>("a"), b = std::make_shared<Recorder>("b");
    fsm.SetCurrentState(a);
    fsm.SetCurrentState(b);
    // Goes back with the usual Exit and Enter, after which the two states have changed places: a
    // is current and b is the previous one.
    fsm.RevertToPreviousState();
    EXPECT_EQ(owner.calls, (Calls{"enter a", "exit a", "enter b", "exit b", "enter a"}));
    EXPECT_EQ(fsm.currentState(), a);
    EXPECT_EQ(fsm.previousState(), b);

    owner.calls.clear();
    // Setting the current state again causes neither Exit nor Enter, just a log line.
    fsm.SetCurrentState(a);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(logs.countContaining("Change To SameState!"), 1u);
}

TEST(FSMStateMachineTest, GlobalStateReentersAndUpdateOrder) {
    Owner owner;
    FSMStateMachine<Owner*> fsm(&owner);
    auto g = std::make_shared<Recorder>("g"), c = std::make_shared<Recorder>("c");
    fsm.SetGlobalState(g);
    // Unlike the current state, the global one is left and entered again when it is set to itself.
    fsm.SetGlobalState(g);
    fsm.SetCurrentState(c);
    EXPECT_EQ(owner.calls, (Calls{"enter g", "exit g", "enter g", "enter c"}));
    owner.calls.clear();
    fsm.UpdateState(0.1f);
    EXPECT_EQ(owner.calls, (Calls{"exec g", "exec c"}));
    owner.calls.clear();
    // A stopped machine executes neither the global nor the current state.
    fsm.setIsRunning(false);
    fsm.UpdateState(0.1f);
    EXPECT_TRUE(owner.calls.empty());
}

TEST(FSMStateMachineTest, UnknownKeyLogsBothWarnings) {
    testsupport::LogCapture logs;
    Owner owner;
    FSMStateMachine<Owner*> fsm(&owner);
    fsm.SetCurrentStateByID(Mode::Run, false);  // no factory
    EXPECT_EQ(logs.countContaining("Not Find State By ID:4"), 1u);

    auto factory = std::make_shared<FSMStateFactory<Owner*>>(false);
    factory->RegisterCreator(Mode::Idle, [] { return std::make_shared<Idle>(); });
    fsm.setStateFactory(factory);
    logs.clear();
    fsm.SetCurrentStateByID(Mode::Run, false);
    // With a factory in place two lines appear: the factory reports the missing creator, then the
    // machine the missing state. Without one, above, the machine's line was checked by itself.
    EXPECT_EQ(logs.countContaining("Not Find State Creator For: 4"), 1u);
    EXPECT_EQ(logs.countContaining("Not Find State By ID:4"), 1u);
    logs.clear();
    // For the global state the machine adds no line of its own when the key is unknown.
    fsm.SetGlobalStateByID(Mode::Run, false);
    EXPECT_EQ(logs.countContaining("Not Find State By ID"), 0u);

    fsm.SetCurrentStateByID(Mode::Idle, false);
    ASSERT_TRUE(fsm.currentState());
    EXPECT_EQ(fsm.currentState()->stateName(), "Idle");

    // Drops the current state without calling Exit, so whatever a state would release there is not
    // released by a reset.
    fsm.ResetStateMachine(&owner, nullptr);
    EXPECT_EQ(fsm.currentState(), nullptr);
    EXPECT_EQ(owner.calls, (Calls{"enter idle"}));  // no Exit on reset
}

}  // namespace
}  // namespace vantor
