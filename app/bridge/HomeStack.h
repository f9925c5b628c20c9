/// The window's content: the library screen as the home screen, and the board window whose
/// brand button (`btnBackWeb`) saves the notebook and returns to the library.
/// The window title follows the open notebook.
#pragma once

#include "board/model/BoardSession.h"
#include "common/Clock.h"
#include "library/model/LibraryModel.h"
#include "library/model/OpeningMark.h"

#include <QStackedWidget>
#include <QTimer>

#include <functional>
#include <optional>

namespace brivo {
class SettingsStore;
}
namespace brivo::board {
class BoardPane;
class BoardWindow;
} // namespace brivo::board

namespace brivo::library {
class LibraryScreen;
}

namespace brivo::bridge {

class HomeStack : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr int kThumbnailDelayMs = 5000;
    // How long after its first frame a notebook still counts as being opened: pictures are
    // decoded off the interface thread and reach the screen a moment later.
    static constexpr int kOpenSettleMs = 1000;

    HomeStack(library::LibraryModel& library, board::BoardSession& session, SettingsStore& settings, const Clock& clock,
              QWidget* parent = nullptr);
    ~HomeStack() override;

    library::LibraryScreen& screen() { return *m_screen; }
    board::BoardPane& boardPane();
    board::BoardWindow& boardWindow() { return *m_board; }
    bool isLibraryShown() const { return currentWidget() == reinterpret_cast<const QWidget*>(m_screen); }

    /// Loads the library, empties the board and shows the home screen. When the last opening
    /// of a notebook stopped the program, the library says so and offers safe ways into it.
    void start();
    /// Puts notebook id on the board (the password was already asked for). Read-only: nothing
    /// of the session is written back, the hand tool stays and the board says so.
    void openNotebook(const QString& id, const QString& freshPaper = {}, bool readOnly = false);
    /// The notebook whose opening stopped the program last time, as found at start.
    std::optional<library::OpeningNotebook> crashedOpen() const { return m_crashed; }
    /// Writes every object of notebook id to a file of its own in a folder the teacher picks.
    void exportObjects(const QString& id);
    /// Asks for a folder and calls back with it (not when cancelled); tests answer directly.
    std::function<void(std::function<void(const QString&)>)> askFolder;
    /// Saves the open notebook and shows the library.
    void showLibrary();

signals:
    /// An export of objects one by one has finished (also when it wrote nothing).
    void objectsExported(int written, int skipped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release(const QString& id);
    void openingDone();
    void askFolderWithDialog(std::function<void(const QString&)> done);
    void onSaved(const QString& storeKey);
    void takeThumbnail(const QString& id, const board::NotebookContent& content);
    void setTitle(const QString& name);
    void makeMissingDefaultCover();

    library::LibraryModel& m_library;
    board::BoardSession& m_session;
    library::LibraryScreen* m_screen;
    board::BoardWindow* m_board = nullptr;
    QTimer m_thumbTimer;
    const Clock& m_clock;
    library::OpeningMark m_openingMark;
    std::optional<library::OpeningNotebook> m_crashed;
    QTimer m_settleTimer;
    bool m_opening = false; // the mark is set and the notebook has not settled yet
    bool m_readOnly = false;
};

} // namespace brivo::bridge
