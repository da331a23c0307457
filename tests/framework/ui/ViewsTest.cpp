// List views, progress bars, the position trigger and sprite sets.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Startup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/ListView.h"
#include "framework/ui/SpritesData.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/WorldUI.h"
#include "support/LogCapture.h"

using namespace vantor;

namespace {

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Startup::Init();
        RegisterUIComponents();
        engine::Engine::ResetForTests();
    }
    void TearDown() override { engine::Engine::ResetForTests(); }

    // The cast gives null for an object made without a RectTransform, so callers pass only objects
    // built with CreateWith<RectTransform>.
    static engine::RectTransform* Rect(engine::GameObject* go) {
        return dynamic_cast<engine::RectTransform*>(go->transform());
    }
    // A vertical grid of 100 x 100 cells in a 400 x 300 scroll area: 4 per row.
    template <class View>
    View* MakeList(engine::Vector2 viewSize, engine::Vector2 cellSize) {
        auto* canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("List", canvasGo->transform());
        Rect(go)->set_sizeDelta(viewSize);
        scroll_ = go->AddComponent<engine::ScrollRect>();
        scroll_->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
        auto* cell = engine::GameObject::CreateWith<engine::RectTransform>("Cell", canvasGo->transform());
        Rect(cell)->set_sizeDelta(cellSize);
        // The cell is only the pattern for copies, so it is switched off before the view is added.
        cell->SetActive(false);
        View* view = go->AddComponent<View>();
        // The view takes its item template from JSON props, so a small props object and a context
        // built on the cell stand in for loading a template file.
        nlohmann::json props = {{"itemTemplate", {{"ref", ""}}}};
        engine::TemplateContext ctx(cell);
        view->ReadProperties(props, ctx);
        // Each render call is recorded, which lets a test tell a cell that was refreshed from one
        // that merely moved. The lambda holds the fixture, so the view must not render after the
        // fixture is gone.
        view->SetCellRenderer([this](engine::RectTransform* root, int index) { rendered_.emplace_back(root, index); });
        return view;
    }
    // Belongs to the list built last. An engine reset destroys that list, so MakeList must run
    // again before this is used.
    engine::ScrollRect* scroll_ = nullptr;
    std::vector<std::pair<engine::RectTransform*, int>> rendered_;
};

}  // namespace

TEST_F(ViewsTest, AGridReusesTheCellsOfARowThatScrollsOutForTheRowThatComesIn) {
    auto* grid = MakeList<UGridListView>({400, 300}, {100, 100});
    // 40 items at 4 per row make 10 rows of 100, hence the content height of 1000. The area shows
    // 3 rows and 2 spare ones are kept, so 20 cells are rendered at once.
    grid->SetDataCount(40);
    EXPECT_EQ(grid->numPerRow(), 4);
    EXPECT_EQ(grid->GetMaxShowItemNum(), 20);  // 4 x (3 + 2)
    ASSERT_EQ(rendered_.size(), 20u);
    EXPECT_EQ(grid->content()->sizeDelta().y, 1000.0f);

    // Less than a row: no refresh.
    rendered_.clear();
    // Half a row leaves the first row partly in view, so the set of shown indexes is the same.
    grid->content()->set_anchoredPosition({0, 50});
    engine::Engine::StepFrames(1);
    EXPECT_TRUE(rendered_.empty());

    // One row: the 4 cells of indexes 0-3 now show 20-23, the others keep their content.
    engine::RectTransform* first = grid->GetCellRootByIndex(0);
    grid->content()->set_anchoredPosition({0, 100});
    engine::Engine::StepFrames(1);
    ASSERT_EQ(rendered_.size(), 4u);
    std::vector<int> indexes;
    for (auto& [root, index] : rendered_) indexes.push_back(index);
    EXPECT_EQ(indexes, (std::vector<int>{20, 21, 22, 23}));
    // The same root that showed index 0 now shows 20, and the pool still has 20 cells: the row was
    // reused, not created anew.
    EXPECT_EQ(grid->GetCellRootByIndex(20), first);
    EXPECT_EQ(grid->cells().size(), 20u);
}

TEST_F(ViewsTest, SnapsRoundToTheNearestCellWithHalvesToEven) {
    struct Case {
        int count;
        float percent;
        int index;
    };
    // 0.62 x 5 = 3.1 gives 3; 0.5 x 5 = 2.5 gives 2; lists of one and no item stay at 0.
    const Case cases[] = {{6, 0.62f, 3}, {6, 0.5f, 2}, {6, 1.7f, 5}, {1, 0.8f, 0}, {0, 0.5f, 0}};
    for (const Case& c : cases) {
        // Every row builds its own canvas and list, so the previous scene is dropped first.
        engine::Engine::ResetForTests();
        auto* list = MakeList<USimpleListView>({100, 300}, {100, 100});
        // -1 would mean the updater was never called; even the empty list has to report 0.
        int got = -1;
        list->SetIndexUpdater([&got](int i) { got = i; });
        list->SetDataCount(c.count);
        list->MoveToTarget(c.percent);
        EXPECT_EQ(got, c.index) << c.count << " " << c.percent;
        // 0.3 s is enough for the snap to end. With 6 items there are 5 gaps, so index 3 comes to
        // rest at 3/5 = 0.6.
        engine::Engine::StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), list->cellPrecent() * static_cast<float>(c.index));
        // Index 3 does not exist in lists of one or no item. The jump must cope with that, and the
        // step between cells must stay 0.
        list->Jump2Index(3);
        if (c.count <= 1) {
            EXPECT_EQ(list->cellPrecent(), 0.0f);
        }
    }
}

TEST_F(ViewsTest, ADragStopsARunningSnapWhereItIs) {
    auto* list = MakeList<USimpleListView>({100, 300}, {100, 100});
    list->SetDataCount(11);
    // Starting at 0 with the target at the far end leaves room for five frames to stop somewhere
    // in between.
    scroll_->set_verticalNormalizedPosition(0);
    list->MoveToTarget(1.0f);
    engine::Engine::StepFrames(5);
    const float mid = scroll_->verticalNormalizedPosition();
    EXPECT_GT(mid, 0.0f);
    engine::PointerEventData e;
    // Half a second would be enough to finish the snap, so an unchanged position afterwards shows
    // that the drag ended it. The handler is called directly because no pointer input is
    // simulated.
    list->OnBeginDrag(e);
    engine::Engine::StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), mid);
}

TEST_F(ViewsTest, ScrollProtectionClampsOnlyPositionsOutsideTheRange) {
    auto* list = MakeList<USimpleListView>({100, 300}, {100, 100});
    list->SetDataCount(10);
    auto* protect = list->gameObject()->AddComponent<ScrollRectProtect>();
    scroll_->set_horizontal(true);
    // 1.2 lies beyond the end of the range at 1. Update is called by hand so that no frame runs
    // between setting the position and clamping it.
    scroll_->set_verticalNormalizedPosition(1.2f);
    protect->Update();
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ViewsTest, ProgressBarsFillTheirImagesByShare) {
    auto* bar = engine::GameObject::CreateWith<engine::RectTransform>("Bar");
    std::vector<engine::Image*> images;
    // Both bars below sit on one object and write to the same images, so each bar's fills are read
    // before the next bar is set up.
    for (int i = 0; i < 4; ++i)
        images.push_back(engine::GameObject::CreateWith<engine::RectTransform>("I", bar->transform())
                             ->AddComponent<engine::Image>());
    auto fills = [&](size_t n) {
        std::vector<float> out;
        for (size_t i = 0; i < n; ++i) out.push_back(images[i]->fillAmount());
        return out;
    };
    auto* multi = bar->AddComponent<MultiStepProgressBar>();
    multi->set_targetImages({images[0], images[1], images[2]});
    // The shares are 0.25, 0.25 and 0.5. A progress of 0.6 fills the first two, and the 0.1 left
    // over is 0.2 of the last share.
    multi->set_precents({0.25f, 0.25f, 0.5f});
    multi->set_progress(0.6f);
    const std::vector<float> multiFills = fills(3);
    EXPECT_FLOAT_EQ(multiFills[0], 1.0f);
    EXPECT_FLOAT_EQ(multiFills[1], 1.0f);
    EXPECT_NEAR(multiFills[2], 0.2f, 1e-5f);

    auto* step = bar->AddComponent<StepProgressBar>();
    // Without given shares the four images count equally, 0.25 each: 0.6 / 0.25 = 2.4, so two are
    // full, the third is at 0.4 and the last is empty.
    step->set_targetImages(images);
    step->set_progress(0.6f);
    const std::vector<float> stepFills = fills(4);
    EXPECT_FLOAT_EQ(stepFills[0], 1.0f);
    EXPECT_FLOAT_EQ(stepFills[1], 1.0f);
    EXPECT_NEAR(stepFills[2], 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(stepFills[3], 0.0f);
}

TEST(PositionTriggerTest, FiresOncePerStepPassedAndStopsOnAStepThatDoesNotMoveOn) {
    struct Case {
        float step;
        int fires;
        float end;
    };
    // The trigger starts at 10 and the target is at 22. A step of 5 fires at 10, 15 and 20 and
    // ends at 25, past the target. A step of 0 or -5 would never get past it, so the trigger fires
    // once, stays at 10 and logs a warning.
    const Case cases[] = {{5, 3, 25}, {0, 1, 10}, {-5, 1, 10}};
    for (const Case& c : cases) {
        // A new capture per row makes the warning count start at zero.
        testsupport::LogCapture logs;
        PositionTrigger trigger;
        int fires = 0;
        trigger.Init({0, 10, 0}, [] { return engine::Vector3{0, 22, 0}; },
                     [&] {
                         ++fires;
                         return c.step;
                     },
                     PositionTrigger::DirMode::Y);
        // A single Update has to catch up on all the steps passed, so the loop under test runs
        // inside this call.
        trigger.Update();
        EXPECT_EQ(fires, c.fires) << c.step;
        EXPECT_EQ(trigger.triggerPosition().y, c.end) << c.step;
        EXPECT_EQ(logs.count(engine::LogType::Warning), c.step > 0 ? 0 : 1) << c.step;
    }
}

TEST(SpritesDataTest, AddingToASetWhoseMapWasNotBuiltKeepsItsSprites) {
    // Each call makes a new object, so the second "a" matches the first by name only.
    auto sprite = [](const std::string& name) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = name;
        return s;
    };
    SpritesData data("set", {sprite("a"), sprite("b")});
    // This add comes before any Find, so it must not lose "a" and "b" from the lookup.
    data.AddSprite(sprite("c"));
    data.AddSprite(sprite("a"));  // present: ignored
    data.AddSprite(nullptr);
    EXPECT_EQ(data.spritesList().size(), 3u);
    EXPECT_NE(data.Find("a"), nullptr);
    EXPECT_NE(data.Find("c"), nullptr);
    // Clearing has to empty the lookup as well as the list, or "a" would still be found.
    data.ClearAllSprites();
    EXPECT_EQ(data.Find("a"), nullptr);
}
