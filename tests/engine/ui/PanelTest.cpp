// A panel built from a template, used the way a player would: tap its button, drag a card onto
// a drop zone, and read what the screen shows.
#include "engine/ui/UiTestKit.h"

#include "support/LogCapture.h"
#include "engine/testing/TestInput.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using uitest::UiTest;

namespace {

// Follows the finger and lets the drop zone under it be found while dragged.
class TestCard : public MonoBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(TestCard)
public:
    // While the group blocks raycasts, the card itself is the topmost hit under the pointer.
    // Turning that off for the length of the drag lets the raycast reach the zone beneath it.
    void OnBeginDrag(PointerEventData&) override { gameObject()->GetComponent<CanvasGroup>()->set_blocksRaycasts(false); }
    // A screen position can be used directly as a world position because the card sits under an
    // overlay canvas, where one world unit is one pixel.
    void OnDrag(PointerEventData& e) override { transform()->set_position({e.position.x, e.position.y, 0}); }
    void OnEndDrag(PointerEventData&) override {
        gameObject()->GetComponent<CanvasGroup>()->set_blocksRaycasts(true);
        // Reads the parent at the moment the drag ends, so this is true only if the zone's OnDrop
        // has already taken the card as its child. The card must have a parent.
        endedInZone = transform()->parent()->gameObject()->name() == "Zone";
    }
    bool endedInZone = false;
};

// Takes a dropped card as its child, centred.
class TestZone : public MonoBehaviour, public IDropHandler {
    ENGINE_COMPONENT(TestZone)
public:
    void OnDrop(PointerEventData& e) override {
        GameObject* card = e.pointerDrag;
        // A drop with no dragged object, or with one that is not a TestCard, is ignored and not
        // counted.
        if (!card || !card->GetComponent<TestCard>()) return;
        auto* rt = static_cast<RectTransform*>(card->transform());
        // Passing false keeps the anchoring values instead of the world position. The zero
        // anchored position set next then puts the card's centre on the zone's centre, wherever
        // the finger let go.
        rt->SetParent(transform(), false);
        rt->set_anchoredPosition({0, 0});
        ++drops;
    }
    int drops = 0;
};

// Sibling order matters here: later children draw over earlier ones, and the test reads children
// by index. Label covers the whole button, so it is no raycast target and leaves the hit to the
// button's own image. Row and Spacer carry no graphic and only take part in layout.
const char* kPanel = R"({
  "name": "Panel",
  "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [
    { "type": "Canvas", "props": { "overrideSorting": true, "sortingOrder": 20 } },
    { "type": "GraphicRaycaster" },
    { "type": "CanvasGroup" }
  ],
  "children": [
    { "name": "Backdrop",
      "transform": { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [ { "type": "Image", "props": { "color": [0, 0, 0, 0.5] } } ] },
    { "name": "Title",
      "transform": { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                     "sizeDelta": [600, 80], "anchoredPosition": [0, -40] },
      "components": [
        { "type": "Text", "props": { "text": "Gin ♧♢♡♤", "fontSize": 40, "alignment": "MiddleCenter" } },
        { "type": "Shadow", "props": { "effectColor": "#535353" } } ] },
    { "name": "OkButton",
      "transform": { "type": "RectTransform", "sizeDelta": [240, 90], "anchoredPosition": [0, -700] },
      "components": [
        { "type": "Image", "props": { "color": "#3BA55C" } },
        { "type": "Button", "props": { "targetGraphic": { "ref": "OkButton", "component": "Image" } } } ],
      "children": [
        { "name": "Label", "transform": { "type": "RectTransform", "sizeDelta": [240, 90] },
          "components": [ { "type": "Text", "props": { "text": "OK", "fontSize": 36, "raycastTarget": false } } ] } ] },
    { "name": "Row",
      "transform": { "type": "RectTransform", "sizeDelta": [1000, 300], "anchoredPosition": [0, 0] },
      "components": [ { "type": "HorizontalLayoutGroup",
                        "props": { "spacing": 40, "childAlignment": "MiddleCenter",
                                   "childControlWidth": false, "childControlHeight": false,
                                   "childForceExpandWidth": false, "childForceExpandHeight": false } } ],
      "children": [
        { "name": "Zone", "transform": { "type": "RectTransform", "sizeDelta": [250, 300] },
          "components": [ { "type": "Image", "props": { "color": [1, 1, 1, 0.2] } }, { "type": "TestZone" } ] },
        { "name": "Spacer", "transform": { "type": "RectTransform", "sizeDelta": [250, 300] } } ] },
    { "name": "Card",
      "transform": { "type": "RectTransform", "sizeDelta": [180, 252], "anchoredPosition": [0, -400] },
      "components": [ { "type": "Image", "props": { "sprite": null } }, { "type": "CanvasGroup" }, { "type": "TestCard" } ] }
  ]
})";

}  // namespace

class PanelTest : public UiTest {
protected:
    // The base fixture resets the engine first. Both test components must be registered before the
    // template is parsed, since kPanel names them by type.
    void SetUp() override {
        UiTest::SetUp();
        Tweens::Reset();
        ComponentRegistry::Get().Register<TestCard>();
        ComponentRegistry::Get().Register<TestZone>();
    }
    // Undoes SetUp in reverse: running tweens are dropped before the base resets the engine that
    // owns their targets.
    void TearDown() override {
        Tweens::Reset();
        UiTest::TearDown();
    }
};

// One continuous scenario: each step starts from the state the previous one left, so the order of
// the blocks matters.
TEST_F(PanelTest, BuildTapDragAndReadWhatTheScreenShows) {
    auto asset = TemplateAsset::FromText(kPanel, "UI/Panels/TestPanel");
    ASSERT_TRUE(asset);
    // The template writes back to the same format, references included, and loads again.
    const nlohmann::json written = SerializeHierarchy(asset->prototype());
    // Child 2 is OkButton, after Backdrop and Title, and its component 1 is the Button, after the
    // Image. The reference is written as an object name plus a component type.
    EXPECT_EQ(written["children"][2]["components"][1]["props"]["targetGraphic"],
              nlohmann::json({{"ref", "OkButton"}, {"component", "Image"}}));
    EXPECT_TRUE(TemplateAsset::FromJson(written, "written"));

    GameObject* root = MakeCanvas("UIRoot");
    GameObject* panel = Instantiate(*asset, root->transform());
    ASSERT_TRUE(panel);
    auto* button = panel->transform()->Find("OkButton")->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(button);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // One frame runs the row's layout and fills the draw list that the checks below read.
    Engine::Step(1.0f / 60);
    const DrawList& first = DrawList::Current();
    std::vector<std::string> names;
    for (const auto& i : first.items()) names.push_back(i.name);
    // Parents come before their children and siblings keep template order. Panel, Row and Spacer
    // are absent because they have nothing to draw.
    EXPECT_EQ(names, (std::vector<std::string>{"Backdrop", "Title", "OkButton", "Label", "Zone", "Card"})) << first.Dump();
    const DrawItem* title = first.Find("UIRoot/Panel/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, "Gin ♧♢♡♤");
    EXPECT_EQ(title->sortingOrder, 20);
    // The title hangs by its top centre from the point (540, 1920). Moved down 40, its top edge is
    // at 1880, so it starts at y 1800 and x 240.
    EXPECT_EQ(title->screenRect, Rect(540 - 300, 1920 - 40 - 80, 600, 80));
    ASSERT_TRUE(title->shadowColor);
    // The template gives the colour as six hex digits, which leaves the alpha fully opaque.
    EXPECT_EQ(Color32(*title->shadowColor), Color32(0x53, 0x53, 0x53, 0xff));
    EXPECT_FLOAT_EQ(first.Find("Backdrop")->color.a, 0.5f);
    // The row's layout centred the zone and the spacer: 540 wide, starting at 540 - 270.
    EXPECT_EQ(first.Find("Zone")->screenRect, Rect(270, 960 - 150, 250, 300));

    ASSERT_TRUE(TestInput::Tap("UIRoot/Panel/OkButton"));
    TestInput::RunUntilIdle();
    EXPECT_EQ(clicks, 1);

    // The pointer is taken before the drag, because the drop moves the card to another path in the
    // hierarchy.
    GameObject* card = panel->transform()->Find("Card")->gameObject();
    ASSERT_TRUE(TestInput::Drag("UIRoot/Panel/Card", "UIRoot/Panel/Row/Zone"));
    TestInput::RunUntilIdle();
    EXPECT_EQ(panel->transform()->Find("Row/Zone")->gameObject()->GetComponent<TestZone>()->drops, 1);
    EXPECT_TRUE(card->GetComponent<TestCard>()->endedInZone) << "the drop came before the end of the drag";
    const DrawItem* drawnCard = DrawList::Current().Find("UIRoot/Panel/Row/Zone/Card");
    ASSERT_TRUE(drawnCard) << DrawList::Current().Dump();
    // The zone spans x 270 to 520, so its centre is at 395. Half the card's width of 180 to the
    // left gives 305, and half its height of 252 below 960 gives 834.
    EXPECT_EQ(drawnCard->screenRect, Rect(270 + 125 - 90, 960 - 126, 180, 252));
    EXPECT_GT(drawnCard->order, DrawList::Current().Find("Zone")->order) << "drawn over the zone it sits in";
    // The card is now a child of the row's zone, not of the row: the layout leaves it alone.
    EXPECT_EQ(RT(card)->anchoredPosition(), Vector2(0, 0));

    // Fading the panel out, then tweening the UI properties.
    Tweens::Fade(panel->GetComponent<CanvasGroup>(), 0, 0.2f).SetEase(Ease::Linear);
    // Halfway through the 0.2 second linear fade the group's alpha is 0.5. It multiplies the
    // backdrop's own 0.5, which gives 0.25.
    Engine::StepSeconds(0.1f, 0.05f);
    EXPECT_NEAR(DrawList::Current().Find("Backdrop")->color.a, 0.25f, 1e-3f);
    // The total is now 0.25 seconds, past the end of the fade, so the group's alpha has reached 0.
    Engine::StepSeconds(0.15f, 0.05f);
    EXPECT_FALSE(DrawList::Current().IsVisible("Title"));

    // The panel stays faded out from here on, so the next checks read the components' properties
    // and not the draw list.
    auto* zoneImage = panel->transform()->Find("Row/Zone")->gameObject()->GetComponent<Image>();
    zoneImage->set_type(ImageType::Filled);
    zoneImage->set_fillMethod(FillMethod::Horizontal);
    UiTweens::FillAmount(zoneImage, 0.5f, 0.1f).SetEase(Ease::Linear);
    UiTweens::AnchorPos(RT(card), {0, 100}, 0.1f).SetEase(Ease::Linear);
    UiTweens::SizeDelta(RT(card), {90, 126}, 0.1f).SetEase(Ease::Linear);
    // Four steps of 0.05 seconds run past the end of all three 0.1 second tweens, so the end
    // values can be compared exactly. Two of the tweens drive different properties of the same
    // card at once.
    Engine::StepSeconds(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(zoneImage->fillAmount(), 0.5f);
    EXPECT_EQ(RT(card)->anchoredPosition(), Vector2(0, 100));
    EXPECT_EQ(RT(card)->sizeDelta(), Vector2(90, 126));
    {
        // The block limits the capture to this one call. A null target must give an inactive tween
        // and exactly one error.
        testsupport::LogCapture log;
        EXPECT_FALSE(UiTweens::FillAmount(nullptr, 1, 1).IsActive());
        EXPECT_EQ(log.count(LogType::Error), 1u);
    }

    // The tween of a destroyed card just stops.
    UiTweens::AnchorPos(RT(card), {0, 0}, 1);
    // The one-second tween has only just started, so its target disappears while it is still
    // running.
    Object::Destroy(card);
    Engine::StepFrames(3);
    EXPECT_FALSE(DrawList::Current().Find("Card"));
}
