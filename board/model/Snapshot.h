// The notebook as one JSON text (the format of the store, backups and the audience
// window): fixed key order, no spaces, JavaScript number text, unknown fields and kinds kept.
#pragma once

#include "board/model/NotebookContent.h"
#include "common/JsonValue.h"

#include <QByteArray>

#include <optional>

namespace brivo::board {

QByteArray serializeBoard(const NotebookContent& content);

// Names of the papers the board can draw; an unknown key reads as "ruled_margin".
bool isKnownPaper(QStringView key);

// What a snapshot holds once read with every repair applied: pageCount read as
// JavaScript's parseInt (3 when that fails or gives 0) and clamped into [1, 500], bookmarks
// kept when integral and on a page, rotations kept when exactly 90, 180 or 270.
// nullopt when the value is not a snapshot (not an object, or without an objects list).
// paperTemplate is empty when the snapshot names no known paper (the caller picks one).
// Objects are kept as they stand, except list entries that are not records at all.
std::optional<NotebookContent> readSnapshot(const JsonValue& snapshot);

// Reads snapshot text; nullopt when it is not JSON or not a snapshot.
std::optional<NotebookContent> parseSnapshot(const QByteArray& text, QString* error = nullptr);

} // namespace brivo::board
