// The catalogue of dynamic shapes: id, display name and category (plane or solid).
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace brivo::figures {

struct CatalogEntry {
    const char* id;
    const char* name; // UTF-8, shown in the picking toast and the popovers
    bool solid;       // category "3d"

    QString displayName() const { return QString::fromUtf8(name); }
    QString idString() const { return QString::fromLatin1(id); }
};

const std::vector<CatalogEntry>& shapeCatalog();
const CatalogEntry* findCatalogEntry(QStringView id);

// "Đã chọn {name} — Kéo chuột trên trang vở để vẽ!"
QString shapePickedToast(QStringView id);

bool isRevolutionSolid(QStringView subtype); // cylinder, cone, sphere
bool isSegmentShape(QStringView subtype);    // line, arrow
bool isRoundShape(QStringView subtype);      // circle, ellipse

} // namespace brivo::figures
