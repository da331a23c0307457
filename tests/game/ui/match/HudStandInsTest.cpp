// The HUD pieces the card table drives: the knock button's label, visibility and its count of
// knock opportunities, the score labels and the card tracker grid.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/data/GameData.h"
#include "game/ui/match/CardTracker.h"
#include "game/ui/match/ScoreAnimation.h"
#include "game/ui/match/ScoreBall.h"
#include "game/ui/match/WinGameButton.h"
#include "tests/game/cards/TableTestKit.h"

namespace gin {
namespace {

using namespace engine;

// Fixture for single HUD pieces, put together by hand from bare UI objects without the packaged
// table. The engine is reset on both sides of a test. The current GameData is cleared first in
// TearDown because tests install the address of a local.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override {
        GameData::SetCurrent(nullptr);
        Engine::ResetForTests();
    }
    static GameObject* Ui(const std::string& name, Transform* parent = nullptr) {
        return GameObject::CreateWith<RectTransform>(name, parent);
    }
};

TEST_F(HudTest, KnockButtonLabelsVisibilityAndDeclaration) {
    GameObject* go = Ui("Knock");
    auto* button = go->AddComponent<Button>();
    auto* text = Ui("Label", go->transform())->AddComponent<Text>();
    auto* knock = go->AddComponent<WinGameButton>();
    // No template binds this widget, so its members are assigned by hand before Init runs.
    knock->m_Button = button;
    knock->m_Text = text;
    std::vector<std::pair<WinType, int>> declared;
    knock->OnDeclare = [&](WinType w, int s) { declared.push_back({w, s}); };
    knock->Init();
    knock->ShowKnockBtn(false, 999, WinType::Knock, false);
    EXPECT_FALSE(go->activeSelf());

    knock->SetWinType(WinType::Knock, 4);
    EXPECT_EQ(text->text(), "KnockFor");  // the language table is not loaded: the key shows
    knock->ShowKnockBtn(true, 14, WinType::Knock, true);
    EXPECT_TRUE(go->activeSelf());
    // Declares the 4 given to SetWinType and not the 14 given to ShowKnockBtn: the first sets what
    // a click declares, the second controls showing and counting.
    knock->OnClick();
    knock->SetWinType(WinType::Tie, 0);  // not a declaration: nothing changes
    knock->SetWinType(WinType::BigGin, 0);
    EXPECT_EQ(text->text(), "BigGin");
    knock->OnClick();
    EXPECT_EQ(declared, (std::vector<std::pair<WinType, int>>{{WinType::Knock, 4}, {WinType::BigGin, 0}}));
}

TEST_F(HudTest, AKnockOpportunityCountsOnceForTheSameDeadwoodWithinHalfASecond) {
    GameData data;
    data.reportData = std::make_shared<ReportData>();
    GameData::SetCurrent(&data);
    // No button or label is assigned here, so counting has to work without them.
    auto* knock = Ui("Knock")->AddComponent<WinGameButton>();
    knock->Init();
    knock->ShowKnockBtn(true, 8, WinType::Knock, true);
    knock->ShowKnockBtn(true, 8, WinType::Knock, true);  // the same deadwood at once
    EXPECT_EQ(data.reportData->KnockCount, 1);
    knock->ShowKnockBtn(true, 7, WinType::Knock, true);  // another deadwood
    knock->ShowKnockBtn(true, 7, WinType::Gin, true);    // gin is not a knock opportunity
    EXPECT_EQ(data.reportData->KnockCount, 2);
    // Steps past the half-second window, so deadwood 7 counts again although it was also the last
    // one counted: 2 becomes 3.
    Engine::StepSeconds(0.6f);
    knock->ShowKnockBtn(true, 7, WinType::Knock, true);
    knock->ShowKnockBtn(true, 7, WinType::Knock, false);  // not new
    EXPECT_EQ(data.reportData->KnockCount, 3);
    // Forgetting the last deadwood lets 7 count at once, with no time passed: 3 becomes 4.
    knock->ResetKnockOpportunityCount();
    EXPECT_EQ(knock->lastDeadwood(), -1);
    knock->ShowKnockBtn(true, 7, WinType::Knock, true);
    EXPECT_EQ(data.reportData->KnockCount, 4);
}

// A match driver whose first round of all can be switched on and off.
class FirstRoundDriver : public tabletest::FakeDriver {
public:
    bool firstRound = true;
    bool CanShowGuide() const override { return firstRound; }
};

TEST_F(HudTest, AShownNewOpportunityIsAFirstRoundStepAndReachesTheGuideHook) {
    GameData data;
    data.reportData = std::make_shared<ReportData>();
    GameData::SetCurrent(&data);
    FirstRoundDriver driver;
    ITableDriver::SetCurrent(&driver);
    using Tools = vantor::CustomDataAnalysisTools;
    std::vector<std::string> events;
    // Flattens each event into one line, the name followed by key=value pairs, so the whole
    // sequence can be compared as strings.
    Tools::SetEventSink([&](const std::string& name, const Tools::Params& params) {
        std::string line = name;
        for (const auto& [k, v] : params) line += " " + k + "=" + v;
        events.push_back(line);
    });
    // The tools ask these two callbacks whether it is the first round and how many steps were
    // reported. Both read live values, so a change to the driver takes effect on the next call.
    Tools::SetFirstRoundProbes([&] { return driver.firstRound; }, [&] { return data.reportData->firstRoundStepCount; });
    auto* knock = Ui("Knock")->AddComponent<WinGameButton>();
    std::vector<WinType> guided;
    knock->OnWinOpportunityShown = [&](WinType w) { guided.push_back(w); };
    knock->Init();

    knock->ShowKnockBtn(true, 8, WinType::Knock, true);
    knock->ShowKnockBtn(true, 8, WinType::Knock, true);  // the same opportunity again at once
    knock->ShowKnockBtn(true, 0, WinType::Gin, true);
    knock->ShowKnockBtn(true, 5, WinType::BigGin, true);
    knock->ShowKnockBtn(true, 6, WinType::Tie, true);    // no step for other types
    knock->ShowKnockBtn(false, 9, WinType::Knock, true);  // counted, but the button is hidden
    knock->ShowKnockBtn(true, 4, WinType::Knock, false);  // not a new opportunity
    EXPECT_EQ(events, (std::vector<std::string>{
                          "diy_event item_id=1 step=1 type=4-0 card_name=null",
                          "diy_event item_id=1 step=2 type=3-0 card_name=null",
                          "diy_event item_id=1 step=3 type=5-0 card_name=null",
                      }));
    EXPECT_EQ(data.reportData->firstRoundStepCount, 3);
    // The hook hears of Tie although it reports no step. The repeated, the hidden and the not-new
    // calls do not reach it.
    EXPECT_EQ(guided, (std::vector<WinType>{WinType::Knock, WinType::Gin, WinType::BigGin, WinType::Tie}));
    // Deadwood 8 counts once and the hidden 9 once; the final call with 4 is not new and adds
    // nothing.
    EXPECT_EQ(data.reportData->KnockCount, 2);

    // Later rounds, and the opponent's turn, report no step; the guide hook still hears of it.
    events.clear();
    driver.firstRound = false;
    knock->ShowKnockBtn(true, 3, WinType::Knock, true);
    driver.firstRound = true;
    driver.humanTurn = false;
    knock->ShowKnockBtn(true, 2, WinType::Gin, true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(data.reportData->firstRoundStepCount, 3);
    // The four from before plus these two: the hook depends neither on the first round nor on
    // whose turn it is.
    EXPECT_EQ(guided.size(), 6u);

    // The sink and the probes capture locals of this test by reference, so they are removed before
    // those locals go away.
    Tools::SetEventSink(nullptr);
    Tools::SetFirstRoundProbes(nullptr, nullptr);
    ITableDriver::SetCurrent(nullptr);
}

TEST_F(HudTest, ScoreLabelRisesOutOfTheCardAndRemovesItself) {
    GameObject* table = Ui("Table");
    GameObject* hand = Ui("Hand", table->transform());
    GameObject* card = Ui("Card", hand->transform());
    GameObject* label = Ui("Score", card->transform());
    auto* text = label->AddComponent<Text>();
    auto* anim = label->AddComponent<ScoreAnimation>();
    anim->m_Text = text;
    const Vector3 world = label->transform()->position();
    // Turns false once the object is destroyed, so the end of the label's life can be tested
    // without touching the raw pointer.
    const Ref<GameObject> alive(label);
    anim->SetScore(9);
    EXPECT_EQ(text->text(), "+9");
    EXPECT_EQ(label->transform()->parent(), table->transform());  // parent.parent.parent
    // The label climbs from the card past the hand to the table. Its world position must stay the
    // same, or it would jump when its parent changes.
    EXPECT_EQ(label->transform()->position(), world);
    // The label must still exist after 3.5 seconds and be gone by 4.5, which brackets its lifetime
    // without fixing the exact moment.
    Engine::StepSeconds(3.5f);
    EXPECT_TRUE(alive);
    Engine::StepSeconds(1.0f);
    EXPECT_FALSE(alive);

    auto* ball = Ui("Ball")->AddComponent<ScoreBall>();
    ball->m_TextScore = Ui("BallText", ball->transform())->AddComponent<Text>();
    ball->SetScore(23);
    // The ball shows the bare number, without the plus sign that the rising label puts in front.
    EXPECT_EQ(ball->m_TextScore->text(), "23");
}

TEST_F(HudTest, CardTrackerMarksAndRestoresCells) {
    GameObject* grid = Ui("Grid");
    // The tracker finds a cell by its name, colour number then card value, so hearts and Queen
    // lead to 2_12.
    GameObject* cell = Ui("2_12", grid->transform());
    auto* cg = cell->AddComponent<CanvasGroup>();
    auto* tracker = Ui("Tracker")->AddComponent<CardTracker>();
    tracker->m_Grid = grid->transform();
    tracker->MarkCardAsUsed(CardColor::hearts, CardValue::Queen);
    // Marking fades the cell over time, so the alpha is read after half a second.
    Engine::StepSeconds(0.5f);
    EXPECT_TRUE(tracker->IsMarked(CardColor::hearts, CardValue::Queen));
    EXPECT_FLOAT_EQ(cg->alpha(), CardTracker::kFadedAlpha);
    tracker->UnmarkCardAsUsed(CardColor::hearts, CardValue::Queen);
    Engine::StepSeconds(0.5f);
    EXPECT_FALSE(tracker->IsMarked(CardColor::hearts, CardValue::Queen));
    EXPECT_FLOAT_EQ(cg->alpha(), 1.0f);
    // Out of range: a warning, nothing marked.
    tracker->MarkCardAsUsed(static_cast<CardColor>(4), CardValue::Ace);
    tracker->MarkCardAsUsed(CardColor::clubs, static_cast<CardValue>(14));
    // Colour 4 is one past the last valid index, and the query must answer false for it and not
    // read beyond its table.
    EXPECT_FALSE(tracker->IsMarked(static_cast<CardColor>(4), CardValue::Ace));
}

}  // namespace
}  // namespace gin
