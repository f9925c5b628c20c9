// The records of the problem-text engine: clauses, intents, rule matches and coverage.
#pragma once

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

namespace brivo::figures::problem {

struct Clause {
    int id = 0;
    QString text;
    bool hasGeometry = false;
};

// What the text asks to draw. `kind` is the shape, the point constraint, the circle description,
// the line kind or the connect style, depending on `op`; `refs` are its named inputs in the
// order the record builder reads them (figures/construction/RecordBuildingPoints.cpp and
// RecordBuildingShapes.cpp).
struct Intent {
    enum class Op { DrawShape, AddPoint, Connect, DrawCircle, DrawLine, MarkShape };
    Op op = Op::AddPoint;
    QString kind;
    QString name;               // point, circle or line name; empty for shapes
    QStringList refs;           // inputs; the labels of a shape
    QString variant;            // shape variant
    int which = 0;              // branch, or index in a cycle of default positions
    double number = 0;          // radius or parameter where the kind takes one
    QHash<QString, QPointF> explicitCoords;

    QString serialise() const;
};

struct RuleMatch {
    QString ruleId;
    std::vector<int> clauseIds;
    std::vector<Intent> intents;
};

struct Coverage {
    bool complete = false;
    std::vector<int> coveredClauseIds;
    std::vector<Clause> uncovered;
    double ratio = 0;
};

} // namespace brivo::figures::problem
