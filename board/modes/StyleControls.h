// What the bottom bar's controls do: on a selection they change the selected objects (one
// undo entry each, except the live width slider); otherwise they set the current tool's
// defaults, stored under their `br` keys where the setting is kept.
#pragma once

#include <QString>

#include <functional>

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

class BoardDocument;

class StyleControls {
public:
    StyleControls(BoardDocument& doc, SettingsStore& store);

    void chooseColour(const QString& colour);
    void chooseDash(const QString& dash);
    void setWidth(double width);            // 1–14, step 0.5; live on a selection
    void chooseOpacity(double alpha);       // highlighter
    void chooseArrow(const QString& arrow); // none, end, both
    void chooseLaserColour(const QString& colour);
    void chooseLaserSize(double size);
    void chooseEraserSize(double radius);
    void stepEraserSize(int direction); // the [ and ] keys
    void setEraserWhole(bool whole);
    void chooseLassoMode(const QString& mode);
    // The selected 3D figure back to the textbook view (th −0.45, ph 0.32).
    bool textbookView();

    static constexpr double kEraserSizes[] = {6, 14, 28, 50};

    // Every control refreshes the bar afterwards.
    std::function<void()> onChanged;

private:
    void changed();

    BoardDocument& m_doc;
    SettingsStore& m_store;
};

} // namespace brivo::board
