/*
 * Checks the placement arithmetic of transforms and their order among siblings: world placement
 * through parents, reparenting with and without keeping that placement, and the version counter
 * that shows whether a placement changed. The expected numbers are worked out by hand and mostly
 * compared within a small tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
};

// Turning by 90 degrees in floats does not give exact zeros, so each component may be off by
// 0.001.
static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(TransformTest, WorldPlacementThroughRotatedScaledParents) {
    Transform* p = GameObject::Create("p")->transform();
    p->set_localPosition({10, 0, 0});
    p->set_localEulerAngles({0, 0, 90});
    p->set_localScale({2, 2, 1});
    Transform* c = GameObject::Create("c", p)->transform();
    c->set_localPosition({1, 0, 0});
    // The child's (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by (10,
    // 0) to (10, 2).
    ExpectNear(c->position(), {10, 2, 0});
    ExpectNear(c->InverseTransformPoint(c->position()), {0, 0, 0});
    ExpectNear(p->InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    c->set_position({0, 0, 0});
    // The same steps backwards: (0, 0) less (10, 0) is (-10, 0), turned by -90 degrees (0, 10),
    // divided by the scale (0, 5).
    ExpectNear(c->localPosition(), {0, 5, 0});
    ExpectNear(c->eulerAngles(), {0, 0, 90});
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPlacement) {
    Transform* a = GameObject::Create("a")->transform();
    a->set_localPosition({5, 5, 0});
    a->set_localScale({2, 2, 2});
    Transform* x = GameObject::Create("x")->transform();
    x->set_localPosition({1, 1, 0});

    x->SetParent(a, true);
    ExpectNear(x->position(), {1, 1, 0});
    // Position (1 - 5) / 2 = -2 and scale 1 / 2 = 0.5 cancel the new parent's placement.
    ExpectNear(x->localPosition(), {-2, -2, 0});
    ExpectNear(x->localScale(), {0.5f, 0.5f, 0.5f});

    Transform* y = GameObject::Create("y")->transform();
    y->set_localPosition({1, 1, 0});
    y->SetParent(a, false);
    ExpectNear(y->localPosition(), {1, 1, 0});
    // Here the local values stay and the world position moves: 5 + 2 * 1 = 7.
    ExpectNear(y->position(), {7, 7, 0});
}

TEST_F(TransformTest, SiblingOrderIsThePileOrder) {
    Transform* pile = GameObject::Create("pile")->transform();
    std::vector<Transform*> cards;
    for (const char* n : {"c0", "c1", "c2", "c3"}) cards.push_back(GameObject::Create(n, pile)->transform());
    // From c0 c1 c2 c3 the three moves give c1 c2 c3 c0, then c3 c1 c2 c0, then c3 c1 c0 c2.
    cards[0]->SetAsLastSibling();
    cards[3]->SetSiblingIndex(0);
    cards[2]->SetSiblingIndex(99);  // clamped to the end
    std::vector<std::string> order;
    for (Transform* t : pile->children()) order.push_back(t->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"c3", "c1", "c0", "c2"}));
    EXPECT_EQ(cards[0]->GetSiblingIndex(), 2);
    EXPECT_EQ(pile->GetChild(0), cards[3]);
    EXPECT_EQ(pile->GetChild(9), nullptr);

    Transform* other = GameObject::Create("other")->transform();
    cards[1]->SetParent(other);
    EXPECT_EQ(pile->childCount(), 3);
    EXPECT_EQ(other->GetChild(0), cards[1]);
    // cards[0] is still a child of pile, so pile would become its own ancestor.
    pile->SetParent(cards[0]);  // refused: a cycle
    EXPECT_EQ(pile->parent(), nullptr);
}

TEST_F(TransformTest, OnlyARealChangeBumpsThePlacementVersion) {
    Transform* t = GameObject::Create("t")->transform();
    t->set_localPosition({1, 2, 3});
    t->set_localEulerAngles({0, 0, 30});
    t->set_localScale({2, 2, 2});
    const Quaternion q = t->localRotation();
    const float hairAbove3 = std::nextafter(3.0f, 4.0f);  // closer than the vectors' == tolerance
    struct Case {
        const char* what;
        std::function<void()> set;
        bool changes;
    };
    // The cases share one transform and run in order: "back to the position" is a change only
    // because the case before it moved z by one float step.
    const Case cases[] = {
        {"same position", [&] { t->set_localPosition({1, 2, 3}); }, false},
        {"same rotation", [&] { t->set_localRotation(q); }, false},
        {"same scale", [&] { t->set_localScale({2, 2, 2}); }, false},
        {"same world position of a root", [&] { t->set_position({1, 2, 3}); }, false},
        {"position a hair off", [&] { t->set_localPosition({1, 2, hairAbove3}); }, true},
        {"back to the position", [&] { t->set_localPosition({1, 2, 3}); }, true},
        {"rotation a hair off", [&] { t->set_localRotation({q.x, q.y, q.z, std::nextafter(q.w, 2.0f)}); }, true},
        {"scale a hair off", [&] { t->set_localScale({2, 2, std::nextafter(2.0f, 3.0f)}); }, true},
        {"a new scale", [&] { t->set_localScale({1, 1, 1}); }, true},
    };
    for (const Case& c : cases) {
        const unsigned before = t->placementVersion();
        c.set();
        EXPECT_EQ(t->placementVersion() != before, c.changes) << c.what;
    }
    EXPECT_EQ(t->localPosition().z, 3.0f);
    EXPECT_EQ(t->localScale().x, 1.0f);
}
