// The drawing surface of the board: paints the visible part of the strip and turns the
// wheel into scrolling, panning and zooming. Every request coalesces into one paint.
#pragma once

#include "board/model/BoardDocument.h"
#include "board/model/Viewport.h"
#include "board/render/RenderCaches.h"
#include "board/render/Theme.h"
#include "board/render/ViewTransform.h"

#include <QWidget>

namespace brivo::board {

class BoardCanvas : public QWidget {
    Q_OBJECT
public:
    explicit BoardCanvas(BoardDocument& doc, QWidget* parent = nullptr);

    Viewport& viewport() { return m_viewport; }
    RenderCaches& caches() { return m_caches; }
    ViewTransform viewTransform();
    void setTheme(Theme theme);
    Theme theme() const { return m_theme; }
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
    void viewChanged();

    BoardDocument& m_doc;
    Viewport m_viewport;
    RenderCaches m_caches;
    Theme m_theme = Theme::Light;
    double m_lastDpr = 0;
    bool m_sized = false;
};

} // namespace brivo::board
