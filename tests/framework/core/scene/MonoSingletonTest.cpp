/*
 * Checks how component singletons are found, created, placed and kept. Each type below stands for
 * one case: with a path, with a shared path, without a path, already in the scene, or never
 * created. S() returns a living instance if there is one, then uses a component already in the
 * scene, and only then creates an object. The quit flag blocks that last step; being static, it is
 * cleared before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/core/scene/MonoSingleton.h"

using namespace vantor;
using engine::GameObject;

namespace {
struct ToolA : TMonoSingleton<ToolA> {
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Tools]/Timer"};
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};
struct ToolB : TMonoSingleton<ToolB> {
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Tools]/AudioMgr"};
};
// Declares the same path as ToolB on purpose, to show that two singleton types can live on one
// object.
struct ToolShared : TMonoSingleton<ToolShared> {
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Tools]/AudioMgr"};
};
struct Plain : TMonoSingleton<Plain> {
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};
struct Placed : TMonoSingleton<Placed> {
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Game]/Placed"};
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};
// Used by the quit test alone, so no earlier call can have left an instance of it behind.
struct NeverCreated : TMonoSingleton<NeverCreated> {};

class MonoSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        MonoSingleton::set_isApplicationQuit(false);
    }
    void TearDown() override {
        MonoSingleton::set_isApplicationQuit(false);
        engine::Engine::ResetForTests();
    }
    static int RootsNamed(const std::string& name) {
        int n = 0;
        // The comparison gives a bool that is added as 0 or 1. Only root objects are counted, so
        // children with the same name do not matter.
        for (auto* r : engine::Scene::Get().roots()) n += r->gameObject()->name() == name;
        return n;
    }
};
}  // namespace

TEST_F(MonoSingletonTest, DeclaredPathBuildsAKeptRootAndSharesIt) {
    ToolA* a = ToolA::S();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ToolA::S(), a);
    EXPECT_EQ(a->inits, 1) << "set up once";
    EXPECT_EQ(a->gameObject()->name(), "Timer");
    GameObject* tools = a->transform()->parent()->gameObject();
    EXPECT_EQ(tools->name(), "[Tools]");
    EXPECT_TRUE(tools->dontDestroyOnLoad());
    EXPECT_EQ(tools->transform()->parent(), nullptr);

    ToolB* b = ToolB::S();
    ToolShared* shared = ToolShared::S();
    EXPECT_EQ(RootsNamed("[Tools]"), 1) << "a second path under [Tools] reuses the root";
    EXPECT_EQ(b->gameObject(), shared->gameObject()) << "two managers share one object";
    // Three singletons make only two children, Timer and AudioMgr, because two of them share the
    // latter.
    EXPECT_EQ(tools->transform()->childCount(), 2);

    engine::Scene::Get().LoadScene();
    // The singleton sits on a child; it survives the load because its root is marked to be kept.
    EXPECT_EQ(ToolA::S(), a) << "kept across scene loads";
}

TEST_F(MonoSingletonTest, TypeWithoutPathGetsItsOwnNamedObject) {
    Plain* p = Plain::S();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject()->name(), "Singleton of Plain");
    EXPECT_TRUE(p->gameObject()->dontDestroyOnLoad());
}

TEST_F(MonoSingletonTest, ComponentAlreadyInTheSceneIsUsedAndSetUp) {
    GameObject* go = GameObject::Create("Elsewhere");
    Placed* placed = go->AddComponent<Placed>();
    EXPECT_EQ(Placed::S(), placed);
    // The component was added by hand, yet S() still has to run its set-up, and to do so once.
    EXPECT_EQ(placed->inits, 1);
    EXPECT_EQ(RootsNamed("[Game]"), 0) << "nothing added";
    EXPECT_EQ(go->GetComponents<Placed>().size(), 1u);
}

TEST_F(MonoSingletonTest, DestroyedObjectMakesTheNextCallCreateAndSetUpAgain) {
    Plain* first = Plain::S();
    engine::Object::Destroy(first->gameObject());
    engine::Engine::Step(0.016f);  // destruction happens at the end of the frame
    Plain* second = Plain::S();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->inits, 1);
    // One root, not two, shows that the old object is really gone and was not left beside the new
    // one.
    EXPECT_EQ(RootsNamed("Singleton of Plain"), 1);
}

TEST_F(MonoSingletonTest, QuitFlagStopsOnlyNewCreations) {
    // Created before the flag goes up, because afterwards only instances that already exist are
    // returned.
    Plain* existing = Plain::S();
    MonoSingleton::set_isApplicationQuit(true);
    EXPECT_EQ(NeverCreated::S(), nullptr);
    EXPECT_EQ(Plain::S(), existing);
    EXPECT_EQ(RootsNamed("Singleton of NeverCreated"), 0);
}
