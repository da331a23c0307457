/*
 * Builds small UI trees and checks the draw list made from them: which graphics it holds, in what
 * order, with what colour, clip and mesh, and when its version changes. The tests change objects
 * through their setters and read the outcome from DrawList::Current(). Many reads follow a setter
 * with no frame between, so Current() has to take in pending changes itself. Items are looked up
 * again after a change instead of being kept.
 */
#include "engine/ui/UiTestKit.h"

#include <memory>

#include "support/LogCapture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::UiTest;

namespace {
using Names = std::vector<std::string>;

// Area covered by a mesh's triangles.
float MeshArea(const UiMesh& m) {
    float a = 0;
    // Each three indices form a triangle; an incomplete group at the end is ignored, and an empty
    // mesh gives 0.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 p = m.vertices[static_cast<std::size_t>(m.indices[i])].position;
        const Vector3 q = m.vertices[static_cast<std::size_t>(m.indices[i + 1])].position;
        const Vector3 r = m.vertices[static_cast<std::size_t>(m.indices[i + 2])].position;
        // Half the cross product of two edges. The absolute value makes the winding irrelevant,
        // and overlapping triangles count twice. For (0,0), (200,0), (200,100) it gives |200 * 100
        // - 200 * 0| / 2 = 10000, half of a 200 x 100 image.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}
}  // namespace

class DrawListTest : public UiTest {};

TEST_F(DrawListTest, OrderIsSortingOrderThenTreeOrder) {
    GameObject* a = MakeCanvas("A", 0);
    GameObject* b = MakeCanvas("B", -1);
    MakeImage("a1", a, {}, {10, 10});
    MakeImage("a2", MakeRect("a1holder", a, {}, {10, 10}), {}, {10, 10});
    GameObject* nested = MakeRect("Nested", a, {}, {10, 10});
    auto* nc = nested->AddComponent<Canvas>();
    // Only with the override does a nested canvas use its own order. The 5 lifts n1 out of A and
    // past c1, though C comes later in the tree.
    nc->set_overrideSorting(true);
    nc->set_sortingOrder(5);
    MakeImage("n1", nested, {}, {10, 10});
    GameObject* plain = MakeRect("Plain", a, {}, {10, 10});
    plain->AddComponent<Canvas>();  // nested without override: draws in A's order and place
    MakeImage("n2", plain, {}, {10, 10});
    MakeImage("b1", b, {}, {10, 10});
    GameObject* c = MakeCanvas("C", 0);
    MakeImage("c1", c, {}, {10, 10});

    // B's -1 comes first, then A and C, which share 0, in the order they were made, and the nested
    // 5 last.
    EXPECT_EQ(DrawnNames(), (Names{"b1", "a1", "a2", "n2", "c1", "n1"})) << DrawList::Current().Dump();
    EXPECT_EQ(DrawList::Current().Find("n1")->sortingOrder, 5);
    EXPECT_EQ(DrawList::Current().Find("n2")->sortingOrder, 0);

    nc->set_sortingOrder(-2);
    EXPECT_EQ(DrawnNames(), (Names{"n1", "b1", "a1", "a2", "n2", "c1"}));
    b->GetComponent<Canvas>()->set_sortingOrder(0);  // equal orders follow the tree
    EXPECT_EQ(DrawnNames(), (Names{"n1", "a1", "a2", "n2", "b1", "c1"}));

    // Camera canvases draw below overlay canvases whatever their sorting order.
    GameObject* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<Camera>();
    cam->set_orthographic(true);
    GameObject* world = MakeCanvas("World", 100);
    world->GetComponent<Canvas>()->set_renderMode(RenderMode::ScreenSpaceCamera);
    world->GetComponent<Canvas>()->set_worldCamera(cam);
    MakeImage("w1", world, {}, {10, 10});
    // The order 100 is higher than that of the overlay canvases here, -2 to 0, and w1 still comes
    // first.
    EXPECT_EQ(DrawnNames().front(), "w1");
}

TEST_F(DrawListTest, InactiveDisabledAndHiddenLayersAreSkipped) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* shown = MakeImage("Shown", canvas, {}, {10, 10});
    Image* off = MakeImage("Off", canvas, {}, {10, 10});
    Image* disabled = MakeImage("Disabled", canvas, {}, {10, 10});
    GameObject* parent = MakeRect("Parent", canvas, {}, {10, 10});
    MakeImage("UnderInactive", parent, {}, {10, 10});
    off->gameObject()->SetActive(false);
    disabled->set_enabled(false);
    parent->SetActive(false);
    EXPECT_EQ(DrawnNames(), (Names{"Shown"}));

    // A camera canvas draws only the layers in its camera's culling mask.
    GameObject* camGo = GameObject::Create("UICamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->set_orthographic(true);
    // Sets all bits but bit 10, so the camera takes every layer except that one.
    cam->set_cullingMask(~(1 << 10));
    auto* c = canvas->GetComponent<Canvas>();
    c->set_renderMode(RenderMode::ScreenSpaceCamera);
    c->set_worldCamera(cam);
    shown->gameObject()->set_layer(10);  // a change the UI is not told about
    Engine::Step(1.0f / 60);
    EXPECT_TRUE(DrawnNames().empty()) << DrawList::Current().Dump();
    // The point is the centre of the screen, where Shown lies. The culling mask governs drawing
    // only, so the hit test must find the image although the list is empty.
    EXPECT_EQ(HitNames({540, 960}), (Names{"Shown"})) << "hidden layers still take raycasts";
    shown->gameObject()->set_layer(5);
    EXPECT_EQ(DrawnNames(), (Names{"Shown"}));
    canvas->GetComponent<Canvas>()->set_enabled(false);
    EXPECT_TRUE(DrawnNames().empty());
}

TEST_F(DrawListTest, CanvasGroupsMultiplyAlphaAndTintsColour) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {}, {100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();
    group->set_alpha(0.5f);
    Image* img = MakeImage("Img", panel, {}, {10, 10});
    img->set_color({1, 0.5f, 0.25f, 0.8f});
    GameObject* inner = MakeRect("Inner", panel, {}, {10, 10});
    auto* own = inner->AddComponent<CanvasGroup>();
    own->set_alpha(0.3f);
    // Cuts this group off from Panel's 0.5; with both applied, Own would have alpha 0.15 in place
    // of 0.3.
    own->set_ignoreParentGroups(true);
    MakeImage("Own", inner, {}, {10, 10});

    const DrawList& dl = DrawList::Current();
    // The group scales alpha only: 0.8 * 0.5 = 0.4, with red, green and blue left as set.
    EXPECT_EQ(dl.Find("Img")->color, Color(1, 0.5f, 0.25f, 0.4f));
    EXPECT_FLOAT_EQ(dl.Find("Img")->groupAlpha, 0.5f);
    EXPECT_FLOAT_EQ(dl.Find("Own")->color.a, 0.3f) << "a group that ignores its parents";

    // Img stays in the list at alpha 0, so Find() alone does not tell whether something can be
    // seen; IsVisible() does.
    group->set_alpha(0);
    EXPECT_NE(DrawList::Current().Find("Img"), nullptr) << "listed with alpha 0";
    EXPECT_FALSE(DrawList::Current().IsVisible("Img"));
    EXPECT_TRUE(DrawList::Current().IsVisible("Canvas/Panel/Inner/Own"));

    // A button that is not interactable shows its disabled tint.
    auto* button = img->gameObject()->AddComponent<Button>();
    // Back to 1, so that the button's tint is the only factor left in the colour compared below.
    group->set_alpha(1);
    button->set_interactable(false);
    const Color disabled = button->colors().disabledColor;
    EXPECT_EQ(DrawList::Current().Find("Img")->color, img->color() * disabled);
}

TEST_F(DrawListTest, MasksClipAndHideWhatLiesOutside) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* maskImage = MakeImage("View", canvas, {}, {100, 100});  // x 490..590, y 910..1010
    auto* mask = maskImage->gameObject()->AddComponent<Mask>();
    // Wide covers x 390..690 and y 935..985, so it sticks out left and right of the mask. Outside
    // covers y 1335..1385, wholly above the mask's top at 1010.
    MakeImage("Wide", maskImage->gameObject(), {0, 0}, {300, 50});
    MakeImage("Outside", maskImage->gameObject(), {0, 400}, {50, 50});

    const DrawItem* wide = DrawList::Current().Find("Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->clipped);
    // The clip is the mask's own rectangle, while screenRect stays unclipped; both are needed to
    // know what shows.
    EXPECT_EQ(wide->clipRect, Rect(490, 910, 100, 100));
    EXPECT_EQ(wide->screenRect, Rect(390, 935, 300, 50));
    EXPECT_EQ(DrawList::Current().Find("Outside"), nullptr) << "wholly clipped";
    // This point is inside Wide but left of the mask's edge at 490, so only the clip can reject
    // it.
    EXPECT_EQ(HitNames({400, 960}), Names{}) << "outside the mask nothing is hit";
    EXPECT_EQ(HitNames({500, 960}), (Names{"Wide", "View"}));

    mask->set_showMaskGraphic(false);
    EXPECT_EQ(DrawnNames(), (Names{"Wide"}));
    EXPECT_EQ(HitNames({500, 960}), (Names{"Wide", "View"})) << "a hidden mask graphic still takes raycasts";
    // A disabled mask neither clips nor hides its graphic, so View returns even though
    // showMaskGraphic is still false.
    mask->set_enabled(false);
    EXPECT_EQ(DrawnNames(), (Names{"View", "Wide", "Outside"}));
}

TEST_F(DrawListTest, SpritesFillsAndShadows) {
    testsupport::LogCapture log;
    GameObject* canvas = MakeCanvas("Canvas");
    Image* plain = MakeImage("Plain", canvas, {}, {200, 100});
    Image* missing = MakeImage("Missing", canvas, {}, {200, 100});
    Image* missing2 = MakeImage("Missing2", canvas, {}, {200, 100});
    EXPECT_FALSE(missing->SetSpritePath("UI/no_such_sprite"));
    EXPECT_FALSE(missing2->SetSpritePath("UI/no_such_sprite"));
    EXPECT_EQ(log.count(LogType::Error) + log.count(LogType::Warning), 1u) << "a missing sprite is logged once";
    EXPECT_TRUE(missing->spriteMissing());
    EXPECT_EQ(DrawnNames(), (Names{"Plain"})) << "no sprite: a plain rectangle; a missing one: nothing";
    // Siblings made later lie in front, hence the reverse order. An image whose sprite is missing
    // still takes raycasts.
    EXPECT_EQ(HitNames({540, 960}), (Names{"Missing2", "Missing", "Plain"}));

    auto card = std::make_shared<Sprite>(Sprite{"card_back", 180, 252, {0.5f, 0.5f}});
    // A real sprite ends the missing state. Native size takes 180 x 252 from the sprite in place
    // of 200 x 100, and around the centre (540, 960) the rectangle then starts at (450, 834).
    missing->set_sprite(card);
    missing->SetNativeSize();
    const DrawItem* item = DrawList::Current().Find("Missing");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->spriteName, "card_back");
    EXPECT_EQ(item->screenRect, Rect(540 - 90, 960 - 126, 180, 252));

    plain->set_type(ImageType::Filled);
    // Areas are shares of 200 * 100 = 20000. Radial angles are measured in pixels, not stretched
    // to the image's shape: an eighth of a turn from the middle of a long edge spans 45 degrees, a
    // triangle of 50 * 50 / 2 = 1250, and half of a 90 degree sweep from a corner gives 100 * 100
    // / 2 = 5000.
    struct Fill { FillMethod method; int origin; float amount; float area; };
    for (const Fill& f : {Fill{FillMethod::Horizontal, 0, 0.25f, 5000}, Fill{FillMethod::Vertical, 1, 0.5f, 10000},
                          Fill{FillMethod::Radial360, 2, 0.5f, 10000}, Fill{FillMethod::Radial360, 0, 0.125f, 1250},
                          Fill{FillMethod::Radial90, 0, 0.5f, 5000}, Fill{FillMethod::Radial180, 0, 1.0f, 20000}}) {
        plain->set_fillMethod(f.method);
        plain->set_fillOrigin(f.origin);
        plain->set_fillAmount(f.amount);
        const DrawItem* p = DrawList::Current().Find("Plain");
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->fillAmount, f.amount);
        EXPECT_NEAR(MeshArea(p->mesh), f.area, 1) << static_cast<int>(f.method) << " " << f.amount;
    }
    plain->set_fillAmount(0);
    EXPECT_EQ(DrawList::Current().Find("Plain"), nullptr) << "nothing filled, nothing drawn";
    plain->set_fillAmount(-5);
    EXPECT_FLOAT_EQ(plain->fillAmount(), 0);

    auto* text = MakeRect("Title", canvas, {}, {300, 50})->AddComponent<Text>();
    text->set_text("Gin");
    // The count is copied now, because adding the shadow changes the mesh.
    const std::size_t plainVerts = DrawList::Current().Find("Title")->mesh.vertices.size();
    auto* shadow = text->gameObject()->AddComponent<Shadow>();
    shadow->set_effectColor({0.325f, 0.325f, 0.325f, 1});
    const DrawItem* t = DrawList::Current().Find("Title");
    ASSERT_TRUE(t->shadowColor.has_value());
    EXPECT_EQ(*t->shadowColor, Color(0.325f, 0.325f, 0.325f, 1));
    // Without a shadow a quad has 4 vertices; with one, its two triangles take 3 each and are
    // there twice. A plain mesh of 4 vertices becomes 2 * 1 * 6 = 12.
    EXPECT_EQ(t->mesh.vertices.size(), 2 * (plainVerts / 4) * 6) << "each quad's two triangles, twice";
    // The shadow's vertices come first in the mesh, so the text is drawn over them.
    EXPECT_EQ(t->mesh.vertices.front().color, Color(0.325f, 0.325f, 0.325f, 1));
}

TEST_F(DrawListTest, AnIdleUiIsNotRebuilt) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Img", canvas, {}, {10, 10});
    Engine::Step(1.0f / 60);
    const unsigned v = DrawList::Current().version();
    Engine::StepFrames(5);
    EXPECT_EQ(DrawList::Current().version(), v);
    img->set_color(Color::red());
    EXPECT_NE(DrawList::Current().version(), v);
    const unsigned v2 = DrawList::Current().version();
    // A plain transform above the canvas moves: noticed without being told.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* worldCanvas = MakeCanvas("WorldCanvas");
    worldCanvas->GetComponent<Canvas>()->set_renderMode(RenderMode::WorldSpace);
    RT(worldCanvas)->SetParent(holder->transform(), false);
    MakeImage("W", worldCanvas, {}, {10, 10});
    const Rect before = DrawList::Current().Find("W")->screenRect;
    EXPECT_NE(DrawList::Current().version(), v2);
    holder->transform()->set_position({100, 0, 0});
    Engine::Step(1.0f / 60);
    // A world canvas with no camera set maps world units to pixels one to one, so 100 units move
    // the image by 100 pixels.
    EXPECT_NEAR(DrawList::Current().Find("W")->screenRect.x, before.x + 100, 1e-3f);
}

TEST_F(DrawListTest, AHeldPlacementDoesNotRebuildTheList) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Img", canvas, {40, 20}, {10, 10});
    RectTransform* rt = RT(img->gameObject());
    Engine::Step(1.0f / 60);
    const unsigned v = DrawList::Current().version();
    const Vector3 lp = rt->localPosition();
    // Each getter's value goes straight back through its setter. A setter that marked the element
    // as changed without comparing would change the version.
    rt->set_localPosition(lp);
    rt->set_localRotation(rt->localRotation());
    rt->set_localScale(rt->localScale());
    rt->set_anchoredPosition(rt->anchoredPosition());
    rt->set_anchoredPosition3D(rt->anchoredPosition3D());
    rt->set_sizeDelta(rt->sizeDelta());
    EXPECT_EQ(DrawList::Current().version(), v) << "setters given the values the element has";
    // Endless tweens that hold the element where it is, written every frame.
    Tweens::LocalMove(rt, lp, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tweens::Scale(rt, rt->localScale(), 0.5f).SetLoops(-1);
    // The tweens write every frame, yet their start and end are equal, so 40 frames must leave the
    // version alone.
    Engine::StepFrames(40);
    EXPECT_EQ(DrawList::Current().version(), v) << "held by a tween";
    EXPECT_EQ(rt->localPosition().x, lp.x);

    // Stopped before the move, so that no tween writes the held position back over it.
    Tweens::Kill(rt);
    const Rect before = DrawList::Current().Find("Img")->screenRect;
    rt->set_localPosition(lp + Vector3{5, 0, 0});
    EXPECT_NE(DrawList::Current().version(), v);
    EXPECT_NEAR(DrawList::Current().Find("Img")->screenRect.x, before.x + 5, 1e-3f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 45) << "the anchored position follows a real move";
}

TEST_F(DrawListTest, AFadingGraphicIsRepaintedEachFrameWithoutLosingOtherChanges) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* a = MakeImage("A", canvas, {}, {10, 10});
    Image* b = MakeImage("B", canvas, {20, 0}, {10, 10});
    MakeImage("C", canvas, {40, 0}, {10, 10});
    // The fade to 0 lasts one second, so the alpha is still changing in each of this test's 7
    // steps of 1/60 s.
    Tweens::Fade(static_cast<IColorAccess*>(a), 0.0f, 1.0f);
    unsigned last = DrawList::Current().version();
    for (int frame = 0; frame < 5; ++frame) {
        Engine::Step(1.0f / 60);
        const DrawList& list = DrawList::Current();
        EXPECT_NE(list.version(), last) << frame;
        last = list.version();
        const DrawItem* item = list.Find("A");
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->color.a, a->color().a) << frame;
        // A repaint must reach both copies of the colour, the item's and the one in its vertices.
        EXPECT_FLOAT_EQ(item->mesh.vertices.front().color.a, a->color().a) << frame;
        EXPECT_EQ(DrawnNames(), (Names{"A", "B", "C"})) << frame;
    }
    EXPECT_LT(a->color().a, 1.0f);

    // Changes of what is drawn, in frames that also repaint, are not lost.
    RT(b->gameObject())->SetAsFirstSibling();
    Engine::Step(1.0f / 60);
    EXPECT_EQ(DrawnNames(), (Names{"B", "A", "C"}));
    const float x0 = DrawList::Current().Find("A")->screenRect.center().x;
    // Hiding B and moving A fall into the same frame as the fade's repaint. A shortcut that only
    // recoloured the existing items would miss both.
    b->gameObject()->SetActive(false);
    RT(a->gameObject())->set_anchoredPosition({7, 0});
    Engine::Step(1.0f / 60);
    EXPECT_EQ(DrawnNames(), (Names{"A", "C"}));
    EXPECT_NEAR(DrawList::Current().Find("A")->screenRect.center().x, x0 + 7, 1e-3f);
    EXPECT_FLOAT_EQ(DrawList::Current().Find("A")->color.a, a->color().a);
}

TEST_F(DrawListTest, ScreenGreyFactorIsClampedAndClearedByTheTestReset) {
    // Pairs of the value set and the value read back: -1 becomes 0 and 3 becomes 1.
    for (auto [set, read] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        DrawList::SetScreenGreyFactor(set);
        EXPECT_EQ(DrawList::ScreenGreyFactor(), read) << set;
    }
    // The last pair leaves the factor at 1, so reading 0 afterwards shows that the reset cleared
    // it. The factor is static and would otherwise carry over into later tests.
    Engine::ResetForTests();
    EXPECT_EQ(DrawList::ScreenGreyFactor(), 0.0f);
}
