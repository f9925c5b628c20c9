// Writing a file so that a crash leaves either the old or the new content, never half:
// the bytes go to a temporary file beside the target, are flushed to disk, and the
// temporary file is renamed over the target.
#pragma once

#include <QByteArray>
#include <QString>

namespace brivo {

struct AtomicWriteOptions {
    QString tempPath;          // empty: target + ".tmp"
    bool ownerOnly = false;    // create the file readable by its owner only (0600)
};

// Returns false and leaves the target untouched on any failure; the temporary file is removed.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, const AtomicWriteOptions& options = {});

} // namespace brivo
