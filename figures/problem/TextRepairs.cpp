#include "figures/problem/TextRepairs.h"

namespace brivo::figures::problem {
namespace {

struct RepairRow {
    const char16_t* pattern;
    const char16_t* replacement;
};

// Capital point name with optional prime or digits.
constexpr RepairRow kLatexRows[] = {
    {u"\\$\\$([^$]*)\\$\\$", u"\\1"},
    {u"\\$([^$]*)\\$", u"\\1"},
    {u"\\\\[dt]?frac\\{([^{}]*)\\}\\{([^{}]*)\\}", u"\\1/\\2"},
    {u"\\\\[dt]?frac\\{([^{}]*)\\}\\{([^{}]*)\\}", u"\\1/\\2"},
    {u"\\\\sqrt\\{([^{}]*)\\}", u"√\\1"},
    {u"\\\\(?:triangle|Delta|vartriangle)\\s*\\{?\\s*(?=[A-Z])", u"tam giác "},
    {u"\\\\(?:widehat|hat)\\{\\s*([A-Z]{1,3})\\s*\\}", u"góc \\1"},
    {u"\\\\angle\\s*\\{?\\s*([A-Z]{1,3})\\s*\\}?", u"góc \\1"},
    {u"\\\\(?:overrightarrow|vec)\\{\\s*([A-Za-z]{1,3})\\s*\\}", u"vectơ \\1"},
    {u"\\^\\s*\\{?\\s*\\\\circ\\s*\\}?", u"°"},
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

constexpr RepairRow kSymbolRows[] = {
    {u"[Δ∆△]\\s*(?=[A-Z])", u"tam giác "},
    {u"[◊▱□]\\s*(?=[A-Z])", u"tứ giác "},
    {u"∥", u"//"},
    {u"[’′ʹ`‘]", u"'"},
    {u"(?<=[A-Z]) +'", u"'"},
    {u"√(?![\\d(a-zA-Z])", u""},
    {u"(?i:tam giác)\\s+(?:(nhọn|vuông|cân|đều|tù)\\s+)?(?i:tam giác)\\s+(?=[A-Z]{3}\\b)", u"tam giác \\1 "},
    {u"\\b(của|và|trong|cắt)\\s+\\1\\b", u"\\1"},
    {u"\\bcùa\\b", u"của"},
    {u"\\bluợt\\b", u"lượt"},
    {u"\\bkéo dai\\b", u"kéo dài"},
    {u"\\b([Đđ])iếm\\b", u"\\1iểm"},
    {u"\\bđườmg\\b", u"đường"},
    {u"\\bđườn kính\\b", u"đường kính"},
    {u"\\bđtròn\\b", u"đường tròn"},
    {u"\\bdối xứng\\b", u"đối xứng"},
    {u"\\btiếp tuyên\\b", u"tiếp tuyến"},
    {u"\\btaij\\b", u"tại"},
    {u"\\bcac(?= đường)", u"các"},
    {u"\\blan lượt\\b", u"lần lượt"},
    {u"\\bPhan giác\\b", u"Phân giác"},
    {u"\\btam gidc\\b", u"tam giác"},
    {u"\\bcổ định\\b|\\bcố dịnh\\b", u"cố định"},
    {u"\\bDiểm(?= [A-Z])", u"Điểm"},
    {u"\\bcắ tt\\b", u"cắt tiếp tuyến"},
    {u"\\bcác tuyến(?= [A-Z])", u"cát tuyến"},
    {u"\\b([Vv])òng tròn\\b", u"đường tròn"},
    {u"\\btrung điển\\b", u"trung điểm"},
    {u"\\b(cắt nhau|lần lượt|theo thứ tự) tai(?= [A-Z])", u"\\1 tại"},
    {u"(?<=[A-Z]) la (?=điểm|trung|hình|tâm|đường|giao|tiếp)", u" là "},
    {u"\\bvòng tròn\\b", u"đường tròn"},
    {u"\\bđường tròn tam(?= \\(?[A-Z])", u"đường tròn tâm"},
    {u"\\bđường tròn tâm \\(([A-Z][0-9']*)\\)", u"đường tròn (\\1)"},
    {u"\\(\\s*([A-Z][0-9']*)\\s*;\\s*([^()]{1,12}?)\\s*\\)", u"(\\1; \\2)"},
    {u"\\(\\s*([A-Z][0-9']*)\\s*\\)", u"(\\1)"},
    {u"\\(\\s*\\)", u""},
    // A degree value written with a trailing zero for the sign, only after a one- or
    // three-letter name and never before a unit ("AB = 600 m" is a length).
    {u"(?<![A-Za-z])((?:góc\\s+)?(?:[A-Z]|[A-Z]{3}))\\s*=\\s*(90|60|45|30|120|135|150)0(?![\\d.,]|\\s*[a-zA-Zµ°])",
     u"\\1 = \\2°"},
    {u"(?i:\\b(kẻ|vẽ|hạ|dựng)) ([A-Z][A-Z]) L ([A-Z][A-Z])\\b", u"\\1 \\2 ⊥ \\3"},
    {u"\\b([A-Z][A-Z]) N ([A-Z][A-Z])\\b", u"\\1 ∩ \\2"},
    {u"\\b(qua|tại|ở|điểm) ([A-Z])\\.(?= ?[A-Z]\\b)", u"\\1 \\2,"},
    {u"\\b(là|tại|ở):\\s*(?=[A-Z])", u"\\1 "},
    {u"(?<![\\pL0-9'])Ö(?![\\pL0-9'])", u"O"},
    {u"(?<![\\pL0-9'.])([A-Z]'?[A-Z]'?)\\.([A-Z]'?[A-Z]'?)(?![\\pL0-9'.])", u"\\1·\\2"},
    {u"\\b(lần lượt|theo thứ tự) lại(?= [A-Z])", u"\\1 tại"},
    {u"(?<=[A-Z]) cat (?=[A-Z][0-9']*[A-Z][0-9']* (?:tại|ở)\\b)", u" cắt "},
    {u"\\b((?i:tam giác) [A-Z]{3}) can(?= (?:tại|ở) [A-Z]\\b)", u"\\1 cân"},
    {u"\\b(Hai|2|Các|các|là|Kẻ|kẻ|Vẽ|vẽ) tt(?= [A-Z])", u"\\1 tiếp tuyến"},
    {u"\\b(cắt [A-Z][0-9']*[A-Z][0-9']*) 6(?= [A-Z](?![\\pL0-9']))", u"\\1 ở"},
    {u"\\b(tại [A-Z][0-9']*)va(?= [A-Z])", u"\\1 và"},
    {u"\\b([Nn]ối) ([A-Z][0-9']*) với ([A-Z][0-9']*)(?![\\pL0-9'])", u"\\1 \\2\\3"},
    {u"\\b([Ll]ấy) để(?= [A-Z])", u"\\1 điểm"},
    {u"\\b((?i:tam giác|góc)) ([A-Z]{2}) ([A-Z])(?![\\pL0-9'])", u"\\1 \\2\\3"},
    {u"\\b((?i:tam giác|góc)) ([A-Z]) ([A-Z]{2})(?![\\pL0-9'])", u"\\1 \\2\\3"},
    {u"\\b([Hh])ình hành(?= [A-Z]{4}(?![\\pL0-9']))", u"\\1ình bình hành"},
    {u"\\bbán kính ([A-Z]{2})\\s*=\\s*2R\\b", u"đường kính \\1 = 2R"},
    {u"\\b1/2\\s*(?:nửa\\s*)?(?=\\(|đường tròn)", u"nửa "},
    {u"\\b([Nn])ửa đường tròn đường tâm\\b", u"\\1ửa đường tròn tâm"},
    {u"\\btrên tại(?= [A-Z][a-z](?![\\pL0-9']))", u"trên tia"},
    {u"(\\([A-Z][0-9']*\\))\\s*;\\s*(?=[A-Z]{2}\\s*=\\s*2R\\b)", u"\\1 đường kính "},
    {u"(?<=cắt )(\\([A-Z][0-9']*(?:; [^)]*)?\\))\\s+(?=[A-Z][0-9']*\\s*(?:,|và)\\s*[A-Z][0-9']*(?![\\pL0-9']))", u"\\1 tại "},
    {u"\\b(vẽ|kẻ|qua|với|trên|thuộc|cắt) \\(([a-z][0-9']?)\\)", u"\\1 \\2"},
    {u"\\bCho 20y(?= (?:vuông|nhọn|tù))(?=[\\s\\S]*\\bOx\\b)(?=[\\s\\S]*\\bOy\\b)", u"Cho góc xOy"},
};

std::vector<TextRepair> compile(const RepairRow* rows, size_t count)
{
    std::vector<TextRepair> out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i)
        out.push_back({engineRegex(QString::fromUtf16(rows[i].pattern)), QString::fromUtf16(rows[i].replacement)});
    return out;
}

} // namespace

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
    static const std::vector<TextRepair> table = compile(kSymbolRows, std::size(kSymbolRows));
    return table;
}

QString applyRepairs(QString text, const std::vector<TextRepair>& table)
{
    for (const TextRepair& r : table)
        text.replace(r.pattern, r.replacement);
    return text;
}

} // namespace brivo::figures::problem
