// The configured rounds of a fresh install: pre-set opening hands, the winner, the win type, the
// turn limit and the up-card of the player's first nine rounds. Cards are "suit-rank" ("H-A").
#include "game/steering/GameFlowController.h"

namespace gin {

// Going by the descriptions, winner 0 is the player and 1 the AI, while winType 0 is a knock, 1 a
// gin and 2 a big gin. The player's hand has ten cards in each round, and no card appears twice
// within a round across both hands and the up-card; keep it so when editing, as one deck deals
// them all. In round 1 the up-card D-5 completes C-5 and S-5 to a set. enableAICheat is on exactly
// where the AI wins: rounds 3, 6 and 9. Commas and quotes must stay valid JSON, since the compiler
// does not check inside the raw string.
const char* const GameFlowController::kConfigJson = R"json({
  "enabled": true,
  "version": "1.0",
  "rounds": [
    {"roundNumber": 1, "playerHandCards": ["H-9", "S-9", "D-9", "C-9", "C-10", "H-10", "C-5", "S-5", "D-Q", "S-K"], "winner": 0, "winType": 1, "maxTurnsToWin": 1, "enableAICheat": false, "aiHandCards": ["C-6", "C-7", "C-8", "S-2", "C-2", "H-2", "D-6", "S-3", "C-A", "H-A"], "firstDiscardCard": "D-5", "description": "第1局：玩家必胜，1步内Gin胡牌（新手教学局）"},
    {"roundNumber": 2, "playerHandCards": ["H-10", "S-10", "D-10", "D-J", "D-Q", "D-K", "D-3", "C-6", "D-8", "S-K"], "winner": 0, "winType": 0, "maxTurnsToWin": 4, "enableAICheat": false, "aiHandCards": ["H-4", "S-4", "D-4", "C-4", "C-A", "D-A", "S-A", "H-6", "H-K", "S-9"], "firstDiscardCard": "C-2", "description": "第2局：玩家必胜，4步内Knock胡牌"},
    {"roundNumber": 3, "playerHandCards": ["D-6", "D-7", "D-8", "D-9", "H-10", "S-10", "D-2", "C-4", "D-J", "S-Q"], "winner": 1, "winType": 1, "maxTurnsToWin": 6, "enableAICheat": true, "aiHandCards": [], "firstDiscardCard": "H-A", "description": "第3局：AI必胜，12步内Gin胡牌（增加挑战）"},
    {"roundNumber": 4, "playerHandCards": ["D-8", "H-8", "S-8", "S-5", "S-7", "C-6", "H-9", "S-9", "D-10", "C-Q"], "winner": 0, "winType": 2, "maxTurnsToWin": 6, "enableAICheat": false, "aiHandCards": ["D-3", "H-3", "S-3", "C-8", "C-9", "C-10", "C-K", "S-4", "D-2", "H-J"], "firstDiscardCard": "H-10", "description": "第4局：玩家必胜，4步内BigGin胡牌（高级教学）"},
    {"roundNumber": 5, "playerHandCards": ["H-3", "S-3", "D-3", "C-3", "S-A", "D-6", "C-8", "C-10", "H-J", "C-K"], "winner": 0, "winType": 1, "maxTurnsToWin": 8, "enableAICheat": false, "aiHandCards": [], "firstDiscardCard": "", "description": "第5局：玩家必胜，15步内Gin胡牌"},
    {"roundNumber": 6, "playerHandCards": ["H-9", "H-10", "H-J", "D-3", "C-4", "S-6", "S-7", "D-7", "S-10", "D-J"], "winner": 1, "winType": 1, "maxTurnsToWin": 9, "enableAICheat": true, "aiHandCards": [], "firstDiscardCard": "D-K", "description": "第6局：AI必胜，14步内Gin胡牌"},
    {"roundNumber": 7, "playerHandCards": ["S-9", "S-10", "S-J", "S-Q", "C-2", "S-5", "C-7", "S-7", "C-Q", "C-K"], "winner": 0, "winType": 1, "maxTurnsToWin": 10, "enableAICheat": false, "aiHandCards": [], "firstDiscardCard": "", "description": "第7局：玩家必胜，12步内Gin胡牌"},
    {"roundNumber": 8, "playerHandCards": ["C-A", "D-A", "C-3", "D-3", "S-5", "H-6", "D-8", "D-J", "D-K", "C-K"], "winner": 0, "winType": 1, "maxTurnsToWin": 12, "enableAICheat": false, "aiHandCards": [], "firstDiscardCard": "", "description": "第8局：玩家必胜，12步内Gin胡牌"},
    {"roundNumber": 9, "playerHandCards": ["S-A", "C-2", "H-5", "D-5", "D-6", "H-9", "D-10", "D-Q", "C-Q", "C-K"], "winner": 1, "winType": 1, "maxTurnsToWin": 8, "enableAICheat": true, "aiHandCards": [], "firstDiscardCard": "H-A", "description": "第9局：AI必胜，8步内Gin胡牌"}
  ]
})json";

}  // namespace gin
