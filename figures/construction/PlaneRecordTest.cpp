// The plane figure record: its validation codes and messages, reference cycles, dependency
// order with scene ids, and the scene it becomes.
#include "common/JsonParser.h"
#include "common/JsonWriter.h"
#include "figures/construction/DependencyOrder.h"
#include "figures/construction/RecordScene.h"
#include "figures/construction/RecordValidator.h"

#include <gtest/gtest.h>

namespace brivo::figures::construction {
namespace {

// A parse error is reported with the message and the text. The default JsonValue returned
// afterwards lets the test go on to its own checks.
JsonValue json(const char* text)
{
    const JsonParseResult r = parseJson(QByteArray(text));
    EXPECT_TRUE(r.ok()) << r.error.toStdString() << " in " << text;
    return r.value.value_or(JsonValue());
}

// A triangle ABC, its side BC and the midpoint M of BC; rows below add or break entries.
JsonValue withEntries(const char* points, const char* shapes = "")
{
    // The extra point text is spliced directly after C and the extra shape text after cO, so
    // non-empty arguments must begin with a comma. The base has three points and two shapes, so
    // the first added point is points[3] and the first added shape is shapes[2], as the expected
    // messages show.
    const QByteArray text = QByteArrayLiteral(R"({"version":1,"points":[)"
                                              R"({"name":"A","kind":"free","x":0,"y":0},)"
                                              R"({"name":"B","kind":"free","x":4,"y":0},)"
                                              R"({"name":"C","kind":"free","x":1,"y":3})")
                            + QByteArray(points) + R"(],"shapes":[{"name":"sBC","kind":"segment","p1":"B","p2":"C"},)"
                            + R"({"name":"cO","kind":"circle3","p1":"A","p2":"B","p3":"C"})" + QByteArray(shapes) + "]}";
    const JsonParseResult r = parseJson(text);
    EXPECT_TRUE(r.ok()) << text.toStdString();
    return r.value.value_or(JsonValue());
}

TEST(PlaneRecordTest, ASoundRecordHasNoIssues)
{
    // This record uses a midpoint, a foot on a segment, a distance taken from a circle's radius,
    // an affine point with "rot" and "awayFrom", and a tangent with branch "on". Each issue found
    // becomes its own failure, showing its code and message.
    const JsonValue record = withEntries(R"(,{"name":"M","kind":"midpoint","p1":"B","p2":"C"},
        {"name":"H","kind":"perpFoot","from":"A","onLine":"sBC"},
        {"name":"K","kind":"pointAtDistance","from":"A","through":"M","distance":{"kind":"circleRadius","circle":"cO","scale":2}},
        {"name":"P","kind":"affine","points":["A","B","C"],"weights":[1,-1,1],"rot":[0.5,0,-0.5],"awayFrom":"M"})",
                                         R"(,{"name":"t","kind":"tangent","throughPoint":"A","toCircle":"cO","branch":"on"})");
    const auto issues = RecordValidator::validate(record);
    for (const RecordIssue& i : issues)
        ADD_FAILURE() << i.code.toStdString() << " " << i.message.toStdString();
}

TEST(PlaneRecordTest, EachFaultIsReportedWithItsCodeAndMessage)
{
    // Each row gives the extra points text, the extra shapes text, and the code and exact message
    // expected.
    struct Row {
        const char* points;
        const char* shapes;
        const char* code;
        const char* message;
    };
    // The rows cover these faults: a name repeated within points or across points and shapes;
    // references to missing names at plain, indexed and nested paths; references of the wrong
    // kind; "weights" or "rot" lengths that differ from "points"; names that start with a digit or
    // run to thirteen letters; kinds that do not belong to their section; non-numeric or
    // out-of-range values; missing fields; wrong list sizes; and enum values outside their sets.
    const Row rows[] = {
        {R"(,{"name":"B","kind":"free","x":1,"y":1})", "", "DUPLICATE_NAME", "Tên trùng: B"},
        {"", R"(,{"name":"A","kind":"segment","p1":"B","p2":"C"})", "DUPLICATE_NAME", "Tên trùng: A"},
        {R"(,{"name":"M","kind":"midpoint","p1":"B","p2":"X"})", "", "UNKNOWN_REF", "M.p2 tham chiếu \"X\" không tồn tại"},
        {R"(,{"name":"G","kind":"centroid","vertices":["A","B","Z"]})", "", "UNKNOWN_REF",
         "G.vertices[2] tham chiếu \"Z\" không tồn tại"},
        {R"(,{"name":"K","kind":"pointAtDistance","from":"A","through":"B","distance":{"kind":"circleRadius","circle":"c9"}})",
         "", "UNKNOWN_REF", "K.distance.circle tham chiếu \"c9\" không tồn tại"},
        {R"(,{"name":"M","kind":"onSegment","segmentId":"cO","t":0.5})", "", "KIND_MISMATCH",
         "M.segmentId=\"cO\" sai kiểu (cần segment, gặp circle3)"},
        {R"(,{"name":"H","kind":"perpFoot","from":"sBC","onLine":"sBC"})", "", "KIND_MISMATCH",
         "H.from=\"sBC\" sai kiểu (cần point, gặp segment)"},
        {R"(,{"name":"T","kind":"tangencyPoint","circle":"sBC","onLine":"cO"})", "", "KIND_MISMATCH",
         "T.circle=\"sBC\" sai kiểu (cần circle, gặp segment)"},
        {R"(,{"name":"P","kind":"affine","points":["A","B"],"weights":[0.5,0.25,0.25]})", "", "SCHEMA",
         "P: độ dài weights (3) phải bằng độ dài points (2)"},
        {R"(,{"name":"P","kind":"affine","points":["A","B","C"],"weights":[1,-1,1],"rot":[1,-1]})", "", "SCHEMA",
         "P: độ dài rot (2) phải bằng độ dài points (3)"},
        {R"(,{"name":"9M","kind":"free","x":1,"y":1})", "", "SCHEMA", "points[3].name: tên không hợp lệ"},
        {R"(,{"name":"ABCDEFGHIJKLM","kind":"free","x":1,"y":1})", "", "SCHEMA", "points[3].name: tên không hợp lệ"},
        {R"(,{"name":"M","kind":"star","x":1,"y":1})", "", "SCHEMA", "points[3].kind: kiểu \"star\" không có trong points"},
        {"", R"(,{"name":"M","kind":"midpoint","p1":"A","p2":"B"})", "SCHEMA",
         "shapes[2].kind: kiểu \"midpoint\" không có trong shapes"},
        {R"(,{"name":"M","kind":"free","x":"1","y":2})", "", "SCHEMA", "points[3].x: phải là số hữu hạn"},
        {R"(,{"name":"M","kind":"onSegment","segmentId":"sBC","t":1.5})", "", "SCHEMA", "points[3].t: phải nằm trong [0, 1]"},
        {R"(,{"name":"M","kind":"onSegment","segmentId":"sBC"})", "", "SCHEMA", "points[3].t: thiếu trường bắt buộc"},
        {R"(,{"name":"M","kind":"onArc","circle":"cO","a":"A","b":"B","mode":"minor","t":1})", "", "SCHEMA",
         "points[3].t: phải nằm trong khoảng (0, 1)"},
        {R"(,{"name":"M","kind":"onArc","circle":"cO","a":"A","b":"B","mode":"half","t":0.5})", "", "SCHEMA",
         "points[3].mode: phải là một trong: minor, major, notContaining, containing"},
        {R"(,{"name":"M","kind":"circleIntersection","c1":"cO","c2":"cO","which":2})", "", "SCHEMA",
         "points[3].which: phải là 0 hoặc 1"},
        {R"(,{"name":"G","kind":"centroid","vertices":["A","B"]})", "", "SCHEMA", "points[3].vertices: cần đúng 3 tên"},
        {R"(,{"name":"K","kind":"pointAtDistance","from":"A","through":"B","distance":{"kind":"literal","value":0}})", "",
         "SCHEMA", "points[3].distance.value: phải lớn hơn 0"},
        {"", R"(,{"name":"c2","kind":"circleCR","center":"A","radius":-1})", "SCHEMA", "shapes[2].radius: phải lớn hơn 0"},
        {"", R"(,{"name":"t","kind":"tangent","throughPoint":"A","toCircle":"cO","branch":2})", "SCHEMA",
         "shapes[2].branch: phải là 0, 1 hoặc \"on\""},
    };
    // A row passes when any reported issue matches both its code and its exact message. Other
    // issues in the same record do not fail the row.
    for (const Row& row : rows) {
        const auto issues = RecordValidator::validate(withEntries(row.points, row.shapes));
        const bool found = std::any_of(issues.begin(), issues.end(), [&](const RecordIssue& i) {
            return i.code == QLatin1String(row.code) && i.message == QString::fromUtf8(row.message);
        });
        // On failure the count and the first message are printed to show what was reported
        // instead.
        EXPECT_TRUE(found) << row.code << " " << row.message << "\n got " << issues.size() << " issues"
                           << (issues.empty() ? std::string() : ": " + issues.front().message.toStdString());
    }
}

TEST(PlaneRecordTest, RecordShapeIsChecked)
{
    // Version 2 and a "points" value that is an object give exactly these two issues, in this
    // order. A record with no "shapes" key is accepted.
    const auto issues = RecordValidator::validate(json(R"({"version":2,"points":{}})"));
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[0].message, QStringLiteral("version: phải là 1"));
    EXPECT_EQ(issues[1].message, QStringLiteral("points: phải là danh sách"));
    EXPECT_TRUE(RecordValidator::validate(json(R"({"version":1,"points":[]})")).empty()); // shapes default to none
}

TEST(PlaneRecordTest, ReferenceCyclesAreRefused)
{
    // P uses Q and Q uses P, so no order exists. The cycle is reported from P back to P, both as a
    // list and in the message.
    const PlaneRecord r = PlaneRecord::fromJson(json(R"({"version":1,"points":[
        {"name":"A","kind":"free","x":0,"y":0},
        {"name":"P","kind":"midpoint","p1":"A","p2":"Q"},
        {"name":"Q","kind":"reflectPoint","of":"P","through":"A"}]})"));
    const EntryOrder order = DependencyOrder::of(r);
    EXPECT_FALSE(order.ok);
    EXPECT_EQ(order.cycle, (QStringList{"P", "Q", "P"}));
    EXPECT_EQ(order.message, QStringLiteral("Vòng tham chiếu: P → Q → P"));
}

TEST(PlaneRecordTest, EntriesFollowWhatTheyUseAndTakeIdsFromTheirKinds)
{
    // The intersection and the polygon are listed before what they use.
    const PlaneRecord r = PlaneRecord::fromJson(json(R"({"version":1,"points":[
        {"name":"I","kind":"intersection","ref1":"dAB","ref2":"cO"},
        {"name":"A","kind":"free","x":-3,"y":0},
        {"name":"B","kind":"free","x":3,"y":0},
        {"name":"O","kind":"midpoint","p1":"A","p2":"B"}],
      "shapes":[
        {"name":"ABO","kind":"polygon","vertices":["A","B","O"]},
        {"name":"cO","kind":"circleCP","center":"O","surfacePoint":"A"},
        {"name":"dAB","kind":"line","p1":"A","p2":"B"},
        {"name":"rAB","kind":"ray","origin":"A","through":"B"},
        {"name":"sAB","kind":"segment","p1":"A","p2":"B"}]})"));
    const EntryOrder order = DependencyOrder::of(r);
    ASSERT_TRUE(order.ok);
    EXPECT_EQ(order.names, (QStringList{"A", "B", "dAB", "O", "cO", "I", "ABO", "rAB", "sAB"}));
    EXPECT_EQ(order.ids.value("A"), QStringLiteral("p1"));
    EXPECT_EQ(order.ids.value("O"), QStringLiteral("p3"));
    EXPECT_EQ(order.ids.value("I"), QStringLiteral("i1"));
    EXPECT_EQ(order.ids.value("dAB"), QStringLiteral("l1"));
    EXPECT_EQ(order.ids.value("cO"), QStringLiteral("c1"));
    EXPECT_EQ(order.ids.value("ABO"), QStringLiteral("poly1"));
    EXPECT_EQ(order.ids.value("rAB"), QStringLiteral("r1"));
    EXPECT_EQ(order.ids.value("sAB"), QStringLiteral("s1"));

    // The scene's counter is 9, equal to the nine entries here. Its order starts with the id of
    // the first entry in dependency order.
    const JsonObject scene = RecordScene::build(r, order);
    EXPECT_EQ(scene.value(u"counter").toDouble(), 9);
    EXPECT_EQ(scene.value(u"order").array().front().toString(), QStringLiteral("p1"));
    const JsonObject circle = scene.value(u"objects").object().value(u"c1").object();
    // In the circle object, the record name appears only as the label. Its references in attrs use
    // scene ids: p3 for O and p1 for A.
    EXPECT_EQ(QString::fromUtf8(writeJson(JsonValue(circle))),
              QStringLiteral(R"({"id":"c1","kind":"circleCP","label":"cO","visible":true,"locked":false,"layer":"default",)"
                             R"("schemaVersion":1,"attrs":{"center":"p3","surfacePoint":"p1"}})"));
    // The meta block is fixed and does not depend on the record.
    EXPECT_EQ(QString::fromUtf8(writeJson(scene.value(u"meta"))),
              QStringLiteral(R"({"domain":"2d","version":1,"view":{"bbox":[-10,10,10,-10],"showAxis":false,"showGrid":false}})"));
}

TEST(PlaneRecordTest, RecordReadsBackAsWritten)
{
    // "visible" is kept through the round trip along with its place among the keys, so the text
    // written back is identical to the input.
    const JsonValue text = withEntries(R"(,{"name":"M","kind":"midpoint","p1":"B","p2":"C","visible":false})");
    EXPECT_EQ(writeJson(PlaneRecord::fromJson(text).toJson()), writeJson(text));
}

} // namespace
} // namespace brivo::figures::construction
