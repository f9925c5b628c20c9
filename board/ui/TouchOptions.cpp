/*
 * Builds the touch and stylus options popover as a column of rows. Each row is either an on/off
 * switch or a set of mutually exclusive choice buttons, under a title and a hint. A click writes
 * through a PenSettings setter, then refresh rereads the document's tool settings to set every
 * button, then onChanged runs if set. refresh also runs each time the popover opens, so changes
 * made elsewhere show. The first two switches are created only on a touch device.
 */
#include "board/ui/TouchOptions.h"

#include "board/model/BoardDocument.h"
#include "board/modes/PenSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace brivo::board {
namespace {

QWidget* textColumn(QWidget* parent, const QString& title, const QString& hint)
{
    auto* col = new QWidget(parent);
    auto* l = new QVBoxLayout(col);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* t = new QLabel(title, col);
    t->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* h = new QLabel(hint, col);
    // The hint's object name is shared with the footer, so both take the same style.
    h->setObjectName(QStringLiteral("popoverHint"));
    h->setWordWrap(true);
    l->addWidget(t);
    l->addWidget(h);
    return col;
}

} // namespace

TouchOptions::TouchOptions(BoardDocument& doc, PenSettings& settings, bool touchDevice, QWidget* owner)
    : Popover(QStringLiteral("popoverTouchOpts"), QStringLiteral("Bút bảng vẽ, Chuột & Cử chỉ"), owner), m_doc(doc),
      m_settings(settings)
{
    // A fixed width gives the wrapped hints a stable line length.
    setFixedWidth(420);
    // refresh walks only the switches that exist, so their absence needs no other handling.
    if (touchDevice) {
        addSwitch("optPenOnly", QStringLiteral("Chỉ viết bằng bút"),
                  QStringLiteral("Chống tì tay, 1 ngón kéo trang, 2 ngón phóng to"),
                  [this](bool on) { m_settings.setPenOnly(on); });
        addSwitch("optTouchGestures", QStringLiteral("Chạm 2 / 3 ngón"),
                  QStringLiteral("2 ngón chạm = Hoàn tác, 3 ngón chạm = Làm lại"),
                  [this](bool on) { m_settings.setTouchGestures(on); });
    }
    // The first string of each pair is the value stored and compared in refresh; the second is the
    // button text. m_roles receives value-to-button entries.
    addChoices(
        QStringLiteral("Vai trò chuột khi dùng bút"),
        QStringLiteral("Giữ bút để viết, dùng chuột để chọn hoặc kéo trang mà không cần đổi công cụ"),
        {{QStringLiteral("same"), QStringLiteral("Cùng công cụ")},
         {QStringLiteral("select"), QStringLiteral("Chọn / Kéo")},
         {QStringLiteral("pan"), QStringLiteral("Kéo trang")}},
        [this](const QString& r) { m_settings.setMouseRole(r); }, m_roles);
    addSwitch("optPrecisionCursor", QStringLiteral("Con trỏ chấm mảnh cho bút"),
              QStringLiteral("Rê bút dùng chấm mảnh không che ngòi; chuột giữ con trỏ đã chọn"),
              [this](bool on) { m_settings.setPrecisionCursor(on); });
    addSwitch("optStylusBarrel", QStringLiteral("Nút sườn / Đầu tẩy bút"),
              QStringLiteral("Nhấn hoặc lật đầu tẩy để chuyển nhanh Bút ↔ Tẩy"),
              [this](bool on) { m_settings.setBarrelEraser(on); });
    addSwitch("optStylusDynamics", QStringLiteral("Độ nhấn & Độ nghiêng"),
              QStringLiteral("Ngòi bút thanh đậm theo lực nhấn và góc nghiêng bút"),
              [this](bool on) { m_settings.setDynamics(on); });
    addChoices(
        QStringLiteral("Độ nhạy lực nhấn bút"), QStringLiteral("Chỉnh độ nhạy lực nhấn ngòi bút bảng vẽ"),
        {{QStringLiteral("soft"), QStringLiteral("Nhẹ")},
         {QStringLiteral("normal"), QStringLiteral("Vừa")},
         {QStringLiteral("firm"), QStringLiteral("Mạnh")}},
        [this](const QString& c) { m_settings.setPressureCurve(c); }, m_curves);
    addSwitch("optQuickPens", QStringLiteral("Thanh bút nhanh"), QStringLiteral("Hiện 4 ô bút/màu/cỡ nét chạm 1 phát trên bảng"),
              [this](bool on) { m_settings.setQuickPenBar(on); });
    auto* footer = new QLabel(
        QStringLiteral("Mẹo: Nhấn giữ 0.5 giây vào một ô trên thanh bút nhanh để lưu màu, kiểu bút và độ dày hiện tại."), this);
    footer->setObjectName(QStringLiteral("popoverHint"));
    footer->setWordWrap(true);
    body()->addWidget(footer);
    // The buttons are set from the document state each time the popover opens.
    connect(this, &Popover::opened, this, &TouchOptions::refresh);
}

QToolButton* TouchOptions::addSwitch(const char* id, const QString& title, const QString& hint, std::function<void(bool)> set)
{
    auto* row = new QWidget(this);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(textColumn(row, title, hint), 1);
    auto* b = new QToolButton(row);
    b->setObjectName(QString::fromLatin1(id));
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(52);
    // Qt toggles the checkable button on click, but refresh then overwrites its state with what
    // the settings now hold.
    connect(b, &QToolButton::clicked, this, [this, set = std::move(set)](bool on) {
        set(on);
        refresh();
        if (onChanged)
            onChanged();
    });
    l->addWidget(b);
    body()->addWidget(row);
    // The id must match a key in refresh's table; an unmatched id finds no value there and shows
    // as off.
    m_switches.insert(QString::fromLatin1(id), b);
    return b;
}

// The choice buttons share no button group; exclusivity comes from refresh checking only the
// button whose value equals the stored setting. A click on the checked button first unchecks it,
// then refresh checks it again.
void TouchOptions::addChoices(const QString& title, const QString& hint, const QList<QPair<QString, QString>>& choices,
                              std::function<void(const QString&)> set, QHash<QString, QToolButton*>& into)
{
    body()->addWidget(textColumn(this, title, hint));
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (const auto& [value, label] : choices) {
        auto* b = new QToolButton(this);
        b->setText(label);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        // A copy held by the lambda, so the choices list can go away after construction.
        const QString v = value;
        connect(b, &QToolButton::clicked, this, [this, set, v] {
            set(v);
            refresh();
            if (onChanged)
                onChanged();
        });
        row->addWidget(b);
        // A repeated value would replace the earlier button in the hash.
        into.insert(value, b);
    }
    row->addStretch();
    body()->addLayout(row);
}

void TouchOptions::refresh()
{
    const ToolSettings& s = m_doc.state().tools;
    const QHash<QString, bool> values{{QStringLiteral("optPenOnly"), s.penOnly},
                                      {QStringLiteral("optTouchGestures"), s.touchGestures},
                                      {QStringLiteral("optPrecisionCursor"), s.penPrecisionCursor},
                                      {QStringLiteral("optStylusBarrel"), s.stylusBarrelEraser},
                                      {QStringLiteral("optStylusDynamics"), s.stylusDynamics},
                                      {QStringLiteral("optQuickPens"), s.showQuickPens}};
    for (auto it = m_switches.begin(); it != m_switches.end(); ++it) {
        // A key missing from the table reads as false.
        const bool on = values.value(it.key());
        it.value()->setChecked(on);
        it.value()->setText(on ? QStringLiteral("Bật") : QStringLiteral("Tắt"));
    }
    for (auto it = m_roles.begin(); it != m_roles.end(); ++it)
        it.value()->setChecked(it.key() == s.mouseRoleWithPen);
    for (auto it = m_curves.begin(); it != m_curves.end(); ++it)
        it.value()->setChecked(it.key() == s.stylusPressureCurve);
}

} // namespace brivo::board
