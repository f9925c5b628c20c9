// The drawing surface of the board: paints the visible part of the strip and turns the
// wheel into scrolling, panning and zooming. Every request coalesces into one paint.
#pragma once

#include "board/edit/ObjectClipboard.h"
#include "board/edit/ToolContext.h"
#include "board/input/PointerRouter.h"
#include "board/input/ToolRegistry.h"
#include "board/model/BoardDocument.h"
#include "board/model/Viewport.h"
#include "board/render/FrameCache.h"
#include "board/render/RenderCaches.h"
#include "board/render/RenderOptions.h"
#include "board/render/Theme.h"
#include "board/render/ViewTransform.h"
#include "board/ui/CanvasInput.h"
#include "common/Clock.h"

#include <QWidget>

class QTimer;

namespace brivo::board {

class BoardCanvas : public QWidget {
    Q_OBJECT
public:
    explicit BoardCanvas(BoardDocument& doc, QWidget* parent = nullptr);

    Viewport& viewport() { return m_viewport; }
    RenderCaches& caches() { return m_caches; }
    // The "add a page" button under the last page: appends a page (one undo step) and scrolls
    // to it. False when the press is elsewhere.
    bool pressAddPageButton(QPointF surfacePos);
    ViewTransform viewTransform();
    void setTheme(Theme theme);
    Theme theme() const { return m_theme; }
    PageGeometry geometry() const { return m_doc.geometry(); }

    void zoomBy(double factor); // about the surface centre
    void resetZoom();
    void scrollTo(double scrollY);
    void goPage(int index); // its top near the top of the surface
    int currentPageIndex() const;
    // Scrolls by a wheel movement in pixels (dy down positive), as the board does.
    void wheelBy(QPointF deltaPx, Qt::KeyboardModifiers mods, QPointF at);

    // Pointer input and tools.
    PointerRouter& router() { return m_router; }
    ToolContext& toolContext() { return m_toolCtx; }
    ObjectClipboard& clipboard() { return m_clipboard; }
    void setTool(const QString& id) { m_router.setTool(id); }
    // The stored rows the surface shows (paste placement, insertions).
    VisibleSpan visibleSpan();
    // Copy, paste, duplicate, delete, layer and lock of the selection, as the keys and menu do.
    void copySelection();
    void paste();
    void copyAsPng();

    // Frames painted, and how many of them composed the notebook again (the rest copied it and
    // drew only what lies over it: tool rings, the selection, hover marks).
    int framesPainted() const { return m_framesPainted; }
    int sceneCompositions() const { return m_frame.compositions(); }

signals:
    void viewportChanged(); // scroll, pan or zoom changed
    void toolChanged(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void viewChanged();
    void animationFrame();
    void paintScene(QPainter& p, const ViewTransform& view);
    bool toolKey(QKeyEvent* e);
    void updateCursor();

    BoardDocument& m_doc;
    Viewport m_viewport;
    RenderCaches m_caches;
    SystemClock m_clock;
    ToolContext m_toolCtx;
    ToolRegistry m_tools;
    PointerRouter m_router;
    ObjectClipboard m_clipboard;
    CanvasInput m_input;
    QTimer* m_frameTimer;
    bool m_liveStroke = false;
    FrameCache m_frame;
    quint64 m_contentGeneration = 0; // bumped by every change of what the notebook shows
    int m_framesPainted = 0;
    Theme m_theme = Theme::Light;
    double m_lastDpr = 0;
    bool m_sized = false;
};

} // namespace brivo::board
