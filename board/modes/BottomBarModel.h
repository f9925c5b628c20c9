// Which sections of the bottom bar show for the active tool or the selection, with the tag,
// the width label and the values the controls light.
#pragma once

#include "board/model/BoardObject.h"
#include "board/model/BoardState.h"

#include <QList>
#include <QString>

#include <vector>

namespace brivo::board {

// In the bar's fixed order; the tag is always first.
enum class BarSection { Colour, LineEnds, Snap, Dash, Opacity, Eraser, Text, Laser, Lasso, Width, Selection };

struct BarContext {
    QString tool;
    std::vector<BoardObject> selected; // the selected objects that exist, in paint order
    bool multi = false;                // a group selection (lasso or select)
    bool readingMode = false;
    bool readOnly = false;
    QString mouseRole = QStringLiteral("same");
    bool textBoxOpen = false;
};

struct BarLayout {
    QString tag;
    bool tagOpensPenPicker = false;
    QList<BarSection> sections; // in bar order
    QString widthLabel;
    bool lassoModes = false;     // the lasso mode label and buttons
    bool multiActions = false;   // lock, copy as picture, duplicate, delete, clear
    QString objectType;          // the single selected object's type, else empty
    bool figure3D = false;       // the single selected object is a figure in 3D
    bool dynamicShape = false;   // … a dynamic shape: "Đỉnh" and "Chuẩn"
    bool dynamicPolygon = false; // … a plane dynamic polygon: also "Góc°"
    // Values the controls show.
    QString colour;
    QString dash;
    double width = 2.5;
    double opacity = 0.32;
    QString arrow;

    bool has(BarSection s) const { return sections.contains(s); }
    bool visible() const { return !tag.isEmpty() || !sections.isEmpty(); }
};

BarLayout bottomBarLayout(const BarContext& ctx, const ToolSettings& tools);

// The short tag of a pen: the four main pens have their own, others their name and "▾".
QString penTag(const QString& penId, bool* opensPicker = nullptr);

// A stroke with exactly two points and no highlighter nib (a ruled line).
bool isTwoPointStroke(const BoardObject& o);
bool isHighlighterStroke(const BoardObject& o);
// The object kinds the dash and width controls change.
bool hasLineStyle(const BoardObject& o);
// The object kinds the colour controls change (all but graphs and images).
bool takesColour(const BoardObject& o);

} // namespace brivo::board
