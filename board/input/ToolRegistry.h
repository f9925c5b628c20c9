// The board's tools, looked up by their id ("pen_smooth", "eraser", "laser", "select", "lasso").
#pragma once

#include "board/tools/Tool.h"

#include <QHash>
#include <QString>

#include <memory>

namespace brivo::board {

struct ToolContext;

class ToolRegistry {
public:
    // Registers every pen of the pen table, the eraser, the laser, select and lasso.
    explicit ToolRegistry(ToolContext& ctx);
    ~ToolRegistry();

    Tool* find(const QString& id) const;
    void add(std::unique_ptr<Tool> tool);
    QStringList ids() const;

    static bool isPenId(const QString& id) { return id.startsWith(u"pen_"); }
    // Drawing tools: the mouse role and the pen-only finger pan apply to them.
    static bool isDrawingTool(const QString& id);

private:
    QHash<QString, Tool*> m_byId;
    std::vector<std::unique_ptr<Tool>> m_tools;
};

} // namespace brivo::board
