// The bridge's documents: the visible board as a PNG picture, the notebook as a PDF, and
// PDF files brought in from outside, onto the open notebook or as a new one.
#include "app/bridge/DesktopBridge.h"

#include "app/bridge/HomeStack.h"
#include "board/model/BoardSession.h"
#include "board/pdf/NotebookExport.h"
#include "board/pdf/PdfImportJob.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "host/HostContext.h"
#include "host/commands/FileNameRules.h"
#include "library/model/LibraryModel.h"
#include "library/ui/LibraryScreen.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace brivo::bridge {
namespace {

// Toasts name the saved file without its folder.
QString documentFileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString pngFileName(const QString& notebookName, const QDateTime& now)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString name = notebookName.isEmpty() ? QStringLiteral("Brivo-Trang-vo") : notebookName;
    name.replace(forbidden, QStringLiteral("-"));
    return name + u'-' + now.toString(QStringLiteral("yyyy-MM-dd-HHmm")) + QStringLiteral(".png");
}

// Carries the worker's result back to the interface thread. dataBase64 is filled only when
// result.ok.
struct PdfBytes {
    QString dataBase64;
    board::ExportResult result;
};

} // namespace

void DesktopBridge::exportPng()
{
    if (!notebookOpen())
        return toast(QStringLiteral("Hãy mở một quyển vở trước khi xuất ảnh PNG"));
    board::BoardCanvas& canvas = m_parts.home.boardPane().canvas();
    // The surface as shown, at its pixel size.
    const QImage shot = canvas.grab().toImage();
    if (shot.isNull() || shot.width() == 0 || shot.height() == 0)
        return toast(QStringLiteral("Không tìm thấy trang bảng để xuất ảnh PNG"));
    // current() holds an id here because notebookOpen was checked above.
    const library::NotebookRecord* r = m_parts.library.notebook(*m_parts.session.api().current());
    const QString filename = pngFileName(r ? r->name : QString(), QDateTime::fromMSecsSinceEpoch(m_parts.clock.nowMs()));
    // PNG encoding and base64 run on a pool thread. The image is captured by value.
    QtConcurrent::run([shot] {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        shot.save(&buffer, "PNG");
        // save_png is sent a data URL with this prefix. save_pdf below is sent the base64 alone.
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }).then(this, [this, filename](const QString& dataUrl) {
        call(QStringLiteral("save_png"), {{"filename", filename}, {"dataBase64", dataUrl}},
             [this](const host::CommandResult& saved) {
                 if (!saved.ok())
                     toast(QStringLiteral("Không xuất được ảnh PNG: %1").arg(saved.failure));
                 else if (!saved.value.isNull())
                     toast(QStringLiteral("Đã xuất ảnh PNG: %1").arg(documentFileNameOf(saved.value.toString())));
             });
    });
}

// A PDF export button of the board, when there is one, is the one way to export; without
// it the bridge makes the PDF itself on a worker and saves it through the host.
void DesktopBridge::exportPdf()
{
    if (!notebookOpen())
        return toast(QStringLiteral("Hãy mở một quyển vở trước khi xuất PDF"));
    // The button is searched for by object name anywhere under HomeStack. Clicking it leaves the
    // whole export to the board.
    if (auto* button = m_parts.home.findChild<QAbstractButton*>(QStringLiteral("btnExportPdf")))
        return button->click();
    const board::NotebookContent content = m_parts.session.document().content();
    const QString filename = board::defaultPdfFileName(QDateTime::fromMSecsSinceEpoch(m_parts.clock.nowMs()));
    QPointer<DesktopBridge> self(this);
    // The progress callback runs on the worker thread. It posts a queued call back to this thread,
    // and the guarded pointer drops toasts that arrive after the bridge is deleted.
    auto progress = [self](int done, int total) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, done, total] {
                if (self)
                    self->toast(QStringLiteral("Đang xuất trang %1 / %2...").arg(done).arg(total));
            },
            Qt::QueuedConnection);
    };
    QtConcurrent::run([content, progress] {
        PdfBytes out;
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // The buffer collects the whole PDF in memory. On failure, result.message becomes the
        // toast.
        out.result = board::writeNotebookPdf(content, buffer, progress);
        if (out.result.ok)
            out.dataBase64 = QString::fromLatin1(pdf.toBase64());
        return out;
    }).then(this, [this, filename](const PdfBytes& out) {
        if (!out.result.ok)
            return toast(out.result.message);
        const QString done = out.result.message;
        call(QStringLiteral("save_pdf"), {{"filename", filename}, {"dataBase64", out.dataBase64}},
             [this, done](const host::CommandResult& r) {
                 if (!r.ok())
                     toast(QStringLiteral("Không lưu được PDF: %1").arg(r.failure));
                 else if (r.value == JsonValue(true))
                     toast(done);
             });
    });
}

// The PDF goes to a private temporary folder under a name of ours; the payload's name only
// names the notebook.
void DesktopBridge::importPdf(const QString& dataBase64, const QString& name, std::function<void()> next)
{
    // A shared pointer holds the temporary folder, and every later step captures it. The folder
    // and the PDF in it live until the import calls next. When the last copy goes, QTemporaryDir
    // removes the folder.
    auto folder = std::make_shared<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("document.pdf"));
    QtConcurrent::run([dataBase64, path] {
        const host::DecodedData decoded = host::decodeDataBase64(dataBase64);
        if (!decoded.bytes)
            return decoded.error;
        QFile file(path);
        // A short write counts as a failure, just like a failed open.
        if (!file.open(QIODevice::WriteOnly) || file.write(*decoded.bytes) != decoded.bytes->size())
            return file.errorString();
        return QString();
    }).then(this, [this, folder, path, name, next](const QString& error) {
        if (!error.isEmpty()) {
            toast(QStringLiteral("Không mở được file: %1").arg(error));
            return next();
        }
        // Whether a new notebook is made is decided after decoding, from whatever is open at that
        // moment.
        const bool fresh = !notebookOpen();
        if (fresh) {
            // "Đề thi.pdf" gives the title "Đề thi". An empty title falls back to a fixed name.
            QString title = QFileInfo(name).completeBaseName().trimmed();
            const QString id =
                m_parts.library.create(title.isEmpty() ? QStringLiteral("Tai-lieu") : title, {}, QStringLiteral("none"),
                                       QStringLiteral("ruled_margin"), m_parts.home.screen().query().folder);
            if (id.isEmpty()) {
                toast(QStringLiteral("Không mở được file: %1").arg(QStringLiteral("không tạo được vở mới")));
                return next();
            }
            m_parts.home.openNotebook(id);
        }
        // next is wrapped in a lambda that captures folder, which keeps the PDF on disk until the
        // import finishes.
        startPdfImport(path, fresh, [folder, next] { next(); });
    });
}

void DesktopBridge::startPdfImport(const QString& pdfPath, bool fresh, std::function<void()> next)
{
    // The job is parented to the bridge. It is scheduled for deletion either when it finishes or
    // when it fails to start, and next runs in both cases.
    auto* job = new board::PdfImportJob(m_parts.session.document(), this);
    connect(job, &board::PdfImportJob::progress, this, [this](int, int, const QString& message) { toast(message); });
    connect(job, &board::PdfImportJob::finished, this, [this, job, next](const board::ImportResult& result) {
        if (!result.message.isEmpty())
            toast(result.message);
        job->deleteLater();
        next();
    });
    board::ImportOptions options;
    options.fresh = fresh;
    // A fresh notebook gets the Full layout. Onto an open notebook, the options' default layout
    // stays.
    if (fresh)
        options.layout = board::DocLayout::Full;
    if (!job->start({pdfPath}, options)) {
        job->deleteLater();
        toast(QStringLiteral("Không tìm thấy trình nhập PDF"));
        next();
    }
}

} // namespace brivo::bridge
