/*
 * Runs both ends of audience mode in one process over a real channel. FakeSource answers the
 * AudienceSource calls from plain fields the tests set. Pair wires a sender and a receiver to a
 * manual clock. Most tests call the sender's request, frameTick and interactionEnded by hand, then
 * let the event loop run before checking what the receiver holds. A few wait on the real timers
 * for hello repeats and board settling. Others hand the receiver messages directly, or check the
 * transform, calculator placement and painted pixels.
 */
#include "board/audience/AudienceReceiver.h"
#include "board/audience/AudienceScene.h"
#include "board/audience/AudienceSender.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace brivo;
using namespace brivo::board;

namespace {

struct FakeSource : AudienceSource {
    NotebookContent notebook;
    AudienceView view;
    std::optional<BoardObject> drawn;
    std::vector<LaserTrail> trails;
    bool pointer = false;
    AudienceCalc calc;
    // Laser point times in the tests are set relative to this value.
    double now = 10'000;

    // The default view is 1280x800 at zoom 1, scrolled to 300, a size the transform accepts as
    // usable.
    FakeSource()
    {
        view.w = 1280;
        view.h = 800;
        view.zoom = 1;
        view.scrollY = 300;
    }
    const NotebookContent& content() const override { return notebook; }
    AudienceView currentView() override { return view; }
    const BoardObject* drawing() override { return drawn ? &*drawn : nullptr; }
    const std::vector<LaserTrail>* laser() override { return &trails; }
    double nowMs() override { return now; }
    bool pointerActive() override { return pointer; }
    AudienceCalc calculators() override { return calc; }
};

JsonValue point(double x, double y)
{
    return JsonObject{{"x", x}, {"y", y}, {"p", 0.5}};
}

// Points run along y from x = 100 in steps of 10. Example: 3 points sit at x 100, 110 and 120. The
// pen fountain nib, blue colour and width 4 let tests tell a streamed description from the
// receiver's default.
BoardObject stroke(const QString& id, int points, double y = 100)
{
    JsonArray pts;
    for (int i = 0; i < points; ++i)
        pts.push_back(point(100 + 10 * i, y));
    return BoardObject(JsonObject{
        {"id", id}, {"type", "stroke"}, {"nib", "pen_fountain"}, {"color", "#2563eb"}, {"lineWidth", 4}, {"points", pts}});
}

// Both ends in one process, as the program runs them.
struct Pair {
    ManualClock clock;
    FakeSource source;
    AudienceChannel channel;
    // Members are built in order, so the source and channel exist before the sender and receiver
    // that hold references to them, and outlive them on destruction.
    AudienceSender sender{source, channel};
    AudienceReceiver receiver{channel, clock};

    void start()
    {
        sender.start();
        receiver.start();
        settle();
    }
    // Several passes let a message and any reply it triggers (hello, then board and view) run
    // before the checks.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // -1 tells "no preview" apart from a preview with no points.
    int points() const { return receiver.preview() ? int(receiver.preview()->value(u"points").array().size()) : -1; }
};

} // namespace

TEST(AudienceChannel, HelloRepeatsUntilTheTeachersWindowAnswers)
{
    Pair a;
    a.source.notebook.objects.push_back(stroke("s1", 3));
    // Opening the channel without the sender attached lets hellos go unanswered. The first is sent
    // at start, the second after one repeat interval.
    a.channel.open(); // the teacher's window has not started sending
    a.receiver.start();
    EXPECT_EQ(a.receiver.hellosSent(), 1);
    QTest::qWait(AudienceReceiver::kHelloRepeatMs + 200);
    EXPECT_EQ(a.receiver.hellosSent(), 2);
    EXPECT_FALSE(a.receiver.showing());

    a.sender.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(a.receiver.showing()); }, AudienceReceiver::kHelloRepeatMs + 500));
    EXPECT_EQ(a.receiver.content().objects.size(), 1u);
    EXPECT_TRUE(a.receiver.content().objects[0].sameAs(a.source.notebook.objects[0])); // shared, not copied
    const int hellos = a.receiver.hellosSent();
    QTest::qWait(AudienceReceiver::kHelloRepeatMs + 200);
    // Once a view has arrived the hello timer stays quiet.
    EXPECT_EQ(a.receiver.hellosSent(), hellos);
}

TEST(AudienceView, ScaledToTheAudienceWithTheSameVerticalCentre)
{
    struct Case {
        double w, h, zoom, scrollY, panXOffset;
        QSizeF audience;
        double zoomOut;
    } cases[] = {
        {1280, 800, 1, 300, 0, {1920, 1080}, 1.35},    // k = min(1.5, 1.35)
        {1280, 800, 1.5, 0, 40, {1280, 800}, 1.5},     // same size: the same view
        {1000, 1000, 2, 900, -30, {500, 800}, 1},      // smaller, narrower
        {1280, 800, 0.5, 2000, 0, {3840, 2160}, 1.35}, // k = 2.7
    };
    for (const Case& c : cases) {
        AudienceView main;
        main.w = c.w;
        main.h = c.h;
        main.zoom = c.zoom;
        main.scrollY = c.scrollY;
        main.panXOffset = c.panXOffset;
        const ViewTransform v = audienceTransform(main, c.audience, 1);
        EXPECT_NEAR(v.zoom, c.zoomOut, 1e-9) << c.audience.width();
        // The teacher's vertical centre in stored units. Example, first case: 300 + 800 / 2 = 700
        // must land at the audience's centre row.
        const double mainCentre = c.scrollY + c.h / (2 * c.zoom);
        EXPECT_NEAR(v.toDisplay({c.audience.width() / 2, c.audience.height() / 2}).y(), mainCentre, 1e-9);
    }
}

TEST(AudienceView, BadSizesKeepTheLastGoodView)
{
    Pair a;
    a.start();
    ASSERT_TRUE(a.receiver.mainView());
    const ViewTransform good = a.receiver.transformFor({1920, 1080});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero width, NaN height, zero zoom and all NaN are each rejected as geometry. The black flag
    // in the same message still applies.
    for (auto [w, h, zoom] : {std::tuple{0.0, 800.0, 1.0}, {1280.0, nan, 1.0}, {1280.0, 800.0, 0.0}, {nan, nan, nan}}) {
        AudienceView bad;
        bad.w = w;
        bad.h = h;
        bad.zoom = zoom;
        bad.black = true;
        a.receiver.handle(AudienceMessage::ofView(bad));
        EXPECT_EQ(a.receiver.transformFor({1920, 1080}), good);
        EXPECT_TRUE(a.receiver.black()); // the rest of the message still counts
    }
}

TEST(AudienceStroke, InkStreamsInPiecesAndStaysUntilTheNextBoard)
{
    Pair a;
    a.start();
    const int boards = a.sender.boardsSent();
    a.source.drawn = stroke("live", 3);
    a.sender.requestView();
    // The second request is ignored while a view is pending, so one frameTick sends one view.
    a.sender.requestView(); // one message per frame
    a.sender.frameTick();
    Pair::settle();
    EXPECT_EQ(a.points(), 3);
    EXPECT_EQ(a.receiver.preview()->value(u"color").toString(), "#2563eb"); // from meta
    a.source.drawn = stroke("live", 8);
    a.sender.requestView();
    a.sender.frameTick();
    Pair::settle();
    EXPECT_EQ(a.points(), 8);
    EXPECT_EQ(a.receiver.preview()->value(u"points").array(), a.source.drawn->value(u"points").array());
    // Only points were added: a window redraws the part they cover, with the stroke's width.
    ASSERT_TRUE(a.receiver.strokeGrowth());
    // The 5 new points lie from x 130 to 170 on y 100. The growth rect must cover them with 4
    // units to spare above and below, and stay well short of the page width.
    EXPECT_TRUE(a.receiver.strokeGrowth()->contains(QRectF(QPointF(130, 96), QPointF(170, 104))));
    EXPECT_LT(a.receiver.strokeGrowth()->width(), 120);

    // A board arriving while the stroke is written (an earlier change settled) keeps it whole.
    a.source.notebook.objects.push_back(stroke("earlier", 2, 600));
    // The board carries "earlier" only. The receiver keeps the preview, and the next increment
    // still lines up with what it holds.
    a.sender.interactionEnded();
    Pair::settle();
    EXPECT_EQ(a.receiver.content().objects.size(), 1u);
    a.source.drawn = stroke("live", 10);
    a.sender.requestView();
    a.sender.frameTick();
    Pair::settle();
    EXPECT_EQ(a.receiver.preview()->value(u"points").array(), a.source.drawn->value(u"points").array());
    a.source.notebook.objects.clear();

    // Shift held: the stroke became a straight line of two points, redrawn from its start.
    a.source.drawn = stroke("live", 2, 400);
    a.sender.requestView();
    a.sender.frameTick();
    Pair::settle();
    EXPECT_EQ(a.receiver.preview()->value(u"points").array(), a.source.drawn->value(u"points").array());
    EXPECT_FALSE(a.receiver.strokeGrowth()); // redrawn from its start: the whole window

    // The stroke ends: the view has no ink, the finished stroke stays until the board comes.
    a.source.notebook.objects.push_back(*a.source.drawn);
    a.source.drawn.reset();
    a.sender.requestView();
    a.sender.frameTick();
    Pair::settle();
    // With the stroke ended the view has no ink, yet the preview stays until a board arrives.
    EXPECT_EQ(a.points(), 2);
    a.sender.interactionEnded();
    Pair::settle();
    // Two boards since the start: the one with "earlier" and this one with the finished stroke.
    EXPECT_EQ(a.sender.boardsSent(), boards + 2);
    EXPECT_EQ(a.receiver.preview(), nullptr);
    EXPECT_EQ(a.receiver.content().objects.size(), 1u);

    // A new stroke starts again from its first point.
    a.source.drawn = stroke("next", 4);
    a.sender.requestView();
    a.sender.frameTick();
    Pair::settle();
    EXPECT_EQ(a.points(), 4);
    EXPECT_EQ(a.receiver.preview()->id(), "next");
}

TEST(AudienceStroke, AStrokeWithoutItsDescriptionIsDrawnWithTheSmoothPen)
{
    Pair a;
    a.start();
    AudienceView v = a.source.view;
    // An increment from point 5 with no description: the receiver still shows the 2 points, drawn
    // with the smooth pen and the default colour.
    v.dinc = StrokeIncrement{"s", 5, JsonArray{point(1, 2), point(3, 4)}, std::nullopt};
    a.receiver.handle(AudienceMessage::ofView(v));
    ASSERT_NE(a.receiver.preview(), nullptr);
    EXPECT_EQ(a.receiver.preview()->value(u"nib").toString(), "pen_smooth");
    EXPECT_EQ(a.receiver.preview()->value(u"color").toString(), "#111827");
    EXPECT_EQ(a.points(), 2);
}

TEST(AudienceBoard, SentOnceChangesSettleAndOnlyWhenDifferent)
{
    Pair a;
    a.start();
    const int boards = a.sender.boardsSent();
    a.source.notebook.objects.push_back(stroke("a", 2));
    a.sender.requestContent();
    // The view leaves at the frame, but the board waits for the 120 ms settle timer started by
    // requestContent.
    a.sender.frameTick();
    Pair::settle();
    EXPECT_EQ(a.sender.boardsSent(), boards); // not before the changes settle
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.sender.boardsSent() == boards + 1; }, 1000)) << "a.sender.boardsSent()";
    Pair::settle();
    EXPECT_EQ(a.receiver.content().objects.size(), 1u);

    // The settle timer fires, but sameContent finds the notebook unchanged, so no board is
    // counted.
    a.sender.requestContent(); // nothing changed
    QTest::qWait(AudienceSender::kBoardSettleMs + 100);
    EXPECT_EQ(a.sender.boardsSent(), boards + 1);

    // A malformed board text is ignored.
    AudienceMessage bad;
    bad.t = AudienceMessage::Type::Board;
    bad.boardText = "{not json";
    // A board whose text does not parse leaves the notebook as it was.
    a.receiver.handle(bad);
    EXPECT_EQ(a.receiver.content().objects.size(), 1u);
}

TEST(AudienceFreeze, NothingChangesUntilUnfreezeAndBlackShowsAtOnce)
{
    Pair a;
    a.start();
    a.sender.setFrozen(true);
    const int views = a.sender.viewsSent();
    const int boards = a.sender.boardsSent();
    const ViewTransform frozenView = a.receiver.transformFor({1920, 1080});

    a.source.view.scrollY = 1500;
    a.source.notebook.objects.push_back(stroke("while-frozen", 3));
    a.source.drawn = stroke("live", 5);
    // Every request is ignored while frozen. The real wait lets a settle timer fire if one had
    // been started.
    a.sender.requestContent();
    a.sender.requestView();
    a.sender.frameTick();
    a.sender.interactionEnded();
    QTest::qWait(AudienceSender::kBoardSettleMs + 60);
    EXPECT_EQ(a.sender.viewsSent(), views);
    EXPECT_EQ(a.sender.boardsSent(), boards);

    // Black wins over frozen, at once, and covers the picture the students had.
    a.sender.setBlack(true);
    Pair::settle();
    EXPECT_TRUE(a.receiver.black());
    // The frozen view is re-sent with only the cover changed, so the transform is unchanged. The
    // board is not sent, and no preview appears.
    EXPECT_EQ(a.receiver.transformFor({1920, 1080}), frozenView);
    EXPECT_EQ(a.receiver.preview(), nullptr);
    a.sender.setBlack(false);
    Pair::settle();
    EXPECT_FALSE(a.receiver.black());
    EXPECT_EQ(a.receiver.content().objects.size(), 0u);

    // Unfreezing shows the result at once.
    a.source.drawn.reset();
    // Unfreezing forces a board (1 object) and a fresh view scrolled to 1500, which moves the
    // transform.
    a.sender.setFrozen(false);
    Pair::settle();
    EXPECT_EQ(a.receiver.content().objects.size(), 1u);
    EXPECT_NE(a.receiver.transformFor({1920, 1080}), frozenView);
}

TEST(AudienceFreeze, AHelloIsAnsweredEvenWhileFrozen)
{
    Pair a;
    a.source.notebook.objects.push_back(stroke("a", 2));
    a.sender.start();
    // Frozen before the receiver starts: the hello is still answered with a forced board and view.
    a.sender.setFrozen(true);
    a.receiver.start();
    Pair::settle();
    EXPECT_TRUE(a.receiver.showing());
    EXPECT_EQ(a.receiver.content().objects.size(), 1u);
}

TEST(AudienceClose, StopSendsCloseAndDropsLaterMessages)
{
    Pair a;
    a.start();
    int closes = 0;
    QObject::connect(&a.receiver, &AudienceReceiver::closeRequested, [&] { ++closes; });
    a.sender.stop();
    Pair::settle();
    EXPECT_EQ(closes, 1);
    // After stop the channel refuses sends, and requestView does nothing because the sender is
    // off.
    EXPECT_FALSE(a.channel.send(AudienceChannel::End::Main, AudienceMessage::ofView(a.source.view)));
    a.sender.requestView();
    EXPECT_FALSE(a.sender.viewPending());
}

TEST(AudienceLaser, TrailsKeepTheirAgeAcrossTheChannel)
{
    Pair a;
    a.start();
    LaserTrail t;
    t.color = "#00ff00";
    // Ages at send time are 300 and 100 ms. The receiver's clock differs from the source's, yet
    // now minus the first point's time is 300 again.
    t.points = {{QPointF(10, 20), a.source.now - 300}, {QPointF(30, 40), a.source.now - 100}};
    a.source.trails = {t};
    a.sender.requestView();
    a.sender.frameTick();
    Pair::settle();
    ASSERT_EQ(a.receiver.laser().size(), 1u);
    const LaserTrail& got = a.receiver.laser()[0];
    EXPECT_EQ(got.color, "#00ff00");
    ASSERT_EQ(got.points.size(), 2u);
    EXPECT_DOUBLE_EQ(a.receiver.nowMs() - got.points[0].t, 300);
    EXPECT_EQ(got.points[1].pos, QPointF(30, 40));
}

TEST(AudienceCalc, SentWhenChangedAndPlacedInsideTheWindow)
{
    Pair a;
    a.start();
    QImage panel(300, 400, QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::darkBlue);
    a.source.calc.vw = 1280;
    a.source.calc.vh = 800;
    // Item placed at 0.9 and 0.05 of the window, 300x400 in size, in a 1280x800 teacher window.
    a.source.calc.items.push_back(AudienceCalcItem{"calcPanel", {"sci"}, panel, 0.9, 0.05, 300, 400});
    a.sender.pollCalculators();
    Pair::settle();
    ASSERT_EQ(a.receiver.calc().items.size(), 1u);
    int calcs = 0;
    QObject::connect(&a.receiver, &AudienceReceiver::changed, [&] { ++calcs; });
    // Polling an unchanged set sends nothing, so changed never fires.
    a.sender.pollCalculators(); // unchanged: nothing sent
    Pair::settle();
    EXPECT_EQ(calcs, 0);

    // sc = clamp(min(1920/1280, 1080/800), 0.55, 1.4) = 1.35; kept 8 px inside on the right.
    const QRectF r = AudienceScene::calcRect(a.receiver.calc(), 0, {1920, 1080});
    EXPECT_NEAR(r.width(), 405, 1e-9);
    // The right limit wins: 1920 - (300 + 28) * 1.35 - 8 = 1469.2. The top limit, 1080 - 553.5 -
    // 8, exceeds 54, so the top stays at 0.05 * 1080.
    EXPECT_NEAR(r.left(), 1920 - (300 + 28) * 1.35 - 8, 1e-9);
    EXPECT_NEAR(r.top(), 0.05 * 1080, 1e-9);
    // Wider than a tiny window: pinned at 8, never a crash.
    EXPECT_EQ(AudienceScene::calcRect(a.receiver.calc(), 0, {100, 100}).topLeft(), QPointF(8, 8));

    a.source.calc.items.clear(); // the calculator closed
    // The last calculator closed: the empty set differs from the one sent, so it goes out and the
    // receiver clears its items.
    a.sender.pollCalculators();
    Pair::settle();
    EXPECT_TRUE(a.receiver.calc().items.empty());
}

TEST(AudienceScene, DrawsTheStreamedInkAndTheBlackCover)
{
    Pair a;
    a.start();
    a.source.view.scrollY = 0;
    // 30 points on y 200 from x 100 to 390, scrolled to the top so they appear on the surface.
    a.source.drawn = stroke("ink", 30, 200);
    a.sender.requestView();
    a.sender.frameTick();
    Pair::settle();
    AudienceScene scene(a.receiver);
    QImage img(960, 540, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img);
        scene.paint(p, img.size(), 1);
    }
    const ViewTransform v = a.receiver.transformFor(QSizeF(img.size()));
    // The stroke runs along y = 200 (stored) from x = 100: find its blue on the audience.
    const PageGeometry g = a.receiver.content().geometry();
    // Stored (200, 200) lies on the stroke. It is mapped through the page geometry, then the
    // audience view, to a surface pixel that should be mostly blue.
    const QPointF at = v.toView(g.toDisplay(QPointF(200, 200)));
    const QColor c = img.pixelColor(at.toPoint());
    EXPECT_GT(c.blue(), c.red() + 60) << at.x() << "," << at.y();

    AudienceView black = a.source.view;
    black.black = true;
    // A black view turns the whole surface black, both where the stroke was and in the corner.
    a.receiver.handle(AudienceMessage::ofView(black));
    {
        QPainter p(&img);
        scene.paint(p, img.size(), 1);
    }
    EXPECT_EQ(img.pixelColor(at.toPoint()), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::black));
}
