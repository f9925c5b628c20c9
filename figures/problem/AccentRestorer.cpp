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
    u"đường", u"tròn", u"bán", u"kính", u"vòng",  u"tam",   u"tâm",   u"thang", u"thẳng", u"giác", u"tứ",   u"góc",  u"cạnh",
    u"đoạn",  u"hình", u"chữ", u"nhật", u"vuông", u"cân",   u"nhọn",  u"đều",   u"thoi",  u"bình", u"hành", u"dây",  u"cung",
    u"điểm",  u"tia",  u"nửa", u"tiếp", u"tuyến", u"nội",   u"ngoại", u"xúc",   u"trung", u"trực", u"cao",  u"phân", u"chiếu",
    u"đối",   u"xứng", u"cho", u"gọi",  u"vẽ",    u"kẻ",    u"lấy",   u"qua",   u"cắt",   u"trên", u"dưới", u"đến",  u"song",
    u"với",   u"của",  u"và",  u"là",   u"có",    u"nằm",   u"thuộc", u"tại",   u"một",   u"hai",  u"ba",   u"các",  u"lần",
    u"lượt",  u"thứ",  u"bất", u"kì",   u"kỳ",    u"trong", u"ngoài", u"lên",   u"xuống",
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

// An unaccented word and its neighbours, folded; `nameBefore`/`nameAfter` when a neighbour is a
// point name.
struct Neighbours {
    QString key, before, after, afterNext;
    bool nameBefore = false, nameAfter = false;
};

// Words read one way next to a given word: {word, neighbour before (or empty), neighbour after
// (or empty), accented form}.
struct PairRule {
    const char16_t* key;
    const char16_t* before;
    const char16_t* after;
    const char16_t* accented;
};

constexpr PairRule kPairRules[] = {
    // "cat tuyen" is a secant ("cát tuyến"), not "cắt tuyến".
    {u"cat", u"", u"tuyen", u"cát"},
    // Arcs and bases: "cung nho AB", "cung lon AB", "day nho AB", "cung AB khong chua C".
    {u"nho", u"cung", u"", u"nhỏ"},
    {u"lon", u"cung", u"", u"lớn"},
    {u"nho", u"day", u"", u"nhỏ"},
    {u"lon", u"day", u"", u"lớn"},
    {u"khong", u"", u"chua", u"không"},
    {u"chua", u"khong", u"", u"chứa"},
    {u"chua", u"cung", u"", u"chứa"},
    // A trapezoid's bases ("hai day", "day nho", "canh day") are "đáy"; elsewhere "dây" (a chord).
    {u"day", u"", u"nho", u"đáy"},
    {u"day", u"", u"lon", u"đáy"},
    {u"day", u"hai", u"", u"đáy"},
    {u"day", u"canh", u"", u"đáy"},
    // "A nam giua M va B", "diem chinh giua cung", "thang hang", "dong quy", "khong di qua".
    {u"giua", u"nam", u"", u"giữa"},
    {u"giua", u"chinh", u"", u"giữa"},
    {u"chinh", u"", u"giua", u"chính"},
    {u"hang", u"thang", u"", u"hàng"},
    {u"dong", u"", u"quy", u"đồng"},
    {u"di", u"", u"qua", u"đi"},
    {u"khong", u"", u"di", u"không"},
    // "keo dai BA ve phia A": extending a segment beyond an end.
    {u"keo", u"", u"dai", u"kéo"},
    {u"dai", u"keo", u"", u"dài"},
    {u"ve", u"", u"phia", u"về"},
    {u"phia", u"ve", u"", u"phía"},
    // "ban kinh bang 3 cm", "hai canh bang nhau".
    {u"bang", u"kinh", u"", u"bằng"},
    {u"bang", u"", u"nhau", u"bằng"},
};

QString pairForm(const Neighbours& n)
{
    for (const PairRule& r : kPairRules) {
        if (n.key != r.key)
            continue;
        if ((*r.before && n.before == r.before) || (*r.after && n.after == r.after))
            return QString::fromUtf16(r.accented);
    }
    return {};
}

// Words read by the point names around them: "AB bang 6 cm", "cat BC o D", "C khac A va B".
QString nameContextForm(const Neighbours& n)
{
    if (n.key == u"bang" && n.nameBefore)
        return QStringLiteral("bằng");
    if (n.key == u"o" && n.nameAfter && (n.nameBefore || n.before == u"nhau"))
        return QStringLiteral("ở");
    if (n.key == u"khac" && n.nameBefore && n.nameAfter)
        return QStringLiteral("khác");
    return {};
}

// The accented form of an unaccented lower-case word given its neighbours, or empty.
QString contextualForm(const Neighbours& n)
{
    const QString& key = n.key;
    if (key == u"tam")
        return n.after == u"giac" ? QStringLiteral("tam") : QStringLiteral("tâm");
    if (key == u"thang")
        return n.before == u"hinh" ? QStringLiteral("thang") : QStringLiteral("thẳng");
    if (key == u"ngoai")
        return n.after == u"tiep" ? QStringLiteral("ngoại") : QStringLiteral("ngoài");
    if (key == u"chu")
        return (n.before == u"hinh" || n.after == u"nhat") ? QStringLiteral("chữ") : QString();
    // "tu" is "tứ" only in "tứ giác"/"tứ diện": elsewhere it is the construction word "từ".
    if (key == u"tu")
        return (n.after == u"giac" || n.after == u"dien") ? QStringLiteral("tứ") : QStringLiteral("từ");
    // "trong tam" is a centroid ("trọng tâm"), "trong tam giac" is inside a triangle.
    if (key == u"trong" && n.after == u"tam" && n.afterNext != u"giac")
        return QStringLiteral("trọng");
    QString form = pairForm(n);
    if (form.isEmpty())
        form = nameContextForm(n);
    return form.isEmpty() ? vocabulary().value(key) : form;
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
    // Built by appending: replacing in place would move the rest of the text at every word
    // whose accented form differs in length.
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (isPointName(t.text) || hasVietnameseMarks(t.text))
            continue;
        Neighbours n{t.key, {}, {}, {}};
        if (i > 0) {
            n.before = tokens[i - 1].key;
            n.nameBefore = isPointName(tokens[i - 1].text);
        }
        if (i + 1 < tokens.size()) {
            n.after = tokens[i + 1].key;
            n.nameAfter = isPointName(tokens[i + 1].text);
        }
        if (i + 2 < tokens.size())
            n.afterNext = tokens[i + 2].key;
        QString accented = contextualForm(n);
        if (accented.isEmpty() && options.correctMisspellings)
            accented = nearestWord(t.key);
        else if (foldVietnamese(accented) != t.key)
            continue;
        if (accented.isEmpty())
            continue;
        out += QStringView(text).mid(copied, t.start - copied);
        out += withCaseOf(t.text, accented);
        copied = t.start + t.length;
    }
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace brivo::figures::problem
