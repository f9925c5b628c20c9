// The catalogue table of the 22 dynamic shapes.
#include "figures/dynamic/ShapeCatalog.h"

namespace brivo::figures {

// Builds the table once, on the first call, as a function-local static and returns a reference
// that stays valid for the rest of the program. The first 12 entries are plane shapes with the
// solid flag false; the last 10 are solids with the flag true.
const std::vector<CatalogEntry>& shapeCatalog()
{
    static const std::vector<CatalogEntry> table{
        {"line", "Đoạn thẳng AB", false},
        {"arrow", "Vector / Tia mũi tên", false},
        {"triangle", "Tam giác ABC (kéo đỉnh tự do)", false},
        {"right_triangle", "Tam giác vuông", false},
        {"isosceles_triangle", "Tam giác cân", false},
        {"rect", "Hình chữ nhật ABCD", false},
        {"square", "Hình vuông ABCD", false},
        {"parallelogram", "Hình bình hành ABCD", false},
        {"trapezoid", "Hình thang ABCD", false},
        {"rhombus", "Hình thoi ABCD", false},
        {"circle", "Đường tròn (O; R)", false},
        {"ellipse", "Hình Elip", false},
        {"pyramid_tri", "Chóp tam giác S.ABC", true},
        {"pyramid_tri_sa", "Chóp S.ABC (SA ⊥ đáy)", true},
        {"pyramid_quad_reg", "Chóp tứ giác đều S.ABCD", true},
        {"pyramid_quad_sa", "Chóp S.ABCD (SA ⊥ đáy)", true},
        {"box_3d", "Hình hộp ABCD.A'B'C'D'", true},
        {"cube_3d", "Hình lập phương", true},
        {"prism_tri", "Lăng trụ đứng ABC.A'B'C'", true},
        {"cylinder", "Hình trụ tròn xoay", true},
        {"cone", "Hình nón tròn xoay", true},
        {"sphere", "Mặt cầu tâm O", true},
    };
    return table;
}

const CatalogEntry* findCatalogEntry(QStringView id)
{
    // Linear scan over the 22 entries comparing the view with each Latin-1 id. The first match
    // wins, and the returned pointer points into the static table.
    for (const CatalogEntry& e : shapeCatalog()) {
        if (id == QLatin1String(e.id))
            return &e;
    }
    // Unknown or empty ids give nullptr, so callers must check before dereferencing.
    return nullptr;
}

QString shapePickedToast(QStringView id)
{
    const CatalogEntry* e = findCatalogEntry(id);
    // An id that is not in the catalogue still yields a toast, with the raw id standing in for the
    // display name.
    const QString name = e ? e->displayName() : id.toString();
    return QStringLiteral("Đã chọn ") + name + QStringLiteral(" — Kéo chuột trên trang vở để vẽ!");
}

bool isRevolutionSolid(QStringView s)
{
    // These predicates test the subtype string itself, not the catalogue's solid flag, so they
    // also work for subtypes that are not in the table.
    return s == u"cylinder" || s == u"cone" || s == u"sphere";
}

bool isSegmentShape(QStringView s)
{
    return s == u"line" || s == u"arrow";
}

bool isRoundShape(QStringView s)
{
    return s == u"circle" || s == u"ellipse";
}

} // namespace brivo::figures
