/*
 * Hands out one shared QString per distinct ASCII key, with single-byte keys in a fixed array and
 * keys up to 32 bytes in a map.
 */
#include "common/JsonKeyTable.h"

namespace brivo {

QString JsonKeyTable::intern(std::string_view bytes, bool* added)
{
    if (added)
        *added = true;
    if (bytes.size() == 1) {
        QString& key = m_oneByte[size_t(uchar(bytes[0])) & 0x7F];
        if (key.isNull())
            key = QString::fromLatin1(bytes.data(), 1);
        else if (added)
            *added = false;
        return key;
    }
    // Longer keys get a new string on every call and always report added.
    if (bytes.size() > kMaxInternedLength)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    auto [it, inserted] = m_keys.try_emplace(bytes);
    if (inserted)
        it->second = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    else if (added)
        *added = false;
    return it->second;
}

} // namespace brivo
