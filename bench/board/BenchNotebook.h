// A large notebook for benchmarks: 3,000 strokes of 100 points and 20 MB of pictures.
#pragma once

#include "board/model/NotebookContent.h"

#include <QRandomGenerator>

namespace brivo::board::bench {

// The defaults give 3,000 strokes of 100 points and 20 MB of pictures; passing pictureMb = 0
// leaves each picture's source as just the data prefix.
inline NotebookContent makeLargeNotebook(int strokes = 3000, int pointsPerStroke = 100, int pictureMb = 20)
{
    NotebookContent c;
    c.pageCount = 30;
    // A fixed seed of 42 makes every call with the same arguments produce the same stroke
    // coordinates and pressures.
    QRandomGenerator rng(42);
    for (int i = 0; i < 4; ++i) {
        // Base64 text of a picture: 5 MB each.
        QString src = QStringLiteral("data:image/jpeg;base64,");
        // Each of the four pictures gets a quarter of pictureMb in characters, so the default 20
        // gives 4 × 5,242,880 'A's.
        src += QString(pictureMb * 1024 * 1024 / 4, u'A');
        // The pictures are stacked 1286 apart and are 1260 tall; for example i = 1 spans y 1310 to
        // 2570.
        c.objects.emplace_back(JsonObject{{"id", QStringLiteral("img%1").arg(i)},
                                          {"type", "image"},
                                          {"src", src},
                                          {"x1", 0},
                                          {"y1", 24 + 1286 * i},
                                          {"x2", 900},
                                          {"y2", 1284 + 1286 * i},
                                          {"doc", true}});
    }
    for (int s = 0; s < strokes; ++s) {
        JsonArray points;
        points.reserve(size_t(pointsPerStroke));
        // Each stroke starts at x in [0, 800) and y in [24, 24 + 30 × 1286), the same vertical
        // span as the 30 picture slots.
        double x = rng.bounded(800.0), y = 24 + rng.bounded(30 * 1286.0);
        for (int p = 0; p < pointsPerStroke; ++p) {
            // Each step is a random walk that moves x and y by a uniform amount in [-2, 2).
            x += rng.bounded(4.0) - 2;
            y += rng.bounded(4.0) - 2;
            // Coordinates are rounded to two decimals (123.4567 becomes 123.46), pressure falls in
            // [0.5, 1), and timestamps step by 8 from a fixed base.
            points.emplace_back(JsonObject{{"x", std::round(x * 100) / 100},
                                           {"y", std::round(y * 100) / 100},
                                           {"p", 0.5 + rng.bounded(0.5)},
                                           {"t", 1700000000000.0 + p * 8}});
        }
        c.objects.emplace_back(JsonObject{{"id", QStringLiteral("obj_s%1").arg(s)},
                                          {"type", "stroke"},
                                          {"nib", "pen_smooth"},
                                          {"color", "#111827"},
                                          {"lineWidth", 2.5},
                                          {"dashStyle", "solid"},
                                          {"points", std::move(points)}});
    }
    return c;
}

} // namespace brivo::board::bench
