// Pure text rules of the host: the name a save dialog proposes, the base64 payload of a
// save command, and a window title.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivo::host {

// The file name a save dialog proposes for a requested name: characters no file system
// takes become "-", ".." is removed, a repeated extension is cut, and an empty name
// becomes the fallback. "  Bài 1: Hàm số.BRIVO " with "brivo" gives "Bài 1- Hàm số.brivo".
QString defaultFileName(const QString& requested, const QString& fallback, const QString& extension);

struct DecodedData {
    std::optional<QByteArray> bytes;
    QString error; // "Dữ liệu base64 không hợp lệ: …" when bytes is empty
};

// Standard base64 with its "=" fill; a whole data URL is accepted (what follows ";base64,").
DecodedData decodeDataBase64(const QString& text);

// Control characters dropped, at most 120 characters, trimmed; "Brivo" when nothing is left.
QString cleanWindowTitle(const QString& title);

} // namespace brivo::host
