// The board state record of one window: the notebook content, the view, the active tool
// and its settings, the selection. Only the content is saved; everything else starts at
// its default (or the user's setting) each time the board starts.
#pragma once

#include "board/model/NotebookContent.h"
#include "common/JsonValue.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

struct SimpleShapeSettings {
    QString kind = QStringLiteral("rect");
    QString color = QStringLiteral("#1f2937");
    bool fill = false;
    double alpha = 0.3;
    double width = 2.5;
};

struct ToolSettings {
    QString tool = QStringLiteral("pen_smooth");
    QString currentShapeSubtype = QStringLiteral("pyramid_quad_sa");
    bool auto2DLabels = true;
    bool auto3DLabels = true;
    QString color = QStringLiteral("#111827");
    QString penColor = QStringLiteral("#111827");
    QString highlighterColor = QStringLiteral("#eab308");
    double highlighterAlpha = 0.32;
    QString dashStyle = QStringLiteral("solid");
    double lineWidth = 2.5;
    QHash<QString, double> toolWidths{{QStringLiteral("pen_smooth"), 2.5},
                                      {QStringLiteral("pen_fountain"), 2.5},
                                      {QStringLiteral("pen_chalk"), 4},
                                      {QStringLiteral("pen_highlighter"), 5},
                                      {QStringLiteral("line_tool"), 2.5}};
    double eraserSize = 14; // radius in screen pixels
    bool penOnly = false;
    bool touchGestures = true;
    bool stylusBarrelEraser = true;
    bool stylusDynamics = true;
    QString mouseRoleWithPen = QStringLiteral("same");
    bool penPrecisionCursor = true;
    QString stylusPressureCurve = QStringLiteral("normal");
    bool showQuickPens = true;
    bool focusMode = false;
    bool readingMode = false;
    bool eraserWhole = false;
    QString currentPointName = QStringLiteral("M");
    QString lineArrow = QStringLiteral("none");
    bool lineSnap = true;
    bool lineGuideDismissed = false;
    SimpleShapeSettings sshape;
    QString lassoMode = QStringLiteral("free");
    QString textFont = QStringLiteral("times");
    bool textBold = false;
    bool textItalic = false;
    double textSize = 20;
    QString laserColor = QStringLiteral("#ff1e56");
    double laserSize = 1;
};

struct Selection {
    std::optional<QString> selectedId;
    QStringList multi;
};

// An image crop in progress: the image and the part of it kept, in stored coordinates.
struct CropState {
    QString imageId;
    QRectF rect;
};

struct BoardState {
    NotebookContent content;
    ToolSettings tools;
    Selection selection;
    QPointF ruler{450, 360};
    QPointF protractor{460, 420};
    std::optional<QString> editingGraphId;
    std::optional<CropState> crop;
};

// The width bucket a tool remembers its width in.
QString widthBucket(const QString& tool);

// Reads the user's settings over the defaults; a missing, unreadable or out-of-range value
// keeps the default.
void loadToolSettings(ToolSettings& tools, const SettingsStore& store);

} // namespace brivo::board
