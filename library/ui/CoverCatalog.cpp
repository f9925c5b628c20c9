/*
 * Holds the static tables of cover designs with their picker names, the blank-tile colours and the
 * folder accent colours. proposedCover cycles through the designed covers and skips "none".
 */
#include "library/ui/CoverCatalog.h"

#include <QHash>

namespace brivo::library {

const std::vector<CoverDesign>& coverDesigns()
{
    // The order is used elsewhere: index 0 is "none", which proposedCover skips and the picker can
    // hide, and the rest give the picker's row order.
    static const std::vector<CoverDesign> designs{
        {"none", QStringLiteral("Trang 1")},     {"br", QStringLiteral("Brivo vàng")},    {"forest", QStringLiteral("Xanh rừng")},
        {"ocean", QStringLiteral("Xanh biển")},  {"cherry", QStringLiteral("Đỏ cherry")}, {"grape", QStringLiteral("Tím")},
        {"kraft", QStringLiteral("Giấy kraft")}, {"math", QStringLiteral("Toán học")},    {"galaxy", QStringLiteral("Thiên hà")},
        {"pastel", QStringLiteral("Pastel")},    {"chalk", QStringLiteral("Bảng phấn")},  {"mint", QStringLiteral("Bạc hà")},
    };
    return designs;
}

QString proposedCover(int n)
{
    // designed is 11. n=0 gives index 1 ("br"), n=11 gives "br" again, and n=12 gives "forest".
    const int designed = int(coverDesigns().size()) - 1;
    return QString::fromLatin1(coverDesigns()[size_t(n % designed + 1)].key);
}

QColor blankCoverColor(int indexPosition)
{
    static const char* const colors[] = {"#2f6150", "#e7b94c", "#3a6ea5", "#c0504d", "#7b5ea7", "#2e8b8b", "#d9822b", "#4a5560"};
    // The double modulo keeps the index within 0..7 for negative positions as well: -1 gives 7.
    return QColor(QLatin1String(colors[((indexPosition % 8) + 8) % 8]));
}

QColor folderAccent(const QString& cover)
{
    static const QHash<QString, QString> accents{
        {"br", "#f6c344"},     {"forest", "#1f5c4a"}, {"ocean", "#2563eb"}, {"cherry", "#e11d48"},
        {"grape", "#8b5cf6"},  {"kraft", "#c49a6c"},  {"math", "#17624f"},  {"galaxy", "#4c1d95"},
        {"pastel", "#ec4899"}, {"chalk", "#2f4f43"},  {"mint", "#0d9488"},
    };
    // An unknown key, "none" included, gets the same colour as the "math" accent.
    return QColor(accents.value(cover, QStringLiteral("#17624f")));
}

} // namespace brivo::library
