// Reading a stored shape record into a checked ShapeModel.
#include "figures/dynamic/ShapeModel.h"

#include "figures/dynamic/ShapeCatalog.h"

#include <cmath>

namespace brivo::figures {
namespace {

// A value counts as a coordinate only if it is a number, finite, and within ±1e7. Strings and
// booleans are rejected, not converted.
bool usable(const JsonValue& v)
{
    return v.isNumber() && std::isfinite(v.toDouble()) && std::abs(v.toDouble()) <= ShapeModel::kMaxCoordinate;
}

// A vertex missing a usable x or y is dropped whole. Its label defaults to its key, and its label
// offset defaults to (0, −14).
std::vector<Vertex2D> readVertices(const JsonValue& v)
{
    std::vector<Vertex2D> out;
    for (const JsonValue& item : v.array()) {
        // The cap counts kept vertices, so 5000 stored items yield exactly kMaxVertices.
        if (int(out.size()) >= ShapeModel::kMaxVertices)
            break;
        const JsonObject& o = item.object();
        if (!usable(o.value(u"x")) || !usable(o.value(u"y")))
            continue;
        Vertex2D d;
        d.key = o.value(u"key").toString();
        d.label = o.value(u"label").toString(d.key);
        d.x = o.value(u"x").toDouble();
        d.y = o.value(u"y").toDouble();
        d.ldx = readCoord(o.value(u"ldx"), 0);
        d.ldy = readCoord(o.value(u"ldy"), -14);
        out.push_back(d);
    }
    return out;
}

// Model units are small; anything past ±1e4 cannot be a drawing.
std::vector<Vertex3D> readVerts3D(const JsonValue& v, std::vector<int>& indexMap)
{
    std::vector<Vertex3D> out;
    const JsonArray& arr = v.array();
    // indexMap has one slot per stored item read, up to the cap. A slot holds the kept position of
    // that item, or −1 if it was dropped. The test record [NaN, B, C, 1e300] maps to [−1, 0, 1,
    // −1].
    indexMap.assign(std::min<size_t>(arr.size(), ShapeModel::kMaxVertices), -1);
    for (size_t i = 0; i < indexMap.size(); ++i) {
        const JsonObject& o = arr[i].object();
        // A missing or non-number coordinate reads as NaN, so it fails the finiteness check below.
        const double x = o.value(u"x").toDouble(NAN), y = o.value(u"y").toDouble(NAN), z = o.value(u"z").toDouble(NAN);
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || std::abs(x) > 1e4 || std::abs(y) > 1e4
            || std::abs(z) > 1e4)
            continue;
        Vertex3D d;
        d.key = o.value(u"key").toString();
        d.label = o.value(u"label").toString(d.key);
        d.x = x;
        d.y = y;
        d.z = z;
        d.isAux = o.value(u"isAux").truthy();
        indexMap[i] = int(out.size());
        out.push_back(d);
    }
    return out;
}

// A stored index mapped to the kept vertices, or -1.
int mapIndex(const JsonValue& v, const std::vector<int>& indexMap)
{
    if (!v.isNumber())
        return -1;
    const double d = v.toDouble();
    if (!(d >= 0) || d >= double(indexMap.size()) || d != std::floor(d))
        return -1;
    return indexMap[size_t(d)];
}

// A face needs 3 to 64 indices, and one bad index drops the whole face. In the test record, [0, 1,
// 2] fails at 0, [1, 2, 99] and [1, 2, −1] are out of range, and [1, 2] is too short.
void readTopology(const JsonObject& o, ShapeModel& s, const std::vector<int>& map)
{
    for (const JsonValue& f : o.value(u"faces").array()) {
        if (int(s.faces.size()) >= ShapeModel::kMaxFaces)
            break;
        std::vector<int> face;
        bool ok = f.array().size() >= 3 && f.array().size() <= size_t(ShapeModel::kMaxFaceSize);
        for (size_t i = 0; ok && i < f.array().size(); ++i) {
            const int k = mapIndex(f.array()[i], map);
            ok = k >= 0;
            face.push_back(k);
        }
        if (ok)
            s.faces.push_back(std::move(face));
    }
    // Only the first two entries of a pair are read. Once the cap is reached, later pairs are
    // skipped rather than stopping the loop. [1, 1e9] fails on its second index.
    for (const JsonValue& pair : o.value(u"auxDashed").array()) {
        if (int(s.auxDashed.size()) >= ShapeModel::kMaxFaces || pair.array().size() < 2)
            continue;
        const int a = mapIndex(pair.array()[0], map), b = mapIndex(pair.array()[1], map);
        if (a >= 0 && b >= 0)
            s.auxDashed.emplace_back(a, b);
    }
    for (const JsonValue& t : o.value(u"rightMarks").array()) {
        if (int(s.rightMarks.size()) >= ShapeModel::kMaxFaces || t.array().size() < 3)
            continue;
        const std::array<int, 3> m{mapIndex(t.array()[0], map), mapIndex(t.array()[1], map), mapIndex(t.array()[2], map)};
        if (m[0] >= 0 && m[1] >= 0 && m[2] >= 0)
            s.rightMarks.push_back(m);
    }
    // Offsets are keyed by vertex key and are not checked against verts3D. A missing dx or dy
    // reads as 0.
    const JsonObject& offsets = o.value(u"vertexOffsets2D").object();
    for (const auto& [key, value] : offsets) {
        if (s.offsets.size() >= ShapeModel::kMaxVertices)
            break;
        const JsonObject& d = value.object();
        s.offsets.insert(key, QPointF(readCoord(d.value(u"dx"), 0), readCoord(d.value(u"dy"), 0)));
    }
}

// map must be filled by readVerts3D before readTopology uses it. The pitch default relies on
// subtype and solid, which readShape has already set.
void readSolid(const JsonObject& o, ShapeModel& s)
{
    std::vector<int> map;
    s.verts3D = readVerts3D(o.value(u"verts3D"), map);
    s.scaleX = readCoord(o.value(u"scaleX"), 100);
    s.scaleY = readCoord(o.value(u"scaleY"), 100);
    s.yaw = readCoord(o.value(u"yaw"), -0.42);
    s.pitch = readCoord(o.value(u"pitch"), s.isRevolution() ? 0.3 : 0.32);
    readTopology(o, s, map);
}

} // namespace

double readCoord(const JsonValue& v, double fallback)
{
    return usable(v) ? v.toDouble() : fallback;
}

bool ShapeModel::isRevolution() const
{
    return solid && isRevolutionSolid(subtype);
}
bool ShapeModel::isSegment() const
{
    return !solid && isSegmentShape(subtype);
}
bool ShapeModel::isRound() const
{
    return !solid && isRoundShape(subtype);
}

ShapeModel readShape(const JsonObject& o)
{
    ShapeModel s;
    s.subtype = o.value(u"subtype").toString();
    const CatalogEntry* entry = findCatalogEntry(s.subtype);
    const QString category = o.value(u"category").toString();
    // An explicit category wins. Only when it is absent does the catalogue decide, so "2d" makes a
    // catalogue solid read as a plane shape.
    s.solid = category == u"3d" || (category.isEmpty() && entry && entry->solid);
    s.color = o.value(u"color").toString(s.color);
    const double lw = o.value(u"lineWidth").toDouble(2.5);
    // A non-finite or non-positive width, such as −3, becomes 2.5. Anything larger is capped at
    // 200.
    s.lineWidth = std::isfinite(lw) && lw > 0 ? std::min(lw, 200.0) : 2.5;
    s.dashStyle = o.value(u"dashStyle").toString(s.dashStyle);
    const JsonValue labels = o.value(u"showLabels");
    // A plane segment shows labels only when showLabels is literally true. Every other shape shows
    // them unless it is literally false.
    s.showLabels =
        isSegmentShape(s.subtype) && !s.solid ? labels.isBool() && labels.toBool() : !(labels.isBool() && !labels.toBool());
    s.rotation = readCoord(o.value(u"rotation"), 0);
    s.showAngles = o.value(u"showAngles").truthy();
    s.showAllDegrees = o.value(u"showAllDegrees").truthy();
    // hasCentre needs both coordinates usable, while cx and cy each fall back to 0 on their own.
    s.hasCentre = usable(o.value(u"cx")) && usable(o.value(u"cy"));
    s.cx = readCoord(o.value(u"cx"), 0);
    s.cy = readCoord(o.value(u"cy"), 0);
    s.rx = readCoord(o.value(u"rx"), 50);
    s.ry = readCoord(o.value(u"ry"), 35);
    // Only one geometry is read, so the other shape kind's lists stay empty.
    if (s.solid)
        readSolid(o, s);
    else
        s.vertices = readVertices(o.value(u"vertices"));
    return s;
}

} // namespace brivo::figures
