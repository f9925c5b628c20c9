// The records of the notebook index and the folder list, and their JSON form.
// Fields this version does not know are kept and written back unchanged.
#pragma once

#include "common/JsonValue.h"

#include <QString>

#include <optional>

namespace brivo::library {

// A password lock. kdf empty: the older form, hash = SHA-256(salt + "|" + password).
// kdf "pbkdf2-sha256": hash = PBKDF2-HMAC-SHA256(password, salt, iter), 32 bytes.
struct NotebookLock {
    QString salt; // 24 lower-case hex digits
    QString hash; // 64 lower-case hex digits
    QString kdf;
    int iter = 0;
    bool operator==(const NotebookLock&) const = default;
};

struct NotebookRecord {
    QString id;
    QString name;
    std::optional<QString> subject;
    std::optional<QString> cover; // absent means "none"
    QString paper;
    double created = 0; // ms since 1970
    double updated = 0;
    bool fav = false;
    std::optional<QString> folder;
    bool doc = false;
    std::optional<NotebookLock> lock;
    int pages = 0; // page and object counts at the last save (0: unknown)
    int count = 0;
    JsonObject extra; // unknown fields, kept

    QString coverKey() const { return cover.value_or(QStringLiteral("none")); }
    bool locked() const { return lock.has_value(); }
};

struct FolderRecord {
    QString id;
    QString name;
    QString note;
    QString cover = QStringLiteral("br");
    double created = 0;
    JsonObject extra;
};

JsonValue toJson(const NotebookRecord& r);
JsonValue toJson(const FolderRecord& f);
// nullopt when the value is not a record with a non-empty string id.
std::optional<NotebookRecord> notebookFromJson(const JsonValue& v);
std::optional<FolderRecord> folderFromJson(const JsonValue& v);

// Cuts text to at most n characters without splitting a surrogate pair.
QString cutText(const QString& text, int n);

constexpr int kMaxNameLength = 60;
constexpr int kMaxSubjectLength = 40;
constexpr int kMaxFolderNameLength = 40;
constexpr int kMaxFolderNoteLength = 160;

} // namespace brivo::library
