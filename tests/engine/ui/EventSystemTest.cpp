/*
 * Plays scripted touches and keys into the UI and checks which handlers are called, in what order
 * and with what data. TestInput queues a gesture, RunUntilIdle() steps frames until it has played
 * out, and only then are results read. EventLog components append lines such as "Card:Down" to one
 * shared list, which has to be emptied before a new phase is checked. The last test feeds Input
 * directly, one BeginFrame() at a time, and then passes in unusable values.
 */
#include "engine/ui/UiTestKit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "support/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/testing/TestInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using uitest::EventLog;
using uitest::UiTest;

namespace {
using Names = std::vector<std::string>;

// A draggable card as the table uses it: it stops blocking raycasts while dragged, so that the
// drop target under it can be found, and follows the finger.
class DragCard : public EventLog {
    ENGINE_COMPONENT(DragCard)
public:
    void OnBeginDrag(PointerEventData& e) override {
        EventLog::OnBeginDrag(e);
        // The object needs a CanvasGroup too. If the card still blocked raycasts, it would be hit
        // under the finger and the zone beneath it would miss the drop.
        gameObject()->GetComponent<CanvasGroup>()->set_blocksRaycasts(false);
    }
    void OnDrag(PointerEventData& e) override {
        EventLog::OnDrag(e);
        // Pointer pixels are used directly as world coordinates, which suits an overlay canvas.
        transform()->set_position({e.position.x, e.position.y, 0});
    }
    void OnEndDrag(PointerEventData& e) override {
        EventLog::OnEndDrag(e);
        gameObject()->GetComponent<CanvasGroup>()->set_blocksRaycasts(true);
    }
};

// Keeps the lines that have one of the kinds right after the colon, so "Drop" matches
// "Zone:Drop(Card)" but "Drag" does not match "Card:BeginDrag". A line that matches two kinds is
// added once.
Names Only(const Names& lines, std::initializer_list<const char*> kinds) {
    Names out;
    for (const auto& l : lines)
        for (const char* k : kinds)
            if (l.find(std::string(":") + k) != std::string::npos) {
                // Equal Drag lines in a row shrink to one, because their number depends on how
                // many frames the drag takes. Other repeats are kept, so a doubled Click or Drop
                // makes a test fail.
                if (out.empty() || out.back() != l || l.find(":Drag") == std::string::npos) out.push_back(l);
                break;
            }
    return out;
}

// Keeps the click count of the last click.
class Counter : public MonoBehaviour, public IPointerClickHandler {
    ENGINE_COMPONENT(Counter)
public:
    // Borrowed from the test, which must keep the int alive while clicks can arrive; null records
    // nothing.
    int* out = nullptr;
    void OnPointerClick(PointerEventData& e) override {
        if (out) *out = e.clickCount;
    }
};

// Polls the input state each frame.
class KeyProbe : public MonoBehaviour {
    ENGINE_COMPONENT(KeyProbe)
public:
    std::vector<std::string> frames;
    // Adds one string per frame, its words in a fixed order and the touch count always present:
    // the frame in which a finger goes down reads "touches=1 press".
    void Update() override {
        std::string f;
        if (Input::GetKeyDown(KeyCode::Escape)) f += "down ";
        if (Input::GetKey(KeyCode::Escape)) f += "held ";
        if (Input::GetKeyUp(KeyCode::Escape)) f += "up ";
        f += "touches=" + std::to_string(Input::touchCount());
        if (Input::GetMouseButtonDown(0)) f += " press";
        if (Input::GetMouseButtonUp(0)) f += " release";
        frames.push_back(f);
    }
};
}  // namespace

class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The list is shared by all EventLog objects and outlives a test, so lines from an earlier
        // test have to go.
        EventLog::Lines().clear();
    }
};

TEST_F(EventSystemTest, DropReachesTheTargetBeforeTheDragEndsAndCarriesTheDraggedObject) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* zone = MakeImage("Zone", canvas, {0, 300}, {250, 300});
    zone->gameObject()->AddComponent<EventLog>();
    Image* card = MakeImage("Card", canvas, {0, -300}, {180, 252});
    card->gameObject()->AddComponent<CanvasGroup>();
    card->gameObject()->AddComponent<DragCard>();

    ASSERT_TRUE(TestInput::Drag(card->gameObject(), zone->gameObject(), 6));
    TestInput::RunUntilIdle();
    const Names& log = EventLog::Lines();
    // Click is in the filter so that its absence is checked: this drag must not end in a click.
    // The drop has to come before EndDrag, where DragCard blocks raycasts again.
    EXPECT_EQ(Only(log, {"Down", "BeginDrag", "Drag", "Up", "Click", "Drop", "EndDrag"}),
              (Names{"Card:Down", "Card:BeginDrag", "Card:Drag", "Card:Up", "Zone:Drop(Card)", "Card:EndDrag"}))
        << ::testing::PrintToString(log);
    EXPECT_EQ(log.front(), "Card:Enter");
    EXPECT_EQ(log.back(), "Zone:Exit") << "the finger leaves last";
    EXPECT_NE(std::find(log.begin(), log.end(), "Zone:Enter"), log.end());
    EXPECT_NEAR(card->transform()->position().y, 960 + 300, 1e-3f) << "the card followed the finger";
    EXPECT_FALSE(EventSystem::GetPointerData(0)) << "the pointer is gone after the release";

    // Released over nothing: no drop, the drag still ends.
    EventLog::Lines().clear();
    // The first drag left the card at the zone's centre, (540, 1260), so this press picks it up
    // there. The release is outside the zone, which starts at x 415 and y 1110.
    TestInput::DragAlong({{540, 1260}, {100, 100}}, 4);
    TestInput::RunUntilIdle();
    EXPECT_EQ(Only(EventLog::Lines(), {"Drop", "EndDrag", "Click"}), (Names{"Card:EndDrag"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlingAncestor) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* zone = MakeImage("Zone", canvas, {0, 300}, {250, 300});
    zone->gameObject()->AddComponent<EventLog>();
    MakeImage("Slot", zone->gameObject(), {}, {100, 100});  // no handler of its own
    Image* card = MakeImage("Card", canvas, {0, -300}, {180, 252});
    card->gameObject()->AddComponent<CanvasGroup>();
    card->gameObject()->AddComponent<DragCard>();
    ASSERT_TRUE(TestInput::Drag("Canvas/Card", "Canvas/Zone/Slot"));
    TestInput::RunUntilIdle();
    EXPECT_EQ(Only(EventLog::Lines(), {"Drop"}), (Names{"Zone:Drop(Card)"}));

    EventLog::Lines().clear();
    // After the drop the card covers the slot and would take the tap, so it is moved out of the
    // way.
    card->transform()->set_position({540, 200, 0});
    ASSERT_TRUE(TestInput::Tap("Canvas/Zone/Slot"));
    TestInput::RunUntilIdle();
    EXPECT_EQ(Only(EventLog::Lines(), {"Down", "Up", "Click"}), (Names{"Zone:Down", "Zone:Up", "Zone:Click"}));
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhenInteractable) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {}, {600, 600});
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* img = MakeImage("Ok", panel, {}, {200, 80});
    auto* button = img->gameObject()->AddComponent<Button>();
    auto* label = MakeRect("Label", img->gameObject(), {}, {200, 80})->AddComponent<Image>();  // covers the button
    (void)label;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ASSERT_TRUE(TestInput::Tap("Canvas/Panel/Ok"));
    TestInput::RunUntilIdle();
    EXPECT_EQ(clicks, 1) << "the label's tap bubbles to the button";

    // The lambdas capture nothing, so they convert to plain function pointers. Each case pairs a
    // switch that must stop the click with the one that undoes it.
    struct Case { const char* what; void (*off)(Button*, CanvasGroup*); void (*on)(Button*, CanvasGroup*); };
    const Case cases[] = {
        {"button not interactable", [](Button* b, CanvasGroup*) { b->set_interactable(false); },
         [](Button* b, CanvasGroup*) { b->set_interactable(true); }},
        {"group not interactable", [](Button*, CanvasGroup* g) { g->set_interactable(false); },
         [](Button*, CanvasGroup* g) { g->set_interactable(true); }},
        {"group lets raycasts through", [](Button*, CanvasGroup* g) { g->set_blocksRaycasts(false); },
         [](Button*, CanvasGroup* g) { g->set_blocksRaycasts(true); }},
        {"button disabled", [](Button* b, CanvasGroup*) { b->set_enabled(false); },
         [](Button* b, CanvasGroup*) { b->set_enabled(true); }},
    };
    for (const Case& c : cases) {
        clicks = 0;
        c.off(button, group);
        TestInput::Tap("Canvas/Panel/Ok");
        TestInput::RunUntilIdle();
        EXPECT_EQ(clicks, 0) << c.what;
        // Undone and checked with a click, so that the next case starts from a working button.
        c.on(button, group);
        TestInput::Tap("Canvas/Panel/Ok");
        TestInput::RunUntilIdle();
        EXPECT_EQ(clicks, 1) << c.what << ", then back on";
    }

    // Press on the button, release elsewhere: no click.
    clicks = 0;
    // The button spans y 920..1000: the press at 960 is on it, the release at 200 is not.
    TestInput::DragAlong({{540, 960}, {540, 200}}, 3);
    TestInput::RunUntilIdle();
    EXPECT_EQ(clicks, 0);

    // A listener that destroys the button's object during the click.
    button->onClick.RemoveAllListeners();
    // Panel holds the button, so the clicked object is gone before its own listener returns.
    // Whatever the dispatch does after the callback must not rely on it.
    button->onClick.AddListener([&] { Object::DestroyImmediate(panel); });
    TestInput::Tap("Canvas/Panel/Ok");
    TestInput::RunUntilIdle();
    EXPECT_FALSE(GameObject::Find("Canvas/Panel"));
}

TEST_F(EventSystemTest, HoldsClickCountsKeysAndTouches) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage("Target", canvas, {}, {200, 200});
    img->gameObject()->AddComponent<EventLog>();
    auto* probe = GameObject::Create("Probe")->AddComponent<KeyProbe>();

    TestInput::PressAndHold("Canvas/Target", 0.5f);
    const float start = Time::unscaledTime();
    // Frames of 0.1 s make the count exact: 0.5 s of holding takes 5 frames and the release one
    // more, 6 frames or 0.6 s.
    int frames = TestInput::RunUntilIdle(0.1f);
    EXPECT_EQ(frames, 6) << "down, held for 0.5 s, up";
    EXPECT_NEAR(Time::unscaledTime() - start, 0.6f, 1e-4f);
    EXPECT_EQ(Only(EventLog::Lines(), {"Down", "Up", "Click"}), (Names{"Target:Down", "Target:Up", "Target:Click"}));
    ASSERT_GE(probe->frames.size(), 3u);
    // Counted from the end: size - 6 is the press, and size - 3 a frame in the middle of the hold,
    // where neither press nor release is reported.
    EXPECT_EQ(probe->frames[probe->frames.size() - 6], "touches=1 press");
    EXPECT_EQ(probe->frames[probe->frames.size() - 3], "touches=1");
    EXPECT_EQ(probe->frames.back(), "touches=1 release") << "the released touch is reported once";
    EXPECT_NEAR(Input::mousePosition().x, 540, 1e-3f);

    // Two quick taps count as a double click.
    int lastCount = 0;
    img->gameObject()->AddComponent<Counter>()->out = &lastCount;
    // Both taps are queued before a frame runs, so they follow each other closely. After the pause
    // of one second below, the count starts from 1 again.
    TestInput::Tap(img->gameObject());
    TestInput::Tap(img->gameObject());
    TestInput::RunUntilIdle();
    EXPECT_EQ(lastCount, 2);
    Engine::StepSeconds(1);
    TestInput::Tap(img->gameObject());
    TestInput::RunUntilIdle();
    EXPECT_EQ(lastCount, 1);

    probe->frames.clear();
    TestInput::PressBack();
    TestInput::RunUntilIdle();
    // One frame past the key press, to show that "up" is reported for a single frame.
    Engine::Step(1.0f / 60);
    EXPECT_EQ(probe->frames, (Names{"down held touches=0", "up touches=0", "touches=0"}));
}

TEST_F(EventSystemTest, RawInputRulesAndBadInput) {
    testsupport::LogCapture log;
    // A press and a release queued together still give one frame with the finger down.
    Input::QueueTouch(3, TouchPhase::Began, {10, 20});
    Input::QueueTouch(3, TouchPhase::Ended, {10, 20});
    Input::QueueTouch(4, TouchPhase::Began, {30, 40});
    // A finger shows one phase per frame, so the Ended of finger 3 waits for the next
    // BeginFrame().
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Input::QueueTouch(4, TouchPhase::Moved, {35, 40});
    // Finger 3 is dropped after its Ended frame, so finger 4 moves up to index 0. Its delta is 35
    // - 30 = 5.
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::Reset();

    // Without multi-touch a second finger is ignored.
    Application::multiTouchEnabled = false;
    Input::QueueTouch(0, TouchPhase::Began, {1, 1});
    Input::QueueTouch(1, TouchPhase::Began, {2, 2});
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 1);
    // The flag is global, so it is put back before the test goes on.
    Application::multiTouchEnabled = true;
    Input::Reset();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(TestInput::Tap("No/Such/Object"));
    EXPECT_FALSE(TestInput::Tap(static_cast<const GameObject*>(nullptr)));
    GameObject* loose = GameObject::CreateWith<RectTransform>("Loose");  // on no canvas
    EXPECT_FALSE(TestInput::Tap(loose));
    EXPECT_FALSE(TestInput::Drag("Loose", "Nowhere"));
    TestInput::TapAt({nan, 1});
    TestInput::DragAlong({});
    Input::QueueTouch(0, TouchPhase::Began, {nan, nan});
    EXPECT_FALSE(TestInput::busy()) << "nothing was queued";
    // An index past the last touch gives a default touch, whose finger id is 0.
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);
    // Seven calls were refused above, from the unknown path to the NaN touch, and the minimum asks
    // for as many errors.
    EXPECT_GE(log.count(LogType::Error), 7u);
    Engine::StepFrames(2);  // and the frame driver has nothing to choke on
}
