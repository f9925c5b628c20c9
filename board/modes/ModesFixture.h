// A board with a stand-in surface for the tests of the modes: the surface sets the tool, the
// bucket width and drops the selection, as the real one does.
#pragma once

#include "board/edit/SelectionOps.h"
#include "board/model/BoardDocument.h"
#include "board/modes/FocusModes.h"
#include "board/modes/StyleControls.h"
#include "board/modes/ToolSwitcher.h"
#include "common/MemorySettingsStore.h"

#include <QStringList>

namespace brivo::board::testing {

// Members are built in declaration order, so doc and store must come first. tools, style and modes
// hold references to them, and the tool lambda captures this to reach doc.
struct ModesFixture {
    BoardDocument doc;
    MemorySettingsStore store;
    QStringList toasts;
    // The tool switch sets the tool and takes the width stored for the tool's width bucket,
    // keeping the current lineWidth when that bucket has none. It drops the selection for any tool
    // but select and lasso.
    ToolSwitcher tools{doc, [this](const QString& id) {
                           ToolSettings& s = doc.mutableState().tools;
                           s.tool = id;
                           s.lineWidth = s.toolWidths.value(widthBucket(id), s.lineWidth);
                           if (id != u"select" && id != u"lasso")
                               clearSelection(doc);
                       }};
    StyleControls style{doc, store};
    FocusModes modes{doc, tools};

    ModesFixture()
    {
        // Every toast the document emits is appended to toasts, so tests check the latest one with
        // toasts.last().
        QObject::connect(&doc, &BoardDocument::toast, [this](const QString& t) { toasts << t; });
    }

    ToolSettings& settings() { return doc.mutableState().tools; }

    // Builds a stroke with the given nib, colour #111827 and width 2.5. Its points run from
    // (100,100) in steps of (10,5), so points = 2 gives a two-point stroke.
    static BoardObject stroke(const char* id, const char* nib, int points = 3)
    {
        JsonObject o;
        o.append(QStringLiteral("id"), id);
        o.append(QStringLiteral("type"), "stroke");
        o.append(QStringLiteral("nib"), nib);
        o.append(QStringLiteral("color"), "#111827");
        o.append(QStringLiteral("lineWidth"), 2.5);
        JsonArray pts;
        for (int i = 0; i < points; ++i) {
            JsonObject p;
            p.append(QStringLiteral("x"), 100 + 10 * i);
            p.append(QStringLiteral("y"), 100 + 5 * i);
            pts.push_back(JsonValue(std::move(p)));
        }
        o.append(QStringLiteral("points"), JsonValue(std::move(pts)));
        return BoardObject(std::move(o));
    }

    // Builds an object of any type with a fixed box from (100,100) to (300,250) and no other
    // fields; tests add type-specific fields with with().
    static BoardObject object(const char* id, const char* type)
    {
        JsonObject o;
        o.append(QStringLiteral("id"), id);
        o.append(QStringLiteral("type"), type);
        o.append(QStringLiteral("x1"), 100);
        o.append(QStringLiteral("y1"), 100);
        o.append(QStringLiteral("x2"), 300);
        o.append(QStringLiteral("y2"), 250);
        return BoardObject(std::move(o));
    }

    // Returns a pointer into the document's object list, or nullptr when no object has that id.
    const BoardObject* find(const QString& id) const
    {
        for (const BoardObject& o : doc.content().objects)
            if (o.id() == id)
                return &o;
        return nullptr;
    }
};

} // namespace brivo::board::testing
