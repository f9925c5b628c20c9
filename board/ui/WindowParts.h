// What the parts a board window installs (the document actions, the shape actions) use of
// the window, so that they do not include the window they sit in. BoardWindow implements it.
#pragma once

#include <QString>

#include <functional>

class QToolButton;
class QWidget;

namespace brivo::board {

class BoardCanvas;
class BoardPane;
class SideBar;
class ToolSwitcher;

class WindowParts {
public:
    virtual ~WindowParts() = default;

    // The window itself: the parent of dialogs and popovers, the target of drops.
    virtual QWidget& widget() = 0;
    virtual BoardPane& pane() = 0;
    virtual BoardCanvas& canvas() = 0;
    virtual SideBar& sideBar() = 0;
    virtual ToolSwitcher& tools() = 0;
    // The x (in the window) that floating panels keep clear of: the left column's right edge.
    virtual int panelClearLeft() const = 0;
    // A button in the top bar's right group, before the page indicator.
    virtual QToolButton* addTopBarButton(const QString& id, const QString& label, const QString& tip,
                                         std::function<void()> onClick) = 0;
    virtual void closePopovers() = 0;
};

} // namespace brivo::board
