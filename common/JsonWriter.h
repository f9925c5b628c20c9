// Writes JsonValue as JSON text: compact (as JSON.stringify(v)) or pretty with
// two-space indentation (as JSON.stringify(v, null, 2)).
#pragma once

#include "common/JsonValue.h"

#include <QByteArray>

namespace brivo {

QByteArray writeJson(const JsonValue& value);
QByteArray writeJsonPretty(const JsonValue& value);
void appendJson(QByteArray& out, const JsonValue& value);
void appendJsonString(QByteArray& out, const QString& s);

} // namespace brivo
