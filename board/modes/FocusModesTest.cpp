/*
 * Drives FocusModes through the modes fixture, whose tool switch writes the tool into the
 * settings, then reads back the tool, the flags, the toasts and the window callbacks.
 */
#include "board/modes/ModesFixture.h"

#include <gtest/gtest.h>

using namespace brivo::board;
using brivo::board::testing::ModesFixture;

TEST(FocusModes, ReadingRemembersTheToolButNotTheHand)
{
    ModesFixture f;
    f.tools.request("pen_pencil");
    f.modes.setReading(true);
    EXPECT_EQ(f.settings().tool, "pan");
    EXPECT_EQ(f.toasts.last(), "📖 Chế độ Chỉ đọc: cuộn & phóng to mượt, không sợ chạm vẽ nhầm");
    f.modes.setReading(false);
    EXPECT_EQ(f.settings().tool, "pen_pencil");
    EXPECT_EQ(f.toasts.last(), "✍ Quay lại viết bài");

    // Reading entered from the hand comes back to pen_smooth, since the hand is never remembered.
    f.tools.request("pan");
    f.modes.setReading(true);
    f.modes.setReading(false);
    EXPECT_EQ(f.settings().tool, "pen_smooth");
}

TEST(FocusModes, FocusHidesTheBarsAndLeavingEndsReading)
{
    ModesFixture f;
    int layouts = 0;
    // The callbacks count layout changes and keep the pages panel's open state in a local that
    // starts open.
    bool panel = true;
    f.modes.onLayoutChanged = [&] { ++layouts; };
    f.modes.pagesPanelOpen = [&] { return panel; };
    f.modes.setPagesPanelOpen = [&](bool open) { panel = open; };
    f.tools.request("eraser");
    f.modes.enterFocus(false);
    EXPECT_TRUE(f.modes.focus());
    EXPECT_FALSE(f.modes.reading());
    EXPECT_FALSE(panel);
    EXPECT_EQ(f.toasts.last(), "🧘 Chế độ Tập trung (bấm Thoát hoặc Esc)");
    f.modes.setReading(true);
    // Reading is turned on inside focus mode. Leaving focus must then end it without a toast and
    // bring back the eraser chosen before.
    const int toastsBefore = int(f.toasts.size());
    f.modes.leaveFocus();
    EXPECT_FALSE(f.modes.focus());
    EXPECT_FALSE(f.modes.reading());
    EXPECT_EQ(int(f.toasts.size()), toastsBefore); // leaving reading here is quiet
    EXPECT_EQ(f.settings().tool, "eraser");
    EXPECT_TRUE(panel);
    EXPECT_GE(layouts, 2);

    // Read-only forces reading on when focus is entered, with the shorter read-only toast.
    f.tools.setReadOnly(true);
    f.modes.enterFocus(false);
    EXPECT_TRUE(f.modes.reading());
    EXPECT_EQ(f.toasts.last(), "📖 Chế độ Chỉ đọc");
}
