/*
 * Validates a plane figure record and collects issues instead of stopping at the first one.
 * validate() first runs the schema checks: version, the two lists, and every entry against the
 * field rules its kind has in ConstructionKinds. These are done through Checker, which appends to
 * the caller's vector. It then parses the record and checks names across all entries: duplicates,
 * references to names that do not exist, and references to entries whose kind does not fit the
 * field's role. Schema issues therefore always come before name and reference issues in the
 * result.
 */
#include "figures/construction/RecordValidator.h"

#include "figures/construction/ConstructionKinds.h"
#include "figures/construction/PlaneRecord.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace brivo::figures::construction {
namespace {

// Holds the output vector and the name of the entry being checked, so every schema issue made
// while checking it carries that owner.
struct Checker {
    std::vector<RecordIssue>* out;
    QString owner;

    void schema(const QString& path, const QString& message)
    {
        out->push_back({QStringLiteral("SCHEMA"), path, QStringLiteral("%1: %2").arg(path, message), owner});
    }

    bool finite(const JsonValue& v) { return v.isNumber() && std::isfinite(v.toDouble()); }

    void number(const QString& path, const JsonValue& v, Range range)
    {
        // A non-finite value gives one issue and no range check.
        if (!finite(v))
            return schema(path, QStringLiteral("phải là số hữu hạn"));
        const double x = v.toDouble();
        // For example t = 1 passes Range::Unit but fails Range::OpenUnit; Range::Finite adds
        // nothing beyond finiteness.
        if (range == Range::Unit && (x < 0 || x > 1))
            schema(path, QStringLiteral("phải nằm trong [0, 1]"));
        else if (range == Range::OpenUnit && (x <= 0 || x >= 1))
            schema(path, QStringLiteral("phải nằm trong khoảng (0, 1)"));
        else if (range == Range::Positive && x <= 0)
            schema(path, QStringLiteral("phải lớn hơn 0"));
    }

    void distance(const QString& path, const JsonValue& v)
    {
        const JsonObject& d = v.object();
        if (!v.isObject())
            return schema(path, QStringLiteral("phải là một khoảng cách"));
        const QString kind = d.value(u"kind").toString();
        if (kind == u"circleRadius") {
            if (!d.value(u"circle").isString())
                schema(path + QStringLiteral(".circle"), QStringLiteral("phải là tên"));
        } else if (kind == u"segmentLength") {
            for (const char* p : {"p1", "p2"})
                if (!d.value(QString::fromLatin1(p)).isString())
                    schema(path + u'.' + QString::fromLatin1(p), QStringLiteral("phải là tên"));
        } else if (kind == u"literal") {
            // A literal distance must be strictly positive, so 0 is rejected.
            number(path + QStringLiteral(".value"), d.value(u"value"), Range::Positive);
        } else {
            // An unknown distance kind returns at once, so scale and offset are not checked for
            // it.
            return schema(path + QStringLiteral(".kind"), QStringLiteral("phải là circleRadius, segmentLength hoặc literal"));
        }
        if (d.contains(u"scale"))
            number(path + QStringLiteral(".scale"), d.value(u"scale"), Range::Positive);
        if (d.contains(u"offset"))
            number(path + QStringLiteral(".offset"), d.value(u"offset"), Range::Finite);
    }

    void field(const QString& path, const FieldRule& f, const JsonValue& v)
    {
        switch (f.type) {
        case FieldType::Ref:
            if (!v.isString())
                schema(path, QStringLiteral("phải là tên"));
            return;
        case FieldType::RefList: {
            const int n = int(v.array().size());
            // A wrong count gives one issue and skips the element checks; with minCount = maxCount
            // = 2 and three names, the message asks for exactly 2 names.
            if (!v.isArray() || n < f.minCount || n > f.maxCount)
                return schema(path, f.minCount == f.maxCount
                                        ? QStringLiteral("cần đúng %1 tên").arg(f.minCount)
                                        : QStringLiteral("cần từ %1 đến %2 tên").arg(f.minCount).arg(f.maxCount));
            for (int k = 0; k < n; ++k)
                if (!v.array()[size_t(k)].isString())
                    schema(QStringLiteral("%1[%2]").arg(path).arg(k), QStringLiteral("phải là tên"));
            return;
        }
        case FieldType::Number:
            return number(path, v, f.range);
        case FieldType::NumberList:
            if (!v.isArray())
                return schema(path, QStringLiteral("phải là danh sách số"));
            for (size_t k = 0; k < v.array().size(); ++k)
                if (!finite(v.array()[k]))
                    schema(QStringLiteral("%1[%2]").arg(path).arg(k), QStringLiteral("phải là số hữu hạn"));
            return;
        case FieldType::Bit:
            // Only the numbers 0 and 1 pass, so the JSON values true and false fail here.
            if (!v.isNumber() || (v.toDouble() != 0 && v.toDouble() != 1))
                schema(path, QStringLiteral("phải là 0 hoặc 1"));
            return;
        case FieldType::BranchOrOn:
            if (!(v.isString() && v.toString() == u"on") && !(v.isNumber() && (v.toDouble() == 0 || v.toDouble() == 1)))
                schema(path, QStringLiteral("phải là 0, 1 hoặc \"on\""));
            return;
        case FieldType::Choice:
            if (!v.isString() || !f.choices.contains(v.toString()))
                schema(path, QStringLiteral("phải là một trong: %1").arg(f.choices.join(QStringLiteral(", "))));
            return;
        case FieldType::Bool:
            if (!v.isBool())
                schema(path, QStringLiteral("phải là true hoặc false"));
            return;
        case FieldType::Distance:
            return distance(path, v);
        }
    }

    void entry(const QString& path, const JsonValue& value, bool pointList)
    {
        // The owner is cleared first so an entry with a bad name does not inherit the previous
        // entry's owner.
        owner.clear();
        if (!value.isObject())
            return schema(path, QStringLiteral("phải là một đối tượng"));
        const JsonObject& e = value.object();
        const JsonValue name = e.value(u"name");
        if (!name.isString() || !RecordValidator::isValidName(name.toString()))
            schema(path + QStringLiteral(".name"), QStringLiteral("tên không hợp lệ"));
        else
            owner = name.toString();
        const KindInfo* info = ConstructionKinds::find(e.value(u"kind").toString());
        // The kind must exist and belong to the list the entry sits in: point kinds in points and
        // other kinds in shapes. Otherwise no fields are checked.
        if (!info || info->point != pointList)
            return schema(path + QStringLiteral(".kind"),
                          QStringLiteral("kiểu \"%1\" không có trong %2")
                              .arg(e.value(u"kind").toString(), pointList ? QStringLiteral("points") : QStringLiteral("shapes")));
        // Only fields named by the kind's rules are checked, so extra keys pass, and a missing
        // optional field is skipped.
        for (const FieldRule& f : info->fields) {
            const QString fieldName = QString::fromLatin1(f.name);
            const JsonValue* v = e.find(fieldName);
            if (!v) {
                if (!f.optional)
                    schema(path + u'.' + fieldName, QStringLiteral("thiếu trường bắt buộc"));
                continue;
            }
            field(path + u'.' + fieldName, f, *v);
        }
        if (info->kind == u"affine")
            affineCounts(e);
    }

    void affineCounts(const JsonObject& e)
    {
        // With no points array the count is 0, so any non-empty weights or rot list is reported.
        const qsizetype points = qsizetype(e.value(u"points").array().size());
        for (const char* list : {"weights", "rot"}) {
            const JsonValue* v = e.find(QString::fromLatin1(list));
            // A weights or rot list that is absent or not an array is skipped here; only a present
            // array of the wrong length is reported, under the entry's name rather than its index.
            if (!v || !v->isArray() || qsizetype(v->array().size()) == points)
                continue;
            out->push_back({QStringLiteral("SCHEMA"), PlaneRecord::nameOf(e) + u'.' + QString::fromLatin1(list),
                            QStringLiteral("%1: độ dài %2 (%3) phải bằng độ dài points (%4)")
                                .arg(PlaneRecord::nameOf(e), QString::fromLatin1(list))
                                .arg(v->array().size())
                                .arg(points),
                            PlaneRecord::nameOf(e)});
        }
    }
};

} // namespace

bool RecordValidator::isValidName(const QString& name)
{
    // For example "A", "B'", "M₁" and "tam_O" match, while "1A" and any name longer than 12
    // characters do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_'\\x{2080}-\\x{2089}]{0,11}$"));
    return pattern.match(name).hasMatch();
}

std::vector<RecordIssue> RecordValidator::validate(const JsonValue& record)
{
    std::vector<RecordIssue> out;
    Checker c{&out, {}};
    const JsonObject& o = record.object();
    if (!record.isObject())
        return {{QStringLiteral("SCHEMA"), QString(), QStringLiteral("Bản mô tả hình phải là một đối tượng"), {}}};
    // A missing version reads as 0 and is reported.
    if (o.value(u"version").toDouble() != 1)
        c.schema(QStringLiteral("version"), QStringLiteral("phải là 1"));
    if (!o.value(u"points").isArray())
        c.schema(QStringLiteral("points"), QStringLiteral("phải là danh sách"));
    if (o.contains(u"shapes") && !o.value(u"shapes").isArray())
        c.schema(QStringLiteral("shapes"), QStringLiteral("phải là danh sách"));
    for (const char* list : {"points", "shapes"}) {
        const JsonArray& a = o.value(QString::fromLatin1(list)).array();
        for (size_t k = 0; k < a.size(); ++k)
            c.entry(QStringLiteral("%1[%2]").arg(QString::fromLatin1(list)).arg(k), a[k], list[0] == 'p');
    }

    const PlaneRecord r = PlaneRecord::fromJson(record);
    QHash<QString, const JsonObject*> byName;
    // Name checks run even when schema issues were found; entries without a name are skipped.
    for (const JsonObject* e : r.entries()) {
        const QString name = PlaneRecord::nameOf(*e);
        if (name.isEmpty())
            continue;
        // The first entry of a name is kept, and each later one is reported once as a duplicate.
        if (byName.contains(name))
            out.push_back({QStringLiteral("DUPLICATE_NAME"), name, QStringLiteral("Tên trùng: ") + name, name});
        else
            byName.insert(name, e);
    }
    for (const JsonObject* e : r.entries()) {
        const QString owner = PlaneRecord::nameOf(*e);
        for (const Reference& ref : PlaneRecord::references(*e)) {
            const QString at = owner + u'.' + ref.path;
            // References resolve against the first entry of a name, so a duplicate can shadow a
            // later target.
            const JsonObject* target = byName.value(ref.name);
            if (!target) {
                out.push_back({QStringLiteral("UNKNOWN_REF"), at,
                               QStringLiteral("%1 tham chiếu \"%2\" không tồn tại").arg(at, ref.name), owner});
                continue;
            }
            const KindInfo* found = ConstructionKinds::find(PlaneRecord::kindOf(*target));
            // A target whose kind is unknown is not checked for role.
            if (found && !ConstructionKinds::fits(found->role, ref.role))
                out.push_back({QStringLiteral("KIND_MISMATCH"), at,
                               QStringLiteral("%1=\"%2\" sai kiểu (cần %3, gặp %4)")
                                   .arg(at, ref.name, ConstructionKinds::describe(ref.role), found->kind),
                               owner});
        }
    }
    return out;
}

} // namespace brivo::figures::construction
