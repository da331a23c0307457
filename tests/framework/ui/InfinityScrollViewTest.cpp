// The arithmetic infinity view: visible range, staggered creation, pop-in and empty data.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Startup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/InfinityScrollView.h"
#include "framework/ui/UIComponents.h"

using namespace vantor;

namespace {

// Builds the same tree for each test: View carries the scroll view and the list, with Content and
// the item template as its children.
class InfinityScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Startup::Init();
        RegisterUIComponents();
        engine::Engine::ResetForTests();
        // A 400-high view of 100-high items: 4 lines visible.
        auto* view = engine::GameObject::CreateWith<engine::RectTransform>("View");
        Rect(view)->set_sizeDelta({300, 400});
        scroll_ = view->AddComponent<engine::ScrollRect>();
        scroll_->set_horizontal(false);
        // With unrestricted movement the content is not pulled back to a limit, so a position set
        // by a test stays as it is.
        scroll_->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
        auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", view->transform());
        scroll_->set_content(Rect(content));
        auto* item = engine::GameObject::CreateWith<engine::RectTransform>("Item", view->transform());
        Rect(item)->set_sizeDelta({300, 100});
        item->AddComponent<InfinityBaseItem>();
        // The template itself stays inactive; it only serves as the source for the items that the
        // list shows.
        item->SetActive(false);
        template_ = Rect(item);
        view_ = view->AddComponent<InfinityScrollView2>();
    }
    void TearDown() override { engine::Engine::ResetForTests(); }
    // Gives null for an object with a plain transform. The callers use the result unchecked, so
    // pass only objects created with a RectTransform.
    static engine::RectTransform* Rect(engine::GameObject* go) {
        return dynamic_cast<engine::RectTransform*>(go->transform());
    }
    // Lists the indexes that hold an item at the moment, in the order of filledIds.
    std::vector<int> Bound() const {
        std::vector<int> out;
        for (auto& [index, item] : view_->filledIds()) out.push_back(index);
        return out;
    }
    engine::ScrollRect* scroll_ = nullptr;
    engine::RectTransform* template_ = nullptr;
    InfinityScrollView2* view_ = nullptr;
    std::vector<int> calls_;
};

}  // namespace

TEST_F(InfinityScrollViewTest, TheRangeCoversTheVisibleLinesAndOneMore) {
    view_->SetData(10, template_, false, [this](int index, InfinityBaseItem*) { calls_.push_back(index); });
    EXPECT_EQ(view_->itemsVisible(), 4.0f);
    // Both ends belong to the range, so 0 to 4 is five items for 400 / 100 = 4 visible lines. The
    // extra one fills the gap once the content stands between two lines.
    EXPECT_EQ(view_->visibleRange(), std::make_pair(0, 4));
    EXPECT_EQ(calls_, (std::vector<int>{0, 1, 2, 3, 4}));
    scroll_->content()->set_anchoredPosition({0, 250});  // 2.5 lines
    engine::Engine::StepFrames(1);
    EXPECT_EQ(view_->visibleRange(), std::make_pair(2, 6));
    EXPECT_EQ(Bound(), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST_F(InfinityScrollViewTest, StaggeredItemsArriveOneByOneInAscendingOrder) {
    // Both 1/64 and 0.125 are exact in binary, so eight frames add up to the gap without rounding.
    // With a step such as 1/60, an item could come a frame early or late.
    constexpr float kFrame = 1.0f / 64.0f;  // eight frames make the 0.125 s gap exactly
    view_->set_spawnDelayTime(0.125f);
    view_->SetData(10, template_, false, [this](int index, InfinityBaseItem*) { calls_.push_back(index); });
    // With a delay set, SetData creates nothing itself; even the first item waits for one full
    // gap.
    EXPECT_TRUE(calls_.empty());
    engine::Engine::StepFrames(8, kFrame);
    EXPECT_EQ(calls_, (std::vector<int>{0}));
    engine::Engine::StepFrames(7, kFrame);
    EXPECT_EQ(calls_, (std::vector<int>{0}));
    engine::Engine::StepFrames(1, kFrame);
    EXPECT_EQ(calls_, (std::vector<int>{0, 1}));
    // Items 0 and 1 came at frames 8 and 16, so these 24 frames bring items 2, 3 and 4 at frames
    // 24, 32 and 40.
    engine::Engine::StepFrames(24, kFrame);
    EXPECT_EQ(calls_, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(InfinityScrollViewTest, AnItemCreatedAfterItsPopInMomentKeepsItsScale) {
    view_->set_isShowAnimation(true);
    view_->set_spawnDelayTime(0.1f);
    // Holds the item with index 3, which is the fourth one. At one item per 0.1 s it arrives after
    // about 0.4 s, within the half second that is run below.
    InfinityBaseItem* third = nullptr;
    view_->SetData(10, template_, false, [&third](int index, InfinityBaseItem* item) {
        if (index == 3) third = item;
    });
    engine::Engine::StepSeconds(0.5f, 0.02f);
    ASSERT_NE(third, nullptr);
    // An item that came too late for its pop-in must not be left at the small scale from which the
    // animation would start.
    EXPECT_EQ(third->transform()->localScale().x, 1.0f);
}

TEST_F(InfinityScrollViewTest, NoDataGivesNoRangeAndNoItems) {
    view_->SetData(0, template_, false, [this](int index, InfinityBaseItem*) { calls_.push_back(index); });
    engine::Engine::StepFrames(2);
    // The pair -1, -1 stands for an empty range, since 0, 0 would mean that item 0 is visible.
    EXPECT_EQ(view_->visibleRange(), std::make_pair(-1, -1));
    EXPECT_TRUE(calls_.empty());
    EXPECT_TRUE(view_->filledIds().empty());
}

// Uses no fixture, so it resets the engine itself at both ends.
TEST(RectTransformExtensionsTest, WorldRectsOverlapOnlyWhenTheyShareArea) {
    engine::Startup::Init();
    engine::Engine::ResetForTests();
    auto* a = engine::GameObject::CreateWith<engine::RectTransform>("A");
    auto* b = engine::GameObject::CreateWith<engine::RectTransform>("B");
    auto* ra = dynamic_cast<engine::RectTransform*>(a->transform());
    auto* rb = dynamic_cast<engine::RectTransform*>(b->transform());
    ra->set_sizeDelta({100, 100});
    rb->set_sizeDelta({100, 100});
    // The rectangle is given by its lower corner and size: 100 wide and centred on the origin, it
    // starts at -50.
    EXPECT_EQ(RectTransformExtensions::WorldRect(ra), engine::Rect(-50, -50, 100, 100));
    // B now spans 50 to 150 and A ends at 50, so they share an edge but no area. At 99 it starts
    // at 49, and a strip one unit wide overlaps.
    rb->set_localPosition({100, 0, 0});  // touching edges
    EXPECT_FALSE(RectTransformExtensions::Overlaps(ra, rb));
    rb->set_localPosition({99, 0, 0});
    EXPECT_TRUE(RectTransformExtensions::Overlaps(ra, rb));
    engine::Engine::ResetForTests();
}
