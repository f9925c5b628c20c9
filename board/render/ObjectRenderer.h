// Draws one board object in stored coordinates, dispatching on its type through a table.
// Kinds without a drawer (and unknown kinds) draw nothing.
#pragma once

#include "board/model/BoardObject.h"
#include "board/render/RenderContext.h"

#include <QString>

#include <functional>

class QPainter;

namespace brivo::board {

using ObjectDrawer = std::function<void(QPainter&, const BoardObject&, const RenderContext&)>;

// Adds or replaces the drawer of a kind (tables, figures, graphs, shapes … register here).
void registerObjectDrawer(const QString& type, ObjectDrawer drawer);
bool hasObjectDrawer(const QString& type);

void renderSingleObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);

} // namespace brivo::board
