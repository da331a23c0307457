/*
 * Drives UI events, toggles, a slider and a scroll rect through their setters and through
 * simulated touches, then checks their state, the events heard and what is drawn. Controls are
 * built under a canvas made by each test, and RunUntilIdle has to play the queued touches before a
 * result is read. Positions given to the helpers are offsets from the canvas centre, while touches
 * and drawn rectangles use screen pixels; the centre lies at (540, 960) and y grows upwards.
 */
#include "engine/ui/UiTestKit.h"

#include "engine/testing/TestInput.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using uitest::UiTest;

namespace {
struct Owner {
    int hits = 0;
    void Hit() { ++hits; }
};
int g_free = 0;
void FreeHit() { ++g_free; }
}  // namespace

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, ListenersAddRemoveAndRemoveAll) {
    UiEvent<> ev;
    Owner o;
    int lambda = 0;
    // The counter is global because a free function has no object to count in, so it may hold hits
    // from an earlier run of this test.
    g_free = 0;
    ev.AddListener(UiEvent<>::Listener(&o, &Owner::Hit));
    ev.AddListener(&FreeHit);
    auto handle = ev.AddListener([&] { ++lambda; });
    ev.Invoke();
    EXPECT_EQ(o.hits + g_free + lambda, 3);
    EXPECT_TRUE(ev.RemoveListener(UiEvent<>::Listener(&o, &Owner::Hit))) << "an equal delegate removes it";
    EXPECT_TRUE(ev.RemoveListener(handle));
    EXPECT_FALSE(ev.RemoveListener(handle));
    // Only FreeHit is left, so its counter goes to 2 while the other two stay at 1.
    ev.Invoke();
    EXPECT_EQ(o.hits, 1);
    EXPECT_EQ(lambda, 1);
    EXPECT_EQ(g_free, 2);
    ev.RemoveAllListeners();
    ev.Invoke();
    EXPECT_EQ(g_free, 2);

    // A copied control starts without the original's listeners.
    GameObject* canvas = MakeCanvas("Canvas");
    auto* b = MakeImage("B", canvas, {}, {10, 10})->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([] {});
    Button* copy = Instantiate(b, canvas->transform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->onClick.listenerCount(), 0u);
    EXPECT_EQ(copy->targetGraphic(), copy->gameObject()->GetComponent<Graphic>()) << "points at its own image";
}

TEST_F(ControlsTest, TogglesInAGroupAndTheirCheckmarks) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // Centres 200 apart and 100 wide, so the toggles do not overlap and a tap reaches just
        // one.
        Image* bg = MakeImage("T" + std::to_string(i), canvas, {i * 200.0f - 200, 0}, {100, 100});
        auto* t = bg->gameObject()->AddComponent<Toggle>();
        t->set_graphic(MakeImage("Check", bg->gameObject(), {}, {50, 50}));
        t->set_group(group);
        // heard is shared by reference, but i is copied, since the loop variable is gone when the
        // listener runs.
        t->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Engine::Step(1.0f / 60);  // the group's start turns the first one on
    EXPECT_TRUE(toggles[0]->isOn());

    TestInput::Tap("Canvas/T2");
    TestInput::RunUntilIdle();
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
    // The order matters: the toggle that was on reports off before the tapped one reports on.
    EXPECT_EQ(heard, (std::vector<std::string>{"0+", "0-", "2+"}));

    TestInput::Tap("Canvas/T2");
    TestInput::RunUntilIdle();
    EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
    group->set_allowSwitchOff(true);
    TestInput::Tap("Canvas/T2");
    TestInput::RunUntilIdle();
    EXPECT_FALSE(group->AnyTogglesOn());

    const DrawList& dl = DrawList::Current();
    int shownChecks = 0;
    // The three checkmarks share one name, so the visible ones are counted instead of looking at a
    // single item.
    for (const DrawItem* i : dl.FindAll("Check")) shownChecks += i->IsVisible();
    EXPECT_EQ(shownChecks, 0);
    toggles[1]->set_isOn(true);
    shownChecks = 0;
    // The list is fetched again, so that it reflects the toggle just switched by code.
    for (const DrawItem* i : DrawList::Current().FindAll("Check")) shownChecks += i->IsVisible();
    EXPECT_EQ(shownChecks, 1);
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsTheFinger) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* bg = MakeImage("Slider", canvas, {}, {400, 40});  // x 340..740
    auto* slider = bg->gameObject()->AddComponent<Slider>();
    GameObject* area = MakeRect("FillArea", bg->gameObject(), {}, {400, 40});
    Image* fill = MakeImage("Fill", area, {}, {0, 0});
    slider->set_fillRect(RT(fill->gameObject()));
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider->set_maxValue(3);
    slider->set_value(1.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    // The slider moves the fill through its right anchor: 0.5 of the 400 wide area gives the 200
    // pixels drawn below.
    EXPECT_EQ(RT(fill->gameObject())->anchorMax(), Vector2(0.5f, 1));
    EXPECT_EQ(DrawList::Current().Find("Fill")->screenRect, Rect(340, 940, 200, 40));
    slider->set_value(7);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->set_value(3);
    slider->set_wholeNumbers(true);
    slider->set_value(1.4f);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // 1.5 is heard, 7 is heard clamped as 3, and 1.4 is heard rounded as 1. Setting 3 again and
    // switching to whole numbers at 3 change nothing and stay silent.
    EXPECT_EQ(heard, (std::vector<float>{1.5f, 3, 1})) << "only real changes are heard";

    // The finger ends at x 640, so (640 - 340) / 400 = 0.75 of the range, which is 2.25 and rounds
    // to 2.
    TestInput::DragAlong({{340 + 100, 960}, {340 + 300, 960}}, 4);
    TestInput::RunUntilIdle();
    EXPECT_FLOAT_EQ(slider->value(), 2) << "0.75 of 3, rounded";
    slider->set_interactable(false);
    // This tap near the left end would bring an interactable slider to 0.
    TestInput::TapAt({345, 960});
    TestInput::RunUntilIdle();
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

TEST_F(ControlsTest, ScrollRectPositionsEventsAndDragging) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* view = MakeImage("View", canvas, {}, {400, 400});  // y 760..1160
    view->gameObject()->AddComponent<Mask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateWith<RectTransform>("Content", view->transform());
    RectTransform* c = RT(content);
    // The content hangs from the top edge of the view, with its pivot at its own top. Its y is
    // therefore 0 when the top is shown and grows as it scrolls up, to 1000 - 400 = 600 at the
    // bottom. The normalized position runs the other way, as 1 - y / 600: 0 gives 600 and 0.5
    // gives 300.
    c->set_anchorMin({0, 1});
    c->set_anchorMax({1, 1});
    c->set_pivot({0.5f, 1});
    c->set_sizeDelta({0, 1000});
    c->set_anchoredPosition({0, 0});
    scroll->set_content(c);
    scroll->set_horizontal(false);
    scroll->set_movementType(ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->inertia()) << "inertia is off unless asked for";
    std::vector<float> heard;
    scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p.y); });

    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "top of the content shown";
    scroll->set_verticalNormalizedPosition(0);
    EXPECT_NEAR(c->anchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    Engine::Step(1.0f / 60);
    Engine::Step(1.0f / 60);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), 0, 1e-4f);
    // Taken once the event for the jump has arrived, as a base for the idle frames.
    const std::size_t events = heard.size();
    Engine::StepFrames(3);
    EXPECT_EQ(heard.size(), events) << "no event while nothing moves";

    scroll->set_normalizedPosition({0, 0.5f});
    EXPECT_NEAR(c->anchoredPosition().y, 300, 1e-3f);
    // Drag down by 100: the content moves with the finger; then past the end: clamped.
    TestInput::DragAlong({{540, 1000}, {540, 900}}, 5);
    TestInput::RunUntilIdle();
    EXPECT_NEAR(c->anchoredPosition().y, 200, 1e-3f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    // The finger moves down by 800 with only 200 left to scroll, so the content stops at 0.
    TestInput::DragAlong({{540, 900}, {540, 100}}, 5);
    TestInput::RunUntilIdle();
    EXPECT_NEAR(c->anchoredPosition().y, 0, 1e-3f) << "clamped at the top";
    Engine::StepFrames(5);
    EXPECT_NEAR(c->anchoredPosition().y, 0, 1e-3f) << "no inertia";

    // Elastic: a drag pulls past the top with resistance, the release springs back.
    scroll->set_movementType(ScrollRect::MovementType::Elastic);
    TestInput::DragAlong({{540, 900}, {540, 700}}, 4);  // the finger leaves the view; the drag goes on
    TestInput::RunUntilIdle();
    const float pulled = c->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    // The finger moved 200 from the top position, so without resistance the content would be at
    // -200.
    EXPECT_GT(pulled, -200) << "less than the finger moved";
    Engine::StepSeconds(1);
    EXPECT_NEAR(c->anchoredPosition().y, 0, 0.5f) << "sprung back";

    // Inertia: the content keeps going after a quick drag, slows and stops.
    scroll->set_inertia(true);
    // An upward drag raises y, so the velocity at release is positive.
    TestInput::DragAlong({{540, 800}, {540, 1100}}, 3);
    TestInput::RunUntilIdle();
    const float released = c->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    Engine::StepFrames(2);
    EXPECT_GT(c->anchoredPosition().y, released) << "still moving";
    Engine::StepSeconds(10);
    // Exact zero is expected: the motion has to stop, not just become very slow.
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    EXPECT_LE(c->anchoredPosition().y, 600 + 0.5f) << "and back inside the content's range";
    scroll->set_velocity({0, 500});
    // The velocity set by hand has to be cleared at once, without a frame in between.
    scroll->StopMovement();
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}
