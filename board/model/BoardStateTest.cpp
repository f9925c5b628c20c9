/*
 * Checks that loading from an empty store yields the built-in defaults, and that each stored key
 * is accepted only inside its range or list. Also checks how widthBucket groups the tools.
 */
#include "board/model/BoardState.h"

#include "common/MemorySettingsStore.h"

#include <gtest/gtest.h>

using namespace brivo;
using namespace brivo::board;

TEST(BoardState, DefaultsWithoutSettings)
{
    // The store starts empty, so every read comes back missing.
    MemorySettingsStore store;
    ToolSettings t;
    loadToolSettings(t, store);
    EXPECT_EQ(t.eraserSize, 14);
    EXPECT_EQ(t.textSize, 20);
    EXPECT_EQ(t.highlighterAlpha, 0.32);
    EXPECT_FALSE(t.penOnly);
    EXPECT_TRUE(t.touchGestures);
    EXPECT_EQ(t.mouseRoleWithPen, "same");
    EXPECT_EQ(t.stylusPressureCurve, "normal");
    EXPECT_EQ(t.tool, "pen_smooth");
}

TEST(BoardState, SettingsOutsideTheirRangeKeepTheDefault)
{
    // Each case pairs a key and stored text with a predicate on the loaded settings. Most keys
    // appear once rejected and once accepted, which shows that the check is a range rather than a
    // blanket refusal.
    const struct {
        const char* key;
        const char* value;
        std::function<bool(const ToolSettings&)> check;
    } cases[] = {
        {"brHlAlpha", "0.9", [](auto& t) { return t.highlighterAlpha == 0.32; }},
        {"brHlAlpha", "0.5", [](auto& t) { return t.highlighterAlpha == 0.5; }},
        {"brTextSize", "70", [](auto& t) { return t.textSize == 20; }},
        {"brTextSize", "30", [](auto& t) { return t.textSize == 30; }},
        {"brMouseRoleWithPen", "foo", [](auto& t) { return t.mouseRoleWithPen == "same"; }},
        {"brMouseRoleWithPen", "pan", [](auto& t) { return t.mouseRoleWithPen == "pan"; }},
        {"brEraserSize", "0", [](auto& t) { return t.eraserSize == 14; }},
        {"brEraserSize", "-3", [](auto& t) { return t.eraserSize == 14; }},
        {"brEraserSize", "NaN", [](auto& t) { return t.eraserSize == 14; }},
        {"brEraserSize", "30", [](auto& t) { return t.eraserSize == 30; }},
        {"brPenOnly", "1", [](auto& t) { return t.penOnly; }},
        {"brPenOnly", "true", [](auto& t) { return !t.penOnly; }},
        {"brTouchGestures", "0", [](auto& t) { return !t.touchGestures; }},
        {"brLineArrow", "sideways", [](auto& t) { return t.lineArrow == "none"; }},
        {"brLassoMode", "rect", [](auto& t) { return t.lassoMode == "rect"; }},
        {"brTextFont", "comic", [](auto& t) { return t.textFont == "times"; }},
        {"brLaserSize", "1e9", [](auto& t) { return t.laserSize == 1; }},
        {"brSShape", R"({"kind":"star","alpha":7,"fill":true})",
         [](auto& t) { return t.sshape.kind == "star" && t.sshape.alpha == 0.3 && t.sshape.fill; }},
        {"brSShape", "{broken", [](auto& t) { return t.sshape.kind == "rect"; }},
    };
    for (const auto& c : cases) {
        // A fresh store and fresh ToolSettings for each case keep one case's value from leaking
        // into the next.
        MemorySettingsStore store;
        store.setValue(c.key, c.value);
        ToolSettings t;
        loadToolSettings(t, store);
        // The streamed key and value name the failing case in the test output.
        EXPECT_TRUE(c.check(t)) << c.key << "=" << c.value;
    }
}

TEST(BoardState, WidthBuckets)
{
    // Calligraphy shares the fountain bucket, and an unknown tool such as pen_pencil falls back to
    // pen_smooth.
    EXPECT_EQ(widthBucket("pen_calligraphy"), "pen_fountain");
    EXPECT_EQ(widthBucket("pen_highlighter"), "pen_highlighter");
    EXPECT_EQ(widthBucket("pen_pencil"), "pen_smooth");
    EXPECT_EQ(widthBucket("line_tool"), "line_tool");
}
