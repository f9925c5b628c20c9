/*
 * Drives the pages panel through a whole board window built on an in-memory settings store,
 * checking each result in the document, the settings, the undo history or the recorded toasts. The
 * PanelWindow fixture gives every page one ink stroke, shows the window and collects each document
 * toast, so a test can check the last message. Tests act the way a user does: buttons, key clicks,
 * menu actions and the panel's page operations. They cover opening and closing, the order and
 * timing of thumbnail work, page menu contents, confirmation and undo, copy and paste, read-only
 * mode, the page limit and fitting a document page.
 */
#include "board/ui/PagesPanel.h"

#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardDialog.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/PageThumbnails.h"
#include "board/ui/UndoToast.h"
#include "common/MemorySettingsStore.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

// Builds a stroke from (100, y) to (600, y + 200) with y 400 below the page's top, so every page
// carries visible ink in a known place.
BoardObject inkOn(const QString& id, int page)
{
    const double y = getPageTopY(page) + 400;
    JsonArray points{JsonValue(JsonObject{{"x", 100}, {"y", y}}), JsonValue(JsonObject{{"x", 600}, {"y", y + 200}})};
    return BoardObject(JsonObject{{"id", id},
                                  {"type", "stroke"},
                                  {"nib", "pen_smooth"},
                                  {"color", "#111827"},
                                  {"lineWidth", 30},
                                  {"points", JsonValue(std::move(points))}});
}

struct PanelWindow {
    BoardDocument doc;
    MemorySettingsStore settings;
    std::unique_ptr<BoardWindow> w;
    QStringList toasts;

    // The content is set before the window is built, so the window opens on these pages;
    // processing events at the end lets the show and the first layout finish before any test runs.
    explicit PanelWindow(int pages = 6)
    {
        NotebookContent c;
        c.pageCount = pages;
        for (int i = 0; i < pages; ++i)
            c.objects.push_back(inkOn(QStringLiteral("s%1").arg(i), i));
        doc.resetContent(c);
        w = std::make_unique<BoardWindow>(doc, settings);
        // Every toast is kept in order; tests compare against the last one.
        QObject::connect(&doc, &BoardDocument::toast, [this](const QString& t) { toasts << t; });
        w->resize(1280, 800);
        w->show();
        QCoreApplication::processEvents();
    }
    PagesPanel& panel() { return w->pagesPanel(); }
    QToolButton* button(const char* name) { return w->findChild<QToolButton*>(QString::fromLatin1(name)); }
    // Waits for the background thumbnail work, then runs the event loop twice so results handed
    // back through queued events are handled before the test checks them.
    void waitThumbnails()
    {
        panel().thumbnails().waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    QAction* menuItem(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    QStringList menuTexts(QMenu* menu)
    {
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("—") : a->text());
        return out;
    }
};

} // namespace

TEST(PagesPanel, OpensByItsButtonAndMakesSmallThumbnailsOffTheInterfaceThread)
{
    PanelWindow t;
    EXPECT_FALSE(t.panel().isOpen());
    EXPECT_FALSE(t.panel().thumbnails().has(0)); // nothing made while closed
    // The canvas width is taken before opening, to show that the open panel takes its room from
    // the drawing surface.
    const int surfaceWidth = t.w->canvas().width();
    t.button("btnPages")->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(t.panel().isOpen());
    EXPECT_TRUE(t.button("btnPages")->isChecked());
    // The open state is stored in settings as "1", and as "0" once the panel is closed again.
    EXPECT_EQ(t.settings.value("brPagePanel"), QStringLiteral("1"));
    EXPECT_EQ(t.panel().width(), PagesPanel::kWidth);
    EXPECT_LT(t.w->canvas().width(), surfaceWidth);
    // One grid row per page of the six-page notebook.
    EXPECT_EQ(t.panel().grid()->model()->rowCount(), 6);
    t.waitThumbnails();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(t.panel().thumbnails().has(i)) << i;
    const QImage thumb = t.panel().thumbnails().image(2);
    // 200 × 280 is the 900 × 1260 page at scale 200/900; the midpoint of page 2's stroke, (350,
    // 500) below the page top, falls at about (77, 111) in the thumbnail.
    EXPECT_EQ(thumb.size(), QSize(200, 280));
    // Ink drawn on the page shows in its thumbnail (dark pixels where the stroke runs).
    EXPECT_LT(qGray(thumb.pixel(int(350 * 200 / 900.0), int(500 * 200 / 900.0))), 120);
    // Six thumbnails must average under 30 KiB each as JPEG.
    EXPECT_LT(t.panel().thumbnails().jpegBytes(), 6 * 30 * 1024);

    // The page indicator closes it; the thumbnails are dropped.
    QTest::mouseClick(t.w->findChild<QLabel*>("pageIndicator"), Qt::LeftButton);
    // Closing drops every thumbnail, not only the one checked here.
    EXPECT_FALSE(t.panel().isOpen());
    EXPECT_FALSE(t.panel().thumbnails().has(0));
    EXPECT_EQ(t.settings.value("brPagePanel"), QStringLiteral("0"));
}

TEST(PagesPanel, ThePagesInViewComeFirstAndAChangeRefreshesOnceAfterTheGesture)
{
    // Jumping to page 30 of 40 before opening puts the pages in view far from the start, so a
    // plain first-to-last order would fail the check that follows.
    PanelWindow t(40);
    t.w->canvas().goPage(30);
    QSignalSpy ready(&t.panel().thumbnails(), &PageThumbnails::thumbnailReady);
    t.panel().toggle(true);
    const QList<int> first = t.panel().visiblePages();
    t.waitThumbnails();
    // Each of the 40 pages reports exactly once.
    ASSERT_EQ(ready.size(), 40);
    EXPECT_TRUE(first.contains(ready.at(0).at(0).toInt()));

    // A change while a stroke is being drawn: nothing is made until it ends and 1,200 ms passed.
    ready.clear();
    // With a gesture running, the change must only mark a refresh as pending.
    t.doc.setGestureActive(true);
    t.doc.addObject(inkOn("new", 3));
    EXPECT_TRUE(t.panel().refreshPending());
    // Waiting the refresh delay plus a 200 ms margin shows the timer alone does not start work
    // during a gesture.
    QTest::qWait(PagesPanel::kRefreshMs + 200);
    t.panel().thumbnails().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(ready.size(), 0);
    EXPECT_TRUE(t.panel().refreshPending());
    t.doc.setGestureActive(false);
    QTest::qWait(PagesPanel::kRefreshMs + 200);
    t.waitThumbnails();
    // Only the page that changed is drawn again.
    ASSERT_EQ(ready.size(), 1);
    EXPECT_EQ(ready.at(0).at(0).toInt(), 3);
}

TEST(PagesPanel, DeleteAsksThenOffersUndo)
{
    PanelWindow t;
    t.panel().toggle(true);
    // Page index 1 is shown to the user as page 2, as the dialog title and toast below expect.
    std::unique_ptr<QMenu> menu(t.panel().buildPageMenu(1));
    EXPECT_EQ(t.menuTexts(menu.get()),
              (QStringList{"Thêm vào Yêu thích", "Sao chép trang", "Xoay trang này", "—", "Chèn trang trống sau",
                           "Nhân đôi trang", "—", "Xoá nội dung trang", "Xoá trang"}));
    t.menuItem(menu.get(), "Xoá trang")->trigger();
    BoardDialog& d = t.w->dialog();
    ASSERT_TRUE(d.isOpen());
    EXPECT_EQ(d.findChild<QLabel*>("boardDialogTitle")->text(), QStringLiteral("Xoá trang 2?"));
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("Xoá trang"));
    EXPECT_EQ(t.doc.content().pageCount, 6); // nothing before the answer
    // The page goes only when the confirm button is clicked.
    d.okButton()->click();
    EXPECT_EQ(t.doc.content().pageCount, 5);
    EXPECT_TRUE(t.w->undoToast().isVisible());
    EXPECT_EQ(t.w->undoToast().message(), QStringLiteral("Đã xoá trang 2"));
    // Undo from the toast brings the page back and hides the toast.
    t.w->undoToast().undoButton()->click();
    EXPECT_EQ(t.doc.content().pageCount, 6);
    EXPECT_FALSE(t.w->undoToast().isVisible());
    EXPECT_EQ(t.toasts.last(), QStringLiteral("Đã hoàn tác"));

    // Clearing an empty page only says so.
    t.panel().insertAfter(0);
    t.panel().clear(1);
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(t.toasts.last(), QStringLiteral("Trang này đang trống"));
    t.panel().clear(2);
    ASSERT_TRUE(d.isOpen());
    EXPECT_EQ(d.okButton()->text(), QStringLiteral("Xoá nội dung"));
    // Escape dismisses the dialog, and all six strokes remain.
    QTest::keyClick(d.okButton(), Qt::Key_Escape);
    EXPECT_EQ(t.doc.content().objects.size(), 6u);
}

TEST(PagesPanel, MenuOffersPasteOnlyWithACopyAndOnlyBookmarksWhenReadOnly)
{
    PanelWindow t;
    // The copy is taken from the six-page notebook and then the whole content is replaced by an
    // empty one-page notebook before pasting.
    t.panel().copy(0);
    std::unique_ptr<QMenu> menu(t.panel().buildPageMenu(2));
    ASSERT_NE(t.menuItem(menu.get(), "Dán trang vào sau"), nullptr);
    // The copy outlives the notebook it came from.
    NotebookContent other;
    other.pageCount = 1;
    t.doc.resetContent(other);
    t.panel().paste(0);
    // Pasting after index 0 gives two pages holding only the copied stroke, and the canvas moves
    // to the pasted page at index 1.
    EXPECT_EQ(t.doc.content().pageCount, 2);
    EXPECT_EQ(t.doc.content().objects.size(), 1u);
    EXPECT_EQ(t.w->canvas().currentPageIndex(), 1);

    // In read-only mode the menu keeps only its first entry, and insertAfter leaves the page count
    // at 2.
    t.w->tools().setReadOnly(true);
    std::unique_ptr<QMenu> readOnly(t.panel().buildPageMenu(0));
    EXPECT_EQ(t.menuTexts(readOnly.get()), QStringList{"Thêm vào Yêu thích"});
    t.panel().insertAfter(0);
    EXPECT_EQ(t.doc.content().pageCount, 2);
}

TEST(PagesPanel, ShiftNAndTheAddButtonInsertAfterTheCurrentPageUpToTheLimit)
{
    PanelWindow t(3);
    t.w->canvas().setFocus();
    // With page 1 current, Shift+N inserts at index 2; the toast names it by its one-based number
    // 3 and the canvas follows it.
    t.w->canvas().goPage(1);
    QTest::keyClick(&t.w->canvas(), Qt::Key_N, Qt::ShiftModifier);
    EXPECT_EQ(t.doc.content().pageCount, 4);
    EXPECT_EQ(t.toasts.last(), QStringLiteral("Đã chèn trang trống 3"));
    EXPECT_EQ(t.w->canvas().currentPageIndex(), 2);
    t.button("btnAddPage")->click();
    EXPECT_EQ(t.doc.content().pageCount, 5);
    // Each insert is one undo step.
    EXPECT_EQ(t.doc.history().undoDepth(), 2u);

    NotebookContent full;
    full.pageCount = kMaxPages;
    // A full notebook: both Shift+N and duplicate are refused with the same limit toast, and the
    // undo depth of 0 shows that neither of them added a history entry.
    t.doc.resetContent(full);
    QTest::keyClick(&t.w->canvas(), Qt::Key_N, Qt::ShiftModifier);
    t.panel().duplicate(0);
    EXPECT_EQ(t.doc.content().pageCount, kMaxPages);
    EXPECT_EQ(t.toasts.last(), QStringLiteral("Sổ đã đủ 500 trang, không thêm được trang mới"));
    EXPECT_EQ(t.doc.history().undoDepth(), 0u);
}

TEST(PagesPanel, APageWithADocumentOffersToFitItBesideTheWriting)
{
    PanelWindow t(2);
    // A small white JPEG becomes a data URL for an image object marked as a document page,
    // covering all of page 1 (900 × 1260 from its top).
    QImage picture(150, 212, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    const double top = getPageTopY(1);
    t.doc.addObject(
        BoardObject(JsonObject{{"id", "docpage"},
                               {"type", "image"},
                               {"doc", true},
                               {"src", QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64())},
                               {"x1", 0},
                               {"y1", top},
                               {"x2", 900},
                               {"y2", top + 1260}}));
    // Page 0 has no document image, so the fitting entries are left out of its menu.
    std::unique_ptr<QMenu> plain(t.panel().buildPageMenu(0));
    EXPECT_EQ(t.menuItem(plain.get(), "Thu gọn PDF chừa lề phải"), nullptr);
    std::unique_ptr<QMenu> menu(t.panel().buildPageMenu(1));
    ASSERT_NE(t.menuItem(menu.get(), "Thu gọn PDF lên nửa trên"), nullptr);
    t.menuItem(menu.get(), "Thu gọn PDF chừa lề phải")->trigger();
    const BoardObject& fitted = t.doc.content().objects.back();
    // Fitting to leave a right margin narrows the image below 600 of the 900 page units; undo
    // restores the full width.
    EXPECT_LT(fitted.value(u"x2").toDouble() - fitted.value(u"x1").toDouble(), 600);
    EXPECT_TRUE(t.w->undoToast().isVisible());
    t.w->undoToast().undoButton()->click();
    EXPECT_EQ(t.doc.content().objects.back().value(u"x2").toDouble(), 900);
}
