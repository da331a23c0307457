// The computer's seat on the headless table with the real stock and the match driver: it reads the
// table, draws from the pile it names, throws the chosen card (at once or after lifting it),
// declares through the driver, and keeps its knock memory for one round.
#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/ai/BotMedium.h"
#include "game/match/GinGameManager.h"
#include "tests/game/ai/BotTestKit.h"
#include "tests/game/cards/StockTestKit.h"

namespace gin::tabletest {
namespace {

using bottest::Data;

// A null card becomes "none", so a failed comparison prints a readable name instead of crashing.
std::string Name(const Card* c) { return c ? test::Name(c->ToPlain()) : "none"; }

// Notes each declaration and leaves the table alone, so after a gin or a pass the hands are
// exactly as the computer left them.
class RecordingDriver : public IBotMatchDriver {
public:
    std::vector<std::string> calls;
    void OnPass() override { calls.push_back("pass"); }
    void OnKnock(int score) override { calls.push_back("knock " + std::to_string(score)); }
    void OnGin() override { calls.push_back("gin"); }
    void OnBigGin() override { calls.push_back("big gin"); }
};

class BotMediumTest : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        // The preference is written before the settings are reset, so that the next read picks it
        // up and not a level kept from before.
        engine::PlayerPrefs::SetInt(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY, 3);
        AIDifficultySettings::ResetForTests();
        gm = &GinGameManager::ResetInstance();
        // The manager owns both players; me and bot are borrowed and become invalid when it lets
        // them go.
        me = gm->AddPlayer(std::make_unique<Player>(deck, pile));
        bot = static_cast<BotMedium*>(gm->AddPlayer(std::make_unique<BotMedium>(deck, pile)));
        bot->matchDriver = &recorder;
        humanHand->set_playerOfThisHand(me);
        botHand->set_playerOfThisHand(bot);
        gm->InitGameData(humanHand, botHand, deck, pile, nullptr);
        humanHand->RegisterCardDealtCallback(&deck->OnCardDealtCB);
        botHand->RegisterCardDealtCallback(&deck->OnCardDealtCB);
        steering.rounds = 7;
    }
    // The preference would outlast the test, so it is deleted and the level read from it is
    // dropped. The base class clears the table last.
    void TearDown() override {
        ITableDriver::SetCurrent(nullptr);
        engine::PlayerPrefs::DeleteKey(AIDifficultySettings::PREF_KEY_AI_DIFFICULTY);
        AIDifficultySettings::ResetForTests();
        StockTest::TearDown();
    }

    // Deals prepared hands and up-card, then makes it the computer's turn in `phase`.
    void Deal(const std::string& botCards, const std::string& upCard, GamePhase phase) {
        // The human hand is the same in every deal: the runs 2C 3C 4C and the three eights are
        // melded, two kings and two queens are left over. Bot hands and up-cards must not repeat
        // any of these cards.
        steering.humanHand = Data("2C 3C 4C 8C 8D 8H KS KH QC QS");
        steering.opponentHand = Data(botCards);
        steering.upCard = Data(upCard).front();
        ASSERT_TRUE(deck->ResetState(11));
        gm->set_gamePhase(GamePhase::CardsDealing);
        deck->DealCards({humanHand, botHand});
        // The cards fly while being dealt, so the turn is handed over only after they have landed
        // and the up-card is confirmed.
        Settle(8.0f);
        ASSERT_EQ(Name(pile->GetTopCard()), upCard);
        gm->set_currentPlayer(bot);
        gm->set_gamePhase(phase);
    }

    GinGameManager* gm = nullptr;
    Player* me = nullptr;
    BotMedium* bot = nullptr;
    RecordingDriver recorder;
};

TEST_F(BotMediumTest, AWholeTurnTakesTheUpCardAndThrowsTheHighestSingle) {
    // The 9H completes the nines; afterwards JD QD pair up and 7S is the highest single.
    Deal("4H 5H 6H 9C 9D 9S JD QD 2S 7S", "9H", GamePhase::TakeCard);
    // The computer names the pile here and TakeCard then draws from it. The cast in the check
    // turns the pile into the same interface pointer, so the two can be compared.
    ITakeCard* chosen = bot->GetPile();
    EXPECT_EQ(chosen, static_cast<ITakeCard*>(pile));
    Card* taken = bot->TakeCard(chosen);
    Settle();
    EXPECT_EQ(Name(taken), "9H");
    EXPECT_EQ(botHand->GetCardsFromZone().size(), 11u);

    gm->set_gamePhase(GamePhase::Discard);
    bot->Discard();
    Settle(2.0f);  // a lifted card waits 0.45 s, then flies 0.33 s
    EXPECT_EQ(Name(pile->GetTopCard()), "7S");
    EXPECT_EQ(botHand->GetCardsFromZone().size(), 10u);
    EXPECT_FALSE(bot->inAction());
    // After the throw JD, QD and 2S remain, 22 points of deadwood. That is over the knock limit of
    // 10, so nothing may be declared.
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(BotMediumTest, AWinningHandDeclaresThroughTheDriver) {
    Deal("4H 5H 6H 9C 9D 9S JD QD KD 7S", "9H", GamePhase::TakeCard);
    bot->TakeCard(bot->GetPile());
    Settle();
    gm->set_gamePhase(GamePhase::Discard);
    // With the 9H the melds are 4H 5H 6H, four nines and JD QD KD. Only 7S is left over, so
    // throwing it would leave ten melded cards: gin.
    bot->Discard();
    Settle();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"gin"});
    EXPECT_EQ(botHand->GetCardsFromZone().size(), 11u) << "the driver throws the last card";
}

TEST_F(BotMediumTest, TheUpCardOfferTakesOrPasses) {
    Deal("4H 5H 6H 9C 9D 9S JD QD 2S 7S", "9H", GamePhase::PassTakeDiscard);
    // Taking the up-card goes straight to the hand; only a pass is reported to the driver, so the
    // list stays empty here.
    bot->PassOrTake();
    Settle();
    EXPECT_EQ(botHand->GetCardsFromZone().size(), 11u);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_GT(bot->score, 0);

    // Strong melds, little deadwood and an unrelated up-card: passed.
    Deal("9D 10D JD QD 9S 10S JS AH 3S 5C", "6S", GamePhase::PassTakeDiscard);
    // Both runs are complete and AH, 3S and 5C add up to only 1 + 3 + 5 = 9. The 6S joins none of
    // them, so the hand stays at ten cards.
    bot->PassOrTake();
    Settle();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"pass"});
    EXPECT_EQ(botHand->GetCardsFromZone().size(), 10u);
}

TEST_F(BotMediumTest, AnInterferenceRoundStoresItsLevelAndTheRoundResetClearsTheKnockMemory) {
    bottest::FakeRoundMemory memory;
    memory.level = AIDifficultyLevel::Extreme;
    // Starts from the real table's steering and overrides three fields. It refers to the local
    // memory, so the bot must not read its steering after this test body ends.
    bot->steeringReader = [&] {
        BotSteering s = BotMedium::ReadTableSteering();
        s.isInterferenceEnabled = true;
        s.interferenceSource = InterferenceSourceType::WinRate;
        s.roundMemory = &memory;
        return s;
    };
    Deal("4H 5H 6H 9C 9D 9S JD QD 2S 7S", "9H", GamePhase::TakeCard);
    bot->TakeCard(deck);
    Settle();
    gm->set_gamePhase(GamePhase::Discard);
    bot->Discard();
    Settle(2.0f);
    // The level stored in the round memory has replaced the one from the preference in the course
    // of the turn.
    EXPECT_EQ(AIDifficultySettings::Current(), AIDifficultyLevel::Extreme);
    EXPECT_EQ(botHand->GetCardsFromZone().size(), 10u);

    // All three values are moved away from their starting state, so the checks after ResetState
    // cannot pass by chance.
    bot->knockMemory.deadwoodReductionCount = 3;
    bot->knockMemory.isFirstTimeCanKnock = false;
    bot->knockMemory.m_CurrentKnockProbability = 80;
    EXPECT_EQ(bot->GetCurrentKnockProbability(), 80);
    bot->ResetState();
    EXPECT_EQ(bot->knockMemory.deadwoodReductionCount, 0);
    EXPECT_TRUE(bot->knockMemory.isFirstTimeCanKnock);
    EXPECT_EQ(bot->GetCurrentKnockProbability(), 35);
}

TEST_F(BotMediumTest, TheTableIsReadAsTheDecisionsSeeIt) {
    Deal("4H 5H 6H 9C 9D 9S JD QD 2S 7S", "9H", GamePhase::TakeCard);
    bot->TakeCard(pile);
    Settle();
    // The flag decides whether the card drawn this turn is reported: false hides it, true fills
    // takenCard.
    const BotTable draw = bot->ReadTable(false);
    EXPECT_FALSE(draw.takenCard.has_value()) << "the draw decisions see no card of this turn";
    const BotTable table = bot->ReadTable(true);
    ASSERT_TRUE(table.takenCard.has_value());
    EXPECT_EQ(test::Name(*table.takenCard), "9H");
    EXPECT_FALSE(table.takenFromStock);
    EXPECT_EQ(table.bot.Count(), 11);
    ASSERT_TRUE(table.human.has_value());
    // Two kings and two queens at 10 points each; the melded cards count nothing.
    EXPECT_EQ(table.human->GetDeadwoodPoints(), 40);
    // The up-card was the only card on the pile and is now in the computer's hand.
    EXPECT_TRUE(table.discardPile.empty());
    EXPECT_EQ(static_cast<int>(table.stock.size()), deck->GetCardsCount());
    // The front of the list must be the card the deck gives out next, or decisions that look ahead
    // would read the stock from the wrong end.
    EXPECT_EQ(test::Name(table.stock.front()), Name(CardsHolder::GetFirstAvailableCardFromDeck(deck->transform())));
}

}  // namespace
}  // namespace gin::tabletest
