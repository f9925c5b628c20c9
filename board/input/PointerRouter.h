// Decides which pointer drives the board and what it may do: the palm guard, pen-only mode,
// the stylus barrel and eraser end, finger pan with inertia, pinch zoom, two- and three-finger
// taps, double taps, and one interaction at a time owned by the pointer that started it.
#pragma once

#include "board/input/CursorChoice.h"
#include "board/input/PalmGuard.h"
#include "board/input/PanGesture.h"
#include "board/input/TouchGestures.h"
#include "board/tools/PointerEvent.h"

#include <QString>

#include <functional>
#include <optional>

namespace brivo::board {

class Tool;
class ToolRegistry;
class Viewport;
struct ToolContext;

class PointerRouter {
public:
    static constexpr qint64 kPenOverTouchPanMs = 220;
    static constexpr qint64 kBarrelClickMs = 220;
    static constexpr double kBarrelClickPx = 6;
    static constexpr qint64 kBarrelHoverClickMs = 420;
    static constexpr qint64 kBarrelMenuQuietMs = 450;
    static constexpr double kTapPx = 10;
    static constexpr qint64 kTapMs = 300;
    static constexpr double kDoubleTapPx = 28;
    static constexpr qint64 kDoubleTapMs = 380;
    static constexpr qint64 kDoubleTapQuietMs = 450;

    PointerRouter(ToolContext& ctx, ToolRegistry& tools, Viewport& viewport);

    // Called after every scroll, pan or zoom the router makes.
    std::function<void()> onViewportChanged;
    // Called after the active tool changed (buttons light up).
    std::function<void(const QString&)> onToolChanged;
    // Called once, after the first stylus event of the window was handled (pen-only may have
    // switched on): buttons and option panels refresh.
    std::function<void(bool touchDevice)> onFirstStylus;
    // Whether the machine has a touch screen; asks Qt's input devices unless replaced.
    std::function<bool()> touchScreenPresent;
    // Called when the cursor the board should show changes (the surface calls
    // setCursor(toQCursor(c))). Never called while a gesture moves.
    std::function<void(const CursorSpec&)> onCursorChanged;

    void setTool(const QString& id);
    QString toolId() const;
    Tool* activeTool() const;
    // The tool a pointer of this kind uses (a mouse may select or pan while a pen is active).
    QString effectiveToolId(PointerEvent::Device device) const;
    // The tool of the running interaction, else the tool the hovering pointer would use.
    Tool* overlayTool() const;

    // Events carry `screen` in surface pixels; the router fills in `world`.
    void press(PointerEvent e);
    void move(PointerEvent e);
    void release(PointerEvent e);
    void cancel(PointerEvent e);      // touch cancel, proximity lost
    void doubleClick(PointerEvent e); // the mouse's system double click
    void leave();
    // Window blur or hiding: every gesture ends, nothing stays pressed.
    void resetTransientState();
    void setSpaceHeld(bool held);
    // The cursor for the pointer that last hovered or the gesture that runs.
    const CursorSpec& cursor() const { return m_cursor; }
    // Recomputes the cursor (after a setting, the paper or the selection changed).
    void updateCursor();

    bool interactionRunning() const { return m_interaction.has_value(); }
    // The wheel is ignored while a stroke or a lasso path is being drawn.
    bool wheelBlocked() const;
    void stopInertia() { m_pan.stopInertia(); }
    bool inertiaRunning() const { return m_pan.inertiaRunning(); }
    bool tickInertia(qint64 nowMs);
    // The board's own menu may open for a right click now.
    bool contextMenuAllowed(const PointerEvent& e) const;
    void toggleStylusEraser();

private:
    enum class Mode { Tool, Pan };
    struct Interaction {
        Mode mode;
        Tool* tool = nullptr;
        int pointerId;
        PointerEvent::Device device;
        QPointF startScreen;
        qint64 startMs;
        bool barrelClickCandidate = false;
        bool erasing = false;
        double travelled = 0;
    };
    struct TapRecord {
        PointerEvent::Device device;
        QPointF screen;
        qint64 timeMs;
    };

    void toWorld(PointerEvent& e);
    void firstStylus();
    CursorInput cursorInput();
    bool touchPress(PointerEvent& e); // false: swallowed
    bool touchMove(const PointerEvent& e);
    void touchRelease(const PointerEvent& e, bool cancelled);
    void stylusState(const PointerEvent& e, bool down, bool up);
    void route(const PointerEvent& e);
    void startPan(const PointerEvent& e);
    void startTool(Tool* tool, const PointerEvent& e, bool barrel);
    void finishInteraction(const PointerEvent* e);
    void endInteraction(const PointerEvent* e);
    void dropInteraction(); // a second finger: the stroke goes, a pan goes back
    bool wantsPan(const PointerEvent& e) const;
    void noteTap(const PointerEvent& e);
    void doubleTapAt(const PointerEvent& e);
    void viewportChanged();
    void multiTap(TouchGestures::Tap tap);
    qint64 now() const;

    ToolContext& m_ctx;
    ToolRegistry& m_tools;
    Viewport& m_viewport;
    PalmGuard m_palm;
    TouchGestures m_touch;
    PanGesture m_pan;
    std::optional<Interaction> m_interaction;
    std::optional<TapRecord> m_lastTap;
    qint64 m_lastDoubleTap = -1'000'000;
    bool m_spaceHeld = false;
    QString m_lastPenTool = QStringLiteral("pen_smooth");
    // Barrel pressed while hovering: a quick press and release toggles the eraser.
    bool m_barrelHeld = false;
    qint64 m_barrelPressMs = -1'000'000;
    bool m_barrelUsed = false;
    qint64 m_lastBarrelUse = -1'000'000;
    std::optional<PointerEvent::Device> m_hoverDevice;
    bool m_penSeen = false;
    bool m_touchSeen = false;
    // The last hovering pointer (mouse or stylus), for the cursor.
    struct Hover {
        QPointF world, display;
        bool eraserEnd = false;
        bool barrel = false;
    };
    std::optional<Hover> m_hover;
    CursorSpec m_cursor;
};

} // namespace brivo::board
