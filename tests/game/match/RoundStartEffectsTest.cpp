// The effects at the start of a round: the one-time prop gifts and the review offer.
#include "game/data/GameData.h"
#include "game/match/RoundStartEffects.h"
#include "tests/game/cards/StockTestKit.h"

namespace gin::tabletest {
namespace {

TEST_F(StockTest, RoundStartGrantsThePropGiftsOnceAndOffersTheReviewAfterFifteenWins) {
    // The three flags live in PlayerPrefs and outlast a test, so one left over from an earlier run
    // would suppress its gift or the review.
    PlayerPrefs::DeleteKey(Deck::kFirstAddCardTrackerKey);
    PlayerPrefs::DeleteKey(Deck::kFirstAddUnDoKey);
    PlayerPrefs::DeleteKey(Deck::kReviewPanelKey);
    GameData data;
    data.InitWithEmptyData();
    ASSERT_TRUE(data.reportData);
    data.reportData->WinCount_Rounds = 15;
    GameData::SetCurrent(&data);
    int reviewOpened = 0;
    // The callback is static and captures a local by reference, so it must be cleared before the
    // test returns.
    Deck::OpenReviewPanelCB = [&reviewOpened] { ++reviewOpened; };

    DealRound(61);
    RunRoundStartEffects(false);
    ASSERT_TRUE(data.propData);
    EXPECT_EQ(data.propData->GetPropValue(Prop::prop_cardtracker), 2);
    EXPECT_EQ(data.propData->GetPropValue(Prop::prop_undo), 2);
    EXPECT_EQ(reviewOpened, 1);
    // The second deal repeats the same effects with the flags now set, so the values have to stay
    // at 2 and 1.
    pile->ClearDiscardPile();
    DealRound(62);
    RunRoundStartEffects(false);
    EXPECT_EQ(data.propData->GetPropValue(Prop::prop_cardtracker), 2) << "once per installation";
    EXPECT_EQ(data.propData->GetPropValue(Prop::prop_undo), 2);
    EXPECT_EQ(reviewOpened, 1) << "the review is offered once";

    // GameData is a local here; the global pointer to it has to go before the object does.
    GameData::SetCurrent(nullptr);
    Deck::OpenReviewPanelCB = nullptr;
    for (const char* key : {Deck::kFirstAddCardTrackerKey, Deck::kFirstAddUnDoKey, Deck::kReviewPanelKey})
        PlayerPrefs::DeleteKey(key);
}

}  // namespace
}  // namespace gin::tabletest
