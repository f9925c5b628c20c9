// Password locks of notebooks: a salted PBKDF2-HMAC-SHA256 hash, checked in constant time.
// Locks in the older salted SHA-256 form still open; checkLock says when to upgrade them.
// Deriving takes about half a second: call these off the interface thread.
#pragma once

#include "library/model/NotebookRecord.h"

#include <QByteArray>

namespace brivo::library {

constexpr int kLockIterations = 600'000;
constexpr int kMinPasswordLength = 4;
inline const QString kLockKdf = QStringLiteral("pbkdf2-sha256");

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyBytes);

// A new lock for password with a fresh random salt.
NotebookLock makeLock(const QString& password, int iterations = kLockIterations);

struct LockCheck {
    bool ok = false;
    std::optional<NotebookLock> upgraded; // set when ok and the lock was in an older or weaker form
};

LockCheck checkLock(const NotebookLock& lock, const QString& password, int iterations = kLockIterations);

// Equal length and equal bytes, taking the same time wherever they differ.
bool constantTimeEqual(const QByteArray& a, const QByteArray& b);

} // namespace brivo::library
