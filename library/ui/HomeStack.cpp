/*
 * Switches a stacked widget between the library screen at index 0 and the board window at index 1,
 * and keeps the board session, the library records and the window title in step. Opening a
 * notebook flushes the session before loading the new id. Returning to the library flushes again,
 * then takes a locked notebook off the board or otherwise snapshots its thumbnail. Each autosave
 * updates the notebook's counts and arms a single-shot timer, so a burst of saves gives one
 * thumbnail after the delay. Thumbnails are rendered on a worker thread, and the result is written
 * to the library in a continuation bound to this widget.
 */
#include "library/ui/HomeStack.h"

#include "board/model/Snapshot.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/BoardWindow.h"
#include "library/ui/LibraryActions.h"
#include "library/ui/LibraryScreen.h"
#include "library/ui/NotebookThumbnail.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace brivo::library {

HomeStack::HomeStack(LibraryModel& library, board::BoardSession& session, SettingsStore& settings, const Clock& clock,
                     QWidget* parent)
    : QStackedWidget(parent), m_library(library), m_session(session)
{
    setObjectName(QStringLiteral("homeStack"));
    m_screen = new LibraryScreen(library, settings, clock);
    addWidget(m_screen);
    m_board = new board::BoardWindow(session.document(), settings);
    addWidget(m_board);
    connect(m_board, &board::BoardWindow::backRequested, this, &HomeStack::showLibrary);
    // onSaved starts the timer only when it is idle, so the delay runs from the first save of a
    // burst and is not restarted by later ones. For example, saves at 0 s, 2 s and 4 s give one
    // thumbnail at 5 s.
    m_thumbTimer.setSingleShot(true);
    m_thumbTimer.setInterval(kThumbnailDelayMs);
    connect(&m_thumbTimer, &QTimer::timeout, this, [this] {
        const auto current = m_session.api().current();
        // The notebook may have left the library since the save; no thumbnail is taken then.
        if (current && m_library.notebook(*current))
            takeThumbnail(*current, m_session.document().content());
    });
    connect(&m_screen->actions(), &LibraryActions::openRequested, this, &HomeStack::openNotebook);
    connect(&m_screen->actions(), &LibraryActions::releaseRequested, this, &HomeStack::release);
    connect(&session.autosaver(), &board::Autosaver::saved, this, &HomeStack::onSaved);
}

board::BoardPane& HomeStack::boardPane()
{
    return m_board->pane();
}

void HomeStack::setTitle(const QString& name)
{
    m_board->setNotebookName(name);
    if (QWidget* w = window())
        w->setWindowTitle(name.isEmpty() ? QStringLiteral("Brivo") : name + QStringLiteral(" - Brivo"));
}

void HomeStack::start()
{
    m_library.load();
    // Opening nullopt leaves the board empty, so no notebook is current until one is picked.
    m_session.api().open(std::nullopt);
    makeMissingDefaultCover();
    showLibrary();
}

// The notebook migrated from the older single-notebook store gets its cover once.
void HomeStack::makeMissingDefaultCover()
{
    const QString id = LibraryModel::kDefaultId;
    // Works only when the default notebook exists and still has no thumbnail, so later starts
    // return here.
    if (!m_library.notebook(id) || !m_library.thumbnail(id).isEmpty())
        return;
    KvStore& store = m_library.store();
    const KvRead read = store.get(LibraryModel::storeKeyForId(id));
    if (!read.ok())
        return;
    QtConcurrent::run([text = read.value] {
        const auto content = board::parseSnapshot(text);
        return content ? notebookThumbnail(*content) : QByteArray();
    }).then(this, [this, id](const QByteArray& url) {
        if (!url.isEmpty())
            m_library.setThumbnail(id, url);
    });
}

void HomeStack::openNotebook(const QString& id, const QString& freshPaper)
{
    const NotebookRecord* r = m_library.notebook(id);
    if (!r)
        return;
    // Pending edits are flushed before open, so they are written under the previous notebook's id.
    m_session.api().flush();
    m_session.api().open(id, freshPaper.isEmpty() ? r->paper : freshPaper);
    setTitle(r->name);
    setCurrentIndex(1);
    m_board->canvas().setFocus();
}

void HomeStack::showLibrary()
{
    board::BoardApi& api = m_session.api();
    api.flush();
    if (const auto current = api.current()) {
        const NotebookRecord* r = m_library.notebook(*current);
        if (r && r->locked())
            api.open(std::nullopt);   // a locked notebook does not stay behind the library
        else if (r)
            takeThumbnail(*current, m_session.document().content());
    }
    m_thumbTimer.stop();
    setTitle({});
    setCurrentIndex(0);
    m_screen->refresh();
}

void HomeStack::release(const QString& id)
{
    board::BoardApi& api = m_session.api();
    // Nothing happens unless id is the notebook now on the board.
    if (api.current() != id)
        return;
    api.flush();
    api.open(std::nullopt);
    if (!isLibraryShown())
        showLibrary();
}

void HomeStack::onSaved(const QString& storeKey)
{
    const board::NotebookMeta meta = m_session.api().meta();
    m_library.touch(storeKey, meta.pageCount, meta.objectCount);
    if (!m_thumbTimer.isActive())
        m_thumbTimer.start();
}

void HomeStack::takeThumbnail(const QString& id, const board::NotebookContent& content)
{
    // The lambda captures content by value, so the worker renders its own copy. An empty result
    // leaves the stored thumbnail unchanged.
    QtConcurrent::run([content] { return notebookThumbnail(content); }).then(this, [this, id](const QByteArray& url) {
        if (!url.isEmpty())
            m_library.setThumbnail(id, url);
    });
}

} // namespace brivo::library
