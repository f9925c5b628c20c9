#include "host/SingleInstance.h"

#include "host/AppIdentity.h"

#include <QFutureWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace brivo::host {

namespace {

// The other end of a local socket runs as the current user.
bool peerIsCurrentUser(const QLocalSocket& socket)
{
    struct ucred cred {};
    socklen_t len = sizeof cred;
    const int fd = int(socket.socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

QString SingleInstance::socketPath() const
{
    return m_folder + QLatin1Char('/') + kAppIdentifier + QStringLiteral(".sock");
}

SingleInstance::Role SingleInstance::start(const ForwardRequest& request)
{
    if (m_folder.isEmpty())
        return Role::Standalone;
    QLockFile lock(m_folder + QLatin1Char('/') + kAppIdentifier + QStringLiteral(".lock"));
    const bool locked = lock.tryLock(kLockWaitMs);

    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (socket.waitForConnected(kConnectMs))
        return forward(socket, request) ? Role::Forwarded : Role::ForwardFailed;
    if (!locked)
        return Role::Standalone; // someone else is between connect and listen; do not race them
    // Nobody answers: whatever is at the path was left by an instance that died.
    QLocalServer::removeServer(socketPath());
    return listen() ? Role::Primary : Role::Standalone;
}

bool SingleInstance::forward(QLocalSocket& socket, const ForwardRequest& request)
{
    if (!peerIsCurrentUser(socket))
        return false;
    socket.write(encodeForwardRequest(request));
    if (!socket.waitForBytesWritten(kAckMs))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(kAckMs))
            return false;
    }
    char ack = 0;
    return socket.getChar(&ack) && ack == kForwardAck;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxOpenConnections);
    if (!m_server->listen(socketPath())) {
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_openConnections >= kMaxOpenConnections || !peerIsCurrentUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

// Reads one message with a deadline, has a worker read the request in it, acknowledges it,
// then hands it on. The window's thread only moves bytes: a slow peer costs it nothing, an
// oversized one is refused by its announced length, and the JSON is read elsewhere.
void SingleInstance::serve(QLocalSocket* socket)
{
    ++m_openConnections;
    auto reader = std::make_shared<ForwardRequestReader>();
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    connect(deadline, &QTimer::timeout, socket, drop);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this] { --m_openConnections; });
    // A complete request is taken even when its sender has gone meanwhile.
    auto answer = [this, peer = QPointer<QLocalSocket>(socket)](const std::optional<ForwardRequest>& request) {
        if (!request) {
            qWarning("brivo: refused a malformed request from another start");
            if (peer) {
                peer->abort();
                peer->deleteLater();
            }
            return;
        }
        if (peer) {
            peer->putChar(kForwardAck);
            peer->flush();
            peer->disconnectFromServer();
        }
        emit requestReceived(*request);
    };
    auto onReadable = [this, socket, reader, deadline, drop, answer] {
        const auto status = reader->feed(socket->readAll());
        switch (status) {
        case ForwardRequestReader::Status::NeedMore:
            return;
        case ForwardRequestReader::Status::TooLarge:
            qWarning("brivo: refused a request from another start larger than %lld bytes",
                     static_cast<long long>(kMaxForwardBytes));
            drop();
            return;
        case ForwardRequestReader::Status::Invalid:
            qWarning("brivo: refused a malformed request from another start");
            drop();
            return;
        case ForwardRequestReader::Status::Done:
            break;
        }
        deadline->stop();
        auto* watcher = new QFutureWatcher<std::optional<ForwardRequest>>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [watcher, answer] {
            answer(watcher->result());
            watcher->deleteLater();
        });
        watcher->setFuture(QtConcurrent::run(&m_readers, [body = reader->body()] { return parseForwardRequest(body); }));
    };
    connect(socket, &QLocalSocket::readyRead, this, onReadable);
    deadline->start(kReadMs);
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, socket, onReadable);
}

} // namespace brivo::host
