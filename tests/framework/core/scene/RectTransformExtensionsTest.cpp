/*
 * Checks the RectTransform helpers against a small layout: a 400 by 300 panel with a 100 by 50
 * item inside, rebuilt on a reset engine before each test. The tests mostly compare world corners
 * from before and after a call, since those show where the rectangle really lies whatever its
 * anchors and pivot are. Corner indices run bottom-left, top-left, top-right, bottom-right
 * throughout.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/scene/RectTransformExtensions.h"

using namespace engine;
namespace RTE = vantor::RectTransformExtensions;

class RectTransformExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        parent = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("panel")->transform());
        parent->set_sizeDelta({400, 300});
        item = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("item", parent)->transform());
        item->set_sizeDelta({100, 50});
    }
    void TearDown() override { Engine::ResetForTests(); }
    RectTransform* parent = nullptr;
    RectTransform* item = nullptr;
};

TEST_F(RectTransformExtensionsTest, SetHeightKeepsThePivotEdgeInPlace) {
    item->set_pivot({0.5f, 1.0f});  // pivot on the top edge
    const auto before = item->worldCorners();
    RTE::SetHeight(item, 80);
    const auto after = item->worldCorners();
    EXPECT_NEAR(after[1].y, before[1].y, 1e-3f) << "top edge stays";
    EXPECT_NEAR(after[0].y, before[0].y - 30, 1e-3f) << "bottom edge moves";
    EXPECT_FLOAT_EQ(RTE::GetHeight(item), 80);
    EXPECT_FLOAT_EQ(RTE::GetWidth(item), 100);

    // Stretched anchors too: the size comes out as asked.
    item->set_anchorMin({0, 0});
    item->set_anchorMax({1, 1});
    // These insets make the item 380 by 280. Reaching 200 by 100 under full stretch takes a
    // sizeDelta of (-200, -200), so copying the wanted size into sizeDelta would fail here.
    item->set_offsetMin({10, 10});
    item->set_offsetMax({-10, -10});
    RTE::SetSize(item, {200, 100});
    EXPECT_EQ(RTE::GetSize(item), Vector2(200, 100));
}

TEST_F(RectTransformExtensionsTest, AnchorToCornersKeepsPlaceAndSizeAndThenStretches) {
    item->set_anchoredPosition({30, -20});
    const auto before = item->worldCorners();
    RTE::AnchorToCorners(item);
    const auto after = item->worldCorners();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(item->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(item->offsetMax(), Vector2(0, 0));
    // The item took up 100 of 400 units, so its anchors now span a quarter of the width, and a
    // quarter of 800 is 200.
    parent->set_sizeDelta({800, 300});
    EXPECT_NEAR(RTE::GetWidth(item), 200, 1e-3f) << "now stretches with the parent";

    EXPECT_THROW(RTE::AnchorToCorners(nullptr), std::invalid_argument);
    RTE::AnchorToCorners(parent);  // no parent: nothing
    EXPECT_EQ(parent->anchorMin(), Vector2(0.5f, 0.5f));
}

TEST_F(RectTransformExtensionsTest, CornerPlacement) {
    // An off-centre pivot gives each corner its own offset. For the bottom-left case the pivot
    // must land at (-40 + 25, 25 + 37.5) = (-15, 62.5).
    item->set_pivot({0.25f, 0.75f});
    struct Case {
        void (*place)(RectTransform*, Vector2);
        int corner;  // bottom-left, top-left, top-right, bottom-right
    } cases[] = {{RTE::SetBottomLeftPosition, 0}, {RTE::SetTopLeftPosition, 1}, {RTE::SetRightTopPosition, 2},
                 {RTE::SetBottomRightPosition, 3}};
    for (const auto& c : cases) {
        item->set_localPosition({0, 0, 7});
        c.place(item, {-40, 25});
        const auto corners = item->worldCorners();
        EXPECT_NEAR(corners[c.corner].x, -40, 1e-3f) << c.corner;
        EXPECT_NEAR(corners[c.corner].y, 25, 1e-3f) << c.corner;
        EXPECT_FLOAT_EQ(item->localPosition().z, 7) << "z kept";
    }
    RTE::SetPivotAndAnchors(item, {0, 1});
    EXPECT_EQ(item->pivot(), Vector2(0, 1));
    EXPECT_EQ(item->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(item->anchorMax(), Vector2(0, 1));
}
