#include "board/modes/PenSettings.h"

#include "board/model/BoardDocument.h"
#include "board/tools/select/SelectionOps.h"
#include "common/SettingsStore.h"

namespace brivo::board {

PenSettings::PenSettings(BoardDocument& doc, SettingsStore& store) : m_doc(doc), m_store(store) {}

void PenSettings::store(const char* key, bool on)
{
    m_store.setValue(QString::fromLatin1(key), on ? QStringLiteral("1") : QStringLiteral("0"));
}

void PenSettings::setPenOnly(bool on)
{
    m_doc.mutableState().tools.penOnly = on;
    store("brPenOnly", on);
    emit m_doc.toast(on ? QStringLiteral("Chỉ viết bằng bút: một ngón tay kéo trang, hai ngón phóng to")
                        : QStringLiteral("Ngón tay viết được như bút"));
}

void PenSettings::setTouchGestures(bool on)
{
    m_doc.mutableState().tools.touchGestures = on;
    store("brTouchGestures", on);
    emit m_doc.toast(on ? QStringLiteral("✌️ Đã bật chạm 2 ngón Hoàn tác / 3 ngón Làm lại")
                        : QStringLiteral("Đã tắt chạm 2 / 3 ngón"));
}

void PenSettings::setMouseRole(const QString& role)
{
    const QString r = (role == u"select" || role == u"pan") ? role : QStringLiteral("same");
    ToolSettings& s = m_doc.mutableState().tools;
    s.mouseRoleWithPen = r;
    m_store.setValue(QStringLiteral("brMouseRoleWithPen"), r);
    if (r != u"select" && s.tool != u"select" && s.tool != u"lasso")
        clearSelection(m_doc);
    m_doc.requestViewRender();
    emit m_doc.toast(r == u"select" ? QStringLiteral("🖱️ Chuột luôn ở chế độ Chọn / Kéo khi đang cầm bút")
                     : r == u"pan"  ? QStringLiteral("🖱️ Chuột luôn ở chế độ Kéo trang khi đang cầm bút")
                                    : QStringLiteral("🖱️ Chuột và bút dùng chung công cụ hiện tại"));
}

void PenSettings::setPrecisionCursor(bool on)
{
    m_doc.mutableState().tools.penPrecisionCursor = on;
    store("brPenPrecisionCursor", on);
    emit m_doc.toast(on ? QStringLiteral("🎯 Đã bật con trỏ chấm mảnh cho bút")
                        : QStringLiteral("Đã tắt con trỏ chấm mảnh cho bút"));
}

void PenSettings::setBarrelEraser(bool on)
{
    m_doc.mutableState().tools.stylusBarrelEraser = on;
    store("brStylusBarrel", on);
    emit m_doc.toast(on ? QStringLiteral("Đã bật nút sườn / đầu tẩy bút đổi Bút ↔ Tẩy")
                        : QStringLiteral("Đã tắt nút sườn / đầu tẩy bút"));
}

void PenSettings::setDynamics(bool on)
{
    m_doc.mutableState().tools.stylusDynamics = on;
    store("brStylusDynamics", on);
    emit m_doc.toast(on ? QStringLiteral("Đã bật độ nhấn & độ nghiêng ngòi bút")
                        : QStringLiteral("Đã tắt độ nhấn & độ nghiêng ngòi bút"));
}

void PenSettings::setPressureCurve(const QString& curve)
{
    const QString c = (curve == u"soft" || curve == u"firm") ? curve : QStringLiteral("normal");
    m_doc.mutableState().tools.stylusPressureCurve = c;
    m_store.setValue(QStringLiteral("brStylusCurve"), c);
    emit m_doc.toast(QStringLiteral("🖊 Độ nhạy lực nhấn bút: ") + curveLabel(c));
}

void PenSettings::setQuickPenBar(bool on)
{
    m_doc.mutableState().tools.showQuickPens = on;
    store("brQuickPens", on);
    emit m_doc.toast(on ? QStringLiteral("Đã hiện thanh bút nhanh") : QStringLiteral("Đã ẩn thanh bút nhanh"));
}

void PenSettings::penSeen(bool touchDevice)
{
    if (m_penSeen)
        return;
    m_penSeen = true;
    if (touchDevice) {
        if (!m_store.value(QStringLiteral("brPenOnly")))
            setPenOnly(true);
        return;
    }
    if (m_store.value(QStringLiteral("brPenDesktopTip")) == QStringLiteral("1"))
        return;
    m_store.setValue(QStringLiteral("brPenDesktopTip"), QStringLiteral("1"));
    emit m_doc.toast(QStringLiteral("🖊 Đã nhận bút bảng vẽ — tuỳ chỉnh lực nhấn & vai trò chuột trong nút Cử chỉ & Bút"));
}

bool PenSettings::optionsLit() const
{
    const ToolSettings& s = m_doc.state().tools;
    return s.penOnly || s.touchGestures || s.mouseRoleWithPen != u"same";
}

QString PenSettings::curveLabel(const QString& curve)
{
    return curve == u"soft" ? QStringLiteral("Nhẹ") : curve == u"firm" ? QStringLiteral("Mạnh") : QStringLiteral("Vừa");
}

} // namespace brivo::board
