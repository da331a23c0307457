// The stock's wrong-move guidance: the tip bubble, the rings, the frame pulse, the idle timeouts,
// and their silence in the very first round of all.
#include "tests/game/cards/StockTestKit.h"

namespace gin::tabletest {
namespace {

// Adds a tip bubble and a pass-button frame to the base table and hands them to the deck. The base
// SetUp has to run first, because canvas and deck are used straight after it. Both objects start
// inactive, so a test that finds one active knows the guidance switched it on.
class StockGuidanceTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        tip = Rect("Tips", canvas, {0, 200}, {400, 100});
        tipGroup = tip->AddComponent<CanvasGroup>();
        tipText = Rect("TipText", tip, {0, 0}, {400, 100})->AddComponent<Text>();
        tip->SetActive(false);
        passFrame = Rect("PassKuang", canvas, {0, -300}, {200, 80})->AddComponent<Image>();
        passFrame->gameObject()->SetActive(false);
        deck->m_ObjTips = tip;
        deck->m_CanvasGroup = tipGroup;
        deck->m_TipsText = tipText;
        deck->m_ImgPassBtnKuang = passFrame;
    }
    GameObject* tip = nullptr;
    CanvasGroup* tipGroup = nullptr;
    Text* tipText = nullptr;
    Image* passFrame = nullptr;
};

TEST_F(StockGuidanceTest, NothingShowsInTheVeryFirstRoundAndItsClearKeepsTheEffects) {
    DealRound(31);
    // A round count of 1 is what silences the guidance. The phase below and the dealt cards would
    // otherwise let the first scenario show its tip.
    steering.rounds = 1;
    driver.phase = GamePhase::PassTakeDiscard;
    deck->TriggerScenario1Guidance(true);
    deck->TriggerScenario2Guidance(true);
    deck->TriggerScenario3Guidance(humanHand->GetCardsFromZone().front());
    deck->TriggerScenario4Guidance(nullptr);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(passFrame->gameObject()->activeSelf());

    // A tip left from before stays through an ordinary clear; only the tutorial's clear ends it.
    steering.rounds = 2;
    deck->TriggerScenario1Guidance(false);
    ASSERT_TRUE(tip->activeSelf());
    // Back to the first round with the tip still showing, so the two clears below differ only in
    // their argument.
    steering.rounds = 1;
    deck->ClearAllGuidanceEffects(false);
    EXPECT_TRUE(tip->activeSelf());
    deck->ClearAllGuidanceEffects(true);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_FALSE(passFrame->gameObject()->activeSelf());
}

TEST_F(StockGuidanceTest, ASecondTipChangesTheTextWithoutANewFade) {
    DealRound(32);
    deck->ShowGuidanceTip("first", false);
    // Gives the fade time to finish, so alpha is 1 before the second tip arrives. No time passes
    // after that tip, so a fade restarted from 0 would be visible in the alpha.
    Settle(1.0f);
    ASSERT_TRUE(tip->activeSelf());
    EXPECT_FLOAT_EQ(tipGroup->alpha(), 1.0f);
    deck->ShowGuidanceTip("second", false);
    EXPECT_EQ(tipText->text(), "second");
    EXPECT_FLOAT_EQ(tipGroup->alpha(), 1.0f) << "no fade from 0 again";
}

TEST_F(StockGuidanceTest, PassOrTakeGuidanceNeedsAnUpCard) {
    driver.phase = GamePhase::PassTakeDiscard;
    // No round has been dealt yet. The same call after DealRound shows both the tip and the frame,
    // so the missing up card is the sole difference.
    deck->TriggerScenario1Guidance(true);
    EXPECT_FALSE(tip->activeSelf()) << "an empty discard pile";
    DealRound(33);
    deck->TriggerScenario1Guidance(true);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_TRUE(passFrame->gameObject()->activeSelf());
}

TEST_F(StockGuidanceTest, IdleDiscardGuidanceRepeatsEveryEightSecondsUntilThePhaseChanges) {
    DealRound(34);
    driver.phase = GamePhase::Discard;
    // Started once; the later tips come from the timer repeating itself. Checks fall half a second
    // around the due times: nothing at 7.5 s, a tip by 8.5 s and another by 17 s.
    deck->CheckAndStartGuidanceTimer();
    Settle(7.5f);
    EXPECT_FALSE(tip->activeSelf());
    Settle(1.0f);
    EXPECT_TRUE(tip->activeSelf()) << "shown after 8 s idle";
    deck->HideGuidanceTip();
    Settle(8.5f);
    EXPECT_TRUE(tip->activeSelf()) << "and again 8 s later";
    deck->HideGuidanceTip();
    // A third tip would be due at 24 s and the wait runs to 25.5 s, so its absence comes from the
    // changed phase.
    driver.phase = GamePhase::TakeCard;
    Settle(8.5f);
    EXPECT_FALSE(tip->activeSelf()) << "the phase moved on";
}

TEST_F(StockGuidanceTest, ShakesReturnThePilesHomeEvenWhenRepeated) {
    DealRound(35);
    // Read before the first shake. The second one starts while the piles may be displaced, and
    // taking that position as home would leave them shifted for good.
    const Vector3 home = stockRoot->transform()->localPosition();
    deck->Shake();
    Settle(0.2f);
    deck->Shake();  // while the first still runs
    Settle(1.0f);
    EXPECT_EQ(stockRoot->transform()->localPosition(), home);
    const Vector3 pileHome = pile->transform()->localPosition();
    pile->Shake();
    Settle(0.2f);
    pile->Shake();
    Settle(1.0f);
    EXPECT_EQ(pile->transform()->localPosition(), pileHome);
}

TEST_F(StockGuidanceTest, CardSymbols) {
    // A null card gives a question mark instead of failing. The other cases show that the symbol
    // carries the rank without the suit, with 10 written as two characters.
    EXPECT_EQ(Deck::GetCardSymbolText(nullptr), "?");
    const struct {
        const char* card;
        const char* symbol;
    } cases[] = {{"AC", "A"}, {"10D", "10"}, {"2H", "2"}, {"JS", "J"}, {"QC", "Q"}, {"KH", "K"}};
    for (const auto& c : cases) EXPECT_EQ(Deck::GetCardSymbolText(MakeCard(c.card, canvas)), c.symbol) << c.card;
}

}  // namespace
}  // namespace gin::tabletest
