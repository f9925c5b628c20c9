/*
 * Derives and checks notebook password hashes with OpenSSL. makeLock builds a PBKDF2 lock with a
 * random salt. checkLock recomputes the hash according to the lock's form and compares it in
 * constant time with the stored one. On a match with a legacy or lower-iteration lock, it also
 * returns a fresh lock for the caller to store.
 */
#include "library/model/PasswordLock.h"

#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace brivo::library {

namespace {

// 12 random bytes, stored as 24 hex digits.
constexpr int kSaltBytes = 12;
// The SHA-256 output size, and the length every valid stored hash must decode to.
constexpr int kHashBytes = 32;

const unsigned char* bytesOf(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// The older form: SHA-256 of salt + "|" + password. Empty if the digest could not be made.
QByteArray legacyHash(const NotebookLock& lock, const QString& password)
{
    const QByteArray message = (lock.salt + u'|' + password).toUtf8();
    QByteArray digest(kHashBytes, Qt::Uninitialized);
    unsigned int size = 0;
    if (EVP_Digest(message.constData(), size_t(message.size()), reinterpret_cast<unsigned char*>(digest.data()), &size,
                   EVP_sha256(), nullptr)
            != 1
        || int(size) != kHashBytes)
        return {};
    return digest;
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyBytes)
{
    // An empty result marks failure; checkLock never matches it against a 32-byte hash.
    if (iterations < 1 || keyBytes < 1)
        return {};
    QByteArray out(keyBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), bytesOf(salt), int(salt.size()), iterations, EVP_sha256(),
                          keyBytes, reinterpret_cast<unsigned char*>(out.data()))
        != 1)
        return {};
    return out;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

NotebookLock makeLock(const QString& password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    NotebookLock lock;
    lock.salt = QString::fromLatin1(salt.toHex());
    lock.kdf = kLockKdf;
    lock.iter = iterations;
    // PBKDF2 is fed the salt's hex text rather than its raw bytes; checkLock does the same, so the
    // two must change together.
    lock.hash = QString::fromLatin1(pbkdf2Sha256(password.toUtf8(), lock.salt.toUtf8(), iterations, kHashBytes).toHex());
    return lock;
}

LockCheck checkLock(const NotebookLock& lock, const QString& password, int iterations)
{
    const QByteArray stored = QByteArray::fromHex(lock.hash.toLatin1());
    QByteArray computed;
    if (lock.kdf.isEmpty())
        computed = legacyHash(lock, password);
    else if (lock.kdf == kLockKdf && lock.iter > 0)
        computed = pbkdf2Sha256(password.toUtf8(), lock.salt.toUtf8(), lock.iter, kHashBytes);
    else
        return {}; // a form this version cannot check never opens
    LockCheck result;
    // A derivation that failed gives no bytes and so never matches.
    result.ok = stored.size() == kHashBytes && computed.size() == kHashBytes && constantTimeEqual(stored, computed);
    // A legacy lock, or one with fewer iterations than asked for, is rebuilt with a fresh salt. A
    // lock with iter 1000 checked against the default 600,000 opens, and upgraded is set.
    if (result.ok && (lock.kdf.isEmpty() || lock.iter < iterations))
        result.upgraded = makeLock(password, iterations);
    return result;
}

} // namespace brivo::library
