// The object clipboard of the window: copies of objects with a sequence number, whose marker
// text "BRIVO_CLIP:<n>" goes on the system clipboard; PNG copies of objects; pictures pasted
// from the system clipboard become image objects.
#pragma once

#include "board/model/BoardObject.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

class QClipboard;

namespace brivo::board {

struct ToolContext;

// What part of the strip the teacher is looking at, in stored coordinates.
struct VisibleSpan {
    double top = 0;
    double bottom = 800;
    double yAt(double frac) const { return top + (bottom - top) * frac; }
};

class ObjectClipboard {
public:
    static constexpr qint64 kMaxPastePixels = 40'000'000;

    // The system clipboard may be null (no platform clipboard): the object clipboard still works.
    explicit ObjectClipboard(QClipboard* system) : m_system(system) {}

    bool isEmpty() const { return m_objects.empty(); }
    int sequence() const { return m_sequence; }

    // Copies the selected unlocked objects; false when there is nothing to copy.
    bool copySelection(ToolContext& ctx);
    // Pastes the copies centred on target, cascading while the source is in view, else in view.
    bool pasteObjects(ToolContext& ctx, std::optional<QPointF> target, const VisibleSpan& view);
    // The system paste command: a picture, else our objects when the system clipboard still
    // holds our marker (or nothing at all); other text is left alone.
    bool pasteFromSystem(ToolContext& ctx, const VisibleSpan& view);
    // A picture as a new image object (one undo step); false with a toast for unusable pictures.
    bool insertPicture(ToolContext& ctx, const QImage& image, const VisibleSpan& view);

    // The given objects (else the selection, else the current page's objects) as a picture.
    static QImage renderObjectsPng(const std::vector<BoardObject>& objects, const QString& paper);
    bool copyAsPng(ToolContext& ctx, std::vector<BoardObject> objects, int currentPage);

private:
    QClipboard* m_system;
    std::vector<BoardObject> m_objects;
    QRectF m_box;
    int m_sequence = 0;
    int m_pasteCount = 0;
};

} // namespace brivo::board
