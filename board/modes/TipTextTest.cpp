/*
 * Checks parseTipText, fed by tipShortName, against a table of tooltips. The table covers keys
 * after Phím cut at hoặc, modifier fallbacks, tooltips without keys, and cuts at ':', ',' and '·'.
 * It also covers shortening past 28 characters, and fixed short names that replace the name while
 * the key still comes from the tooltip.
 */
#include "board/modes/TipText.h"

#include <gtest/gtest.h>

using namespace brivo::board;

TEST(TipText, NameAndKeyFromTheTooltip)
{
    struct Case {
        const char* tip;
        const char* objectName;
        const char* name;
        const char* key;
    };
    const Case cases[] = {
        {"Vẽ & sửa Hình phẳng 2D (Phím Shift+2)", "btnSideFig2D", "Hình 2D", "Shift+2"},
        {"Thêm kiểu bút: bút kim, thư pháp, bút lông mềm, bút chì, bút sáp, marker... (Phím 5 / M)", "btnPenExtra",
         "Thêm kiểu bút", "5 / M"},
        {"Bàn tay cuộn trang vở (Phím H hoặc giữ Space)", "", "Bàn tay cuộn trang vở", "H"},
        {"Làm lại (Ctrl+Y / Ctrl+Shift+Z)", "", "Làm lại", "Ctrl+Y / Ctrl+Shift+Z"},
        {"Chèn trang vở trống ngay sau trang hiện tại", "", "Chèn trang vở trống ngay s…", ""},
        {"Xanh mực bút bi truyền thống", "", "Xanh mực bút bi truyền thống", ""},
        {"Chọn loại trang giấy", "", "Chọn loại trang giấy", ""},
        {"Chọn, Kéo Đỉnh, Chỉnh Góc & Xoay Hình 2D/3D (Phím 8 / V)", "", "Chọn", "8 / V"},
        {"Chèn ảnh đề bài (phím I hoặc Ctrl+V)", "", "Chèn ảnh đề bài", "I"},
        {"Kiểu bút · nét chữ", "", "Kiểu bút", ""},
        {"Mực chính (Đen trên giấy trắng / Trắng trên bảng đen)", "", "Mực chính", ""},
        {"Chuyển sang giao diện tối (Phím Alt+Shift+D)", "btnTheme", "Sáng / tối", "Alt+Shift+D"},
        {"Xoá (Delete)", "", "Xoá", "Delete"},
    };
    for (const Case& c : cases) {
        // An empty objectName finds no fixed short name, so those cases test nameOf itself.
        const TipText t = parseTipText(QString::fromUtf8(c.tip), tipShortName(QString::fromLatin1(c.objectName)));
        EXPECT_EQ(t.name, QString::fromUtf8(c.name)) << c.tip;
        EXPECT_EQ(t.key, QString::fromUtf8(c.key)) << c.tip;
    }
    // The shortened name is 26 kept characters plus the ellipsis.
    EXPECT_EQ(parseTipText(QStringLiteral("Chèn trang vở trống ngay sau trang hiện tại")).name.size(), 27);
}
