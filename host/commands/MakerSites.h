/// The maker's web presence: the host names external links may open and the two Help
/// pages. Kept in the settings (brMakerHosts, comma-separated; brMakerHomeUrl;
/// brProductHomeUrl) with the defaults below, so that a school can point them elsewhere.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace brivo {
class SettingsStore;
}

namespace brivo::host {

struct MakerSites {
    QStringList allowedHosts; // exact, lower-case
    QString makerHomeUrl;     // Help → "Trang chủ Tarvik"
    QString productHomeUrl;   // Help → "Trang Brivo trực tuyến"

    static MakerSites defaults();
    static MakerSites fromSettings(const SettingsStore& settings);

    /// The parsed address when text is an https address without user, password or port
    /// on one of the allowed hosts; an invalid QUrl otherwise.
    QUrl allowedUrl(const QString& text) const;
};

} // namespace brivo::host
