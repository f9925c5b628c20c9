// Helpers of the tests that draw figures through the construction: points of a compiled
// figure, lines of the written code, and relations checked again after dragging.
#pragma once

#include "figures/construction/ConstructionPipeline.h"
#include "figures/language/FigureCompiler.h"

#include <QPointF>

#include <gtest/gtest.h>

#include <cmath>

namespace brivo::figures::construction::testutil {

inline QPointF at(const CompiledFigure& f, const char* name)
{
    const auto p = f.point(QString::fromUtf8(name));
    EXPECT_TRUE(p.has_value()) << "no point " << name;
    return p ? QPointF(p->x, p->y) : QPointF();
}

inline double dist(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}
inline double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// The first line of `code` that starts with `start`.
inline QString lineOf(const QString& code, const QString& start)
{
    for (const QString& l : code.split(u'\n'))
        if (l.startsWith(start))
            return l;
    return {};
}

inline CompiledFigure compiled(const PlaneOutcome& o)
{
    EXPECT_TRUE(o.ok) << o.reason.toStdString() << ": " << o.detail.toStdString();
    const CompiledFigure f = compileFigureCode(o.figure.code);
    EXPECT_TRUE(f.errs.empty()) << f.errorTexts().join(u' ').toStdString() << "\n" << o.figure.code.toStdString();
    return f;
}

// Moves every free point and checks that `holds` still does on the recompiled figure.
template <typename Check> void expectLive(const QString& code, const CompiledFigure& f, Check holds)
{
    for (auto it = f.free.begin(); it != f.free.end(); ++it) {
        const Vec3 p = f.pts.value(it.key());
        const CompiledFigure moved =
            compileFigureCode(updateFreePointInSource(code, f, it.key(), Vec3{p.x + 0.31, p.y - 0.22, 0}));
        ASSERT_TRUE(moved.errs.empty()) << it.key().toStdString();
        EXPECT_TRUE(holds(moved)) << "after moving " << it.key().toStdString();
    }
}

} // namespace brivo::figures::construction::testutil
