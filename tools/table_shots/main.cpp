// Developer tool: plays one seeded match of the game in its window and writes three pictures of
// it to a folder: the table in the middle of the first round, the round's end, and the match's
// end. The player's seat makes the move the turn timer would make; the match target is one point
// so the first round ends the match. Run it under a display (a virtual X server will do):
//
//     xvfb-run -a -s "-screen 0 1280x1024x24" gin_table_shots OUT_DIR
//
// It reads the packaged data the build stages for the game, or the folder --assets-dir names.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/GameStartup.h"
#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/platform/Backend.h"
#include "game/cards/Card.h"
#include "game/cards/Deck.h"
#include "game/cards/Hand.h"
#include "game/data/GameplayMgr.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"

namespace {

// Frames at 60 a second: a whole round at the players' pace takes a couple of thousand.
constexpr int kFrameLimit = 20000;
// Frames the table stays still before a move or a picture, so that nothing is caught mid-flight.
constexpr int kSettleFrames = 30;
// Frames after the round-over panel has laid all twenty cards out before its picture: the
// deadwood is counted.
constexpr int kRoundOverFrames = 90;
// Frames the round-over picture waits at most for that layout.
constexpr int kRoundOverLimit = 1200;
// Frames after that picture before the match's end is shown: the result panels have passed.
constexpr int kMatchEndFrames = 600;
// The player's moves before the mid-round picture.
constexpr int kMovesBeforeMidRound = 2;

// The cards laid out in the rows of the round-over panel, -1 when the panel is not open.
int CardsInRoundOverRows() {
    engine::GameObject* panel = engine::GameObject::Find("RoundOverPanel");
    if (!panel || !panel->activeInHierarchy()) return -1;
    int count = 0;
    for (const char* row : {"PlayerBlock/MeldRow", "PlayerBlock/DeadwoodRow", "OpponentBlock/MeldRow", "OpponentBlock/DeadwoodRow"})
        if (engine::Transform* t = panel->transform()->Find(row))
            for (engine::Transform* child : t->children())
                if (child->gameObject()->GetComponent<gin::Card>()) ++count;
    return count;
}

bool Still(const gin::GinGameManager& gm) {
    return gin::GameStartupReachedDealtTable() && gm.GetDeck() && !gm.CardsInMotion();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: gin_table_shots OUT_DIR [--assets-dir DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    gin::CommandLine line;
    line.assetsDir = argc == 4 && std::string(argv[2]) == "--assets-dir" ? argv[3] : GIN_STAGED_ASSETS;
    line.frames = kFrameLimit;
    line.dataDir = engine::fs::Join(out, "shots-data");
    engine::fs::Remove(line.dataDir);
    engine::fs::CreateDirectories(line.dataDir);

    enum class Step { MidRound, RoundOver, MatchEnd, Done } step = Step::MidRound;
    int still = 0, moves = 0, wait = 0, settled = 0;
    bool ok = true, midRoundShot = false, roundStarted = false;
    auto shoot = [&](const char* name) {
        const std::string file = engine::fs::Join(out, name);
        engine::Backend* backend = engine::FrameLoop::Current();
        const bool written = backend && backend->SaveScreenshot(file);
        std::printf("gin_table_shots: %s %s\n", written ? "wrote" : "could not write", file.c_str());
        ok = ok && written;
    };
    const int code = gin::RunGame(line, [&](int frame) {
        if (frame == 0) gin::GameplayMgr::set_TargetMatchScore(1);
        gin::GinGameManager& gm = gin::GinGameManager::S();
        const gin::GamePhase phase = gm.gamePhase();
        const bool ended = phase == gin::GamePhase::RoundEnded || phase == gin::GamePhase::GameEnded;
        // The driver reads as ended before the first deal too.
        if (gin::GameStartupReachedDealtTable() && !ended && phase != gin::GamePhase::CardsDealing) roundStarted = true;
        const bool roundOver = roundStarted && ended;
        switch (step) {
            case Step::MidRound: {
                gin::Player* seat = gm.GetCurrentPlayer();
                if (roundOver) {
                    step = Step::RoundOver;
                    return;
                }
                if (!Still(gm) || !seat || seat->IsInAction() || !gm.IsThisGamePlayer()) {
                    still = 0;
                    return;
                }
                if (++still < kSettleFrames) return;
                still = 0;
                if (!midRoundShot && moves >= kMovesBeforeMidRound && phase == gin::GamePhase::Discard) {
                    shoot("table-mid-round.png");
                    midRoundShot = true;
                }
                ++moves;
                seat->PerformAction();
                return;
            }
            case Step::RoundOver:
                // Both hands in their rows, nothing in flight, then the count.
                if (++wait < kRoundOverLimit && (CardsInRoundOverRows() < 20 || settled++ < kRoundOverFrames)) return;
                shoot("round-over.png");
                wait = 0;
                step = Step::MatchEnd;
                return;
            case Step::MatchEnd:
                if (++wait < kMatchEndFrames) return;
                shoot("match-end.png");
                step = Step::Done;
                engine::Application::Quit();
                return;
            case Step::Done: return;
        }
    });
    engine::fs::Remove(line.dataDir);
    if (step != Step::Done) {
        std::fprintf(stderr, "gin_table_shots: the match did not reach its end within %d frames\n", kFrameLimit);
        return 1;
    }
    return ok ? code : 1;
}
