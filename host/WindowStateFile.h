// The window-state file: one placement as a JSON object with the keys x, y, width, height,
// maximized in that order, two-space indentation. A file that is missing, too large, not
// JSON or lacks a well-typed key counts as absent. Writing goes through a temporary file
// and a rename, and never reports failure: placement is a convenience, not data.
#pragma once

#include "host/WindowPlacement.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivo::host {

constexpr qint64 kMaxWindowStateFileBytes = 64 * 1024;

std::optional<WindowState> parseWindowState(const QByteArray& text);
QByteArray serializeWindowState(const WindowState& state);

// The per-user folder holding window-state.json; empty when the system names none.
QString defaultWindowStateFolder();

std::optional<WindowState> readWindowStateFile(const QString& folder);
// Creates the folder when missing; returns whether the file was replaced (callers ignore it).
bool writeWindowStateFile(const QString& folder, const WindowState& state);

} // namespace brivo::host
