/*
 * Lets card components run without the rest of the match. TableTest::SetUp resets the engine and
 * the static state, registers the component types, and builds a canvas and a camera that share one
 * coordinate space; a test then adds hands and cards and lets time pass with Settle. The fakes
 * answer the card layer from plain public fields and record what it asked, so a test sets state
 * first and reads the records afterwards. The fixture fills `driver` with seats but does not make
 * it current; a test or a derived fixture does that through ITableDriver::SetCurrent.
 */
#pragma once
// A headless card table for component tests: an overlay canvas with the card-holder layer, card
// objects built in code, hands, and recording stand-ins for the match driver, the seats and the
// stock that the card layer talks to through its interfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestInput.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/cards/Card.h"
#include "game/cards/CardComponents.h"
#include "game/cards/CardsHolder.h"
#include "game/rules/Constants.h"
#include "game/cards/Deadwood.h"
#include "game/cards/Hand.h"
#include "game/cards/TableDriver.h"
#include "game/cards/TableSequence.h"
#include "game/data/GameplayMgr.h"

namespace gin::tabletest {

using namespace engine;

// A seat: records the moves registered on it.
class FakePlayer : public ITablePlayer {
public:
    explicit FakePlayer(bool ai = false) : ai_(ai) {}
    Hand* myHand() const override { return hand; }
    void set_myHand(Hand* h) override { hand = h; }
    bool inAction() const override { return moving; }
    // Refuses just the one card held in takenFromDiscardPile; while that is null, every real card
    // may go.
    bool IsValidCardToDiscard(const Card* card) const override { return card != takenFromDiscardPile; }
    void RegisterNewCardMove(Card* card) override {
        registeredMoves.push_back(card);
        moving = true;
        // The callback captures this seat, so the seat must outlive the card's pending action.
        // Landing only counts: `moving` stays true until the test clears it.
        card->RegisterAction(Draggable::Action::Bind(this, "landed", [this] { ++landings; }));
    }
    void set_phaseSwitched(bool s) override {
        phaseSwitched = s;
        // Counts writes that repeat the current value too, so a test can tell a rewrite from no
        // call at all.
        ++phaseSwitchedWrites;
    }
    bool IsAIPlayer() const override { return ai_; }

    Hand* hand = nullptr;
    const Card* takenFromDiscardPile = nullptr;
    bool moving = false;
    bool phaseSwitched = true;
    int phaseSwitchedWrites = 0;
    int landings = 0;
    std::vector<Card*> registeredMoves;

private:
    bool ai_;
};

// The stock's guidance, recorded as text.
class FakeStock : public MonoBehaviour, public IStockPile {
    ENGINE_COMPONENT(FakeStock)
public:
    void RefreshCardsCountText() override { calls.push_back("count"); }
    void ClearAllGuidanceEffects(bool) override { calls.push_back("clear"); }
    void TriggerScenario1Guidance(bool) override { calls.push_back("s1"); }
    void TriggerScenario3Guidance(Card*) override { calls.push_back("s3"); }
    void TriggerScenario4Guidance(Card*) override { calls.push_back("s4"); }
    bool Saw(const std::string& c) const { return std::find(calls.begin(), calls.end(), c) != calls.end(); }
    // In call order and with repeats, so order and number can be checked here, where Saw() only
    // tells whether a tag occurred. The arguments of the calls are not kept.
    std::vector<std::string> calls;
};

// The match driver: a phase, whose turn it is, and a record of what the table asked of it.
class FakeDriver : public ITableDriver {
public:
    GamePhase phase = GamePhase::Discard;
    bool humanTurn = true;
    bool timeOver = false;
    Hand* humanHand = nullptr;
    FakePlayer* human = nullptr;
    FakePlayer* opponent = nullptr;
    IStockPile* stock = nullptr;
    ICardTracker* tracker = nullptr;
    std::vector<IResettable*> resettables;
    struct Snapshot {
        UndoActionType type;
        Card* card;
        bool fromDeck;
    };
    std::vector<Snapshot> snapshots;
    std::vector<Card*> discards, zoomed;

    // The four phase checks below combine their phase with this, so ending the human's turn or
    // setting timeOver turns them all off: with phase Discard and humanTurn false,
    // IsValidTimeToDiscard() is false.
    bool Live() const { return humanTurn && !timeOver; }
    void RegisterResettable(IResettable* r) override {
        // A repeated registration is dropped, so each pointer is in the list once.
        if (std::find(resettables.begin(), resettables.end(), r) == resettables.end()) resettables.push_back(r);
    }
    bool IsThisGamePlayerAndTimeIsNotOver() const override { return Live(); }
    bool IsThisGamePlayer() const override { return humanTurn; }
    // `human` may itself be null; without the first test a null argument would then count as the
    // human.
    bool IsThisGamePlayer(const ITablePlayer* p) const override { return p && p == human; }
    bool IsValidTimeToDiscard() const override { return phase == GamePhase::Discard && Live(); }
    bool IsValidTimeToTakeCard() const override { return phase == GamePhase::TakeCard && Live(); }
    bool IsPassOrTakePhase() const override { return phase == GamePhase::PassTakeDiscard && Live(); }
    bool IsTakeFromStockPilePhase() const override { return phase == GamePhase::TakeStockPile && Live(); }
    bool IsValidCardToDiscard(const Card* c) const override {
        // The seat whose turn it is decides, so the answer follows humanTurn. Without a seat for
        // that turn it is false, and the phase plays no part.
        const ITablePlayer* p = currentPlayer();
        return p && p->IsValidCardToDiscard(c);
    }
    void MarkPlayerAction() override {}
    bool CanShowGuide() const override { return false; }
    void TryDiscardCard(Card* c) override {
        // A discard at the wrong time is dropped silently, so a refusal shows as a list that did
        // not grow. The card itself is not checked here; that is left to IsValidCardToDiscard.
        if (IsValidTimeToDiscard()) discards.push_back(c);
    }
    void TryAddThisCardAsThisPlayerZoomedCard(Card* c) override { zoomed.push_back(c); }
    void CreateUndoSnapshot(UndoActionType t, Card* c, bool fromDeck) override { snapshots.push_back({t, c, fromDeck}); }
    Hand* m_ThisPlayerHand() const override { return humanHand; }
    ITablePlayer* currentPlayer() const override { return humanTurn ? human : opponent; }
    IStockPile* m_Deck() const override { return stock; }
    ICardTracker* m_CardTracker() const override { return tracker; }
};

// A discard pile as the card layer sees one (the real one lives with the stock).
class TestPile : public DropZone {
    ENGINE_COMPONENT(TestPile)
public:
    using DropZone::OnDrop;
    bool IsDiscardPile() const override { return true; }
    void OnDrop(Card* card) override {
        // A card that came from this pile is left alone, so dropping it back where it started
        // changes neither its look nor its parent.
        if (!card || card->previousParent() == transform()) return;
        card->StopSequenceIndicatorBreathingEffect();
        card->ResetSequenceIndicator();
        card->ClearCardOverlayColor();
        DropZone::OnDrop(card);
        // Comes after the base drop so that the holder layer has the last word on the card's
        // parent.
        CardsHolder::SetCardHolderAsParent(card);
    }
};

// "7H", "10S", "QD", "AC": rank, then suit letter.
inline std::pair<CardColor, CardValue> Parse(const std::string& text) {
    // The last character is the suit and everything before it the rank, which lets the two-digit
    // rank through: "10S" gives rank 10 and suit 3. A last letter other than C, D or H gives 3 as
    // well, and a rank that is neither A, J, Q, K nor a number makes std::stoi throw. The text
    // must not be empty.
    const char suit = text.back();
    const std::string rank = text.substr(0, text.size() - 1);
    int r = rank == "A" ? 1 : rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : std::stoi(rank);
    const int s = suit == 'C' ? 0 : suit == 'D' ? 1 : suit == 'H' ? 2 : 3;
    return {static_cast<CardColor>(s), static_cast<CardValue>(r)};
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        RegisterEngineComponents();
        RegisterUiComponents();
        RegisterCardComponents();
        Screen::width = 1080;
        Screen::height = 1920;
        // Static state outlives a single test, so it is put back to a known start before any
        // object is built.
        Card::ClearSpriteCache();
        CardsHolder::ResetCardHolder();
        ITableDriver::SetCurrent(nullptr);
        ITableDriver::OnGameFinishedCB.Clear();
        PlayerPrefs::SetInt(GameplayMgr::kUseClickToDiscardKey, 1);  // drag mode
        // With the keys gone, a sort order or fan position stored by an earlier test cannot change
        // how the hands lay out their cards.
        PlayerPrefs::DeleteKey(GameplayMgr::kTargetDeadWoodSortKey);
        PlayerPrefs::DeleteKey(GameplayMgr::kSequenceHorizontalPositionKey);

        // World units are screen pixels: an overlay canvas and a camera that maps the same way.
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->set_tag("MainCamera");
        auto* cam = camGo->AddComponent<Camera>();
        cam->set_orthographic(true);
        // The orthographic size is half the visible height: 960 units above and below the centre
        // at (540, 960), so world y runs from 0 to 1920 just as screen y does.
        cam->set_orthographicSize(Screen::height * 0.5f);
        camGo->transform()->set_position({Screen::width * 0.5f, Screen::height * 0.5f, -100});

        canvas = GameObject::CreateWith<RectTransform>("Table");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<GraphicRaycaster>();
        layer = Rect("CardMove", canvas, {0, 0}, {1080, 1920});
        layer->set_tag(Draggable::kCardHolderTag);
        driver.human = &human;
        driver.opponent = &opponent;
    }
    void TearDown() override {
        // Withdrawn before the engine reset, so that anything running during the reset finds no
        // driver instead of one that is about to go away.
        ITableDriver::SetCurrent(nullptr);
        ITableDriver::OnGameFinishedCB.Clear();
        TestInput::Reset();
        Engine::ResetForTests();
        CardsHolder::ResetCardHolder();
        PlayerPrefs::DeleteKey(GameplayMgr::kUseClickToDiscardKey);
    }

    static RectTransform* RT(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

    static GameObject* Rect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        // A null parent makes a root object.
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? parent->transform() : nullptr);
        RT(go)->set_sizeDelta(size);
        RT(go)->set_anchoredPosition(pos);
        return go;
    }

    // A card object as the packaged templates make them; `id` gives the name's two digits.
    Card* MakeCard(const std::string& text, GameObject* parent, int id = -1) {
        const auto [color, value] = Parse(text);
        // Without an id the number follows from suit and rank, the ace counting as 1: AC gives 0,
        // 7H gives 2 * 13 + 7 - 1 = 32 and KS gives 51, so no two different cards share one.
        if (id < 0) id = static_cast<int>(color) * 13 + static_cast<int>(value) - 1;
        char name[16];  // room for any int, so that no compiler sees a possible truncation
        // Names() relies on this padding: number and underscore must be three characters together,
        // so ids have to stay below 100.
        std::snprintf(name, sizeof name, "%02d", id);
        GameObject* go = Rect(std::string(name) + "_" + text, parent, {0, 0}, Constants::cardSize);
        go->AddComponent<Image>();
        go->AddComponent<CanvasGroup>();
        GameObject* ring = Rect("ColorBar", go, {0, 0}, {10, 10});
        // Neither the ring nor the circle takes pointer hits, so that a press on them reaches the
        // card's own image.
        ring->AddComponent<Image>()->set_raycastTarget(false);
        ring->SetActive(false);
        Rect("Circle", go, {0, 0}, {40, 40})->AddComponent<Image>()->set_raycastTarget(false);
        Card* card = go->AddComponent<Card>();
        card->cardColor = color;
        card->cardValue = value;
        // Init() runs last, when the child objects, the colour and the value are all in place.
        card->Init();
        return card;
    }

    // A hand of the given width centred at `pos`; the fan starts at its left edge (pivot x 0).
    Hand* MakeHand(const std::string& name, Vector2 pos, float width, bool bot = false) {
        GameObject* go = Rect(name, canvas, pos, {width, 300});
        RT(go)->set_pivot({0, 0.5f});
        // A new pivot shifts the rectangle around its anchored position, so the position is set
        // again for the left edge: a centre of 0 and a width of 900 give x = -450, and the hand
        // spans -450 to 450.
        RT(go)->set_anchoredPosition({pos.x - width * 0.5f, pos.y});
        go->AddComponent<CanvasGroup>();
        Hand* hand = bot ? go->AddComponent<BotHand>() : go->AddComponent<Hand>();
        // Deal() goes by this flag and not by the component's type when it decides how the cards
        // lie.
        hand->isBot = bot;
        return hand;
    }

    std::vector<Card*> Deal(Hand* hand, const std::vector<std::string>& cards) {
        std::vector<Card*> out;
        for (const auto& c : cards) {
            Card* card = MakeCard(c, hand->gameObject());
            // As a dealt card lands: face up (the human's) with pointer input, or face down without.
            card->SetReverse(hand->isBot);
            card->UnlockCard(!hand->isBot);
            // Records the hand as the place the card came from. A drop compares against it:
            // TestPile::OnDrop ignores a card whose previous parent is the pile itself.
            card->set_previousParent(hand->transform());
            out.push_back(card);
        }
        return out;
    }

    static std::vector<std::string> Names(const std::vector<Card*>& cards) {
        std::vector<std::string> out;
        // Drops the number and underscore that MakeCard puts in front, so "32_7H" becomes "7H" and
        // the result compares directly with the texts given to Deal().
        for (Card* c : cards) out.push_back(c->gameObject()->name().substr(3));
        return out;
    }

    // Tweens and card moves need engine time to finish, so call this before checking where cards
    // ended up. A whole deal takes longer than the default; StockTest::DealRound asks for 8
    // seconds.
    static void Settle(float seconds = 1.5f) { Engine::StepSeconds(seconds); }

    GameObject* canvas = nullptr;
    GameObject* layer = nullptr;
    FakeDriver driver;
    FakePlayer human;
    FakePlayer opponent{true};
};

}  // namespace gin::tabletest
