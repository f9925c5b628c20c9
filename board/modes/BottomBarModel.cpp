/*
 * Works out the bottom bar from the current tool and selection. bottomBarLayout fills a BarLayout
 * and a set of enabled sections through addTool, which may hand off to addMulti or addSingle. It
 * then adds selection controls when the mouse selects while a drawing tool is held, adds shape
 * actions, and copies the sections out in one fixed order. Tags are display strings. penTag and
 * the object predicates are shared helpers.
 */
#include "board/modes/BottomBarModel.h"

#include "board/pens/PenTable.h"

#include <QSet>

#include <cmath>

namespace brivo::board {
namespace {

using S = BarSection;

// Non-numbers and NaN or infinite numbers both fall back.
double numberOr(const BoardObject& o, QStringView key, double fallback)
{
    const JsonValue v = o.value(key);
    return v.isNumber() && std::isfinite(v.toDouble()) ? v.toDouble() : fallback;
}

// An empty string counts as absent.
QString stringOr(const BoardObject& o, QStringView key, const QString& fallback)
{
    const QString s = o.value(key).toString();
    return s.isEmpty() ? fallback : s;
}

QString multiTag(size_t n)
{
    return QStringLiteral("Đã chọn %1 mục").arg(n);
}

// A section is turned on when any selected object needs it. Colour comes from the first
// colour-taking object, and width and dash from the first object with a line style, after which
// the loop stops. For example, image, red text, stroke takes the colour from the text and the
// width from the stroke.
void addMulti(BarLayout& l, const BarContext& ctx, QSet<S>& on)
{
    l.tag = multiTag(ctx.selected.size());
    on << S::Lasso;
    l.multiActions = true;
    for (const BoardObject& o : ctx.selected) {
        if (takesColour(o))
            on << S::Colour;
        if (hasLineStyle(o))
            on << S::Dash << S::Width;
    }
    for (const BoardObject& o : ctx.selected) {
        if (takesColour(o) && l.colour.isEmpty())
            l.colour = o.value(u"color").toString();
        if (hasLineStyle(o)) {
            l.width = numberOr(o, u"lineWidth", 2.5);
            l.dash = stringOr(o, u"dashStyle", QStringLiteral("solid"));
            break;
        }
    }
    l.widthLabel = QStringLiteral("Nét:");
}

// Only a category of exactly "3d" gives the 3D tag; anything else gives the 2D one.
QString dynamicTag(const BoardObject& o)
{
    return o.value(u"category").toString() == u"3d" ? QStringLiteral("Hình 3D") : QStringLiteral("Hình 2D");
}

// The common fields are filled for every type first, then each type sets its tag and extra
// sections. Selection is always on.
void addSingle(BarLayout& l, const BoardObject& o, QSet<S>& on)
{
    const QString type = o.type();
    l.objectType = type;
    on << S::Selection;
    l.colour = o.value(u"color").toString();
    l.width = numberOr(o, u"lineWidth", 2.5);
    l.dash = stringOr(o, u"dashStyle", QStringLiteral("solid"));
    l.widthLabel = QStringLiteral("Nét:");
    if (type == u"image") {
        l.tag = QStringLiteral("Ảnh");
    } else if (type == u"figure") {
        // Only a stored false counts as 2D; any other value, including an absent key, counts as
        // 3D.
        l.figure3D = o.value(u"mode3") != JsonValue(false);
        l.tag = l.figure3D ? QStringLiteral("Hình 3D") : QStringLiteral("Hình 2D");
    } else if (type == u"graph") {
        l.tag = QStringLiteral("Đồ thị");
    } else if (type == u"text") {
        l.tag = QStringLiteral("Chữ");
        on << S::Colour << S::Text;
    } else if (type == u"table" || type == u"point" || type == u"angle_mark") {
        l.tag = type == u"table" ? QStringLiteral("Bảng") : type == u"point" ? QStringLiteral("Điểm") : QStringLiteral("Góc");
        on << S::Colour;
    } else if (type == u"sshape") {
        l.tag = QStringLiteral("Hình");
        on << S::Dash;
    } else if (type == u"stroke") {
        const bool hl = isHighlighterStroke(o);
        const QString nib = o.value(u"nib").toString();
        const bool twoPoint = isTwoPointStroke(o);
        // A highlighter is tagged first. A stroke with a non-empty arrow or exactly 2 points gets
        // the line tag. Only a non-highlighter 2-point stroke gets LineEnds, so an arrowed stroke
        // with 3 points has the line tag but no LineEnds.
        l.tag = hl ? QStringLiteral("Dạ quang")
                : (!o.value(u"arrow").toString().isEmpty() || o.value(u"points").array().size() == 2) ? QStringLiteral("Đường kẻ")
                                                                                                      : QStringLiteral("Nét vẽ");
        on << S::Colour << S::Width;
        if (twoPoint)
            on << S::LineEnds;
        if (hl)
            on << S::Opacity;
        // Highlighters and the fountain and calligraphy nibs get no Dash section.
        if (!hl && nib != u"pen_fountain" && nib != u"pen_calligraphy")
            on << S::Dash;
        l.opacity = numberOr(o, u"alpha", 0.32);
        l.arrow = stringOr(o, u"arrow", QStringLiteral("none"));
        l.widthLabel = hl ? QStringLiteral("Độ rộng:") : QStringLiteral("Nét:");
    } else if (type == u"shape" || type == u"dyn_segment") {
        l.tag = type == u"shape" ? dynamicTag(o) : QStringLiteral("Đoạn thẳng");
        on << S::Colour << S::Dash << S::Width;
    } else {
        l.tag = QStringLiteral("Đối tượng");
    }
}

// The tool settings fill the fields first, and "pan" returns right after with no tag or sections.
// Branch order matters: eraser and laser come before an open text box, the text box overrides any
// pen, and the three named pens come before the general "pen_" prefix.
void addTool(BarLayout& l, const BarContext& ctx, const ToolSettings& t, QSet<S>& on)
{
    const QString& tool = ctx.tool;
    l.colour = t.color;
    l.dash = t.dashStyle;
    l.width = t.lineWidth;
    l.opacity = t.highlighterAlpha;
    l.arrow = t.lineArrow;
    l.widthLabel = QStringLiteral("Nét:");
    if (tool == u"pan")
        return;
    if (tool == u"eraser") {
        l.tag = QStringLiteral("Tẩy");
        on << S::Eraser;
    } else if (tool == u"laser") {
        l.tag = QStringLiteral("Laser");
        on << S::Laser;
    } else if (tool == u"text_note" || ctx.textBoxOpen) {
        l.tag = QStringLiteral("Chữ");
        on << S::Colour << S::Text;
    } else if (tool == u"pen_highlighter") {
        l.tag = penTag(tool);
        l.colour = t.highlighterColor;
        l.widthLabel = QStringLiteral("Độ rộng:");
        on << S::Colour << S::Opacity << S::Width;
    } else if (tool == u"pen_fountain" || tool == u"pen_calligraphy") {
        l.tag = penTag(tool, &l.tagOpensPenPicker);
        l.widthLabel = QStringLiteral("Cỡ ngòi:");
        on << S::Colour << S::Width;
    } else if (tool == u"line_tool") {
        l.tag = QStringLiteral("Kẻ đường");
        on << S::Colour << S::LineEnds << S::Snap << S::Dash << S::Width;
    } else if (tool.startsWith(u"pen_")) {
        l.tag = penTag(tool, &l.tagOpensPenPicker);
        on << S::Colour << S::Dash << S::Width;
    } else if (tool == u"lasso") {
        // A lasso with a multi-selection shows the multi controls; otherwise it shows the lasso
        // modes.
        if (ctx.multi && !ctx.selected.empty()) {
            addMulti(l, ctx, on);
        } else {
            l.tag = QStringLiteral("Chọn vùng");
            l.lassoModes = true;
            on << S::Lasso;
        }
    } else if (tool == u"select") {
        // "select" with no selection, or with several objects while multi is off, leaves the bar
        // without a tag or sections.
        if (ctx.multi && !ctx.selected.empty())
            addMulti(l, ctx, on);
        else if (ctx.selected.size() == 1)
            addSingle(l, ctx.selected.front(), on);
    } else if (tool == u"sshape") {
        l.tag = QStringLiteral("Vẽ hình");
        on << S::Dash;
    } else if (tool == u"shape" || tool == u"segment_builder") {
        l.tag = tool == u"segment_builder" ? QStringLiteral("Nối đoạn") : QStringLiteral("Hình");
        on << S::Colour << S::Dash << S::Width;
    } else if (tool == u"point_builder" || tool == u"angle_builder") {
        l.tag = tool == u"point_builder" ? QStringLiteral("Chấm điểm") : QStringLiteral("Đánh dấu góc");
        on << S::Colour;
    }
}

} // namespace

// The four main pens have fixed tags and do not open the picker. Any other pen takes its table
// name, or a general name when findPen finds none, with a " ▾" suffix, and opens the picker.
// opensPicker may be null.
QString penTag(const QString& penId, bool* opensPicker)
{
    static const QHash<QString, QString> main{{QStringLiteral("pen_smooth"), QStringLiteral("Bút bi")},
                                              {QStringLiteral("pen_fountain"), QStringLiteral("Bút máy")},
                                              {QStringLiteral("pen_chalk"), QStringLiteral("Phấn / Lông")},
                                              {QStringLiteral("pen_highlighter"), QStringLiteral("Dạ quang")}};
    if (opensPicker)
        *opensPicker = !main.contains(penId);
    if (main.contains(penId))
        return main.value(penId);
    const PenSpec* pen = findPen(penId);
    return (pen ? pen->name : QStringLiteral("Bút vẽ")) + QStringLiteral(" ▾");
}

bool isHighlighterStroke(const BoardObject& o)
{
    return o.type() == u"stroke" && o.value(u"nib").toString() == u"pen_highlighter";
}

bool isTwoPointStroke(const BoardObject& o)
{
    // A highlighter stroke never counts as two-point.
    return o.type() == u"stroke" && !isHighlighterStroke(o) && o.value(u"points").array().size() == 2;
}

bool hasLineStyle(const BoardObject& o)
{
    const QString t = o.type();
    return t == u"stroke" || t == u"shape" || t == u"dyn_segment" || t == u"sshape";
}

// Every type except graph and image takes colour, including types the bar does not know.
bool takesColour(const BoardObject& o)
{
    const QString t = o.type();
    return t != u"graph" && t != u"image";
}

// The shape actions of a single selected dynamic shape; angles only for plane polygons.
void addShapeActions(BarLayout& l, const BarContext& ctx)
{
    // objectType is "shape" only when addSingle or the drawing branch set it. A polygon has
    // category "2d" and a subtype outside the list.
    if (l.objectType != u"shape" || ctx.selected.size() != 1)
        return;
    const BoardObject& o = ctx.selected.front();
    l.dynamicShape = true;
    static const QStringList kNotPolygons{QStringLiteral("circle"), QStringLiteral("ellipse"), QStringLiteral("line"),
                                          QStringLiteral("arrow")};
    l.dynamicPolygon = o.value(u"category").toString() == u"2d" && !kNotPolygons.contains(o.value(u"subtype").toString());
}

BarLayout bottomBarLayout(const BarContext& ctx, const ToolSettings& tools)
{
    BarLayout l;
    QSet<S> on;
    addTool(l, ctx, tools, on);
    // With the mouse selecting while a pen is held, the selection's own actions stay at hand.
    const bool drawing = ctx.tool.startsWith(u"pen_") || ctx.tool == u"line_tool" || ctx.tool == u"eraser" || ctx.tool == u"laser"
                         || ctx.tool == u"shape" || ctx.tool == u"sshape";
    // This branch runs after addTool and adds to its result. Several selected objects turn on
    // Lasso and the multi actions and switch the lasso modes off. One object turns on Selection
    // with its type and 3D flag but keeps the tool's tag.
    if (ctx.mouseRole == u"select" && drawing && !ctx.readingMode && !ctx.readOnly && !ctx.selected.empty()) {
        if (ctx.multi) {
            on << S::Lasso;
            l.multiActions = true;
            l.lassoModes = false;
        } else {
            on << S::Selection;
            l.objectType = ctx.selected.front().type();
            l.figure3D = l.objectType == u"figure" && ctx.selected.front().value(u"mode3") != JsonValue(false);
        }
    }
    if (on.contains(S::Selection))
        addShapeActions(l, ctx);
    // Sections are copied out in this fixed order, whatever order the set holds them in.
    for (S s :
         {S::Colour, S::LineEnds, S::Snap, S::Dash, S::Opacity, S::Eraser, S::Text, S::Laser, S::Lasso, S::Width, S::Selection})
        if (on.contains(s))
            l.sections << s;
    return l;
}

} // namespace brivo::board
