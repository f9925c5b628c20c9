// The per-user string-to-string settings of the interface (keys start with "br").
// Readers validate what they get: a missing or bad value means the default.
#pragma once

#include <QString>

#include <optional>

namespace brivo {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0; // failures are ignored
    // Writes what was set to disk now, for a value that must outlive a crash just after.
    virtual void sync() {}
};

} // namespace brivo
