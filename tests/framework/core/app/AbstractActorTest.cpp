/*
 * Drives an actor and its components through the engine and compares the exact sequence of
 * callbacks with the expected one. The test components and the test actor append strings such as
 * "plain.start" to one shared list, so an order that spans several objects can be read from a
 * single vector. A test builds its object, steps the engine by hand and compares the list, often
 * clearing it first so that just the latest phase is left. The fixture resets the engine and the
 * list before each test, because both outlive a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/core/app/AbstractActor.h"
#include "support/LogCapture.h"

using namespace vantor;
using engine::Engine;
using engine::GameObject;
using V = std::vector<std::string>;

namespace {
std::vector<std::string> g_calls;

// Logs its callbacks under its own name. The subclasses below differ from it just in type, name
// and order, which is what duplicate check, lookup and sorting depend on.
struct Plain : AbstractCom {
    explicit Plain(std::string name = "plain", int order = ComOrderDefine::DEFAULT) : name_(std::move(name)), order_(order) {}
    int comOrder() const override { return order_; }
    void OnComStart() override { g_calls.push_back(name_ + ".start"); }
    void OnComUpdate(float) override {
        g_calls.push_back(name_ + ".update");
        // Takes the component out while the actor is still in its update pass. The removal comes
        // last, so no member is used once the actor has dropped the component.
        if (removeSelf) actor()->RemoveCom(this);
    }
    void OnComLateUpdate(float) override { g_calls.push_back(name_ + ".late"); }
    void OnActorBind(AbstractActor*) override { g_calls.push_back(name_ + ".bind"); }
    void OnComAwake() override { g_calls.push_back(name_ + ".awake"); }
    void OnComDestroy() override { g_calls.push_back(name_ + ".destroy"); }
    std::string name_;
    int order_;
    bool removeSelf = false;
};
struct First : Plain {
    First() : Plain("first", ComOrderDefine::FIRST) {}
};
struct Last : Plain {
    Last() : Plain("last", ComOrderDefine::LAST) {}
};
struct Derived : Plain {
    Derived() : Plain("derived") {}
};
// Has no override for bind, update or late update, so those steps never appear under "mono" in the
// expected lists.
struct Mono : AbstractMonoCom {
    void OnComStart() override { g_calls.push_back("mono.start"); }
    void OnComAwake() override { g_calls.push_back("mono.awake"); }
    void OnComDestroy() override { g_calls.push_back("mono.destroy"); }
};

struct Actor : AbstractActor {
    void OnActorAwake() override { g_calls.push_back("actor.awake"); }
    void OnActorStart() override { g_calls.push_back("actor.start"); }
    void OnActorDestroy() override { g_calls.push_back("actor.destroy"); }
    void OnAddCom(ICom*) override { g_calls.push_back("actor.add"); }
    void OnRemoveCom(ICom*) override { g_calls.push_back("actor.remove"); }
};

class AbstractActorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        g_calls.clear();
    }
    void TearDown() override { Engine::ResetForTests(); }
};
}  // namespace

TEST_F(AbstractActorTest, LifecycleWakesStartsAndDestroysInReverseOrderOfAdding) {
    GameObject* go = GameObject::Create("Mgr");
    // Keeps the object inactive while it is put together, so that both components are attached
    // before the wake that SetActive(true) sets off.
    go->SetActive(false);
    go->AddComponent<Mono>();
    Actor* actor = go->AddComponent<Actor>();
    actor->AddCom<Plain>();
    go->SetActive(true);  // engine Awake: the mono component found on the object is registered
    // The first add is Plain going through AddCom, the second is the Mono found on the object at
    // wake time. Waking then goes from the last added to the first, so mono comes before plain.
    EXPECT_EQ(g_calls, (V{"actor.add", "actor.add", "actor.awake", "mono.awake", "plain.bind", "plain.awake"}))
        << "components added before waking are woken by the actor's wake, last added first";
    EXPECT_EQ(actor->comNames(), (V{"Plain", "Mono"}));

    g_calls.clear();
    Engine::Step(0.016f);
    EXPECT_EQ(g_calls, (V{"actor.start", "mono.start", "plain.start", "plain.update", "plain.late"}));

    g_calls.clear();
    engine::Object::Destroy(go);
    Engine::Step(0.016f);
    ASSERT_GE(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[g_calls.size() - 1], "actor.destroy");
    // The size check above has to stop the test first: with fewer than three entries, end() - 3
    // would point before the start of the list.
    const V tail(g_calls.end() - 3, g_calls.end());
    EXPECT_EQ(tail, (V{"mono.destroy", "plain.destroy", "actor.destroy"}));
}

TEST_F(AbstractActorTest, HighestOrderIsUpdatedFirst) {
    Actor* actor = GameObject::Create("Mgr")->AddComponent<Actor>();
    actor->AddCom<First>();
    actor->AddCom<Plain>();
    actor->AddCom<Last>();
    Engine::Step(0.016f);
    // Drops the entries of the first step, which also contain the start calls, so that one
    // ordinary frame is left to compare.
    g_calls.clear();
    Engine::Step(0.016f);
    // The update pass goes through all three components before the late pass begins, and both run
    // from the highest order down to the lowest.
    EXPECT_EQ(g_calls, (V{"last.update", "plain.update", "first.update", "last.late", "plain.late", "first.late"}));
}

TEST_F(AbstractActorTest, LateComponentCatchesUpDuringAddCom) {
    Actor* actor = GameObject::Create("Mgr")->AddComponent<Actor>();
    Engine::Step(0.016f);
    g_calls.clear();
    actor->AddCom<Plain>();
    // The actor has already started, so AddCom itself makes up for bind, awake and start before it
    // returns. No update appears because the engine is not stepped again.
    EXPECT_EQ(g_calls, (V{"actor.add", "plain.bind", "plain.awake", "plain.start"}));
}

TEST_F(AbstractActorTest, DuplicateOnlyWhenTheTypeIsIdenticalAndGetComFindsDerived) {
    testsupport::LogCapture log;
    Actor* actor = GameObject::Create("Mgr")->AddComponent<Actor>();
    EXPECT_NE(actor->AddCom<Plain>(), nullptr);
    // A second component of exactly the same type is refused: the result is null and one log line
    // names the object.
    EXPECT_EQ(actor->AddCom<Plain>(), nullptr);
    EXPECT_EQ(log.countContaining("Already Add Component:Mgr"), 1u);
    Derived* derived = actor->AddCom<Derived>();
    EXPECT_NE(derived, nullptr) << "a derived type sits beside its base";
    EXPECT_EQ(actor->GetCom<Plain>(), derived) << "the most recently added match";
    // Removal by type takes the same match as GetCom above, so the Derived goes and the Plain
    // added first stays. The two checks below show which one is left.
    actor->RemoveCom<Plain>();
    EXPECT_EQ(actor->comNames(), (V{"Plain"}));
    EXPECT_EQ(actor->GetCom<Derived>(), nullptr);
    actor->RemoveCom(static_cast<ICom*>(nullptr));
}

TEST_F(AbstractActorTest, ComponentRemovingItselfDuringItsUpdateLeavesThePassIntact) {
    Actor* actor = GameObject::Create("Mgr")->AddComponent<Actor>();
    actor->AddCom<First>();
    // Its order places this component between the other two, so it disappears in the middle of the
    // pass with one component still to be reached.
    actor->AddCom<Plain>()->removeSelf = true;
    actor->AddCom<Last>();
    Engine::Step(0.016f);
    EXPECT_EQ(g_calls.back(), "first.late");
    g_calls.clear();
    Engine::Step(0.016f);
    EXPECT_EQ(g_calls, (V{"last.update", "first.update", "last.late", "first.late"}));
    EXPECT_EQ(actor->comCount(), 2u);
}

TEST_F(AbstractActorTest, EngineComponentRejectsActorUpdatesAndEachActorHasItsOwnBus) {
    GameObject* go = GameObject::Create("Mgr");
    Actor* actor = go->AddComponent<Actor>();
    Mono* mono = actor->AddMonoCom<Mono>();
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->actor(), actor);
    // Mono does not override the update callbacks, so these calls reach the inherited ones, which
    // throw.
    EXPECT_THROW(mono->OnComUpdate(0.1f), std::logic_error);
    EXPECT_THROW(mono->OnComLateUpdate(0.1f), std::logic_error);

    Actor* other = GameObject::Create("Other")->AddComponent<Actor>();
    // An actor's bus is its own, stays the same from call to call and is not the global
    // EventSystem::S().
    EXPECT_NE(&actor->eventSystem(), &other->eventSystem());
    EXPECT_EQ(&actor->eventSystem(), &actor->eventSystem());
    EXPECT_NE(&actor->eventSystem(), &EventSystem::S());

    // The engine reference turns false when its object is destroyed, so it can still be asked
    // after the removal, when the raw pointer must no longer be used.
    engine::Ref<Mono> ref = mono;
    actor->RemoveCom(mono);
    Engine::Step(0.016f);
    EXPECT_FALSE(ref) << "a removed engine component is destroyed";
}
