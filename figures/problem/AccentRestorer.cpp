#include "figures/problem/AccentRestorer.h"

#include "figures/problem/VietnameseFold.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cstdlib>

namespace brivo::figures::problem {
namespace {

// The geometry vocabulary; when two words share an unaccented form the earlier one wins.
constexpr const char16_t* kVocabulary[] = {
    u"đường", u"tròn", u"bán", u"kính", u"vòng", u"tam", u"tâm", u"thang", u"thẳng", u"giác",
    u"tứ", u"góc", u"cạnh", u"đoạn", u"hình", u"chữ", u"nhật", u"vuông", u"cân", u"nhọn",
    u"đều", u"thoi", u"bình", u"hành", u"dây", u"cung", u"điểm", u"tia", u"nửa", u"tiếp",
    u"tuyến", u"nội", u"ngoại", u"xúc", u"trung", u"trực", u"cao", u"phân", u"chiếu", u"đối",
    u"xứng", u"cho", u"gọi", u"vẽ", u"kẻ", u"lấy", u"qua", u"cắt", u"trên", u"dưới",
    u"đến", u"song", u"với", u"của", u"và", u"là", u"có", u"nằm", u"thuộc", u"tại",
    u"một", u"hai", u"ba", u"các", u"lần", u"lượt", u"thứ", u"bất", u"kì", u"kỳ",
    u"trong", u"ngoài", u"lên", u"xuống",
};

const QHash<QString, QString>& vocabulary()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const char16_t* w : kVocabulary) {
            const QString word = QString::fromUtf16(w);
            const QString key = foldVietnamese(word);
            if (!t.contains(key))
                t.insert(key, word);
        }
        return t;
    }();
    return table;
}

bool isPointName(const QString& word)
{
    if (word.size() > 4)
        return false;
    for (const QChar c : word)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

// The accented form of `key` (an unaccented lower-case word) given its neighbours, or empty.
QString contextualForm(const QString& key, const QString& before, const QString& after)
{
    if (key == u"tam")
        return after == u"giac" ? QStringLiteral("tam") : QStringLiteral("tâm");
    if (key == u"thang")
        return before == u"hinh" ? QStringLiteral("thang") : QStringLiteral("thẳng");
    if (key == u"ngoai")
        return after == u"tiep" ? QStringLiteral("ngoại") : QStringLiteral("ngoài");
    if (key == u"chu")
        return (before == u"hinh" || after == u"nhat") ? QStringLiteral("chữ") : QString();
    // "tu" is "tứ" only in "tứ giác"/"tứ diện": elsewhere it is the construction word "từ".
    if (key == u"tu")
        return (after == u"giac" || after == u"dien") ? QStringLiteral("tứ") : QStringLiteral("từ");
    // "cat tuyen" is a secant ("cát tuyến"), not "cắt tuyến".
    if (key == u"cat" && after == u"tuyen")
        return QStringLiteral("cát");
    // Arcs: "cung nho AB", "cung lon AB", "cung AB khong chua C".
    if (before == u"cung" && (key == u"nho" || key == u"lon"))
        return key == u"nho" ? QStringLiteral("nhỏ") : QStringLiteral("lớn");
    if (key == u"khong" && after == u"chua")
        return QStringLiteral("không");
    if (key == u"chua" && (before == u"khong" || before == u"cung"))
        return QStringLiteral("chứa");
    // Notes on points: "(A nam giua M va B)".
    if (key == u"giua" && before == u"nam")
        return QStringLiteral("giữa");
    return vocabulary().value(key);
}

// True when a and b differ by one inserted, removed or replaced letter.
bool oneEditApart(const QString& a, const QString& b)
{
    const qsizetype la = a.size(), lb = b.size();
    if (std::abs(la - lb) > 1 || a == b)
        return false;
    qsizetype i = 0;
    while (i < la && i < lb && a[i] == b[i])
        ++i;
    if (la == lb)
        return QStringView(a).mid(i + 1) == QStringView(b).mid(i + 1);
    return la > lb ? QStringView(a).mid(i + 1) == QStringView(b).mid(i) : QStringView(a).mid(i) == QStringView(b).mid(i + 1);
}

// The vocabulary word one edit away from `key`, when there is exactly one such word.
QString nearestWord(const QString& key)
{
    constexpr qsizetype kMinLetters = 4;
    if (key.size() < kMinLetters)
        return {};
    QString found;
    for (auto it = vocabulary().begin(); it != vocabulary().end(); ++it) {
        if (!oneEditApart(key, it.key()))
            continue;
        if (!found.isEmpty())
            return {};
        found = it.value();
    }
    return found;
}

QString withCaseOf(const QString& original, QString accented)
{
    if (!original.isEmpty() && original.front().isUpper() && !accented.isEmpty())
        accented[0] = accented[0].toUpper();
    return accented;
}

} // namespace

QString restoreAccents(const QString& text, AccentOptions options)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}+"), QRegularExpression::UseUnicodePropertiesOption);
    struct Token {
        qsizetype start, length;
        QString text, key;
    };
    std::vector<Token> tokens;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        tokens.push_back({m.capturedStart(), m.capturedLength(), m.captured(), foldVietnamese(m.captured())});
    }
    QString out = text;
    for (size_t i = tokens.size(); i-- > 0;) {
        const Token& t = tokens[i];
        if (isPointName(t.text) || hasVietnameseMarks(t.text))
            continue;
        const QString before = i > 0 ? tokens[i - 1].key : QString();
        const QString after = i + 1 < tokens.size() ? tokens[i + 1].key : QString();
        QString accented = contextualForm(t.key, before, after);
        // "(C khac A va B)": a point said to differ from others.
        if (t.key == u"khac" && i > 0 && i + 1 < tokens.size() && isPointName(tokens[i - 1].text)
            && isPointName(tokens[i + 1].text))
            accented = QStringLiteral("khác");
        if (accented.isEmpty() && options.correctMisspellings)
            accented = nearestWord(t.key);
        else if (foldVietnamese(accented) != t.key)
            continue;
        if (accented.isEmpty())
            continue;
        out.replace(t.start, t.length, withCaseOf(t.text, accented));
    }
    return out;
}

} // namespace brivo::figures::problem
