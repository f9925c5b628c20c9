// The four quick-pen slots: reading and writing them (`brQuickPresets`), which one is lit,
// applying a slot and saving the current pen into one.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

class BoardDocument;
class StyleControls;
class ToolSwitcher;

struct QuickPen {
    QString name;
    QString tool;
    QString color;
    double width = 2.5;
};
using QuickPenSet = std::array<QuickPen, 4>;

QuickPenSet defaultQuickPens();
// Used only when it is an array of exactly four; a bad field takes its slot's default.
QuickPenSet parseQuickPens(const std::optional<QString>& stored);
QString quickPensJson(const QuickPenSet& pens);
// The first slot equal to the current pen (colour ignoring case, width within 0.26), or -1.
int litQuickPen(const QuickPenSet& pens, const QString& tool, const QString& color, double width);

class QuickPens {
public:
    static constexpr int kHoldMs = 500;

    QuickPens(BoardDocument& doc, SettingsStore& store, ToolSwitcher& tools, StyleControls& style);

    const QuickPenSet& presets() const { return m_pens; }
    int litSlot() const;
    // Reading mode, when on, is left quietly first.
    std::function<void()> leaveReadingQuietly;
    void apply(int slot);
    bool saveCurrent(int slot);

private:
    BoardDocument& m_doc;
    SettingsStore& m_store;
    ToolSwitcher& m_tools;
    StyleControls& m_style;
    QuickPenSet m_pens;
};

} // namespace brivo::board
