// What a host command answers: one JSON value, or one Vietnamese failure text.
#pragma once

#include "common/JsonValue.h"

#include <QString>

namespace brivo::host {

struct CommandResult {
    JsonValue value;
    QString failure; // empty on success

    bool ok() const { return failure.isEmpty(); }
    static CommandResult success(JsonValue v) { return {std::move(v), {}}; }
    static CommandResult fail(QString text) { return {JsonValue(), std::move(text)}; }
};

} // namespace brivo::host
