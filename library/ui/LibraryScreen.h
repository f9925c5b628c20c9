/// The home screen: the teacher's notebooks as covers or rows, with all notebooks and
/// favourites, folders, search, sorts and the action menus.
#pragma once

#include "common/Clock.h"
#include "library/model/LibraryModel.h"
#include "library/model/LibraryPrefs.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListView;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace brivo {
class SettingsStore;
}

namespace brivo::library {

class CoverCache;
class LibraryActions;
class LibraryDelegate;
class LibraryListModel;

// The file actions the desktop program lends the library; a button shows only when its
// action is set.
struct LibraryFileHooks {
    std::function<void()> backupAll;       // every notebook into one .brivo file
    std::function<void()> importBackups;   // .brivo or JSON files, several at once
    std::function<void()> importDocuments; // PDFs and pictures, each a new notebook
};

class LibraryScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kToastMs = 2600;

    LibraryScreen(LibraryModel& library, SettingsStore& settings, const Clock& clock, QWidget* parent = nullptr);

    LibraryActions& actions() { return *m_actions; }
    LibraryListModel& rows() { return *m_rows; }
    QListView& grid() { return *m_grid; }
    const LibraryQuery& query() const { return m_query; }

    void refresh();
    void setSection(LibrarySection section);
    void enterFolder(const std::optional<QString>& folder);
    void setListView(bool list);
    void setSort(LibrarySort sort);
    void showToast(const QString& text);
    void setFileHooks(LibraryFileHooks hooks);
    // What a click at pos of the grid's viewport does (the cover opens, the star flips...).
    void clickAt(const QPoint& viewportPos);
    // The notice about a notebook whose opening stopped the program last time, with the two
    // ways into it that change nothing; canAct is false when it is no longer in the library.
    void showCrashNotice(const QString& name, bool canAct);
    void hideCrashNotice();

signals:
    void crashReadOnlyRequested();
    void crashExportRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSide();
    QWidget* buildMain();
    QWidget* buildTopBar();
    QWidget* buildCrashNotice();
    QToolButton* makeButton(const char* id, const QString& text, const QString& tip = {});
    void refreshSide();
    void refreshHeading();
    void refreshChips();
    void refreshEmpty();
    void popupMenu(QWidget* menu, const QRect& buttonRect);
    void savePrefs();

    LibraryModel& m_library;
    SettingsStore& m_settings;
    const Clock& m_clock;
    LibraryPrefs m_prefs;
    LibraryQuery m_query;
    LibraryActions* m_actions;
    CoverCache* m_covers;
    LibraryListModel* m_rows;
    LibraryDelegate* m_delegate;
    QListView* m_grid;
    QToolButton* m_secAll;
    QToolButton* m_secFav;
    QVBoxLayout* m_folderList;
    QToolButton* m_back;
    QLabel* m_heading;
    QLabel* m_count;
    QLineEdit* m_search;
    QWidget* m_chips;
    QHBoxLayout* m_chipLayout;
    QLabel* m_empty;
    QLabel* m_toast;
    QTimer* m_toastTimer;
    bool m_stale = false;
    LibraryFileHooks m_hooks;
    QToolButton* m_backupAll = nullptr;
    QToolButton* m_sideImport = nullptr;
    QToolButton* m_importPdf = nullptr;
    QToolButton* m_importBrivo = nullptr;
    QWidget* m_notice = nullptr;
    QLabel* m_noticeText = nullptr;
    QToolButton* m_noticeReadOnly = nullptr;
    QToolButton* m_noticeExport = nullptr;
};

} // namespace brivo::library
