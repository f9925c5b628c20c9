#include "host/SingleInstance.h"

#include "host/AppIdentity.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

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

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), m_folder(std::move(folder)) {}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();   // removes the socket file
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
        return Role::Standalone;   // someone else is between connect and listen; do not race them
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

// Reads one request with a deadline, acknowledges it, then hands it on.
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
    auto onReadable = [this, socket, reader, deadline, drop] {
        const auto status = reader->feed(socket->readAll());
        if (status == ForwardRequestReader::Status::NeedMore)
            return;
        deadline->stop();
        if (status == ForwardRequestReader::Status::Invalid) {
            drop();
            return;
        }
        socket->putChar(kForwardAck);
        socket->flush();
        socket->disconnectFromServer();
        emit requestReceived(reader->request());
    };
    connect(socket, &QLocalSocket::readyRead, this, onReadable);
    deadline->start(kReadMs);
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, socket, onReadable);
}

} // namespace brivo::host
