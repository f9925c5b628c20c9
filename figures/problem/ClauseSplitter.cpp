#include "figures/problem/ClauseSplitter.h"

#include "figures/problem/TextRepairs.h"
#include "figures/problem/VietnameseFold.h"

#include <QSet>

#include <algorithm>

namespace brivo::figures::problem {
namespace {

constexpr QChar kMaskSemicolon(0xE000);
constexpr QChar kMaskDot(0xE001);
constexpr QChar kMaskComma(0xE002);

QString maskShortParentheses(const QString& text)
{
    static const QRegularExpression paren = engineRegex(QStringLiteral("\\([^()\\n]{0,40}\\)"));
    QString out = text;
    for (auto it = paren.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i) {
            if (out[i] == u';')
                out[i] = kMaskSemicolon;
            else if (out[i] == u'.')
                out[i] = kMaskDot;
            else if (out[i] == u',')
                out[i] = kMaskComma;
        }
    }
    return out;
}

QString maskListSemicolons(QString text)
{
    // "M; N lần lượt là trung điểm của AB; AC": semicolons between names in a list.
    static const QRegularExpression listSemicolon =
        engineRegex(QStringLiteral("(?<![\\pL0-9'])[A-Z][0-9']?(?:[A-Z][0-9']?)?\\s*;\\s*(?=[A-Z][0-9']?(?:[A-Z][0-9']?)?\\b"
                                   "(?:\\s*[;,]\\s*[A-Z]|\\s+(?:lần lượt|cắt nhau|đồng quy|đôi một|cắt)|\\s*[.]|\\s*$))"));
    for (auto it = listSemicolon.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i)
            if (text[i] == u';')
                text[i] = kMaskSemicolon;
    }
    return text;
}

QString unmask(QString s)
{
    s.replace(kMaskSemicolon, u';');
    s.replace(kMaskDot, u'.');
    s.replace(kMaskComma, u',');
    return s.trimmed();
}

const QStringList& geometryKeywords()
{
    static const QStringList words = [] {
        QStringList w =
            QStringLiteral("tam giác|đường tròn|đương tròn|hình chữ nhật|hình vuông|hình bình hành|hình thoi|hình thang|"
                           "tứ giác|ngũ giác|lục giác|đa giác|vuông tại|cân tại|đều|bán kính|tâm|đường kính|đương kính|"
                           "cung|chính giữa|đoạn|cạnh|thuộc|nằm giữa|nằm ngoài|đường chéo|nằm trên|tia đối|tia|"
                           "trung điểm|chân đường cao|chân đương cao|hình chiếu|trọng tâm|trực tâm|tâm nội tiếp|"
                           "tâm ngoại tiếp|đối xứng|đường cao|đương cao|chiều cao|trung tuyến|phân giác|trung trực|"
                           "tiếp tuyến|tiếp điểm|tiếp xúc|nội tiếp|ngoại tiếp|phép quay|phối cảnh|nửa mặt phẳng|euler|"
                           "đẳng phương|simson|chín điểm|song song|vuông góc|giao điểm|cắt|đường thẳng|đương thẳng|"
                           "thẳng hàng|⊥|//|∩|triangle|circle|square|rectangle|parallelogram|rhombus|trapezoid|"
                           "trapezium|quadrilateral|midpoint|radius|diameter|center|centre|equilateral|isosceles|"
                           "centroid|orthocenter|orthocentre|circumcenter|circumcentre|incenter|incentre|bisector|"
                           "reflection|tangent|perpendicular|projection|extend|opposite ray|outside|median|altitude|"
                           "segment|dây|cát tuyến|điểm|phép vị tự|phép tịnh tiến|phép đối xứng|bàng tiếp|ảnh của")
                .split(u'|');
        for (QString& s : w)
            s = s.toCaseFolded();
        std::sort(w.begin(), w.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return w;
    }();
    return words;
}

bool hasGeometryKeyword(const QString& clause)
{
    // An angle named by its rays ("góc xOy", "góc nhọn xOy", "hai góc kề bù xOy và yOz") is a
    // figure to draw.
    static const QRegularExpression angleByRays =
        engineRegex(QStringLiteral("(?i:góc)\\s+(?:\\S+\\s+){0,2}[a-z]'?[A-Z][a-z]'?(?![A-Za-z])"));
    if (angleByRays.match(clause).hasMatch())
        return true;
    const QString folded = clause.toCaseFolded();
    return std::any_of(geometryKeywords().begin(), geometryKeywords().end(),
                       [&](const QString& w) { return folded.contains(w); });
}

// The numbering of an item in a folded clause: "a)", "b.", "c/", "2)", "Câu a)", "Bài 3.".
const QRegularExpression& itemNumbering()
{
    static const QRegularExpression numbering =
        engineRegex(QStringLiteral("^(?:(?:cau|bai|y|phan)\\s+)?(?:\\d{1,3}|[a-z])\\s*[.)/]\\s*"));
    return numbering;
}

// "Vẽ hình, ghi giả thiết", "Vẽ hình và chứng minh …": the instruction to draw the figure of
// the problem, not a construction ("Vẽ hình vuông ABCD" is one).
bool isDrawTheFigure(const QString& folded)
{
    static const QRegularExpression rx = engineRegex(QStringLiteral("^ve hinh(?=\\s*(?:[,.;:]|va\\b|roi\\b|ghi\\b|$))"));
    return rx.match(folded).hasMatch();
}

// Task and construction words are read without accents so that unaccented statements
// ("Chung minh", "Tinh") are classified like accented ones; "tu" is "Từ" unless it starts
// "tứ giác" or "tứ diện".
bool startsWithConstructionWord(const QString& folded)
{
    static const QRegularExpression construction =
        engineRegex(QStringLiteral("^(?:cho|goi|ve|ke|lay|dung|qua|tu(?! giac| dien)|tren|noi|duong thang "
                                   "(?:do|nay)|let|draw|mark|take|construct|join)\\b"));
    return construction.match(folded).hasMatch();
}

bool containsTaskWord(const QString& folded)
{
    static const QRegularExpression task = engineRegex(
        QStringLiteral("\\b(?:chung minh|chung to|cmr|c/m|tinh|tim|prove|show|find|compute|calculate|determine)\\b|\\?"));
    return task.match(folded).hasMatch();
}

bool isQuestionOrConclusion(const QString& folded)
{
    static const QRegularExpression rx =
        engineRegex(QStringLiteral("^(?:tu do\\b|suy ra\\b|do do\\b)|\\?\\s*$|\\bvi sao\\b|\\btai sao\\b|\\bla hinh gi\\b"));
    return rx.match(folded).hasMatch();
}

bool isConditionalWithoutConstruction(const QString& folded)
{
    static const QRegularExpression conditional = engineRegex(QStringLiteral("^(?:khi(?! do)|neu|trong truong hop)\\b"));
    static const QRegularExpression builds = engineRegex(
        QStringLiteral("\\b(?:goi|ve|ke|lay|dung|ha)\\b.{0,60}(?:diem|duong|tia|doan|tiep tuyen)|\\bcat\\b.*\\btai\\s+[a-z]\\b"));
    if (!conditional.match(folded).hasMatch())
        return false;
    return containsTaskWord(folded) || !builds.match(folded).hasMatch();
}

// The point names written in a text: "MAB" names M, A and B.
QStringList namesIn(const QString& text)
{
    static const QRegularExpression run = engineRegex(QStringLiteral("(?<![\\pL0-9'])[A-Z][A-Z0-9']*(?![\\pL])"));
    static const QRegularExpression name = engineRegex(QStringLiteral("[A-Z][0-9]?'*"));
    QStringList out;
    for (auto it = run.globalMatch(text); it.hasNext();) {
        const QString r = it.next().captured();
        for (auto n = name.globalMatch(r); n.hasNext();)
            out << n.next().captured();
    }
    return out;
}

bool buildsSomething(const QString& folded)
{
    static const QRegularExpression constructs = engineRegex(QStringLiteral("\\b(?:goi|ve|ke|lay|dung|ha)\\b"));
    return constructs.match(folded).hasMatch();
}

// A known fact about points named before: "Biết AB = 5 cm", "Biết rằng AH ⊥ BC".
bool isKnownFact(const QString& clause, const QString& folded, const QSet<QString>& namedBefore)
{
    static const QRegularExpression knownFact = engineRegex(QStringLiteral("^biet(?: rang)?\\b"));
    static const QRegularExpression measure =
        engineRegex(QStringLiteral("\\d\\s*(?:cm|dm|mm|m|km)\\b|=|⊥|//|∥|(?i:vuông góc|song song)"));
    if (!knownFact.match(folded).hasMatch() || buildsSomething(folded) || !measure.match(clause).hasMatch())
        return false;
    const QStringList names = namesIn(clause);
    return std::all_of(names.begin(), names.end(), [&](const QString& n) { return namedBefore.contains(n); });
}

// "M di động trên (O)" about a point named before: where it moves, not what to draw.
bool isLocus(const QString& clause, const QString& folded, const QSet<QString>& namedBefore)
{
    static const QRegularExpression moves =
        engineRegex(QStringLiteral("(?<![\\pL0-9'])([A-Z][0-9]?'*)\\s+(?:di chuyển|di động|chuyển động)\\s+(?:trên|thuộc)\\s+"
                                   "(?:(?i:nửa đường tròn|đường tròn|cung|nửa)|\\()"));
    const auto m = moves.match(clause);
    return m.hasMatch() && !buildsSomething(folded) && namedBefore.contains(m.captured(1));
}

// "Các góc A, B, C đều là góc nhọn", "(tam giác ABC có ba góc nhọn)": a fact about angles.
bool isPureAngleFact(const QString& clause)
{
    static const QRegularExpression fact =
        engineRegex(QStringLiteral("^(?:(?i:các góc)\\s+[^.;]*?\\s+đều là (?:các )?góc (?:nhọn|tù|vuông)"
                                   "|\\(?\\s*(?i:tam giác)\\s+[A-Z]{3}\\s+có ba góc (?:đều )?nhọn\\s*\\)?)$"));
    return fact.match(clause).hasMatch();
}

bool isNoteOrFact(const QString& clause)
{
    static const QRegularExpression tangencyNote =
        engineRegex(QStringLiteral("^\\(?\\s*[A-Z][0-9']*(?:\\s*,\\s*[A-Z][0-9']*)*\\s+là\\s+(?:các |hai )?tiếp điểm\\s*\\)?$"));
    return tangencyNote.match(clause).hasMatch() || isPureAngleFact(clause);
}

// "Xác định tâm O của đường tròn ngoại tiếp tam giác ABC" when O is used later: a task, yet
// it is where the problem says what O is.
bool definesCentreUsedLater(const QString& clause, const std::vector<Clause>& clauses, size_t index)
{
    static const QRegularExpression centre = engineRegex(QStringLiteral(
        "(?i:xác định)\\s+tâm\\s+([A-Z][0-9]?'*)\\s+của\\s+đường tròn\\s+ngoại tiếp\\s+(?i:tam giác|tứ giác)\\s+[A-Z]"));
    const auto m = centre.match(clause);
    if (!m.hasMatch())
        return false;
    for (size_t k = index + 1; k < clauses.size(); ++k)
        if (namesIn(clauses[k].text).contains(m.captured(1)))
            return true;
    return false;
}

} // namespace

bool isTaskClause(const QString& clause)
{
    const QRegularExpression& numbering = itemNumbering();
    static const QRegularExpression taskStart =
        engineRegex(QStringLiteral("^(?:chung minh|chung to|c/m|cmr|cm(?=\\s*:|\\s)|hoi|tinh|tim|xac dinh|hay (?:xac dinh|chi "
                                   "ra|chia|tim|tinh|bieu thi|bieu dien|viet|"
                                   "goi ten|so sanh|chung minh)|prove|show|demonstrate|find|compute|calculate|determine)\\b"));
    QString folded = foldVietnamese(clause.trimmed());
    folded.remove(numbering);
    // "Dùng", "Áp dụng", "Sử dụng" with a task word; unaccented "dung" is read as "Dựng".
    static const QRegularExpression usesTool =
        engineRegex(QStringLiteral("^(?:(?:\\d{1,3}|[a-z])\\s*[.)]\\s*)?(?i:dùng|áp dụng|sử dụng)\\b"));
    if (usesTool.match(clause.trimmed()).hasMatch() && containsTaskWord(folded))
        return true;
    // "Giả sử …" assumes a fact, unless it names a point ("… cắt … tại M", "M là … điểm",
    // "… là đường tròn").
    static const QRegularExpression supposes = engineRegex(QStringLiteral("^gia su\\b"));
    static const QRegularExpression namesPoint =
        engineRegex(QStringLiteral("\\bcat\\b.*\\b(?:tai|o)\\s+[a-z]\\b|\\bla\\b.*\\bdiem\\b|\\bla duong tron\\b"));
    if (supposes.match(folded).hasMatch())
        return !namesPoint.match(folded).hasMatch();
    static const QRegularExpression conclusion = engineRegex(QStringLiteral("^(?:tu do|suy ra|do do)\\b"));
    if (conclusion.match(folded).hasMatch())
        return true;
    if (isDrawTheFigure(folded))
        return true;
    if (startsWithConstructionWord(folded))
        return false;
    return taskStart.match(folded).hasMatch() || isQuestionOrConclusion(folded) || isConditionalWithoutConstruction(folded);
}

std::vector<Clause> splitClauses(const QString& normalized)
{
    static const QRegularExpression splitter =
        engineRegex(QStringLiteral("(?<!\\d)\\.|\\.(?!\\d)|;|\\n|(?<=\\?)|,(?=\\s*(?:Gọi|Vẽ|Kẻ|Cho|Lấy|Dựng|trên|với|Let|Draw|"
                                   "Mark|Take|Construct|Join)\\b)"));
    const QString masked = maskListSemicolons(maskShortParentheses(normalized));
    std::vector<Clause> out;
    for (const QString& piece : masked.split(splitter)) {
        const QString text = unmask(piece);
        if (!text.isEmpty())
            out.push_back({int(out.size()), text, false});
    }
    return out;
}

namespace {

// Whether clause k states geometry to draw; `namedBefore` holds the names of the clauses before it.
bool carriesGeometry(const std::vector<Clause>& clauses, size_t k, const QSet<QString>& namedBefore, bool& afterTask)
{
    const Clause& c = clauses[k];
    const QString folded = foldVietnamese(c.text);
    QString body = folded;
    body.remove(itemNumbering());
    if (isTaskClause(c.text)) {
        afterTask = true;
        return definesCentreUsedLater(c.text, clauses, k);
    }
    if (isNoteOrFact(c.text) || isKnownFact(c.text, folded, namedBefore) || isLocus(c.text, folded, namedBefore))
        return false;
    static const QRegularExpression namedCut = engineRegex(QStringLiteral("\\bcat\\b.*\\b(?:tai|o)\\s+[a-z]\\b"));
    if (afterTask && !startsWithConstructionWord(body) && !namedCut.match(folded).hasMatch())
        return false;
    return hasGeometryKeyword(c.text);
}

} // namespace

void classifyClauses(std::vector<Clause>& clauses)
{
    bool afterTask = false;
    QSet<QString> namedBefore;
    for (size_t k = 0; k < clauses.size(); ++k) {
        clauses[k].hasGeometry = carriesGeometry(clauses, k, namedBefore, afterTask);
        for (const QString& n : namesIn(clauses[k].text))
            namedBefore.insert(n);
    }
}

} // namespace brivo::figures::problem
