// Every action on notebooks and folders with its dialogs: open (with the password check),
// new, rename, cover, favourite, move, duplicate, delete, locks, folders. Dialogs open
// without blocking the event loop; results arrive through their signals.
#pragma once

#include "library/model/LibraryModel.h"

#include <QObject>

#include <functional>

class QMenu;
class QWidget;

namespace brivo::library {

class LibraryActions : public QObject {
    Q_OBJECT
public:
    LibraryActions(LibraryModel& library, QWidget* dialogParent);

    // The "⋯" menus; the caller pops them up and they delete themselves when closed.
    QMenu* notebookMenu(const QString& id);
    QMenu* folderMenu(const QString& id);

    void open(const QString& id);
    void newNotebook(const std::optional<QString>& folder);
    void editCover(const QString& id);
    void rename(const QString& id);
    void toggleFavourite(const QString& id);
    void moveTo(const QString& id, const std::optional<QString>& folder);
    void moveToNewFolder(const QString& id);
    void duplicate(const QString& id);
    void remove(const QString& id);
    void lock(const QString& id);
    void removeLock(const QString& id);
    void changePassword(const QString& id);
    void newFolder();
    // Runs then() once the notebook's password was given (at once when it has no lock).
    void withUnlock(const QString& id, const QString& action, std::function<void()> then);

    // Writes one notebook's backup file; the menu item shows only when it is set.
    std::function<void(const QString& id)> exportBackup;
    void editFolder(const QString& id);
    void removeFolder(const QString& id);

signals:
    void openRequested(const QString& id, const QString& freshPaper);
    // The board must let go of this notebook now (it is being locked or deleted).
    void releaseRequested(const QString& id);
    void folderRemoved(const QString& id);
    void toast(const QString& text);

private:
    void askNewPassword(const QString& id, const QString& title, const QString& hint);
    void confirm(const QString& title, const QString& text, const QString& button, std::function<void()> then);

    LibraryModel& m_library;
    QWidget* m_parent;
};

} // namespace brivo::library
