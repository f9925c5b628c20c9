// Opens a checked web address in the system's browser. Tests record the addresses.
#pragma once

#include <QString>
#include <QUrl>

namespace brivo::host {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Empty when the browser was started, else the failure's description.
    virtual QString open(const QUrl& url) = 0;
};

class DesktopUrlOpener : public UrlOpener {
public:
    QString open(const QUrl& url) override;
};

} // namespace brivo::host
