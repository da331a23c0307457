/*
 * Checks how slash-separated paths are resolved to objects, and how missing levels are built when
 * the caller asks for it. The first level is searched for across the scene among active objects,
 * while later levels are matched only against direct children. The two flags after the path turn
 * on building and, for a newly made first level, keeping it across scene loads. The fixture resets
 * the engine around each test, since leftover objects with the same names would be found.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/core/scene/GameObjectHelper.h"

using engine::Engine;
using engine::GameObject;
namespace GameObjectHelper = vantor::GameObjectHelper;

class GameObjectHelperTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
};

TEST_F(GameObjectHelperTest, BuildsMissingLevelsOnceAndFindsThemAfterwards) {
    GameObject* child = GameObjectHelper::FindGameObject("Root/Child", true, true);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "Child");
    GameObject* root = child->transform()->parent()->gameObject();
    EXPECT_EQ(root->name(), "Root");
    EXPECT_TRUE(root->dontDestroyOnLoad());
    EXPECT_FALSE(child->dontDestroyOnLoad()) << "only a created first level is kept across loads";

    const size_t objects = engine::Scene::Get().objectCount();
    EXPECT_EQ(GameObjectHelper::FindGameObject("Root/Child", true, true), child);
    // An unchanged object count proves that the repeated lookup built nothing, not even a stray
    // object beside the right one.
    EXPECT_EQ(engine::Scene::Get().objectCount(), objects);

    // A second path under the same root reuses it.
    GameObject* other = GameObjectHelper::FindGameObject("Root/Other", true, false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->transform()->parent()->gameObject(), root);
}

TEST_F(GameObjectHelperTest, WithoutBuildMissingLevelsGiveNull) {
    // A wholly empty path gives null even with building turned on.
    EXPECT_EQ(GameObjectHelper::FindGameObject("", true, true), nullptr);
    EXPECT_EQ(GameObjectHelper::FindGameObject("Nope/Child", false, false), nullptr);
    GameObject* root = GameObject::Create("Root");
    EXPECT_EQ(GameObjectHelper::FindGameObject("Root/Child", false, false), nullptr);
    EXPECT_EQ(GameObjectHelper::FindGameObject("Root", false, false), root);
    EXPECT_FALSE(root->dontDestroyOnLoad()) << "found objects are left as they are";
}

TEST_F(GameObjectHelperTest, FirstLevelIsFoundAnywhereFurtherLevelsOnlyAsDirectChildren) {
    GameObject* top = GameObject::Create("Top");
    GameObject* tools = GameObject::Create("[Tools]", top->transform());
    GameObject* deep = GameObject::Create("Timer", GameObject::Create("Between", tools->transform())->transform());

    EXPECT_EQ(GameObjectHelper::FindGameObject("[Tools]", false, false), tools) << "first level: anywhere";
    // A Timer exists two levels below, but only direct children count, so a second one is built
    // right under [Tools].
    GameObject* timer = GameObjectHelper::FindGameObject("[Tools]/Timer", true, true);
    ASSERT_NE(timer, nullptr);
    EXPECT_NE(timer, deep) << "the grandchild is not a direct child";
    EXPECT_EQ(timer->transform()->parent()->gameObject(), tools);

    // Inactive first levels are not found (and get built again); inactive children are.
    tools->SetActive(false);
    // An inactive first level is invisible to the search, so a caller that builds can end up with
    // two objects of the same name.
    GameObject* rebuilt = GameObjectHelper::FindGameObject("[Tools]", true, false);
    EXPECT_NE(rebuilt, tools);
    tools->SetActive(true);
    timer->SetActive(false);
    // Two objects are now named [Tools], so the lookup starts from a given object instead. This
    // overload takes the split path and the index of the level to begin with.
    EXPECT_EQ(GameObjectHelper::FindGameObject(tools, {"Timer"}, 0, false, false), timer);
}

TEST_F(GameObjectHelperTest, EmptySegmentsAreLevelsOfTheirOwn) {
    // The double slash is not collapsed: the path splits into three levels and the middle one
    // becomes an object with an empty name.
    GameObject* leaf = GameObjectHelper::FindGameObject("a//b", true, false);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->name(), "b");
    EXPECT_EQ(leaf->transform()->parent()->gameObject()->name(), "");
    EXPECT_EQ(leaf->transform()->parent()->parent()->gameObject()->name(), "a");
}
