// The pages panel at the left of the board: thumbnails of every page (or of the bookmarked
// ones), two to a row, the current page lit; a click goes to a page, the bookmark toggles it,
// "⌄" opens the page's menu. It also carries out the page operations for the window (the
// menu, the add-page button, Shift+N): confirmation where something is taken away, the undo
// toast, going to the page concerned. Thumbnails are made only while it is open, refreshed
// once 1,200 ms after the last change and never while a gesture is running.
#pragma once

#include "board/edit/PageOps.h"
#include "board/pdf/ImportOptions.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListView;
class QMenu;
class QTimer;
class QToolButton;

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

class BoardCanvas;
class BoardDialog;
class BoardDocument;
class PageListModel;
class PageThumbnails;
class UndoToast;

class PagesPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 268;
    static constexpr int kRefreshMs = 1200;

    PagesPanel(BoardDocument& doc, BoardCanvas& canvas, BoardDialog& dialog, UndoToast& undoToast, SettingsStore& settings,
               QWidget* parent);
    ~PagesPanel() override;

    std::function<bool()> readOnly;
    std::function<int()> currentTheme; // 0 light, 1 dark

    void toggle(std::optional<bool> on = std::nullopt);
    bool isOpen() const { return isVisible(); }
    void setBookmarkTab(bool bookmarks);
    // Without force and with the page count unchanged only the highlight moves.
    void sync(bool force);
    void later();
    bool refreshPending() const;

    // The page operations, by page index.
    void insertAfter(int page);
    void addAtEnd();
    void duplicate(int page);
    void copy(int page);
    void paste(int after);
    void clear(int page);
    void remove(int page);
    void rotate(int page, int degrees);
    void bookmark(int page);
    bool hasPageCopy() const { return m_copy.has_value(); }

    // The menu of a page, as "⌄" opens it (built each time).
    QMenu* buildPageMenu(int page);
    QListView* grid() const { return m_grid; }
    PageThumbnails& thumbnails() { return *m_thumbs; }
    QList<int> visiblePages() const;
    // A click on the widget (the page indicator) opens or closes the panel.
    void toggleOnClick(QWidget* widget);

signals:
    void openChanged(bool open);

private:
    void goTo(int page);
    void rebuild();
    void showMenu(int page, const QRect& buttonRect);
    void reflow(const QStringList& ids, DocLayout layout, double ratio);
    bool eventFilter(QObject* watched, QEvent* event) override;

    BoardDocument& m_doc;
    BoardCanvas& m_canvas;
    BoardDialog& m_dialog;
    UndoToast& m_undoToast;
    SettingsStore& m_settings;
    PageListModel* m_model;
    PageThumbnails* m_thumbs;
    QListView* m_grid;
    QLabel* m_empty;
    QToolButton* m_tabAll;
    QToolButton* m_tabMarks;
    QTimer* m_later;
    std::optional<PageCopy> m_copy;
    int m_shownCount = -1;
    bool m_marksTab = false;
    QList<QObject*> m_clickToggles;
};

} // namespace brivo::board
