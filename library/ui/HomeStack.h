/// The window's content: the library screen as the home screen, and the board window whose
/// brand button (`btnBackWeb`) saves the notebook and returns to the library.
/// The window title follows the open notebook.
#pragma once

#include "board/model/BoardSession.h"
#include "common/Clock.h"
#include "library/model/LibraryModel.h"

#include <QStackedWidget>
#include <QTimer>

namespace brivo {
class SettingsStore;
}
namespace brivo::board {
class BoardPane;
class BoardWindow;
}

namespace brivo::library {

class LibraryScreen;

class HomeStack : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailDelayMs = 5000;

    HomeStack(LibraryModel& library, board::BoardSession& session, SettingsStore& settings, const Clock& clock,
              QWidget* parent = nullptr);

    LibraryScreen& screen() { return *m_screen; }
    board::BoardPane& boardPane();
    board::BoardWindow& boardWindow() { return *m_board; }
    bool isLibraryShown() const { return currentWidget() == reinterpret_cast<const QWidget*>(m_screen); }

    /// Loads the library, empties the board and shows the home screen.
    void start();
    /// Puts notebook id on the board (the password was already asked for).
    void openNotebook(const QString& id, const QString& freshPaper = {});
    /// Saves the open notebook and shows the library.
    void showLibrary();

private:
    void release(const QString& id);
    void onSaved(const QString& storeKey);
    void takeThumbnail(const QString& id, const board::NotebookContent& content);
    void setTitle(const QString& name);
    void makeMissingDefaultCover();

    LibraryModel& m_library;
    board::BoardSession& m_session;
    LibraryScreen* m_screen;
    board::BoardWindow* m_board = nullptr;
    QTimer m_thumbTimer;
};

} // namespace brivo::library
