// The match driver on the headless table: a match dealt and played through the seats and table
// components, the table matching the round value card for card; a save, a new table and a restore
// giving back the same round; both undo scenarios and the missing-card refusal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "game/cards/Card.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/data/GameData.h"
#include "game/data/GameplayMgr.h"
#include "game/data/DataEnums.h"
#include "game/meta/MatchMetaServices.h"
#include <tuple>
#include "game/debug/HeadlessTable.h"
#include "game/match/GinGameManager.h"
#include "game/match/MatchPanels.h"
#include "game/match/Player.h"
#include "game/rules/SeatPolicy.h"
#include "tests/game/rules/CardText.h"

namespace gin {
namespace {

// Leans on the declaration order of GamePhase: a phase counts when it lies between PassTakeDiscard
// and Discard, both ends included. Moving an enumerator in or out of that span changes what the
// round-end test waits for.
bool InPhaseOfRound(GamePhase p) { return p >= GamePhase::PassTakeDiscard && p <= GamePhase::Discard; }

// Reads the ids in child order and skips children that carry no Card component. The order matters
// to callers that compare the pile and the stock as sequences.
std::vector<int> IdsUnder(engine::Transform* t) {
    std::vector<int> out;
    for (engine::Transform* child : t->children())
        if (Card* c = child->gameObject()->GetComponent<Card>()) out.push_back(c->cardID());
    return out;
}

// Each test begins with a dealt round at the human's offer, reached by running the real engine
// loop. The manager and engine are shared between tests, so whatever SetUp starts, TearDown has to
// take down again.
class MatchDriverTest : public ::testing::Test {
protected:
    // GameData is made current before the match starts, because the driver saves into it. The seed
    // is fixed, so the same deal comes every time; the last wait runs the deal to its end, so a
    // test body may act at once.
    void SetUp() override {
        ASSERT_TRUE(table.Build());
        data.InitWithEmptyData();
        GameData::SetCurrent(&data);
        gm = &GinGameManager::S();
        GinRummyGameData ids;
        ids.gameRandomSeed = 4242;
        gm->StartNewGame(GameType::Round, Bid(0, 0, 100), ids, false);
        RunUntil([&] { return HumanMayAct(); });
    }
    // The current-data pointer is cleared first: it points at a member of this fixture, which is
    // gone once the test ends. The resets after it stop the next test from inheriting this match.
    void TearDown() override {
        GameData::SetCurrent(nullptr);
        gm->ResetForTests();
        engine::Engine::ResetForTests();
        CardsHolder::ResetCardHolder();
    }

    bool Moving() const { return gm->CardsInMotion(); }
    // Besides the turn itself this asks that the manager's phase equals the round value's phase
    // and that no card is moving. During a deal or an animation the two can be a step apart, and
    // acting then would test a half-finished state. A missing round gives false.
    bool HumanMayAct() const {
        const Round* r = gm->GetRound();
        return r && !r->IsOver() && r->current == kHumanSeat && gm->IsThisGamePlayer() && gm->gamePhase() == r->phase &&
               !Moving();
    }
    // The condition is tested before the first step, so a state already reached costs no time, and
    // tested once more after the loop, so it must have no side effects. The default limit of 60
    // simulated seconds is about 3000 steps of 0.02. A failed assertion here returns from this
    // helper alone; the calling test goes on.
    template <class F>
    void RunUntil(F done, float limit = 60.0f) {
        for (float t = 0; t < limit && !done(); t += 0.02f) engine::Engine::Step(0.02f);
        ASSERT_TRUE(done());
    }
    // The central check of these tests: the round value is the truth and the scene must agree with
    // it. Hands are compared as sets, since a hand may be arranged differently on the table, while
    // pile and stock must match in order as well.
    void ExpectTableShowsValue() const {
        const Round& r = *gm->GetRound();
        for (int seat : {kHumanSeat, kComputerSeat}) {
            const std::vector<int> shown = IdsUnder((seat == kHumanSeat ? table.humanHand : table.botHand)->transform());
            const std::vector<int> value = r.hands[static_cast<std::size_t>(seat)].ToIds();
            EXPECT_EQ(std::set<int>(shown.begin(), shown.end()), std::set<int>(value.begin(), value.end())) << seat;
        }
        EXPECT_EQ(IdsUnder(table.pile->transform()), r.pile.ToIds());
        // Child order is stock order: the first child under the deck stands for stock[0], the card
        // on top.
        EXPECT_EQ(IdsUnder(table.deck->transform()), r.stock.ToIds());
    }
    Player* Human() const { return gm->GetThisPlayer(); }
    // Needs the human to be in the TakeCard phase. It returns after the card has landed and the
    // phase has moved on to Discard, so the caller can read drawnCard straight away.
    void HumanDrawsFromStock() {
        ASSERT_NE(Human()->TakeStockPile(), nullptr);
        RunUntil([&] { return !Moving() && gm->gamePhase() == GamePhase::Discard; });
    }

    HeadlessTable table;
    GameData data;
    GinGameManager* gm = nullptr;
};

TEST_F(MatchDriverTest, DealtRoundIsShownCardForCardAndTheFirstTurnIsTheHumansOffer) {
    EXPECT_EQ(gm->gamePhase(), GamePhase::PassTakeDiscard);
    // Even the first round is dealt one seed step away from the game seed, not from the game seed
    // itself.
    EXPECT_EQ(gm->GetRound()->seed, 4242 + GinGameManager::kRoundSeedStep);
    EXPECT_TRUE(gm->CanSaveGameData());
    ExpectTableShowsValue();
}

// The human seat is played by GreedyPolicy, but its choices go through the same calls a player's
// input would reach, so the driver, the seats and the table are all exercised. The computer plays
// its own turns while the engine steps.
TEST_F(MatchDriverTest, AWholeRoundPlaysToASettlementThroughTheTable) {
    GreedyPolicy policy;
    // Kept because the driver may go on to the next round by itself; a changed seed is how the
    // test later notices that.
    const int seed = gm->GetRound()->seed;
    // The guard ends a stuck match: 20000 steps of 0.02 are 400 simulated seconds. A loop that
    // runs out of it fails at the IsOver assertion below.
    for (int guard = 0; guard < 20000 && !gm->GetRound()->IsOver(); ++guard) {
        if (HumanMayAct()) {
            const RoundAction a = policy.Choose(*gm->GetRound(), kHumanSeat);
            switch (a.kind) {
                case RoundActionKind::Pass: gm->OnPass(); break;
                case RoundActionKind::TakeUpCard:
                // The up-card offer and an ordinary draw from the pile share one seat call; the
                // driver tells them apart by its phase.
                case RoundActionKind::DrawPile: Human()->TakeDiscardPile(); break;
                case RoundActionKind::DrawStock: Human()->TakeStockPile(); break;
                // The policy names a card id, while the driver wants the card object lying in the
                // hand, hence the lookup.
                case RoundActionKind::Discard: gm->TryDiscardCard(table.humanHand->GetCardFromHand(a.card)); break;
                case RoundActionKind::Knock: gm->OnKnock(gm->GetRound()->check.knockScore); break;
                case RoundActionKind::Gin: gm->OnGin(); break;
                case RoundActionKind::BigGin: gm->OnBigGin(); break;
            }
            // Checked right after the move, before the engine steps, so a broken round is caught
            // at the action that broke it.
            ASSERT_EQ(gm->GetRound()->CheckInvariants(), "");
        }
        engine::Engine::Step(0.02f);
    }
    ASSERT_TRUE(gm->GetRound()->IsOver());
    // Either the next round has been dealt, seen by its new seed, or the match is over. By both
    // points the settlement has been filled in.
    RunUntil([&] { return gm->GetRound()->seed != seed || gm->IsGameEnded(); }, 30.0f);
    ASSERT_NE(gm->settlementData().winner, nullptr);
    EXPECT_EQ(gm->settlementData().winner->GetScore(), gm->settlementData().totalScore);
}

TEST_F(MatchDriverTest, SaveAtEachMomentKillRestoreGivesBackTheSameRound) {
    // reach starts from the human's offer and plays forward to the moment to be saved. It captures
    // the fixture by reference, so it acts on whatever match is running when it is called.
    struct Moment {
        const char* name;
        std::function<void()> reach;
    };
    const std::vector<Moment> moments = {
        {"the deal has finished: the human's offer", [] {}},
        {"the human drew: its discard phase with the card on action",
         [&] {
             // After the pass the computer answers the offer. The draw is made when play comes
             // back to the human in TakeCard; otherwise the save is taken at the phase the human
             // then has.
             gm->OnPass();
             RunUntil([&] { return HumanMayAct(); });
             if (gm->gamePhase() == GamePhase::TakeCard) HumanDrawsFromStock();
         }},
        {"the human discarded: the computer to draw",
         [&] {
             // Taking the up-card ends the offer and leads straight to the human's discard phase,
             // with the up-card as the drawn card.
             ASSERT_NE(Human()->TakeDiscardPile(), nullptr);
             RunUntil([&] { return !Moving() && gm->gamePhase() == GamePhase::Discard; });
             const Round& r = *gm->GetRound();
             // The card just taken from the pile may not be thrown back. If it happens to be the
             // first in the hand, the second is thrown instead.
             gm->TryDiscardCard(table.humanHand->GetCardFromHand(r.hands[0][0] == r.drawnCard ? r.hands[0][1] : r.hands[0][0]));
             // Stops as soon as the turn has passed and the table is at rest, which leaves the
             // computer's draw still to come.
             RunUntil([&] { return !Moving() && gm->GetCurrentPlayer() == gm->GetOtherPlayer(); });
         }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        // Every moment gets its own match from the same seed, so neither cards nor undo steps
        // carry over from the moment before.
        gm->ResetForTests();
        ASSERT_TRUE(table.Build());
        data.ginRummySavedGame = std::make_shared<GinGameSaveData>();
        data.ginRummySavedGame->InitWithEmptyData();
        GinRummyGameData ids;
        ids.gameRandomSeed = 4242;
        gm->StartNewGame(GameType::Round, Bid(0, 0, 100), ids, false);
        RunUntil([&] { return HumanMayAct(); });
        m.reach();
        // The driver saved at the move itself; the record goes through its JSON form, as through the file.
        const Round saved = *gm->GetRound();
        // Undo steps are part of the saved record, so the restored match must offer as many as
        // before.
        const int undoSteps = gm->GetUndoManager().GetUndoCount();
        // Writing to JSON and reading into a separate object shows up any field that the
        // conversion drops; handing the same object back would hide it.
        json_fields::Json j = *data.ginRummySavedGame;
        auto record = std::make_shared<GinGameSaveData>();
        from_json(j, *record);

        // A new process: a new table, the record loaded, the round continued from it.
        gm->ResetForTests();
        ASSERT_TRUE(table.Build());
        // The record has to be in place before the table is opened, because OpenTableFromSave is
        // given no record and takes it from the current game data.
        data.ginRummySavedGame = record;
        gm->OpenTableFromSave(100);
        const Round& back = *gm->GetRound();
        EXPECT_EQ(back.hands[0], saved.hands[0]);
        EXPECT_EQ(back.hands[1], saved.hands[1]);
        EXPECT_EQ(back.pile, saved.pile);
        EXPECT_EQ(back.stock, saved.stock);
        EXPECT_EQ(back.phase, saved.phase);
        EXPECT_EQ(back.current, saved.current);
        EXPECT_EQ(back.drawnCard, saved.drawnCard);
        // The ban on throwing back a card taken from the pile must survive the restore too, or a
        // reload would lift it.
        EXPECT_EQ(back.ForbiddenDiscard(), saved.ForbiddenDiscard());
        EXPECT_EQ(back.scores, saved.scores);
        EXPECT_EQ(gm->GetUndoManager().GetUndoCount(), undoSteps);
        ExpectTableShowsValue();
        // The turn goes on from there.
        engine::Engine::StepSeconds(2.0f, 0.02f);
        EXPECT_EQ(gm->GetRound()->CheckInvariants(), "");
    }
}

TEST_F(MatchDriverTest, ARecordSavedAtARoundEndContinuesWithTheNextRound) {
    // Saves the running round first, so that the record is complete and needs just its phase and
    // flag changed to look like one written at a round end.
    gm->SaveGameState();
    GinGameSaveData& record = *data.ginRummySavedGame;
    record.gamePhase = static_cast<int>(GamePhase::RoundEnded);
    record.isRoundEnded = true;
    // Read before the reset and the reopening, since the next round writes its own seed into the
    // saved data.
    const int seed = record.gameRandomSeed;
    gm->ResetForTests();
    ASSERT_TRUE(table.Build());
    gm->OpenTableFromSave(100);
    // The manager may have no round yet right after opening, so the round is tested before its
    // phase.
    RunUntil([&] { return gm->GetRound() && InPhaseOfRound(gm->gamePhase()); });
    // The next round is one seed step on from the stored one. Dealing the stored seed again would
    // repeat the finished round.
    EXPECT_EQ(gm->GetRound()->seed, seed + GinGameManager::kRoundSeedStep);
    EXPECT_FALSE(data.ginRummySavedGame->isRoundEnded);
    ExpectTableShowsValue();
}

TEST_F(MatchDriverTest, ADamagedRecordIsRefusedKeptAsideAndAFreshRoundStarts) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const std::string dir = engine::fs::Join(engine::Paths::TemporaryPath(), "match-driver-test-" + std::to_string(::getpid()));
    engine::Paths::SetPersistentDataPath(dir);
    // Copies left by earlier failures: only the newest few stay beside the save.
    std::filesystem::create_directories(dir);
    for (int i = 1; i <= 7; ++i) {
        const std::string old = dir + "/savedmatch.broken-" + std::to_string(i);
        ASSERT_TRUE(engine::fs::WriteAtomic(old, "{}"));
        // The write times are set by hand: copy 1 is one hour old, copy 7 is seven hours old.
        // Files written in one loop would otherwise be too close in time to rank by age.
        std::filesystem::last_write_time(old, std::filesystem::file_time_type::clock::now() - std::chrono::hours(i));
    }
    gm->SaveGameState();
    // Copied by value, so the damage below does not reach the record held in the game data.
    GinGameSaveData record = *data.ginRummySavedGame;
    ASSERT_TRUE(record.thisPlayerHand);
    // The first hand card takes the id of the first pile card. One card is now listed twice and
    // another is listed nowhere.
    record.thisPlayerHand->cards[0].cardID = record.discardPile->cards[0].cardID;  // a card in two places
    EXPECT_NE(GinGameManager::ValidateSaveData(record), "");
    gm->RestoreGameFromSave(record);
    // The fresh round may open with either seat, so waiting for the human alone could run on into
    // the computer's moves.
    RunUntil([&] { return HumanMayAct() || (gm->GetRound() && gm->GetRound()->current == kComputerSeat); });
    EXPECT_EQ(gm->GetRound()->CheckInvariants(), "");
    ExpectTableShowsValue();
    int copies = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        copies += e.path().filename().string().starts_with("savedmatch.broken-") ? 1 : 0;
    // Seven old copies were laid down, so a count of five shows that the surplus was removed.
    EXPECT_EQ(copies, 5);
    EXPECT_TRUE(std::filesystem::exists(dir + "/savedmatch.broken-1")) << "the newest old copy stays";
    EXPECT_FALSE(std::filesystem::exists(dir + "/savedmatch.broken-7")) << "the oldest goes";
    engine::Paths::SetPersistentDataPath("");
    std::filesystem::remove_all(dir);
}

TEST_F(MatchDriverTest, UndoOfAStockDrawPutsTheTableBackAndForcesTheSameCard) {
    gm->OnPass();
    RunUntil([&] { return HumanMayAct(); });
    // The computer's answer to the pass decides whether a stock draw is possible at all. If it is
    // not, there is nothing to undo here and the test is skipped.
    if (gm->gamePhase() != GamePhase::TakeCard) GTEST_SKIP() << "the computer took the up-card";
    const Round before = *gm->GetRound();
    HumanDrawsFromStock();
    const CardId drawn = gm->GetRound()->drawnCard;
    ASSERT_TRUE(gm->CanExecuteUndo(false));
    ASSERT_TRUE(gm->ExecuteUndo());
    EXPECT_EQ(gm->GetRound()->hands[0], before.hands[0]);
    EXPECT_EQ(gm->GetRound()->stock, before.stock);
    EXPECT_EQ(gm->gamePhase(), GamePhase::TakeCard);
    // The undone card is remembered as the next draw from the stock, so taking a draw back cannot
    // be used to try for a different card.
    EXPECT_EQ(gm->GetRound()->forcedHumanStockDraw, drawn);
    ExpectTableShowsValue();
    HumanDrawsFromStock();
    EXPECT_EQ(gm->GetRound()->drawnCard, drawn) << "the same card comes again";
}

TEST_F(MatchDriverTest, UndoOfADiscardTakesTheComputersReplyBackTooAndKeepsThePileRule) {
    // The human takes the up-card, so it may not be thrown back.
    ASSERT_NE(Human()->TakeDiscardPile(), nullptr);
    RunUntil([&] { return !Moving() && gm->gamePhase() == GamePhase::Discard; });
    const Round before = *gm->GetRound();
    const CardId forbidden = before.ForbiddenDiscard();
    ASSERT_NE(forbidden, kNoCard);
    // Any card but the forbidden one will do. The ids in a hand are distinct, so when the first is
    // forbidden the second cannot be.
    const CardId throwAway = before.hands[0][0] == forbidden ? before.hands[0][1] : before.hands[0][0];
    gm->TryDiscardCard(table.humanHand->GetCardFromHand(throwAway));
    RunUntil([&] { return HumanMayAct(); });  // the computer drew and discarded
    // The stored step is marked as covering the computer's reply, so a single undo has to take
    // back both the human's discard and the computer's whole turn.
    ASSERT_TRUE(gm->GetUndoManager().PeekSnapshot()->record.includesOpponentAction);
    ASSERT_TRUE(gm->ExecuteUndo());
    EXPECT_EQ(gm->GetRound()->hands[0], before.hands[0]);
    EXPECT_EQ(gm->GetRound()->hands[1], before.hands[1]);
    EXPECT_EQ(gm->GetRound()->pile, before.pile);
    EXPECT_EQ(gm->GetRound()->stock, before.stock);
    EXPECT_EQ(gm->gamePhase(), GamePhase::Discard);
    // Undo returns to the discard phase after the up-card was taken, so the ban must come back
    // with the cards. It is not enough that the hand looks the same.
    EXPECT_FALSE(gm->IsValidCardToDiscard(table.humanHand->GetCardFromHand(forbidden)))
        << "the card taken from the pile still may not go back";
    ExpectTableShowsValue();
}

TEST_F(MatchDriverTest, UndoWithAMissingCardMovesNothingAndKeepsTheStep) {
    gm->OnPass();
    RunUntil([&] { return HumanMayAct(); });
    if (gm->gamePhase() != GamePhase::TakeCard) GTEST_SKIP() << "the computer took the up-card";
    HumanDrawsFromStock();
    const Round after = *gm->GetRound();
    // The victim lies at the far end of the stock and has nothing to do with the drawn card. Undo
    // has to refuse all the same, because it puts back the whole table.
    Card* victim = table.deck->FindCardByIDInDeck(gm->GetRound()->stock.back());
    ASSERT_NE(victim, nullptr);
    engine::Object::DestroyImmediate(victim->gameObject());
    EXPECT_FALSE(gm->ExecuteUndo());
    // The refused step stays on the stack; the human's draw is the one step recorded so far.
    EXPECT_EQ(gm->GetUndoManager().GetUndoCount(), 1);
    // The value alone is compared from here on: the table lacks the destroyed card, so it can no
    // longer match the stock.
    EXPECT_EQ(gm->GetRound()->hands[0], after.hands[0]);
    EXPECT_EQ(gm->gamePhase(), GamePhase::Discard);
}

// ---- table parts rebuilt from a stored step ------------------------------------------------------

template <class List>
std::vector<CardSaveData> Stored(const List& ids, bool reversed) {
    std::vector<CardSaveData> out;
    // Colour and value are left at 0, which works because the restore operations tested here find
    // cards by id.
    for (int id : ids) out.emplace_back(id, 0, 0, reversed, false);
    return out;
}

// Starts from the dealt round: ten cards in each hand, one up-card on the pile and 31 in the
// stock. The tests call the separate restore operations directly, without a full undo, and check
// both the value and the table afterwards.
class TablePartsRestoreTest : public MatchDriverTest {
protected:
    // Every card of the deck once over the value's lists, and the table showing them.
    void ExpectConsistent() const {
        const Round& r = *gm->GetRound();
        std::set<int> all;
        int n = 0;
        auto add = [&](const auto& list) {
            for (CardId c : list) {
                all.insert(c);
                ++n;
            }
        };
        add(r.stock);
        add(r.pile);
        add(r.hands[0]);
        add(r.hands[1]);
        EXPECT_EQ(n, kDeckSize);
        // Count and set are both needed. With one card listed twice and another lost, the count
        // would still be 52, but the set would hold 51.
        EXPECT_EQ(static_cast<int>(all.size()), kDeckSize);
        ExpectTableShowsValue();
    }
    // Meant for a refused operation: it compares with a copy taken beforehand, and the table check
    // also catches a card object moved while the value stayed as it was.
    void ExpectUnchanged(const Round& before) const {
        const Round& r = *gm->GetRound();
        EXPECT_EQ(r.hands[0], before.hands[0]);
        EXPECT_EQ(r.hands[1], before.hands[1]);
        EXPECT_EQ(r.pile, before.pile);
        EXPECT_EQ(r.stock, before.stock);
        ExpectTableShowsValue();
    }
    // The id must belong to a card still alive on the table, as the result of the lookup is used
    // without a check.
    bool FaceDown(int id) const { return FindCard(id)->isReversed(); }
    // Searches the deck's pool, which keeps hold of cards wherever they lie, so it finds them in
    // hands and on the pile too. References to destroyed objects come back null and are passed
    // over.
    Card* FindCard(int id) const {
        for (auto& ref : table.deck->cardsPool)
            if (engine::GameObject* go = ref.get())
                if (Card* c = go->GetComponent<Card>(); c && c->cardID() == id) return c;
        return nullptr;
    }
};

TEST_F(TablePartsRestoreTest, AStoredHandTakesItsCardsFromThePileAndTheOtherHandWithTheirStoredFaces) {
    const Round start = *gm->GetRound();
    const CardId up = start.PileTop();
    ASSERT_NE(up, kNoCard);
    // The human hand as stored with the up-card in it: the card leaves the pile.
    std::vector<int> human = start.hands[0].ToIds();
    // Ten dealt cards and the up-card make eleven, the most a hand may hold.
    human.push_back(up);
    // The last argument names a card to leave alone; -1 means there is none.
    ASSERT_TRUE(gm->RestoreHandFromSnapshot(table.humanHand, HandSaveData(Stored(human, false)), -1));
    EXPECT_TRUE(gm->GetRound()->hands[0].Contains(up));
    EXPECT_TRUE(gm->GetRound()->pile.empty());
    EXPECT_FALSE(FaceDown(up));
    ExpectConsistent();

    // The computer hand as stored with that card shown face up: it leaves the human hand.
    std::vector<CardSaveData> bot = Stored(start.hands[1].ToIds(), true);
    // Ten cards are stored face down and this one face up, so the checks below can tell a face
    // taken from the record from one given by the seat.
    bot.emplace_back(up, 0, 0, false, false);
    ASSERT_TRUE(gm->RestoreHandFromSnapshot(table.botHand, HandSaveData(bot), -1));
    EXPECT_EQ(gm->GetRound()->hands[0], start.hands[0]);
    EXPECT_TRUE(gm->GetRound()->hands[1].Contains(up));
    EXPECT_FALSE(FaceDown(up)) << "face as stored";
    EXPECT_TRUE(FaceDown(start.hands[1][0]));
    ExpectConsistent();
}

TEST_F(TablePartsRestoreTest, TheExcludedCardStaysInTheHandAndIsNotBroughtBack) {
    const Round start = *gm->GetRound();
    const CardId up = start.PileTop();
    const CardId kept = start.hands[0][0];
    // Stored without the excluded card: it stays where it is, the rest of the stored hand comes.
    std::vector<int> human = start.hands[0].ToIds();
    // Drops the first card, the one held in kept, from the stored list: nine cards plus the
    // up-card are listed, and with the excluded card left in place the hand ends at eleven.
    human.erase(human.begin());
    human.push_back(up);
    ASSERT_TRUE(gm->RestoreHandFromSnapshot(table.humanHand, HandSaveData(Stored(human, false)), kept));
    EXPECT_TRUE(gm->GetRound()->hands[0].Contains(kept));
    EXPECT_EQ(gm->GetRound()->hands[0].size(), 11);
    ExpectConsistent();
    // Stored with the excluded card sitting on the stock: it is not fetched.
    const CardId onStock = gm->GetRound()->stock[0];
    std::vector<int> again = gm->GetRound()->hands[0].ToIds();
    // The list now has twelve entries, one more than a hand holds. It is still accepted, because
    // the excluded card is not brought in and eleven remain.
    again.push_back(onStock);
    ASSERT_TRUE(gm->RestoreHandFromSnapshot(table.humanHand, HandSaveData(Stored(again, false)), onStock));
    EXPECT_EQ(gm->GetRound()->stock[0], onStock);
    EXPECT_FALSE(gm->GetRound()->hands[0].Contains(onStock));
    ExpectConsistent();
}

TEST_F(TablePartsRestoreTest, ARefusedRestoreMovesNothing) {
    const Round start = *gm->GetRound();
    const CardId up = start.PileTop();
    std::vector<int> withUp = start.hands[0].ToIds();
    withUp.push_back(up);
    // The first card of the hand is left out. No list would hold it after the restore, so the
    // operation must refuse.
    std::vector<int> lacksAHeldCard(withUp.begin() + 1, withUp.end());
    std::vector<int> duplicate = withUp;
    // Eleven entries but ten different ids, since the last now repeats the first.
    duplicate.back() = duplicate.front();
    std::vector<int> tooMany = withUp;
    // Twelve valid and different cards, so the size of the hand is the one reason to refuse.
    tooMany.push_back(start.stock[0]);
    std::vector<int> pileLacksUp{start.hands[0][0]};
    // Card ids run from 1 to 52, which makes 53 the first one past the end.
    std::vector<int> outOfRange{up, 53};
    // Each case runs against the same untouched round: a refusal changes nothing, so the cases do
    // not depend on their order and one copy of the start serves them all.
    struct Case {
        const char* what;
        std::function<bool()> run;
    } cases[] = {
        {"hand: id 0", [&] { auto v = withUp; v.back() = 0; return gm->RestoreHandFromSnapshot(table.humanHand, HandSaveData(Stored(v, false)), -1); }},
        {"hand: duplicate id", [&] { return gm->RestoreHandFromSnapshot(table.humanHand, HandSaveData(Stored(duplicate, false)), -1); }},
        {"hand: a held card would leave the table", [&] { return gm->RestoreHandFromSnapshot(table.humanHand, HandSaveData(Stored(lacksAHeldCard, false)), -1); }},
        {"hand: more than a hand holds", [&] { return gm->RestoreHandFromSnapshot(table.humanHand, HandSaveData(Stored(tooMany, false)), -1); }},
        {"hand: not this table's", [&] { Hand* none = nullptr; return gm->RestoreHandFromSnapshot(none, HandSaveData(Stored(withUp, false)), -1); }},
        {"pile: id out of range", [&] { return gm->RestoreDiscardPileFromSnapshot(table.pile, DiscardPileSaveData(Stored(outOfRange, false))); }},
        {"pile: the up-card would leave the table", [&] { return gm->RestoreDiscardPileFromSnapshot(table.pile, DiscardPileSaveData(Stored(pileLacksUp, false))); }},
        {"drawn card: id out of range", [&] { UndoSnapshot s; s.cardID = -1; s.cardFromDeck = true; return gm->RestoreCardAfterUndoDraw(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.run());
        ExpectUnchanged(start);
    }
    // A stored card destroyed on the table: refused by every operation.
    const CardId gone = start.stock.back();
    engine::Object::DestroyImmediate(FindCard(gone)->gameObject());
    std::vector<int> withGone = start.hands[0].ToIds();
    // Eleven valid and different ids. What is wrong is that one of them no longer has an object on
    // the table.
    withGone.push_back(gone);
    EXPECT_FALSE(gm->RestoreHandFromSnapshot(table.humanHand, HandSaveData(Stored(withGone, false)), -1));
    // The up-card is included so that the refusal cannot come from leaving it out; the destroyed
    // card is the reason.
    EXPECT_FALSE(gm->RestoreDiscardPileFromSnapshot(table.pile, DiscardPileSaveData(Stored(std::vector<int>{up, gone}, false))));
    UndoSnapshot s;
    s.cardID = gone;
    EXPECT_FALSE(gm->RestoreCardAfterUndoDraw(s));
    EXPECT_EQ(gm->GetRound()->hands[0], start.hands[0]);
    EXPECT_EQ(gm->GetRound()->pile, start.pile);
}

TEST_F(TablePartsRestoreTest, AStoredPileTakesItsCardsBackInOrderFaceUp) {
    const Round start = *gm->GetRound();
    // One card from each place it can come from: the pile itself, the human's hand and the stock.
    const CardId up = start.PileTop(), fromHand = start.hands[0][3], fromStock = start.stock[0];
    const std::vector<int> stored{up, fromStock, fromHand};
    // The stock card is stored face down; on the pile it lies face up all the same.
    std::vector<CardSaveData> data = Stored(stored, false);
    // This local list hides the fixture's data member for the rest of the test.
    data[1].isReversed = true;
    ASSERT_TRUE(gm->RestoreDiscardPileFromSnapshot(table.pile, DiscardPileSaveData(data)));
    // The last entry is the top of the pile, so here the card from the hand ends up on top.
    EXPECT_EQ(gm->GetRound()->pile.ToIds(), stored);
    EXPECT_FALSE(gm->GetRound()->hands[0].Contains(fromHand));
    EXPECT_FALSE(gm->GetRound()->stock.Contains(fromStock));
    for (int id : stored) EXPECT_FALSE(FaceDown(id)) << id;
    ExpectConsistent();
}

TEST_F(TablePartsRestoreTest, TheStepsCardGoesToTheStockTopFaceDownOrToThePileTopFaceUp) {
    const Round start = *gm->GetRound();
    const CardId card = start.hands[0][2];
    // The two passes build on each other. The first moves the card from the hand to the top of the
    // stock; the second finds it there and must take it off before laying it on the pile. Swapping
    // them would test other moves.
    for (bool fromDeck : {true, false}) {
        SCOPED_TRACE(fromDeck);
        UndoSnapshot s;
        s.cardID = card;
        s.cardFromDeck = fromDeck;
        ASSERT_TRUE(gm->RestoreCardAfterUndoDraw(s));
        // Fetched anew after the restore, so each pass reads the round as the operation left it.
        const Round& r = *gm->GetRound();
        if (fromDeck) EXPECT_EQ(r.stock[0], card);
        else EXPECT_EQ(r.PileTop(), card);
        EXPECT_EQ(r.stock.Contains(card), fromDeck);
        EXPECT_EQ(r.pile.Contains(card), !fromDeck) << "taken off the stock again";
        EXPECT_EQ(FaceDown(card), fromDeck);
        ExpectConsistent();
    }
}

TEST_F(TablePartsRestoreTest, AStockDrawIsTakenBackWithTheStoredHandAndTheDrawnCard) {
    gm->OnPass();
    RunUntil([&] { return HumanMayAct(); });
    if (gm->gamePhase() != GamePhase::TakeCard) GTEST_SKIP() << "the computer took the up-card";
    const Round before = *gm->GetRound();
    HumanDrawsFromStock();
    // Copied out of the undo stack, as the two halves of the undo are then run by hand.
    const UndoSnapshot step = gm->GetUndoManager().PeekSnapshot()->record;
    ASSERT_EQ(step.actionType, UndoActionType::DrawCard);
    ASSERT_TRUE(step.cardFromDeck);
    // The stored hand is from before the draw and lacks the drawn card, though the hand holds it
    // now. Naming it as the excluded card keeps this from being refused for a card that would
    // leave the table; the next call then moves it to the stock.
    ASSERT_TRUE(gm->RestoreHandFromSnapshot(table.humanHand, *step.thisPlayerHand, step.cardID));
    ASSERT_TRUE(gm->RestoreCardAfterUndoDraw(step));
    EXPECT_EQ(gm->GetRound()->stock, before.stock);
    // Compared as sets, because putting cards back may leave the hand in a different order.
    EXPECT_EQ(std::set<int>(gm->GetRound()->hands[0].begin(), gm->GetRound()->hands[0].end()),
              std::set<int>(before.hands[0].begin(), before.hands[0].end()));
    EXPECT_EQ(gm->GetRound()->drawnCard, kNoCard) << "the card back on the stock is no longer the drawn card";
    EXPECT_TRUE(FaceDown(step.cardID));
    ExpectConsistent();
}

}  // namespace
}  // namespace gin

namespace gin {
namespace {

// Unlike Stored, this fills in colour and value from the id, giving the full card entry that a
// loaded record carries.
CardSaveData Saved(int id, bool reversed = false) {
    const CardData d = CardDataOfId(id);
    return CardSaveData(id, static_cast<int>(d.color), static_cast<int>(d.value), reversed, false);
}

// A stored mid-round record: the human to draw (phase TakeCard) with the given hand, the computer's
// hand and the pile as given.
GinGameSaveData MidRoundRecord(const std::vector<int>& human, const std::vector<int>& computer,
                               const std::vector<int>& pile) {
    GinGameSaveData r;
    r.InitWithEmptyData();
    r.isNewGame = false;
    r.gamePhase = static_cast<int>(GamePhase::TakeCard);
    r.bidPointsToWin = 100;
    r.playerStarts = true;
    r.indexOfCurrentPlayer = 0;
    // Holds the phases still to come in this turn: after the draw, the discard.
    r.turnPhases = {static_cast<int>(GamePhase::Discard)};
    r.gameRandomSeed = 500000;
    // The stock is not listed card by card; the deck entry carries a seed, the same as the
    // record's own, and a count.
    r.deck = std::make_shared<DeckSaveData>(500000, 52 - 21);
    r.thisPlayerHand = std::make_shared<HandSaveData>();
    r.otherPlayerHand = std::make_shared<HandSaveData>();
    r.discardPile = std::make_shared<DiscardPileSaveData>();
    // The three lists must not share a card: a record with one card in two places does not pass
    // ValidateSaveData.
    for (int id : human) r.thisPlayerHand->cards.push_back(Saved(id));
    for (int id : computer) r.otherPlayerHand->cards.push_back(Saved(id, true));
    for (int id : pile) r.discardPile->cards.push_back(Saved(id));
    r.thisPlayer = std::make_shared<PlayerSaveData>("me", 0, 0, false, true, -1, false);
    r.otherPlayer = std::make_shared<PlayerSaveData>("Bot", 0, 0, true, false, -1, false);
    return r;
}

int K(CardColor c) { return CardIdOf(c, CardValue::King); }

// Sets up a table and data but starts no match, so each test can load a hand-made record and know
// every card in both hands.
class MeldHighlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(table.Build());
        data.InitWithEmptyData();
        GameData::SetCurrent(&data);
        GameplayMgr::S()->set_EnableMeldHighlight(true);
        gm = &GinGameManager::S();
    }
    void TearDown() override {
        // The switch lives in a shared manager, so it is turned off again for the tests that
        // follow.
        GameplayMgr::S()->set_EnableMeldHighlight(false);
        GameData::SetCurrent(nullptr);
        gm->ResetForTests();
        engine::Engine::ResetForTests();
        CardsHolder::ResetCardHolder();
    }
    HeadlessTable table;
    GameData data;
    GinGameManager* gm = nullptr;
};

TEST_F(MeldHighlightTest, ATopCardCompletingASetLiftsEveryHandCardOfItsValueAndATurnChangeClearsThem) {
    // Three kings in the hand, the fourth on top of the pile.
    const std::vector<int> human = {K(CardColor::clubs), K(CardColor::diamonds), K(CardColor::hearts), 2, 4, 6, 16, 18, 20, 31};
    const std::vector<int> computer = {3, 5, 7, 9, 15, 17, 19, 21, 29, 33};
    // The last pile entry is the top, so the king of spades covers card 8 and is the one on offer.
    data.ginRummySavedGame = std::make_shared<GinGameSaveData>(MidRoundRecord(human, computer, {8, K(CardColor::spades)}));
    ASSERT_EQ(GinGameManager::ValidateSaveData(*data.ginRummySavedGame), "");
    gm->OpenTableFromSave(100);
    engine::Engine::StepSeconds(0.5f, 0.02f);
    ASSERT_EQ(gm->gamePhase(), GamePhase::TakeCard);
    EXPECT_TRUE(gm->isDiscardPileTopHighlighted());
    std::set<int> lifted;
    for (Card* c : gm->highlightedHandCards()) lifted.insert(c->cardID());
    // Exact equality also shows that no unrelated card was lifted along with the kings.
    EXPECT_EQ(lifted, (std::set<int>{K(CardColor::clubs), K(CardColor::diamonds), K(CardColor::hearts)}));

    // The human draws from the stock and discards: the computer's turn shows nothing lifted.
    gm->GetThisPlayer()->TakeStockPile();
    engine::Engine::StepSeconds(0.6f, 0.02f);
    EXPECT_TRUE(gm->highlightedHandCards().empty()) << "the discard phase clears the highlight";
    gm->TryDiscardCard(table.humanHand->GetCardFromHand(2));
    // A short wait of ten steps: enough for the turn to change, while the next check still needs
    // the computer to be on turn.
    engine::Engine::StepSeconds(0.2f, 0.02f);
    EXPECT_EQ(gm->GetCurrentPlayer(), gm->GetOtherPlayer());
    EXPECT_TRUE(gm->highlightedHandCards().empty());
    EXPECT_FALSE(gm->isDiscardPileTopHighlighted());
}

}  // namespace
}  // namespace gin

namespace gin {
namespace {

using testcards::Id;
using testcards::Ids;

// `declarer` holds eleven cards in its discard phase (its last card drawn from the stock).
GinGameSaveData DeclareRecord(int declarer, const std::vector<int>& declarerCards, const std::vector<int>& other) {
    // Sorts the two lists by seat, so the same cards can be declared by the human in one test and
    // by the computer in another.
    const std::vector<int>& human = declarer == kHumanSeat ? declarerCards : other;
    const std::vector<int>& computer = declarer == kHumanSeat ? other : declarerCards;
    // The pile is fixed as the queen of hearts, so neither hand passed in may contain it.
    GinGameSaveData r = MidRoundRecord(human, computer, Ids({"QH"}));
    r.gamePhase = static_cast<int>(GamePhase::Discard);
    // The draw is already behind the declarer, so no phase of the turn is left after the discard.
    r.turnPhases.clear();
    r.indexOfCurrentPlayer = declarer == kHumanSeat ? 0 : 1;
    auto& mover = declarer == kHumanSeat ? r.thisPlayer : r.otherPlayer;
    // The order of the list matters: its last entry is taken as the card just drawn.
    mover->cardOnActionID = declarerCards.back();
    mover->lastCardIsTakenFromDeck = true;
    mover->isCurrentPlayer = true;
    (declarer == kHumanSeat ? r.otherPlayer : r.thisPlayer)->isCurrentPlayer = false;
    return r;
}

// Loads a round one move from its end, declares, and then reads which task events, experience and
// counters the settlement produced. Highlighting is switched off again, as these tests do not look
// at it.
class RoundEndFeedTest : public MeldHighlightTest {
protected:
    void SetUp() override {
        MeldHighlightTest::SetUp();
        GameplayMgr::S()->set_EnableMeldHighlight(false);
        RegisterMetaWithMatch();
        // The event manager is shared, so steps fed by earlier tests would otherwise show up in
        // this one's list.
        TaskEventMgr::S().steps.clear();
        // The result panels wait, so the settled round stays on the table.
        panels.continueAtOnce = false;
        IMatchPanels::SetCurrent(&panels);
    }
    void TearDown() override {
        // Both current pointers are cleared before the base class tears down the match; panels is
        // a member and ends with the fixture.
        IMatchPanels::SetCurrent(nullptr);
        IMatchMeta::SetCurrent(nullptr);
        MeldHighlightTest::TearDown();
    }
    // Needs a hand that may knock: the score passed on is the one the round worked out itself. The
    // record is validated first, so a slip in a test's card list fails there and not somewhere in
    // the settlement.
    void Declare(int declarer, const std::vector<int>& declarerCards, const std::vector<int>& other) {
        data.ginRummySavedGame = std::make_shared<GinGameSaveData>(DeclareRecord(declarer, declarerCards, other));
        ASSERT_EQ(GinGameManager::ValidateSaveData(*data.ginRummySavedGame), "");
        gm->OpenTableFromSave(100);
        engine::Engine::StepSeconds(0.05f, 0.01f);  // before the computer's own delayed action
        // Taken after the table is open, so the difference measured later covers the declare and
        // settlement alone.
        expBefore = data.expNums;
        gm->OnKnock(gm->GetRound()->check.knockScore);
        engine::Engine::StepSeconds(1.0f, 0.02f);
        ASSERT_TRUE(gm->GetRound()->IsOver());
    }
    // (type, count, requirement) as fed, in order.
    std::vector<std::tuple<int, int, int>> Fed() const {
        std::vector<std::tuple<int, int, int>> out;
        for (const auto& s : TaskEventMgr::S().steps) out.emplace_back(s.taskType, s.count, s.requirement);
        return out;
    }
    int expBefore = 0;
    RecordingMatchPanels panels;
};

constexpr int T(TaskType t) { return static_cast<int>(t); }

TEST_F(RoundEndFeedTest, TheHumansKnockFeedsTheDeclareSettlementAndEndOfRoundRows) {
    // Three melds (2-3-4 of clubs, three fives, 9-10-J of diamonds) leave 4H and KC. The king is
    // thrown, so the knock is at 4. The other hand keeps 5C, 2D, AD and 2H, worth 10, lays 5C off
    // on a meld and is left with 5. That gives the win by 5 - 4 = 1 point.
    Declare(kHumanSeat, Ids({"2C", "3C", "4C", "5H", "5D", "5S", "9D", "10D", "JD", "4H", "KC"}),
            Ids({"7S", "8S", "9S", "10H", "10S", "10C", "5C", "2D", "AD", "2H"}));
    const std::vector<std::tuple<int, int, int>> expected = {
        // at the declare, over the human's melds, then the knock's loose cards
        {T(TaskType::AtLeast1TongHuaShunColorOf), 1, 0}, {T(TaskType::FourMoreRun), 1, 3},
        {T(TaskType::DoubleCardOf), 1, 5}, {T(TaskType::FourSet), 1, 3},
        {T(TaskType::AtLeast1TongHuaShunColorOf), 1, 1}, {T(TaskType::FourMoreRun), 1, 3},
        {T(TaskType::KnockAtLeast1ColorOf), 1, 2}, {T(TaskType::KnockWithCardof), 1, 1},
        // settlement: the human won a knock by 1 point
        {T(TaskType::Knock), 1, -1}, {T(TaskType::WinRound), 1, -1}, {T(TaskType::GetPointWin), 1, 1},
        // end of settlement
        // the knock's throw of the king counts as the human's discard
        {T(TaskType::DiscardCard), 1, -1}, {T(TaskType::DiscardCardOfJQK), 1, -1},
        {T(TaskType::FormMelds), 3, -1}, {T(TaskType::FormRunOfColorClubs), 1, -1},
        {T(TaskType::FormRunOfColorDiamonds), 1, -1}, {T(TaskType::GetScore), 1, -1},
    };
    // A multiset keeps repeated rows: the FourMoreRun row is expected twice, and a plain set would
    // not notice if one went missing.
    std::vector<std::tuple<int, int, int>> fed = Fed();
    // The melds' order follows the meld search; compare the declare rows as a set.
    EXPECT_EQ(std::multiset(fed.begin(), fed.end()), std::multiset(expected.begin(), expected.end()));
    EXPECT_EQ(data.expNums - expBefore, 15) << "a won knock";
    EXPECT_EQ(data.ginRummySavedGame->totalKnockNum, 1);
}

TEST_F(RoundEndFeedTest, TheHumanDefendingALostKnockStillCountsItsLayOffs) {
    // The same cards with the seats exchanged. Now the human defends and can lay off 5C, which
    // accounts for one laid-off card, and that a club.
    Declare(kComputerSeat, Ids({"2C", "3C", "4C", "5H", "5D", "5S", "9D", "10D", "JD", "4H", "KC"}),
            Ids({"7S", "8S", "9S", "10H", "10S", "10C", "5C", "2D", "AD", "2H"}));
    std::vector<std::tuple<int, int, int>> fed = Fed();
    auto has = [&](TaskType t, int count) {
        // Looks for the whole row, with -1 as its requirement, so a row of the right type with
        // another count does not pass.
        return std::find(fed.begin(), fed.end(), std::make_tuple(T(t), count, -1)) != fed.end();
    };
    EXPECT_TRUE(has(TaskType::LayOffCard, 1));
    EXPECT_TRUE(has(TaskType::LayOffCardOfColorClubs, 1));
    for (const auto& [type, count, req] : fed) {
        EXPECT_NE(type, T(TaskType::WinRound)) << "the human lost";
        EXPECT_NE(type, T(TaskType::KnockWithCardof)) << "only the human's knock feeds it";
    }
    EXPECT_EQ(data.expNums - expBefore, 5) << "a lost round";
    // The lay-off row above was fed with a count of 1 while this counter now reads 0, so the feed
    // has to come before the zeroing.
    EXPECT_EQ(data.ginRummySavedGame->roundTempLayOffCard, 0) << "the round counters are zeroed after the feed";
}

TEST_F(RoundEndFeedTest, TheComputersGinIsCountedButIsNoRoundWin) {
    // The queen of diamonds replaces the 4H of the knock hands, making the diamond run four long.
    // Three, three and four cards are then melded, and the KC is the eleventh, to be thrown, so
    // nothing loose counts.
    data.ginRummySavedGame = std::make_shared<GinGameSaveData>(
        DeclareRecord(kComputerSeat, Ids({"2C", "3C", "4C", "5H", "5D", "5S", "9D", "10D", "JD", "QD", "KC"}),
                      Ids({"7S", "8S", "9S", "10H", "10S", "10C", "5C", "2D", "AD", "2H"})));
    // Follows the same steps as Declare, which cannot be used here because it knocks.
    gm->OpenTableFromSave(100);
    engine::Engine::StepSeconds(0.05f, 0.01f);
    gm->OnGin();
    engine::Engine::StepSeconds(1.0f, 0.02f);
    std::vector<std::tuple<int, int, int>> fed = Fed();
    // The Gin row is fed and the total goes up although the computer declared; just the rows for
    // winning the round depend on who won.
    EXPECT_NE(std::find(fed.begin(), fed.end(), std::make_tuple(T(TaskType::Gin), 1, -1)), fed.end());
    for (const auto& [type, count, req] : fed) EXPECT_NE(type, T(TaskType::WinRound));
    EXPECT_EQ(data.ginRummySavedGame->totalGinNum, 1);
}

}  // namespace
}  // namespace gin
