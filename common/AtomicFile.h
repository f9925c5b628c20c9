// Writing a file so that a crash leaves either the old or the new content, never half, and so
// that nothing planted beside the target is written through. The bytes go to a new file with a
// unique name, created exclusively (O_CREAT | O_EXCL, which never follows a link) in the
// target's folder; they are flushed to disk and that file is renamed over the target.
//
// One policy for a target that is a symbolic link, for every file the program writes: the
// link itself is replaced by the new file, and the file it pointed at is left untouched
// (rename(2) replaces the directory entry). QSaveFile would follow the link and replace the
// file at its end instead, so nothing that writes files uses QSaveFile or opens the target.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace brivo {

struct AtomicWriteOptions {
    // Create the file readable by its owner only (0600). Otherwise a replaced regular file keeps
    // its permissions and a new file gets 0666 less the umask, as any program's new file does.
    bool ownerOnly = false;
    // false: fail instead of replacing anything already at the target, so that a name picked
    // because it was free never replaces a file (or link) that appeared there meanwhile.
    bool replace = true;
};

// A file written through a uniquely named temporary: open(), write to device(), commit().
// Dropped without commit() (or after cancel()), the temporary file is removed and the target
// is untouched.
class AtomicFile {
public:
    explicit AtomicFile(QString path, AtomicWriteOptions options = {});
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open();
    QIODevice& device() { return m_file; }
    // Flushes, syncs and renames over the target; false with errorString() on any failure.
    bool commit();
    void cancel();
    QString errorString() const { return m_error; }

private:
    bool fail(int err);
    void discard();

    QString m_path;
    AtomicWriteOptions m_options;
    QString m_temp;
    QFile m_file;
    QString m_error;
};

// Returns false (with the reason in *error when given) and leaves the target untouched on any
// failure; the temporary file is removed.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, const AtomicWriteOptions& options = {},
                         QString* error = nullptr);

} // namespace brivo
