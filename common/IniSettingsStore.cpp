#include "common/IniSettingsStore.h"

namespace brivo {

IniSettingsStore::IniSettingsStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

std::optional<QString> IniSettingsStore::value(const QString& key) const
{
    const QVariant v = m_settings->value(QStringLiteral("ui/") + key);
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

void IniSettingsStore::setValue(const QString& key, const QString& value)
{
    m_settings->setValue(QStringLiteral("ui/") + key, value);
}

// QSettings writes through a temporary file that it syncs before renaming it over the old one.
void IniSettingsStore::sync()
{
    m_settings->sync();
}

} // namespace brivo
