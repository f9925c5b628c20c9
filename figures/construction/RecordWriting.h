// Writing one plane figure record as figure code: the names given, what is written so far and
// where, the circles and lines as their code can name them. Used by RecordCodeWriter and the
// writers of the kinds (Kinds*.cpp) only; its work is split by step over RecordWriting*.cpp.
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
    QString radius; // as a function argument: a number, a rim point or khoangcach(…)
    QString drawn;  // what follows "tron centre"
};

struct LineHandle {
    QString a, b;
};

constexpr int kMaxMarks = 4;

class RecordWriting {
public:
    RecordWriting(const PlaneRecord& record, const std::vector<Intent>& intents);

    WrittenFigure run();

    // --- for the writers of the kinds (Kinds*.cpp) ------------------------------------------

    const PlaneRecord& record() const { return m_rec; }
    const Positions& solved() const { return m_at; }
    QPointF placeOf(const QString& codeName) const { return m_pos.value(codeName); }
    // The code name of an entry, and of the entry a field names.
    QString S(const QString& entry) const { return m_safe.value(entry); }
    QString N(const JsonObject& e, const char* f) const { return S(field(e, f)); }
    static QString field(const JsonObject& e, const char* name) { return e.value(QString::fromLatin1(name)).toString(); }
    bool written(const QString& entry) const { return m_written.contains(S(entry)); }
    bool ready(const JsonObject& e, std::initializer_list<const char*> fields) const;
    int indexAmong(const std::optional<std::array<QPointF, 2>>& both, QPointF at) const;
    QString aux(const QString& tag, const QString& expr, QPointF at);
    std::optional<CircleHandle> circle(const QString& name);
    std::optional<LineHandle> line(const QString& name);
    static QString radiusValue(const CircleHandle& c);
    QString writtenCentre(const char* kind, const QStringList& vertices) const;
    // Handles made so far, without making one.
    const QHash<QString, CircleHandle>& circleHandles() const { return m_circles; }
    const QHash<QString, LineHandle>& lineHandles() const { return m_lines; }
    bool mark(const QString& a, const QString& v, const QString& b, double tolerance = 0.02);
    QString fartherEnd(const LineHandle& l, const QString& from) const;

private:
    bool isPointEntry(const QString& n) const;
    bool polygonComputes(const QString& n) const;
    void nameEverything();
    static bool isHelper(const QString& entry) { return entry.startsWith(QLatin1String("hlp")); }
    static QString key(const QString& a, const QString& b) { return a < b ? a + u'|' + b : b + u'|' + a; }

    QString xy(QPointF p) const;
    void define(const QString& name, const QString& expr, QPointF at, bool hidden);
    QString auxName(const QString& tag);
    QString helperCodeName(const JsonObject& e);

    void point(const JsonObject& e);
    void polygonSides(const JsonObject& e);
    void side(const QString& a, const QString& b);
    void shape(const JsonObject& e);
    void extensions();
    void marks();

    const PlaneRecord& m_rec;
    const std::vector<Intent>& m_intents;
    EntryOrder m_order;
    Positions m_at;
    QHash<QString, QString> m_safe; // entry → code name
    QSet<QString> m_taken;
    QSet<QString> m_written;       // code names written so far
    QHash<QString, QPointF> m_pos; // code name → position
    QHash<QString, int> m_tags;
    QHash<QString, CircleHandle> m_circles;
    QHash<QString, LineHandle> m_lines;
    QSet<QString> m_sides;        // "a|b" of written segments and polygon sides
    QSet<QString> m_polygonSides; // "a|b" of the sides of every polygon drawn
    std::vector<std::pair<QString, QString>> m_segments;
    QStringList m_points, m_shapes, m_extensions, m_marks, m_hidden;
    struct Mark {
        QPointF v, d1, d2;
    };
    std::vector<Mark> m_markList;
    int m_asked = 0; // right angles the figure asked a mark for, with those one mark already shows
};

} // namespace brivo::figures::construction::writing
