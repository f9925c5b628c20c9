// Reading a command line (our own, or one forwarded by a second start) into the list of
// notebook and PDF paths it names.
#pragma once

#include <QString>
#include <QStringList>

namespace brivo::host {

// `args` starts with the program path, which is skipped. Each argument is trimmed; empty
// ones and options ("-…") are skipped; matching surrounding quotes are dropped; "file://"
// URLs become local paths. A relative path is resolved against `workingDir` when it is not
// blank, and every path is cleaned ("a/./b" → "a/b") so that one file is listed once.
// Only ".brivo" and ".pdf" files (any case) are kept, each once, in argument order.
QStringList readArgumentList(const QStringList& args, const QString& workingDir);

// The kept paths that name existing regular files (symbolic links are followed).
QStringList existingRegularFiles(const QStringList& paths);

} // namespace brivo::host
