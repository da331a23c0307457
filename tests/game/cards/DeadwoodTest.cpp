// The deadwood counter: the points shown, the knock button of the human's live turn, the win
// type over the best allowed discard, and the score labels of the round's end.
#include "TableTestKit.h"

namespace gin::tabletest {
namespace {

// The knock button as the counter drives it.
class FakeButton : public MonoBehaviour, public IKnockButton {
    ENGINE_COMPONENT(FakeButton)
public:
    void Init() override { ++inits; }
    // Keeps the last arguments and counts the calls. Calls flagged as new are counted separately,
    // so a repeated refresh can be told from a fresh chance to knock.
    void ShowKnockBtn(bool state, int deadwood, WinType w, bool isNew) override {
        shown = state;
        lastDeadwood = deadwood;
        lastType = w;
        if (isNew) ++newOpportunities;
        ++shows;
    }
    // Stored apart from what ShowKnockBtn records, because the type and score are also prepared
    // for a hand that may not knock.
    void SetWinType(WinType w, int score) override {
        preparedType = w;
        preparedScore = score;
    }
    void ResetKnockOpportunityCount() override { ++resets; }
    // The -1 and Unknown starting values mean that no call has arrived yet.
    int inits = 0, shows = 0, newOpportunities = 0, resets = 0, lastDeadwood = -1, preparedScore = -1;
    bool shown = false;
    WinType lastType = WinType::Unknown, preparedType = WinType::Unknown;
};

// Goes on the score label prefab, so that a test can read the number given to each copy.
class Label : public MonoBehaviour, public IScoreLabel {
    ENGINE_COMPONENT(Label)
public:
    void SetScore(int s) override { score = s; }
    int score = -1;
};

class DeadwoodTest : public TableTest {
protected:
    // Builds hand, counter and button, wires them together, and deals last. The driver is made
    // current before any of them exists, and both the hand and the counter end up in its list of
    // resettables. The player passed in decides whether the counter drives the button: the human's
    // does, the opponent's does not.
    Hand* SetUpHand(const std::vector<std::string>& cards, FakePlayer* player) {
        ITableDriver::SetCurrent(&driver);
        hand = MakeHand("Hand", {0, -650}, 1000);
        deadwood = hand->gameObject()->AddComponent<Deadwood>();
        button = Rect("Knock", canvas, {300, -300}, {200, 80})->AddComponent<FakeButton>();
        deadwood->m_Hand = hand;
        deadwood->set_WinGameBtn(button);
        hand->Init();
        deadwood->Init();
        hand->set_playerOfThisHand(player);
        driver.humanHand = hand;
        dealt = Deal(hand, cards);
        hand->UnlockHand();
        return hand;
    }
    Hand* hand = nullptr;
    Deadwood* deadwood = nullptr;
    FakeButton* button = nullptr;
    std::vector<Card*> dealt;
};

TEST_F(DeadwoodTest, KnockCasesOfElevenCards) {
    struct Case {
        std::vector<std::string> cards;
        int deadwood, knockScore;
        WinType type;
        bool canWin;
    };
    // The type names the best win the discard allows, even when it is out of reach: with 9S, 3D
    // and JD loose the type is still Knock, but 22 - 10 = 12 is over the limit, so canWin is
    // false.
    const std::vector<Case> cases = {
        // Melds cover nine; Four and King loose: 14, throwing the King leaves 4.
        {{"3C", "4C", "5C", "7D", "7H", "7S", "9H", "10H", "JH", "4S", "KD"}, 14, 4, WinType::Knock, true},
        // Ten and Jack loose: 20, the limit 10 itself is allowed.
        {{"3C", "4C", "5C", "7D", "7H", "7S", "2H", "3H", "4H", "10S", "JD"}, 20, 10, WinType::Knock, true},
        // Nine, Three and Jack loose: 22, knock score 12.
        {{"2H", "3H", "4H", "5H", "6H", "KC", "KD", "KH", "9S", "3D", "JD"}, 22, 12, WinType::Knock, false},
        // One loose card: gin.
        {{"3C", "4C", "5C", "7D", "7H", "7S", "9H", "10H", "JH", "QH", "KD"}, 10, 0, WinType::Gin, true},
        // Everything melded: big gin.
        {{"3C", "4C", "5C", "7D", "7H", "7S", "9H", "10H", "JH", "QH", "KH"}, 0, 0, WinType::BigGin, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deadwood);
        // The framework runs SetUp once per test, not per case, so the engine is reset and the
        // table rebuilt here. Otherwise the previous case's hand, counter and button would still
        // be around.
        Engine::ResetForTests();
        TableTest::SetUp();
        SetUpHand(c.cards, &human);
        EXPECT_EQ(hand->GetDeadwoodScore(), c.deadwood);
        EXPECT_EQ(deadwood->lastKnockAnalysis().knockScore, c.knockScore);
        EXPECT_EQ(deadwood->GetWinType(), c.type);
        EXPECT_EQ(hand->CanWinThisGame(), c.canWin);
        // It is the human's live turn in these cases, so the button's visibility must equal the
        // permission to win.
        EXPECT_EQ(button->shown, c.canWin);
        EXPECT_EQ(button->preparedType, c.type);
        EXPECT_EQ(button->preparedScore, c.knockScore);
    }
}

// One point is far below the limit, so the refusal comes from the card count: a knock needs an
// eleventh card to throw.
TEST_F(DeadwoodTest, TenCardsNeverKnock) {
    SetUpHand({"3C", "4C", "5C", "7D", "7H", "7S", "9H", "10H", "JH", "AD"}, &human);
    EXPECT_EQ(hand->GetDeadwoodScore(), 1);
    EXPECT_FALSE(hand->CanWinThisGame());
    EXPECT_FALSE(button->shown);
}

// A new opportunity is counted when the button goes from hidden to shown. Further refreshes leave
// the count at 1; running out of time hides the button, and getting the turn back counts a second
// one.
TEST_F(DeadwoodTest, OnlyTheHumansLiveTurnShowsTheButtonAndOnlyOnceAsNew) {
    SetUpHand({"3C", "4C", "5C", "7D", "7H", "7S", "9H", "10H", "JH", "4S", "KD"}, &human);
    EXPECT_TRUE(button->shown);
    EXPECT_EQ(button->newOpportunities, 1);
    deadwood->RefreshDeadwoodPoints();
    deadwood->RefreshDeadwoodPoints();
    EXPECT_EQ(button->newOpportunities, 1);
    driver.timeOver = true;
    deadwood->RefreshDeadwoodPoints();
    EXPECT_FALSE(button->shown);
    EXPECT_TRUE(deadwood->canWin);  // what the AI and the guidance read
    driver.timeOver = false;
    deadwood->RefreshDeadwoodPoints();
    EXPECT_EQ(button->newOpportunities, 2);
}

TEST_F(DeadwoodTest, TheCardTakenFromThePileCannotBeTheKnockDiscard) {
    // Gin by throwing the Queen of clubs, but that card came from the discard pile this turn.
    SetUpHand({"3C", "4C", "5C", "7D", "7H", "7S", "9H", "10H", "JH", "QH", "QC"}, &human);
    Card* queen = hand->GetCardFromHand(11);
    ASSERT_TRUE(queen);
    human.takenFromDiscardPile = queen;
    // The taken card is set after the deal, so the analysis has to be run again to see it.
    deadwood->RefreshDeadwoodPoints();
    EXPECT_EQ(deadwood->GetWinType(), WinType::Knock);
    // With the Queen of clubs barred, throwing QH keeps the run 9H to JH and leaves QC, worth ten,
    // as deadwood. That is exactly the limit, so the gin becomes a knock.
    EXPECT_EQ(deadwood->lastKnockAnalysis().knockScore, 10);
    // The hint never points at it either.
    EXPECT_NE(hand->ShowHint(), queen);
}

TEST_F(DeadwoodTest, TheComputersCounterLeavesTheButtonAlone) {
    SetUpHand({"3C", "4C", "5C", "7D", "7H", "7S", "9H", "10H", "JH", "4S", "KD"}, &opponent);
    // The count is taken after setup, so the check concerns just the refresh that follows. The
    // unchanged prepared type shows that SetWinType was not called at all for the opponent.
    const int shows = button->shows;
    deadwood->RefreshDeadwoodPoints();
    EXPECT_TRUE(deadwood->canWin);
    EXPECT_EQ(button->shows, shows);
    EXPECT_EQ(button->preparedType, WinType::Unknown);
}

TEST_F(DeadwoodTest, ResetAndRegistration) {
    SetUpHand({"3C", "4C", "5C", "9D"}, &human);
    EXPECT_EQ(button->inits, 1);
    EXPECT_NE(std::find(driver.resettables.begin(), driver.resettables.end(), deadwood), driver.resettables.end());
    EXPECT_NE(std::find(driver.resettables.begin(), driver.resettables.end(), hand), driver.resettables.end());
    deadwood->ResetState();
    EXPECT_EQ(button->resets, 1);
    // Resetting the counter does not empty the hand: the Nine is still loose, so the points stay
    // 9.
    EXPECT_EQ(deadwood->deadwoodPoints, 9);
}

// 9D and KS are loose. The first label appears at once, the second after half a second, and the
// callback comes half a second after that. Each 0.55 s step passes one such wait with a little to
// spare.
TEST_F(DeadwoodTest, ScoreAnimationLabelsEachDeadwoodCardHalfASecondApart) {
    SetUpHand({"3C", "4C", "5C", "9D", "KS"}, &human);
    GameObject* prefab = Rect("ScoreLabel", canvas, {0, 0}, {50, 50});
    prefab->AddComponent<Label>();
    prefab->SetActive(false);
    deadwood->m_ScorePrefab = prefab;
    int finished = 0;
    hand->RunDeadwoodScoreAnimation(Draggable::Action::Bind(this, "done", [&] { ++finished; }));
    // The hand takes no pointer input while the labels run, so no card can be moved during the
    // count.
    EXPECT_FALSE(hand->canvasGroup()->blocksRaycasts());
    ASSERT_EQ(deadwood->scoreAnimations.size(), 1u);
    Engine::StepSeconds(0.55f);
    ASSERT_EQ(deadwood->scoreAnimations.size(), 2u);
    EXPECT_EQ(finished, 0);
    Engine::StepSeconds(0.55f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(deadwood->deadwoodPoints, 19);
    EXPECT_TRUE(hand->canvasGroup()->blocksRaycasts());  // unlocked after the callback
    std::vector<int> scores;
    for (auto& l : deadwood->scoreAnimations) scores.push_back(l->GetComponent<Label>()->score);
    // Labels carry the value of their own card, 9 and then 10, not a running total. The total of
    // 19 is in deadwoodPoints.
    EXPECT_EQ(scores, (std::vector<int>{9, 10}));
}

}  // namespace
}  // namespace gin::tabletest
