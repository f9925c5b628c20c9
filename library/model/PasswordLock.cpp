#include "library/model/PasswordLock.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace brivo::library {

namespace {

constexpr int kSaltBytes = 12;
constexpr int kHashBytes = 32;

QByteArray legacyHash(const NotebookLock& lock, const QString& password)
{
    return QCryptographicHash::hash((lock.salt + u'|' + password).toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

namespace {

// HMAC-SHA256 with the padded keys prepared once: PBKDF2 runs it hundreds of thousands of times.
class HmacSha256 {
public:
    explicit HmacSha256(QByteArray key)
    {
        if (key.size() > kBlock)
            key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
        key.resize(kBlock, '\0');
        m_inner = key;
        m_outer = key;
        for (int i = 0; i < kBlock; ++i) {
            m_inner[i] = char(m_inner[i] ^ 0x36);
            m_outer[i] = char(m_outer[i] ^ 0x5c);
        }
    }
    QByteArray mac(QByteArrayView message)
    {
        m_hash.reset();
        m_hash.addData(m_inner);
        m_hash.addData(message);
        const QByteArray inner = m_hash.result();
        m_hash.reset();
        m_hash.addData(m_outer);
        m_hash.addData(inner);
        return m_hash.result();
    }

private:
    static constexpr int kBlock = 64;
    QByteArray m_inner;
    QByteArray m_outer;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

} // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int keyBytes)
{
    HmacSha256 hmac(password);
    QByteArray out;
    for (quint32 block = 1; out.size() < keyBytes; ++block) {
        QByteArray first = salt;
        first.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        QByteArray u = hmac.mac(first);
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            u = hmac.mac(u);
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out.append(t);
    }
    return out.left(keyBytes);
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

NotebookLock makeLock(const QString& password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    NotebookLock lock;
    lock.salt = QString::fromLatin1(salt.toHex());
    lock.kdf = kLockKdf;
    lock.iter = iterations;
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
        return {};   // a form this version cannot check never opens
    LockCheck result;
    result.ok = stored.size() == kHashBytes && constantTimeEqual(stored, computed);
    if (result.ok && (lock.kdf.isEmpty() || lock.iter < iterations))
        result.upgraded = makeLock(password, iterations);
    return result;
}

} // namespace brivo::library
