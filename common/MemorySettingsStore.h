// Settings kept in memory: for tests and for runs that must not touch the user's files.
#pragma once

#include "common/SettingsStore.h"

#include <QHash>

namespace brivo {

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<QString> value(const QString& key) const override
    {
        auto it = m_values.constFind(key);
        if (it == m_values.constEnd())
            return std::nullopt;
        return *it;
    }
    void setValue(const QString& key, const QString& value) override { m_values.insert(key, value); }
    void sync() override { ++syncs; }

    int syncs = 0;

private:
    QHash<QString, QString> m_values;
};

} // namespace brivo
