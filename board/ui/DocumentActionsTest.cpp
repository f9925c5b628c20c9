/*
 * Drives the document actions through a real BoardWindow, with the open and save dialogs replaced
 * by canned answers and every toast recorded. Board builds the window, finds the actions by object
 * name, writes temporary pictures and files, and simulates drops. It waits on toasts because
 * inserts, imports and exports finish asynchronously. The tests cover the top-bar buttons, export
 * to a chosen path and its cancel, and a picture inserted as one undo step. They also cover bad
 * files, the import dialog's choices and remembered prefs, a cancelled long import, drops, an
 * import that fails half way, and paste.
 */
#include "board/ui/DocumentActions.h"

#include "board/edit/SelectionOps.h"
#include "board/model/BoardDocument.h"
#include "board/model/PageGeometry.h"
#include "board/pdf/ImportPrefs.h"
#include "board/pdf/PdfTestFixtures.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardWindow.h"
#include "board/ui/PdfImportDialog.h"
#include "common/MemorySettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

using namespace brivo::board;

namespace {

struct Board {
    BoardDocument doc;
    brivo::MemorySettingsStore settings;
    // Members are destroyed in reverse order, so the window is destroyed before the settings and
    // the document it refers to.
    std::unique_ptr<BoardWindow> w;
    DocumentActions* actions = nullptr;
    QTemporaryDir dir;
    QStringList toasts;
    QStringList chosenFiles; // what the open dialog answers
    QString savePath;        // what the save dialog answers; empty: cancelled
    QString suggested;

    Board()
    {
        w = std::make_unique<BoardWindow>(doc, settings);
        w->resize(1280, 800);
        w->show();
        // The real dialogs installed by the constructor are replaced here; the open hook answers
        // at once with chosenFiles.
        actions = w->findChild<DocumentActions*>(QStringLiteral("documentActions"));
        actions->askOpenFiles = [this](DocumentActions::FilesChosen chosen) { chosen(chosenFiles); };
        // With an empty savePath, chosen is never called, just as with a cancelled native dialog.
        // The suggested name is kept for checking.
        actions->askSavePath = [this](const QString& name, DocumentActions::PathChosen chosen) {
            suggested = name;
            if (!savePath.isEmpty())
                chosen(savePath);
        };
        // Also records the texts the import schedules later by timer.
        QObject::connect(&doc, &BoardDocument::toast, [this](const QString& t) { toasts << t; });
        // Lets the newly shown window handle its pending events before a test starts.
        QCoreApplication::processEvents();
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // EXPECT rather than ASSERT, because a fatal assertion cannot stop a function that returns
        // a value.
        EXPECT_TRUE(brivo::board::testing::writeFile(path, bytes));
        return path;
    }
    QString png(const QString& name, QSize size = {400, 200})
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, "PNG"));
        return path;
    }
    QToolButton* button(const char* id) const { return w->findChild<QToolButton*>(QString::fromLatin1(id)); }
    void click(const char* id) { QTest::mouseClick(button(id), Qt::LeftButton); }
    // Runs the event loop until some recorded toast matches, for up to 20 s by default; returns
    // false on timeout.
    bool waitToast(const std::function<bool(const QString&)>& match, int ms = 20000)
    {
        return QTest::qWaitFor([&] { return std::any_of(toasts.begin(), toasts.end(), match); }, ms);
    }
    bool waitToast(const QString& text, int ms = 20000)
    {
        return waitToast([&](const QString& t) { return t == text; }, ms);
    }
    PdfImportDialog* dialog() const { return w->findChild<PdfImportDialog*>(QStringLiteral("pdfImportModal")); }
    // Null when no dialog is open.
    template <typename T> T* inDialog(const QString& id) const { return dialog() ? dialog()->findChild<T*>(id) : nullptr; }
    void drop(const QStringList& paths)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        // The enter must be accepted or the window would get no drop. Both events go straight to
        // the window, where the actions' event filter sees them.
        QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(400, 300), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &dropped);
    }
    size_t images() const
    {
        // Counts only objects of type image, so the strokes of other tests would not count.
        return size_t(std::count_if(doc.content().objects.begin(), doc.content().objects.end(),
                                    [](const BoardObject& o) { return o.type() == u"image"; }));
    }
};

} // namespace

TEST(DocumentActions, TopBarButtonsCarryTheirIdsTextsAndKeys)
{
    Board b;
    const struct {
        const char* id;
        const char* label;
        const char* tip;
    } kButtons[] = {
        {"btnExportPdf", "Lưu PDF", "Lưu toàn bộ bài giảng ra file PDF (Ctrl+E)"},
        {"btnImportImg", "Chèn ảnh", "Chèn ảnh đề bài (Phím I hoặc Ctrl+V)"},
    };
    for (const auto& k : kButtons) {
        QToolButton* button = b.button(k.id);
        ASSERT_NE(button, nullptr) << k.id;
        EXPECT_EQ(button->text(), QString::fromUtf8(k.label));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(k.tip));
        // Each button must sit inside the top bar.
        EXPECT_TRUE(b.w->findChild<QWidget*>(QStringLiteral("topBar"))->isAncestorOf(button));
    }
}

TEST(DocumentActions, ExportWritesThePdfWhereTheTeacherChoseAndCancelWritesNothing)
{
    Board b;
    // Cancelled save dialog: nothing written, nothing said.
    b.click("btnExportPdf");
    // The suggestion must be "Brivo-" followed by groups of four, two, two and four digits, then
    // ".pdf".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Brivo-\\d{4}-\\d{2}-\\d{2}-\\d{4}\\.pdf$")).match(b.suggested).hasMatch())
        << b.suggested.toStdString();
    // A short wait gives any stray toast or file time to appear.
    QTest::qWait(50);
    EXPECT_TRUE(b.toasts.isEmpty()) << b.toasts.join('|').toStdString();
    EXPECT_TRUE(QDir(b.dir.path()).isEmpty());

    // Ctrl+E on the board; the name gets its ".pdf".
    b.savePath = b.dir.filePath(QStringLiteral("bai-giang"));
    // The key goes to the canvas, so this goes through the event filter, not the button.
    QTest::keyClick(&b.w->canvas(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(b.waitToast(QString::fromUtf8("Đã lưu bài giảng ra PDF (1 trang)!")));
    // exportPdfTo appended the suffix to the chosen name.
    QFile out(b.savePath + ".pdf");
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().startsWith("%PDF-1.4\n"));
    EXPECT_EQ(b.doc.content().objects.size(), 0u); // export never changes the notebook
    // The job has finished, so the cancel button is hidden again.
    EXPECT_FALSE(b.button("btnCancelDocJob")->isVisible());

    // A folder that cannot be written gives the failure text.
    b.toasts.clear();
    // This path lies in folders that do not exist.
    b.savePath = b.dir.filePath(QStringLiteral("missing/folder/x.pdf"));
    b.click("btnExportPdf");
    ASSERT_TRUE(b.waitToast([](const QString& t) { return t.startsWith(QString::fromUtf8("Không lưu được PDF: ")); }));
}

TEST(DocumentActions, ALongExportCanBeCancelledAndLeavesNoFile)
{
    Board b;
    // Forty pages with a stroke on the last one; the test relies on this export still running when
    // cancel is clicked.
    NotebookContent content;
    content.pageCount = 40;
    content.objects.push_back(
        BoardObject(brivo::JsonObject{{"id", "s1"},
                                      {"type", "stroke"},
                                      {"color", "#dc2626"},
                                      {"lineWidth", 6},
                                      {"points", brivo::JsonArray{brivo::JsonObject{{"x", 100}, {"y", getPageTopY(39) + 50}},
                                                                  brivo::JsonObject{{"x", 800}, {"y", getPageTopY(39) + 50}}}}}));
    b.doc.resetContent(content);
    b.savePath = b.dir.filePath(QStringLiteral("dai.pdf"));
    b.click("btnExportPdf");
    QToolButton* cancel = b.button("btnCancelDocJob");
    // The button is shown as soon as the job starts, without waiting for events.
    ASSERT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), QString::fromUtf8("✕ Huỷ xuất PDF"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(b.waitToast(QString::fromUtf8("Đã huỷ xuất PDF")));
    EXPECT_FALSE(cancel->isVisible());
    // A cancelled export must leave no partial file and no success toast.
    EXPECT_FALSE(QFile::exists(b.savePath));
    EXPECT_FALSE(b.toasts.contains(QString::fromUtf8("Đã lưu bài giảng ra PDF (40 trang)!")));
}

TEST(DocumentActions, APictureIsInsertedSelectedAsOneUndoStep)
{
    Board b;
    b.chosenFiles = {b.png(QStringLiteral("de-bai.png"))};
    QTest::keyClick(&b.w->canvas(), Qt::Key_I);
    ASSERT_TRUE(b.waitToast(QString::fromUtf8("Đã chèn ảnh tài liệu vào trang vở!")));
    ASSERT_EQ(b.images(), 1u);
    // The insert is a single history entry, and one undo removes it.
    EXPECT_EQ(b.doc.history().undoDepth(), 1u);
    EXPECT_EQ(selectedIds(b.doc), QStringList{b.doc.content().objects[0].id()});
    // After the insert the tool is select and the new picture is the selection.
    EXPECT_EQ(b.doc.state().tools.tool, "select");
    EXPECT_FALSE(b.doc.content().objects[0].value(u"doc").toBool());
    b.doc.undo();
    EXPECT_EQ(b.images(), 0u);
}

TEST(DocumentActions, BadFilesSayWhyAndLeaveTheNotebookAlone)
{
    // Each case uses a fresh Board. The broken PNG fails when read, the SVG is filtered out before
    // anything runs, and the broken PDF fails in the import job after the dialog.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* toastStart;
    } kCases[] = {
        {"hong.png", "not a picture", "Không đọc được ảnh (PNG, JPG...)"},
        {"hinh.svg", "<svg/>", "Nút này chèn ảnh (PNG, JPG...) hoặc kéo thả file PDF trực tiếp vào bảng"},
        {"hong.pdf", "not a pdf", "Không mở được tài liệu: "},
    };
    for (const auto& c : kCases) {
        Board b;
        b.chosenFiles = {b.file(QString::fromLatin1(c.name), c.bytes)};
        b.click("btnImportImg");
        // Only the PDF case opens the dialog; for the others the 100 ms wait runs out.
        if (QTest::qWaitFor([&] { return b.dialog() != nullptr; }, 100))
            QTest::mouseClick(b.inDialog<QPushButton>(QStringLiteral("pdfImportConfirm")), Qt::LeftButton);
        const QString start = QString::fromUtf8(c.toastStart);
        EXPECT_TRUE(b.waitToast([&](const QString& t) { return t.startsWith(start); })) << c.name;
        // Whatever failed, the notebook and its history stay empty.
        EXPECT_TRUE(b.doc.content().objects.empty()) << c.name;
        EXPECT_EQ(b.doc.history().undoDepth(), 0u) << c.name;
    }
}

TEST(DocumentActions, TheImportDialogsChoicesReachTheImportAndAreRemembered)
{
    Board b;
    const QString pdf = b.file(QStringLiteral("phieu.pdf"), brivo::board::testing::picturePdf(2));
    b.chosenFiles = {pdf};
    b.click("btnImportImg");
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.dialog() != nullptr; }, 2000));
    EXPECT_EQ(b.inDialog<QLabel>(QStringLiteral("pdfImportSubtitle"))->text(),
              QString::fromUtf8("phieu.pdf — Chọn cách bố trí chỗ viết lời giải"));
    // With empty settings, margin_right is the preselected layout.
    EXPECT_TRUE(b.inDialog<QPushButton>(QStringLiteral("pdfLayout_margin_right"))->isChecked());
    QTest::mouseClick(b.inDialog<QPushButton>(QStringLiteral("pdfLayout_margin_bottom")), Qt::LeftButton);
    QTest::mouseClick(b.inDialog<QToolButton>(QStringLiteral("pdfRatio_2")), Qt::LeftButton); // "Lớn", 0.58
    QTest::mouseClick(b.inDialog<QToolButton>(QStringLiteral("pdfPaper_math_grid")), Qt::LeftButton);
    b.inDialog<QCheckBox>(QStringLiteral("pdfLockDoc"))->setChecked(false);
    // Return accepts the dialog.
    QTest::keyClick(b.dialog(), Qt::Key_Return);

    ASSERT_TRUE(b.waitToast(QString::fromUtf8("Đã nhập 2 trang PDF (chừa nửa dưới viết bài)!")));
    ASSERT_EQ(b.images(), 2u);
    for (const BoardObject& o : b.doc.content().objects) {
        EXPECT_EQ(o.value(u"docLayout").toString(), "margin_bottom");
        EXPECT_FALSE(o.locked());
    }
    // 0.58 of the 1220-unit writing height for a portrait page: the height decides.
    const BoardObject& first = b.doc.content().objects[0];
    // 0.58 × 1220 ≈ 707.6, hence 708 within 1.
    EXPECT_NEAR(first.value(u"y2").toDouble() - first.value(u"y1").toDouble(), 708, 1);
    EXPECT_EQ(b.doc.content().paperTemplate, "math_grid");
    // Two pages, yet one undo step: the whole import is one history entry.
    EXPECT_EQ(b.doc.history().undoDepth(), 1u);
    // The tool became the smooth pen after the import.
    EXPECT_EQ(b.doc.state().tools.tool, "pen_smooth");
    const ImportPrefs stored = readImportPrefs(b.settings);
    EXPECT_EQ(stored.layout, DocLayout::MarginBottom);
    EXPECT_DOUBLE_EQ(stored.ratioBottom, 0.58);
    // ratioRight keeps 0.55, the default pdfRatio_1 value, because only the bottom layout's size
    // was changed.
    EXPECT_DOUBLE_EQ(stored.ratioRight, 0.55);
    EXPECT_FALSE(stored.lockDoc);

    // The next dialog opens with the remembered choices; the paper starts at "keep" again;
    // cancelling imports nothing.
    b.click("btnImportImg");
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.dialog() != nullptr; }, 2000));
    EXPECT_TRUE(b.inDialog<QPushButton>(QStringLiteral("pdfLayout_margin_bottom"))->isChecked());
    EXPECT_TRUE(b.inDialog<QToolButton>(QStringLiteral("pdfRatio_2"))->isChecked());
    EXPECT_TRUE(b.inDialog<QToolButton>(QStringLiteral("pdfPaper_keep"))->isChecked());
    EXPECT_FALSE(b.inDialog<QCheckBox>(QStringLiteral("pdfLockDoc"))->isChecked());
    // Cancelling the second dialog must add neither pictures nor history.
    QTest::mouseClick(b.inDialog<QPushButton>(QStringLiteral("pdfImportCancel")), Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_EQ(b.images(), 2u);
    EXPECT_EQ(b.doc.history().undoDepth(), 1u);
}

TEST(DocumentActions, AnImportRunsWhileTheBoardStaysUsableAndCanBeCancelled)
{
    Board b;
    // A 60-page vector PDF keeps the job busy long enough to see progress and click cancel.
    b.chosenFiles = {b.file(QStringLiteral("dai.pdf"), brivo::board::testing::vectorPdf(60))};
    b.click("btnImportImg");
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.dialog() != nullptr; }, 2000));
    QTest::mouseClick(b.inDialog<QPushButton>(QStringLiteral("pdfImportConfirm")), Qt::LeftButton);
    QToolButton* cancel = b.button("btnCancelDocJob");
    ASSERT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), QString::fromUtf8("✕ Huỷ nhập tài liệu"));
    ASSERT_TRUE(b.waitToast([](const QString& t) { return t.startsWith(QString::fromUtf8("Đang nhập trang ")); }));
    // The board still answers while pages are read: a key switches the tool.
    QTest::keyClick(&b.w->canvas(), Qt::Key_E);
    // E with no modifier reaches the canvas's tool keys while the job runs.
    EXPECT_EQ(b.doc.state().tools.tool, "eraser");
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(b.waitToast(QString::fromUtf8("Đã huỷ nhập tài liệu")));
    EXPECT_FALSE(cancel->isVisible());
    // A cancelled import leaves neither objects nor history.
    EXPECT_TRUE(b.doc.content().objects.empty());
    EXPECT_EQ(b.doc.history().undoDepth(), 0u);
}

TEST(DocumentActions, ImportDialogRatiosFollowTheLayoutAndBadPrefsFallBack)
{
    brivo::MemorySettingsStore settings;
    // An unknown layout and a ratio that is not a number must fall back to the defaults checked
    // below.
    settings.setValue(QString::fromLatin1(kImportPrefsKey), QStringLiteral("{\"layout\":\"bogus\",\"ratioRight\":\"x\"}"));
    // Built directly without a window, from the fallback prefs.
    PdfImportDialog d({"/tmp/a.pdf", "/tmp/b.pdf", "/tmp/c.png"}, readImportPrefs(settings), true);
    // The subtitle names the first file and counts the rest: two more here.
    EXPECT_EQ(PdfImportDialog::subtitle({"/tmp/a.pdf", "/tmp/b.pdf", "/tmp/c.png"}),
              QString::fromUtf8("a.pdf (+2 tệp) — Chọn cách bố trí chỗ viết lời giải"));
    EXPECT_EQ(d.findChild<QToolButton*>("pdfPaper_keep")->text(), QString::fromUtf8("Mặc định"));
    EXPECT_TRUE(d.findChild<QPushButton*>("pdfLayout_margin_right")->isChecked());
    EXPECT_TRUE(d.findChild<QToolButton*>("pdfRatio_1")->isChecked()); // "Vừa", 0.55
    EXPECT_EQ(d.findChild<QPushButton*>("pdfImportConfirm")->text(), QString::fromUtf8("Nhập tài liệu"));

    const struct {
        const char* card;
        const char* ratio; // null: the size row is hidden
        double expected;
    } kCases[] = {
        {"pdfLayout_margin_right", "pdfRatio_0", 0.45}, {"pdfLayout_margin_bottom", "pdfRatio_0", 0.4},
        {"pdfLayout_margin_right", nullptr, 0.45}, // each layout keeps its own ratio
        {"pdfLayout_interleave", nullptr, 1},           {"pdfLayout_full", nullptr, 1},
    };
    d.show();
    for (const auto& c : kCases) {
        d.findChild<QPushButton*>(c.card)->click();
        // The row holding the size buttons.
        QWidget* row = d.findChild<QToolButton*>("pdfRatio_0")->parentWidget();
        if (c.ratio)
            d.findChild<QToolButton*>(c.ratio)->click();
        const ImportOptions o = d.options();
        // mid(10) strips the 10 characters of "pdfLayout_", leaving the layout name.
        EXPECT_EQ(docLayoutName(o.layout), QString::fromLatin1(c.card).mid(10)) << c.card;
        EXPECT_DOUBLE_EQ(o.ratio, c.expected) << c.card;
        // The size row is visible only for the two margin layouts.
        EXPECT_EQ(row->isVisible(), o.layout == DocLayout::MarginRight || o.layout == DocLayout::MarginBottom);
    }
    // ratioBottom keeps 0.4 from the second case, even after later layout changes.
    EXPECT_DOUBLE_EQ(d.prefs().ratioBottom, 0.4);
}

TEST(DocumentActions, DropsInsertOnePictureOrImportSeveralAsPages)
{
    Board b;
    // A single dropped picture is inserted directly, as with the button.
    b.drop({b.png(QStringLiteral("mot.png"))});
    ASSERT_TRUE(b.waitToast(QString::fromUtf8("Đã chèn ảnh tài liệu vào trang vở!")));
    EXPECT_EQ(b.images(), 1u);

    // Two pictures of different shapes and no PDF: no dialog, and each becomes a full-layout page.
    b.drop({b.png(QStringLiteral("a.png")), b.png(QStringLiteral("b.png"), {200, 400})});
    EXPECT_EQ(b.dialog(), nullptr); // pictures only: no dialog
    ASSERT_TRUE(
        b.waitToast([](const QString& t) { return t.startsWith(QString::fromUtf8("Đã nhập 2 trang tài liệu (từ trang ")); }));
    EXPECT_EQ(b.images(), 3u);
    int docPages = 0;
    for (const BoardObject& o : b.doc.content().objects)
        docPages += o.value(u"docLayout").toString() == u"full";
    EXPECT_EQ(docPages, 2);
    // Two undo steps: one for the single insert and one for the two-page import.
    EXPECT_EQ(b.doc.history().undoDepth(), 2u);
}

TEST(DocumentActions, AFailureHalfWayKeepsWhatWasPlacedAndSaysBothInTurn)
{
    Board b;
    // A good picture, then a broken PDF.
    b.drop({b.png(QStringLiteral("tot.png")), b.file(QStringLiteral("hong.pdf"), "not a pdf")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.dialog() != nullptr; }, 2000)); // a PDF among them: ask
    QTest::mouseClick(b.inDialog<QPushButton>(QStringLiteral("pdfImportConfirm")), Qt::LeftButton);
    const QString done = QString::fromUtf8("Đã nhập 1 trang PDF (chừa lề phải viết bài)!");
    ASSERT_TRUE(b.waitToast(done));
    const auto failure = std::find_if(b.toasts.begin(), b.toasts.end(), [](const QString& t) {
        return t.startsWith(QString::fromUtf8("Không mở được tài liệu: "));
    });
    ASSERT_NE(failure, b.toasts.end());
    // Spaced by the timer gaps in imported(), the failure notice comes before the closing message.
    EXPECT_LT(failure - b.toasts.begin(), b.toasts.indexOf(done));
    // The page placed before the failure stays, as one history entry.
    EXPECT_EQ(b.images(), 1u);
    EXPECT_EQ(b.doc.history().undoDepth(), 1u);
}

TEST(DocumentActions, PasteOfAPictureInsertsItOnce)
{
    Board b;
    QImage img(300, 150, QImage::Format_RGB32);
    img.fill(Qt::yellow);
    QGuiApplication::clipboard()->setImage(img);
    // Ctrl+V stays with the canvas, which pastes. Exactly one image and one undo step show it is
    // not inserted twice.
    QTest::keyClick(&b.w->canvas(), Qt::Key_V, Qt::ControlModifier);
    QTest::qWait(20);
    EXPECT_EQ(b.images(), 1u);
    EXPECT_EQ(b.doc.history().undoDepth(), 1u);
}
