/*
 * Reads a notebook (.brivo) or PDF chosen by the user into a payload, and turns each failure into
 * a Vietnamese message instead. readOpenedFile checks the extension first, then the file type and
 * size through std::filesystem, then reads with a one-byte margin. PDFs are kept as base64, while
 * notebooks must decode as UTF-8 and parse as JSON before their text is kept. failed() builds the
 * empty-payload result that every early return uses.
 */
#include "host/commands/OpenedFile.h"

#include "common/JsonParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <filesystem>
#include <system_error>

namespace brivo::host {
namespace {

OpenedFileRead failed(QString text)
{
    return OpenedFileRead{std::nullopt, std::move(text)};
}

} // namespace

QString openedFileTooLarge(qint64 bytes)
{
    // The size is shown in MiB with one decimal, so a file one byte over the cap (157286401 bytes)
    // prints as 150.0.
    return QStringLiteral("File quá lớn (%1 MB, tối đa 150 MB)").arg(QString::number(double(bytes) / 1048576.0, 'f', 1));
}

QString openedFileKind(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Only the last suffix counts: "lop.brivo.bak" has the suffix "bak" and is refused.
    return suffix == u"brivo" || suffix == u"pdf" ? suffix : QString();
}

JsonValue OpenedFilePayload::toJson() const
{
    return JsonObject{{"path", path},
                      {"name", name},
                      {"kind", kind},
                      {"text", text ? JsonValue(*text) : JsonValue()},
                      {"dataBase64", dataBase64 ? JsonValue(*dataBase64) : JsonValue()}};
}

OpenedFileRead readOpenedFile(const QString& path, qint64 maxBytes)
{
    const QString kind = openedFileKind(path);
    if (kind.isEmpty())
        return failed(QStringLiteral("Định dạng file chưa được hỗ trợ (chỉ nhận .brivo hoặc .pdf)"));

    std::error_code ec;
    // The path goes through Qt's file-name encoding so that std::filesystem checks the same bytes
    // that QFile opens below.
    const std::filesystem::path fsPath(QFile::encodeName(path).toStdString());
    const auto status = std::filesystem::status(fsPath, ec);
    if (ec)
        return failed(QStringLiteral("Không đọc được thông tin file: %1").arg(QString::fromLocal8Bit(ec.message())));
    // Only regular files: a FIFO or a device has no end to read to.
    if (!std::filesystem::is_regular_file(status))
        return failed(QStringLiteral("Đường dẫn được chọn không phải là file"));
    const auto size = std::filesystem::file_size(fsPath, ec);
    if (ec)
        return failed(QStringLiteral("Không đọc được thông tin file: %1").arg(QString::fromLocal8Bit(ec.message())));
    // maxBytes is inclusive, so a file of exactly maxBytes passes.
    if (qint64(size) > maxBytes)
        return failed(openedFileTooLarge(qint64(size)));

    OpenedFilePayload p;
    p.path = QDir::toNativeSeparators(path);
    p.name = QFileInfo(path).fileName();
    if (p.name.isEmpty())
        p.name = QStringLiteral("Tai-lieu");
    p.kind = kind;

    const QString readFailure =
        kind == u"pdf" ? QStringLiteral("Không đọc được file PDF: %1") : QStringLiteral("Không đọc được sổ .brivo: %1");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(readFailure.arg(file.errorString()));
    // One byte past the cap tells a file that grew after the size check.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return failed(openedFileTooLarge(bytes.size()));
    if (file.error() != QFileDevice::NoError)
        return failed(readFailure.arg(file.errorString()));

    if (kind == u"pdf") {
        p.dataBase64 = QString::fromLatin1(bytes.toBase64());
        return OpenedFileRead{std::move(p), {}};
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return failed(readFailure.arg(QStringLiteral("nội dung không phải văn bản UTF-8 hợp lệ")));
    // The parser gets the raw bytes, not the decoded text. A result flagged tooLarge is reported
    // with the size message rather than as bad JSON.
    const JsonParseResult parsed = parseJson(bytes);
    if (parsed.tooLarge)
        return failed(openedFileTooLarge(bytes.size()));
    if (!parsed.ok())
        return failed(QStringLiteral("Nội dung file .brivo không đúng chuẩn JSON: %1").arg(parsed.error));
    p.text = std::move(text);
    return OpenedFileRead{std::move(p), {}};
}

} // namespace brivo::host
