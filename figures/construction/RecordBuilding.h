// One build of a plane figure record from the intents of a problem: the record so far, the
// names the intents gave their lines and circles, and how firmly each point is placed. Used by
// IntentRecordBuilder only; its work is split by intent over RecordBuilding*.cpp.
#pragma once

#include "figures/construction/DependencyOrder.h"
#include "figures/construction/IntentRecordBuilder.h"
#include "figures/construction/PositionEvaluator.h"
#include "figures/construction/ShapeTemplates.h"
#include "figures/construction/ShapeVertices.h"

#include <QHash>
#include <QPointF>
#include <QSet>

#include <optional>

namespace brivo::figures::construction::building {

// An intent that cannot be built; its message is in the forms of the intents.
struct BuildError {
    QString message;
};

[[noreturn]] inline void raise(const QString& message)
{
    throw BuildError{message};
}

inline JsonValue num(double v)
{
    return JsonValue(v);
}

inline JsonObject E(const QString& name, const char* kind, std::initializer_list<JsonObject::Member> fields)
{
    return makeEntry(name, QString::fromLatin1(kind), fields);
}

// Numbers of a record entry, with rounding noise below 1e-15 written as 0.
JsonValue numberList(const std::vector<double>& values);
inline JsonValue numbers(std::initializer_list<double> values)
{
    return numberList(std::vector<double>(values));
}

class RecordBuilding {
public:
    RecordBuild out;
    QSet<QString> twoTangentsFrom; // points the problem draws two tangents from

    /// Builds one intent into the record; throws BuildError when it cannot.
    void intent(const Intent& i);

private:
    // --- the record so far (IntentRecordBuilder.cpp) ---------------------------------------
    PlaneRecord& rec() { return out.record; }
    bool has(const QString& name) const { return out.record.contains(name); }
    bool isPoint(const QString& name) const;
    Positions positions() const { return PositionEvaluator::evaluate(out.record, DependencyOrder::of(out.record).names); }
    QString helperName() { return QStringLiteral("hlp%1").arg(++m_helpers); }
    static int strength(const Intent& i);
    void definePoint(JsonObject entry, int firmness = -1);
    bool alreadyHolds(const QString& name, JsonObject definition);
    std::optional<QPointF> probe(JsonObject definition);
    bool withinSegment(const JsonObject& definition, const QString& a, const QString& b);
    void addFree(const QString& name, QPointF at, int firmness = 0);
    QPointF nextDefault();
    QString shapeName(const QString& wanted);
    QString addShape(const QString& wanted, const QString& kind, std::initializer_list<JsonObject::Member> fields);
    const JsonObject* segmentBetween(const QString& a, const QString& b) const;
    QString segment(const QString& a, const QString& b);
    static bool isNamedLine(const QString& ref);
    QString lineRef(const QString& ref, bool sorted = false);
    QString circleRef(const QString& ref);
    QString centreOf(const QString& circle) const;
    QStringList endsOf(const QString& line) const;
    QString turned(const QString& of, const QString& about, double degrees);
    QString pointOnLine(const QString& line, const QString& awayFrom);
    void hide(const QString& shape);

    // --- shapes, lines and circles (RecordBuildingShapes.cpp) -------------------------------
    void shape(const Intent& i);
    std::vector<QPointF> templatePlaces(const Intent& i, const ShapeTemplate& t);
    void placeVertices(const Intent& i, const ShapeTemplate& t, const std::vector<QPointF>& place);
    void keepGivenPlace(const QString& name, const Intent& i);
    QString pointOutside(const QStringList& names) const;
    void vertex(const QStringList& v, const VertexStep& s, const QString& away);
    void onDiameterCircle(const QString& name, const QString& a, const QString& b, double angle, const QString& away);
    void polygon(const QStringList& v);
    void mark(const Intent& i);
    void connect(const Intent& i);
    void circle(const Intent& i);
    void line(const Intent& i);

    // --- points (RecordBuildingPoints.cpp) --------------------------------------------------
    void point(const Intent& i);
    void angleOnLine(const Intent& i);
    JsonObject viewingBranch(JsonObject e, const QStringList& ends, const QString& line, int which);
    void onPerpBisector(const Intent& i);
    void pointOnLine(const Intent& i);
    void circlePoint(const Intent& i);
    void transformed(const Intent& i);
    void placedFreely(const Intent& i);

    QHash<QString, int> m_firmness;
    int m_current = 3; // firmness of the add-point intent being built
    int m_free = 0, m_onLine = 0, m_onSegment = 0, m_helpers = 0, m_freeLines = 0;
};

} // namespace brivo::figures::construction::building
