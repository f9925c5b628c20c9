// The user's private runtime folder, where the single-instance socket and lock live.
#pragma once

#include <QString>

namespace brivo::host {

// A directory owned by the current user, not a symbolic link, with no access for group or
// others.
bool isPrivateFolder(const QString& path);

// $XDG_RUNTIME_DIR when it is such a folder; otherwise a folder of our own under the
// temporary directory, created 0700 when missing. Empty when neither is safe to use.
QString privateRuntimeFolder();

} // namespace brivo::host
