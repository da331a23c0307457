/*
 * Exercises the helpers that work on objects, transforms, renderers and colliders by building
 * small hierarchies and reading the state back. The fixture resets the engine around each test, so
 * names, tags and layers from one hierarchy cannot reach the next. Many cases include an inactive
 * object, because the helpers differ in whether they visit it: tag, layer and name walks do, while
 * renderer and collider switches skip it. Component removal is deferred, so those checks run an
 * engine step before looking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <array>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Collider.h"
#include "framework/core/scene/GameObjectExtensions.h"
#include "framework/core/scene/SceneExtensions.h"
#include "framework/core/scene/SceneHelper.h"
#include "framework/core/scene/TransformExtensions.h"
#include "support/LogCapture.h"

using namespace engine;
namespace ComponentExtensions = vantor::ComponentExtensions;
namespace GameObjectExtensions = vantor::GameObjectExtensions;
namespace ExtensionMethods = vantor::ExtensionMethods;
namespace TransformExtensions = vantor::TransformExtensions;

namespace {
// Empty component that gives the templated helpers a type to look up, add and remove; its type
// name also appears in the error they log.
struct Part : MonoBehaviour {
    ENGINE_COMPONENT(Part)
};
}  // namespace

class GameObjectExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
};

TEST_F(GameObjectExtensionsTest, ComponentLookupsAndRemoval) {
    testsupport::LogCapture log;
    GameObject* go = GameObject::Create("go");
    EXPECT_FALSE(GameObjectExtensions::HasComponent<Part>(go));
    // Despite its name this call does not end the program: a missing component gives null and one
    // logged error, so callers still have to check the result.
    EXPECT_EQ(GameObjectExtensions::GetComponentOrDie<Part>(go), nullptr);
    EXPECT_EQ(log.countContaining("Component "), 1u);
    EXPECT_EQ(log.countContaining("Part not found on GameOject."), 1u);
    EXPECT_EQ(log.count(LogType::Error), 1u);

    Part* p = GameObjectExtensions::GetComponentOrAdd<Part>(go);
    // Both overloads must hand back the component that already exists, whether they start from the
    // object or from its transform, and not add a second one.
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<Part>(go), p);
    EXPECT_EQ(ComponentExtensions::GetOrAddComponent<Part>(go->transform()), p);
    EXPECT_TRUE(GameObjectExtensions::HasComponent<Part>(go));

    ComponentExtensions::RemoveComponent<Part>(p);
    // Removal is only queued by the call above, so a frame has to run before the component is
    // really gone. A step of zero seconds is enough.
    Engine::Step(0.0f);
    EXPECT_FALSE(GameObjectExtensions::HasComponent<Part>(go));

    GameObject* child = GameObject::Create("child", go->transform());
    GameObject* hidden = GameObject::Create("hidden", child->transform());
    child->AddComponent<Part>();
    hidden->AddComponent<Part>();
    hidden->SetActive(false);
    // The flag says whether inactive objects are included. With false, hidden keeps its component,
    // and the second call with true then removes it.
    ComponentExtensions::RemoveComponentsInChildren<Part>(go, false);
    Engine::Step(0.0f);
    EXPECT_FALSE(GameObjectExtensions::HasComponent<Part>(child));
    EXPECT_TRUE(GameObjectExtensions::HasComponent<Part>(hidden)) << "inactive ones only when asked";
    ComponentExtensions::RemoveComponentsInChildren<Part>(go, true);
    Engine::Step(0.0f);
    EXPECT_FALSE(GameObjectExtensions::HasComponent<Part>(hidden));
}

TEST_F(GameObjectExtensionsTest, TagsLayersAndNames) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root->transform());
    GameObject* a1 = GameObject::Create("a1", a->transform());
    GameObject* b = GameObject::Create("b", root->transform());
    a->set_tag("Card");
    a1->set_tag("Card");
    root->set_tag("Card");
    b->set_tag("Other");
    a1->AddComponent<Part>();
    a1->SetActive(false);

    // The result has one entry for each object with the tag, not for each component found. Neither
    // root nor a has a Part, so their entries are null, and callers must check entries before
    // using them. The inactive a1 is included.
    const auto parts = GameObjectExtensions::GetComponentsInChildrenWithTag<Part>(root, "Card");
    ASSERT_EQ(parts.size(), 3u);  // root, a, a1 in pre-order
    EXPECT_EQ(parts[0], nullptr);
    EXPECT_EQ(parts[1], nullptr);
    EXPECT_NE(parts[2], nullptr);

    // Post-order: a grandchild before its parent, the root last.
    const auto found = TransformExtensions::FindChildrenByTag(root, {"Card"});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], a1);
    EXPECT_EQ(found[1], a);
    EXPECT_EQ(found[2], root);
    // Several tags are combined as alternatives: three objects tagged Card and one tagged Other
    // make 4.
    EXPECT_EQ(TransformExtensions::FindChildrenByTag(root->transform(), {"Other", "Card"}).size(), 4u);

    GameObjectExtensions::SetLayersRecursively(root, 4);
    for (GameObject* go : {root, a, a1, b}) EXPECT_EQ(go->layer(), 4);

    EXPECT_EQ(GameObjectExtensions::GetFullName(a1), "root/a/a1");
    EXPECT_EQ(GameObjectExtensions::GetFullName(root), "root");
    // Search goes down through the levels, reaches the inactive a1, and also tests the transform
    // it starts from, as the next check shows.
    EXPECT_EQ(TransformExtensions::Search(root->transform(), "a1"), a1->transform());
    EXPECT_EQ(TransformExtensions::Search(root->transform(), "root"), root->transform());
    EXPECT_EQ(TransformExtensions::Search(root->transform(), "zz"), nullptr);
}

TEST_F(GameObjectExtensionsTest, ParentsAndSiblings) {
    GameObject* top = GameObject::Create("top");
    GameObject* mid = GameObject::Create("mid", top->transform());
    GameObject* low = GameObject::Create("low", mid->transform());
    GameObject* other = GameObject::Create("other", mid->transform());
    // The index counts from zero, so 0 is the direct parent and 1 the grandparent. An index beyond
    // the chain stops at the topmost ancestor, but a transform without a parent gives null.
    EXPECT_EQ(ExtensionMethods::GetNthParent(low->transform(), 0), mid->transform());
    EXPECT_EQ(ExtensionMethods::GetNthParent(low->transform(), 1), top->transform());
    EXPECT_EQ(ExtensionMethods::GetNthParent(low->transform(), 9), top->transform()) << "stops at the top";
    EXPECT_EQ(ExtensionMethods::GetNthParent(top->transform(), 0), nullptr);
    // First means the topmost ancestor here, not the nearest one: low gives top and not mid.
    EXPECT_EQ(ExtensionMethods::GetFirstParent(low->transform()), top->transform());
    EXPECT_EQ(ExtensionMethods::GetFirstParent(top->transform()), nullptr);

    // Low was created before other and so starts at index 0; moving it last shifts other down to
    // 0.
    ExtensionMethods::SetSiblingLast(low->transform());
    EXPECT_EQ(mid->transform()->GetChild(1), low->transform());
    EXPECT_EQ(mid->transform()->GetChild(0), other->transform());

    top->transform()->set_position({3, 0, 0});
    GameObject* loose = GameObject::Create("loose");
    loose->transform()->set_position({1, 1, 1});
    // Reparenting keeps the world position, so the local one is recomputed: x becomes 1 - 3 = -2
    // while y and z stay 1.
    GameObjectExtensions::SetParent(loose, top);
    EXPECT_EQ(loose->transform()->position(), Vector3(1, 1, 1));
    EXPECT_EQ(loose->transform()->localPosition(), Vector3(-2, 1, 1));

    ExtensionMethods::SetLocalEulerAnglesZ(loose->transform(), 90);
    EXPECT_NEAR(loose->transform()->localEulerAngles().z, 90, 1e-3f);
    ExtensionMethods::SetLocalScale(loose->transform(), 0.5f);
    // The one-axis setter must leave the other axes alone, so the uniform 0.5 from the line above
    // survives in x and z.
    ExtensionMethods::SetLocalScaleY(loose->transform(), 2);
    EXPECT_EQ(loose->transform()->localScale(), Vector3(0.5f, 2, 0.5f));
    ExtensionMethods::SetPositionY(loose->transform(), 7);
    EXPECT_EQ(loose->transform()->position(), Vector3(1, 7, 1));
    // Reset works on local values, so the object ends up at its parent's origin, which is (3, 0,
    // 0) in the world, and not at the world origin.
    ExtensionMethods::Reset(loose->transform());
    EXPECT_EQ(loose->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(loose->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(loose->transform()->localRotation(), Quaternion::identity());
}

TEST_F(GameObjectExtensionsTest, LookAt2DPointsTheLocalUpAxisAtTheTarget) {
    GameObject* arrow = GameObject::Create("arrow");
    arrow->transform()->set_position({1, 1, 0});
    // The target minus the position is (3, 0, 0), so the local up axis has to turn onto positive
    // x.
    TransformExtensions::LookAt2D(arrow->transform(), Vector3(4, 1, 0));  // to the right
    Vector3 up = arrow->transform()->rotation() * Vector3::up();
    EXPECT_NEAR(up.x, 1, 1e-4f);
    EXPECT_NEAR(up.y, 0, 1e-4f);
    // From a turned start the rotation is relative to the current one.
    TransformExtensions::LookAt2D(arrow->transform(), Vector3(1, -5, 0));  // straight down
    // The target is now (0, -6, 0) away. An angle measured from world up but added to the existing
    // turn would miss it, which is why the arrow is not reset between the two calls.
    up = arrow->transform()->rotation() * Vector3::up();
    EXPECT_NEAR(up.x, 0, 1e-4f);
    EXPECT_NEAR(up.y, -1, 1e-4f);

    GameObject* walker = GameObject::Create("walker");
    // The target lies 10 units higher, but this turn is about the vertical axis only, so forward
    // must stay level and point along negative x.
    TransformExtensions::LookAtY(walker->transform(), {-3, 10, 0});
    const Vector3 fwd = walker->transform()->rotation() * Vector3::forward();
    EXPECT_NEAR(fwd.x, -1, 1e-4f);
    EXPECT_NEAR(fwd.y, 0, 1e-4f);
}

TEST_F(GameObjectExtensionsTest, RenderersOfActiveObjectsAreSwitched) {
    GameObject* root = GameObject::Create("root");
    GameObject* shown = GameObject::Create("shown", root->transform());
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    Renderer* r0 = root->AddComponent<Renderer>();
    Renderer* r1 = shown->AddComponent<Renderer>();
    Renderer* r2 = hidden->AddComponent<Renderer>();
    hidden->SetActive(false);
    GameObjectExtensions::SetRenderersEnabledRecursively(root, false);
    EXPECT_FALSE(r0->enabled());
    EXPECT_FALSE(r1->enabled());
    // The flag of a renderer on an inactive object keeps its old value, so such an object will
    // draw again once it is activated, even after its parent's renderers were switched off.
    EXPECT_TRUE(r2->enabled()) << "inactive objects are skipped";
}

TEST_F(GameObjectExtensionsTest, LayersByNameReachTheWholeSubtreeAndAnUnknownNameChangesNothing) {
    using SetByName = std::function<void(GameObject*, std::string_view)>;
    // Two helpers in different namespaces promise the same behaviour, so one body runs against
    // both; a change to either that makes them differ fails here.
    const SetByName setters[] = {
        [](GameObject* go, std::string_view name) { GameObjectExtensions::SetLayersRecursively(go, name); },
        [](GameObject* go, std::string_view name) { ExtensionMethods::SetLayerRecursively(go, name); },
    };
    // The name is registered before the loop, so it has to outlast the engine reset at the start
    // of each pass.
    LayerMask::SetLayerName(10, "Hidden");
    for (const SetByName& set : setters) {
        Engine::ResetForTests();
        GameObject* root = GameObject::Create("root");
        GameObject* a = GameObject::Create("a", root->transform());
        GameObject* a1 = GameObject::Create("a1", a->transform());
        a->SetActive(false);

        set(root, "Hidden");
        for (GameObject* go : {root, a, a1}) EXPECT_EQ(go->layer(), 10) << go->name();
        set(a, "UI");
        EXPECT_EQ(root->layer(), 10);
        EXPECT_EQ(a1->layer(), 5);

        // Capturing starts after the successful calls, so the single error counted belongs to the
        // unknown name alone. The layers must then still be 10 and 5, with nothing written before
        // the name was rejected.
        testsupport::LogCapture log;
        set(root, "No such layer");
        EXPECT_EQ(log.count(LogType::Error), 1u);
        EXPECT_EQ(root->layer(), 10);
        EXPECT_EQ(a1->layer(), 5);
    }
    LayerMask::SetLayerName(10, "");
}

TEST_F(GameObjectExtensionsTest, EveryColliderHelperSwitchesTheCollidersOfActiveObjects) {
    using Switch = std::function<void(GameObject*, bool)>;
    // Three helpers share this contract too. Wrapping them in lambdas with one signature lets the
    // same checks run on each.
    const Switch switches[] = {
        [](GameObject* go, bool on) { GameObjectExtensions::SetCollidersEnabledRecursively(go, on); },
        [](GameObject* go, bool on) { vantor::CustomExtensions::SetColliderEnable(go, on); },
        [](GameObject* go, bool on) { vantor::Helper::SetCollider(go, on); },
    };
    for (const Switch& set : switches) {
        Engine::ResetForTests();
        GameObject* root = GameObject::Create("root");
        GameObject* shown = GameObject::Create("shown", root->transform());
        GameObject* hidden = GameObject::Create("hidden", root->transform());
        Collider* c0 = root->AddComponent<BoxCollider>();
        // This one is the base type while the others are boxes, so the helpers have to find
        // colliders through the base class and not one concrete shape.
        Collider* c1 = shown->AddComponent<Collider>();
        Collider* c2 = hidden->AddComponent<BoxCollider>();
        hidden->SetActive(false);
        set(root, false);
        EXPECT_FALSE(c0->enabled());
        EXPECT_FALSE(c1->enabled());
        EXPECT_TRUE(c2->enabled()) << "inactive objects are skipped";
        set(root, true);
        EXPECT_TRUE(c0->enabled());
        EXPECT_TRUE(c1->enabled());
    }
}

TEST_F(GameObjectExtensionsTest, LineAndBoxColliderShortcuts) {
    GameObject* go = GameObject::Create("go");
    auto* line = go->AddComponent<LineRenderer>();
    const std::vector<Vector3> three = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    ExtensionMethods::SetVertexPositions(line, three);
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), Vector3(3, 0, 0));
    const std::array<Vector3, 1> one = {Vector3{0, 7, 0}};
    // Going from three positions to one shows that the count shrinks as well, so no old points
    // stay at the end of the line. The array also shows that the call is not tied to vectors.
    ExtensionMethods::SetVertexPositions(line, one);
    ASSERT_EQ(line->positionCount(), 1) << "the count follows the positions";
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 7, 0));

    auto* box = go->AddComponent<BoxCollider>();
    box->center = {1, 2, 3};
    box->size = {4, 5, 6};
    ExtensionMethods::SetCenterX(box, -1);
    ExtensionMethods::SetCenterY(box, -2);
    ExtensionMethods::SetSizeX(box, 0.5f);
    ExtensionMethods::SetSizeY(box, 0.25f);
    // The setters touch one axis each, so z keeps its first values, 3 for the centre and 6 for the
    // size.
    EXPECT_EQ(box->center, Vector3(-1, -2, 3));
    EXPECT_EQ(box->size, Vector3(0.5f, 0.25f, 6));
}
