// An undo entry for a gesture that may change nothing: taken at the press, pushed only when
// the first real change happens, forgotten at the release otherwise. The pushed entry holds
// the state from before the press.
#pragma once

#include "board/model/BoardDocument.h"

#include <optional>

namespace brivo::board {

class PendingUndo {
public:
    void arm(const BoardDocument& doc) { m_before = doc.undoEntry(); }
    // True when an entry was pushed now.
    bool commitIfArmed(BoardDocument& doc)
    {
        if (!m_before)
            return false;
        doc.pushUndoEntry(std::move(*m_before));
        m_before.reset();
        return true;
    }
    void disarm() { m_before.reset(); }
    bool armed() const { return m_before.has_value(); }

private:
    std::optional<UndoEntry> m_before;
};

} // namespace brivo::board
