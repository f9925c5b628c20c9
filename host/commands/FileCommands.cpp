/*
 * Registers the save, open and pending-file commands on a CommandTable and runs each one as a
 * chain of steps that each answer through the same reply. A save checks its content on a
 * QtConcurrent worker, continues on the table's thread to ask the DialogProvider for a path, then
 * writes atomically in the background. An open asks for a path and reads the chosen file on the
 * global thread pool. Content bytes travel in a shared buffer that is emptied on a worker, so
 * neither the check nor the release of a large payload runs on the interface thread.
 */
#include "host/commands/FileCommands.h"

#include "common/AtomicFile.h"
#include "common/JsonParser.h"
#include "host/BackgroundWork.h"
#include "host/PendingFiles.h"
#include "host/commands/DialogProvider.h"
#include "host/commands/FileNameRules.h"
#include "host/commands/OpenedFile.h"

#include <QDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <exception>
#include <memory>
#include <system_error>

namespace brivo::host {
namespace {

// One row per save command; the same row drives the registered argument spec, the dialog request,
// the content check and every answer text.
struct SavePreset {
    QString command;
    QString fallbackName;
    QString extension;
    QString filter;
    QString contentArg;  // "dataBase64" or "contentJson"
    QString badContent;  // "… không hợp lệ: {error}"
    QString writeFailed; // "Không ghi được file …: {error}"
    // Answered on cancel: save_pdf answers false, the others null, as the tests expect.
    JsonValue cancelled; // null, or false for save_pdf
};

// A namespace-scope array, so the stored handlers can keep references to its rows for the
// program's life.
const SavePreset kSavePresets[] = {
    {"save_pdf", "Brivo-Bai-giang", "pdf", "PDF Document (*.pdf)", "dataBase64", "Dữ liệu PDF không hợp lệ: %1",
     "Không ghi được file PDF: %1", false},
    {"save_png", "Brivo-Trang-vo", "png", "PNG Image (*.png)", "dataBase64", "Dữ liệu PNG không hợp lệ: %1",
     "Không ghi được file PNG: %1", JsonValue()},
    {"save_brivo", "Brivo-So-ghi-chu", "brivo", "Brivo Notebook (*.brivo)", "contentJson", "Dữ liệu sổ .brivo không hợp lệ: %1",
     "Không ghi được file .brivo: %1", JsonValue()},
};

struct OpenPreset {
    QString command;
    QStringList filters;
};

const OpenPreset kOpenPresets[] = {
    {"open_file_dialog", {"Tệp Brivo & PDF (*.brivo *.pdf)", "Brivo Notebook (*.brivo)", "PDF Document (*.pdf)"}},
    {"open_brivo", {"Brivo Notebook (*.brivo)"}},
    {"open_pdf", {"PDF Document (*.pdf)"}},
};

// Either bytes or a non-empty error; callers test error, not bytes.
struct PreparedBytes {
    QByteArray bytes;
    QString error;
};

// Runs on a QtConcurrent worker, so parsing or decoding a large payload never blocks the interface
// thread.
PreparedBytes prepareBytes(const SavePreset& preset, const QString& content)
{
    // JSON content is only parsed to check it; the bytes written are the caller's UTF-8 text as
    // given, not a re-serialisation, so formatting and spacing survive.
    if (preset.contentArg == u"contentJson") {
        QByteArray bytes = content.toUtf8();
        const JsonParseResult parsed = parseJson(bytes);
        if (!parsed.ok())
            return {{}, preset.badContent.arg(parsed.error)};
        return {std::move(bytes), {}};
    }
    // Every other preset carries base64, bare or as a data URL.
    DecodedData decoded = decodeDataBase64(content);
    if (!decoded.bytes)
        return {{}, preset.badContent.arg(decoded.error)};
    return {std::move(*decoded.bytes), {}};
}

// Written beside the target and renamed over it: a failed write leaves the old file whole,
// and a link at the chosen path is replaced rather than written through.
QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QString error;
    return writeFileAtomically(path, bytes, {}, &error) ? QString() : error;
}

// Prefers the calling window's top-level window; with no caller, the main window, which can itself
// be null once it is gone.
QWidget* dialogParent(const CommandRequest& req, const QPointer<QWidget>& mainWindow)
{
    return req.caller ? req.caller->window() : mainWindow.data();
}

// Large contents are held through one shared buffer that a worker empties: freeing tens of
// megabytes costs the thread that does it several milliseconds, never the interface's.
using SharedBytes = std::shared_ptr<QByteArray>;

// The lambda keeps its own reference, so the buffer is emptied on a pool thread; any reference
// left elsewhere then sees an empty array.
void releaseOffThread(const SharedBytes& data)
{
    QThreadPool::globalInstance()->start([data] { *data = QByteArray(); });
}

// Linear scan over three rows; null for a name that is not a save command.
const SavePreset* savePreset(const QString& command)
{
    for (const SavePreset& preset : kSavePresets) {
        if (preset.command == command)
            return &preset;
    }
    return nullptr;
}

// Asks where to save (no content check left to do), then writes on a worker.
void askAndWrite(DialogProvider& dialogs, const SavePreset& preset, const QString& filename, SharedBytes data,
                 const CommandReply& reply, QPointer<QWidget> parent)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.nameFilters = {preset.filter};
    // The name offered is cleaned by defaultFileName, e.g. "Bài: 2" becomes "Bài- 2.pdf".
    request.proposedName = defaultFileName(filename, preset.fallbackName, preset.extension);
    request.defaultSuffix = preset.extension;
    request.parent = parent;
    // The callback captures preset by value, so it does not depend on the caller's row after
    // askAndWrite returns.
    dialogs.askForFile(request, [preset, data, reply](const std::optional<QString>& path) {
        // Cancel is a success carrying the preset's cancel value, not a failure.
        if (!path) {
            releaseOffThread(data);
            return reply(CommandResult::success(preset.cancelled));
        }
        // A blank or all-space path fails before any worker starts.
        if (path->trimmed().isEmpty()) {
            releaseOffThread(data);
            return reply(CommandResult::fail(
                QStringLiteral("Đường dẫn lưu file không hợp lệ: %1").arg(QStringLiteral("đường dẫn trống"))));
        }
        runInBackground([preset, data, reply, target = *path] {
            // Takes the bytes out of the shared buffer, so they are freed on this worker when the
            // lambda ends and not on the thread that releases the last pointer.
            const QByteArray bytes = std::exchange(*data, QByteArray());
            const QString error = writeBytes(target, bytes);
            if (!error.isEmpty())
                return reply(CommandResult::fail(preset.writeFailed.arg(error)));
            // save_pdf answers true; the other saves answer the written path with native
            // separators.
            reply(CommandResult::success(preset.command == u"save_pdf" ? JsonValue(true)
                                                                       : JsonValue(QDir::toNativeSeparators(target))));
        });
    });
}

void runSave(CommandTable& table, DialogProvider& dialogs, const SavePreset& preset, const CommandRequest& req,
             const CommandReply& reply, QPointer<QWidget> parent)
{
    // Both values were checked as strings by the table before the handler ran, so toString loses
    // nothing.
    const QString content = req.args.value(preset.contentArg).toString();
    const QString filename = req.args.value(u"filename").toString();
    // The context object makes the continuation run on the table's thread, where the dialog must
    // open; dialogs is captured by reference and must outlive the chain.
    QtConcurrent::run([preset, content] { return prepareBytes(preset, content); })
        .then(&table,
              [&dialogs, preset, filename, reply, parent](QFuture<PreparedBytes> done) {
                  // takeResult moves the result out, so the prepared bytes are not copied again.
                  PreparedBytes prepared = done.takeResult();
                  if (!prepared.error.isEmpty())
                      return reply(CommandResult::fail(prepared.error));
                  askAndWrite(dialogs, preset, filename, std::make_shared<QByteArray>(std::move(prepared.bytes)), reply, parent);
              })
        .onCanceled(&table, [reply] {
            reply(CommandResult::fail(QStringLiteral("Lỗi tác vụ hộp thoại: %1").arg(QStringLiteral("tác vụ bị huỷ"))));
        });
}

// readOpenedFile runs on a pool thread; any std::exception it throws becomes a failure answer
// instead of leaving the call unanswered.
void readOnWorker(const QString& path, const CommandReply& reply)
{
    QThreadPool::globalInstance()->start([path, reply] {
        try {
            OpenedFileRead read = readOpenedFile(path);
            // A payload becomes its JSON object; otherwise the reader's own failure text is
            // answered.
            reply(read.payload ? CommandResult::success(read.payload->toJson()) : CommandResult::fail(read.error));
        } catch (const std::exception& e) {
            reply(CommandResult::fail(QStringLiteral("Lỗi tác vụ hộp thoại: %1").arg(QString::fromLocal8Bit(e.what()))));
        }
    });
}

// Open commands take no arguments; only the filter list differs between the three presets.
void runOpen(DialogProvider& dialogs, const OpenPreset& preset, const CommandReply& reply, QPointer<QWidget> parent)
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.nameFilters = preset.filters;
    request.parent = parent;
    dialogs.askForFile(request, [reply](const std::optional<QString>& path) {
        // Cancelling an open answers null as a success.
        if (!path)
            return reply(CommandResult::success(JsonValue()));
        if (path->trimmed().isEmpty())
            return reply(
                CommandResult::fail(QStringLiteral("Đường dẫn file không hợp lệ: %1").arg(QStringLiteral("đường dẫn trống"))));
        readOnWorker(*path, reply);
    });
}

// Keeps the order of the queued paths; a file that cannot be read is skipped with one line on
// stderr, so one bad file does not fail the whole batch.
JsonArray readPendingPaths(const QStringList& paths)
{
    JsonArray payloads;
    for (const QString& path : paths) {
        OpenedFileRead read = readOpenedFile(path);
        if (read.payload) {
            payloads.push_back(read.payload->toJson());
        } else {
            // The path and the reader's error go into the line, encoded as UTF-8 for stderr.
            const QByteArray line = QStringLiteral("Bỏ qua file không đọc được (%1): %2\n").arg(path, read.error).toUtf8();
            std::fputs(line.constData(), stderr);
        }
    }
    return payloads;
}

void runTakePending(PendingFiles& pending, const CommandReply& reply)
{
    QStringList paths;
    try {
        // takeAll empties the queue; if its lock fails with std::system_error, the call fails and
        // nothing is read.
        paths = pending.takeAll();
    } catch (const std::system_error&) {
        return reply(CommandResult::fail(QStringLiteral("Không khoá được hàng đợi file")));
    }
    // An empty queue answers an empty array without starting a worker; the reply still delivers it
    // later.
    if (paths.isEmpty())
        return reply(CommandResult::success(JsonArray{}));
    // A second call after this one finds the queue already empty, because takeAll ran before
    // reading began.
    QThreadPool::globalInstance()->start([paths, reply] {
        try {
            reply(CommandResult::success(readPendingPaths(paths)));
        } catch (const std::exception& e) {
            reply(CommandResult::fail(QStringLiteral("Lỗi đọc danh sách file chờ: %1").arg(QString::fromLocal8Bit(e.what()))));
        }
    });
}

} // namespace

// Shares askAndWrite with the JSON save commands but skips prepareBytes, so the bytes are written
// exactly as given, even when they are not JSON text.
void saveOwnBytes(CommandTable& table, DialogProvider& dialogs, const QString& command, const QString& filename, QByteArray bytes,
                  QPointer<QWidget> parent, CommandDone done)
{
    // The reply is made first, so even an unknown command is answered later on the table's thread
    // and never inside this call.
    const CommandReply reply = table.makeReply(std::move(done));
    // The bytes are moved into the shared buffer, and on every path that will not write them the
    // buffer is released on a worker.
    auto data = std::make_shared<QByteArray>(std::move(bytes));
    const SavePreset* preset = savePreset(command);
    if (!preset) {
        releaseOffThread(data);
        return reply(CommandResult::fail(QStringLiteral("Lệnh không tồn tại: %1").arg(command)));
    }
    askAndWrite(dialogs, *preset, filename, std::move(data), reply, parent);
}

// table, dialogs and pending are captured by reference in the stored handlers, so all three must
// outlive the table's use of them.
void addFileCommands(CommandTable& table, DialogProvider& dialogs, PendingFiles& pending, QPointer<QWidget> mainWindow)
{
    for (const SavePreset& preset : kSavePresets) {
        // Each save takes the same two required strings, filename and the preset's content
        // argument, so a missing or wrongly typed value fails in CommandTable::call before
        // runSave.
        table.add(preset.command, {{"filename", JsonValue::Type::String}, {preset.contentArg, JsonValue::Type::String}},
                  [&table, &dialogs, &preset, mainWindow](const CommandRequest& req, const CommandReply& reply) {
                      runSave(table, dialogs, preset, req, reply, dialogParent(req, mainWindow));
                  });
    }
    for (const OpenPreset& preset : kOpenPresets) {
        // Open commands declare no arguments, so any arguments given are not checked.
        table.add(preset.command, {}, [&dialogs, &preset, mainWindow](const CommandRequest& req, const CommandReply& reply) {
            runOpen(dialogs, preset, reply, dialogParent(req, mainWindow));
        });
    }
    // Declares no arguments; the handler reads only the pending queue.
    table.add(QStringLiteral("take_pending_files"), {},
              [&pending](const CommandRequest&, const CommandReply& reply) { runTakePending(pending, reply); });
}

} // namespace brivo::host
