// The host commands that save and open files through dialogs and take the files handed
// in from outside: save_pdf, save_png, save_brivo, open_brivo, open_pdf, open_file_dialog,
// take_pending_files. Content checks, reading and writing run on workers; dialogs open
// without blocking the event loop.
#pragma once

#include "host/commands/CommandTable.h"

namespace brivo::host {

class DialogProvider;
class PendingFiles;

void addFileCommands(CommandTable& table, DialogProvider& dialogs, PendingFiles& pending, QPointer<QWidget> mainWindow);

/// Saves bytes the program made itself (a backup it serialised, an image it encoded) the way
/// save_brivo, save_png or save_pdf (command) would: the same dialog, proposed name, atomic
/// write, answer and failure texts, but without the round trip through JSON text and its check.
/// The bytes are written and released on a worker, so a 50 MB backup never costs the
/// interface thread more than the dialog. done receives the answer on table's thread.
void saveOwnBytes(CommandTable& table, DialogProvider& dialogs, const QString& command, const QString& filename, QByteArray bytes,
                  QPointer<QWidget> parent, CommandDone done);

} // namespace brivo::host
