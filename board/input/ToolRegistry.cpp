/*
 * Builds and owns every board tool and finds them by id. The constructor creates one pen tool per
 * pen spec plus the fixed tools, passing each to add. add keeps the owning pointer in a vector, in
 * registration order as ids() reports, and a raw pointer in a hash that find uses.
 */
#include "board/input/ToolRegistry.h"

#include "board/edit/ToolContext.h"
#include "board/pens/PenTable.h"
#include "board/tools/AngleBuilderTool.h"
#include "board/tools/CropTool.h"
#include "board/tools/EraserTool.h"
#include "board/tools/LaserTool.h"
#include "board/tools/PenTool.h"
#include "board/tools/PointBuilderTool.h"
#include "board/tools/SegmentBuilderTool.h"
#include "board/tools/ShapeTool.h"
#include "board/tools/select/LassoTool.h"
#include "board/tools/select/SelectTool.h"

namespace brivo::board {

ToolRegistry::ToolRegistry(ToolContext& ctx)
{
    for (const PenSpec& pen : allPens())
        add(std::make_unique<PenTool>(ctx, QString::fromLatin1(pen.id)));
    add(std::make_unique<EraserTool>(ctx));
    add(std::make_unique<LaserTool>(ctx));
    add(std::make_unique<SelectTool>(ctx));
    add(std::make_unique<LassoTool>(ctx));
    add(std::make_unique<ShapeTool>(ctx));
    add(std::make_unique<PointBuilderTool>(ctx));
    add(std::make_unique<SegmentBuilderTool>(ctx));
    add(std::make_unique<AngleBuilderTool>(ctx));
    add(std::make_unique<CropTool>(ctx));
}

ToolRegistry::~ToolRegistry() = default;

// Unknown ids give nullptr.
Tool* ToolRegistry::find(const QString& id) const
{
    return m_byId.value(id, nullptr);
}

void ToolRegistry::add(std::unique_ptr<Tool> tool)
{
    // The hash entry must be made before the move, which leaves tool empty. A repeated id replaces
    // the hash entry, so find returns the later tool while ids() still lists both.
    m_byId.insert(tool->id(), tool.get());
    m_tools.push_back(std::move(tool));
}

QStringList ToolRegistry::ids() const
{
    QStringList out;
    for (const auto& t : m_tools)
        out << t->id();
    return out;
}

bool ToolRegistry::isDrawingTool(const QString& id)
{
    // Pens match by their prefix; the other drawing tools are listed by exact id.
    return isPenId(id) || id == u"line_tool" || id == u"eraser" || id == u"laser" || id == u"shape" || id == u"sshape";
}

} // namespace brivo::board
