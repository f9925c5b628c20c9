/*
 * Shows the catalogue's cover designs as icons drawn with the shared cover painters, with the
 * design key stored under Qt::UserRole on each row. setCurrentKey and currentKey translate between
 * rows and keys. CoverPreview keeps a key, name and subject and repaints them as a folder face or
 * a book cover.
 */
#include "library/ui/CoverPicker.h"

#include "library/ui/CoverCatalog.h"

#include <QPainter>

namespace brivo::library {

CoverPicker::CoverPicker(bool withPageCover, bool folderFaces, QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setIconSize(QSize(50, 70));
    setGridSize(QSize(76, 100));
    setMinimumHeight(210);
    // Rows follow the catalogue's order, but "none" can be skipped, so row numbers differ from
    // catalogue indices; keys travel through Qt::UserRole.
    for (const CoverDesign& d : coverDesigns()) {
        const QString key = QString::fromLatin1(d.key);
        if (key == u"none" && !withPageCover)
            continue;
        // The transparent fill keeps the area outside the rounded or folder-shaped clip
        // see-through.
        QPixmap icon(50, 70);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        if (folderFaces)
            paintFolderFace(p, QRectF(0, 0, 50, 70), key, {}, {});
        else if (key == u"none")
            paintCover(p, QRectF(0, 0, 50, 70), {CoverSpec::Kind::Blank, {}, QStringLiteral("1"), {}, {}, QColor("#94a3b8")});
        else
            paintCover(p, QRectF(0, 0, 50, 70), {CoverSpec::Kind::Designed, key, {}, {}, {}, {}});
        // The painter must end before the pixmap is copied into the icon.
        p.end();
        auto* item = new QListWidgetItem(QIcon(icon), d.name, this);
        item->setData(Qt::UserRole, key);
    }
}

void CoverPicker::setCurrentKey(const QString& key)
{
    // If no row has the key, the selection stays as it was.
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toString() == key)
            setCurrentRow(i);
}

QString CoverPicker::currentKey() const
{
    // With no current row, the picker answers "br".
    return currentItem() ? currentItem()->data(Qt::UserRole).toString() : QStringLiteral("br");
}

CoverPreview::CoverPreview(bool folderFace, QWidget* parent) : QWidget(parent), m_folder(folderFace)
{
    setFixedSize(120, 168);
}

// Unlike QWidget::show, this only stores the values and schedules a repaint.
void CoverPreview::show(const QString& key, const QString& name, const QString& subject)
{
    m_key = key;
    m_name = name;
    m_subject = subject;
    update();
}

void CoverPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = rect();
    if (m_folder) {
        // In folder mode, the top 20 px are left empty, the subject becomes the face's note and
        // the name goes in the bold bottom line.
        paintFolderFace(p, r.adjusted(0, 20, 0, 0), m_key, m_subject, m_name);
    } else if (m_key == u"none") {
        // "none" means page 1 is the cover, which is not available here, so a dashed outline with
        // a caption is drawn instead.
        p.setPen(QPen(QColor("#94a3b8"), 1, Qt::DashLine));
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
        p.drawText(r.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Bìa là trang 1 của vở"));
    } else {
        paintCover(p, r, {CoverSpec::Kind::Designed, m_key, m_name, m_subject, {}, {}});
    }
}

} // namespace brivo::library
