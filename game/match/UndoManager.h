#pragma once
// The undo history of a match: what the human did on the last turns, newest last, at most
// `kMaxSnapshots` kept. A snapshot is taken when the human draws or discards; the opponent's
// following draw and discard are noted on the newest snapshot when that one is the human's
// discard, so that an undo can take the opponent's answer back too.
//
// This holds the part of a snapshot that the table's moves produce; the full table state (hands,
// pile, stock top) and the restore join it with the match's undo.
#include <cstddef>
#include <deque>

#include "game/rules/Enums.h"
#include "game/cards/TableDriver.h"

namespace gin {

struct UndoMove {
    GamePhase gamePhase = GamePhase::CardsDealing;
    UndoActionType actionType = UndoActionType::None;
    int cardID = -1;
    bool cardFromDeck = false;
    // The opponent's answer to a human discard (-1: none yet).
    bool includesOpponentAction = false;
    bool aiDrawnFromDeck = false;
    int aiDrawnCardID = -1;
    int aiDiscardedCardID = -1;
};

class UndoManager {
public:
    static constexpr std::size_t kMaxSnapshots = 2;

    // Pushes a snapshot of the human's move; the oldest one goes when more than the cap are kept.
    void Push(const UndoMove& move) {
        m_Snapshots.push_back(move);
        while (m_Snapshots.size() > kMaxSnapshots) m_Snapshots.pop_front();
    }
    // The newest snapshot, or null.
    UndoMove* Newest() { return m_Snapshots.empty() ? nullptr : &m_Snapshots.back(); }
    bool CanUndo() const { return !m_Snapshots.empty(); }
    std::size_t Count() const { return m_Snapshots.size(); }
    void Clear() { m_Snapshots.clear(); }

private:
    std::deque<UndoMove> m_Snapshots;
};

}  // namespace gin
