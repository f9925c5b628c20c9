/*
 * Switches the window between the library screen (index 0) and the board window (index 1), and
 * ties both to the board session, the library model and an opening mark built from the settings
 * store. Opening a notebook sets the mark and m_opening. The canvas's first paint starts a settle
 * timer, and openingDone clears the mark when that timer fires, when the library is shown or when
 * this object is destroyed, so a mark found by start means the last opening stopped the program.
 * Each autosave updates the library record and schedules a cover thumbnail, which is rendered on a
 * worker and stored back on this object's thread. A notebook whose opening crashed can be reopened
 * read-only or have its objects exported one by one.
 */
#include "app/bridge/HomeStack.h"

#include "app/bridge/ObjectRescue.h"
#include "board/model/Snapshot.h"
#include "board/modes/ToolSwitcher.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/BoardWindow.h"
#include "library/ui/LibraryActions.h"
#include "library/ui/LibraryScreen.h"
#include "library/ui/NotebookThumbnail.h"

#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace brivo::bridge {

using namespace brivo::library;

HomeStack::HomeStack(LibraryModel& library, board::BoardSession& session, SettingsStore& settings, const Clock& clock,
                     QWidget* parent)
    : QStackedWidget(parent), m_library(library), m_session(session), m_clock(clock), m_openingMark(settings)
{
    setObjectName(QStringLiteral("homeStack"));
    m_screen = new LibraryScreen(library, settings, clock);
    addWidget(m_screen);
    m_board = new board::BoardWindow(session.document(), settings);
    addWidget(m_board);
    connect(m_board, &board::BoardWindow::backRequested, this, &HomeStack::showLibrary);
    m_thumbTimer.setSingleShot(true);
    m_thumbTimer.setInterval(kThumbnailDelayMs);
    // Fires once, kThumbnailDelayMs after a save started it. It re-checks that the current
    // notebook still has a library record, since the notebook may have been closed or removed in
    // the meantime.
    connect(&m_thumbTimer, &QTimer::timeout, this, [this] {
        const auto current = m_session.api().current();
        if (current && m_library.notebook(*current))
            takeThumbnail(*current, m_session.document().content());
    });
    connect(&m_screen->actions(), &LibraryActions::openRequested, this,
            [this](const QString& id, const QString& freshPaper) { openNotebook(id, freshPaper); });
    connect(&m_screen->actions(), &LibraryActions::releaseRequested, this, &HomeStack::release);
    connect(&session.autosaver(), &board::Autosaver::saved, this, &HomeStack::onSaved);

    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(kOpenSettleMs);
    connect(&m_settleTimer, &QTimer::timeout, this, &HomeStack::openingDone);
    m_board->canvas().installEventFilter(this);
    // Reopening after a crash passes through withUnlock first, then opens the notebook read-only
    // with its recorded paper (empty freshPaper).
    connect(m_screen, &LibraryScreen::crashReadOnlyRequested, this, [this] {
        if (m_crashed)
            m_screen->actions().withUnlock(m_crashed->id, QStringLiteral("Mở vở"),
                                           [this, id = m_crashed->id] { openNotebook(id, {}, true); });
    });
    connect(m_screen, &LibraryScreen::crashExportRequested, this, [this] {
        if (m_crashed)
            exportObjects(m_crashed->id);
    });
    // Defaults to a real folder dialog; it is a public member so it can be replaced with a direct
    // answer.
    askFolder = [this](std::function<void(const QString&)> done) { askFolderWithDialog(std::move(done)); };
}

// A clean exit while a notebook was still settling is no crash.
HomeStack::~HomeStack()
{
    // Events from the canvas stop reaching this object before the pending mark is cleared.
    m_board->canvas().removeEventFilter(this);
    openingDone();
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
    // A mark left from the last run: opening that notebook stopped the program. The notice
    // stays for this run; the next start is normal unless opening it fails again.
    m_crashed = m_openingMark.read();
    // Clearing at once means that a crash in this run blames only a notebook that openNotebook
    // marks again.
    m_openingMark.clear();
    m_library.load();
    // Starts with an empty board: no notebook is current until openNotebook is called.
    m_session.api().open(std::nullopt);
    makeMissingDefaultCover();
    showLibrary();
    // The notice also tells whether the crashed notebook still exists in the library.
    if (m_crashed)
        m_screen->showCrashNotice(m_crashed->name, m_library.notebook(m_crashed->id) != nullptr);
}

// The notebook migrated from the older single-notebook store gets its cover once.
void HomeStack::makeMissingDefaultCover()
{
    const QString id = LibraryModel::kDefaultId;
    // Nothing to do when the default notebook is absent or already has a thumbnail, so later
    // starts skip the work.
    if (!m_library.notebook(id) || !m_library.thumbnail(id).isEmpty())
        return;
    KvStore& store = m_library.store();
    const KvRead read = store.get(LibraryModel::storeKeyForId(id));
    if (!read.ok())
        return;
    // Parsing and rendering run on a worker. Text that fails to parse yields empty bytes, which
    // the continuation ignores. then(this, ...) runs the continuation on this object's thread and
    // drops it if this object is gone.
    QtConcurrent::run([text = read.value] {
        const auto content = board::parseSnapshot(text);
        return content ? notebookThumbnail(*content) : QByteArray();
    }).then(this, [this, id](const QByteArray& url) {
        if (!url.isEmpty())
            m_library.setThumbnail(id, url);
    });
}

void HomeStack::openNotebook(const QString& id, const QString& freshPaper, bool readOnly)
{
    const NotebookRecord* r = m_library.notebook(id);
    // An unknown id does nothing: no mark, no switch.
    if (!r)
        return;
    const QString name = r->name;
    // A non-empty freshPaper overrides the paper stored in the record.
    const QString paper = freshPaper.isEmpty() ? r->paper : freshPaper;
    m_session.api().flush();
    // From here until the notebook has settled on screen, a crash is blamed on it.
    m_settleTimer.stop();
    m_openingMark.set({id, name});
    m_opening = true;
    m_readOnly = readOnly;
    m_session.api().open(id, paper);
    board::ToolSwitcher& tools = m_board->tools();
    tools.setReadOnly(readOnly);
    if (readOnly) {
        m_session.autosaver().setTarget(std::nullopt, {}); // nothing of this session is written back
        tools.request(QStringLiteral("pan"));
        m_board->pane().showToast(QStringLiteral("Vở đang mở chỉ để xem: mọi thay đổi sẽ không được lưu"));
    }
    setTitle(readOnly ? name + QStringLiteral(" (chỉ xem)") : name);
    // Index 1 is the board window, the second widget added.
    setCurrentIndex(1);
    m_board->canvas().setFocus();
}

bool HomeStack::eventFilter(QObject* watched, QEvent* event)
{
    // The timer starts once the first frame has been drawn, a paint that crashes never returns.
    if (m_opening && event->type() == QEvent::Paint && watched == &m_board->canvas() && !m_settleTimer.isActive())
        QTimer::singleShot(0, &m_settleTimer, qOverload<>(&QTimer::start));
    // The filter only watches and never consumes the event.
    return QStackedWidget::eventFilter(watched, event);
}

void HomeStack::openingDone()
{
    m_settleTimer.stop();
    // std::exchange returns the old flag and resets it, so the mark is cleared only once per
    // opening. A later call, such as the one from the destructor after showLibrary, returns early.
    if (!std::exchange(m_opening, false))
        return;
    m_openingMark.clear();
}

void HomeStack::showLibrary()
{
    // Leaving the board counts as a finished opening.
    openingDone();
    board::BoardApi& api = m_session.api();
    api.flush();
    if (const auto current = api.current()) {
        const NotebookRecord* r = m_library.notebook(*current);
        // Example: a read-only session is closed here, so it gets no thumbnail and is not left
        // current. An unlocked, writable one stays open and gets a fresh cover.
        if (r && (r->locked() || m_readOnly))
            api.open(std::nullopt); // a locked or read-only notebook does not stay behind the library
        else if (r)
            takeThumbnail(*current, m_session.document().content());
    }
    // Read-only state belongs to one opening and is reset for the next.
    m_readOnly = false;
    m_board->tools().setReadOnly(false);
    m_thumbTimer.stop();
    setTitle({});
    setCurrentIndex(0);
    m_screen->refresh();
}

void HomeStack::release(const QString& id)
{
    board::BoardApi& api = m_session.api();
    // Only the notebook currently on the board is released; any other id is ignored.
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
    // The timer is not restarted while running, so a burst of saves produces one thumbnail, at
    // most kThumbnailDelayMs after the first save in that burst.
    if (!m_thumbTimer.isActive())
        m_thumbTimer.start();
}

void HomeStack::takeThumbnail(const QString& id, const board::NotebookContent& content)
{
    // The content is captured by value, so the worker renders its own copy while the board keeps
    // changing.
    QtConcurrent::run([content] { return notebookThumbnail(content); }).then(this, [this, id](const QByteArray& url) {
        if (!url.isEmpty())
            m_library.setThumbnail(id, url);
    });
}

void HomeStack::askFolderWithDialog(std::function<void(const QString&)> done)
{
    auto* dialog = new QFileDialog(this, QStringLiteral("Chọn thư mục để xuất từng đối tượng"));
    dialog->setObjectName(QStringLiteral("dlgRescueFolder"));
    // The dialog deletes itself when closed, so nothing else owns it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    connect(dialog, &QFileDialog::fileSelected, this, [done = std::move(done)](const QString& folder) {
        // fileSelected is emitted only on accept; an empty folder is ignored as well, so done is
        // not called on cancel.
        if (!folder.isEmpty())
            done(folder);
    });
    dialog->open();
}

// Reads the stored text as it is, without drawing it, and writes the files on a worker.
void HomeStack::exportObjects(const QString& id)
{
    const NotebookRecord* r = m_library.notebook(id);
    if (!r)
        return;
    m_screen->actions().withUnlock(id, QStringLiteral("Xuất từng đối tượng"), [this, id] {
        askFolder([this, id](const QString& folder) {
            // The record is looked up again after the folder is picked, because the notebook may
            // have been removed while the dialog was open.
            const NotebookRecord* current = m_library.notebook(id);
            if (!current)
                return;
            // The stored text is exported rather than the session content, so nothing has to be
            // opened or drawn. A missing key and a read error get different toasts.
            const KvRead read = m_library.store().get(LibraryModel::storeKeyForId(id));
            if (!read.ok()) {
                m_screen->showToast(read.status == KvRead::Status::Missing
                                        ? QStringLiteral("Vở này chưa có nội dung nào để xuất")
                                        : QStringLiteral("Không đọc được vở từ bộ nhớ máy: %1").arg(read.error));
                return;
            }
            m_screen->showToast(QStringLiteral("Đang xuất từng đối tượng..."));
            // The guard lets the queued toast be skipped if the screen is deleted before it runs.
            QPointer<LibraryScreen> screen(m_screen);
            auto progress = [screen](int done, int total) {
                // Reports only multiples of 200: for 450 objects, done values 200 and 400 show a
                // toast.
                if (done % 200 != 0)
                    return;
                // progress is called on the worker, so the toast is queued onto the screen's
                // thread.
                QMetaObject::invokeMethod(
                    screen.data(),
                    [screen, done, total] {
                        if (screen)
                            screen->showToast(QStringLiteral("Đang xuất đối tượng %1 / %2...").arg(done).arg(total));
                    },
                    Qt::QueuedConnection);
            };
            // The clock is read here on the interface thread and passed into the worker as a
            // value.
            QtConcurrent::run([text = read.value, name = current->name, folder, now = m_clock.nowMs(), progress] {
                return exportObjectsOneByOne(text, name, folder, now, progress);
            }).then(this, [this](const RescueReport& report) {
                m_screen->showToast(rescueMessage(report));
                // Emitted after every finished export, with skipped counted from the report's
                // list.
                emit objectsExported(report.written, int(report.skipped.size()));
            });
        });
    });
}

} // namespace brivo::bridge
