// Points written as constructions of the points already written, by the writer of their kind
// (Kinds*.cpp), or at their solved places.
#include "figures/construction/RecordWriting.h"

#include "figures/construction/PlaneGeometry.h"
#include "figures/construction/PointNames.h"

namespace brivo::figures::construction::writing {

// The kind's writer turns the point into an expression from points already written; an empty
// result falls back to its solved coordinates.
void RecordWriting::point(const JsonObject& e)
{
    const QString name = PlaneRecord::nameOf(e);
    const QPointF at = m_at.points.value(name);
    const WritePoint write = ConstructionKinds::find(PlaneRecord::kindOf(e))->aspects.writePoint;
    const JsonValue visible = e.value(u"visible");
    // An explicit boolean visible field wins; without one, the name alone decides.
    const bool hidden = visible.isBool() ? !visible.toBool() : PointNames::looksInternal(name);
    const QString expr = write ? write(*this, e, at) : QString();
    define(S(name), expr.isEmpty() ? xy(at) : expr, at, hidden);
}

// True only when every listed field of the entry names a written point; an empty list gives true.
bool RecordWriting::ready(const JsonObject& e, std::initializer_list<const char*> fields) const
{
    for (const char* f : fields)
        if (!written(e.value(QString::fromLatin1(f)).toString()))
            return false;
    return true;
}

int RecordWriting::indexAmong(const std::optional<std::array<QPointF, 2>>& both, QPointF at) const
{
    if (!both)
        return -1;
    // Ties go to index 0; no pair gives -1.
    return geo::dist((*both)[0], at) <= geo::dist((*both)[1], at) ? 0 : 1;
}

} // namespace brivo::figures::construction::writing
