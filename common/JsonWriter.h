// Writes JsonValue as JSON text: compact (as JSON.stringify(v)) or pretty with
// two-space indentation (as JSON.stringify(v, null, 2)).
#pragma once

#include "common/JsonValue.h"

#include <QByteArray>

#include <memory>

namespace brivo {

QByteArray writeJson(const JsonValue& value);
QByteArray writeJsonPretty(const JsonValue& value);
void appendJson(QByteArray& out, const JsonValue& value);
void appendJsonString(QByteArray& out, const QString& s);
void appendJsonObject(QByteArray& out, const JsonObject& object);

// Builds one compact JSON text piece by piece (for documents with a fixed outer shape).
class JsonTextWriter {
public:
    explicit JsonTextWriter(qsizetype reserveBytes = 0);
    ~JsonTextWriter();
    void raw(const char* text); // written as it stands
    void string(const QString& s);
    void number(double d);
    void value(const JsonValue& v);
    void object(const JsonObject& o);
    QByteArray take(); // the text; the writer is empty afterwards

    class Writer;

private:
    std::unique_ptr<Writer> m_w;
};

} // namespace brivo
