// The stylus, mouse and gesture options (`popoverTouchOpts`): switches and two choice rows,
// each change stored at once.
#pragma once

#include "board/ui/Popover.h"

#include <QHash>

class QToolButton;

namespace brivo::board {

class BoardDocument;
class PenSettings;

class TouchOptions : public Popover {
    Q_OBJECT
public:
    TouchOptions(BoardDocument& doc, PenSettings& settings, bool touchDevice, QWidget* owner);

    void refresh();
    // Something that other controls show (the quick-pen bar, the options button) changed.
    std::function<void()> onChanged;

private:
    QToolButton* addSwitch(const char* id, const QString& title, const QString& hint, std::function<void(bool)> set);
    void addChoices(const QString& title, const QString& hint, const QList<QPair<QString, QString>>& choices,
                    std::function<void(const QString&)> set, QHash<QString, QToolButton*>& into);

    BoardDocument& m_doc;
    PenSettings& m_settings;
    QHash<QString, QToolButton*> m_switches;
    QHash<QString, QToolButton*> m_roles;
    QHash<QString, QToolButton*> m_curves;
};

} // namespace brivo::board
