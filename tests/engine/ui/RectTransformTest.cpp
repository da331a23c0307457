/*
 * Checks how anchors, pivot, offsets and size turn into positions on screen, and how they survive
 * changes of parent, templates and camera canvases. Expected numbers follow from the fixture's
 * 1080 by 1920 screen with its origin at the bottom left. Most tests set layout values on a
 * rectangle under an overlay canvas and compare its world corners or screen rectangle. The last
 * one uses a camera instead, where world units and pixels differ.
 */
#include "engine/ui/UiTestKit.h"

#include "engine/core/Scene.h"
#include "support/LogCapture.h"
#include "engine/ui/Camera.h"

using namespace engine;
using uitest::UiTest;

namespace {
// Compares each axis to within a thousandth, and the label tells which of a test's many checks
// failed.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
}  // namespace

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectAndItFollowsItsParent) {
    GameObject* canvas = MakeCanvas("Canvas");
    ExpectNear(RT(canvas)->position(), {540, 960, 0}, "an overlay canvas covers the screen in pixels");
    // The rect is measured from the pivot, which lies in the middle, so it starts at minus half
    // the size.
    EXPECT_EQ(RT(canvas)->rect(), Rect(-540, -960, 1080, 1920));

    GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", canvas->transform());
    RectTransform* p = RT(panel);
    p->set_anchorMin({0, 0});
    p->set_anchorMax({1, 1});
    p->set_offsetMin({10, 20});
    p->set_offsetMax({-30, -40});
    // The offsets take 10 + 30 from the width and 20 + 40 from the height, which leaves 1040 by
    // 1860. Half of each gives the start at (-520, -930).
    EXPECT_EQ(p->rect(), Rect(-520, -930, 1040, 1860));
    auto pc = p->worldCorners();
    ExpectNear(pc[0], {10, 20, 0}, "bottom-left");
    ExpectNear(pc[2], {1050, 1880, 0}, "top-right");

    // Pinned to the top-right corner of the panel.
    GameObject* badge = GameObject::CreateWith<RectTransform>("Badge", panel->transform());
    RectTransform* b = RT(badge);
    b->set_anchorMin({1, 1});
    b->set_anchorMax({1, 1});
    b->set_pivot({1, 1});
    b->set_sizeDelta({100, 50});
    b->set_anchoredPosition({-5, -5});
    // The panel's top-right corner is at (520, 930) from its centred pivot. The anchored offset of
    // -5 on each axis gives (515, 925).
    ExpectNear(b->localPosition(), {515, 925, 0}, "local position is the pivot in the parent's space");
    auto bc = b->worldCorners();
    // On screen the panel's corner is at (1050, 1880), so the badge's top-right pivot is at (1045,
    // 1875). Its size of 100 by 50 is taken off from there.
    ExpectNear(bc[0], {945, 1825, 0}, "badge bottom-left");
    ExpectNear(bc[2], {1045, 1875, 0}, "badge top-right");

    // The parent shrinks: the badge keeps its anchored position at the new corner.
    p->set_offsetMax({-130, -140});
    ExpectNear(b->anchoredPosition(), {-5, -5}, "anchored position kept");
    ExpectNear(b->worldCorners()[2], {945, 1775, 0}, "badge follows the corner");

    // The screen turns: the canvas and everything stretched in it follow.
    Screen::width = 1920;
    Screen::height = 1080;
    // Applies the new screen size at once, since no frame is stepped in this test.
    Canvas::ForceUpdateCanvases();
    ExpectNear(p->worldCorners()[2], {1920 - 130, 1080 - 140, 0}, "panel follows the screen");
    ExpectNear(b->worldCorners()[2], {1920 - 135, 1080 - 145, 0}, "badge follows the panel");
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsTable) {
    GameObject* canvas = MakeCanvas("Canvas");
    struct Case {
        const char* name;
        void (*apply)(RectTransform*);
        Rect expectedWorld;  // x, y, w, h on screen
    };
    // An axis that a case leaves alone keeps the default: 100 units, centred on the canvas. That
    // is where the 960 - 50 and 540 - 50 come from.
    const Case cases[] = {
        {"inset from the left edge",
         [](RectTransform* r) { r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 200); },
         {10, 960 - 50, 200, 100}},
        {"inset from the top edge",
         [](RectTransform* r) { r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 60); },
         {540 - 50, 1920 - 30 - 60, 100, 60}},
        {"inset from the right edge",
         [](RectTransform* r) { r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 0, 80); },
         {1080 - 80, 960 - 50, 80, 100}},
        {"width with stretched anchors",
         [](RectTransform* r) {
             r->set_anchorMin({0, 0.5f});
             r->set_anchorMax({1, 0.5f});
             // The anchors already span 1080 pixels, so a width of 500 means a size delta of -580,
             // not 500.
             r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
         },
         {540 - 250, 960 - 50, 500, 100}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::CreateWith<RectTransform>(c.name, canvas->transform());
        c.apply(RT(go));
        EXPECT_EQ(RectTransformUtility::ScreenRect(RT(go), nullptr), c.expectedWorld) << c.name;
    }
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoringOrWorldPositionAsAsked) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* left = MakeRect("Left", canvas, {-300, 0}, {200, 200});
    GameObject* right = MakeRect("Right", canvas, {300, 0}, {200, 200});
    // The anchored position stays at (300, 0), so moving the pivot shifts the rectangle: its
    // lower-left corner is now at (840, 960) and its centre at (940, 1060).
    RT(right)->set_pivot({0, 0});  // its origin is its lower-left corner
    GameObject* card = MakeRect("Card", left, {10, 20}, {50, 70});

    // True keeps the card at (250, 980) on screen, so its anchored position has to be recomputed
    // against Right's centre: (250 - 940, 980 - 1060) is (-690, -80).
    RT(card)->SetParent(RT(right), true);
    ExpectNear(RT(card)->position(), {540 - 300 + 10, 960 + 20, 0}, "world position kept");

    // Right's origin is its lower-left corner at (840, 960); the card's anchor point is Right's centre.
    ExpectNear(RT(card)->anchoredPosition(), {250 - 840 - 100, 980 - 960 - 100}, "anchored follows the world move");
    const Vector2 keep = RT(card)->anchoredPosition();
    // False does the opposite: the anchored (-690, -80) is kept, and the card jumps to that offset
    // from Left's centre at (240, 960).
    RT(card)->SetParent(RT(left), false);
    ExpectNear(RT(card)->anchoredPosition(), keep, "without world position: anchoring kept");
    ExpectNear(RT(card)->position(), {240 + keep.x, 960 + keep.y, 0}, "placed by the new parent");
    RT(card)->SetParent(RT(right), false);
    ExpectNear(RT(card)->position(), {250, 980, 0}, "and back");

    // Plain Transform code sets the local position: the anchored position follows.
    RT(card)->set_localPosition({1, 2, 3});
    // Local position counts from Right's pivot at its lower-left corner, anchored position from
    // its centre, 100 further along each axis. So (1, 2) becomes (-99, -98), while z passes
    // through unchanged.
    ExpectNear(RT(card)->anchoredPosition(), {1 - 100, 2 - 100}, "anchored follows localPosition");
    EXPECT_FLOAT_EQ(RT(card)->anchoredPosition3D().z, 3);
}

TEST_F(RectTransformTest, TemplatesReadWriteAndInstantiateByAnchors) {
    auto asset = TemplateAsset::FromText(R"({
      "name": "Bar", "transform": { "type": "RectTransform",
        "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
        "sizeDelta": [-20, 120], "anchoredPosition": [0, -10] }
    })", "bar");
    ASSERT_TRUE(asset);
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* bar = Instantiate(*asset, canvas->transform());
    ASSERT_TRUE(bar);
    // The width is stretched: 1080 - 20 is 1060, leaving 10 at each side. The top edge is 10 below
    // the screen's, at 1910, and the height of 120 puts the bottom at 1790.
    EXPECT_EQ(RectTransformUtility::ScreenRect(RT(bar), nullptr), Rect(10, 1920 - 10 - 120, 1060, 120));

    const nlohmann::json j = SerializeHierarchy(bar);
    EXPECT_EQ(j["transform"]["type"], "RectTransform");
    EXPECT_EQ(j["transform"]["anchoredPosition"], nlohmann::json({0.0, -10.0}));
    EXPECT_EQ(j["transform"]["sizeDelta"], nlohmann::json({-20.0, 120.0}));

    // A copy under another parent keeps the anchoring, not the old pixels.
    GameObject* other = MakeRect("Other", canvas, {0, 0}, {400, 400});
    GameObject* copy = Instantiate(bar, other->transform());
    // Other spans x 340 to 740 and y 760 to 1160. The copy is therefore 400 - 20 = 380 wide from x
    // 350, and its top at 1150 puts its bottom at 1030.
    EXPECT_EQ(RectTransformUtility::ScreenRect(RT(copy), nullptr), Rect(540 - 200 + 10, 960 + 200 - 130, 380, 120));

    // Created just before the malformed template, so it sees only that failure. The load must
    // return nothing and log which form was expected.
    testsupport::LogCapture log;
    EXPECT_FALSE(TemplateAsset::FromText(R"({"name": "Bad", "transform": {"type": "RectTransform", "pivot": "x"}})", "bad"));
    EXPECT_TRUE(log.contains("expected [x, y]"));
}

TEST_F(RectTransformTest, CameraConversionsRoundTrip) {
    GameObject* camGo = GameObject::Create("Cam");
    camGo->set_tag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->set_orthographic(true);
    // The size is half the view's height: 10 world units cover 1920 pixels, and half the width is
    // 5 * 1080 / 1920 = 2.8125 units.
    cam->set_orthographicSize(5);
    camGo->transform()->set_position({0, 0, -10});
    EXPECT_EQ(Camera::main(), cam);

    // The z of a screen point is the distance in front of the camera, here 10 because the camera
    // stands at z -10.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {540, 960, 10}, "centre");
    ExpectNear(cam->WorldToScreenPoint({5 * 1080.0f / 1920.0f, 5, 0}), {1080, 1920, 10}, "top-right");
    ExpectNear(cam->ScreenToWorldPoint({1080, 0, 10}), {5 * 1080.0f / 1920.0f, -5, 0}, "back");
    // The view runs from y -5 to 5, so 2.5 lies at 7.5 / 10 = 0.75 of its height. The depth is 3 +
    // 10.
    ExpectNear(cam->WorldToViewportPoint({0, 2.5f, 3}), {0.5f, 0.75f, 13}, "viewport");

    cam->set_orthographic(false);
    cam->set_fieldOfView(90);
    camGo->transform()->set_position({0, 0, 0});
    // With a vertical field of view of 90 degrees, half the view's height equals the depth, so y
    // 10 at depth 10 lies exactly on the top edge.
    ExpectNear(cam->WorldToViewportPoint({0, 10, 10}), {0.5f, 1, 10}, "perspective top edge");
    const Vector3 w = cam->ScreenToWorldPoint({200, 300, 100});
    ExpectNear(cam->WorldToScreenPoint(w), {200, 300, 100}, "perspective round trip at depth 100");

    // A camera canvas fills the camera's view and converts touches into its own space.
    cam->set_orthographic(true);
    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("UI");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(cam);
    auto corners = RT(canvasGo)->worldCorners();
    // The camera now stands at the origin, so the z of 100 is the canvas's plane distance itself.
    ExpectNear(corners[2], {5 * 1080.0f / 1920.0f, 5, 100}, "canvas top-right at plane distance");
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RT(canvasGo), {1080, 1920}, cam, local));
    // In world units this corner is only 5 above the centre, yet the local point is in canvas
    // units, measured in pixels from the centred pivot.
    ExpectNear(local, {540, 960}, "screen corner in canvas units");
    ExpectNear(RectTransformUtility::WorldToScreenPoint(cam, corners[0]), {0, 0}, "bottom-left back to screen");
}
