// One running instance per user. The first start listens on a local socket in the user's
// private runtime folder; a later start connects, hands over its arguments and working
// directory and exits. Connect-or-listen runs under a lock file, so two simultaneous starts
// cannot both listen, and a socket left by a crashed instance is removed and replaced.
#pragma once

#include "host/ForwardRequest.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

class QLocalServer;
class QLocalSocket;

namespace brivo::host {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,       // listening: this process is the running instance
        Forwarded,     // another instance took the arguments: exit
        Standalone,    // no safe place for the socket or the lock: run without forwarding
        ForwardFailed, // another instance is running but did not take the arguments
    };

    // `folder`: the private runtime folder (see RuntimeFolder.h); empty gives Standalone.
    explicit SingleInstance(QString folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    Role start(const ForwardRequest& request);
    QString socketPath() const;

    // Timeouts in milliseconds.
    static constexpr int kLockWaitMs = 5000;
    static constexpr int kConnectMs = 1000;
    static constexpr int kAckMs = 5000;
    static constexpr int kReadMs = 5000;
    static constexpr int kMaxOpenConnections = 8;

signals:
    void requestReceived(const brivo::host::ForwardRequest& request);

private:
    bool forward(QLocalSocket& socket, const ForwardRequest& request);
    bool listen();
    void acceptConnections();
    void serve(QLocalSocket* socket);

    QString m_folder;
    QLocalServer* m_server = nullptr;
    int m_openConnections = 0;
    QThreadPool m_readers; // reads the requests' JSON, off the window's thread and its busy pool
};

} // namespace brivo::host
