/*
 * Applies the bottom-bar edits to a shape or point found by id. Each helper scans the document's
 * objects and builds the edited copy, then records one undo snapshot before replacing the object,
 * so a single undo restores it. When no object matches both the id and the kind, the document is
 * untouched and false is returned.
 */
#include "board/dynamic/ShapeCommands.h"

#include "board/model/BoardDocument.h"
#include "figures/dynamic/ShapeEdits.h"

#include <functional>

namespace brivo::board {
namespace {

constexpr int kMaxPointLabel = 40;

// Only the first object with this id and type "shape" is edited, and the edit function runs before
// the snapshot is pushed.
bool editShape(BoardDocument& doc, const QString& id, const std::function<JsonObject(const JsonObject&)>& edit)
{
    for (const BoardObject& o : doc.content().objects) {
        if (o.id() != id || o.type() != u"shape")
            continue;
        BoardObject next(edit(o.data()));
        doc.pushUndoSnapshot();
        doc.replaceObject(next);
        return true;
    }
    return false;
}

} // namespace

bool resetShapePoseOnBoard(BoardDocument& doc, const QString& id)
{
    return editShape(doc, id, figures::resetShapePose);
}

bool toggleShapeAnglesOnBoard(BoardDocument& doc, const QString& id)
{
    return editShape(doc, id, figures::toggleShapeAngles);
}

bool toggleShapeLabelsOnBoard(BoardDocument& doc, const QString& id)
{
    return editShape(doc, id, figures::toggleShapeLabels);
}

QString pointRenamePrompt()
{
    return QStringLiteral("Nhập ký hiệu mới cho điểm (VD: M, N, H, A', I, G):");
}

bool renamePointOnBoard(BoardDocument& doc, const QString& id, const QString& answer)
{
    // Trimming comes before the 40-character cut, so "  MN  " stores "MN". A null answer from a
    // cancelled prompt trims to empty and returns false.
    const QString label = answer.trimmed().left(kMaxPointLabel);
    if (label.isEmpty())
        return false;
    for (const BoardObject& o : doc.content().objects) {
        if (o.id() != id || o.type() != u"point")
            continue;
        // Renaming a point to the label it already has returns false and adds no undo step.
        if (o.value(u"label").toString() == label)
            return false;
        BoardObject next = o.with(QStringLiteral("label"), label);
        doc.pushUndoSnapshot();
        doc.replaceObject(next);
        return true;
    }
    return false;
}

} // namespace brivo::board
