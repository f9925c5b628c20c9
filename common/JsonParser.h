// A strict JSON reader producing JsonValue with object key order kept.
// Nesting and the memory the values take are capped, invalid UTF-8 is an error, duplicate
// keys are found in linear time, and object keys are interned so that the many "x", "y", "p"
// keys of stroke points share one string each.
#pragma once

#include "common/JsonValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brivo {

struct JsonParseResult {
    std::optional<JsonValue> value;
    QString error;         // English, for logs; callers show their own Vietnamese message
    qsizetype offset = 0;  // byte offset of the error
    bool tooLarge = false; // the values would have taken more memory than the text may use
    qint64 valueBytes = 0; // memory taken by the values read, as counted against the budget
    bool ok() const { return value.has_value(); }
};

// Notebooks keep figure code and text as strings, so real documents nest a few levels.
constexpr int kMaxJsonDepth = 512;

// The memory the values read from a text may take: kJsonBytesPerTextByte times the text's
// size, at least kJsonBudgetFloor and at most kJsonBudgetCap. Notebooks take about 2 (pictures)
// to 5 (handwriting) times their size, 11 for points written as tersely as they can be, while
// texts of tiny values such as [0,0,0,…] or [{},{},…] take 32 to 48 times their size: the cap
// stops them before they exhaust the machine, and the multiple stops small ones early.
constexpr qint64 kJsonBytesPerTextByte = 24;
constexpr qint64 kJsonBudgetFloor = 64LL << 20;
constexpr qint64 kJsonBudgetCap = 1LL << 30;
qint64 jsonValueBudget(qint64 textBytes);

JsonParseResult parseJson(const QByteArray& text, int maxDepth = kMaxJsonDepth);
// With an explicit budget in bytes for the values.
JsonParseResult parseJson(const QByteArray& text, int maxDepth, qint64 maxValueBytes);

} // namespace brivo
