// The main window's menu bar: five menus of items with ids and accelerators. Choosing an
// item reports its id; the system items (quit, cut, copy, paste, minimize, close) act at once.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QStringList>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;

namespace brivo::host {

class MenuBar : public QObject {
    Q_OBJECT
public:
    // Builds the menus on window's menu bar; items whose id is in leftOut are not built.
    MenuBar(QMainWindow& window, const QStringList& leftOut, QObject* parent = nullptr);

    QAction* action(const QString& id) const { return m_actions.value(id); }
    QStringList ids() const { return m_ids; }

    // A key that a shortcut inside root already takes stays with that shortcut: the item
    // shows the key but no longer takes it, so one press runs one action.
    void yieldKeysTo(QWidget* root);

signals:
    void chosen(const QString& id); // any item that is not a system item
    void quitRequested();

private:
    void addSystemItem(QMenu* menu, const QString& id, const QString& label);
    void runSystemItem(const QString& id);

    QMainWindow& m_window;
    QHash<QString, QAction*> m_actions;
    QStringList m_ids;
};

} // namespace brivo::host
