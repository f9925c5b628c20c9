/*
 * Checks SpatialIndex against a linear walk of the document list. Random scripts of edits, undo
 * and redo run over four seeds. After each step, an index kept by the document's listener calls
 * and a detached one matched to the list afresh must each return exactly the revisions the walk
 * finds, in list order. The funnel index must also count every object and never need to rematch. A
 * last test checks that a stroke's trace is read once and read again after the record is replaced.
 */
#include "board/spatial/SpatialIndex.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace brivo;
using namespace brivo::board;

namespace {

// Test objects carry their box in x1..y2; "nobox" objects have none and are met everywhere.
std::optional<QRectF> boxOf(const BoardObject& o)
{
    if (o.type() == u"nobox")
        return std::nullopt;
    // A missing coordinate reads as NaN, which leaves the box not finite, so the index lists it
    // apart and every query meets it.
    return QRectF(QPointF(o.value(u"x1").toDouble(NAN), o.value(u"y1").toDouble(NAN)),
                  QPointF(o.value(u"x2").toDouble(NAN), o.value(u"y2").toDouble(NAN)));
}

bool meets(const QRectF& b, const QRectF& a)
{
    // The same closed-interval overlap the index uses, with the corners put in order first.
    return std::min(b.left(), b.right()) <= a.right() && a.left() <= std::max(b.left(), b.right())
           && std::min(b.top(), b.bottom()) <= a.bottom() && a.top() <= std::max(b.top(), b.bottom());
}

class Scenario {
public:
    // Members are built in declaration order, so doc exists before funnel registers with it.
    explicit Scenario(quint32 seed) : m_rng(seed), funnel(doc, boxOf), matched(boxOf) {}

    BoardObject randomObject(const QString& id)
    {
        // Each of the five odd kinds comes up about one time in twenty. Kind 0 has no box, 1 is
        // too wide for the grid, 2 is not finite, 3 is a dot and 4 has its corners swapped. The
        // other fifteen are ordinary boxes up to 80 × 80.
        const int shape = int(m_rng.bounded(20));
        if (shape == 0)
            return BoardObject(JsonObject{{"id", id}, {"type", "nobox"}});
        // Objects fall within x -100 to 1100 and y -100 to 3900, the same range the queries use.
        double x = m_rng.bounded(1200.0) - 100, y = m_rng.bounded(4000.0) - 100;
        double w = m_rng.bounded(80.0), h = m_rng.bounded(80.0);
        if (shape == 1)
            w = 1e9; // wider than the grid holds per box
        if (shape == 2)
            x = NAN; // a box that is not finite
        if (shape == 3)
            w = h = 0; // a dot
        if (shape == 4)
            w = -w; // corners in the other order
        return BoardObject(JsonObject{{"id", id}, {"type", "box"}, {"x1", x}, {"y1", y}, {"x2", x + w}, {"y2", y + h}});
    }
    QString randomId()
    {
        const auto& list = doc.content().objects;
        // An empty list gives an empty id. Replace then does nothing, while remove and splice pass
        // the empty id on.
        return list.empty() ? QString() : list[m_rng.bounded(quint32(list.size()))].id();
    }

    void add() { doc.addObject(randomObject(QStringLiteral("o%1").arg(m_next++))); }
    void replace()
    {
        const QString id = randomId();
        if (!id.isEmpty())
            doc.replaceObject(randomObject(id));
    }
    void remove() { doc.removeObjects({randomId()}); }
    void splice()
    {
        const QString id = randomId();
        std::vector<BoardObject> pieces;
        // Each cut puts in zero to two new pieces.
        for (int i = int(m_rng.bounded(3)); i > 0; --i)
            pieces.push_back(randomObject(QStringLiteral("o%1").arg(m_next++)));
        doc.spliceObject(id, std::move(pieces));
    }
    void reorder()
    {
        auto order = doc.content().objects;
        // The list reversed becomes the new paint order.
        std::reverse(order.begin(), order.end());
        doc.reorderObjects(std::move(order));
    }
    void open()
    {
        NotebookContent c;
        for (int i = 0; i < 30; ++i)
            c.objects.push_back(randomObject(QStringLiteral("o%1").arg(m_next++)));
        doc.resetContent(std::move(c));
    }

    // Both indexes against a walk over the list: the one the funnel keeps and one matched to
    // the list afresh, as a renderer would.
    void check()
    {
        matched.match(doc.content().objects);
        for (int q = 0; q < 25; ++q) {
            // Query 0 is a 5000-unit square that covers everything. Query 1 has zero height, a
            // flat line that tests the edge-inclusive overlap.
            const double s = q == 0 ? 5000 : m_rng.bounded(150.0);
            const QRectF area(m_rng.bounded(1200.0) - 100, m_rng.bounded(4000.0) - 100, s, q == 1 ? 0 : s);
            std::vector<quint64> expected;
            for (const BoardObject& o : doc.content().objects) {
                const auto b = boxOf(o);
                // Objects the index keeps apart are expected in every query: those with no box,
                // with NaN x, or as wide as the 1e9 boxes. Dots and swapped corners go through the
                // overlap test.
                if (!b || !std::isfinite(b->x()) || b->width() > 1e6 || meets(*b, area))
                    expected.push_back(o.revision());
            }
            for (SpatialIndex* index : {&funnel, &matched}) {
                std::vector<quint64> actual;
                for (const SpatialIndex::Item* it : index->queryInOrder(area))
                    actual.push_back(it->object.revision());
                // Expected revisions are gathered in list order, so queryInOrder must sort by
                // position to match.
                ASSERT_EQ(expected, actual) << "query " << q << (index == &funnel ? " (funnel)" : " (matched)");
            }
        }
        ASSERT_EQ(funnel.size(), qsizetype(doc.content().objects.size()));
        // The funnel index must never find its count out of step with the list.
        ASSERT_EQ(funnel.rematches(), 0); // kept in step by the funnel alone
    }

    QRandomGenerator m_rng;
    int m_next = 0;
    BoardDocument doc;
    SpatialIndex funnel;
    SpatialIndex matched;
};

struct IndexCase {
    const char* name;
    const char* ops; // a add, r replace, d remove, s splice, o reorder, u undo, y redo, n open, p undo entry
    bool linked;     // a link sync that moves objects is installed
};

class SpatialIndexAgainstBruteForce : public ::testing::TestWithParam<IndexCase> {};

TEST_P(SpatialIndexAgainstBruteForce, QueriesMatchAfterEveryStep)
{
    const IndexCase& c = GetParam();
    // Each script runs four times, once per seed, each on a fresh scenario.
    for (quint32 seed = 1; seed <= 4; ++seed) {
        Scenario sc(seed);
        if (c.linked) {
            // Objects whose id ends in 7 follow the first object's box, as anchored points do.
            sc.doc.setLinkSync([](std::vector<BoardObject>& objects) {
                if (objects.empty() || objects.front().type() != u"box")
                    return;
                for (BoardObject& o : objects) {
                    if (o.id().endsWith(u'7') && o.type() == u"box"
                        && o.value(u"x1").toDouble() != objects.front().value(u"x1").toDouble())
                        o = o.with(QStringLiteral("x1"), objects.front().value(u"x1"));
                }
            });
        }
        // Sixty adds give each script a base list to work on.
        for (int i = 0; i < 60; ++i)
            sc.add();
        sc.check();
        // The script runs three times over, with a check after every step.
        for (int round = 0; round < 3; ++round) {
            for (const char* op = c.ops; *op; ++op) {
                switch (*op) {
                case 'a':
                    sc.add();
                    break;
                case 'r':
                    sc.replace();
                    break;
                case 'd':
                    sc.remove();
                    break;
                case 's':
                    sc.splice();
                    break;
                case 'o':
                    sc.reorder();
                    break;
                case 'u':
                    sc.doc.undo();
                    break;
                case 'y':
                    sc.doc.redo();
                    break;
                case 'n':
                    sc.open();
                    break;
                case 'p':
                    // Records an undo point, so later undo steps have somewhere to return to.
                    sc.doc.pushUndoSnapshot();
                    break;
                }
                sc.check();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, SpatialIndexAgainstBruteForce,
                         ::testing::Values(IndexCase{"adds", "aaaaaaaa", false}, IndexCase{"replacements", "rrrrarrr", false},
                                           IndexCase{"removals", "ddddadddd", false}, IndexCase{"cuts", "ssssssss", false},
                                           IndexCase{"newPaintOrder", "oaro", false},
                                           IndexCase{"undoAndRedo", "psspdpruuuyyparuy", false},
                                           IndexCase{"undoPastAnOpen", "psnuuyy", false},
                                           IndexCase{"linkedGeometry", "arsdpruyra", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SpatialIndex, ReadsStrokeTraceOncePerRevision)
{
    BoardDocument doc;
    // Every object's box is (0, 0, 10, 10), so the small query below always meets it.
    SpatialIndex index(doc, [](const BoardObject&) { return QRectF(0, 0, 10, 10); });
    doc.addObject(BoardObject(JsonObject{{"id", "a"},
                                         {"type", "stroke"},
                                         {"points", JsonArray{JsonObject{{"x", 1.0}, {"y", 2.0}}, JsonObject{{"x", "bad"}},
                                                              JsonObject{{"x", 4.0}, {"y", 6.0}}}}}));
    const auto found = index.query(QRectF(0, 0, 1, 1));
    ASSERT_EQ(found.size(), 1u);
    const StrokeTrace& g = index.strokeTrace(*found[0]);
    EXPECT_EQ(&g, &index.strokeTrace(*found[0]));
    ASSERT_EQ(g.finitePoints.size(), 2u);
    // The middle point has a bad x and no y, so the trace keeps two finite points and their places
    // 0 and 2 in the list.
    EXPECT_EQ(g.finiteIndex, (std::vector<quint32>{0, 2}));
    EXPECT_EQ(g.finitePoints[1], QPointF(4, 6));
    // Replacing the record makes a new item, so the next trace is read afresh and shows the new
    // line width.
    doc.replaceObject(doc.content().objects[0].with(QStringLiteral("lineWidth"), 9.0));
    const auto again = index.query(QRectF(0, 0, 1, 1));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(index.strokeTrace(*again[0]).lineWidth, 9.0);
}

} // namespace
