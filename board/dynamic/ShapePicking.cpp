/*
 * Records the catalogue subtype that the shape tool will place and announces it with a toast. Ids
 * the catalogue does not know are refused, and nothing changes.
 */
#include "board/dynamic/ShapePicking.h"

#include "board/model/BoardDocument.h"
#include "figures/dynamic/ShapeCatalog.h"

namespace brivo::board {

bool pickDynamicShape(BoardDocument& doc, const QString& subtype)
{
    if (!figures::findCatalogEntry(subtype))
        return false;
    doc.mutableState().tools.currentShapeSubtype = subtype;
    emit doc.toast(figures::shapePickedToast(subtype));
    return true;
}

} // namespace brivo::board
