// The board screen: the top bar (brand button, undo, redo, paper picker, the pen dock and the
// right group), the left column of subject tools and quick pens, the surface, and the row
// under it with the contextual bottom bar and the zoom pill. Focus mode hides the bars and
// shows the focus bar. The interface theme, light or dark, covers all of it.
#pragma once

#include "board/render/Theme.h"
#include "board/ui/SideBar.h"
#include "board/ui/WindowParts.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

class BoardCanvas;
class BoardDialog;
class CropControls;
class BoardDocument;
class BoardPane;
class BoardTips;
class BottomBar;
class FocusBar;
class FocusModes;
class KeyRouter;
class PagesPanel;
class PaperPicker;
class Popover;
class PenPicker;
class PenSettings;
class QuickPenBar;
class QuickPens;
class StyleControls;
class ShortcutsPanel;
class ToolSwitcher;
class TouchOptions;
class UndoToast;

class BoardWindow : public QWidget, public WindowParts {
    Q_OBJECT
public:
    BoardWindow(BoardDocument& doc, SettingsStore& settings, QWidget* parent = nullptr);
    ~BoardWindow() override;

    QWidget& widget() override { return *this; }
    BoardPane& pane() override { return *m_pane; }
    BoardCanvas& canvas() override;
    SideBar& sideBar() override { return *m_side; }
    // The x (in the window) that floating panels keep clear of: the left column's right edge.
    int panelClearLeft() const override;
    BottomBar& bottomBar() { return *m_bottomBar; }
    ToolSwitcher& tools() override { return *m_tools; }
    StyleControls& style() { return *m_style; }
    QuickPens& quickPens() { return *m_quickPens; }
    FocusModes& modes() { return *m_modes; }
    PenSettings& penSettings() { return *m_penSettings; }
    BoardTips& tips() { return *m_tips; }

    // The brand button shows the open notebook's name ("Bảng viết" when none).
    void setNotebookName(const QString& name);
    // A button in the top bar's right group, before the page indicator; later features add
    // theirs here (the export and picture buttons).
    QToolButton* addTopBarButton(const QString& id, const QString& label, const QString& tip,
                                 std::function<void()> onClick) override;

    KeyRouter& keys() { return *m_keys; }
    ShortcutsPanel& shortcutsPanel() { return *m_shortcuts; }
    // The board's own confirm and text dialogs.
    BoardDialog& dialog() { return *m_dialog; }
    PagesPanel& pagesPanel() { return *m_pages; }
    UndoToast& undoToast() { return *m_undoToast; }
    bool cropActive() const;
    CropControls& crop() { return *m_crop; }

    Theme theme() const { return m_theme; }
    void toggleTheme();
    void closePopovers() override;
    bool anyPopoverOpen() const;

signals:
    void backRequested();

private:
    QWidget* buildTopBar();
    QWidget* buildDock();
    QWidget* buildBottomRow();
    QToolButton* makeButton(QWidget* parent, const QString& id, const QString& text, const QString& tip);
    void applyTool(const QString& id);
    void refreshTools();
    void refreshButtons();
    void layoutBars();
    void applyTheme(Theme theme, bool store);
    void refreshIcons();
    void choosePaper(const QString& key);
    Popover* buildLassoPopover();
    void installPageControls();

    BoardDocument& m_doc;
    SettingsStore& m_settings;
    BoardPane* m_pane;
    std::unique_ptr<ToolSwitcher> m_tools;
    std::unique_ptr<StyleControls> m_style;
    std::unique_ptr<QuickPens> m_quickPens;
    std::unique_ptr<FocusModes> m_modes;
    std::unique_ptr<PenSettings> m_penSettings;
    BoardTips* m_tips;
    QWidget* m_topBar;
    QHBoxLayout* m_rightGroup;
    int m_extraButtonAt = 0;
    QWidget* m_leftColumn;
    SideBar* m_side;
    QuickPenBar* m_quickBar;
    FocusBar* m_focusBar;
    QWidget* m_bottomRow;
    BottomBar* m_bottomBar;
    QToolButton* m_brand;
    QToolButton* m_undo;
    QToolButton* m_redo;
    QToolButton* m_paper;
    QToolButton* m_penExtra;
    QToolButton* m_penOnly;
    QToolButton* m_touchOpts;
    QToolButton* m_focus;
    QToolButton* m_themeButton;
    QHash<QString, QToolButton*> m_dock;
    PenPicker* m_penPicker;
    PaperPicker* m_paperPicker;
    TouchOptions* m_touchPopover;
    Popover* m_lassoPopover;
    Theme m_theme = Theme::Light;
    QString m_notebookName;
    KeyRouter* m_keys = nullptr;
    ShortcutsPanel* m_shortcuts = nullptr;
    BoardDialog* m_dialog = nullptr;
    PagesPanel* m_pages = nullptr;
    UndoToast* m_undoToast = nullptr;
    QToolButton* m_pagesButton = nullptr;
    CropControls* m_crop = nullptr;
};

} // namespace brivo::board
