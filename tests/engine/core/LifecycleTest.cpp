/*
 * Pins the order in which the engine calls behaviours. Most tests build a small hierarchy, let
 * recording components append "label.Call" entries to one shared log, and compare it with an exact
 * list after a change or an Engine::Step. The log is global, so SetUp clears it, and tests clear
 * it again where only the following calls matter. The last two tests check lookups and named
 * messages by results and counters instead.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;
using V = std::vector<std::string>;

namespace {
struct Receiver : MonoBehaviour {
    ENGINE_COMPONENT(Receiver)
public:
    int got = 0;
    void Awake() override {
        // An argument is added as it is and a ping without one adds 100, so the total tells which
        // kind arrived. The cast needs exactly an int; another type would throw.
        RegisterMessage("Ping", [this](const std::any& a) { got += a.has_value() ? std::any_cast<int>(a) : 100; });
    }
};
}  // namespace

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        Calls().clear();
    }
    void TearDown() override { Engine::ResetForTests(); }
    // A Recorder copies nextLabel into its label while it is constructed, so the name must be set
    // before AddComponent. Setting it back to "r" keeps it from leaking into the next Recorder.
    static Recorder* Add(GameObject* go, std::string label) {
        Recorder::nextLabel = std::move(label);
        auto* r = go->AddComponent<Recorder>();
        Recorder::nextLabel = "r";
        return r;
    }
};

TEST_F(Lifecycle, AwakeWaitsForFirstActivationAndStartPrecedesFirstUpdate) {
    GameObject* root = GameObject::Create("root");
    root->SetActive(false);
    GameObject* child = GameObject::Create("child", root->transform());
    Recorder* a = Add(root, "a");
    Add(child, "b");
    EXPECT_TRUE(Calls().empty()) << "nothing runs on an inactive object";

    root->SetActive(true);
    EXPECT_EQ(Calls(), (V{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Calls().clear();

    Engine::Step(0.016f);
    EXPECT_EQ(Calls(), (V{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    Calls().clear();

    a->set_enabled(false);
    a->set_enabled(true);
    Engine::Step(0.016f);
    EXPECT_EQ(Calls(), (V{"a.OnDisable", "a.OnEnable", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}))
        << "Start runs once; a re-enabled behaviour moves to the end of the walk";
}

TEST_F(Lifecycle, DisableAndDestroyCascadeThroughChildrenAndDestroyIsDeferred) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    Add(root, "a");
    Add(child, "b");
    Engine::Step(0.016f);
    Calls().clear();

    root->SetActive(false);
    EXPECT_EQ(Calls(), (V{"a.OnDisable", "b.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Only root's own flag was cleared; the child keeps its flag and is inactive through its
    // parent.
    EXPECT_TRUE(child->activeSelf());
    root->SetActive(true);
    Calls().clear();

    Ref<GameObject> childRef = child;
    Object::Destroy(root);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(childRef) << "still there until the end of the frame";
    Engine::Step(0.016f);
    EXPECT_EQ(Calls(), (V{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}))
        << "a destroyed object is not updated in its last frame";
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Scene::Get().roots().size(), 0u);
}

TEST_F(Lifecycle, ObjectsAddedOrDestroyedDuringTheWalkHaveADefinedEffect) {
    GameObject* go = GameObject::Create("go");
    Recorder* a = Add(go, "a");
    Recorder* b = Add(go, "b");
    Recorder* c = Add(go, "c");
    Engine::Step(0.016f);
    Calls().clear();

    // Runs in the middle of the walk, with b and c still to come. Creating d does not disturb the
    // visit to c, and b's OnDisable and OnDestroy wait until after the LateUpdate calls.
    a->onUpdate = [&](Recorder*) {
        Object::Destroy(b);  // b is skipped this frame
        GameObject* extra = GameObject::Create("extra");
        Add(extra, "d");  // Awake/OnEnable now, Start+Update next frame
        a->onUpdate = nullptr;
    };
    (void)c;
    Engine::Step(0.016f);
    EXPECT_EQ(Calls(), (V{"a.Update", "d.Awake", "d.OnEnable", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.OnDisable",
                          "b.OnDestroy"}))
        << "d has not started, so it gets no LateUpdate either";
    Calls().clear();
    Engine::Step(0.016f);
    // d.Start comes before the first Update of the frame, but d itself is updated last, as the
    // newest behaviour.
    EXPECT_EQ(Calls(), (V{"d.Start", "a.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(Lifecycle, LateAddedStartRunsBeforeLateUpdateIsNeverCalledUnstarted) {
    GameObject* go = GameObject::Create("go");
    Recorder* a = Add(go, "a");
    // e is added from inside a.Start, so the start pass must pick up behaviours that appear while
    // it runs. Unlike d in the test above, which was added during Update, e starts in the same
    // frame.
    a->onStart = [](Recorder* self) { Add(self->gameObject(), "e"); };
    Engine::Step(0.016f);
    EXPECT_EQ(Calls(), (V{"a.Awake", "a.OnEnable", "a.Start", "e.Awake", "e.OnEnable", "e.Start", "a.Update", "e.Update",
                          "a.LateUpdate", "e.LateUpdate"}));
}

TEST_F(Lifecycle, ApplicationNotificationsReachEnabledActiveBehaviours) {
    GameObject* go = GameObject::Create("go");
    GameObject* off = GameObject::Create("off");
    Add(go, "a");
    Add(off, "b");
    // Switched off before the log is cleared, so b's OnDisable is not in the compared list.
    off->SetActive(false);
    Calls().clear();
    Engine::SendPause(true);
    Engine::SendPause(false);
    EXPECT_EQ(Calls(), (V{"a.Pause", "a.Resume"}));
}

TEST_F(Lifecycle, LookupsByNamePathTagAndType) {
    GameObject* root = GameObject::Create("[Tools]");
    GameObject* timer = GameObject::Create("Timer", root->transform());
    GameObject* hidden = GameObject::Create("Hidden", timer->transform());
    hidden->set_tag("Player");
    auto* r = Add(hidden, "h");
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Timer"), timer);
    EXPECT_EQ(GameObject::Find("[Tools]/Timer"), timer);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(root->transform()->Find("Timer/Hidden"), hidden->transform()) << "child paths include inactive ones";
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    // Without the flag the search skips inactive objects, so r on the inactive hidden is found
    // only when true is passed.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(hidden->GetComponentInParent<Transform>(), hidden->transform());
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Player"), hidden);
    EXPECT_EQ(Scene::Get().FindObjectOfType<Recorder>(), r);
}

TEST_F(Lifecycle, NamedMessagesReachTheSubtreeWithoutRequiringAReceiver) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", root->transform());
    auto* r1 = root->AddComponent<Receiver>();
    auto* r2 = child->AddComponent<Receiver>();
    // A broadcast reaches root and child, SendMessage root alone: r1 gets 2 + 5 = 7, r2 only 2. A
    // name without a receiver is ignored.
    root->BroadcastMessage("Ping", 2);
    root->SendMessage("Ping", 5);
    root->BroadcastMessage("Nobody");
    EXPECT_EQ(r1->got, 7);
    EXPECT_EQ(r2->got, 2);

    // The delayed call carries no argument, so it adds 100. After 20 steps 0.4 s have passed,
    // short of 0.5; 10 more make 0.6 s, and got goes from 7 to 107.
    r1->Invoke("Ping", 0.5f);
    EXPECT_TRUE(r1->IsInvoking("Ping"));
    Engine::StepFrames(20, 0.02f);  // 0.4 s
    EXPECT_EQ(r1->got, 7);
    Engine::StepFrames(10, 0.02f);
    EXPECT_FALSE(r1->IsInvoking("Ping"));
    EXPECT_EQ(r1->got, 107);
}
