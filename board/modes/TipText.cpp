/*
 * Reads a control's tooltip text into the short name and key hint that the board's own tooltips
 * show. keyOf walks the parenthesised groups looking for a key, nameOf drops those groups and
 * shortens what is left, and parseTipText pairs the two results. tipShortName supplies a fixed
 * name for main controls; it replaces only the name, and the key still comes from the tooltip.
 */
#include "board/modes/TipText.h"

#include <QHash>
#include <QRegularExpression>

namespace brivo::board {
namespace {

QString keyOf(const QString& tip)
{
    // Captures the inside of each parenthesis that contains no other parenthesis.
    static const QRegularExpression paren(QStringLiteral("\\(([^()]*)\\)"));
    QString fallback;
    for (auto it = paren.globalMatch(tip); it.hasNext();) {
        const QString inner = it.next().captured(1).trimmed();
        // A "Phím" group, matched in any case, wins at once even after a fallback was found. For
        // example, "(Phím H hoặc giữ Space)" drops the four characters of "Phím", leaving "H hoặc
        // giữ Space", and the cut at "hoặc" keeps "H".
        if (inner.startsWith(QStringLiteral("Phím"), Qt::CaseInsensitive)) {
            QString key = inner.mid(4).trimmed();
            const int cut = key.indexOf(QStringLiteral("hoặc"), 0, Qt::CaseInsensitive);
            if (cut >= 0)
                key = key.left(cut).trimmed();
            return key;
        }
        static const QStringList starts{QStringLiteral("Ctrl"), QStringLiteral("Cmd"), QStringLiteral("Shift"),
                                        QStringLiteral("Alt"), QStringLiteral("Delete")};
        // Only the first group that starts with one of these, matched case-sensitively, becomes
        // the fallback; it is kept whole, so "(Ctrl+Y / Ctrl+Shift+Z)" gives both shortcuts.
        if (fallback.isEmpty())
            for (const QString& s : starts)
                if (inner.startsWith(s))
                    fallback = inner;
    }
    return fallback;
}

QString nameOf(const QString& tip)
{
    static const QRegularExpression paren(QStringLiteral("\\([^()]*\\)"));
    QString name = tip;
    // Removes every group, key hints included; simplified() below then collapses the spaces they
    // leave behind.
    name.remove(paren);
    // "Kiểu bút · nét chữ" becomes "Kiểu bút", and "Thêm kiểu bút: ..." keeps only the part before
    // the colon.
    const int cut = name.indexOf(QRegularExpression(QStringLiteral("[:,·]")));
    if (cut >= 0)
        name = name.left(cut);
    name = name.simplified();
    // The result is at most 27 characters: the 43-character tooltip in the test keeps "Chèn trang
    // vở trống ngay s" and gains "…".
    if (name.size() > 28)
        name = name.left(26).trimmed() + QStringLiteral("…");
    return name;
}

} // namespace

TipText parseTipText(const QString& tooltip, const QString& shortName)
{
    return {shortName.isEmpty() ? nameOf(tooltip) : shortName, keyOf(tooltip)};
}

QString tipShortName(const QString& objectName)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("btnSideFig2D"), QStringLiteral("Hình 2D")},
        {QStringLiteral("btnSideFig3D"), QStringLiteral("Hình 3D")},
        {QStringLiteral("btnSideOxy"), QStringLiteral("Toạ độ Oxy")},
        {QStringLiteral("btnSideOxyz"), QStringLiteral("Toạ độ Oxyz")},
        {QStringLiteral("btnSideProblemFig"), QStringLiteral("Vẽ hình từ đề bài")},
        {QStringLiteral("btnOpenGraphModal"), QStringLiteral("Đồ thị")},
        {QStringLiteral("btnRulerMenu"), QStringLiteral("Thước & Đo độ")},
        {QStringLiteral("btnTheme"), QStringLiteral("Sáng / tối")},
        {QStringLiteral("btnPages"), QStringLiteral("Bảng trang")},
        {QStringLiteral("btnSplitPdf"), QStringLiteral("PDF bên cạnh")},
        {QStringLiteral("btnLasso"), QStringLiteral("Chọn vùng")},
        {QStringLiteral("btnImportImg"), QStringLiteral("Chèn ảnh")},
        {QStringLiteral("btnPenExtra"), QStringLiteral("Thêm kiểu bút")},
        {QStringLiteral("btnClearAll"), QStringLiteral("Làm mới trang")},
        {QStringLiteral("btnExportPdf"), QStringLiteral("Lưu PDF")},
        {QStringLiteral("btnPenOnly"), QStringLiteral("Chỉ viết bằng bút")},
        {QStringLiteral("btnTouchOpts"), QStringLiteral("Bút & Chuột")},
        {QStringLiteral("btnFocusMode"), QStringLiteral("Tập trung")},
        {QStringLiteral("btnBackWeb"), QStringLiteral("Trang chủ")},
        {QStringLiteral("btnCropImage"), QStringLiteral("Cắt ảnh")},
        {QStringLiteral("btnShowMenu"), QStringLiteral("Chiếu cho học sinh")},
        {QStringLiteral("btnOptics"), QStringLiteral("Vật lý")},
        {QStringLiteral("btnDeleteObj"), QStringLiteral("Xoá")},
        {QStringLiteral("btnMultiDel"), QStringLiteral("Xoá")},
        {QStringLiteral("btnShortcuts"), QStringLiteral("Phím tắt")},
        {QStringLiteral("btnLockObj"), QStringLiteral("Khoá vị trí")},
        {QStringLiteral("btnMultiLock"), QStringLiteral("Khoá vị trí")},
        {QStringLiteral("pen_smooth"), QStringLiteral("Bút bi")},
        {QStringLiteral("pen_fountain"), QStringLiteral("Bút máy")},
        {QStringLiteral("pen_chalk"), QStringLiteral("Bút lông")},
        {QStringLiteral("pen_highlighter"), QStringLiteral("Bút dạ quang")},
        {QStringLiteral("line_tool"), QStringLiteral("Kẻ đường")},
        {QStringLiteral("eraser"), QStringLiteral("Tẩy")},
        {QStringLiteral("select"), QStringLiteral("Chọn")},
        {QStringLiteral("text_note"), QStringLiteral("Gõ chữ")},
        {QStringLiteral("pan"), QStringLiteral("Kéo trang")},
        {QStringLiteral("btnSShape"), QStringLiteral("Vẽ hình")},
        {QStringLiteral("laser"), QStringLiteral("Bút laser")},
    };
    // Unknown object names, and the empty one, give an empty QString, so parseTipText falls back
    // to nameOf.
    return names.value(objectName);
}

} // namespace brivo::board
