// The drawing surface of the board: paints the visible part of the strip and turns the
// wheel into scrolling, panning and zooming. Every request coalesces into one paint.
#pragma once

#include "board/model/BoardDocument.h"
#include "board/model/Viewport.h"

#include <QWidget>

namespace brivo::board {

class BoardCanvas : public QWidget {
    Q_OBJECT
public:
    explicit BoardCanvas(BoardDocument& doc, QWidget* parent = nullptr);

    Viewport& viewport() { return m_viewport; }
    PageGeometry geometry() const { return m_doc.geometry(); }

    void zoomBy(double factor);              // about the surface centre
    void resetZoom();
    void scrollTo(double scrollY);
    int currentPageIndex() const;
    // Scrolls by a wheel movement in pixels (dy down positive), as the board does.
    void wheelBy(QPointF deltaPx, Qt::KeyboardModifiers mods, QPointF at);

signals:
    void viewportChanged();                  // scroll, pan or zoom changed

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void paintPages(QPainter& p, const QRectF& visibleDisplay);
    void viewChanged();

    BoardDocument& m_doc;
    Viewport m_viewport;
    bool m_sized = false;
};

} // namespace brivo::board
