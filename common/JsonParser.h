// A strict JSON reader producing JsonValue with object key order kept.
// Nesting is capped, invalid UTF-8 is an error, and object keys are interned so that
// the many "x", "y", "p" keys of stroke points share one string each.
#pragma once

#include "common/JsonValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivo {

struct JsonParseResult {
    std::optional<JsonValue> value;
    QString error;          // English, for logs; callers show their own Vietnamese message
    qsizetype offset = 0;   // byte offset of the error
    bool ok() const { return value.has_value(); }
};

constexpr int kMaxJsonDepth = 512;

JsonParseResult parseJson(const QByteArray& text, int maxDepth = kMaxJsonDepth);

} // namespace brivo
