/*
 * GoogleTest checks of AudienceMode running against a real BoardWindow and a fake host. TwoWindows
 * makes a host port whose open wraps createWindow in a top-level QWidget, with openFailure,
 * separate and closeWorks choosing how it behaves. The tests send synthetic stylus events to the
 * canvas. They then check the students' side in two ways: through what the receiver holds, and
 * through pixels grabbed from the students' window.
 */
#include "board/audience/ui/AudienceMode.h"
#include "board/audience/ui/AudienceWindow.h"
#include "board/ui/BoardCanvas.h"
#include "board/ui/BoardPane.h"
#include "board/ui/BoardWindow.h"
#include "common/MemorySettingsStore.h"

#include <QApplication>
#include <QLabel>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

namespace {

// One static stylus device, built on first use and shared by every synthetic tablet event.
const QPointingDevice* audienceTestStylus()
{
    static const QPointingDevice device(QStringLiteral("audience stylus"), 43, QInputDevice::DeviceType::Stylus,
                                        QPointingDevice::PointerType::Pen,
                                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
    return &device;
}

// The teacher's board and, once opened, the students' window: two top-level windows.
struct TwoWindows {
    // Members are declared in dependency order: doc and settings before board, and board before
    // mode. The destructor body deletes the audience widget before mode is destroyed.
    BoardDocument doc;
    MemorySettingsStore settings;
    BoardWindow board{doc, settings};
    std::unique_ptr<AudienceMode> mode;
    QPointer<QWidget> audience;
    QString openFailure;
    bool separate = true;
    bool closeWorks = true;
    int closes = 0;

    TwoWindows()
    {
        board.resize(1280, 800);
        board.show();
        AudienceHostPort host;
        // On failure the fake host answers without making a window. Otherwise it builds the window
        // only once, reuses it on later opens, and answers with the test's separate flag.
        host.open = [this](std::optional<int>, std::function<void(const QString&, bool)> done) {
            if (!openFailure.isEmpty())
                return done(openFailure, false);
            if (!audience) {
                audience = new QWidget;
                audience->setObjectName(QStringLiteral("audience"));
                // Deleted when closed, which nulls the QPointer that the stop test waits on.
                audience->setAttribute(Qt::WA_DeleteOnClose);
                auto* layout = new QVBoxLayout(audience);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(mode->createWindow(audience));
                // A projector-sized window; the zoom check in the first test depends on these 1920
                // and 1080 values.
                audience->resize(1920, 1080);
                audience->show();
            }
            done(QString(), separate);
        };
        // Counts every call. With closeWorks false the call does nothing, standing in for a
        // failing host.
        host.close = [this] {
            ++closes;
            if (closeWorks && audience)
                audience->close();
        };
        mode = std::make_unique<AudienceMode>(board, doc, host);
        // Lets the board's show and layout settle before a test starts.
        QCoreApplication::processEvents();
    }
    // If the window has already closed, the QPointer is null and the delete does nothing.
    ~TwoWindows() { delete audience.data(); }

    // Null while no students' window is open, so students() may only be used after a successful
    // open.
    AudienceWindow* surface() const { return audience ? audience->findChild<AudienceWindow*>() : nullptr; }
    AudienceReceiver& students() const { return surface()->receiver(); }
    QToolButton* button(const char* id) const { return board.findChild<QToolButton*>(QLatin1String(id)); }
    QString toast() const { return board.findChild<QLabel*>(QStringLiteral("toastMsg"))->text(); }
    QString status() const { return board.findChild<QLabel*>(QStringLiteral("audStatus"))->text(); }
    // Maps board world coordinates to canvas pixels through the teacher's viewport.
    QPoint at(QPointF world) { return board.canvas().viewport().displayToSurface(world).toPoint(); }

    void openAndWait()
    {
        // The fake host opens synchronously inside the click, so the surface exists at once.
        // Showing the board still needs the channel round trip, hence the wait.
        QTest::mouseClick(button("btnShowMenu"), Qt::LeftButton);
        ASSERT_TRUE(surface());
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(students().showing()); }, 2000));
    }
    void pen(QEvent::Type type, QPointF world)
    {
        const QPointF pos = at(world);
        QWidget* c = &board.canvas();
        // Moves carry no button, presses and releases carry the left button, and the buttons held
        // drop to none on release.
        const Qt::MouseButton b = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent e(type, audienceTestStylus(), pos, c->mapToGlobal(pos), 0.6, 0, 0, 0, 0, 0, Qt::NoModifier, b,
                       type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(c, &e);
    }
    int livePoints() const
    {
        // Counts the points of the receiver's live preview stroke, or 0 when there is none.
        const BoardObject* p = students().preview();
        return p ? int(p->value(u"points").array().size()) : 0;
    }
    QColor studentsPixel(QPointF world)
    {
        AudienceWindow* s = surface();
        // World to display through the document geometry, then display to the students' view
        // through the receiver's transform for the window size.
        const ViewTransform v = s->receiver().transformFor(QSizeF(s->size()));
        const QImage img = s->grab().toImage();
        return img.pixelColor(v.toView(doc.geometry().toDisplay(world)).toPoint());
    }
    // Presses at x = 150, then moves 12 units per step. With 20 points the last move is at x =
    // 390, and with 10 it is at x = 270, matching the release points the tests use.
    void write(double y, int points)
    {
        pen(QEvent::TabletPress, {150, y});
        for (int i = 1; i <= points; ++i)
            pen(QEvent::TabletMove, {150 + 12.0 * i, y});
    }
};

bool isInk(const QColor& c)
{
    // A lightness below 140 counts as a dark ink pixel.
    return c.lightness() < 140;
}

} // namespace

TEST(AudienceMode, InkAppearsOnTheStudentsWindowWhileTheTeacherWrites)
{
    TwoWindows t;
    t.openAndWait();
    EXPECT_TRUE(t.button("btnShowMenu")->isChecked());
    EXPECT_TRUE(t.board.findChild<QWidget*>(QStringLiteral("audBar"))->isVisible());
    EXPECT_EQ(t.toast(), "Đã mở màn chiếu trên máy chiếu: học sinh chỉ thấy trang bảng");
    // Same vertical centre, scaled: k = min(1920 / w, 1080 / h) of the teacher's surface.
    const QSize teacher = t.board.canvas().size();
    // For example, a 1200×700 canvas gives k = min(1.6, 1.543) = 1.543, so the students' zoom is
    // the teacher's zoom times 1.543.
    const double k = std::min(1920.0 / teacher.width(), 1080.0 / teacher.height());
    EXPECT_NEAR(t.students().transformFor(QSizeF(t.surface()->size())).zoom, t.board.canvas().viewport().zoom() * k, 1e-9);

    t.write(300, 20);
    // Waits until the preview on the students' side has as many points as the teacher's draft.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return t.livePoints() == int(t.board.canvas().router().overlayTool()->draft()->value(u"points").array().size()); },
        500))
        << "t.livePoints()";
    EXPECT_TRUE(t.students().content().objects.empty()); // still in pieces, no board yet
    // x = 220 at y = 300 lies on the stroke drawn from 150 to 390.
    EXPECT_TRUE(isInk(t.studentsPixel({220, 300})));

    // The release commits the stroke to the notebook; only then does it reach the students'
    // content.
    t.pen(QEvent::TabletRelease, {390, 300});
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.students().content().objects.size() == size_t(1); }, 500))
        << "t.students().content().objects.size()";
    // The committed object is checked against the teacher's own document object.
    EXPECT_TRUE(t.students().content().objects[0].sameAs(t.doc.content().objects[0]));
    EXPECT_TRUE(isInk(t.studentsPixel({220, 300})));
}

TEST(AudienceMode, FreezeKeepsThePictureAndBlackCoversItAtOnce)
{
    TwoWindows t;
    t.openAndWait();
    QTest::mouseClick(t.button("audFreeze"), Qt::LeftButton);
    EXPECT_EQ(t.status(), "⏸ Học sinh đang thấy hình đứng yên");
    EXPECT_EQ(t.button("audFreeze")->text(), "▶ Chiếu tiếp");
    t.write(300, 10);
    t.pen(QEvent::TabletRelease, {270, 300});
    // Waits past the sender's settle time with a margin, so any content send would have arrived by
    // now.
    QTest::qWait(AudienceSender::kBoardSettleMs + 80);
    EXPECT_TRUE(t.students().content().objects.empty());
    EXPECT_FALSE(isInk(t.studentsPixel({220, 300})));

    QTest::mouseClick(t.button("audBlack"), Qt::LeftButton);
    EXPECT_EQ(t.status(), "⬛ Học sinh đang thấy màn đen"); // black wins over frozen
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(t.students().black()); }, 500));
    // Black is checked where nothing was drawn, so the pixel shows the cover and not ink.
    EXPECT_EQ(t.studentsPixel({500, 500}), QColor(Qt::black));
    QTest::mouseClick(t.button("audBlack"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!t.students().black()); }, 500));
    EXPECT_TRUE(t.students().content().objects.empty()); // still frozen

    // Resuming sends the stroke that was drawn while frozen.
    QTest::mouseClick(t.button("audFreeze"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.students().content().objects.size() == size_t(1); }, 500))
        << "t.students().content().objects.size()";
    EXPECT_TRUE(isInk(t.studentsPixel({220, 300})));
    EXPECT_EQ(t.status(), "📺 Đang chiếu cho học sinh");
}

TEST(AudienceMode, StopClosesTheStudentsWindowEvenWhenTheHostCallFails)
{
    TwoWindows t;
    // The host close does nothing here, so the window can only disappear through the close message
    // from the sender.
    t.closeWorks = false;
    t.openAndWait();
    QTest::mouseClick(t.button("audStop"), Qt::LeftButton);
    EXPECT_EQ(t.closes, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!t.audience); }, 500)); // closed by the close message
    EXPECT_FALSE(t.button("btnShowMenu")->isChecked());
    EXPECT_FALSE(t.board.findChild<QWidget*>(QStringLiteral("audBar"))->isVisible());
    EXPECT_FALSE(t.mode->isOn());
}

TEST(AudienceMode, OpeningTellsTheTeacherWhereTheWindowWent)
{
    {
        TwoWindows t;
        t.separate = false;
        QTest::mouseClick(t.button("btnShowMenu"), Qt::LeftButton);
        EXPECT_EQ(t.toast(), "Đã mở cửa sổ màn chiếu: kéo cửa sổ đó sang máy chiếu rồi bấm toàn màn hình "
                             "(hoặc cắm máy chiếu rồi mở lại)");
        // A second click on the same side-bar button stops audience mode.
        QTest::mouseClick(t.button("btnShowMenu"), Qt::LeftButton); // the button toggles
        EXPECT_FALSE(t.mode->isOn());
    }
    {
        TwoWindows t;
        // The fake host reports this failure without making a window.
        t.openFailure = "no window";
        QTest::mouseClick(t.button("btnShowMenu"), Qt::LeftButton);
        EXPECT_EQ(t.toast(), "Không mở được cửa sổ màn chiếu");
        EXPECT_FALSE(t.button("btnShowMenu")->isChecked());
        EXPECT_FALSE(t.mode->isOn());
    }
}

TEST(AudienceMode, AnOpenCalculatorIsMirroredOnTheStudentsWindow)
{
    TwoWindows t;
    // A stand-in for a calculator panel: the students see its picture where the teacher has it.
    QWidget panel(&t.board);
    panel.setObjectName(QStringLiteral("calcPanel"));
    panel.setAutoFillBackground(true);
    QPalette colours = panel.palette();
    colours.setColor(QPalette::Window, QColor("#0f766e"));
    panel.setPalette(colours);
    panel.setGeometry(900, 100, 240, 300);
    panel.show();
    // The item's x and y are fractions of the board size, while its width and height stay in
    // pixels.
    t.mode->calculators = [&] {
        AudienceCalc calc;
        calc.vw = t.board.width();
        calc.vh = t.board.height();
        if (panel.isVisible())
            calc.items.push_back(AudienceCalcItem{"calcPanel",
                                                  {},
                                                  panel.grab().toImage(),
                                                  panel.x() / calc.vw,
                                                  panel.y() / calc.vh,
                                                  double(panel.width()),
                                                  double(panel.height())});
        return calc;
    };
    t.openAndWait();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.students().calc().items.size() == size_t(1); }, 1000))
        << "t.students().calc().items.size()";
    AudienceWindow* s = t.surface();
    // The rectangle of item 0 in the students' window, whose centre should show the panel's
    // colour.
    const QRectF where = AudienceScene::calcRect(t.students().calc(), 0, QSizeF(s->size()));
    EXPECT_EQ(s->grab().toImage().pixelColor(where.center().toPoint()), QColor("#0f766e"));

    // Hiding the panel empties the callback's item list, which the students' side should then
    // drop.
    panel.hide(); // the teacher closed it
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(t.students().calc().items.empty()); }, 1000));
    EXPECT_NE(s->grab().toImage().pixelColor(where.center().toPoint()), QColor("#0f766e"));
}
