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

} // namespace brivo::host
