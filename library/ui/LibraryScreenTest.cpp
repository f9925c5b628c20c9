/*
 * Widget tests for the library screen. Each test builds a fresh in-memory store, manual clock and
 * settings through ScreenFixture, adds notebooks or folders to the model, then drives the screen
 * by clicks, typed text or direct calls. It checks labels, rows, saved prefs and model state.
 * Dialogs that actions open are found by object name with waitForChild, which polls because they
 * may not exist right after the triggering call.
 */
#include "library/ui/LibraryScreen.h"
#include "library/ui/LibraryActions.h"
#include "library/ui/LibraryDelegate.h"
#include "library/ui/LibraryListModel.h"
#include "library/ui/NotebookDialog.h"
#include "library/ui/PasswordDialog.h"

#include "common/MemoryKvStore.h"
#include "common/MemorySettingsStore.h"
#include "library/model/PasswordLock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::library;

namespace {

// Member order matters: store, clock and settings are declared before the model, which takes the
// store and clock in its initializer. The screen is created only after model.load().
struct ScreenFixture {
    MemoryKvStore store;
    ManualClock clock;
    MemorySettingsStore settings;
    LibraryModel model{store, clock};
    std::unique_ptr<LibraryScreen> screen;

    ScreenFixture()
    {
        model.load();
        screen = std::make_unique<LibraryScreen>(model, settings, clock);
        screen->resize(1000, 700);
        // Showing the screen means model changes refresh it at once instead of only marking it
        // stale, and isVisible checks mean something.
        screen->show();
    }
    template <typename T> T* find(const char* name) { return screen->findChild<T*>(QLatin1String(name)); }
    // Collects the display text of notebook rows in row order, skipping the new-notebook card and
    // folder tiles.
    QStringList shownNames()
    {
        QStringList names;
        for (int i = 0; i < screen->rows().rowCount(); ++i)
            if (screen->rows().row(i).kind == LibraryRow::Kind::Notebook)
                names << screen->rows().data(screen->rows().index(i), Qt::DisplayRole).toString();
        return names;
    }
};

template <typename T> T* waitForChild(QWidget* parent, const char* name)
{
    T* found = nullptr;
    // Polls for up to 1000 ms. qWaitFor's result is discarded because callers assert on a null
    // return instead.
    static_cast<void>(QTest::qWaitFor([&] { return (found = parent->findChild<T*>(QLatin1String(name))) != nullptr; }, 1000));
    return found;
}

} // namespace

TEST(LibraryScreen, SearchIgnoresAccentsAndShowsCountAndEmptyText)
{
    ScreenFixture f;
    f.model.create("Hình học", "Ôn thi THPT", "br", "grid", std::nullopt);
    f.model.create("Vở nháp", "", "ocean", "grid", std::nullopt);
    EXPECT_EQ(f.find<QLabel>("libCount")->text(), "2 quyển");

    auto* search = f.find<QLineEdit>("libSearch");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->placeholderText(), "Tìm vở, môn học...");
    // "on thi" has to match the subject "Ôn thi THPT", so the search compares subjects with
    // accents and case set aside.
    QTest::keyClicks(search, "on thi");
    EXPECT_EQ(f.shownNames(), QStringList{"Hình học"});
    EXPECT_EQ(f.find<QLabel>("libCount")->text(), "1 quyển");

    // Markup typed into the search must appear literally in the plain-text empty message.
    search->setText("<b>xyz</b>");
    auto* empty = f.find<QLabel>("libEmpty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->textFormat(), Qt::PlainText);
    EXPECT_EQ(empty->text(), "Không tìm thấy vở nào khớp \"<b>xyz</b>\".");

    // The clear button goes through textChanged, so both notebooks come back.
    QTest::mouseClick(f.find<QToolButton>("libSearchClear"), Qt::LeftButton);
    EXPECT_EQ(f.shownNames().size(), 2);
}

TEST(LibraryScreen, SortAndViewChoicesAreRemembered)
{
    ScreenFixture f;
    for (const char* name : {"Vở 10", "vở 1", "Vở 2"})
        f.model.create(name, "", "br", "grid", std::nullopt);
    f.screen->setSort(LibrarySort::Name);
    f.screen->setListView(true);
    f.screen->setSection(LibrarySection::Favourites);
    // The three choices are stored as one JSON value under the "bhPrefs" key.
    EXPECT_EQ(*f.settings.value("bhPrefs"), R"({"sec":"fav","view":"list","sort":"name"})");
    EXPECT_EQ(f.find<QLabel>("libEmpty")->text(), "Chưa có vở yêu thích. Bấm ☆ trên bìa vở để thêm vào đây.");
    f.screen->setSection(LibrarySection::All);
    // Name sort orders by number within the text and ignores case: "vở 1", then "Vở 2", then "Vở
    // 10".
    EXPECT_EQ(f.shownNames(), (QStringList{"vở 1", "Vở 2", "Vở 10"}));

    // Prefs that cannot be read fall back to the updated-date sort and the All section.
    f.settings.setValue("bhPrefs", "garbage");
    LibraryScreen fresh(f.model, f.settings, f.clock);
    EXPECT_EQ(fresh.query().sort, LibrarySort::Updated);
    EXPECT_EQ(fresh.query().section, LibrarySection::All);
}

TEST(LibraryScreen, NewNotebookDialogProposesNameAndCoverThenOpens)
{
    ScreenFixture f;
    for (int i = 0; i < 4; ++i)
        f.model.create(QStringLiteral("Vở %1").arg(i + 1), "", "br", "grid", std::nullopt);
    QSignalSpy opened(&f.screen->actions(), &LibraryActions::openRequested);
    // Row 0 is always the new-notebook card; clicking its centre opens the creation dialog.
    const QModelIndex newCard = f.screen->rows().index(0);
    ASSERT_EQ(f.screen->rows().row(0).kind, LibraryRow::Kind::NewCard);
    f.screen->clickAt(f.screen->grid().visualRect(newCard).center());

    auto* dialog = waitForChild<NotebookDialog>(f.screen.get(), "dlgNewNotebook");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Vở mới");
    // With four notebooks already present, the proposed name is the next number, "Vở 5", and it is
    // preselected for overwriting.
    EXPECT_EQ(dialog->name(), "Vở 5");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("nbName")->selectedText(), "Vở 5");
    EXPECT_EQ(dialog->cover(), "grape");
    EXPECT_EQ(dialog->paper(), "ruled_margin");
    dialog->findChild<QLineEdit*>("nbSubject")->setText("Toán 12");
    QTest::mouseClick(dialog->findChild<QPushButton*>("nbSubmit"), Qt::LeftButton);

    ASSERT_EQ(opened.count(), 1);
    const QString id = opened[0][0].toString();
    EXPECT_EQ(opened[0][1].toString(), "ruled_margin");
    ASSERT_NE(f.model.notebook(id), nullptr);
    EXPECT_EQ(f.model.notebook(id)->subject, "Toán 12");
}

TEST(LibraryScreen, FileButtonsAndTheBackupItemShowOnlyWithTheirActions)
{
    ScreenFixture f;
    const QString id = f.model.create("Hình học", "", "br", "grid", std::nullopt);
    const char* buttons[] = {"libBackupAll", "libSideImportBrivo", "libImportPdf", "libImportBrivo"};
    // Before any hooks are set, all four file buttons are hidden and the notebook menu has no
    // backup item.
    for (const char* b : buttons)
        EXPECT_FALSE(f.find<QToolButton>(b)->isVisible()) << b;
    auto menuHas = [&](const char* action) {
        std::unique_ptr<QMenu> menu(f.screen->actions().notebookMenu(id));
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(action))
                return true;
        return false;
    };
    EXPECT_FALSE(menuHas("actExportBackup"));

    QStringList calls;
    f.screen->setFileHooks({[&] { calls << "all"; }, [&] { calls << "brivo"; }, [&] { calls << "documents"; }});
    f.screen->actions().exportBackup = [&](const QString& nb) { calls << nb; };
    // Clicking in array order calls backupAll, then importBackups, then importDocuments, then
    // importBackups again. That gives "all", "brivo", "documents", "brivo", and the menu item then
    // adds the notebook id.
    for (const char* b : buttons) {
        ASSERT_TRUE(f.find<QToolButton>(b)->isVisible()) << b;
        QTest::mouseClick(f.find<QToolButton>(b), Qt::LeftButton);
    }
    EXPECT_TRUE(menuHas("actExportBackup"));
    std::unique_ptr<QMenu> menu(f.screen->actions().notebookMenu(id));
    menu->findChild<QAction*>("actExportBackup")->trigger();
    EXPECT_EQ(calls, (QStringList{"all", "brivo", "documents", "brivo", id}));
}

TEST(LibraryScreen, LockedNotebookShowsLockedCoverAndItsMenu)
{
    ScreenFixture f;
    const QString folder = f.model.createFolder("Toán", "", "br");
    const QString id = f.model.create("Bí mật", "Đề thi", "ocean", "grid", std::nullopt);
    // Locking after refresh would leave the rows stale, so refresh is called by hand before the
    // cover is checked.
    f.model.setLock(id, makeLock("abcd", 1000));
    f.screen->refresh();

    LibraryDelegate& delegate = static_cast<LibraryDelegate&>(*f.screen->grid().itemDelegate());
    const CoverSpec cover = delegate.coverOf(0);
    EXPECT_EQ(cover.kind, CoverSpec::Kind::Locked);

    std::unique_ptr<QMenu> menu(f.screen->actions().notebookMenu(id));
    QStringList names;
    for (QAction* a : menu->actions())
        names << a->objectName();
    EXPECT_TRUE(names.contains("actUnlock"));
    EXPECT_TRUE(names.contains("actChangePassword"));
    EXPECT_FALSE(names.contains("actLock"));
    QMenu* move = menu->findChild<QMenu*>("actMove");
    ASSERT_NE(move, nullptr);
    QStringList moveTexts;
    for (QAction* a : move->actions())
        if (!a->isSeparator())
            moveTexts << a->text();
    // The move submenu ticks the notebook's current place, the top level, and lists each folder
    // followed by a new-folder entry.
    EXPECT_EQ(moveTexts, (QStringList{"✓ Tài liệu (ngoài cùng)", "Toán", "Thư mục mới..."}));
    (void)folder;
}

TEST(LibraryScreen, OpeningALockedNotebookAsksForItsPasswordAndUpgradesTheLock)
{
    ScreenFixture f;
    const QString id = f.model.create("Bí mật", "", "ocean", "grid", std::nullopt);
    f.model.setLock(id, makeLock("abcd", 1000)); // a weaker lock, upgraded at the next unlock
    QSignalSpy opened(&f.screen->actions(), &LibraryActions::openRequested);
    f.screen->actions().open(id);

    auto* dialog = waitForChild<PasswordDialog>(f.screen.get(), "dlgPassword");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Mở vở: \"Bí mật\"");
    dialog->findChild<QLineEdit*>("pwField")->setText("sai!");
    // A wrong password shows the error, keeps the dialog open and emits no open request.
    dialog->submit();
    auto* error = dialog->findChild<QLabel*>("pwError");
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }, 5000));
    EXPECT_EQ(error->text(), "Sai mật khẩu, thử lại.");
    EXPECT_EQ(opened.count(), 0);

    dialog->findChild<QLineEdit*>("pwField")->setText("abcd");
    dialog->submit();
    // The right password opens the notebook and rewrites its lock with kLockIterations iterations,
    // which still accepts the same password.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.count() == 1; }, 10000));
    EXPECT_EQ(f.model.notebook(id)->lock->iter, kLockIterations);
    EXPECT_TRUE(checkLock(*f.model.notebook(id)->lock, "abcd", kLockIterations).ok);
}

TEST(LibraryScreen, SettingAPasswordChecksLengthAndRepeat)
{
    ScreenFixture f;
    const QString id = f.model.create("Vở", "", "br", "grid", std::nullopt);
    QSignalSpy released(&f.screen->actions(), &LibraryActions::releaseRequested);
    f.screen->actions().lock(id);
    auto* dialog = waitForChild<PasswordDialog>(f.screen.get(), "dlgPassword");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Khoá vở \"Vở\"");
    auto* pw = dialog->findChild<QLineEdit*>("pwField");
    auto* again = dialog->findChild<QLineEdit*>("pwRepeat");
    auto* error = dialog->findChild<QLabel*>("pwError");
    const struct {
        const char* a;
        const char* b;
        const char* message;
    } cases[] = {
        {"abc", "abc", "Mật khẩu cần ít nhất 4 kí tự."},
        {"abcd", "abce", "Hai lần nhập không khớp."},
    };
    // A password that is too short and one that doesn't match its repeat each show their message,
    // and neither locks the notebook.
    for (const auto& c : cases) {
        pw->setText(c.a);
        again->setText(c.b);
        dialog->submit();
        EXPECT_EQ(error->text(), QString::fromUtf8(c.message));
    }
    EXPECT_FALSE(f.model.notebook(id)->locked());
    pw->setText("Mật-khẩu-7391");
    again->setText("Mật-khẩu-7391");
    dialog->submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.model.notebook(id)->locked(); }, 10000));
    EXPECT_EQ(released.count(), 1);
    // The stored index must not contain the password text.
    EXPECT_FALSE(f.store.get("nb:index").value.contains("Mật-khẩu"));
}

TEST(LibraryScreen, DeleteAsksFirstThenBlanksTheNotebook)
{
    ScreenFixture f;
    const QString id = f.model.create("Vở cũ", "", "br", "grid", std::nullopt);
    f.store.set("nb:" + id, "{\"objects\":[]}");
    QSignalSpy released(&f.screen->actions(), &LibraryActions::releaseRequested);
    std::unique_ptr<QMenu> menu(f.screen->actions().notebookMenu(id));
    menu->findChild<QAction*>("actDelete")->trigger();
    auto* box = waitForChild<QMessageBox>(f.screen.get(), "dlgConfirm");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Xoá vở \"Vở cũ\"?");
    EXPECT_EQ(box->text(), "Toàn bộ bài viết trong vở sẽ mất hẳn, không lấy lại được.");
    EXPECT_NE(f.model.notebook(id), nullptr);
    // Only after confirmation is the record removed, a release requested and the notebook's stored
    // content blanked to an empty string.
    box->findChild<QPushButton*>("confirmOk")->click();
    EXPECT_EQ(f.model.notebook(id), nullptr);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(f.store.get("nb:" + id).value, "");
}

TEST(LibraryScreen, StarClickFlipsFavouriteAndFolderTileEntersFolder)
{
    ScreenFixture f;
    const QString folder = f.model.createFolder("Lý", "Học kì 1", "mint");
    const QString inside = f.model.create("Quang học", "", "br", "grid", folder);
    const QString id = f.model.create("Vở nháp", "", "br", "grid", std::nullopt);
    f.screen->refresh();
    QListView& grid = f.screen->grid();
    const int row = f.screen->rows().rowOfNotebook(id);
    ASSERT_GE(row, 0);
    const QRect item = grid.visualRect(f.screen->rows().index(row));
    // A real mouse click at the star's centre goes through eventFilter and clickAt.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, LibraryDelegate::starRect(item, false).center());
    EXPECT_TRUE(f.model.notebook(id)->fav);

    // Row 1 is the folder tile, right after the new-notebook card; entering it shows only that
    // folder's notebook and its name in the heading.
    ASSERT_EQ(f.screen->rows().row(1).kind, LibraryRow::Kind::Folder);
    f.screen->clickAt(grid.visualRect(f.screen->rows().index(1)).center());
    EXPECT_EQ(f.screen->query().folder, folder);
    EXPECT_EQ(f.shownNames(), QStringList{"Quang học"});
    EXPECT_EQ(f.find<QLabel>("libHeading")->text(), "/ Lý");
    (void)inside;
}
