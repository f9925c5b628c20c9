// Points made from others by a reflection or an affine combination (translations, rotations,
// parallelogram vertices).
#include "figures/construction/KindFamilies.h"
#include "figures/construction/RecordCodeWriter.h"
#include "figures/construction/RecordWriting.h"

namespace brivo::figures::construction::kinds {
namespace {

using evaluation::Inputs;
using std::nullopt;
using std::optional;
using writing::RecordWriting;

// --- reflectPoint, reflectLine -----------------------------------------------------------------

optional<QPointF> reflectPoint(const Inputs& in, const JsonObject& e)
{
    // The reflection of "of" through the point "through" is 2·through − of, so of (1, 0) and
    // through (3, 2) give (5, 4). If either point does not resolve, the result is nullopt.
    const auto of = in.P(e, "of"), through = in.P(e, "through");
    return of && through ? optional<QPointF>(*through * 2 - *of) : nullopt;
}

QString writeReflectPoint(RecordWriting& w, const JsonObject& e, QPointF)
{
    // This writer returns an empty string until `ready` accepts both fields. The solved position
    // is not needed here because the reflection has only one answer.
    return w.ready(e, {"of", "through"}) ? QStringLiteral("doixung(%1, %2)").arg(w.N(e, "of"), w.N(e, "through")) : QString();
}

optional<QPointF> reflectLine(const Inputs& in, const JsonObject& e)
{
    const auto of = in.P(e, "of");
    const auto l = in.L(e, "through");
    // The mirror image is twice the foot of the perpendicular minus the point. For example, "of"
    // (1, 2) and a line through (0, 0) and (4, 0) give the foot (1, 0) and the image (1, −2).
    return of && l ? optional<QPointF>(geo::foot(*of, l->a, l->b) * 2 - *of) : nullopt;
}

QString writeReflectLine(RecordWriting& w, const JsonObject& e, QPointF)
{
    // The line is looked up from the writer before `ready` checks "of". Both must be available,
    // otherwise the result is an empty string.
    const auto l = w.line(RecordWriting::field(e, "through"));
    return l && w.ready(e, {"of"}) ? QStringLiteral("doixung_duong(%1, %2, %3)").arg(w.N(e, "of"), l->a, l->b) : QString();
}

// --- affine ------------------------------------------------------------------------------------

optional<QPointF> affine(const Inputs& in, const JsonObject& e)
{
    const QStringList names = namesIn(e.value(u"points"));
    const JsonArray& w = e.value(u"weights").array();
    const JsonArray& rot = e.value(u"rot").array();
    // "weights" must have exactly one number per named point. "rot", when the key is present, must
    // also have one number per point, so a present but short "rot" refuses the entry.
    if (qsizetype(w.size()) != names.size() || (e.contains(u"rot") && qsizetype(rot.size()) != names.size()))
        return nullopt;
    // `sum` accumulates Σ wₖ·Pₖ, and `turned` accumulates Σ rotₖ·turn(Pₖ). `p` keeps the resolved
    // points so that the side test below can use the first two.
    QPointF sum, turned;
    std::vector<QPointF> p;
    for (int k = 0; k < names.size(); ++k) {
        const auto q = in.at.point(names[k]);
        // One unresolved name is enough to leave the point unsolved.
        if (!q)
            return nullopt;
        p.push_back(*q);
        sum += *q * w[size_t(k)].toDouble();
        if (!rot.empty())
            turned += geo::turn(*q) * rot[size_t(k)].toDouble();
    }
    // Without "rot" the point is the plain weighted sum. For example, points A and B with weights
    // 0.5 and 0.5 give their midpoint.
    if (rot.empty())
        return sum;
    // "awayFrom" chooses between sum ± turned: if sum + turned lies on the same side of P₀→P₁ as
    // the away point (a positive product of crosses), sum − turned is used. Example: A (0, 0), B
    // (2, 0), weights 0.5/0.5, rot −0.5/0.5 give sum (1, 0) and turned (0, 1). With away (0, 5)
    // both crosses are positive, so the result is (1, −1).
    if (const auto away = in.P(e, "awayFrom")) {
        const double sideAway = geo::cross(p[1] - p[0], *away - p[0]);
        if (geo::cross(p[1] - p[0], sum + turned - p[0]) * sideAway > 0)
            return sum - turned;
    } else if (e.contains(u"awayFrom")) {
        return nullopt;
    }
    return sum + turned;
}

// Σ wᵢ·Pᵢ, and the quarter-turn terms Σ rotᵢ·turn(Pᵢ − P₁) with the sign the solved point took.
QString writeAffine(RecordWriting& w, const JsonObject& e, QPointF at)
{
    const QStringList p = namesIn(e.value(u"points"));
    for (const QString& n : p)
        if (!w.written(n))
            return {};
    const JsonArray& weights = e.value(u"weights").array();
    const JsonArray& rot = e.value(u"rot").array();
    QString out;
    // The `term` helper appends one signed term to `out`. Coefficients below 1e-12 are skipped,
    // and ±1 is written without a factor. Other values are written as parameter(|k|) * name. The
    // first term carries only a leading "-" when negative, and later terms are joined with " - "
    // or " + ".
    auto term = [&](double k, const QString& what) {
        if (std::abs(k) < 1e-12)
            return;
        const QString body = std::abs(std::abs(k) - 1) < 1e-12
                                 ? what
                                 : QStringLiteral("%1 * %2").arg(RecordCodeWriter::parameter(std::abs(k)), what);
        out += out.isEmpty() ? (k < 0 ? QStringLiteral("-") + body : body)
                             : (k < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ")) + body;
    };
    // The solved positions rebuild the same sum and quarter-turn vector. The sign of the turn
    // terms can then be read back from where the point actually landed.
    const auto& solved = w.solved().points;
    QPointF sum;
    for (int i = 0; i < p.size(); ++i) {
        term(weights[size_t(i)].toDouble(), w.S(p[i]));
        sum += solved.value(p[i]) * weights[size_t(i)].toDouble();
    }
    if (!rot.empty()) {
        QPointF turned;
        for (int i = 0; i < p.size(); ++i)
            turned += geo::turn(solved.value(p[i]) - solved.value(p[0])) * rot[size_t(i)].toDouble();
        // The sign picks whichever of sum − turned and sum + turned lies nearer the solved point
        // `at`. A tie keeps +1.
        const double sign = geo::dist(sum - turned, at) < geo::dist(sum + turned, at) ? -1 : 1;
        // This loop starts at the second point because the quarter-turn of P₀ − P₀ is zero and
        // would add nothing.
        for (int i = 1; i < p.size(); ++i)
            term(sign * rot[size_t(i)].toDouble(), QStringLiteral("(vuonggoc(%1, %1, %2) - %1)").arg(w.S(p[0]), w.S(p[i])));
    }
    // When every coefficient rounds to zero, nothing was appended and the result is an empty
    // string.
    return out.isEmpty() ? QString() : out;
}

} // namespace

// This registers the three point kinds of the "transform" family. "through" on reflectLine takes
// the LineLike role. On affine, "rot" and "awayFrom" carry the extra true flag, and affine alone
// has the helper tag "v".
std::vector<KindInfo> transformKinds()
{
    return {
        pointKind("reflectPoint", "transform", {ref("of"), ref("through")},
                  {.point = reflectPoint, .writePoint = writeReflectPoint}),
        pointKind("reflectLine", "transform", {ref("of"), ref("through", RefRole::LineLike)},
                  {.point = reflectLine, .writePoint = writeReflectLine}),
        pointKind("affine", "transform",
                  {refs("points", 2, 8),
                   {"weights", FieldType::NumberList},
                   {"rot", FieldType::NumberList, true},
                   ref("awayFrom", RefRole::Point, true)},
                  {.point = affine, .writePoint = writeAffine, .helperTag = "v"}),
    };
}

} // namespace brivo::figures::construction::kinds
