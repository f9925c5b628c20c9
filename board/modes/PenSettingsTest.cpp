/*
 * Checks that each PenSettings change lands in the store under its key and comes back through
 * loadToolSettings. It also checks that the mouse role drops or keeps a pen's selection, how the
 * first pen is handled on touch and desktop, and the stored UI theme.
 */
#include "board/modes/PenSettings.h"
#include "board/modes/ModesFixture.h"
#include "board/modes/UiThemePref.h"

#include <gtest/gtest.h>

using namespace brivo::board;
using brivo::board::testing::ModesFixture;

TEST(PenSettings, EveryChangeIsStoredAtOnceAndReadBack)
{
    ModesFixture f;
    PenSettings p(f.doc, f.store);
    p.setPenOnly(true);
    p.setTouchGestures(false);
    p.setPrecisionCursor(false);
    p.setBarrelEraser(false);
    p.setDynamics(false);
    p.setPressureCurve("firm");
    p.setQuickPenBar(false);
    // An unknown role is stored as "same" and gets the shared-tool toast.
    p.setMouseRole("abc");
    EXPECT_EQ(f.toasts.last(), "🖱️ Chuột và bút dùng chung công cụ hiện tại");
    EXPECT_EQ(f.store.value("brPenOnly"), "1");
    EXPECT_EQ(f.store.value("brTouchGestures"), "0");
    EXPECT_EQ(f.store.value("brStylusCurve"), "firm");
    EXPECT_EQ(f.store.value("brMouseRoleWithPen"), "same");
    ToolSettings t;
    loadToolSettings(t, f.store);
    EXPECT_TRUE(t.penOnly);
    EXPECT_FALSE(t.touchGestures);
    EXPECT_FALSE(t.penPrecisionCursor);
    EXPECT_FALSE(t.stylusBarrelEraser);
    EXPECT_FALSE(t.stylusDynamics);
    EXPECT_EQ(t.stylusPressureCurve, "firm");
    EXPECT_FALSE(t.showQuickPens);
    // Lit through pen-only alone, since touch gestures is off and the role is "same"; turning
    // pen-only off unlights it.
    EXPECT_TRUE(p.optionsLit());
    p.setPenOnly(false);
    EXPECT_FALSE(p.optionsLit());
}

TEST(PenSettings, MouseRoleOtherThanSelectDropsTheSelectionOfAPen)
{
    ModesFixture f;
    PenSettings p(f.doc, f.store);
    f.doc.addObject(ModesFixture::stroke("s", "pen_smooth"));
    f.settings().tool = "pen_smooth";
    // A pen is held with the stroke selected. Role select keeps the selection, and role pan drops
    // it.
    setSelectionIds(f.doc, {"s"});
    p.setMouseRole("select");
    EXPECT_EQ(selectedIds(f.doc), QStringList{"s"});
    p.setMouseRole("pan");
    EXPECT_TRUE(selectedIds(f.doc).isEmpty());
    EXPECT_EQ(f.toasts.last(), "🖱️ Chuột luôn ở chế độ Kéo trang khi đang cầm bút");
}

TEST(PenSettings, FirstPenSeen)
{
    ModesFixture touch;
    PenSettings onTouch(touch.doc, touch.store);
    onTouch.penSeen(true);
    EXPECT_TRUE(touch.settings().penOnly);
    ModesFixture chose;
    // A stored "0" counts as a choice, so the first pen on a touch screen leaves pen-only off.
    chose.store.setValue("brPenOnly", "0");
    PenSettings chosen(chose.doc, chose.store);
    chosen.penSeen(true);
    EXPECT_FALSE(chose.settings().penOnly);
    ModesFixture desk;
    PenSettings onDesk(desk.doc, desk.store);
    onDesk.penSeen(false);
    EXPECT_EQ(desk.store.value("brPenDesktopTip"), "1");
    EXPECT_EQ(desk.toasts.size(), 1);
    // A fresh PenSettings on the same store sees the stored tip flag and adds no second toast.
    PenSettings again(desk.doc, desk.store);
    again.penSeen(false);
    EXPECT_EQ(desk.toasts.size(), 1);
}

TEST(UiThemePref, StoredThemeAndButtonTexts)
{
    brivo::MemorySettingsStore store;
    EXPECT_EQ(loadUiTheme(store), Theme::Light);
    saveUiTheme(store, Theme::Dark);
    EXPECT_EQ(store.value("brUiTheme"), "dark");
    EXPECT_EQ(loadUiTheme(store), Theme::Dark);
    // An unknown stored theme falls back to light.
    store.setValue("brUiTheme", "purple");
    EXPECT_EQ(loadUiTheme(store), Theme::Light);
    EXPECT_EQ(themeButtonText(Theme::Dark).label, "Nền sáng");
    EXPECT_EQ(themeButtonText(Theme::Light).tooltip, "Chuyển sang giao diện tối (Phím Alt+Shift+D)");
}
