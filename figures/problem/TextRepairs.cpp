#include "figures/problem/TextRepairs.h"

#include <QHash>

namespace brivo::figures::problem {
namespace {

struct RepairRow {
    const char16_t* pattern;
    const char16_t* replacement;
};

// LaTeX commands reduced to plain text, in order.
constexpr RepairRow kLatexRows[] = {
    {u"\\$\\$([^$]*)\\$\\$", u"\\1"},
    {u"\\$([^$]*)\\$", u"\\1"},
    {u"\\\\[dt]?frac\\{([^{}]*)\\}\\{([^{}]*)\\}", u"\\1/\\2"},
    {u"\\\\[dt]?frac\\{([^{}]*)\\}\\{([^{}]*)\\}", u"\\1/\\2"},
    {u"\\\\sqrt\\{([^{}]*)\\}", u"√\\1"},
    {u"\\\\(?:triangle|Delta|vartriangle)\\s*\\{\\s*([A-Z][^{}]*?)\\s*\\}", u"tam giác \\1"},
    {u"\\\\(?:triangle|Delta|vartriangle)\\s*(?=[A-Z])", u"tam giác "},
    {u"\\\\(?:widehat|hat)\\s*\\{\\s*([A-Z]{1,3})\\s*\\}", u"góc \\1"},
    {u"\\\\angle\\s*(?:\\{\\s*([A-Z]{1,3})\\s*\\}|([A-Z]{1,3}))", u"góc \\1\\2"},
    {u"\\\\(?:overrightarrow|vec)\\{\\s*([A-Za-z]{1,3}|0)\\s*\\}", u"vectơ \\1"},
    {u"\\^\\s*\\{?\\s*\\\\circ\\s*\\}?", u"°"},
    // "60^0", "60^{o}": a degree sign typed as a superscript zero or o after a number.
    {u"(?<=\\d)\\s*\\^\\s*(?:\\{\\s*[o0]\\s*\\}|[o0])(?![0-9A-Za-z])", u"°"},
    {u"\\\\perp\\b", u"⊥"},
    {u"\\\\(?:parallel|\\|)", u"//"},
    {u"\\\\cap\\b", u"∩"},
    {u"\\\\in\\b", u"∈"},
    {u"\\\\(?:neq|ne)\\b", u"≠"},
    {u"\\\\cdot\\b", u"·"},
    {u"\\\\[,;!: ]", u" "},
    {u"(?i:góc)\\s+(?i:góc)\\b", u"góc"},
    {u"(?i:vectơ)\\s+(?i:vectơ)\\b", u"vectơ"},
    {u"(?<=[A-Za-z])_\\{(\\d+)\\}", u"\\1"},
    {u"(?<=[A-Za-z])_(\\d+)", u"\\1"},
    {u"\\\\text\\{([^{}]*)\\}", u"\\1"},
    {u"\\\\left|\\\\right", u""},
};

// Symbols, doubled words, misspellings, names, punctuation in lists and circle names, in the
// order they apply. Point names are capitals with an optional digit and primes.
constexpr RepairRow kSymbolRows[] = {
    // --- symbols
    {u"[Δ∆△]\\s*(?=[A-Z])", u"tam giác "},
    {u"[◊▱□]\\s*(?=[A-Z])", u"tứ giác "},
    // A triangle sign read by OCR as a capital A: "Cho AABC vuông tại A" (a name never repeats a vertex).
    {u"\\b((?i:cho|xét|của)\\s+)A(A[A-Z]{2})(?![\\pL0-9'])", u"\\1tam giác \\2"},
    {u"∥", u"//"},
    {u"\\x{0338}\\s*=", u"≠"},
    {u"[’′ʹʼ´`‘]", u"'"},
    {u"(?<=[A-Z]) +'", u"'"},
    // A stray root sign; a root of a number or of a letter ("a√2", "√a") is kept.
    {u"√(?![\\d(a-zA-Z])", u""},
    {u"(?<![\\pL0-9'])Ö(?![\\pL0-9'])", u"O"},
    // "tiếp tuyến MA.MB": two tangents, not a product.
    {u"(\\btiếp tuyến\\s+[A-Z]'?[A-Z]'?)\\.(?=[A-Z]'?[A-Z]'?(?![\\pL0-9'.]))", u"\\1, "},
    // The product may end a sentence: "AB² = BH.BC."
    {u"(?<![\\pL0-9'.])([A-Z]'?[A-Z]'?)\\.([A-Z]'?[A-Z]'?)(?![\\pL0-9']|\\.[\\pL0-9'])", u"\\1·\\2"},
    // --- repeated words
    {u"(?i:tam giác)\\s+(?:(nhọn|vuông|cân|đều|tù)\\s+)?(?i:tam giác)\\s+(?=[A-Z]{3}\\b)", u"tam giác \\1 "},
    {u"\\b(của|và|trong|cắt)\\s+\\1\\b", u"\\1"},
    // --- misspellings
    {u"\\bcùa\\b", u"của"},
    {u"\\bluợt\\b", u"lượt"},
    {u"\\bkéo dai\\b", u"kéo dài"},
    {u"\\b([Đđ])iếm\\b", u"\\1iểm"},
    {u"\\bđườmg\\b", u"đường"},
    // Tone and vowel marks typed on the wrong letter: "đuờng", "đưòng", "điẻm", "điễm", "tiêp".
    {u"\\b([Đđ])(?:uờ|ưò|uơ)ng\\b", u"\\1ường"},
    {u"\\b([Đđ])i(?:ẻ|ễ|ê)m\\b", u"\\1iểm"},
    {u"\\b([Tt])iêp\\b", u"\\1iếp"},
    {u"\\bđườn kính\\b", u"đường kính"},
    {u"\\bđtròn\\b", u"đường tròn"},
    {u"\\bdối xứng\\b", u"đối xứng"},
    {u"\\btiếp tuyên\\b", u"tiếp tuyến"},
    {u"\\btaij\\b", u"tại"},
    // English OCR of Vietnamese: "dudng tron", "M 1a trung điểm".
    {u"\\b([Dd])udng\\b", u"đường"},
    {u"(?<=[A-Z]) 1a (?=\\pL)", u" là "},
    {u"\\bcac(?= đường)", u"các"},
    {u"\\blan lượt\\b", u"lần lượt"},
    {u"\\bPhan giác\\b", u"Phân giác"},
    // Read after the accents are restored, which makes "tam" before "gidc" a "tâm".
    {u"\\bt[aâ]m gidc\\b", u"tam giác"},
    {u"\\bcổ định\\b|\\bcố dịnh\\b", u"cố định"},
    {u"\\bDiểm(?= [A-Z])", u"Điểm"},
    {u"\\bcất(?=\\s+(?:\\(|[A-Z]|[a-z][0-9']?(?![\\pL])|đường|tia|cạnh|các|hai|nhau))", u"cắt"},
    {u"\\bcắ tt\\b", u"cắt tiếp tuyến"},
    {u"\\bcác tuyến(?= [A-Z])", u"cát tuyến"},
    {u"\\bVòng tròn\\b", u"Đường tròn"},
    {u"\\bvòng tròn\\b", u"đường tròn"},
    {u"\\btrung điển\\b", u"trung điểm"},
    {u"\\b([Hh])ình hành(?= [A-Z]{4}(?![\\pL0-9']))", u"\\1ình bình hành"},
    {u"\\b(cắt nhau|lần lượt|theo thứ tự) tai(?= [A-Z])", u"\\1 tại"},
    {u"\\b((?:vuông góc|tiếp xúc)(?: với)? (?:đường thẳng |cạnh |tia )?(?:[A-Z][0-9']*[A-Z][0-9']*|[a-z][0-9']?)) tai(?= [A-Z])",
     u"\\1 tại"},
    {u"\\b(lần lượt|theo thứ tự) lại(?= [A-Z])", u"\\1 tại"},
    {u"(?<=[A-Z]) la (?=điểm|trung|hình|tâm|đường|giao|tiếp)", u" là "},
    {u"(?<=[A-Z]) cat (?=[A-Z][0-9']*[A-Z][0-9']* (?:tại|ở)\\b)", u" cắt "},
    {u"\\b((?i:tam giác) [A-Z]{3}) can(?= (?:tại|ở) [A-Z]\\b)", u"\\1 cân"},
    {u"\\b(Hai|2|Các|các|là|Kẻ|kẻ|Vẽ|vẽ) tt(?= [A-Z])", u"\\1 tiếp tuyến"},
    {u"\\b(cắt [A-Z][0-9']*[A-Z][0-9']*) 6(?= [A-Z](?![\\pL0-9']))", u"\\1 ở"},
    {u"\\b(tại [A-Z][0-9']*)va(?= [A-Z])", u"\\1 và"},
    // --- names
    // "vuông góc với AB tại điểm H nằm giữa A và O": the order said as a note, the way it is read.
    {u"\\b(tại|ở) (?:điểm )?([A-Z][0-9]?'*) nằm giữa (?:hai điểm )?([A-Z][0-9]?'*) và ([A-Z][0-9]?'*)(?![\\pL0-9'])",
     u"\\1 \\2 (\\2 nằm giữa \\3 và \\4)"},
    // "AB dài 8 cm", "AB có độ dài bằng 8 cm": a length given in words.
    {u"(?<![\\pL0-9'])([A-Z]'?[A-Z]'?)\\s+(?:dài|có độ "
     u"dài(?:\\s+bằng)?|bằng)\\s+(?=\\d+(?:[.,]\\d+)?\\s*(?:cm|dm|mm|m|km)(?![\\pL0-9]))",
     u"\\1 = "},
    {u"\\b([Nn]ối) ([A-Z][0-9']*) với ([A-Z][0-9']*)(?![\\pL0-9'])", u"\\1 \\2\\3"},
    {u"\\b([Ll]ấy) để(?= [A-Z])", u"\\1 điểm"},
    // "Trên d lấy điểm B khác H": the point is taken apart from H, as it is drawn anyway.
    {u"\\b([Ll]ấy (?:điểm )?[A-Z][0-9]?'*) khác (?:điểm )?[A-Z][0-9]?'*(?:(?:,| và) [A-Z][0-9]?'*)*(?![\\pL0-9'])", u"\\1"},
    {u"\\b((?i:tam giác|góc)) ([A-Z]{2}) ([A-Z])(?![\\pL0-9'])", u"\\1 \\2\\3"},
    {u"\\b((?i:tam giác|góc)) ([A-Z]) ([A-Z]{2})(?![\\pL0-9'])", u"\\1 \\2\\3"},
    {u"(?i:\\b(kẻ|vẽ|hạ|dựng)) ([A-Z][A-Z]) L ([A-Z][A-Z])\\b", u"\\1 \\2 ⊥ \\3"},
    {u"\\b([A-Z][A-Z]) N ([A-Z][A-Z])\\b", u"\\1 ∩ \\2"},
    {u"(?<![\\pL0-9'])([A-Z][0-9']*[A-Z][0-9']*)n\\s*([A-Z][0-9']*[A-Z][0-9']*)(?=\\s*=\\s*\\{)", u"\\1 ∩ \\2"},
    // A degree value written with a trailing zero for the sign, only after a one- or
    // three-letter name and never before a unit ("AB = 600 m" is a length); a three-letter
    // name that opens a parenthesis is an angle.
    {u"\\(\\s*([A-Z]{3})\\s*=\\s*(90|60|45|30|120|135|150)0(?!\\d|[.,]\\d|\\s*[a-zA-Zµ°])", u"(∠\\1 = \\2°"},
    {u"(?<![A-Za-z∠])((?:góc\\s+)?(?:[A-Z]|[A-Z]{3}))\\s*=\\s*(90|60|45|30|120|135|150)0(?!\\d|[.,]\\d|\\s*[a-zA-Zµ°])",
     u"\\1 = \\2°"},
    // "(O; 7 cắt …": the closing "R)" of a circle read as a 7.
    {u"(\\(\\s*[A-Z][0-9']*\\s*;\\s*)7(?=\\s+(?:cắt|có|đi|tiếp|nội|ngoại|nằm|lấy|kẻ|vẽ|gọi|dựng|chứa|là)\\b)", u"\\1R)"},
    {u"\\bbán kính ([A-Z]{2})\\s*=\\s*2R\\b", u"đường kính \\1 = 2R"},
    {u"\\b1/2\\s*(?:nửa\\s*)?(?=\\(|đường tròn)", u"nửa "},
    {u"\\bđường tròn tam(?= \\(?[A-Z])", u"đường tròn tâm"},
    {u"\\bđường tròn tâm \\(([A-Z][0-9']*)\\)", u"đường tròn (\\1)"},
    {u"\\b([Nn])ửa đường tròn đường tâm\\b", u"\\1ửa đường tròn tâm"},
    {u"\\btrên tại(?= [A-Z][a-z](?![\\pL0-9']))", u"trên tia"},
    {u"\\(\\s*([A-Z][0-9']*)\\s*;\\s*([^()]{1,12}?)\\s*\\)", u"(\\1; \\2)"},
    {u"\\(\\s*([A-Z][0-9']*)\\s*\\)", u"(\\1)"},
    {u"(\\([A-Z][0-9']*\\))\\s*;\\s*(?=[A-Z]{2}\\s*=\\s*2R\\b)", u"\\1 đường kính "},
    {u"(?<=cắt )(\\([A-Z][0-9']*(?:; [^)]*)?\\))\\s+(?=[A-Z][0-9']*\\s*(?:,|và)\\s*[A-Z][0-9']*(?![\\pL0-9']))", u"\\1 tại "},
    {u"\\(\\s*\\)", u""},
    {u"\\b(vẽ|kẻ|qua|với|trên|thuộc|cắt) \\(([a-z][0-9']?)\\)", u"\\1 \\2"},
    {u"\\bCho 20y(?= (?:vuông|nhọn|tù))(?=[\\s\\S]*\\bOx\\b)(?=[\\s\\S]*\\bOy\\b)", u"Cho góc xOy"},
    // --- punctuation in lists
    // "qua A.B cắt …", "tại M.N": a list of points; after "tại", "ở" or "điểm" not when the
    // second point starts a sentence of its own ("… tại H. M là trung điểm …").
    {u"\\bqua ([A-Z])\\.(?= ?[A-Z]\\b)", u"qua \\1, "},
    {u"\\b(tại|ở|điểm) ([A-Z])\\.(?= ?[A-Z]\\b)(?! ?[A-Z]'?\\s+(?:là|nằm|thuộc|có|không|vuông|song|di|chạy|thay)\\b)",
     u"\\1 \\2, "},
    {u"((?i:phân giác)[^.;]{0,30}?(?i:góc) [A-Z]{1,3})\\.(?=[A-Z][0-9']*[A-Z][0-9']* cắt\\b)", u"\\1. "},
    {u"\\b(là|tại|ở):\\s*(?=[A-Z])", u"\\1 "},
    // "Kẻ tiếp tuyến AB (B là tiếp điểm) và cát tuyến ACD": two constructions under one verb are
    // two clauses, each with its verb.
    {u"\\b((?:[Kk]ẻ|[Vv]ẽ|[Dd]ựng)\\s+(?:các\\s+|hai\\s+|một\\s+)?(?:tiếp tuyến|cát tuyến)\\s[^.;]*?)\\s+và\\s+"
     u"(?=(?:các\\s+|hai\\s+|một\\s+)?(?:tiếp tuyến|cát tuyến)\\s+[A-Z])",
     u"\\1, kẻ "},
    {u"\\b(lần lượt|thứ tự|là)((?:\\s+(?:tại|ở|là))?\\s+[A-Z][0-9']*(?:\\s*,\\s*[A-Z][0-9']*)+)\\s+([A-Z][0-9']*)(?![\\pL0-9'])",
     u"\\1\\2, \\3"},
};

std::vector<TextRepair> compile(const RepairRow* rows, size_t count)
{
    std::vector<TextRepair> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back({engineRegex(QString::fromUtf16(rows[i].pattern)), QString::fromUtf16(rows[i].replacement)});
    return out;
}

// "Hai đường tròn O và O' …", "2 đường tròn O bán kính R và O' bán kính r": two circles named
// bare are written "(O)" and "(O'; r)".
TextRepair twoBareCircles()
{
    const QString circle = QStringLiteral(
        "([A-Z][0-9']*)(?:\\s*(?:;|,|bán kính)\\s*([0-9]+(?:[.,][0-9]+)?(?:\\s*(?:cm|dm|mm|m)\\b)?|[A-Za-z]'?(?![\\pL0-9])))?");
    TextRepair r;
    r.pattern = engineRegex(QStringLiteral("\\b((?:[Hh]ai|2) đường tròn) %1\\s+và\\s+%1(?![\\pL0-9'(])").arg(circle));
    r.rewrite = [](const QRegularExpressionMatch& m) {
        auto written = [&](int name, int radius) {
            return m.captured(radius).isEmpty() ? QStringLiteral("(%1)").arg(m.captured(name))
                                                : QStringLiteral("(%1; %2)").arg(m.captured(name), m.captured(radius));
        };
        return QStringLiteral("%1 %2 và %3").arg(m.captured(1), written(2, 3), written(4, 5));
    };
    return r;
}

// "AB = AC = 5 cm", "MA = MB = MC = R": one length given to several segments is written once
// for each, the way lengths are read.
TextRepair chainedLengths()
{
    const QString segment = QStringLiteral("[A-Z]'?[A-Z]'?");
    TextRepair r;
    r.pattern = engineRegex(QStringLiteral("(?<![\\pL0-9'])(%1(?:\\s*=\\s*%1)+)\\s*=\\s*"
                                           "(\\d+(?:[.,]\\d+)?(?:\\s*(?:cm|dm|mm|m|km))?|[a-zR](?:√\\d+)?)(?![\\pL0-9'])")
                                .arg(segment));
    r.rewrite = [](const QRegularExpressionMatch& m) {
        static const QRegularExpression equals = engineRegex(QStringLiteral("\\s*=\\s*"));
        QStringList parts;
        for (const QString& s : m.captured(1).split(equals))
            parts << QStringLiteral("%1 = %2").arg(s, m.captured(2));
        return parts.join(QStringLiteral(", "));
    };
    return r;
}

} // namespace

QString plainSubscriptDigits(QString text)
{
    for (QChar& c : text)
        if (c.unicode() >= 0x2080 && c.unicode() <= 0x2089)
            c = QChar(u'0' + (c.unicode() - 0x2080));
    return text;
}

QString commaListSemicolons(const QString& text)
{
    // A name, ";", and a name that goes on as a list: another name, "lần lượt", "cắt nhau",
    // "đồng quy", "đôi một", "cắt" and a line or circle, or the end of the sentence. A name
    // followed by a relation ("AB; CD // EF") is a statement of its own.
    static const QRegularExpression listSemicolon = engineRegex(QStringLiteral(
        "(?<![\\pL0-9'])[A-Z][0-9']?(?:[A-Z][0-9']?)?(\\s*;\\s*)(?=[A-Z][0-9']?(?:[A-Z][0-9']?)?(?![\\pL0-9'])"
        "(?:\\s*[;,]\\s*[A-Z]|\\s+(?:lần lượt|cắt nhau|đồng quy|đôi một)\\b|\\s+cắt\\s+(?:\\(|đường|tia|[A-Z]|[a-z]\\b)"
        "|\\s*\\.|\\s*$))"));
    QString out;
    qsizetype depth = 0, scanned = 0, copied = 0;
    for (auto it = listSemicolon.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        for (; scanned < m.capturedStart(1); ++scanned)
            depth += text[scanned] == u'(' ? 1 : text[scanned] == u')' ? -1 : 0;
        if (depth > 0)
            continue; // "(O; R)", "A(1; 2)"
        out += QStringView(text).mid(copied, m.capturedStart(1) - copied);
        out += QStringLiteral(", ");
        copied = m.capturedEnd(1);
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString bracketKnownCircles(const QString& text)
{
    static const QRegularExpression named =
        engineRegex(QStringLiteral("\\(([A-Z][0-9']*)(?:;[^()]*)?\\)|(?i:đường tròn)\\s+tâm\\s+([A-Z][0-9']*)(?![\\pL0-9'])"));
    static const QRegularExpression bare =
        engineRegex(QStringLiteral("(\\b(?:cắt|thuộc|trên|ngoài|trong|tiếp xúc(?:\\s+(?:ngoài|trong))?(?:\\s+với)?"
                                   "|tiếp tuyến(?:\\s+(?:tại|ở)\\s+[A-Z][0-9']*)?\\s+(?:của|với|tới|đến)"
                                   "|cung\\s+(?:nhỏ\\s+|lớn\\s+)?[A-Z][0-9']*[A-Z][0-9']*\\s+của)\\s+(?:(?i:đường tròn)\\s+)?)"
                                   "([A-Z][0-9']*)(?![\\pL0-9'(])"));
    QHash<QString, qsizetype> namedAt; // where each circle is first named
    for (auto it = named.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        if (!namedAt.contains(name))
            namedAt.insert(name, m.capturedStart());
    }
    if (namedAt.isEmpty())
        return text;
    QString out;
    qsizetype copied = 0;
    for (auto it = bare.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2);
        if (!namedAt.contains(name) || namedAt.value(name) > m.capturedStart())
            continue;
        out += QStringView(text).mid(copied, m.capturedStart(2) - copied);
        out += u'(' + name + u')';
        copied = m.capturedEnd(2);
    }
    out += QStringView(text).mid(copied);
    return out;
}

QRegularExpression engineRegex(const QString& pattern)
{
    QRegularExpression rx(pattern, QRegularExpression::UseUnicodePropertiesOption);
    rx.optimize();
    return rx;
}

const std::vector<TextRepair>& latexRepairs()
{
    static const std::vector<TextRepair> table = compile(kLatexRows, std::size(kLatexRows));
    return table;
}

const std::vector<TextRepair>& symbolRepairs()
{
    static const std::vector<TextRepair> table = [] {
        std::vector<TextRepair> t = compile(kSymbolRows, std::size(kSymbolRows));
        t.push_back(twoBareCircles());
        t.push_back(chainedLengths());
        return t;
    }();
    return table;
}

QString applyRepairs(QString text, const std::vector<TextRepair>& table)
{
    for (const TextRepair& r : table) {
        if (!r.rewrite) {
            text.replace(r.pattern, r.replacement);
            continue;
        }
        QString out;
        qsizetype copied = 0;
        for (auto it = r.pattern.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out += QStringView(text).mid(copied, m.capturedStart() - copied);
            out += r.rewrite(m);
            copied = m.capturedEnd();
        }
        if (copied > 0) {
            out += QStringView(text).mid(copied);
            text = out;
        }
    }
    return text;
}

} // namespace brivo::figures::problem
