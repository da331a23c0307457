/*
 * Checks which graphics a screen point hits and in what order. Scenes are built with the fixture's
 * helpers on a 1080 by 1920 screen, so (540, 960) is the centre where everything overlaps, and
 * HitNames lists the hits topmost first. The first test orders hits across two canvases. The
 * second changes one condition at a time on a single card and puts it back before the next.
 */
#include "engine/ui/UiTestKit.h"

#include <cmath>
#include <limits>

using namespace engine;
using uitest::UiTest;

namespace {
using Names = std::vector<std::string>;
}

class RaycastTest : public UiTest {};

TEST_F(RaycastTest, OverlappingCanvasesHitTopmostFirst) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 10);
    MakeImage("Back", low, {}, {400, 400});
    Image* front = MakeImage("Front", high, {}, {100, 100});
    MakeImage("FrontChild", front->gameObject(), {}, {50, 50});
    EXPECT_EQ(HitNames({540, 960}), (Names{"FrontChild", "Front", "Back"}));
    // At x 615 only Back is left: it reaches 740, while Front ends at 590 and FrontChild at 565.
    EXPECT_EQ(HitNames({540 + 75, 960}), (Names{"Back"})) << "only inside each rectangle";
    EXPECT_EQ(HitNames({5000, 960}), Names{});

    // Below Low's order of 0, the whole High canvas moves behind Back, but the order inside it
    // stays the same.
    high->GetComponent<Canvas>()->set_sortingOrder(-5);
    EXPECT_EQ(HitNames({540, 960}), (Names{"Back", "FrontChild", "Front"}));

    // The hit's depth follows the draw order.
    auto hits = EventSystem::RaycastAll({540, 960});
    ASSERT_EQ(hits.size(), 3u);
    // The two hits lie on different canvases, so depth has to be comparable across canvases and
    // not just within one.
    EXPECT_GT(hits[0].depth, hits[1].depth);
    EXPECT_EQ(hits[0].sortingOrder, 0);
    EXPECT_EQ(hits[1].sortingOrder, -5);
    EXPECT_NEAR(hits[0].worldPosition.x, 540, 1e-3f);
}

TEST_F(RaycastTest, CanvasGroupsRaycastersTargetsAndFacingDecide) {
    GameObject* low = MakeCanvas("Low", 0);
    GameObject* high = MakeCanvas("High", 10);
    MakeImage("Back", low, {}, {400, 400});
    GameObject* zone = MakeRect("Zone", high, {}, {200, 200});
    auto* group = zone->AddComponent<CanvasGroup>();
    Image* card = MakeImage("Card", zone, {}, {100, 100});

    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the objects to change
        // are passed in as arguments.
        void (*set)(GameObject* high, CanvasGroup* g, Image* card, bool on);
        Names whenOff;
    };
    const Case cases[] = {
        {"a canvas group that lets raycasts through", [](GameObject*, CanvasGroup* g, Image*, bool on) { g->set_blocksRaycasts(on); },
         {"Back"}},
        {"a graphic that is no raycast target", [](GameObject*, CanvasGroup*, Image* c, bool on) { c->set_raycastTarget(on); },
         {"Back"}},
        {"a disabled raycaster", [](GameObject* h, CanvasGroup*, Image*, bool on) { h->GetComponent<GraphicRaycaster>()->set_enabled(on); },
         {"Back"}},
        {"a transparent group still blocks", [](GameObject*, CanvasGroup* g, Image*, bool on) { g->set_alpha(on ? 1.0f : 0.0f); },
         {"Card", "Back"}},
        {"a group that is not interactable still blocks", [](GameObject*, CanvasGroup* g, Image*, bool on) { g->set_interactable(on); },
         {"Card", "Back"}},
        {"a card seen from behind", [](GameObject*, CanvasGroup*, Image* c, bool on) {
             c->transform()->set_localEulerAngles({0, on ? 0.0f : 180.0f, 0});
         },
         {"Back"}},
        {"a card turned edge-on", [](GameObject*, CanvasGroup*, Image* c, bool on) {
             c->transform()->set_localEulerAngles({0, on ? 0.0f : 90.0f, 0});
         },
         {"Back"}},
    };
    for (const Case& c : cases) {
        // Run before every case, this also proves that the previous case was fully undone. Zone
        // never appears in the lists because it has no graphic.
        EXPECT_EQ(HitNames({540, 960}), (Names{"Card", "Back"})) << "before: " << c.what;
        c.set(high, group, card, false);
        EXPECT_EQ(HitNames({540, 960}), c.whenOff) << c.what;
        c.set(high, group, card, true);
    }

    // A nested canvas needs a raycaster of its own.
    auto* nested = zone->AddComponent<Canvas>();
    // The card now belongs to the nested canvas, so High's raycaster no longer reports it.
    EXPECT_EQ(HitNames({540, 960}), (Names{"Back"}));
    zone->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitNames({540, 960}), (Names{"Card", "Back"}));
    nested->set_enabled(false);
    EXPECT_EQ(HitNames({540, 960}), (Names{"Card", "Back"})) << "back to the outer canvas's raycaster";

    GraphicRaycaster* rc = high->GetComponent<GraphicRaycaster>();
    // The card is turned away again, as in the table, but this time the raycaster is told to
    // accept graphics seen from behind.
    card->transform()->set_localEulerAngles({0, 180, 0});
    rc->set_ignoreReversedGraphics(false);
    EXPECT_EQ(HitNames({540, 960}), (Names{"Card", "Back"}));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(EventSystem::RaycastAll({nan, 960}).empty());
}
