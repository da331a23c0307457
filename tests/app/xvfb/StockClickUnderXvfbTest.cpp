// The whole game in a real X11 window (run under a virtual X server): the start-up chain reaches
// the table, the frame is written to a PNG, and a left click at the stock's window position, fed
// through the window backend's own event path, draws a card into the player's hand. When the
// player first has to decide on the up-card, the pass button is clicked the same way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/GameStartup.h"
#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Backend.h"
#include "engine/platform/SdlBackend.h"
#include "engine/ui/DrawList.h"
#include "game/cards/Deck.h"
#include "game/cards/Hand.h"
#include "game/match/GinGameManager.h"
#include "support/TempFolder.h"

namespace gin {
namespace {

// Frames at 60 a second: the logo, the delay before the table, the deal and the computer's turns
// take a few hundred; this is far more than they need.
constexpr int kFrameLimit = 6000;
// Frames for the drawn card's flight into the hand: ample, and shorter than the player's idle time
// (10 s), so only the click can have drawn it.
constexpr int kFramesForTheDraw = 300;

void Click(engine::SdlBackend& window, engine::Vector2 canvasPoint) {
    const engine::Vector2 at = window.CanvasToWindow(canvasPoint);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&e);
    }
}

int HandCount(const Hand* hand) { return hand ? static_cast<int>(hand->transform()->childCount()) : 0; }

// The table sits still: dealt, no card in flight, the player to move.
bool PlayersMove(const GinGameManager& gm) {
    return GameStartupReachedDealtTable() && gm.GetDeck() && !gm.CardsInMotion() && gm.GetCurrentPlayer() &&
           gm.IsThisGamePlayer() && HandCount(gm.ThisPlayerHand()) == 10;
}

TEST(StockClickUnderXvfb, AClickOnTheStockDrawsACardIntoTheHand) {
    ASSERT_STREQ(SDL_getenv("SDL_VIDEODRIVER"), "x11");
    testsupport::TempFolder data;
    const std::string shot = data / "table.png";

    CommandLine line;
    line.frames = kFrameLimit;
    line.dataDir = data / "saved";
    line.assetsDir = GIN_STAGED_ASSETS;
    line.verbose = true;

    enum class Step { WaitForTable, WaitForDraw, Done } step = Step::WaitForTable;
    bool openedWindow = false, passed = false;
    int framesSinceClick = 0, handAfterClick = 0;
    const int code = RunGame(line, [&](int /*frame*/) {
        auto* window = dynamic_cast<engine::SdlBackend*>(engine::FrameLoop::Current());
        if (!window) return;  // headless: the assertion below reports it
        openedWindow = true;
        GinGameManager& gm = GinGameManager::S();
        switch (step) {
            case Step::WaitForTable: {
                if (!PlayersMove(gm)) return;
                if (gm.IsPassOrTakePhase()) {
                    if (passed) return;
                    const engine::DrawItem* pass = engine::DrawList::Current().Find("PassBtn");
                    if (!pass) return;
                    Click(*window, pass->screenRect.center());
                    passed = true;
                    return;
                }
                if (!gm.IsValidTimeToTakeCard() && !gm.IsTakeFromStockPilePhase()) return;
                // The stock's place on the screen, where its cards lie.
                const engine::DrawItem* stock = engine::DrawList::Current().Find(gm.GetDeck()->gameObject());
                if (!stock || !gm.GetDeck()->GetDeckTopCard()) return;
                EXPECT_TRUE(window->SaveScreenshot(shot));
                Click(*window, stock->screenRect.center());
                step = Step::WaitForDraw;
                return;
            }
            case Step::WaitForDraw:
                ++framesSinceClick;
                handAfterClick = HandCount(gm.ThisPlayerHand());
                if (handAfterClick == 11 || framesSinceClick > kFramesForTheDraw) {
                    step = Step::Done;
                    engine::Application::Quit();
                }
                return;
            case Step::Done: return;
        }
    });

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(openedWindow) << "the game ran headless";
    ASSERT_NE(step, Step::WaitForTable) << "the player's draw never came within " << kFrameLimit << " frames";
    EXPECT_EQ(handAfterClick, 11) << "the click on the stock drew no card";
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
}  // namespace gin
