/*
 * Tests the message format at three levels. It checks framing and parsing on byte strings, and the
 * sender's trimming against the receiver's limits. It also runs a live SingleInstance, which must
 * cut off a peer announcing too large a message and then still accept a real second start. readAll
 * runs the same reader-then-parser sequence the running instance uses on a complete message.
 */
#include "host/ForwardRequest.h"
#include "host/SingleInstance.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "common/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace brivo::host {
namespace {

// Builds the prefix by hand, independent of encodeForwardRequest, so tests can announce lengths
// that do not match the bytes that follow.
QByteArray header(quint32 length)
{
    QByteArray out(4, '\0');
    qToBigEndian(length, out.data());
    return out;
}

QByteArray framed(const QByteArray& body)
{
    return header(quint32(body.size())) + body;
}

// Frames and reads a whole message as the running instance does.
std::optional<ForwardRequest> readAll(const QByteArray& bytes)
{
    ForwardRequestReader reader;
    // The whole message goes in one piece; any status but Done counts as no request.
    if (reader.feed(bytes) != ForwardRequestReader::Status::Done)
        return std::nullopt;
    return parseForwardRequest(reader.body());
}

TEST(ForwardRequest, RoundTripsInPieces)
{
    const ForwardRequest request{{"/usr/bin/brivo", "Bài 1.brivo", "\"quoted\"", ""}, "/home/gv/Tài liệu"};
    const QByteArray bytes = encodeForwardRequest(request);
    ForwardRequestReader reader;
    // Feeds one byte at a time. Every byte but the last, including the first three before the
    // length is complete, must leave the reader waiting.
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        ASSERT_EQ(reader.feed(bytes.mid(i, 1)), ForwardRequestReader::Status::NeedMore) << i;
    ASSERT_EQ(reader.feed(bytes.right(1)), ForwardRequestReader::Status::Done);
    EXPECT_EQ(parseForwardRequest(reader.body()), request);
    // After Done, a single extra byte makes the reader Invalid.
    EXPECT_EQ(reader.feed("x"), ForwardRequestReader::Status::Invalid) << "bytes after the message";
}

TEST(ForwardRequest, RejectsOversizedAndMalformedMessages)
{
    using S = ForwardRequestReader::Status;
    {
        // Refused on the four bytes that announce the size: the body is never waited for.
        ForwardRequestReader reader;
        // Splits the header three and one. Three bytes cannot decide anything; the fourth decides
        // TooLarge before any body byte. The following 1024 bytes then show the status stays
        // TooLarge.
        EXPECT_EQ(reader.feed(header(quint32(kMaxForwardBytes + 1)).left(3)), S::NeedMore);
        EXPECT_EQ(reader.feed(header(quint32(kMaxForwardBytes + 1)).right(1)), S::TooLarge);
        EXPECT_EQ(reader.feed(QByteArray(1024, ' ')), S::TooLarge);
        EXPECT_EQ(ForwardRequestReader().feed(header(0xFFFFFFFFu)), S::TooLarge);
    }
    // A body of exactly kMaxForwardBytes is accepted, since the reader refuses only lengths
    // strictly above the cap.
    EXPECT_EQ(ForwardRequestReader().feed(framed(QByteArray(kMaxForwardBytes, ' '))), S::Done) << "the cap itself";
    EXPECT_EQ(ForwardRequestReader().feed(framed("{}") + "x"), S::Invalid) << "bytes after the message";

    // Builds kMaxForwardArgs + 1 = 1001 string arguments. Framing succeeds, and the parser's count
    // check must reject it.
    QByteArray tooMany = R"({"args":[)";
    for (int i = 0; i <= kMaxForwardArgs; ++i)
        tooMany += i ? ",\"a\"" : "\"a\"";
    tooMany += R"(],"cwd":""})";
    const struct {
        QByteArray body;
        bool ok;
    } cases[] = {
        {R"({"args":["a"],"cwd":"/"})", true},
        {R"({"args":["a"]})", false},
        {R"({"args":"a","cwd":"/"})", false},
        {R"({"args":[1],"cwd":"/"})", false},
        {R"({"args":[],"cwd":null})", false},
        {R"(["a"])", false},
        {"{", false},
        {R"({"args":[[[[[[[[[[]]]]]]]]]],"cwd":""})", false},
        {tooMany, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(framed(c.body)).has_value(), c.ok) << c.body.left(60).constData();
}

TEST(ForwardRequest, SenderKeepsWithinTheLimits)
{
    ForwardRequest many{{}, "/w"};
    // 1500 arguments are sent; the receiver must get exactly the first 1000, in order.
    for (int i = 0; i < 1500; ++i)
        many.args.append(QString::number(i));
    std::optional<ForwardRequest> got = readAll(encodeForwardRequest(many));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->args, many.args.mid(0, kMaxForwardArgs));

    // Each long argument is 40 * 1024 = 40960 characters, so the two together exceed 64 KiB.
    // Dropping the last one leaves a body near 41 KB that fits. The receiver therefore gets the
    // first three arguments and the unchanged cwd.
    ForwardRequest huge{{"brivo", "a.pdf", QString(40 * 1024, u'x'), QString(40 * 1024, u'y')}, "/w"};
    const QByteArray bytes = encodeForwardRequest(huge);
    EXPECT_LE(bytes.size(), 4 + kMaxForwardBytes);
    got = readAll(bytes);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->args, huge.args.mid(0, 3));
    EXPECT_EQ(got->cwd, "/w");
}

// A peer that announces a megabyte is cut off at once, while the window keeps serving: the
// next start's request arrives as usual.
TEST(ForwardRequest, RunningInstanceRefusesOversizedMessagesAndServesTheNext)
{
    QTemporaryDir folder;
    SingleInstance running(folder.path());
    ASSERT_EQ(running.start({{"brivo"}, "/"}), SingleInstance::Role::Primary);
    QList<ForwardRequest> received;
    QObject::connect(&running, &SingleInstance::requestReceived, [&received](const ForwardRequest& r) { received.append(r); });

    QLocalSocket peer;
    peer.connectToServer(running.socketPath());
    ASSERT_TRUE(peer.waitForConnected(1000));
    QElapsedTimer clock;
    clock.start();
    // Announces 1 << 20 = 1048576 bytes, far above the 65536-byte cap. The server can refuse on
    // the header, and the timing check below shows it did not wait for the read deadline.
    peer.write(header(1 << 20) + QByteArray(1 << 20, ' '));
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.state() == QLocalSocket::UnconnectedState; }, 10000));
    EXPECT_LT(clock.elapsed(), SingleInstance::kReadMs) << "cut off by its size, not by the deadline";
    EXPECT_TRUE(received.isEmpty());

    const ForwardRequest request{{"brivo", "Bài 2.brivo"}, "/home/gv"};
    std::atomic<int> role{-1};
    // The second start runs on its own thread because start() returns only after its exchange with
    // the running instance. Meanwhile qWaitFor keeps this thread's event loop turning so the
    // running instance can answer. A role of -1 means start() has not returned yet.
    std::thread second([&] {
        SingleInstance other(folder.path());
        role = int(other.start(request));
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return role.load() >= 0; }, 10000));
    second.join();
    EXPECT_EQ(role.load(), int(SingleInstance::Role::Forwarded));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.front(), request);
}

} // namespace
} // namespace brivo::host
