/*
 * Sends a second start's argument list and working directory as one message: a 4-byte big-endian
 * length, then a JSON body. It also reads such a message back. encodeForwardRequest trims
 * arguments from the end until the body fits kMaxForwardBytes. On the receiving side,
 * ForwardRequestReader only frames: it checks the announced length and that the byte count matches
 * it. parseForwardRequest then checks the body's shape and argument count. A receiver feeds bytes
 * until Done, then parses body().
 */
#include "host/ForwardRequest.h"

#include "common/JsonParser.h"
#include "common/JsonWriter.h"

#include <QtEndian>

namespace brivo::host {

namespace {

// Size of the quint32 length prefix; the announced length counts only the body, not these bytes.
constexpr qsizetype kHeaderBytes = 4;

QByteArray encodeBody(const QStringList& args, const QString& cwd)
{
    JsonArray list;
    list.reserve(size_t(args.size()));
    for (const QString& a : args)
        list.emplace_back(a);
    return writeJson(JsonObject{{QStringLiteral("args"), JsonValue(std::move(list))}, {QStringLiteral("cwd"), cwd}});
}

} // namespace

QByteArray encodeForwardRequest(const ForwardRequest& request)
{
    // First caps the count, so 1500 arguments become 1000. Then each pass drops the last argument
    // and re-encodes until the body fits or no argument is left.
    QStringList args = request.args.mid(0, kMaxForwardArgs);
    QByteArray body = encodeBody(args, request.cwd);
    while (body.size() > kMaxForwardBytes && !args.isEmpty()) {
        args.removeLast();
        body = encodeBody(args, request.cwd);
    }
    if (body.size() > kMaxForwardBytes) // the working directory alone is too long
        body = encodeBody({}, QString());
    QByteArray out(kHeaderBytes, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    return out + body;
}

ForwardRequestReader::Status ForwardRequestReader::feed(const QByteArray& bytes)
{
    // A finished reader stays finished. TooLarge and Invalid are sticky. Done stays Done on an
    // empty feed, but any further byte turns it into Invalid, because a connection carries exactly
    // one message.
    if (m_status != Status::NeedMore)
        return m_status == Status::Done && !bytes.isEmpty() ? (m_status = Status::Invalid) : m_status;
    m_buffer.append(bytes);
    if (m_buffer.size() < kHeaderBytes)
        return m_status;
    // The length is judged as soon as four bytes are buffered, before any body byte. An announced
    // 0xFFFFFFFF is refused here without waiting.
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (length > quint32(kMaxForwardBytes)) {
        m_buffer.clear();
        return m_status = Status::TooLarge;
    }
    // More bytes than header plus length means trailing data arrived in the same piece.
    if (m_buffer.size() > kHeaderBytes + qsizetype(length)) {
        m_buffer.clear();
        return m_status = Status::Invalid;
    }
    if (m_buffer.size() < kHeaderBytes + qsizetype(length))
        return m_status;
    // The body is copied out and the buffer released, so body() is only meaningful after Done.
    m_body = m_buffer.mid(kHeaderBytes);
    m_buffer.clear();
    return m_status = Status::Done;
}

std::optional<ForwardRequest> parseForwardRequest(const QByteArray& body)
{
    const JsonParseResult parsed = parseJson(body, 8);
    if (!parsed.ok() || !parsed.value->isObject())
        return std::nullopt;
    const JsonObject& o = parsed.value->object();
    const JsonValue* args = o.find(u"args");
    const JsonValue* cwd = o.find(u"cwd");
    // Both keys are required with the right types. The count is checked before any element is
    // copied.
    if (!args || !args->isArray() || !cwd || !cwd->isString() || qsizetype(args->array().size()) > kMaxForwardArgs)
        return std::nullopt;
    ForwardRequest request;
    for (const JsonValue& a : args->array()) {
        // One non-string element rejects the whole request instead of being skipped.
        if (!a.isString())
            return std::nullopt;
        request.args.append(a.toString());
    }
    request.cwd = cwd->toString();
    return request;
}

} // namespace brivo::host
