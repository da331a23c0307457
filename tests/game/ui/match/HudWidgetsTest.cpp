// The HUD pieces the card table drives: the knock button's captions, visibility, its count of
// knock opportunities and its tutorial guide, the score labels, the card tracker grid and a
// seat's turn timer.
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
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "game/data/DataEnums.h"
#include "game/ui/match/CardTracker.h"
#include "game/ui/match/PlayerUI.h"
#include "game/ui/match/ScoreAnimation.h"
#include "game/ui/match/ScoreBall.h"
#include "game/ui/match/WinGameButton.h"
#include "tests/game/cards/TableTestKit.h"

namespace gin {
namespace {

using namespace engine;

// Builds HUD widgets in code, wires their public fields by hand, then drives them through the
// calls a card table would make and checks captions, colours, visibility, counters and callbacks.
// The engine is reset around each test, and timed behaviour is reached by stepping it. Widgets
// also read process-wide state: the current game data, the current table driver, the analytics
// sink and the event system. The fixture clears the game data pointer and resets the engine; a
// test that installs a driver, a sink or a listener removes it itself before its locals go out of
// scope.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override {
        // Tests register a GameData that lives in the test body, so by now it is gone. The pointer
        // is dropped before the engine reset so nothing can read it afterwards.
        GameData::SetCurrent(nullptr);
        Engine::ResetForTests();
    }
    // Objects are created with a RectTransform, as UI components expect. Without a parent the
    // object becomes a root.
    static GameObject* Ui(const std::string& name, Transform* parent = nullptr) {
        return GameObject::CreateWith<RectTransform>(name, parent);
    }
};

// The button works in two steps: SetWinType prepares a win type and score, and a click hands that
// pair to OnDeclare.
TEST_F(HudTest, KnockButtonLabelsVisibilityAndDeclaration) {
    GameObject* go = Ui("Knock");
    auto* button = go->AddComponent<Button>();
    auto* text = Ui("Label", go->transform())->AddComponent<Text>();
    auto* knock = go->AddComponent<WinGameButton>();
    knock->m_GameBtn = button;
    knock->m_GameBtnTxt = text;
    std::vector<std::pair<WinType, int>> declared;
    knock->OnDeclare = [&](WinType w, int s) { declared.push_back({w, s}); };
    knock->Init();
    knock->ShowKnockBtn(false, 999, WinType::Knock, false);
    EXPECT_FALSE(go->activeSelf());

    // The score given here is what gets declared. The 14 passed to ShowKnockBtn below is a
    // separate deadwood value, which is why the expected entry is Knock with 4 and not 14.
    knock->SetWinType(WinType::Knock, 4);
    EXPECT_EQ(text->text(), "KnockFor");  // the language table is not loaded: the key shows
    knock->ShowKnockBtn(true, 14, WinType::Knock, true);
    EXPECT_TRUE(go->activeSelf());
    knock->OnClick();
    knock->SetWinType(WinType::Tie, 0);  // not a declaration: nothing changes
    knock->SetWinType(WinType::BigGin, 0);
    EXPECT_EQ(text->text(), "BigGin");
    knock->OnClick();
    // Two clicks give two entries. A Tie accepted as a declaration would have replaced the
    // prepared Knock, but BigGin overwrites it anyway, so the caption and the second entry come
    // from BigGin.
    EXPECT_EQ(declared, (std::vector<std::pair<WinType, int>>{{WinType::Knock, 4}, {WinType::BigGin, 0}}));
}

// Neither a button nor a label is wired here, so the counting has to work without them. The count
// goes to the report data of the current GameData, which must be set first.
TEST_F(HudTest, AKnockOpportunityCountsOnceForTheSameDeadwoodWithinHalfASecond) {
    GameData data;
    data.reportData = std::make_shared<ReportData>();
    GameData::SetCurrent(&data);
    auto* knock = Ui("Knock")->AddComponent<WinGameButton>();
    knock->Init();
    knock->ShowKnockBtn(true, 8, WinType::Knock, true);
    knock->ShowKnockBtn(true, 8, WinType::Knock, true);  // the same deadwood at once
    EXPECT_EQ(data.reportData->KnockCount, 1);
    // A changed deadwood counts even with no time passed: 8 brought the count to 1, and 7 brings
    // it to 2.
    knock->ShowKnockBtn(true, 7, WinType::Knock, true);  // another deadwood
    knock->ShowKnockBtn(true, 7, WinType::Gin, true);    // gin is not a knock opportunity
    EXPECT_EQ(data.reportData->KnockCount, 2);
    // Just past the half-second window, so the same deadwood of 7 counts again and the total
    // becomes 3.
    Engine::StepSeconds(0.6f);
    knock->ShowKnockBtn(true, 7, WinType::Knock, true);
    knock->ShowKnockBtn(true, 7, WinType::Knock, false);  // not new
    EXPECT_EQ(data.reportData->KnockCount, 3);
    // The reset forgets the last deadwood by setting it to -1, a value no hand can have. The next
    // 7 therefore counts at once, without waiting, and makes 4.
    knock->ResetKnockOpportunityCount();
    EXPECT_EQ(knock->lastDeadwood(), -1);
    knock->ShowKnockBtn(true, 7, WinType::Knock, true);
    EXPECT_EQ(data.reportData->KnockCount, 4);
}

// A match driver whose first round of all can be switched on and off.
class FirstRoundDriver : public tabletest::FakeDriver {
public:
    // Both CanShowGuide and the analytics probe installed by the test read this flag, so flipping
    // it changes the two answers together.
    bool firstRound = true;
    bool CanShowGuide() const override { return firstRound; }
};

// One call to ShowKnockBtn can have three separate effects: a knock count, a first-round analytics
// step and a call to the guide hook. The sequence below varies one condition at a time to show
// which effects follow.
TEST_F(HudTest, AShownNewOpportunityIsAFirstRoundStepAndReachesTheGuideHook) {
    GameData data;
    data.reportData = std::make_shared<ReportData>();
    GameData::SetCurrent(&data);
    FirstRoundDriver driver;
    ITableDriver::SetCurrent(&driver);
    using Tools = vantor::CustomDataAnalysisTools;
    std::vector<std::string> events;
    // Flattens an event to its name followed by key=value pairs, so a whole report can be compared
    // as one string, parameter order included.
    Tools::SetEventSink([&](const std::string& name, const Tools::Params& params) {
        std::string line = name;
        for (const auto& [k, v] : params) line += " " + k + "=" + v;
        events.push_back(line);
    });
    // The second probe reads the step count from the same report data that is checked at the end,
    // so the step numbers in the events and the stored counter must agree.
    Tools::SetFirstRoundProbes([&] { return driver.firstRound; }, [&] { return data.reportData->firstRoundStepCount; });
    auto* knock = Ui("Knock")->AddComponent<WinGameButton>();
    std::vector<WinType> guided;
    knock->OnWinOpportunityShown = [&](WinType w) { guided.push_back(w); };
    knock->Init();

    knock->ShowKnockBtn(true, 8, WinType::Knock, true);
    // A repeat inside the window is dropped for the guide hook as well as for the count: the
    // guided list holds a single Knock.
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
    EXPECT_EQ(guided, (std::vector<WinType>{WinType::Knock, WinType::Gin, WinType::BigGin, WinType::Tie}));
    // The two counted knocks are deadwood 8 and the hidden 9. The repeated 8, the other win types
    // and the call not marked as new add nothing.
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
    // Four calls from the first part plus these two, although neither of them reported a step.
    EXPECT_EQ(guided.size(), 6u);

    // The sink and the probes capture locals by reference and are held globally, as is the driver
    // pointer, so all are removed before this scope ends.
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
    // Taken before SetScore, because that call moves the label to another parent and must not make
    // it jump on screen.
    const Vector3 world = label->transform()->position();
    // A Ref turns false once its object is destroyed, so it can be tested after the label removes
    // itself; the raw pointer could not.
    const Ref<GameObject> alive(label);
    anim->SetScore(9);
    EXPECT_EQ(text->text(), "+9");
    // The chain is label, card, hand, table. Leaving the card means the label no longer depends on
    // the card or the hand staying in place.
    EXPECT_EQ(label->transform()->parent(), table->transform());  // parent.parent.parent
    EXPECT_EQ(label->transform()->position(), world);
    // The label is still there after 3.5 s and gone after 4.5 s, which brackets its lifetime
    // without fixing the exact moment.
    Engine::StepSeconds(3.5f);
    EXPECT_TRUE(alive);
    Engine::StepSeconds(1.0f);
    EXPECT_FALSE(alive);

    auto* ball = Ui("Ball")->AddComponent<ScoreBall>();
    ball->m_TextScore = Ui("BallText", ball->transform())->AddComponent<Text>();
    // Unlike the rising label, the ball shows the bare number with no plus sign.
    ball->SetScore(23);
    EXPECT_EQ(ball->m_TextScore->text(), "23");
}

TEST_F(HudTest, CardTrackerGridFollowsSeenCards) {
    auto* tracker = Ui("Tracker")->AddComponent<CardTracker>();
    GameObject* panel = Ui("Panel", tracker->transform());
    tracker->trackerPanel = panel;
    // The order gives the suit index used by GetText: 0 clubs, 1 diamonds, 2 hearts, 3 spades.
    std::vector<Ref<Text>>* rows[] = {&tracker->clubsTexts, &tracker->diamondsTexts, &tracker->heartsTexts,
                                      &tracker->spadesTexts};
    tracker->Init();
    EXPECT_FALSE(tracker->isInitialized()) << "rows without 13 cells each";
    for (int s = 0; s < 4; ++s)
        for (int v = 0; v < 13; ++v)
            rows[s]->emplace_back(Ui("C" + std::to_string(s) + "_" + std::to_string(v), panel->transform())->AddComponent<Text>());
    // A refused Init leaves the tracker able to try again once the rows are filled.
    tracker->Init();
    ASSERT_TRUE(tracker->isInitialized());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(tracker->GetTotalRemainingCards(), 52);

    tracker->MarkCardAsUsed(CardColor::hearts, CardValue::Queen);
    tracker->MarkCardAsUsed(CardColor::hearts, CardValue::Queen);  // twice: still seen once
    tracker->MarkCardAsUsed(CardColor::clubs, CardValue::Ace);
    tracker->MarkCardAsUsed(CardColor::spades, CardValue::King);
    tracker->UnmarkCardAsUsed(CardColor::spades, CardValue::King);  // taken back from the pile
    // Out of range: a warning, nothing marked.
    tracker->MarkCardAsUsed(static_cast<CardColor>(4), CardValue::Ace);
    // Card values run from 1 for the ace to 13 for the king, so 14 and 0 are the nearest values
    // outside the range.
    tracker->MarkCardAsUsed(CardColor::clubs, static_cast<CardValue>(14));
    tracker->MarkCardAsUsed(CardColor::clubs, static_cast<CardValue>(0));
    // 52 less the queen of hearts and the ace of clubs. The repeated queen, the king taken back
    // and the three invalid cards change nothing.
    EXPECT_EQ(tracker->GetTotalRemainingCards(), 50);
    EXPECT_EQ(tracker->GetRemainingCardsCount(CardColor::hearts), 12);
    EXPECT_EQ(tracker->GetRemainingCardsCount(CardColor::clubs), 12);
    EXPECT_FALSE(tracker->HasCardAppeared(static_cast<CardColor>(4), CardValue::Ace));

    const Color red = tracker->m_Red;
    struct Cell { int suit, value; float alpha; Color rgb; };
    // Cells use a value index one below the card value, so the queen (12) is at 11. Seen cards
    // fade to alpha 0 but keep their suit's colour; the returned king and the untouched five of
    // diamonds stay at 1.
    for (const Cell& c : {Cell{2, 11, 0.0f, red}, Cell{0, 0, 0.0f, Color::white()}, Cell{3, 12, 1.0f, Color::white()},
                          Cell{1, 4, 1.0f, red}}) {
        const Color got = tracker->GetText(c.suit, c.value)->color();
        EXPECT_FLOAT_EQ(got.a, c.alpha) << c.suit << " " << c.value;
        EXPECT_FLOAT_EQ(got.r, c.rgb.r) << c.suit << " " << c.value;
        EXPECT_FLOAT_EQ(got.g, c.rgb.g) << c.suit << " " << c.value;
    }
    EXPECT_EQ(tracker->GetText(4, 0), nullptr);
    EXPECT_EQ(tracker->GetText(0, 13), nullptr);
    EXPECT_EQ(tracker->GetText(0, -1), nullptr);
    const std::vector<std::string> names = {"A", "2", "10", "J", "K", ""};
    const std::vector<int> indices = {0, 1, 9, 10, 12, 13};
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(CardTracker::GetCardValueText(indices[i]), names[i]);

    tracker->ToggleVisible();
    EXPECT_TRUE(panel->activeSelf());
    tracker->ResetTracker();
    EXPECT_EQ(tracker->GetTotalRemainingCards(), 52);
    EXPECT_FLOAT_EQ(tracker->GetText(2, 11)->color().a, 1.0f);
}

TEST_F(HudTest, KnockButtonCaptionsAndTheDeclarationGuideOnceEver) {
    GameObject* go = Ui("Knock");
    auto* button = go->AddComponent<Button>();
    auto* text = Ui("Label", go->transform())->AddComponent<Text>();
    auto* knock = go->AddComponent<WinGameButton>();
    knock->m_GameBtn = button;
    knock->m_GameBtnTxt = text;
    knock->Init();
    // The language table is not loaded: the caption shows its key.
    struct Row { WinType type; int score; const char* caption; };
    for (const Row& r : {Row{WinType::Knock, 7, "KnockFor"}, Row{WinType::Gin, 0, "Gin"}, Row{WinType::BigGin, 0, "BigGin"}}) {
        knock->SetWinType(r.type, r.score);
        EXPECT_EQ(text->text(), r.caption);
        EXPECT_EQ(knock->preparedWinType(), r.type);
    }
    // The loop left BigGin prepared, so Knock with 7 is set again before the click.
    knock->SetWinType(WinType::Knock, 7);
    knock->ShowKnockBtn(true, 7, WinType::Knock, true);
    std::vector<WinType> declared;
    knock->OnDeclare = [&](WinType w, int score) {
        declared.push_back(w);
        EXPECT_EQ(score, 7);
    };
    // Goes through the Button's own event rather than OnClick, which also proves that Init
    // connected the two.
    button->onClick.Invoke();
    EXPECT_EQ(declared, std::vector<WinType>{WinType::Knock});
    EXPECT_FALSE(go->activeSelf()) << "a click hides the button";
    EXPECT_EQ(knock->lastDeadwoodPoints(), 999);

    // The tutorial's declaration guide: only at guide step 3, once ever for knock and once for gin.
    GameData data;
    data.guideStep = static_cast<int>(GuideStepEnum::Step_4_GinOrKnock);
    GameData::SetCurrent(&data);
    // Clears saved preferences so that no guide counts as already shown when this part starts.
    engine::PlayerPrefs::DeleteAll();
    std::vector<std::string> guides;
    const auto listener = vantor::OnEvent::Bind(this, "guide", [&](int, const vantor::EventParams& args) {
        // The guide's name is the second argument. The pointer form of any_cast yields null for
        // another type, so an unexpected payload is skipped instead of throwing.
        if (args.size() > 1)
            if (const auto* name = std::any_cast<std::string>(&args[1])) guides.push_back(*name);
    });
    vantor::EventSystem::S().Register(vantor::EventID::OnOpenGuideWord, listener);
    int deadwood = 10;
    // Waits out the half-second window and lowers the deadwood (9, 8, 7 and so on), so a missing
    // guide cannot be blamed on the repeat filter.
    auto opportunity = [&](WinType w) {
        Engine::StepSeconds(0.6f);
        knock->ShowKnockBtn(true, --deadwood, w, true);
    };
    opportunity(WinType::Knock);
    opportunity(WinType::Knock);
    // BigGin uses up the single gin guide, so the plain Gin after it opens nothing.
    opportunity(WinType::BigGin);
    opportunity(WinType::Gin);
    data.guideStep = static_cast<int>(GuideStepEnum::End);
    // With the preferences wiped, a past showing can no longer hold the guide back. The last Knock
    // stays silent because of the guide step alone.
    engine::PlayerPrefs::DeleteAll();
    opportunity(WinType::Knock);
    EXPECT_EQ(guides, (std::vector<std::string>{"Knock", "BigGin"}));
    vantor::EventSystem::S().UnRegister(vantor::EventID::OnOpenGuideWord, listener);
    engine::PlayerPrefs::DeleteAll();
}

TEST_F(HudTest, TheTurnTimerWarnsNearItsEndAndLeavesTheMatchListWhenDestroyed) {
    tabletest::FakeDriver driver;
    ITableDriver::SetCurrent(&driver);
    // The list is static and outlives tests, so it is emptied first to make the size checks below
    // exact.
    ITableDriver::OnGameFinishedCB.Clear();
    GameObject* seat = Ui("EnemyUI");
    GameObject* bar = Ui("Timer", seat->transform());
    auto* timer = bar->AddComponent<TurnTimer>();
    timer->m_CanvasGroup = bar->AddComponent<CanvasGroup>();
    timer->m_Slider = bar->AddComponent<Slider>();
    timer->m_SliderFill = Ui("Fill", bar->transform())->AddComponent<Image>();
    timer->m_SliderFill->set_color({0, 1, 0, 1});
    auto* ui = seat->AddComponent<PlayerUI>();
    ui->Init(false);
    // The second call must neither flip the seat to the human's nor add a second entry to the
    // match-end list.
    ui->Init(true);  // a second call changes nothing
    EXPECT_FALSE(ui->isPlayerUI());
    EXPECT_EQ(ITableDriver::OnGameFinishedCB.size(), 1u);
    int ending = 0, finished = 0;
    ui->ResetUI([&] { ++finished; });
    ui->RegisterTimerIsEndingAction([&] { ++ending; });

    ui->StartTimer();
    // The run lasts about 3 s. At 1.5 s there is no warning, at 2.2 s it has fired once, and at
    // 3.2 s the run has finished.
    Engine::StepSeconds(1.5f, 0.05f);
    EXPECT_EQ(ending, 0) << "no warning in the first seconds of a run";
    Engine::StepSeconds(0.7f, 0.05f);
    EXPECT_EQ(ending, 1);
    EXPECT_EQ(finished, 0);
    Engine::StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(ui->TimeIsOver());
    EXPECT_FLOAT_EQ(timer->m_Slider->value(), 0.0f);
    // The fill was set to green before Init, so full red with no green shows that the timer
    // recoloured it.
    EXPECT_EQ(timer->m_SliderFill->color().r, 1.0f);
    EXPECT_EQ(timer->m_SliderFill->color().g, 0.0f);

    // The match's end stops a running timer; a destroyed timer is no longer on the list.
    ui->StartTimer();
    ITableDriver::OnGameFinishedCB.Invoke();
    EXPECT_FALSE(timer->isRunning());
    engine::Object::Destroy(bar);
    // Destroy takes effect during a frame, so one is stepped before checking that the timer left
    // the list.
    Engine::StepFrames(1);
    EXPECT_EQ(ITableDriver::OnGameFinishedCB.size(), 0u);
    ITableDriver::OnGameFinishedCB.Invoke();

    // Scores: shown at once or at the next refresh.
    ui->AddScore(12, false);
    // The score is updated immediately even when its display is deferred, and it still works with
    // the timer bar destroyed.
    EXPECT_EQ(ui->GetScore(), 12);
    ITableDriver::SetCurrent(nullptr);
}

}  // namespace
}  // namespace gin
