// The result panels through the match driver on the headless table, with the real panel manager
// and the packaged templates: the settlement sequence, the round result's count and countdown,
// the tie panel, the match end and its hand-over to a new match, the leave confirmation; taps
// go through injected input on the panels' named buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fs/Paths.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"
#include "engine/testing/TestInput.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/sdk/ads/AdsPlayMgr.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Hand.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/DataServices.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"
#include "game/data/GinGameSaveData.h"
#include "game/data/UIDataModule.h"
#include "game/data/UIID.h"
#include "game/debug/HeadlessTable.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "game/rules/CardList.h"
#include "game/cards/CardsArea.h"
#include "game/ui/match/GameEndPanel.h"
#include "game/ui/match/MatchPanelsUI.h"
#include "game/ui/match/ResultPanelServices.h"
#include "game/ui/match/RoundOverPanel.h"
#include "game/ui/match/RoundResultPanel.h"
#include "game/ui/match/TableComponents.h"
#include "tests/game/rules/CardText.h"

namespace gin {
namespace {

using testcards::Ids;

// Colour and value are derived from the id, so the three fields of a saved card cannot disagree.
// Only the computer's hand is saved with `reversed` set.
CardSaveData Saved(int id, bool reversed = false) {
    const CardData d = CardDataOfId(id);
    return CardSaveData(id, static_cast<int>(d.color), static_cast<int>(d.value), reversed, false);
}

// `mover` holds eleven cards in its discard phase (its last card drawn from the stock); the
// stock holds `stockLeft` cards and the pile the rest.
GinGameSaveData DiscardPhaseRecord(int mover, const std::vector<int>& moverCards, const std::vector<int>& other,
                                   int humanScore, int stockLeft, int botScore) {
    // The record stores the hands by seat, not by mover, so the two lists are assigned to the
    // seats here and the code below can stay the same for both movers.
    const std::vector<int>& human = mover == kHumanSeat ? moverCards : other;
    const std::vector<int>& computer = mover == kHumanSeat ? other : moverCards;
    GinGameSaveData r;
    r.InitWithEmptyData();
    r.isNewGame = false;
    r.gamePhase = static_cast<int>(GamePhase::Discard);
    r.bidPointsToWin = 100;
    r.playerStarts = true;
    r.indexOfCurrentPlayer = mover == kHumanSeat ? 0 : 1;
    r.gameRandomSeed = 500000;
    // The stock is stored as a seed and a count, not as cards, and its seed repeats the record's
    // own `gameRandomSeed`.
    r.deck = std::make_shared<DeckSaveData>(500000, stockLeft);
    r.thisPlayerHand = std::make_shared<HandSaveData>();
    r.otherPlayerHand = std::make_shared<HandSaveData>();
    r.discardPile = std::make_shared<DiscardPileSaveData>();
    for (int id : human) r.thisPlayerHand->cards.push_back(Saved(id));
    for (int id : computer) r.otherPlayerHand->cards.push_back(Saved(id, true));
    // Collects the ids that neither hand holds, in ascending order. The two hands must not share a
    // card, or one id would be in play twice.
    std::vector<int> used = human;
    used.insert(used.end(), computer.begin(), computer.end());
    std::vector<int> rest;
    for (int id = 1; id <= kDeckSize; ++id)
        if (std::find(used.begin(), used.end(), id) == used.end()) rest.push_back(id);
    // The stock keeps the last `stockLeft` of the remaining cards; the pile takes the others.
    for (std::size_t i = 0; i + static_cast<std::size_t>(stockLeft) < rest.size(); ++i)
        r.discardPile->cards.push_back(Saved(rest[i]));
    // Keeps the pile from being empty when the stock count covers the whole rest. With 52 cards,
    // 21 of them in the hands, 31 are left: a `stockLeft` of 31 makes the loop above add nothing,
    // while 0 sends all 31 to the pile.
    if (r.discardPile->cards.empty()) r.discardPile->cards.push_back(Saved(rest.front()));
    r.thisPlayer = std::make_shared<PlayerSaveData>("me", humanScore, 0, false, mover == kHumanSeat, -1, false);
    r.otherPlayer = std::make_shared<PlayerSaveData>("Bot", botScore, 0, true, mover != kHumanSeat, -1, false);
    auto& moving = mover == kHumanSeat ? r.thisPlayer : r.otherPlayer;
    // The last entry of the mover's list counts as the card just drawn, so the order of the hand
    // constants matters. Taken from the stock, it may be thrown again at once, which the tie test
    // does.
    moving->cardOnActionID = moverCards.back();
    moving->lastCardIsTakenFromDeck = true;
    return r;
}

// The knock of one point: the human's melds take the computer's 5C as a layoff.
const std::vector<int> kKnocker = Ids({"2C", "3C", "4C", "5H", "5D", "5S", "9D", "10D", "JD", "4H", "KC"});
// The melds are 7S 8S 9S and the three tens, leaving 5C, 2D, AD and 2H. Against `kKnocker`, 5C is
// laid off and 2 + 1 + 2 = 5 points remain; the knocker throws KC and keeps 4H, so the knock wins
// 5 - 4 = 1. After a gin nothing is laid off and all 5 + 2 + 1 + 2 = 10 points count.
const std::vector<int> kDefender = Ids({"7S", "8S", "9S", "10H", "10S", "10C", "5C", "2D", "AD", "2H"});
// Nothing melds: nobody may declare.
const std::vector<int> kLoose = Ids({"KC", "QD", "JH", "9H", "7C", "5D", "3H", "AS", "KH", "QS", "JD"});
// Differs from `kKnocker` in one card, QD for 4H. QD extends the diamond run to four cards, so
// throwing KC leaves 3 + 3 + 4 melded cards and no deadwood.
const std::vector<int> kGinHand = Ids({"2C", "3C", "4C", "5H", "5D", "5S", "9D", "10D", "JD", "QD", "KC"});

// A null name keeps a panel out of `chain`, so the tests can compare the whole list without
// allowing for panels such as the mask.
const char* NameOf(int id) {
    switch (id) {
        case static_cast<int>(UIID::RoundOverPanel): return "RoundOver";
        case static_cast<int>(UIID::RoundResultPanel): return "RoundResult";
        case static_cast<int>(UIID::GameEndPanel): return "GameEnd";
        case static_cast<int>(UIID::TiePanel): return "Tie";
        case static_cast<int>(UIID::ConfirmPanel): return "Confirm";
        case static_cast<int>(UIID::BeforeGamingPanel): return "BeforeGaming";
        default: return nullptr;  // the mask and others are not part of the chain
    }
}

class ResultPanelsChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment variable wins over the path compiled in, so the same binary can run
        // against a source tree in another place.
        const char* dir = std::getenv("GIN_SOURCE_DIR");
        engine::Paths::SetPackagedDataPath(std::string(dir ? dir : GIN_SOURCE_DIR) + "/assets");
        engine::Startup::Init();
        ASSERT_TRUE(table.Build());
        vantor::RegisterUIComponents();
        RegisterTableComponents();
        // The panel table is static and outlives a test, so it is emptied before the paths and
        // panels are registered again.
        vantor::UIDataTable::ClearForTests();
        UIDataModule::InitUIPath();
        UIDataModule::RegisterAllPanel();
        InstallMatchPanels();
        data.InitWithEmptyData();
        // The global pointer refers to a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        GameData::SetCurrent(&data);
        gm = &GinGameManager::S();
        // The advert manager is a singleton. Requests left by an earlier test would break the
        // checks on the last tag and on the number of reward requests.
        vantor::AdsPlayMgr::S().requests.clear();
        vantor::AdsPlayMgr::S().rewardRequests.clear();
        events.clear();
        // Each event becomes one line: its name, then the values of its `type` and `item_id`
        // parameters in the order they come, as in "round_result_panel show -1". Other parameters
        // are dropped. The sink captures `this`, so TearDown has to remove it.
        vantor::CustomDataAnalysisTools::SetEventSink([this](const std::string& name, const auto& params) {
            std::string line = name;
            for (const auto& [k, v] : params)
                if (k == "type" || k == "item_id") line += " " + v;
            events.push_back(line);
        });
    }
    void TearDown() override {
        // The ranking is a local object of one test body, so the global pointer to it is dropped
        // before the rest is taken down.
        IResultRanking::SetCurrent(nullptr);
        ClientRemoteConfigMgr::S().SetRemoteValueSource(nullptr);
        DataServices::S().currentGameNumber = nullptr;
        vantor::CustomDataAnalysisTools::SetEventSink(nullptr);
        // The setting lives in the singleton; left on, it would grant the reward in a later test
        // that expects the panel to stay.
        vantor::AdsPlayMgr::S().grantRewards = false;
        UninstallMatchPanels();
        GameData::SetCurrent(nullptr);
        gm->ResetForTests();
        engine::Engine::ResetForTests();
        CardsHolder::ResetCardHolder();
        vantor::UIDataTable::ClearForTests();
        engine::Paths::SetPackagedDataPath("");
    }

    // Puts a hand-made record into the game data and lets the driver restore it, so a test starts
    // one action before the end of a round. The default scores of 0 keep a single knock or gin
    // from ending the match at 100 points; tests of the match end pass 99 or 90.
    void OpenDiscardPhase(int mover, const std::vector<int>& moverCards, const std::vector<int>& other, int humanScore = 0,
                          int stockLeft = 31, int botScore = 0) {
        data.ginRummySavedGame =
            std::make_shared<GinGameSaveData>(DiscardPhaseRecord(mover, moverCards, other, humanScore, stockLeft, botScore));
        // The game's own validation has to accept the record, with an empty string for no
        // complaint, so a bad card list shows up here and not as odd play later.
        ASSERT_EQ(GinGameManager::ValidateSaveData(*data.ginRummySavedGame), "");
        gm->OpenTableFromSave(100);
        // The human moves once the restore has finished; the computer's move is made before its
        // own delayed action.
        engine::Engine::StepSeconds(mover == kHumanSeat ? 0.5f : 0.05f, 0.01f);
    }

    // Steps the game by `seconds`, noting every chain panel as it opens and what the open panels show.
    void Run(float seconds) {
        // Observes after every step, because the panels are polled: one that opens and closes
        // between two looks would be missing from `chain`.
        for (float t = 0; t < seconds; t += kStep) {
            engine::Engine::Step(kStep);
            Observe();
        }
    }
    template <class F>
    bool RunUntil(F done, float limit) {
        // The condition is tested before each step, so one that already holds costs no game time,
        // and once more after the loop to count the last step. `limit` is in game seconds, not
        // real time.
        for (float t = 0; t < limit; t += kStep) {
            if (done()) return true;
            engine::Engine::Step(kStep);
            Observe();
        }
        return done();
    }
    // Compares the panels ready now with those of the previous look and copies the logs of the two
    // settlement panels. The copies outlive the panels, so a test can check them after a panel has
    // closed.
    void Observe() {
        std::vector<int> now;
        // Without a panel manager the list stays empty. A panel that is not ready yet is left out
        // and enters the chain on the step where it becomes ready.
        if (vantor::UIMgr* mgr = vantor::UIMgr::Current())
            for (auto* info : mgr->activePanelInfoList())
                if (info->isReady()) now.push_back(info->uiID());
        // Only the change from not open to open is noted, so a panel that stays up for many steps
        // appears once, and one that opens again later appears a second time.
        for (int id : now)
            if (std::find(open.begin(), open.end(), id) == open.end())
                if (const char* name = NameOf(id)) chain.push_back(name);
        open = now;
        // `steps()` returns the whole log so far, so the copies are rebuilt on each look instead
        // of appended to. Emoji steps go to their own list because the tests accept either of two
        // emojis, while the other steps must match exactly.
        if (auto* over = Panel<RoundOverPanel>(UIID::RoundOverPanel)) {
            overSteps.clear();
            emojis.clear();
            for (const std::string& step : over->steps()) (step.rfind("emoji ", 0) == 0 ? emojis : overSteps).push_back(step);
        }
        // Both lists are replaced with the panel's full logs. They keep their last state after the
        // panel has closed, and stay empty if it never logged anything.
        if (auto* result = Panel<RoundResultPanel>(UIID::RoundResultPanel)) {
            pieces = result->flownPieces();
            countdown = result->countdownShown();
        }
    }
    template <class P>
    static P* Panel(UIID id) {
        // Null stands for no manager or no panel of type `P` under this id, which the tests read
        // as "not open". Look the panel up again after stepping, as it may have closed meanwhile.
        vantor::UIMgr* mgr = vantor::UIMgr::Current();
        return mgr ? dynamic_cast<P*>(mgr->FindPanel(id)) : nullptr;
    }
    // Returns false if the button is null or the injected tap fails. The steps until the input is
    // idle are not observed one by one, only their end state is.
    bool Tap(engine::Button* button) {
        if (!button || !engine::TestInput::Tap(button->gameObject())) return false;
        engine::TestInput::RunUntilIdle(kStep);
        Observe();
        return true;
    }
    // Matches the whole line, parameter values included, not a part of it.
    bool Has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
    // False when there is no round and when the round has ended. After a settlement the old round
    // is over, so true then means that the next one has been dealt.
    bool RoundRunning() const { return gm->GetRound() && !gm->GetRound()->IsOver(); }

    static constexpr float kStep = 0.02f;
    HeadlessTable table;
    GameData data;
    GinGameManager* gm = nullptr;
    // The panels that were ready at the previous look, needed to tell a newly opened panel from
    // one that was already there.
    std::vector<int> open;
    std::vector<std::string> chain, overSteps, emojis, events;
    std::vector<int> countdown;
    std::vector<int> pieces;
};

TEST_F(ResultPanelsChainTest, AHumansKnockSettlesCountsUpAndCountsDownToTheNextRound) {
    OpenDiscardPhase(kHumanSeat, kKnocker, kDefender);
    // Passes on the score the round's own check holds, so the test does not repeat the rules.
    gm->OnKnock(gm->GetRound()->check.knockScore);
    ASSERT_TRUE(RunUntil([&] { return Panel<RoundResultPanel>(UIID::RoundResultPanel) != nullptr; }, 20.0f));
    EXPECT_EQ(chain, (std::vector<std::string>{"RoundOver", "RoundResult"}));
    EXPECT_EQ(overSteps, (std::vector<std::string>{"layout", "layoff", "balls 2", "score +1", "travel -260"}))
        << "both deadwood rows keep cards; no bonus after a knock; the label travels left to the human";
    // Either emoji may be picked after a knock against the computer, so both names are accepted,
    // but exactly one has to be shown.
    ASSERT_EQ(emojis.size(), 1u);
    EXPECT_TRUE(emojis[0] == "emoji bot_10" || emojis[0] == "emoji bot_11") << emojis[0];
    ASSERT_FALSE(vantor::AdsPlayMgr::S().requests.empty());
    EXPECT_EQ(vantor::AdsPlayMgr::S().requests.back().tag, "RoundEnd") << "a round inside a match asks for the advert";
    EXPECT_TRUE(Has("round_result_panel show -1"));

    // Nothing is tapped here: the countdown alone has to start the next round, and the limit of
    // ten game seconds leaves room for its five.
    ASSERT_TRUE(RunUntil([&] { return RoundRunning(); }, 10.0f));
    // The single point won flies as one piece worth 1.
    EXPECT_EQ(pieces, (std::vector<int>{1}));
    EXPECT_EQ(countdown, (std::vector<int>{5, 4, 3, 2, 1}));
    // A panel that closes by itself reports `beidongclose`, one closed by its button
    // `zhudongclose`; the next test checks the other case.
    EXPECT_TRUE(Has("round_result_panel beidongclose -1"));
    EXPECT_EQ(Panel<RoundResultPanel>(UIID::RoundResultPanel), nullptr);
    EXPECT_EQ(gm->GetThisPlayer()->GetScore(), 1);
}

TEST_F(ResultPanelsChainTest, TheComputersGinShowsTheBonusAndTheNextRoundButtonStartsTheRoundAtOnce) {
    OpenDiscardPhase(kComputerSeat, kGinHand, kDefender);
    // The restore was stepped for only 0.05 s, so the declaration is made here before the
    // computer's own delayed move.
    gm->OnGin();
    ASSERT_TRUE(RunUntil([&] { return Panel<RoundResultPanel>(UIID::RoundResultPanel) != nullptr; }, 20.0f));
    EXPECT_EQ(chain, (std::vector<std::string>{"RoundOver", "RoundResult"}));
    // The total includes the gin bonus of 25. With the defender's ten points of deadwood it is 35,
    // which the panel shows as +10, then +25, then merged to +35. The check for more than 25 makes
    // sure that the first part is not zero.
    const int score = gm->settlementData().totalScore;
    ASSERT_GT(score, 25);
    EXPECT_EQ(overSteps, (std::vector<std::string>{"layout", "balls 1", "score +" + std::to_string(score - 25), "bonus +25",
                                                   "merge +" + std::to_string(score), "travel 260"}))
        << "no layoff after a gin; only the human's deadwood ball flies; the label travels right";
    ASSERT_EQ(emojis.size(), 1u);
    EXPECT_TRUE(emojis[0] == "emoji bot_6" || emojis[0] == "emoji bot_7") << emojis[0];

    auto* result = Panel<RoundResultPanel>(UIID::RoundResultPanel);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->m_ObjOpponentGin->activeSelf());
    EXPECT_FALSE(result->m_ObjPlayerGin->activeSelf());
    // Moves into the running count, so the tap has to cut it short and not merely follow it.
    Run(0.8f);  // into the count
    ASSERT_TRUE(Tap(result->m_NextGameBtn.get()));
    EXPECT_TRUE(Has("round_result_panel zhudongclose -1"));
    Run(0.1f);
    // The panel is looked up again, since `result` must not be used once it has closed.
    EXPECT_EQ(Panel<RoundResultPanel>(UIID::RoundResultPanel), nullptr);
    EXPECT_TRUE(RunUntil([&] { return RoundRunning(); }, 5.0f));
    // Checked after the new round has started: closing by the button must not be reported as
    // closing by itself as well.
    EXPECT_FALSE(Has("round_result_panel beidongclose -1"));
}

TEST_F(ResultPanelsChainTest, AnEmptyStockEndsInTheTiePanelWhoseButtonStartsTheNextRound) {
    // A stock of 0 sends all the undealt cards to the pile.
    OpenDiscardPhase(kHumanSeat, kLoose, kDefender, 0, 0);
    // Throws JD, the last card of the list and so the one just drawn. With nothing left to draw
    // and no declaration the round ends without a winner.
    gm->TryDiscardCard(table.humanHand->GetCardFromHand(kLoose.back()));
    ASSERT_TRUE(RunUntil([&] { return Panel<TiePanel>(UIID::TiePanel) != nullptr; }, 10.0f));
    // The full list has one entry, so neither the settlement nor the round result opened on the
    // way.
    EXPECT_EQ(chain, (std::vector<std::string>{"Tie"}));
    ASSERT_FALSE(vantor::AdsPlayMgr::S().requests.empty());
    EXPECT_EQ(vantor::AdsPlayMgr::S().requests.back().tag, "RoundTie");
    ASSERT_TRUE(Tap(Panel<TiePanel>(UIID::TiePanel)->m_CloseBtn.get()));
    EXPECT_TRUE(RunUntil([&] { return RoundRunning() && !Panel<TiePanel>(UIID::TiePanel); }, 5.0f));
}

TEST_F(ResultPanelsChainTest, TheMatchEndingKnockHandsOverToTheGameEndPanelAndContinueStartsANewMatch) {
    // The first match ends while the remote switch spares it the round-end advert.
    ClientRemoteConfigMgr::S().SetRemoteValueSource([](const std::string& key) {
        return key == "firstgameintercontrl" ? std::string("1") : std::string();
    });
    // Makes the game report match number 2 for the advert decision; TearDown removes the function
    // again.
    DataServices::S().currentGameNumber = [] { return 2; };
    // 99 points plus the one point of this knock reach exactly the 100 the match is played to.
    OpenDiscardPhase(kHumanSeat, kKnocker, kDefender, 99);
    // The counter belongs to a singleton and may carry matches of earlier tests, so only its
    // change is checked.
    const int gamesBefore = GinPlayerManager::S().totalGamesPlayed;
    gm->OnKnock(gm->GetRound()->check.knockScore);
    ASSERT_TRUE(RunUntil([&] { return Panel<GameEndPanel>(UIID::GameEndPanel) != nullptr; }, 30.0f))
        << testing::PrintToString(chain) << " " << testing::PrintToString(events);
    // Gives the round result time to close, as the wait above stops at the first step that finds
    // the game end panel.
    Run(0.1f);
    EXPECT_EQ(chain, (std::vector<std::string>{"RoundOver", "RoundResult", "GameEnd"}));
    EXPECT_EQ(Panel<RoundResultPanel>(UIID::RoundResultPanel), nullptr) << "the game end panel closed the round result";
    // The round result did open, as the chain shows, so an empty list means that it showed no
    // number, not that it was never looked at.
    EXPECT_TRUE(countdown.empty()) << "no countdown at the match end";
    for (const auto& request : vantor::AdsPlayMgr::S().requests) EXPECT_NE(request.tag, "RoundEnd");
    EXPECT_TRUE(Has("round_result_panel gameend_show -1"));
    EXPECT_TRUE(Has("round_result_panel gameend_beidongclose -1"));

    auto* end = Panel<GameEndPanel>(UIID::GameEndPanel);
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->playerWonThisMatch());
    EXPECT_EQ(end->m_TextPlayerScore->text(), "100");
    EXPECT_TRUE(end->m_WinGroup->activeSelf());
    EXPECT_FALSE(end->m_LoseGroup->activeSelf());
    ASSERT_TRUE(Tap(end->m_BtnConfirm.get()));
    EXPECT_TRUE(RunUntil([&] { return RoundRunning() && !Panel<GameEndPanel>(UIID::GameEndPanel); }, 10.0f));
    EXPECT_EQ(gm->GetThisPlayer()->GetScore(), 0) << "a new match";
    // Two paths could close the match, its end and the start of the new one; a rise of exactly one
    // shows that it was counted once.
    EXPECT_EQ(GinPlayerManager::S().totalGamesPlayed, gamesBefore + 1) << "the finished match is closed once";
}

TEST_F(ResultPanelsChainTest, LeavingAsksForConfirmationWithThreeArgumentsAndTheCloseButtonStays) {
    // Tap to discard: the pile's widened drop zone of the drag mode would lie over the dialog,
    // because the headless table is an overlay canvas and not a panel.
    GameplayMgr::S()->set_UseClickToDiscard(true);
    OpenDiscardPhase(kHumanSeat, kKnocker, kDefender);
    // Only opens the dialog; the match goes on until the confirm button is tapped.
    gm->OnLeaveGame();
    Run(0.1f);
    auto* confirm = Panel<ConfirmPanel>(UIID::ConfirmPanel);
    ASSERT_NE(confirm, nullptr) << "three arguments keep the dialog open";
    EXPECT_EQ(confirm->txtTitle->text(), "Leave Game");
    EXPECT_EQ(confirm->txtContent->text(), "Leave the current game? This will count as a loss.");
    ASSERT_TRUE(Tap(confirm->btnClose.get()));
    Run(0.1f);
    EXPECT_EQ(Panel<ConfirmPanel>(UIID::ConfirmPanel), nullptr);
    EXPECT_NE(gm->gamePhase(), GamePhase::GameEnded) << "without a cancel action closing leaves the match running";

    // Leaving a second time has to ask again, which shows that the closed dialog left nothing
    // behind. Now the confirm button ends the match.
    gm->OnLeaveGame();
    Run(0.1f);
    ASSERT_TRUE(Tap(Panel<ConfirmPanel>(UIID::ConfirmPanel)->btnConfirm.get()));
    Run(0.1f);
    EXPECT_EQ(gm->gamePhase(), GamePhase::GameEnded);
}

// No match is opened here, so the templates have to load and bind their elements without a
// settlement or a running round. A missing element fails its row, and the message names the panel
// by its number.
TEST_F(ResultPanelsChainTest, EveryResultPanelTemplateOpensWithTheElementsItBinds) {
    const std::function<void()> none = [] {};
    // One panel to open: its id, the arguments it needs to stay open, and a check that its
    // elements were found. The check returns a bool so that the loop can report the row.
    struct Row {
        UIID id;
        vantor::UIArgs args;
        std::function<bool(vantor::AbstractPanel*)> bound;
    };
    // The arguments differ by panel: the tie panel gets its close action, and the confirm dialog
    // gets title, message and action, since it closes at once with fewer than three.
    const Row rows[] = {
        {UIID::RoundOverPanel, {}, [](vantor::AbstractPanel* p) {
             auto* o = dynamic_cast<RoundOverPanel*>(p);
             if (!o) return false;
             for (const PlayerCardsArea& b : o->playerCardsAreas)
                 if (!b.playerAvatar || !b.playerScore || !b.meldArea || !b.deadwoodArea || !b.deadwoodArea->GetScoreBall())
                     return false;
             return o->m_MyDeadwoodArea && o->m_OpponentDeadwoodArea && o->m_TransPlayerAvatar && o->m_TransOpponentAvatar &&
                    o->m_TransPlayerAvatarTargetPos && o->m_TransOpponentAvatarTargetPos && o->transScoreBallFlyTargetPos &&
                    o->m_TransAddScore && o->m_ObjExtraScore && o->m_TextExtraScoreNum && o->m_TextExtraType && o->emoji;
         }},
        {UIID::RoundResultPanel, {}, [](vantor::AbstractPanel* p) {
             // Besides the bindings, the countdown text has to be inactive, because it may appear
             // only once the countdown starts.
             auto* r = dynamic_cast<RoundResultPanel*>(p);
             return r && r->m_NextGameBtn && r->m_PlayerAvatar && r->m_OpponentAvatar && r->m_PlayerScore &&
                    r->m_OpponentScore && r->m_PlayerRoundScore && r->m_OpponentRoundScore && r->m_TextRoundNum &&
                    r->m_ObjPlayerGin && r->m_ObjOpponentGin && r->m_ObjPlayerUNDERCUT && r->m_ObjOpponentUNDERCUT &&
                    r->m_TextAddScoreAnimNumTemplate && r->m_TextWinScoreNum && r->m_TxtBreakTime &&
                    !r->m_TxtBreakTime->gameObject()->activeSelf();
         }},
        {UIID::TiePanel, {none}, [](vantor::AbstractPanel* p) {
             auto* t = dynamic_cast<TiePanel*>(p);
             return t && t->m_CloseBtn;
         }},
        {UIID::GameEndPanel, {}, [](vantor::AbstractPanel* p) {
             auto* g = dynamic_cast<GameEndPanel*>(p);
             return g && g->m_WinGroup && g->m_LoseGroup && g->m_BtnConfirm && g->m_BtnConfirmLoss && g->m_BtnRematch &&
                    g->m_TextPlayerScore && g->m_TextBotScore && g->m_TextWinScoreNum && g->m_TextWScore && g->m_TextLScore &&
                    g->m_TextFall && g->m_PlayerHeadIcon && g->m_BotHeadIcon && g->m_AnimWin && g->m_AnimLose && g->m_AnimM &&
                    g->m_AnimA && g->m_WinFx;
         }},
        {UIID::ConfirmPanel, {std::string("t"), std::string("m"), none}, [](vantor::AbstractPanel* p) {
             auto* c = dynamic_cast<ConfirmPanel*>(p);
             return c && c->btnConfirm && c->btnCancel && c->btnClose && c->txtTitle && c->txtContent;
         }},
    };
    for (const Row& row : rows) {
        // The callback writes to this local by reference, so the steps that finish the opening
        // have to run inside the same pass of the loop.
        vantor::AbstractPanel* opened = nullptr;
        vantor::UIMgr::S()->OpenPanel(row.id, vantor::Run<vantor::AbstractPanel*>([&opened](vantor::AbstractPanel* p) { opened = p; }),
                                      row.args);
        Run(0.05f);
        ASSERT_NE(opened, nullptr) << static_cast<int>(row.id);
        EXPECT_TRUE(row.bound(opened)) << static_cast<int>(row.id);
        // Closed before the next row opens, so each panel is checked on its own.
        vantor::UIMgr::S()->ClosePanelAsUIID(row.id);
        Run(0.05f);
    }
}

// The ladder before the match had the player at tier 5, where a loss costs 20 points; the loss
// dropped the player to tier 4.
class TierFiveRanking final : public IResultRanking {
public:
    // The tier before the match, 5, is higher than the current 4; this difference is what makes
    // the match a fall and not just a loss.
    std::optional<int> SnapshotTier() const override { return 5; }
    int PlayerTier() const override { return 4; }
    // Both scores ignore the tier passed in. The loss is negative, so giving it back means adding
    // 20, not 30.
    int TierWinScore(int) const override { return 30; }
    int TierLoseScore(int) const override { return -20; }
};

TEST_F(ResultPanelsChainTest, ARematchAfterALostMatchGivesBackExactlyTheLostPointsAgainstTheSameOpponent) {
    TierFiveRanking ranking;
    IResultRanking::SetCurrent(&ranking);
    // A round starting value that makes the return easy to read: 100 has to become 120.
    data.rankData->playerScore = 100;
    // The computer declares its gin on its own turn, after the restore.
    OpenDiscardPhase(kComputerSeat, kGinHand, kDefender, 0, 31, 90);
    // The computer stands at 90, and a gin brings at least its bonus of 25, so this one round ends
    // the match at 100. No call declares here; the computer has to do it itself.
    ASSERT_TRUE(RunUntil([&] { return Panel<GameEndPanel>(UIID::GameEndPanel) != nullptr; }, 30.0f));
    // Lets the panel play on past its opening before the labels and groups are read.
    Run(2.5f);
    auto* end = Panel<GameEndPanel>(UIID::GameEndPanel);
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(end->playerWonThisMatch());
    EXPECT_TRUE(end->m_LoseGroup->activeSelf());
    EXPECT_FALSE(end->m_WinGroup->activeSelf());
    EXPECT_TRUE(end->m_TextFall->activeSelf());
    EXPECT_EQ(end->m_TextWScore->text(), "-20");
    EXPECT_EQ(end->m_TextLScore->text(), "+30");
    EXPECT_EQ(end->placementName(), "rank_rematch_fall");
    EXPECT_TRUE(Has("rank_rematch_panel show"));
    EXPECT_TRUE(Has("s_adscene_show rank_rematch_fall"));

    // No advert watched: the panel stays; the advert click is reported for the first tap only.
    gm->gameData.opponentID = "bot_7";
    // Set only now, after the match has ended, so that finding "bot_7" and "Seven" in the new
    // match proves they were carried over and not chosen afresh.
    gm->gameData.opponentName = "Seven";
    ASSERT_TRUE(Tap(end->m_BtnRematch.get()));
    ASSERT_TRUE(Tap(end->m_BtnRematch.get()));
    // The two counts differ on purpose: each tap is a rematch click, but only the first reports
    // the advert click.
    EXPECT_EQ(std::count(events.begin(), events.end(), "o_ad_click rank_rematch_fall"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "rank_rematch_panel clickrematch"), 2);
    ASSERT_EQ(vantor::AdsPlayMgr::S().rewardRequests.size(), 2u);
    EXPECT_EQ(vantor::AdsPlayMgr::S().rewardRequests[0].group, 1);
    // The advert was requested twice but not watched, so no points may have come back.
    EXPECT_EQ(data.rankData->playerScore, 100);
    EXPECT_NE(Panel<GameEndPanel>(UIID::GameEndPanel), nullptr);

    vantor::AdsPlayMgr::S().grantRewards = true;
    ASSERT_TRUE(Tap(end->m_BtnRematch.get()));
    EXPECT_EQ(data.rankData->playerScore, 120) << "exactly the 20 points the loss took";
    // The new round has to run and the panel has to be gone together; `end` must not be used after
    // this.
    EXPECT_TRUE(RunUntil([&] { return RoundRunning() && !Panel<GameEndPanel>(UIID::GameEndPanel); }, 10.0f));
    EXPECT_EQ(gm->gameData.opponentID, "bot_7") << "the same opponent";
    EXPECT_EQ(gm->gameData.opponentName, "Seven");
}

TEST_F(ResultPanelsChainTest, TheConfirmDialogRunsAnOptionalCancelAndClosesWithoutItsThreeArguments) {
    // As in the leave test, tap mode keeps the pile's drop zone from covering the dialog's
    // buttons.
    GameplayMgr::S()->set_UseClickToDiscard(true);
    OpenDiscardPhase(kHumanSeat, kKnocker, kDefender);
    int confirmed = 0, cancelled = 0;
    const std::function<void()> confirm = [&] { ++confirmed; };
    const std::function<void()> cancel = [&] { ++cancelled; };
    // The fourth argument is the optional cancel action. The actions are declared as
    // `std::function` and count their calls, so running the wrong one or running one twice would
    // show.
    vantor::UIMgr::S()->OpenTopPanel(UIID::ConfirmPanel, nullptr,
                                     {std::string("Title"), std::string("Message"), confirm, cancel});
    Run(0.1f);
    ASSERT_NE(Panel<ConfirmPanel>(UIID::ConfirmPanel), nullptr);
    ASSERT_TRUE(Tap(Panel<ConfirmPanel>(UIID::ConfirmPanel)->btnCancel.get()));
    Run(0.1f);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(Panel<ConfirmPanel>(UIID::ConfirmPanel), nullptr);

    // Title and message alone: the missing action closes the dialog by itself, without a tap.
    vantor::UIMgr::S()->OpenTopPanel(UIID::ConfirmPanel, nullptr, {std::string("Title"), std::string("Message")});
    Run(0.1f);
    EXPECT_EQ(Panel<ConfirmPanel>(UIID::ConfirmPanel), nullptr) << "fewer than three arguments close at once";
}

}  // namespace
}  // namespace gin
