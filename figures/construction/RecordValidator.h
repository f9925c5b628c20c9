// Checks a plane figure record: the schema of every entry, then duplicate names, references to
// missing entries, references to entries of the wrong kind and the counts of affine weights.
#pragma once

#include "common/JsonValue.h"

#include <QString>

#include <vector>

namespace brivo::figures::construction {

struct RecordIssue {
    QString code;    // "SCHEMA", "DUPLICATE_NAME", "UNKNOWN_REF", "KIND_MISMATCH"
    QString path;    // "points[2].t"; for reference issues the owner's name and field
    QString message; // Vietnamese
    QString owner;   // the name of the entry the issue is about, when known
};

class RecordValidator {
public:
    /// Every issue, schema issues first; empty when the record is sound.
    static std::vector<RecordIssue> validate(const JsonValue& record);
    /// Whether `name` is a valid entry name: an ASCII letter, then up to 11 letters, digits,
    /// "_", "'" or subscript digits.
    static bool isValidName(const QString& name);
};

} // namespace brivo::figures::construction
