#include "figures/problem/BracketNotes.h"

#include "figures/problem/TextRepairs.h"

#include <optional>

namespace brivo::figures::problem {
namespace {

// A point name as the rules write it: a capital, an optional digit, primes.
const QString kName = QStringLiteral("([A-Z][0-9]?'*)");

// A note in brackets, its text as one capture.
QString bracketNote()
{
    return QStringLiteral("\\s*\\(\\s*([^()]{3,48}?)\\s*\\)");
}

// What an order note says: `inner` lies between the two `ends`.
struct Order {
    QString inner, end1, end2;
};

// "X nằm giữa Y và Z", "điểm X ở giữa hai điểm Y và Z", or "WX < WZ" (X nearer W than Z is).
std::optional<Order> readOrder(const QString& note)
{
    static const QRegularExpression between =
        engineRegex(QStringLiteral("^(?:điểm\\s+)?%1\\s+(?:nằm|ở)\\s+giữa\\s+(?:hai điểm\\s+)?%1\\s+và\\s+%1$").arg(kName));
    static const QRegularExpression nearer = engineRegex(QStringLiteral("^%1%1\\s*([<>])\\s*%1%1$").arg(kName));
    if (const auto m = between.match(note); m.hasMatch())
        return Order{m.captured(1), m.captured(2), m.captured(3)};
    const auto m = nearer.match(note);
    if (!m.hasMatch() || m.captured(1) != m.captured(4))
        return std::nullopt;
    const QString from = m.captured(1);
    const bool less = m.captured(3) == u"<";
    return Order{less ? m.captured(2) : m.captured(5), from, less ? m.captured(5) : m.captured(2)};
}

// The sentence before `pos`: from the last full stop, semicolon or line break.
QStringView sentenceBefore(const QString& text, qsizetype pos)
{
    qsizetype start = pos;
    while (start > 0 && text[start - 1] != u'.' && text[start - 1] != u';' && text[start - 1] != u'\n')
        --start;
    return QStringView(text).mid(start, pos - start);
}

bool namesPoint(QStringView text, const QString& name)
{
    static const QRegularExpression run = engineRegex(QStringLiteral("(?<![\\pL0-9'])[A-Z][A-Z0-9']*(?![\\pL])"));
    static const QRegularExpression one = engineRegex(QStringLiteral("[A-Z][0-9]?'*"));
    for (auto it = run.globalMatch(text); it.hasNext();)
        for (auto n = one.globalMatch(it.next().captured()); n.hasNext();)
            if (n.next().captured() == name)
                return true;
    return false;
}

// Of the two ends {y, z} of an order note, the one that is not `inner`; empty when neither end
// is `inner` or both are.
QString otherEnd(const QString& y, const QString& z, const QString& inner)
{
    if (y == inner && z != inner)
        return z;
    if (z == inner && y != inner)
        return y;
    return {};
}

// "… tại B và A (A nằm giữa M và B)" → "… tại A và B": of the two cuts the one between the
// outside point and the other cut is named first. The outside point must be named earlier in
// the sentence (the point the line is drawn through).
QString orderCuts(const QString& text)
{
    static const QRegularExpression rx =
        engineRegex(QStringLiteral("((?:tại|ở)\\s+(?:hai điểm\\s+)?)%1(\\s*(?:,|và)\\s*)%1").arg(kName) + bracketNote());
    QString out;
    qsizetype copied = 0;
    for (auto it = rx.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString p1 = m.captured(2), p2 = m.captured(4);
        const auto order = readOrder(m.captured(5));
        if (!order || (order->inner != p1 && order->inner != p2))
            continue;
        const QString x = order->inner, far = x == p1 ? p2 : p1;
        const QString outside = otherEnd(order->end1, order->end2, far);
        if (outside.isEmpty() || outside == x || !namesPoint(sentenceBefore(text, m.capturedStart()), outside))
            continue;
        out += QStringView(text).mid(copied, m.capturedStart() - copied);
        out += m.captured(1) + x + m.captured(3) + far;
        copied = m.capturedEnd();
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

// "cát tuyến MDC với (O) (C nằm giữa M và D)" → "cát tuyến MCD với (O)": a secant is named from
// its outside point through the nearer cut to the farther one.
QString orderSecantName(const QString& text)
{
    static const QRegularExpression rx =
        engineRegex(QStringLiteral("(cát tuyến\\s+)%1%1%1(?![\\pL0-9'])((?:\\s+(?:với|của|tới|đến)\\s+(?:(?i:đường tròn)\\s*)?"
                                   "(?:\\([A-Z][0-9]?'*(?:;[^()]*)?\\))?)?)")
                        .arg(kName)
                    + bracketNote());
    QString out;
    qsizetype copied = 0;
    for (auto it = rx.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString w = m.captured(2), a = m.captured(3), b = m.captured(4);
        const auto order = readOrder(m.captured(6));
        if (!order || (order->inner != a && order->inner != b))
            continue;
        const QString x = order->inner, far = x == a ? b : a;
        if (otherEnd(order->end1, order->end2, far) != w)
            continue;
        out += QStringView(text).mid(copied, m.capturedStart() - copied);
        out += m.captured(1) + w + x + far + m.captured(5);
        copied = m.capturedEnd();
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

// "Lấy điểm M thuộc (O) (M thuộc cung nhỏ AB)" → "Lấy điểm M thuộc cung nhỏ AB": the arc says
// more than the circle. "(D và A nằm khác phía đối với BC)" is the arc BC not containing A
// ("cùng phía": containing it); "cung BC (cung không chứa A)" is read as one arc.
QString readArcNotes(QString text)
{
    static const QRegularExpression onCircle = engineRegex(
        QStringLiteral("%1\\s+(?:thuộc|trên|nằm trên)\\s+(?:(?i:đường tròn)\\s*)?(?:\\([A-Z][0-9]?'*(?:;[^()]*)?\\))?"
                       "\\s*\\(\\s*\\1\\s+(?:thuộc|nằm trên|trên|∈)\\s+(cung\\s+[^(),]+?)\\s*(?:,\\s*\\1\\s+khác[^()]*)?\\)")
            .arg(kName));
    static const QRegularExpression side =
        engineRegex(QStringLiteral("%1\\s+(?:thuộc|trên|nằm trên)\\s+(?:(?i:đường tròn)\\s*)?(?:\\([A-Z][0-9]?'*(?:;[^()]*)?\\))?"
                                   "\\s*\\(\\s*\\1\\s+và\\s+%1\\s+(?:nằm\\s+)?(khác|cùng)\\s+phía\\s+(?:đối với|so với|với)\\s+"
                                   "(?:đường thẳng\\s+)?([A-Z][0-9]?'*[A-Z][0-9]?'*)\\s*\\)")
                        .arg(kName));
    static const QRegularExpression arcNote = engineRegex(
        QStringLiteral("(cung\\s+[A-Z][0-9]?'*[A-Z][0-9]?'*)\\s*\\(\\s*cung\\s+((?:không\\s+)?chứa\\s+[A-Z][0-9]?'*)\\s*\\)"));
    text.replace(onCircle, QStringLiteral("\\1 thuộc \\2"));
    text.replace(arcNote, QStringLiteral("\\1 \\2"));
    QString out;
    qsizetype copied = 0;
    for (auto it = side.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString which = m.captured(3) == u"khác" ? QStringLiteral("không chứa") : QStringLiteral("chứa");
        out += QStringView(text).mid(copied, m.capturedStart() - copied);
        out += QStringLiteral("%1 thuộc cung %2 %3 %4").arg(m.captured(1), m.captured(4), which, m.captured(2));
        copied = m.capturedEnd();
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

// "(C khác A và B)", "(D ≠ B)", "(M không trùng với A)": the point is drawn apart from those.
QString dropDistinctNotes(QString text)
{
    static const QRegularExpression rx = engineRegex(QStringLiteral(
        "\\s*\\(\\s*(?:điểm\\s+)?[A-Z][0-9]?'*\\s*(?:khác|≠|không trùng(?:\\s+với)?)\\s+(?:(?:các\\s+|hai\\s+)?điểm\\s+)?"
        "[A-Z][0-9]?'*(?:\\s*(?:,|và)\\s*[A-Z][0-9]?'*)*\\s*\\)"));
    text.remove(rx);
    return text;
}

} // namespace

QString readBracketNotes(const QString& text)
{
    return dropDistinctNotes(readArcNotes(orderSecantName(orderCuts(text))));
}

} // namespace brivo::figures::problem
