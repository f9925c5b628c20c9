// Anchors, keeping companions attached, and the magnetic snap.
#include "figures/dynamic/DynTestUtil.h"
#include "figures/dynamic/MagneticSnap.h"
#include "figures/dynamic/ShapeEdits.h"

#include <gtest/gtest.h>

namespace brivo::figures {
namespace {

using test::makeShape;
using test::vertexPos;

// A board list in miniature: records, synced in place.
struct Board {
    // refs() points into this vector, so it must be rebuilt after any push_back or erase.
    std::vector<JsonObject> objects;

    ObjectRefs refs() const
    {
        ObjectRefs r;
        for (const JsonObject& o : objects)
            r.push_back(&o);
        return r;
    }
    void sync()
    {
        // Writes back only the changed records, at the indices the sync reports.
        for (LinkedUpdate& u : syncLinkedGeometry(refs()))
            objects[u.index] = std::move(u.object);
    }
    // Reads the stored x and y of the record at index i.
    QPointF pointAt(size_t i) const { return QPointF(objects[i].value(u"x").toDouble(), objects[i].value(u"y").toDouble()); }
};

// With the default null anchor the point resolves to nothing and keeps its coordinates.
JsonObject point(const char* id, const char* label, QPointF p, JsonValue anchor = nullptr)
{
    return JsonObject{{"id", id}, {"type", "point"}, {"x", p.x()}, {"y", p.y()}, {"label", label}, {"anchor", anchor}};
}

QPointF mid(QPointF a, QPointF b)
{
    return (a + b) / 2;
}

// Both coordinates must match within 1e-9.
void expectNear(QPointF a, QPointF b)
{
    EXPECT_NEAR(a.x(), b.x(), 1e-9);
    EXPECT_NEAR(a.y(), b.y(), 1e-9);
}

TEST(LinkedGeometry, MidpointPointFollowsDragRotationAndMove)
{
    Board b;
    b.objects.push_back(makeShape("triangle", 100, 100, 300, 300, "t"));
    const QPointF bc = mid(vertexPos(b.objects[0], QStringLiteral("B")), vertexPos(b.objects[0], QStringLiteral("C")));
    // The pointer is offset by (2, 3) from the midpoint of BC, inside the radius of 16, so the
    // snap lands on the midpoint of BC.
    const auto snap = findMagneticSnap(b.refs(), bc + QPointF(2, 3), 16);
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->hint, QString::fromUtf8("Trung điểm BC"));
    b.objects.push_back(point("p", "M", snap->pos, JsonValue(snap->anchor)));
    // Syncs, then compares the point with the midpoint of B and C as they are now.
    auto check = [&] {
        b.sync();
        expectNear(b.pointAt(1), mid(vertexPos(b.objects[0], QStringLiteral("B")), vertexPos(b.objects[0], QStringLiteral("C"))));
    };
    // Each edit replaces the shape record and is followed by a check.
    b.objects[0] = dragShapeVertex(b.objects[0], QStringLiteral("B"), {50, 350}, {0, 0});
    check();
    b.objects[0] = rotateShape(b.objects[0], 0, {400, 200}, {200, 400}, false);
    check();
    b.objects[0] = dragShapeVertex(b.objects[0], QStringLiteral("C"), {420, 330}, {0, 0});
    check();
    // The shape deleted: the point stays where it was last synchronised.
    const QPointF last = b.pointAt(1);
    // After the erase the point is at index 0, and its anchor names an id that no longer exists,
    // so the sync leaves it where it was.
    b.objects.erase(b.objects.begin());
    b.sync();
    expectNear(b.pointAt(0), last);
}

TEST(LinkedGeometry, SegmentsMarksAndChainedPointsCatchUpInOneSync)
{
    Board b;
    b.objects.push_back(makeShape("rect", 0, 0, 100, 100, "r"));
    // p2 is anchored to p1, which comes later in the list: the second pass brings p2 along.
    b.objects.push_back(point("p2", "N", {0, 0}, JsonObject{{"kind", "point_obj"}, {"objId", "p1"}}));
    b.objects.push_back(point("p1", "M", {0, 0}, JsonObject{{"kind", "shape_vertex"}, {"objId", "r"}, {"key", "C"}}));
    // anchor1 has no t, so that end goes to the midpoint of AB; anchor2 names "gone", which is not
    // in the list, so that end stays at (5, 5).
    b.objects.push_back(JsonObject{{"id", "s"},
                                   {"type", "dyn_segment"},
                                   {"x1", 0.0},
                                   {"y1", 0.0},
                                   {"x2", 5.0},
                                   {"y2", 5.0},
                                   {"anchor1", JsonObject{{"kind", "shape_edge"}, {"objId", "r"}, {"k1", "A"}, {"k2", "B"}}},
                                   {"anchor2", JsonObject{{"kind", "shape_vertex"}, {"objId", "gone"}, {"key", "A"}}}});
    // p1 and v follow vertices A and B; p2 has a null anchor and keeps (7, 8).
    b.objects.push_back(JsonObject{
        {"id", "m"},
        {"type", "angle_mark"},
        {"p1",
         JsonObject{{"x", 0.0}, {"y", 0.0}, {"anchor", JsonObject{{"kind", "shape_vertex"}, {"objId", "r"}, {"key", "A"}}}}},
        {"v", JsonObject{{"x", 0.0}, {"y", 0.0}, {"anchor", JsonObject{{"kind", "shape_vertex"}, {"objId", "r"}, {"key", "B"}}}}},
        {"p2", JsonObject{{"x", 7.0}, {"y", 8.0}, {"anchor", nullptr}}}});
    b.sync();
    const QPointF c = vertexPos(b.objects[0], QStringLiteral("C"));
    expectNear(b.pointAt(2), c);
    // p2 reaches C only because of the second pass.
    expectNear(b.pointAt(1), c);
    const QPointF ab = mid(vertexPos(b.objects[0], QStringLiteral("A")), vertexPos(b.objects[0], QStringLiteral("B")));
    EXPECT_DOUBLE_EQ(b.objects[3].value(u"x1").toDouble(), ab.x());
    EXPECT_DOUBLE_EQ(b.objects[3].value(u"x2").toDouble(), 5); // unresolvable anchor: unchanged
    EXPECT_DOUBLE_EQ(b.objects[4].value(u"v").object().value(u"x").toDouble(), vertexPos(b.objects[0], QStringLiteral("B")).x());
    EXPECT_DOUBLE_EQ(b.objects[4].value(u"p2").object().value(u"x").toDouble(), 7);
    // Nothing more to do: a second sync changes nothing.
    EXPECT_TRUE(syncLinkedGeometry(b.refs()).empty());
}

TEST(LinkedGeometry, AnchorsOfTheWrongKindOrMissingKeysResolveToNothing)
{
    Board b;
    b.objects.push_back(makeShape("rect", 0, 0, 100, 100, "r"));
    b.objects.push_back(point("p", "M", {1, 2}));
    const ObjectRefs r = b.refs();
    // A point_obj anchor aimed at a shape is rejected.
    EXPECT_FALSE(resolveAnchor(JsonObject{{"kind", "point_obj"}, {"objId", "r"}}, r));
    // A shape_vertex anchor aimed at a point is rejected.
    EXPECT_FALSE(resolveAnchor(JsonObject{{"kind", "shape_vertex"}, {"objId", "p"}, {"key", "A"}}, r));
    // A key the shape does not have resolves to nothing.
    EXPECT_FALSE(resolveAnchor(JsonObject{{"kind", "shape_vertex"}, {"objId", "r"}, {"key", "Z"}}, r));
    // An anchor that is not an object resolves to nothing.
    EXPECT_FALSE(resolveAnchor(JsonValue("junk"), r));
    EXPECT_EQ(*resolveAnchor(JsonObject{{"kind", "point_obj"}, {"objId", "p"}}, r), QPointF(1, 2));
}

struct SnapCase {
    double t;         // where along BC the pointer is, 4 units off the edge
    const char* hint; // empty: nothing on that edge
    // The expected anchor t after snapping; it is ignored when hint is empty.
    double snappedT;
};

// A square whose bottom edge D→C runs from (0, 100) to (100, 100) (layout fractions aside).
TEST(MagneticSnap, EdgeZones)
{
    const JsonObject sq{{"id", "q"},
                        {"type", "shape"},
                        {"category", "2d"},
                        {"subtype", "rect"},
                        {"vertices", JsonArray{JsonObject{{"key", "A"}, {"label", "A"}, {"x", 0.0}, {"y", -300.0}},
                                               JsonObject{{"key", "B"}, {"label", "B"}, {"x", 100.0}, {"y", -300.0}},
                                               JsonObject{{"key", "C"}, {"label", "C"}, {"x", 100.0}, {"y", 100.0}},
                                               JsonObject{{"key", "D"}, {"label", "D"}, {"x", 0.0}, {"y", 100.0}}}}};
    // Traced with zones of 0.05 around the thirds and 0.075 around the midpoint: 0.30 is 0.033
    // from 1/3 and snaps; 0.25 is 0.083 away and keeps its t; 0.45 is within 0.075 of 0.5; 0.68 is
    // within 0.05 of 2/3. At 0.97 and 0.03 the foot falls inside the 0.06 end margin, and the
    // pointer, 5 units from D or C, snaps to that vertex instead.
    const SnapCase cases[] = {
        {0.30, "1/3 CD", 1.0 / 3},
        {0.25, "Thuộc CD", 0.25},
        {0.45, "Trung điểm CD", 0.5},
        {0.68, "2/3 CD", 2.0 / 3},
        {0.97, "", 0},
        {0.03, "", 0},
    };
    for (const SnapCase& c : cases) {
        // From C (100,100) towards D (0,100).
        const QPointF p(100 - 100 * c.t, 104);
        const auto s = findMagneticSnap({&sq}, p, 16);
        // For an empty hint, either nothing snaps or the snap is not a point on this edge, such as
        // a nearby vertex.
        if (!*c.hint) {
            EXPECT_TRUE(!s || !s->hint.endsWith(QStringLiteral("CD"))) << c.t;
            continue;
        }
        ASSERT_TRUE(s) << c.t;
        EXPECT_EQ(s->hint, QString::fromUtf8(c.hint));
        EXPECT_NEAR(s->anchor.value(u"t").toDouble(), c.snappedT, 1e-12);
        EXPECT_EQ(s->anchor.value(u"k1").toString(), QStringLiteral("C"));
    }
}

TEST(MagneticSnap, PriorityPointThenVertexThenEdge)
{
    const JsonObject tri = makeShape("triangle", 100, 100, 300, 300, "t");
    const QPointF b = vertexPos(tri, QStringLiteral("B"));
    // 5 units from B, the vertex wins over any edge.
    auto s = findMagneticSnap({&tri}, b + QPointF(5, 0), 16);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->hint, QString::fromUtf8("Đỉnh B"));
    EXPECT_EQ(s->anchor.value(u"kind").toString(), QStringLiteral("shape_vertex"));
    const JsonObject pt = point("p", "H", b);
    // A point object lying exactly on B outranks the vertex at the same distance.
    s = findMagneticSnap({&tri, &pt}, b + QPointF(5, 0), 16);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->hint, QString::fromUtf8("Điểm H"));
    // Nothing lies within 16 of (900, 900).
    EXPECT_FALSE(findMagneticSnap({&tri}, {900, 900}, 16));
    // Solids offer hidden and auxiliary edges too.
    const JsonObject pyr = makeShape("pyramid_quad_reg", 100, 100, 400, 400, "p");
    // The midpoint of S and O, an edge shown only on the solid.
    const QPointF so = (vertexPos(pyr, QStringLiteral("S")) + vertexPos(pyr, QStringLiteral("O"))) / 2;
    s = findMagneticSnap({&pyr}, so, 16);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->hint, QString::fromUtf8("Trung điểm SO"));
}

} // namespace
} // namespace brivo::figures
