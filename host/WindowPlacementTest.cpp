/*
 * Table-driven checks of the placement rules: each table lists inputs and the expected result, and
 * a failing row is reported by its name or by the placement printed through PrintTo. The monitors
 * are one 1920×1080 display at the origin, a 1280×720 one to its right, and a lone 1280×720
 * display.
 */
#include "host/WindowPlacement.h"

#include <gtest/gtest.h>

#include <limits>

namespace brivo::host {

// Found by argument-dependent lookup when gtest prints a failing value.
void PrintTo(const WindowState& s, std::ostream* os)
{
    *os << '(' << s.x << ',' << s.y << ',' << s.width << ',' << s.height << (s.maximized ? ",max)" : ")");
}

namespace {

const MonitorRect kA{0, 0, 1920, 1080};
const MonitorRect kB{1920, 0, 1280, 720};
const MonitorRect kSmall{0, 0, 1280, 720};

TEST(MonitorOrder, PrimaryFirstWithoutDuplicates)
{
    EXPECT_EQ(orderMonitors(kB, {kA, kB, kA}), (MonitorRects{kB, kA}));
    EXPECT_EQ(orderMonitors(std::nullopt, {kA, kB, kA}), (MonitorRects{kA, kB}));
    EXPECT_TRUE(orderMonitors(std::nullopt, {}).empty());
}

struct FitCase {
    const char* name;
    WindowState in;
    MonitorRects monitors;
    WindowState expected;
};

TEST(FitToMonitors, Table)
{
    // These limits feed rows where an i32 position plus a u32 size goes past 32 bits; in the
    // extreme row the x spans do not meet kA, so kA is chosen as the first monitor and the window
    // is shrunk to 1920×1080 at 0,0.
    const quint32 u32Max = std::numeric_limits<quint32>::max();
    const qint32 i32Max = std::numeric_limits<qint32>::max();
    const qint32 i32Min = std::numeric_limits<qint32>::min();
    // Traces: the corner row grows to 800×560, then x = min(1500, 1920 − 800) = 1120 and y =
    // min(900, 1080 − 560) = 520; in the overlap row the window covers 120 px of kA and 880 px of
    // kB across, so it moves to kB at x = 1920.
    const FitCase cases[] = {
        {"fits unchanged", {100, 50, 1000, 700, false}, {kA}, {100, 50, 1000, 700, false}},
        {"small grows to minimum", {100, 50, 300, 200, false}, {kA}, {100, 50, 800, 560, false}},
        {"small near the corner is clamped inside", {1500, 900, 300, 200, false}, {kA}, {1120, 520, 800, 560, false}},
        {"monitor gone: primary, shrunk", {3000, 100, 1600, 900, false}, {kSmall}, {0, 0, 1280, 720, false}},
        {"largest overlap wins", {1800, 10, 1000, 600, false}, {kA, kB}, {1920, 10, 1000, 600, false}},
        {"equal overlap: earlier monitor", {1820, 0, 200, 150, true}, {kA, kB}, {1120, 0, 800, 560, true}},
        {"edge contact is no overlap: primary", {1920, 0, 900, 600, false}, {kA}, {1020, 0, 900, 600, false}},
        {"monitor smaller than minimum", {0, 0, 100, 100, false}, {{0, 0, 640, 480}}, {0, 0, 640, 480, false}},
        {"zero-size monitor counts as 1", {5, 5, 900, 600, false}, {{0, 0, 0, 0}}, {0, 0, 1, 1, false}},
        {"no monitors: only grown", {-50, 9000, 300, 900, true}, {}, {-50, 9000, 800, 900, true}},
        {"no monitors: huge size kept", {0, 0, u32Max, u32Max, false}, {}, {0, 0, u32Max, u32Max, false}},
        {"extreme values do not overflow", {i32Max, i32Min, u32Max, u32Max, false}, {kA}, {0, 0, 1920, 1080, false}},
        {"negative monitor origin",
         {-2000, -500, 800, 600, false},
         {kA, {-1920, -200, 1920, 1080}},
         {-1920, -200, 800, 600, false}},
    };
    // Every row runs even after one fails, and each failure is tagged with its row's name.
    for (const FitCase& c : cases)
        EXPECT_EQ(fitToMonitors(c.in, c.monitors), c.expected) << c.name;
}

TEST(UsablePlacement, Table)
{
    struct Case {
        WindowState s;
        MonitorRects monitors;
        bool usable;
    };
    // Rows probe both size limits by one pixel and the parked rule: -32000 on both axes is usable
    // only when some monitor reaches there, and -29999 is not below the strict bound.
    const Case cases[] = {
        {{0, 0, 200, 150}, {kA}, true},
        {{0, 0, 199, 150}, {kA}, false},
        {{0, 0, 200, 149}, {kA}, false},
        {{50000, 50000, 800, 600}, {kA}, true},    // off screen but not parked: usable
        {{-32000, -32000, 800, 600}, {kA}, false}, // parked minimized position
        {{-32000, -32000, 800, 600}, {{-33000, -33000, 5000, 5000}}, true},
        {{-30000, 10, 800, 600}, {}, true},     // only one coordinate parked
        {{-29999, -29999, 800, 600}, {}, true}, // boundary is strict
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUsablePlacement(c.s, c.monitors), c.usable) << ::testing::PrintToString(c.s);
}

TEST(PlacementToSave, Table)
{
    const WindowState normal{200, 100, 1000, 700, false};
    const WindowState current{10, 20, 1280, 800, false};
    // A tiny rectangle at the parked position, as a minimized window may report; at 160×28 it
    // would also fail the usability test.
    const WindowState parked{-32000, -32000, 160, 28, false};
    struct Case {
        const char* name;
        WindowMode mode;
        std::optional<WindowState> current, lastNormal;
        std::optional<WindowState> expected;
    };
    // Each row calls placementToSave with kA as the only monitor; the 100×100 and 150×800 captures
    // fail the minimum size, so the maximized row saves nothing and the normal row falls back to
    // lastNormal, while full screen keeps maximized false.
    const Case cases[] = {
        {"minimized: last normal", {true, false, false}, parked, normal, normal},
        {"minimized without last normal: nothing", {true, false, false}, current, std::nullopt, std::nullopt},
        {"maximized: last normal flagged", {false, true, false}, current, normal, WindowState{200, 100, 1000, 700, true}},
        {"maximized without last normal: current",
         {false, true, false},
         current,
         std::nullopt,
         WindowState{10, 20, 1280, 800, true}},
        {"maximized, unusable current: nothing", {false, true, false}, WindowState{0, 0, 100, 100}, std::nullopt, std::nullopt},
        {"full screen is not maximized", {false, false, true}, current, normal, normal},
        {"normal: current", {false, false, false}, current, normal, current},
        {"normal, unusable current: last normal", {false, false, false}, WindowState{0, 0, 150, 800}, normal, normal},
        {"normal, no current: last normal", {false, false, false}, std::nullopt, normal, normal},
        {"normal, nothing known", {false, false, false}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placementToSave(c.mode, c.current, c.lastNormal, {kA}), c.expected) << c.name;
}

} // namespace
} // namespace brivo::host
