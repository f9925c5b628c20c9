// The notebook store: a persistent string key → text value map.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace brivo {

struct KvRead {
    enum class Status { Ok, Missing, Error };
    Status status = Status::Missing;
    QByteArray value; // UTF-8 text when Ok
    QString error;    // when Error
    bool ok() const { return status == Status::Ok; }
};

class KvStore {
public:
    virtual ~KvStore() = default;
    virtual KvRead get(const QString& key) = 0;
    virtual bool set(const QString& key, const QByteArray& value) = 0;
    // Several keys in one transaction: all written or none.
    virtual bool setMany(const std::vector<std::pair<QString, QByteArray>>& entries) = 0;
    virtual bool remove(const QString& key) = 0;
    virtual QStringList keys(const QString& prefix) = 0;
    virtual QString lastError() const = 0;
};

} // namespace brivo
