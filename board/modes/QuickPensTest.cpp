/*
 * Checks the field-by-field parsing of stored slots, the rules for the lit slot, and applying and
 * saving slots through the modes fixture.
 */
#include "board/modes/QuickPens.h"
#include "board/modes/ModesFixture.h"

#include <gtest/gtest.h>

using namespace brivo::board;
using brivo::board::testing::ModesFixture;

TEST(QuickPens, StoredSlotsAreCheckedFieldByField)
{
    const QuickPenSet defaults = defaultQuickPens();
    // Three slots is not four, so the whole set stays default.
    EXPECT_EQ(parseQuickPens(QStringLiteral("[{},{},{}]"))[0].name, "Mực chính");
    EXPECT_EQ(parseQuickPens(QStringLiteral("not json"))[3].tool, "pen_highlighter");
    const QuickPenSet p =
        parseQuickPens(QStringLiteral(R"([{"name":"A","tool":"pen_pencil","color":"#123456","width":20},)"
                                      R"({"tool":"eraser","width":"abc"},{"width":0.2},{"tool":"pen_nonexistent","color":""}])"));
    EXPECT_EQ(p[0].name, "A");
    EXPECT_EQ(p[0].tool, "pen_pencil");
    EXPECT_EQ(p[0].color, "#123456");
    EXPECT_DOUBLE_EQ(p[0].width, 14);
    EXPECT_EQ(p[1].name, defaults[1].name);
    EXPECT_EQ(p[1].tool, "pen_fountain");
    EXPECT_DOUBLE_EQ(p[1].width, 2.5);
    EXPECT_DOUBLE_EQ(p[2].width, 1);
    EXPECT_EQ(p[3].tool, "pen_highlighter");
    EXPECT_EQ(p[3].color, "#eab308");
    // Writing the set and reading it back keeps the parsed values.
    const QuickPenSet back = parseQuickPens(quickPensJson(p));
    EXPECT_EQ(back[0].tool, "pen_pencil");
    EXPECT_DOUBLE_EQ(back[0].width, 14);
}

TEST(QuickPens, LitSlotIgnoresCaseAndSmallWidthDifferences)
{
    const QuickPenSet d = defaultQuickPens();
    EXPECT_EQ(litQuickPen(d, "pen_smooth", "#DC2626", 3.2), 2);
    EXPECT_EQ(litQuickPen(d, "pen_smooth", "#DC2626", 3.3), -1);
    EXPECT_EQ(litQuickPen(d, "pen_smooth", "#111827", 2.5), 0);
    EXPECT_EQ(litQuickPen(d, "eraser", "#111827", 2.5), -1);
}

TEST(QuickPens, ApplyingAndSavingASlot)
{
    ModesFixture f;
    QuickPens pens(f.doc, f.store, f.tools, f.style);
    // Applying a slot while reading must leave reading quietly through this callback before
    // switching the pen.
    pens.leaveReadingQuietly = [&] { f.modes.setReading(false, true); };
    f.modes.setReading(true);
    pens.apply(1);
    EXPECT_FALSE(f.settings().readingMode);
    EXPECT_EQ(f.settings().tool, "pen_fountain");
    EXPECT_EQ(f.settings().color, "#1d4ed8");
    EXPECT_EQ(pens.litSlot(), 1);
    // Slot 3 is the highlighter, so its colour shows as highlighterColor and its width 5 as
    // lineWidth.
    pens.apply(3);
    EXPECT_EQ(f.settings().highlighterColor, "#eab308");
    EXPECT_DOUBLE_EQ(f.settings().lineWidth, 5);

    f.tools.request("pen_pencil");
    f.style.chooseColour("#7e22ce");
    f.style.setWidth(6);
    // Saves the pencil with colour #7e22ce and width 6 into slot 2, which then becomes the lit
    // slot.
    ASSERT_TRUE(pens.saveCurrent(2));
    EXPECT_EQ(f.toasts.last(), "Đã lưu bút vào ô nhanh #3");
    const QuickPenSet stored = parseQuickPens(f.store.value("brQuickPresets"));
    EXPECT_EQ(stored[2].name, "Bút chì");
    EXPECT_EQ(stored[2].color, "#7e22ce");
    EXPECT_DOUBLE_EQ(stored[2].width, 6);
    EXPECT_EQ(pens.litSlot(), 2);

    // With select there is no pen to save, so the call fails with a toast and the stored slot 0 is
    // unchanged.
    f.tools.request("select");
    EXPECT_FALSE(pens.saveCurrent(0));
    EXPECT_EQ(f.toasts.last(), "Hãy chọn một kiểu bút trước khi lưu vào ô nhanh");
    EXPECT_EQ(parseQuickPens(f.store.value("brQuickPresets"))[0].tool, "pen_smooth");
}
