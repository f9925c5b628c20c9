// Writing one plane figure record as figure code: the names given, what is written so far and
// where, the circles and lines as their code can name them. Used by RecordCodeWriter only; its
// work is split by step over RecordWriting*.cpp.
#pragma once

#include "figures/construction/DependencyOrder.h"
#include "figures/construction/PositionEvaluator.h"
#include "figures/construction/RecordCodeWriter.h"

#include <QHash>
#include <QPointF>
#include <QSet>

#include <array>
#include <optional>

namespace brivo::figures::construction::writing {

struct CircleHandle {
    QString centre;
    QString radius;     // as a function argument: a number, a rim point or khoangcach(…)
    QString drawn;      // what follows "tron centre"
};

struct LineHandle {
    QString a, b;
};

constexpr int kMaxMarks = 4;

class RecordWriting {
public:
    RecordWriting(const PlaneRecord& record, const std::vector<Intent>& intents);

    WrittenFigure run();

private:
    bool isPointEntry(const QString& n) const;
    bool polygonComputes(const QString& n) const;
    void nameEverything();
    QString S(const QString& entry) const { return m_safe.value(entry); }
    static bool isHelper(const QString& entry) { return entry.startsWith(QLatin1String("hlp")); }
    bool written(const QString& entry) const { return m_written.contains(S(entry)); }
    static QString key(const QString& a, const QString& b) { return a < b ? a + u'|' + b : b + u'|' + a; }

    QString xy(QPointF p) const;
    void define(const QString& name, const QString& expr, QPointF at, bool hidden);
    QString auxName(const QString& tag);
    QString aux(const QString& tag, const QString& expr, QPointF at);
    QString helperCodeName(const JsonObject& e);

    // --- handles of circles and lines ------------------------------------------------------

    QString writtenCentre(const char* kind, const QStringList& vertices) const;
    std::optional<CircleHandle> circle(const QString& name);
    std::optional<LineHandle> line(const QString& name);
    static QString radiusValue(const CircleHandle& c);

    // --- points ----------------------------------------------------------------------------

    void point(const JsonObject& e);
    bool ready(const JsonObject& e, std::initializer_list<const char*> fields) const;
    int indexAmong(const std::optional<std::array<QPointF, 2>>& both, QPointF at) const;
    QString construction(const JsonObject& e, QPointF at);
    QString mixtilinear(const JsonObject& e);
    QString atDistance(const JsonObject& e);
    QString intersection(const JsonObject& e, QPointF at);
    QString affine(const JsonObject& e, QPointF at);

    // --- shapes ----------------------------------------------------------------------------

    void polygonSides(const JsonObject& e);
    void side(const QString& a, const QString& b);
    void shape(const JsonObject& e);

    // --- extensions and marks --------------------------------------------------------------

    void extensions();
    bool mark(const QString& a, const QString& v, const QString& b, double tolerance = 0.02);
    QString tangentPartner(const JsonObject& e) const;
    QString fartherEnd(const LineHandle& l, const QString& from) const;
    void marks();

    const PlaneRecord& m_rec;
    const std::vector<Intent>& m_intents;
    EntryOrder m_order;
    Positions m_at;
    QHash<QString, QString> m_safe;         // entry → code name
    QSet<QString> m_taken;
    QSet<QString> m_written;                // code names written so far
    QHash<QString, QPointF> m_pos;          // code name → position
    QHash<QString, int> m_tags;
    QHash<QString, CircleHandle> m_circles;
    QHash<QString, LineHandle> m_lines;
    QSet<QString> m_sides;                  // "a|b" of written segments and polygon sides
    QSet<QString> m_polygonSides;           // "a|b" of the sides of every polygon drawn
    std::vector<std::pair<QString, QString>> m_segments;
    QStringList m_points, m_shapes, m_extensions, m_marks, m_hidden;
    struct Mark {
        QPointF v, d1, d2;
    };
    std::vector<Mark> m_markList;
    int m_asked = 0;    // right angles the figure asked a mark for, with those one mark already shows
};

} // namespace brivo::figures::construction::writing
