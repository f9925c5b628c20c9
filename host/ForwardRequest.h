// What a second start sends to the running instance: its argument list and working
// directory, as one length-prefixed JSON message {"args":[…],"cwd":"…"}.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brivo::host {

constexpr qsizetype kMaxForwardBytes = 1024 * 1024;   // JSON body, without the 4-byte length
constexpr qsizetype kMaxForwardArgs = 1000;
constexpr char kForwardAck = '\x06';

struct ForwardRequest {
    QStringList args;
    QString cwd;
    friend bool operator==(const ForwardRequest&, const ForwardRequest&) = default;
};

// Big-endian length, then the body. Arguments beyond the limits are dropped from the end.
QByteArray encodeForwardRequest(const ForwardRequest& request);

// Reads one message from bytes arriving in pieces.
class ForwardRequestReader {
public:
    enum class Status { NeedMore, Done, Invalid };
    Status feed(const QByteArray& bytes);
    const ForwardRequest& request() const { return m_request; }

private:
    Status parseBody();

    QByteArray m_buffer;
    Status m_status = Status::NeedMore;
    ForwardRequest m_request;
};

} // namespace brivo::host
