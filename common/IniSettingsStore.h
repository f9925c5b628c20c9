// Settings stored with QSettings (INI) in the user's configuration folder.
#pragma once

#include "common/SettingsStore.h"

#include <QSettings>

#include <memory>

namespace brivo {

class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& filePath);
    std::optional<QString> value(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;
    void sync() override;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace brivo
