/*
 * Builds a complete card table in code, without scene files, and drives it by stepping the engine.
 * Build resets the engine, registers the component types and sets the screen size before
 * BuildInScene creates objects that depend on them. BuildInScene then makes the camera, canvas,
 * stock, discard pile and two hands, links them and passes them to GinGameManager. Advance moves
 * time forward once the table stands.
 */
#include "game/debug/HeadlessTable.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/base/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "game/cards/Card.h"
#include "game/cards/CardComponents.h"
#include "game/cards/CardsHolder.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/data/GameplayMgr.h"
#include "game/match/GinGameManager.h"

namespace gin {

namespace {

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent->transform() : nullptr);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(pos);
    return go;
}

Hand* MakeHand(const std::string& name, engine::GameObject* canvas, engine::Vector2 pos, float width, bool bot) {
    engine::GameObject* go = Rect(name, canvas, pos, {width, 300});
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    // Moves the pivot to the left edge, then shifts the position by half the width so that the
    // hand stays centred on pos. The player's hand, 900 wide at x 0, is placed at -450 and reaches
    // to 450.
    rt->set_pivot({0, 0.5f});
    rt->set_anchoredPosition({pos.x - width * 0.5f, pos.y});
    go->AddComponent<engine::CanvasGroup>();
    Hand* hand = bot ? go->AddComponent<BotHand>() : go->AddComponent<Hand>();
    hand->isBot = bot;
    return hand;
}

}  // namespace

bool HeadlessTable::Build() {
    engine::Engine::ResetForTests();
    engine::RegisterEngineComponents();
    engine::RegisterUiComponents();
    RegisterCardComponents();
    RegisterStockComponents();
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    // Stored after the reset and before any card object exists, so the table is built with
    // click-to-discard already on.
    engine::PlayerPrefs::SetInt(GameplayMgr::kUseClickToDiscardKey, 1);
    return BuildInScene();
}

bool HeadlessTable::BuildInScene() {
    // The card holder and the finish callback are static and outlive a scene, so what an earlier
    // table left in them is dropped first.
    CardsHolder::ResetCardHolder();
    ITableDriver::OnGameFinishedCB.Clear();

    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->set_orthographic(true);
    // Half the screen height makes one world unit one pixel: at 1920 the size is 960, and with the
    // centre at y 960 the view spans 0 to 1920.
    cam->set_orthographicSize(engine::Screen::height * 0.5f);
    camGo->transform()->set_position({engine::Screen::width * 0.5f, engine::Screen::height * 0.5f, -100});

    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Table");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    Rect("CardMove", canvas, {0, 0}, {1080, 1920})->set_tag(Draggable::kCardHolderTag);

    engine::GameObject* stockRoot = Rect("DeckRoot", canvas, {-200, 0}, {190, 272});
    engine::GameObject* stockGo = Rect("Deck", stockRoot, {0, 0}, {190, 272});
    stockGo->AddComponent<engine::CanvasGroup>();
    stockGo->AddComponent<engine::Image>();
    deck = stockGo->AddComponent<Deck>();
    engine::GameObject* pileGo = Rect("DiscardPile", canvas, {200, 0}, {190, 272});
    pileGo->AddComponent<engine::Image>();
    pileGo->AddComponent<engine::CanvasGroup>();
    pile = pileGo->AddComponent<DiscardPile>();
    pile->set_Deck(deck);
    // Stock and pile point at each other, so both components have to exist before either link is
    // set.
    deck->m_DiscardPile = pile;
    deck->m_CardsOnDeckText = Rect("Count", canvas, {0, 300}, {100, 50})->AddComponent<engine::Text>();
    deck->m_ObjKuang = Rect("Kuang", canvas, {0, 300}, {100, 50});

    humanHand = MakeHand("PlayerHand", canvas, {0, -700}, 900, false);
    botHand = MakeHand("BotHand", canvas, {0, 700}, 700, true);
    GinGameManager& gm = GinGameManager::S();
    gm.ResetForTests();
    humanHand->Init();
    botHand->Init();
    // Passes the address of the deck's callback, not a copy, so the deck has to live as long as
    // the hands may use it.
    humanHand->RegisterCardDealtCallback(&deck->OnCardDealtCB);
    botHand->RegisterCardDealtCallback(&deck->OnCardDealtCB);
    deck->Init();
    pile->Init();
    gm.InitGameData(humanHand, botHand, deck, pile, nullptr);
    // The table counts as built when the pool holds a full standard pack of 52 cards.
    return deck->cardsPool.size() == 52;
}

// Splits the time into steps of at most step seconds, the last one taking the remainder: 0.1 with
// step 0.04 runs 0.04, 0.04 and about 0.02. The step has to be above zero or the loop does not
// end; zero or negative seconds run nothing.
void HeadlessTable::Advance(float seconds, float step) {
    float left = seconds;
    while (left > 0) {
        const float dt = left < step ? left : step;
        engine::Engine::Step(dt);
        left -= dt;
    }
}

}  // namespace gin
