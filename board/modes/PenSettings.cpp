/*
 * Applies each stylus, mouse and gesture option in three steps: write it into the document's tool
 * settings, store it under its key, and announce it in a toast. The six on/off options share one
 * table-driven path through flip. The mouse role and the pressure curve turn unknown values into
 * defaults first. penSeen reacts once per instance to the first pen, and optionsLit reads the
 * settings back for the options button.
 */
#include "board/modes/PenSettings.h"

#include "board/edit/SelectionOps.h"
#include "board/model/BoardDocument.h"
#include "common/SettingsStore.h"

namespace brivo::board {

PenSettings::PenSettings(BoardDocument& doc, SettingsStore& store) : m_doc(doc), m_store(store)
{
}

namespace {

// One on/off option: where it lives in the tool settings, its stored key and its two toasts.
struct Switch {
    // A pointer to the bool member, so flip can set any of the six options through the same code.
    bool ToolSettings::*field;
    const char* key;
    const char* toastOn;
    const char* toastOff;
};

const Switch kPenOnly{&ToolSettings::penOnly, "brPenOnly", "Chỉ viết bằng bút: một ngón tay kéo trang, hai ngón phóng to",
                      "Ngón tay viết được như bút"};
const Switch kTouchGestures{&ToolSettings::touchGestures, "brTouchGestures",
                            "✌️ Đã bật chạm 2 ngón Hoàn tác / 3 ngón Làm lại", "Đã tắt chạm 2 / 3 ngón"};
const Switch kPrecisionCursor{&ToolSettings::penPrecisionCursor, "brPenPrecisionCursor", "🎯 Đã bật con trỏ chấm mảnh cho bút",
                              "Đã tắt con trỏ chấm mảnh cho bút"};
const Switch kBarrelEraser{&ToolSettings::stylusBarrelEraser, "brStylusBarrel", "Đã bật nút sườn / đầu tẩy bút đổi Bút ↔ Tẩy",
                           "Đã tắt nút sườn / đầu tẩy bút"};
const Switch kDynamics{&ToolSettings::stylusDynamics, "brStylusDynamics", "Đã bật độ nhấn & độ nghiêng ngòi bút",
                       "Đã tắt độ nhấn & độ nghiêng ngòi bút"};
const Switch kQuickPens{&ToolSettings::showQuickPens, "brQuickPens", "Đã hiện thanh bút nhanh", "Đã ẩn thanh bút nhanh"};

// Writes, stores and toasts every time, even when the value does not change.
void flip(BoardDocument& doc, SettingsStore& store, const Switch& sw, bool on)
{
    doc.mutableState().tools.*sw.field = on;
    store.setValue(QString::fromLatin1(sw.key), on ? QStringLiteral("1") : QStringLiteral("0"));
    emit doc.toast(QString::fromUtf8(on ? sw.toastOn : sw.toastOff));
}

} // namespace

void PenSettings::setPenOnly(bool on)
{
    flip(m_doc, m_store, kPenOnly, on);
}
void PenSettings::setTouchGestures(bool on)
{
    flip(m_doc, m_store, kTouchGestures, on);
}
void PenSettings::setPrecisionCursor(bool on)
{
    flip(m_doc, m_store, kPrecisionCursor, on);
}
void PenSettings::setBarrelEraser(bool on)
{
    flip(m_doc, m_store, kBarrelEraser, on);
}
void PenSettings::setDynamics(bool on)
{
    flip(m_doc, m_store, kDynamics, on);
}
void PenSettings::setQuickPenBar(bool on)
{
    flip(m_doc, m_store, kQuickPens, on);
}

void PenSettings::setMouseRole(const QString& role)
{
    // Anything but select or pan becomes "same"; passing "abc" stores "same".
    const QString r = (role == u"select" || role == u"pan") ? role : QStringLiteral("same");
    ToolSettings& s = m_doc.mutableState().tools;
    s.mouseRoleWithPen = r;
    m_store.setValue(QStringLiteral("brMouseRoleWithPen"), r);
    // The selection is kept only when the mouse selects or the tool itself is select or lasso. For
    // example, a pen with mouse role pan drops it, while role select keeps it.
    if (r != u"select" && s.tool != u"select" && s.tool != u"lasso")
        clearSelection(m_doc);
    // A render is requested after every role change, whether or not the selection was dropped.
    m_doc.requestViewRender();
    emit m_doc.toast(r == u"select" ? QStringLiteral("🖱️ Chuột luôn ở chế độ Chọn / Kéo khi đang cầm bút")
                     : r == u"pan"  ? QStringLiteral("🖱️ Chuột luôn ở chế độ Kéo trang khi đang cầm bút")
                                    : QStringLiteral("🖱️ Chuột và bút dùng chung công cụ hiện tại"));
}

void PenSettings::setPressureCurve(const QString& curve)
{
    // Unknown curves become "normal", whose label is "Vừa".
    const QString c = (curve == u"soft" || curve == u"firm") ? curve : QStringLiteral("normal");
    m_doc.mutableState().tools.stylusPressureCurve = c;
    m_store.setValue(QStringLiteral("brStylusCurve"), c);
    emit m_doc.toast(QStringLiteral("🖊 Độ nhạy lực nhấn bút: ") + curveLabel(c));
}

void PenSettings::penSeen(bool touchDevice)
{
    // m_penSeen belongs to this instance, so a new PenSettings reacts again. Only the desktop tip
    // is held back across instances, through its stored flag.
    if (m_penSeen)
        return;
    m_penSeen = true;
    if (touchDevice) {
        // Pen-only is turned on only when no brPenOnly value is stored at all; a stored "0" is a
        // choice and is kept. setPenOnly also stores "1" and shows its toast.
        if (!m_store.value(QStringLiteral("brPenOnly")))
            setPenOnly(true);
        return;
    }
    // The tip shows once per store, because the key is written before the toast.
    if (m_store.value(QStringLiteral("brPenDesktopTip")) == QStringLiteral("1"))
        return;
    m_store.setValue(QStringLiteral("brPenDesktopTip"), QStringLiteral("1"));
    emit m_doc.toast(QStringLiteral(
        "🖊 Đã nhận bút bảng vẽ — tuỳ chỉnh lực nhấn & vai trò chuột trong nút Cử chỉ & Bút"));
}

bool PenSettings::optionsLit() const
{
    const ToolSettings& s = m_doc.state().tools;
    return s.penOnly || s.touchGestures || s.mouseRoleWithPen != u"same";
}

QString PenSettings::curveLabel(const QString& curve)
{
    // Any value but soft or firm is labelled as normal.
    return curve == u"soft" ? QStringLiteral("Nhẹ") : curve == u"firm" ? QStringLiteral("Mạnh") : QStringLiteral("Vừa");
}

} // namespace brivo::board
