/*
 * Tests the hierarchy helpers on one fixed tree that the fixture builds anew for each test. Three
 * objects in it share the name "x" at different depths, so the result of a search reveals its
 * visiting order. The mixed layers and the one inactive object do the same for the recursive layer
 * and shader changes, showing which objects are touched and which are passed over. Calls with null
 * arguments are mixed in and must simply do nothing or find nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "framework/core/scene/SceneHelper.h"

using namespace engine;
namespace Helper = vantor::Helper;

namespace {
struct Tagged : MonoBehaviour {
    ENGINE_COMPONENT(Tagged)
};

// Writes each hit as name@parent, since the name alone cannot tell the three x objects apart.
// Every transform passed in must have a parent, because it is dereferenced unchecked.
std::vector<std::string> Names(const std::vector<Transform*>& ts) {
    std::vector<std::string> out;
    for (Transform* t : ts) out.push_back(t->gameObject()->name() + "@" + t->parent()->gameObject()->name());
    return out;
}
}  // namespace

class SceneHelperTest : public ::testing::Test {
protected:
    // root
    //   a (layer 1)
    //     x (layer 1)   <- inactive
    //     b (layer 2)
    //       x (layer 1)
    //   x (layer 3)
    void SetUp() override {
        Engine::ResetForTests();
        root = GameObject::Create("root");
        a = GameObject::Create("a", root->transform());
        ax = GameObject::Create("x", a->transform());
        b = GameObject::Create("b", a->transform());
        bx = GameObject::Create("x", b->transform());
        rx = GameObject::Create("x", root->transform());
        root->set_layer(1);
        a->set_layer(1);
        ax->set_layer(1);
        b->set_layer(2);
        bx->set_layer(1);
        rx->set_layer(3);
        // Switched off last, after the tree is complete. The searches and the recursive changes
        // are expected to reach it all the same.
        ax->SetActive(false);
    }
    void TearDown() override { Engine::ResetForTests(); }
    GameObject *root, *a, *ax, *b, *bx, *rx;
};

TEST_F(SceneHelperTest, ChildSearches) {
    EXPECT_EQ(Helper::FindChildRecursively(root->transform(), "x"), ax->transform())
        << "a's subtree is searched before root's next child";
    EXPECT_EQ(Helper::FindChildRecursively(root->transform(), "root"), nullptr) << "the parent itself is not a hit";
    EXPECT_EQ(Helper::FindChildRecursively(nullptr, "x"), nullptr);
    EXPECT_EQ(Names(Helper::FindChildrenRecursively(root->transform(), "x")),
              (std::vector<std::string>{"x@a", "x@b", "x@root"}));
    // Unlike FindChildRecursively above, the list version tests the starting object too.
    EXPECT_EQ(Helper::FindChildrenRecursively(root->transform(), "root").size(), 1u) << "the parent counts";

    // Only one of the three x objects gets the component, so the typed search must filter by
    // component as well as by name.
    bx->AddComponent<Tagged>();
    EXPECT_EQ(Helper::FindChildrenRecursively<Tagged>(root->transform(), "x").size(), 1u);
    // The path is relative to the transform passed in: from a, "b/x" leads to bx.
    EXPECT_NE(Helper::FindChildComponent<Tagged>(a->transform(), "b/x"), nullptr);
    EXPECT_EQ(Helper::FindChildComponent<Tagged>(a->transform(), ""), nullptr);
    EXPECT_EQ(Helper::FindChildComponent<Tagged>(nullptr, "b"), nullptr);
}

TEST_F(SceneHelperTest, IsMyChildMeansProperAncestor) {
    EXPECT_TRUE(Helper::IsMyChild(root->transform(), bx->transform()));
    EXPECT_TRUE(Helper::IsMyChild(a->transform(), b->transform()));
    EXPECT_FALSE(Helper::IsMyChild(b->transform(), a->transform()));
    EXPECT_FALSE(Helper::IsMyChild(a->transform(), a->transform()));
    EXPECT_FALSE(Helper::IsMyChild(nullptr, a->transform()));
    // rx hangs directly under root and bx sits deeper in another branch, so being higher up in the
    // same tree does not make it an ancestor.
    EXPECT_FALSE(Helper::IsMyChild(rx->transform(), bx->transform()));
}

TEST_F(SceneHelperTest, Layers) {
    // The new layer comes first and the layer to replace second. An object that does not match is
    // left as it is, but the walk still goes below it: b stays on 2 while bx under it changes from
    // 1 to 7.
    Helper::SwitchLayerRecursively(root->transform(), 7, 1);
    EXPECT_EQ(root->layer(), 7);
    EXPECT_EQ(a->layer(), 7);
    EXPECT_EQ(ax->layer(), 7) << "inactive objects too";
    EXPECT_EQ(b->layer(), 2);
    EXPECT_EQ(bx->layer(), 7);
    EXPECT_EQ(rx->layer(), 3);

    Helper::SwitchLayerRecursively(root->transform(), 9, 1);  // root is not on layer 1 any more
    EXPECT_EQ(root->layer(), 7);
    Helper::SwitchLayerRecursively(root->transform(), 7, 7);  // equal layers: nothing
    Helper::SwitchLayerRecursively(nullptr, 1, 2);

    // Copies the layer of the first object, 3, to the second object and everything below it,
    // whatever layers those had. The root above a must keep its 7.
    Helper::PassLayer(rx, a);
    for (GameObject* go : {a, ax, b, bx}) EXPECT_EQ(go->layer(), 3) << go->name();
    EXPECT_EQ(root->layer(), 7);
    Helper::PassLayer(nullptr, a);
}

TEST_F(SceneHelperTest, SetParentKeepsWorldPlacementThenResets) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->set_position({5, 5, 0});
    GameObject* item = GameObject::Create("item");
    item->transform()->set_position({1, 2, 3});
    item->transform()->set_localScale({2, 2, 2});

    // With false the world position is kept: the item stays at (1, 2, 3) although its new parent
    // stands at (5, 5, 0).
    Helper::SetParent(item->transform(), holder->transform(), false);
    EXPECT_EQ(item->transform()->parent(), holder->transform());
    EXPECT_EQ(item->transform()->position(), Vector3(1, 2, 3));

    // The GameObject overload resets the local placement instead, so the scale of 2 goes back to 1
    // as well.
    Helper::SetParent(item, root);
    EXPECT_EQ(item->transform()->parent(), root->transform());
    EXPECT_EQ(item->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(item->transform()->localScale(), Vector3(1, 1, 1));
    // The cast picks the GameObject overload; a bare nullptr would fit the Transform one too.
    Helper::SetParent(item, static_cast<GameObject*>(nullptr));
    EXPECT_EQ(item->transform()->parent(), root->transform()) << "a missing parent object changes nothing";
    Helper::SetParent(static_cast<Transform*>(nullptr), holder->transform(), true);
}

TEST_F(SceneHelperTest, DestroyChildrenDefersToTheEndOfTheFrame) {
    Helper::DestroyChildren(a);
    // Destruction is only queued at this point, so code running in the same frame still sees both
    // children.
    EXPECT_EQ(a->transform()->childCount(), 2);
    Engine::Step(0.0f);
    EXPECT_EQ(a->transform()->childCount(), 0);
    EXPECT_EQ(root->transform()->childCount(), 2);
    // Adding twice must return the same component, whichever of the two calls is evaluated first.
    EXPECT_EQ(Helper::AddComponent<Tagged>(root), Helper::AddComponent<Tagged>(root));
}

TEST_F(SceneHelperTest, SetShaderRecursivelyGivesOwnMaterialsTheShaderAndSkipsParticles) {
    auto oldShader = std::make_shared<Shader>();
    oldShader->name = "old";
    auto glow = std::make_shared<Shader>();
    glow->name = "glow";
    auto shared = std::make_shared<Material>(oldShader);
    Renderer* ra = a->AddComponent<Renderer>();
    // This rx is the renderer on ax and hides the fixture's rx object for the rest of the test.
    Renderer* rx = ax->AddComponent<Renderer>();  // inactive object: included
    Renderer* rb = b->AddComponent<Renderer>();
    Renderer* none = bx->AddComponent<Renderer>();  // no material: skipped
    // All three renderers start from one material object, so writing the shader into it would also
    // change b and the check on the shared material would fail.
    for (Renderer* r : {ra, rx, rb}) r->set_sharedMaterial(shared);
    b->AddComponent<ParticleSystem>();

    Helper::SetShaderRecursively(root->transform(), glow);
    EXPECT_EQ(ra->sharedMaterial()->shader, glow);
    EXPECT_EQ(rx->sharedMaterial()->shader, glow);
    EXPECT_EQ(rb->sharedMaterial()->shader, oldShader) << "particle systems keep theirs";
    EXPECT_EQ(shared->shader, oldShader) << "the shared material is left alone";
    EXPECT_EQ(none->sharedMaterial(), nullptr);
}
