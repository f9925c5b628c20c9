// Figure objects on the page: their code compiled once (a small cache keyed by the code
// text) and drawn in the textbook style into the object's box.
#pragma once

#include "board/model/BoardObject.h"
#include "board/render/RenderContext.h"

#include <QHash>
#include <QString>

#include <memory>

class QPainter;

namespace brivo::figures {
struct CompiledFigure;
}

namespace brivo::board {

class FigureCache {
public:
    static constexpr int kCapacity = 60; // past this the cache is emptied before the next insert

    std::shared_ptr<const figures::CompiledFigure> get(const QString& code);
    int size() const { return int(m_items.size()); }

private:
    QHash<QString, std::shared_ptr<const figures::CompiledFigure>> m_items;
};

void drawFigureObject(QPainter& p, const BoardObject& obj, const RenderContext& ctx);

} // namespace brivo::board
