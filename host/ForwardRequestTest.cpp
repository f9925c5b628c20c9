#include "host/ForwardRequest.h"

#include <QtEndian>

#include "host/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivo::host {
namespace {

QByteArray framed(const QByteArray& body)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    return out + body;
}

ForwardRequestReader::Status readAll(const QByteArray& bytes, ForwardRequest* out = nullptr)
{
    ForwardRequestReader reader;
    const auto status = reader.feed(bytes);
    if (out)
        *out = reader.request();
    return status;
}

TEST(ForwardRequest, RoundTripsInPieces)
{
    const ForwardRequest request{{"/usr/bin/brivo", "Bài 1.brivo", "\"quoted\"", ""}, "/home/gv/Tài liệu"};
    const QByteArray bytes = encodeForwardRequest(request);
    ForwardRequestReader reader;
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i)
        ASSERT_EQ(reader.feed(bytes.mid(i, 1)), ForwardRequestReader::Status::NeedMore) << i;
    ASSERT_EQ(reader.feed(bytes.right(1)), ForwardRequestReader::Status::Done);
    EXPECT_EQ(reader.request(), request);
    EXPECT_EQ(reader.feed("x"), ForwardRequestReader::Status::Invalid) << "bytes after the message";
}

TEST(ForwardRequest, RejectsOversizedAndMalformedMessages)
{
    using S = ForwardRequestReader::Status;
    QByteArray header(4, '\0');
    qToBigEndian(quint32(kMaxForwardBytes + 1), header.data());
    EXPECT_EQ(readAll(header), S::Invalid) << "announced size over the cap is refused before reading";

    QByteArray tooMany = R"({"args":[)";
    for (int i = 0; i <= kMaxForwardArgs; ++i)
        tooMany += i ? ",\"a\"" : "\"a\"";
    tooMany += R"(],"cwd":""})";
    const struct {
        QByteArray body;
        S status;
    } cases[] = {
        {R"({"args":["a"],"cwd":"/"})", S::Done},
        {R"({"args":["a"]})", S::Invalid},
        {R"({"args":"a","cwd":"/"})", S::Invalid},
        {R"({"args":[1],"cwd":"/"})", S::Invalid},
        {R"({"args":[],"cwd":null})", S::Invalid},
        {R"(["a"])", S::Invalid},
        {"{", S::Invalid},
        {R"({"args":[[[[[[[[[[]]]]]]]]]],"cwd":""})", S::Invalid},
        {tooMany, S::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(framed(c.body)), c.status) << c.body.left(60).constData();
    EXPECT_EQ(readAll(framed(R"({"args":["a"],"cwd":"/"})") + "x"), S::Invalid);
}

TEST(ForwardRequest, SenderKeepsWithinTheLimits)
{
    ForwardRequest many{{}, "/w"};
    for (int i = 0; i < 1500; ++i)
        many.args.append(QString::number(i));
    ForwardRequest got;
    ASSERT_EQ(readAll(encodeForwardRequest(many), &got), ForwardRequestReader::Status::Done);
    EXPECT_EQ(got.args, many.args.mid(0, kMaxForwardArgs));

    ForwardRequest huge{{"brivo", "a.pdf", QString(700 * 1024, u'x'), QString(700 * 1024, u'y')}, "/w"};
    const QByteArray bytes = encodeForwardRequest(huge);
    EXPECT_LE(bytes.size(), 4 + kMaxForwardBytes);
    ASSERT_EQ(readAll(bytes, &got), ForwardRequestReader::Status::Done);
    EXPECT_EQ(got.args, huge.args.mid(0, 3));
    EXPECT_EQ(got.cwd, "/w");
}

} // namespace
} // namespace brivo::host
