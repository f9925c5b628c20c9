// What a second start sends to the running instance: its argument list and working
// directory, as one length-prefixed JSON message {"args":[…],"cwd":"…"}. A list of files
// needs a few kilobytes; the cap keeps a huge or hostile message from costing the running
// window anything but a refusal.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivo::host {

constexpr qsizetype kMaxForwardBytes = 64 * 1024; // JSON body, without the 4-byte length
constexpr qsizetype kMaxForwardArgs = 1000;
constexpr char kForwardAck = '\x06';

struct ForwardRequest {
    QStringList args;
    QString cwd;
    friend bool operator==(const ForwardRequest&, const ForwardRequest&) = default;
};

// Big-endian length, then the body. Arguments beyond the limits are dropped from the end.
QByteArray encodeForwardRequest(const ForwardRequest& request);

// Collects one message from bytes arriving in pieces, without reading its body: a length over
// the cap is refused as soon as the four bytes that announce it arrive.
class ForwardRequestReader {
public:
    enum class Status { NeedMore, Done, TooLarge, Invalid };
    Status feed(const QByteArray& bytes);
    // The JSON body once feed() has answered Done.
    const QByteArray& body() const { return m_body; }

private:
    QByteArray m_buffer;
    QByteArray m_body;
    Status m_status = Status::NeedMore;
};

// The request in a message body; nullopt when it is not one. Cheap within the cap, but still
// meant for a worker thread rather than the window's.
std::optional<ForwardRequest> parseForwardRequest(const QByteArray& body);

} // namespace brivo::host
