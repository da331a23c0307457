/*
 * Runs the real Deck and DiscardPile against scripted seats and scripted steering.
 * StockTest::SetUp builds on TableTest's canvas, links piles, hands and seats to each other, makes
 * the driver and the steering current, and only then hands the deck its templates and initialises
 * both piles. A test fills the public fields of FakeSteering, deals with DealRound, and compares
 * object names with ExpectedOrder. The driver and the steering are fixture members reached through
 * static setters, so they have to be withdrawn before the fixture goes.
 */
#pragma once
// The stock and the discard pile on the headless test table: a stock under its parent object with
// the 52 packaged card templates, a discard pile, two hands, a seat that draws, and a steering
// stand-in that can prepare hands and steer draws.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/cards/TableTestKit.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/rules/Randomizer.h"
#include "game/rules/StockSteering.h"

namespace gin::tabletest {

inline std::string CardPrefabsDir() {
    return std::string(GIN_SOURCE_DIR) + "/assets/Resources/GinRummy/CardPrefabs";
}

// The packaged card templates, read from the source tree.
inline std::vector<std::shared_ptr<TemplateAsset>> LoadPackagedCardTemplates() {
    std::vector<std::filesystem::path> files;
    // This iterator throws when the folder does not exist, so a wrong GIN_SOURCE_DIR stops the
    // test instead of giving an empty pool.
    for (const auto& e : std::filesystem::directory_iterator(CardPrefabsDir()))
        if (e.path().string().ends_with(".prefab.json")) files.push_back(e.path());
    // Directory iteration has no specified order; sorting the paths gives the templates the same
    // order on every machine.
    std::sort(files.begin(), files.end());
    std::vector<std::shared_ptr<TemplateAsset>> out;
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        out.push_back(TemplateAsset::FromText(ss.str(), f.filename().string()));
    }
    return out;
}

// A seat that draws: the fake seat plus the draw a tap on a pile starts.
class DrawingPlayer : public FakePlayer, public ICardTaker {
public:
    using FakePlayer::FakePlayer;
    // The pile does the transfer into `hand`; the result is logged even when it is null, so
    // draws.size() counts attempts and not successes. Only a real card sets `moving`, which
    // inAction() reports. Nothing in this class clears it again, so a test that needs an idle seat
    // resets it.
    Card* TakeCard(ITakeCard* pile) override {
        Card* c = pile->TakeCard(hand);
        draws.push_back(c);
        if (c) moving = true;
        return c;
    }
    std::vector<Card*> draws;
};

// The steering layer: prepared hands, an up-card, and a steered draw.
class FakeSteering : public IStockSteering, public IInterferenceSource {
public:
    int rounds = 2;
    bool withManager = true;
    // The getters below pass an unset optional on unchanged, which is how a test leaves out a
    // hand, the up-card or a recommendation.
    std::optional<std::vector<CardData>> humanHand, opponentHand;
    std::optional<CardData> upCard, recommended, recommendedCloseCall;
    bool enabled = false;
    InterferenceType type = InterferenceType::None;
    InterferenceSourceType source = InterferenceSourceType::None;
    // Both recommendation queries append the stock they were given, so the size tells how often
    // the steering was asked, but not which of the two queries it was.
    std::vector<std::vector<CardData>> askedWith;

    int totalRoundsCount() const override { return rounds; }
    IInterferenceSource* interferenceManager() override { return withManager ? this : nullptr; }
    // The int argument is ignored: the same prepared hand comes back on every call until the test
    // changes it.
    HandCardsData GetPlayerInitialHand(bool isPlayer, int) override {
        HandCardsData d;
        d.handCards = isPlayer ? humanHand : opponentHand;
        return d;
    }
    std::optional<CardData> GetFirstDiscardCard() override { return upCard; }
    std::optional<CardData> GetRecommendedCard(const std::vector<CardData>& stock, bool) override {
        askedWith.push_back(stock);
        return recommended;
    }
    std::optional<CardData> GetRecommendedCardForCloseCall(const std::vector<CardData>& stock, bool) override {
        askedWith.push_back(stock);
        return recommendedCloseCall;
    }
    bool isInterferenceEnabled() const override { return enabled; }
    InterferenceType currentGameType() const override { return type; }
    InterferenceSourceType currentInterferenceSource() const override { return source; }
};

class StockTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        RegisterStockComponents();
        engine::Time::set_timeScale(1.0f);
        stockRoot = Rect("DeckRoot", canvas, {-200, 0}, {190, 272});
        GameObject* stockGo = Rect("Deck", stockRoot, {0, 0}, {190, 272});
        stockGo->AddComponent<CanvasGroup>();
        deck = stockGo->AddComponent<Deck>();
        GameObject* pileGo = Rect("DiscardPile", canvas, {200, 0}, {190, 272});
        pileGo->AddComponent<Image>();
        pileGo->AddComponent<CanvasGroup>();
        pile = pileGo->AddComponent<DiscardPile>();
        // The piles refer to each other, so both links are set before either Init() runs.
        pile->set_Deck(deck);
        deck->m_DiscardPile = pile;
        countText = Rect("Count", canvas, {0, 300}, {100, 50})->AddComponent<Text>();
        frame = Rect("Kuang", canvas, {0, 300}, {100, 50});
        deck->m_CardsOnDeckText = countText;
        deck->m_ObjKuang = frame;

        humanHand = MakeHand("PlayerHand", {0, -700}, 900);
        botHand = MakeHand("BotHand", {0, 700}, 700, true);
        humanHand->Init();
        botHand->Init();
        drawer.hand = humanHand;
        bot.hand = botHand;
        humanHand->set_playerOfThisHand(&drawer);
        botHand->set_playerOfThisHand(&bot);
        // Replaces the plain seats that TableTest::SetUp put into the driver, so that
        // currentPlayer() yields a seat that can draw.
        driver.human = &drawer;
        driver.opponent = &bot;
        driver.humanHand = humanHand;
        driver.stock = deck;
        ITableDriver::SetCurrent(&driver);
        IStockSteering::SetCurrent(&steering);

        deck->SetCardPrefabs(LoadPackagedCardTemplates());
        deck->Init();
        pile->Init();
    }
    void TearDown() override {
        // `steering` dies with the fixture, so the static pointer to it is cleared first; the base
        // TearDown does the same for the driver.
        IStockSteering::SetCurrent(nullptr);
        engine::Time::set_timeScale(1.0f);
        TableTest::TearDown();
    }

    // The stock's children, as card names ("01_Clubs_A").
    std::vector<std::string> StockNames() const {
        std::vector<std::string> out;
        for (GameObject* go : deck->GetCardsFromDeck()) out.push_back(go->name());
        return out;
    }
    // The seeded order of `seed` over the name-sorted pool, as names.
    std::vector<std::string> ExpectedOrder(int seed) const {
        std::vector<std::string> names;
        for (auto& r : deck->cardsPool) names.push_back(r->name());
        // Sorting makes the result independent of the order the pool happens to be in.
        std::sort(names.begin(), names.end());
        const auto idx = Randomizer::GetRandomDeckFromSeed(seed, static_cast<int>(names.size()));
        std::vector<std::string> out;
        // Place k of the result is names[idx[k]]: with the indices 2, 0, 1 the names a, b, c come
        // out as c, a, b.
        for (int i : *idx) out.push_back(names[static_cast<std::size_t>(i)]);
        return out;
    }
    // Deals a round from `seed` into both hands (human first) and lets it finish.
    void DealRound(int seed, std::vector<Hand*> order = {}) {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without a deal.
        ASSERT_TRUE(deck->ResetState(seed));
        if (order.empty()) order = {humanHand, botHand};
        deck->DealCards(order);
        Settle(8.0f);
    }
    // Keeps the whole name, so the result compares with StockNames and ExpectedOrder, where
    // TableTest::Names cuts the number off. No entry may be null, which matters for
    // DrawingPlayer::draws, as a failed draw is stored there as null.
    static std::vector<std::string> ObjectNames(const std::vector<Card*>& cards) {
        std::vector<std::string> out;
        for (Card* c : cards) out.push_back(c->gameObject()->name());
        return out;
    }

    GameObject* stockRoot = nullptr;
    Deck* deck = nullptr;
    DiscardPile* pile = nullptr;
    Text* countText = nullptr;
    GameObject* frame = nullptr;
    Hand* humanHand = nullptr;
    Hand* botHand = nullptr;
    DrawingPlayer drawer;
    DrawingPlayer bot{true};
    FakeSteering steering;
};

}  // namespace gin::tabletest
