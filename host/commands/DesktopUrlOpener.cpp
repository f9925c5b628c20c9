/*
 * Hands a URL to the desktop's default handler; an empty text means it opened.
 */
#include "host/commands/UrlOpener.h"

#include <QDesktopServices>

namespace brivo::host {

QString DesktopUrlOpener::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url) ? QString() : QStringLiteral("Không mở được trình duyệt của máy");
}

} // namespace brivo::host
