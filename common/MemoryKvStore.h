// A notebook store in memory, for tests; it can be told to fail.
#pragma once

#include "common/KvStore.h"

#include <QMap>

namespace brivo {

// Writes are stored only when failWrites is unset. The public counters let tests check how many
// reads and entry writes reached the store.
class MemoryKvStore : public KvStore {
public:
    KvRead get(const QString& key) override
    {
        // Counted before the failure check, so failed reads are counted too.
        ++reads;
        if (failReads)
            return {KvRead::Status::Error, {}, QStringLiteral("read failed")};
        auto it = m_values.constFind(key);
        if (it == m_values.constEnd())
            return {KvRead::Status::Missing, {}, {}};
        return {KvRead::Status::Ok, *it, {}};
    }
    bool set(const QString& key, const QByteArray& value) override { return setMany({{key, value}}); }
    bool setMany(const std::vector<std::pair<QString, QByteArray>>& entries) override
    {
        // The flag is checked before any insert, so a failed batch leaves the map untouched.
        if (failWrites)
            return false;
        for (const auto& [k, v] : entries) {
            m_values.insert(k, v);
            // Counted per entry, so setMany with three entries adds 3, the same as three set()
            // calls.
            ++writes;
        }
        return true;
    }
    bool remove(const QString& key) override { return m_values.remove(key) > 0; }
    QStringList keys(const QString& prefix) override
    {
        QStringList out;
        for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
            if (it.key().startsWith(prefix))
                out << it.key();
        return out;
    }
    // This reports the current flag rather than the result of the last call.
    QString lastError() const override { return failWrites ? QStringLiteral("write failed") : QString(); }

    bool failReads = false;
    bool failWrites = false;
    int reads = 0;
    int writes = 0;

private:
    QMap<QString, QByteArray> m_values;
};

} // namespace brivo
