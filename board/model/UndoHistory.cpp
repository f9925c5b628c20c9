/*
 * Holds two stacks of whole before-states. push records a new state and invalidates redo. undo and
 * redo each hand back the top of one stack and keep the caller's current state on the other, so
 * the two calls alternate cleanly.
 */
#include "board/model/UndoHistory.h"

namespace brivo::board {

void UndoHistory::push(UndoEntry before)
{
    m_undo.push_back(std::move(before));
    // With a cap of 50, a 51st push drops the oldest entry.
    while (m_undo.size() > kMaxEntries)
        m_undo.pop_front();
    m_redo.clear();
}

std::optional<UndoEntry> UndoHistory::undo(UndoEntry current)
{
    if (m_undo.empty())
        return std::nullopt;
    // The current state is stored only when there is an entry to return, so a failed undo leaves
    // both stacks unchanged.
    m_redo.push_back(std::move(current));
    UndoEntry e = std::move(m_undo.back());
    m_undo.pop_back();
    return e;
}

std::optional<UndoEntry> UndoHistory::redo(UndoEntry current)
{
    if (m_redo.empty())
        return std::nullopt;
    m_undo.push_back(std::move(current));
    UndoEntry e = std::move(m_redo.back());
    m_redo.pop_back();
    return e;
}

void UndoHistory::dropLast()
{
    if (!m_undo.empty())
        m_undo.pop_back();
}

void UndoHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace brivo::board
