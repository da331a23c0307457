#pragma once
// The undo history of a match: at most two steps of the human, newest on top. A step is taken at
// each of the human's draws and discards and keeps a copy of the round value from just before
// the move, with the record the saved match stores (`UndoSnapshot`); the computer's draw and
// discard after a human discard are noted on that step, so that one undo takes back the human's
// discard together with the computer's reply. An undo puts the copied value back and the table
// is laid out from it again.
#include <cstddef>
#include <deque>
#include <vector>

#include "game/data/GinGameSaveData.h"
#include "game/rules/Round.h"

namespace gin {

struct UndoEntry {
    UndoSnapshot record;
    // The value before the move; absent for a step restored from a saved match until the restore
    // rebuilds it.
    Round round;
    // The steering layer's turn count and the round's task counters at the move, put back by the
    // undo so nothing is counted twice.
    int steeringTurn = 0;
    std::array<int, 4> roundCounters{};  // take from pile, from stock, discards, discards of J/Q/K
};

class UndoManager {
public:
    static constexpr std::size_t MAX_UNDO_STEPS = 2;

    // Pushes a step; the oldest goes when more than MAX_UNDO_STEPS are kept.
    void PushSnapshot(UndoEntry entry) {
        m_Stack.push_back(std::move(entry));
        while (m_Stack.size() > MAX_UNDO_STEPS) m_Stack.pop_front();
    }
    // The newest step, or null.
    UndoEntry* PeekSnapshot() { return m_Stack.empty() ? nullptr : &m_Stack.back(); }
    const UndoEntry* PeekSnapshot() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }
    void PopSnapshot() {
        if (!m_Stack.empty()) m_Stack.pop_back();
    }
    bool CanUndo() const { return !m_Stack.empty(); }
    bool HasSnapshot() const { return CanUndo(); }
    int GetUndoCount() const { return static_cast<int>(m_Stack.size()); }
    void ClearHistory() { m_Stack.clear(); }
    // The records, newest first (the saved form).
    std::vector<UndoSnapshot> GetAllSnapshots() const {
        std::vector<UndoSnapshot> out;
        for (auto it = m_Stack.rbegin(); it != m_Stack.rend(); ++it) out.push_back(it->record);
        return out;
    }
    // A saved list, newest first: the first element ends on top.
    void RestoreSnapshots(std::vector<UndoEntry> newestFirst) {
        if (newestFirst.empty()) return;
        m_Stack.clear();
        for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) PushSnapshot(std::move(*it));
    }

private:
    std::deque<UndoEntry> m_Stack;
};

}  // namespace gin
