#include "board/ui/DocumentActions.h"

#include "board/edit/PictureInsert.h"
#include "board/edit/SelectionOps.h"
#include "board/io/PictureFile.h"
#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"
#include "board/modes/ToolSwitcher.h"
#include "board/pdf/DocumentImport.h"
#include "board/pdf/ImportPrefs.h"
#include "board/pdf/PdfExportJob.h"
#include "board/pdf/PdfImportJob.h"
#include "board/pens/PenTable.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/PdfImportDialog.h"
#include "board/ui/WindowParts.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMimeData>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace brivo::board {
namespace {

// Each later text in imported() is delayed one more step than the one before, so three texts show
// at 0, 1800 and 3600 ms.
constexpr int kMessageGapMs = 1800; // between the notices of an import and its closing toast

const QString kNotAPicture = QStringLiteral("Nút này chèn ảnh (PNG, JPG...) hoặc kéo thả file PDF trực tiếp vào bảng");

// The suffix check ignores case, so "Bai.PDF" counts both for routing files to the dialog and for
// exportPdfTo leaving the name alone.
bool isPdfPath(const QString& path)
{
    return path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

// Local files of the kinds the board takes, in the order they were dropped.
QStringList droppedFiles(const QMimeData* mime)
{
    // A null mime or one without URLs yields an empty list, and the event filter then declines the
    // drag.
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    // Non-local URLs are skipped before importableFiles filters the rest by kind.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return importableFiles(files);
}

} // namespace

// The actions are a child of the window widget, so Qt deletes them with it. The pane, canvas and
// widget are also kept as bare QObject pointers, used only to compare addresses in eventFilter.
DocumentActions::DocumentActions(WindowParts& window, BoardDocument& doc, SettingsStore& settings)
    : QObject(&window.widget()), m_window(window), m_doc(doc), m_settings(settings), m_windowWidget(&window.widget()),
      m_pane(&window.pane()), m_canvas(&window.canvas())
{
    setObjectName(QStringLiteral("documentActions"));
    m_import = new PdfImportJob(doc, this);
    m_export = new PdfExportJob(this);
    // Progress from both jobs only goes to the toast line; the two counts are ignored.
    connect(m_import, &PdfImportJob::progress, this, [this](int, int, const QString& text) { toast(text); });
    connect(m_import, &PdfImportJob::finished, this, &DocumentActions::imported);
    connect(m_export, &PdfExportJob::progress, this, [this](int, int, const QString& text) { toast(text); });
    connect(m_export, &PdfExportJob::finished, this, &DocumentActions::exported);

    window.addTopBarButton(QStringLiteral("btnImportImg"), QStringLiteral("Chèn ảnh"),
                           QStringLiteral("Chèn ảnh đề bài (Phím I hoặc Ctrl+V)"), [this] { chooseFiles(); });
    window.addTopBarButton(QStringLiteral("btnExportPdf"), QStringLiteral("Lưu PDF"),
                           QStringLiteral("Lưu toàn bộ bài giảng ra file PDF (Ctrl+E)"), [this] { exportPdf(); });

    // The cancel button floats on the pane outside any layout, so placeCancel positions it by
    // hand, and the pane's resizes are watched for that.
    m_cancel = new QToolButton(&window.pane());
    m_cancel->setObjectName(QStringLiteral("btnCancelDocJob"));
    m_cancel->setStyleSheet(
        QStringLiteral("#btnCancelDocJob { background: #ffffff; color: #b91c1c; border: 1px solid #fecaca; border-radius: 10px;"
                       " padding: 4px 12px; font-weight: 600; }"));
    m_cancel->hide();
    connect(m_cancel, &QToolButton::clicked, this, &DocumentActions::cancelJob);
    window.pane().installEventFilter(this);

    // The canvas is watched for Ctrl+E and I, and the top-level widget for drags. Drag events
    // reach the widget only once it accepts drops.
    window.canvas().installEventFilter(this);
    window.widget().setAcceptDrops(true);
    window.widget().installEventFilter(this);

    // Installs the real dialogs; tests overwrite the hooks after construction.
    useNativeDialogs();
}

// The file dialogs and the import dialog, each opened without blocking the event loop.
void DocumentActions::useNativeDialogs()
{
    // The suggested name is joined onto the Documents folder. fileSelected fires only on
    // acceptance, so a cancelled dialog never calls chosen.
    askSavePath = [this](const QString& name, PathChosen chosen) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        auto* d = new QFileDialog(&m_window.widget(), QStringLiteral("Lưu bài giảng ra PDF"), QDir(folder).filePath(name),
                                  QStringLiteral("Tài liệu PDF (*.pdf)"));
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setDefaultSuffix(QStringLiteral("pdf"));
        // With open() the dialog is window-modal and returns at once, and WA_DeleteOnClose frees
        // it when it closes, so nothing here holds it.
        d->setAttribute(Qt::WA_DeleteOnClose);
        connect(d, &QFileDialog::fileSelected, this, [chosen](const QString& path) { chosen(path); });
        d->open();
    };
    askOpenFiles = [this](FilesChosen chosen) {
        auto* d = new QFileDialog(&m_window.widget(), QStringLiteral("Chèn ảnh đề bài"),
                                  QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                  QStringLiteral("Ảnh và tài liệu PDF (*.png *.jpg *.jpeg *.gif *.webp *.heic *.heif "
                                                 "*.bmp *.pdf);;Tất cả các tệp (*)"));
        // Several files may be picked at once; on cancel, chosen is never called.
        d->setFileMode(QFileDialog::ExistingFiles);
        d->setAttribute(Qt::WA_DeleteOnClose);
        connect(d, &QFileDialog::filesSelected, this, [chosen](const QStringList& files) { chosen(files); });
        d->open();
    };
    askImportOptions = [this](const QStringList& files, OptionsChosen chosen) { openImportDialog(files, chosen); };
}

DocumentActions::~DocumentActions() = default;

bool DocumentActions::busy() const
{
    return m_import->isRunning() || m_export->isRunning();
}

void DocumentActions::toast(const QString& text)
{
    emit m_doc.toast(text);
}

// ---- export --------------------------------------------------------------------------------

void DocumentActions::exportPdf()
{
    // Only one export runs at a time; a second request just says so.
    if (m_export->isRunning())
        return toast(QStringLiteral("Đang xuất PDF, vui lòng đợi xong..."));
    askSavePath(defaultPdfFileName(QDateTime::currentDateTime()), [this](const QString& path) { exportPdfTo(path); });
}

void DocumentActions::exportPdfTo(QString path)
{
    // An empty path is ignored without any toast.
    if (path.isEmpty())
        return;
    // For example "bai-giang" becomes "bai-giang.pdf", while "X.PDF" stays as it is.
    if (!isPdfPath(path))
        path += QStringLiteral(".pdf");
    // A refused start is treated as a job already running and gets the same notice.
    if (!m_export->start(m_doc.content(), path))
        return toast(QStringLiteral("Đang xuất PDF, vui lòng đợi xong..."));
    // The cancel button appears as soon as the job is running, before the first progress toast.
    refreshCancel();
    toast(QStringLiteral("Đang xuất PDF..."));
}

void DocumentActions::exported(const ExportResult& result)
{
    // The job has stopped by now, so this hides the button.
    refreshCancel();
    toast(result.cancelled ? QStringLiteral("Đã huỷ xuất PDF") : result.message);
}

// ---- import --------------------------------------------------------------------------------

void DocumentActions::chooseFiles()
{
    // On a read-only board the dialog never opens.
    if (m_window.tools().readOnly())
        return;
    askOpenFiles([this](const QStringList& files) { takeFiles(files); });
}

void DocumentActions::takeFiles(const QStringList& files)
{
    // Checked again because drops arrive here directly and the mode may change while the dialog is
    // open.
    if (m_window.tools().readOnly())
        return;
    const QStringList usable = importableFiles(files);
    if (usable.isEmpty())
        return toast(kNotAPicture);
    // For example, [a.png] is inserted directly, [a.png, b.png] becomes two pages without a
    // dialog, and [a.png, c.pdf] opens the import dialog.
    const bool anyPdf = std::any_of(usable.begin(), usable.end(), isPdfPath);
    if (!anyPdf && usable.size() == 1)
        return insertPictureFile(usable.first());
    importDocuments(usable, anyPdf);
}

void DocumentActions::insertPictureFile(const QString& path)
{
    // Reading and decoding a large photo must not hold up the pen.
    QtConcurrent::run([path] { return readPictureFile(path); }).then(this, [this](const Picture& picture) {
        // The picture is placed at the 0.35 point of the canvas's visible span, so where it lands
        // follows the current scroll.
        const InsertPictureOptions where{m_window.canvas().visibleSpan().yAt(0.35)};
        const InsertedPicture r = insertPicture(m_doc, picture, where, QDateTime::currentMSecsSinceEpoch());
        // An empty id means nothing was inserted. Only then is the tool switch skipped, and the
        // message is shown either way.
        if (!r.id.isEmpty()) {
            m_window.tools().request(QStringLiteral("select"));
            setSelectionIds(m_doc, {r.id});
        }
        toast(r.message);
    });
}

void DocumentActions::importDocuments(const QStringList& files, bool ask)
{
    if (m_import->isRunning())
        return toast(QStringLiteral("Đang nhập tài liệu, vui lòng đợi xong..."));
    if (!ask) {
        // Pictures only: each fills a page of its own, locked as the teacher last chose.
        ImportOptions options;
        options.layout = DocLayout::Full;
        options.ratio = 1;
        options.lockDoc = readImportPrefs(m_settings).lockDoc;
        return startImport(files, options);
    }
    // The files are copied into the answer because it comes after this call returns; a nullopt
    // answer means cancel and imports nothing.
    askImportOptions(files, [this, files](const std::optional<ImportOptions>& options) {
        if (options)
            startImport(files, *options);
    });
}

void DocumentActions::openImportDialog(const QStringList& files, OptionsChosen chosen)
{
    if (m_dialog)
        m_dialog->reject(); // a newer request replaces the one still open
    // Saved prefs preset the dialog's choices.
    auto* d = new PdfImportDialog(files, readImportPrefs(m_settings), false, &m_window.widget());
    d->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = d;
    // Prefs are written only on accept, before the import starts, so the next dialog opens with
    // them.
    connect(d, &QDialog::accepted, this, [this, d, chosen] {
        writeImportPrefs(m_settings, d->prefs());
        chosen(d->options());
    });
    connect(d, &QDialog::rejected, this, [chosen] { chosen(std::nullopt); });
    d->open();
}

void DocumentActions::startImport(const QStringList& files, const ImportOptions& options)
{
    // Checked again because a job may have started while the dialog was open.
    if (m_import->isRunning())
        return toast(QStringLiteral("Đang nhập tài liệu, vui lòng đợi xong..."));
    // A refused start is reported as files the board cannot use.
    if (!m_import->start(files, options))
        return toast(kNotAPicture);
    refreshCancel(); // the job reports its progress itself
}

void DocumentActions::imported(const ImportResult& result)
{
    refreshCancel();
    if (result.imported) {
        // The view lands 20 units above the first new page's top.
        m_window.canvas().scrollTo(getPageTopY(result.startPage) - 20);
        // When the current tool is not a pen, it switches to the smooth pen so the new pages can
        // be written on at once.
        if (!findPen(m_doc.state().tools.tool))
            m_window.tools().request(QStringLiteral("pen_smooth"));
    }
    // Notices come first and the closing message last; a cancel with no message gets its own text.
    QStringList texts = result.notices;
    if (!result.message.isEmpty())
        texts << result.message;
    else if (result.cancelled)
        texts << QStringLiteral("Đã huỷ nhập tài liệu");
    texts.removeDuplicates(); // a failure is both the last notice and the message
    // Text i is shown i × 1800 ms after this call, so no text overwrites another in the toast
    // line.
    for (int i = 0; i < texts.size(); ++i)
        QTimer::singleShot(i * kMessageGapMs, this, [this, text = texts[i]] { toast(text); });
}

// ---- cancel button, keys and drops ----------------------------------------------------------

void DocumentActions::cancelJob()
{
    // The button names the job it stops: the import when one runs, else the export.
    if (m_import->isRunning())
        m_import->cancel();
    else
        m_export->cancel();
}

void DocumentActions::refreshCancel()
{
    // Import is checked first here as in cancelJob, so the label names the job a click will stop.
    const QString text = m_import->isRunning()   ? QStringLiteral("✕ Huỷ nhập tài liệu")
                         : m_export->isRunning() ? QStringLiteral("✕ Huỷ xuất PDF")
                                                 : QString();
    m_cancel->setText(text);
    m_cancel->setVisible(!text.isEmpty());
    placeCancel();
}

void DocumentActions::placeCancel()
{
    // A hidden button needs no place; refreshCancel calls this after showing it.
    if (!m_cancel->isVisible())
        return;
    QWidget& pane = m_window.pane();
    // Sized to its text first so that centring uses the real width. For example, a 1280-wide pane
    // and a 160-wide button give x 560, with the button's bottom 76 above the pane's.
    m_cancel->adjustSize();
    // Above the toast line, which sits at the bottom centre.
    m_cancel->move((pane.width() - m_cancel->width()) / 2, pane.height() - m_cancel->height() - 76);
    m_cancel->raise();
}

bool DocumentActions::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Compared by address only: the window may be part way through its destruction.
    if (watched == m_pane && type == QEvent::Resize) {
        placeCancel();
    } else if (watched == m_canvas && type == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Only Ctrl, Alt, Meta and Shift are compared, so other modifier bits such as keypad do
        // not block a match.
        const Qt::KeyboardModifiers mods =
            e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier);
        // Held keys pass on to the canvas instead of reopening dialogs or restarting exports.
        if (e->isAutoRepeat())
            return false;
        // A menu bar that owns Ctrl+E takes it before the surface sees it and presses the button.
        if (e->key() == Qt::Key_E && mods == Qt::ControlModifier) {
            exportPdf();
            // Returning true consumes the key, so the canvas does not also handle it.
            return true;
        }
        if (e->key() == Qt::Key_I && mods == Qt::NoModifier) {
            // Open popovers are closed before the file dialog opens.
            m_window.closePopovers();
            chooseFiles();
            return true;
        }
    } else if (watched == m_windowWidget && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Drags are refused while a modal dialog is open or the board is read-only. An enter that
        // is not accepted gets no drop afterwards.
        const bool blocked = QApplication::activeModalWidget() || m_window.tools().readOnly();
        const QStringList files = blocked ? QStringList() : droppedFiles(drop->mimeData());
        if (files.isEmpty())
            return false;
        // Enter, move and drop are all accepted for the drag to go on; the files are taken only on
        // the drop.
        drop->acceptProposedAction();
        if (type == QEvent::Drop)
            takeFiles(files);
        return true;
    }
    return false;
}

DocumentActions& installDocumentActions(WindowParts& window, BoardDocument& doc, SettingsStore& settings)
{
    // Allocated with new and parented to the window widget by the constructor, so the window
    // deletes it.
    return *new DocumentActions(window, doc, settings);
}

} // namespace brivo::board
