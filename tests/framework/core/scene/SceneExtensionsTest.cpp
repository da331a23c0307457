/*
 * Exercises the scene helpers on real engine objects: delayed calls, tree walks and searches,
 * component and transform shortcuts, animation, physics, mesh bounds and texture read-back. Each
 * test starts from a reset engine with one active owner object, which hosts the coroutines or
 * serves as the root of a small tree. Time moves only when a test steps the engine, so a delayed
 * action can be pinned to an exact frame. Several tests add an inactive object, because the tree
 * walk includes those while the physics and mesh helpers skip them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "framework/core/scene/SceneExtensions.h"
#include "support/LogCapture.h"

using namespace engine;
namespace CustomExtensions = vantor::CustomExtensions;

namespace {
struct Owner : MonoBehaviour {
    ENGINE_COMPONENT(Owner)
};
struct Marker : MonoBehaviour {
    ENGINE_COMPONENT(Marker)
};
}  // namespace

class SceneExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        owner = GameObject::Create("owner")->AddComponent<Owner>();
    }
    void TearDown() override {
        // One test sets the time scale to 0, and the scale is static state, so it is put back here
        // for the tests that follow.
        Time::set_timeScale(1);
        Engine::ResetForTests();
    }
    Owner* owner = nullptr;
};

TEST_F(SceneExtensionsTest, ZeroOrNegativeDelayRunsOnTheNextFrameNeverInsideTheCall) {
    // NaN compares false with everything, so it has to end up on the same path as zero and
    // negative delays instead of waiting forever.
    for (float delay : {0.0f, -1.0f, std::nanf("")}) {
        int runs = 0;
        CustomExtensions::CallWithDelay(owner, [&runs] { ++runs; }, delay);
        EXPECT_EQ(runs, 0) << delay;
        // A step of zero seconds still counts as a frame, which shows that the action waits for
        // the frame and not for time to pass.
        Engine::Step(0.0f);
        EXPECT_EQ(runs, 1) << delay;
        Engine::StepFrames(3);
        EXPECT_EQ(runs, 1) << "one shot";
    }
}

TEST_F(SceneExtensionsTest, PositiveDelayWaitsOnRealTimeWhateverTheTimeScale) {
    int runs = 0;
    // With the scale at 0 scaled time stands still, so a wait measured in scaled time would never
    // end.
    Time::set_timeScale(0);
    CustomExtensions::CallWithDelay(owner, [&runs] { ++runs; }, 2.0f);
    // Steps of 0.25 are exact in binary floating point, so the eighth one brings the sum to
    // exactly 2.0 with no rounding to blur the limit.
    Engine::StepFrames(7, 0.25f);  // 1.75 s of real time
    EXPECT_EQ(runs, 0);
    Engine::Step(0.25f);  // 2.0 s: reached
    EXPECT_EQ(runs, 1);
    Engine::StepFrames(30, 0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(SceneExtensionsTest, StoppingOrDestroyingTheOwnerDropsTheCall) {
    int runs = 0;
    Coroutine c = CustomExtensions::CallWithDelay(owner, [&runs] { ++runs; }, 1.0f);
    ASSERT_TRUE(c);
    // The first call is stopped 0.3 s into its 1 s wait, and the second loses its owner before its
    // 0.5 s are over. The 3 s stepped afterwards would be long enough for either to fire.
    Engine::StepFrames(3, 0.1f);
    owner->StopCoroutine(c);
    CustomExtensions::CallWithDelay(owner, [&runs] { ++runs; }, 0.5f);
    Object::Destroy(owner->gameObject());
    Engine::StepFrames(30, 0.1f);
    EXPECT_EQ(runs, 0);
}

TEST_F(SceneExtensionsTest, EmptyOrInactiveOwnerStartsNothing) {
    testsupport::LogCapture log;
    int runs = 0;
    EXPECT_FALSE(CustomExtensions::CallWithDelay(nullptr, [&runs] { ++runs; }, 0));
    EXPECT_EQ(log.count(LogType::Error), 1u);
    owner->gameObject()->SetActive(false);
    EXPECT_FALSE(CustomExtensions::CallWithDelay(owner, [&runs] { ++runs; }, 0));
    // The owner is switched back on before stepping, so a call that had merely been put on hold
    // while it was inactive would run now and be counted.
    owner->gameObject()->SetActive(true);
    Engine::StepFrames(3);
    EXPECT_EQ(runs, 0);
    // An empty action only waits.
    EXPECT_TRUE(CustomExtensions::CallWithDelay(owner, nullptr, 0));
    Engine::StepFrames(2);
}

TEST_F(SceneExtensionsTest, IterateGameObjectIsBreadthFirstAndIncludesInactiveObjects) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject::Create("A1", a->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    b->SetActive(false);
    std::vector<std::string> seen;
    CustomExtensions::IterateGameObject(root, [&seen](GameObject* go) { seen.push_back(go->name()); });
    // B comes before A1 because a whole level is visited before the next one. B is inactive and
    // still listed.
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "A", "B", "A1"}));

    CustomExtensions::SetAllLayer(root, 5);
    CustomExtensions::IterateGameObject(root, [](GameObject* go) { EXPECT_EQ(go->layer(), 5) << go->name(); });
}

TEST_F(SceneExtensionsTest, FindFuncTriesThePathFirstThenSearchesChildrenDepthFirst) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("A", root->transform());
    // This Target sits three levels below the root and the one under B only two, so the two
    // searches below can tell depth-first from breadth-first order.
    GameObject* deep = GameObject::Create("Target", GameObject::Create("A1", a->transform())->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* shallow = GameObject::Create("Target", b->transform());
    deep->AddComponent<Marker>();

    EXPECT_EQ(CustomExtensions::FindFunc(root->transform(), "B/Target"), shallow->transform());
    EXPECT_EQ(CustomExtensions::FindFunc(root->transform(), "Target"), deep->transform()) << "A's subtree comes first";
    EXPECT_EQ(CustomExtensions::FindFunc(root->transform(), "Missing"), nullptr);
    // Only the deep Target carries a Marker. The search for "B" matches an object by name but
    // finds no Marker on it, so a name match alone is not enough.
    EXPECT_NE(CustomExtensions::FindWithSubString<Marker>(root->transform(), "Target"), nullptr);
    EXPECT_EQ(CustomExtensions::FindWithSubString<Marker>(root->transform(), "B"), nullptr);
}

TEST_F(SceneExtensionsTest, ComponentsAndTransformShortcuts) {
    GameObject* go = GameObject::Create("go");
    Marker* m = CustomExtensions::AddMissingComponent<Marker>(go);
    EXPECT_EQ(CustomExtensions::GetOrAddComponent<Marker>(go), m);
    EXPECT_EQ(CustomExtensions::GetOrAddComponent<Marker>(go->transform()), m);
    // Three calls, two of them through different overloads, must leave a single Marker on the
    // object.
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->set_position({10, 0, 0});
    // Passing false keeps the local position, so the object moves along with its new parent at x =
    // 10. World x = 4 then means local x = 4 - 10 = -6.
    go->transform()->SetParent(parent->transform(), false);
    CustomExtensions::SetX(go->transform(), 4);
    EXPECT_EQ(go->transform()->position(), Vector3(4, 0, 0));
    EXPECT_EQ(go->transform()->localPosition(), Vector3(-6, 0, 0));
    CustomExtensions::SetLocalY(go->transform(), 2);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(-6, 2, 0));

    go->transform()->set_localEulerAngles({0, 0, 30});
    CustomExtensions::ResetTrans(go->transform(), 0.5f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(go->transform()->localRotation(), Quaternion::identity());
    EXPECT_EQ(go->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));

    GameObject* looker = GameObject::Create("looker");
    looker->transform()->set_position({0, 3, 0});
    // Seen from (0, 3, 0) with the height ignored, the target lies straight along +x, so forward
    // must become (1, 0, 0) although the target is 97 units higher.
    CustomExtensions::LookAtXZ(looker->transform(), {5, 100, 0});
    const Vector3 forward = looker->transform()->rotation() * Vector3::forward();
    EXPECT_NEAR(forward.x, 1, 1e-5f);
    EXPECT_NEAR(forward.y, 0, 1e-5f) << "the target's height is ignored";
}

TEST_F(SceneExtensionsTest, SampleAndPlayAnimations) {
    Animator* animator = GameObject::Create("anim")->AddComponent<Animator>();
    animator->SetStates({{"Idle", 1.0f, true}, {"Win", 2.0f, false}}, "Idle");
    // The state is entered at half its length without stepping the engine, so both the state and
    // the time must be set by the call itself.
    CustomExtensions::SampleAnim(animator, "Win", 0.5f, 0);
    EXPECT_EQ(animator->currentState(), "Win");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);

    Animation* clips = GameObject::Create("clips")->AddComponent<Animation>();
    clips->AddClip(std::make_shared<AnimationClip>(AnimationClip{"open", 0.5f, false}));
    clips->AddClip(std::make_shared<AnimationClip>(AnimationClip{"spin", 1.0f, true}));
    CustomExtensions::PlayAnim(clips, "spin");
    EXPECT_TRUE(clips->IsPlaying("spin"));
    EXPECT_FLOAT_EQ(clips->time(), 0);
}

TEST_F(SceneExtensionsTest, RigidBodyHelpersReachTheBodiesOfActiveObjects) {
    GameObject* root = owner->gameObject();
    GameObject* stay = GameObject::Create("stay", root->transform());
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    auto* rb0 = root->AddComponent<Rigidbody>();
    auto* rb1 = stay->AddComponent<Rigidbody>();
    auto* rb2 = hidden->AddComponent<Rigidbody>();
    stay->set_tag("StayKinematic");
    hidden->SetActive(false);

    CustomExtensions::SetRigidBodiesKinematic(root, false);
    EXPECT_FALSE(rb0->isKinematic);
    EXPECT_TRUE(rb1->isKinematic) << "its tag keeps it kinematic";
    CustomExtensions::SetRigidBodiesKinematic(root, true);
    EXPECT_TRUE(rb0->isKinematic);
    // The bodies must be non-kinematic again before the force is applied, or rb0 would ignore it
    // just as rb1 does.
    CustomExtensions::SetRigidBodiesKinematic(root, false);

    CustomExtensions::SetRigidBodiesDrag(root, 0.5f);
    CustomExtensions::SetRigidBodiesAngularDrag(root, 0.75f);
    // VelocityChange ignores mass and takes effect without a physics step, so the velocity can be
    // read straight away as (0, 3, 0).
    CustomExtensions::AddRigidBodiesForce(root, {0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(rb0->drag, 0.5f);
    EXPECT_EQ(rb0->angularDrag, 0.75f);
    EXPECT_EQ(rb0->velocity, Vector3(0, 3, 0));
    EXPECT_EQ(rb1->velocity, Vector3{}) << "a kinematic body takes no force";
    EXPECT_EQ(rb2->drag, 0.0f) << "inactive objects are skipped";
    EXPECT_EQ(rb2->velocity, Vector3{});
}

TEST_F(SceneExtensionsTest, MeshSizeIsTheOwnRendererAndTheCentreTheMeanOfActiveOnes) {
    GameObject* root = owner->gameObject();
    EXPECT_EQ(CustomExtensions::GetMeshSize(root), Vector3{});
    EXPECT_EQ(CustomExtensions::GetMeshCenter(root), Vector3{}) << "no renderer: the origin, not 0/0";

    GameObject* child = GameObject::Create("child", root->transform());
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    child->AddComponent<Renderer>()->bounds = Bounds({4, 0, 0}, {2, 2, 2});
    // The far-off centre would pull the mean well away from the expected value if this inactive
    // renderer were counted.
    hidden->AddComponent<Renderer>()->bounds = Bounds({100, 100, 100}, {1, 1, 1});
    hidden->SetActive(false);
    EXPECT_EQ(CustomExtensions::GetMeshSize(root), Vector3{}) << "only the object's own renderer counts";
    // A LineRenderer is enough: the lookup accepts types derived from Renderer.
    root->AddComponent<LineRenderer>()->bounds = Bounds({0, 2, 0}, {1, 3, 5});
    EXPECT_EQ(CustomExtensions::GetMeshSize(root), Vector3(1, 3, 5));
    // The mean of the two active centres (4, 0, 0) and (0, 2, 0) is (2, 1, 0); the sizes of the
    // bounds play no part.
    EXPECT_EQ(CustomExtensions::GetMeshCenter(root), Vector3(2, 1, 0));
}

TEST_F(SceneExtensionsTest, ToTexture2DReadsTheWholeRenderTextureIntoASquareTexture) {
    auto target = std::make_shared<RenderTexture>(3, 2);
    target->Fill(Color32(10, 20, 30, 255));
    // One odd pixel in the far corner of the 3 by 2 target shows that rows and columns are neither
    // swapped nor flipped on the way.
    target->SetPixel(2, 1, Color32(1, 2, 3, 4));
    // The side of 4 is larger than the target in both directions, so part of the result has no
    // source pixel and stays transparent black.
    const std::shared_ptr<Texture2D> texture = CustomExtensions::toTexture2D(target, 4);
    ASSERT_TRUE(texture);
    EXPECT_EQ(RenderTexture::active(), target);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_EQ(texture->format(), TextureFormat::ARGB32);
    EXPECT_FALSE(texture->mipChain());
    EXPECT_EQ(texture->applyCount(), 1);
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(10, 20, 30, 255));
    EXPECT_EQ(texture->GetPixel(2, 1), Color32(1, 2, 3, 4));
    EXPECT_EQ(texture->GetPixel(3, 3), Color32(0, 0, 0, 0)) << "beyond the render texture";

    EXPECT_EQ(CustomExtensions::toTexture2D(nullptr, 4), nullptr);
    EXPECT_EQ(CustomExtensions::toTexture2D(target, 0), nullptr);
    // toTexture2D leaves its source as the active render texture, which is static state, so it is
    // cleared before the next test.
    RenderTexture::set_active(nullptr);
}
