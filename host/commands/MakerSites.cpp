/*
 * Builds the list of hosts that external links may open and the two Help addresses, starting from
 * built-in values and letting each setting replace its value only when it has non-blank content.
 * allowedUrl then checks a candidate link against that host list with a strict parse and an exact
 * host comparison.
 */
#include "host/commands/MakerSites.h"

#include "common/SettingsStore.h"

namespace brivo::host {

MakerSites MakerSites::defaults()
{
    MakerSites s;
    s.allowedHosts = {QStringLiteral("tarvik.vn"), QStringLiteral("www.tarvik.vn"), QStringLiteral("brivo.tarvik.vn"),
                      QStringLiteral("tarvik.github.io")};
    s.makerHomeUrl = QStringLiteral("https://tarvik.vn/");
    s.productHomeUrl = QStringLiteral("https://brivo.tarvik.vn/");
    return s;
}

MakerSites MakerSites::fromSettings(const SettingsStore& settings)
{
    MakerSites s = defaults();
    // Entries are trimmed and lower-cased to keep the list exact and lower-case. A value with no
    // non-blank entry, such as " , ,", keeps the default hosts, while " Tarvik.VN,,x.org" becomes
    // tarvik.vn and x.org.
    if (const auto hosts = settings.value(QStringLiteral("brMakerHosts"))) {
        QStringList list;
        for (const QString& h : hosts->split(u',', Qt::SkipEmptyParts))
            if (!h.trimmed().isEmpty())
                list << h.trimmed().toLower();
        if (!list.isEmpty())
            s.allowedHosts = list;
    }
    if (const auto url = settings.value(QStringLiteral("brMakerHomeUrl")); url && !url->trimmed().isEmpty())
        s.makerHomeUrl = url->trimmed();
    if (const auto url = settings.value(QStringLiteral("brProductHomeUrl")); url && !url->trimmed().isEmpty())
        s.productHomeUrl = url->trimmed();
    return s;
}

QUrl MakerSites::allowedUrl(const QString& text) const
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // Any explicit port fails the check, even 443, because port() is -1 only when the text names
    // no port.
    const bool allowed = url.isValid() && !url.isRelative() && url.scheme() == u"https" && url.userName().isEmpty()
                         && url.password().isEmpty() && url.port() == -1 && allowedHosts.contains(url.host());
    return allowed ? url : QUrl();
}

} // namespace brivo::host
