// The messages between the teacher's window and the audience window. Both windows live in
// this process, so a message is a record handed over in order, never text: a board message
// shares the notebook's immutable objects, a view is the whole state of the teacher's view
// apart from the stroke being written, which travels in pieces.
#pragma once

#include "board/model/BoardObject.h"
#include "board/model/NotebookContent.h"
#include "common/JsonValue.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace brivo::board {

// The part of the stroke being written that the audience has not seen: the points from
// index `from` on. `meta` (the stroke without its points) comes with a new stroke only.
struct StrokeIncrement {
    QString id;
    int from = 0;
    JsonArray pts;
    std::optional<JsonObject> meta;
};

struct AudienceLaserTrail {
    bool drawing = false;
    QString color = QStringLiteral("#ff1e56");
    double size = 1;
    struct Point {
        double x = 0, y = 0; // display coordinates
        double age = 0;      // milliseconds since the point was made
    };
    std::vector<Point> points;
};

struct AudienceView {
    double w = 0, h = 0; // the teacher's surface in logical pixels
    double zoom = 1;
    double scrollY = 0;
    double panXOffset = 0;
    int curPage = 0;
    double slideX = 0;
    QString scrollDir = QStringLiteral("vertical");
    std::optional<StrokeIncrement> dinc;
    std::optional<BoardObject> draft; // a line or shape being drawn
    std::vector<AudienceLaserTrail> laser;
    bool black = false;

    // Sizes and zoom that can be shown: finite and positive.
    bool hasUsableGeometry() const;
};

// One open calculator as the teacher sees it: its picture and where it sits.
struct AudienceCalcItem {
    QString kind; // "calcPanel" or "basicCalc"
    QStringList classes;
    QImage picture;
    double x = 0, y = 0; // top-left corner as fractions of the teacher's window
    double w = 0, h = 0; // size in pixels
    bool operator==(const AudienceCalcItem&) const = default;
};

struct AudienceCalc {
    std::vector<AudienceCalcItem> items;
    double vw = 0, vh = 0; // the teacher's window size
    bool operator==(const AudienceCalc&) const = default;
};

struct AudienceMessage {
    enum class Type { Hello, Board, View, Calc, Close };
    Type t = Type::Hello;
    // Board: the content itself, or (from an outside source) snapshot text to read.
    std::shared_ptr<const NotebookContent> board;
    QByteArray boardText;
    AudienceView view;
    AudienceCalc calc;

    static AudienceMessage hello() { return {}; }
    static AudienceMessage close()
    {
        AudienceMessage m;
        m.t = Type::Close;
        return m;
    }
    static AudienceMessage ofBoard(std::shared_ptr<const NotebookContent> content)
    {
        AudienceMessage m;
        m.t = Type::Board;
        m.board = std::move(content);
        return m;
    }
    static AudienceMessage ofView(AudienceView v)
    {
        AudienceMessage m;
        m.t = Type::View;
        m.view = std::move(v);
        return m;
    }
    static AudienceMessage ofCalc(AudienceCalc c)
    {
        AudienceMessage m;
        m.t = Type::Calc;
        m.calc = std::move(c);
        return m;
    }
};

} // namespace brivo::board
