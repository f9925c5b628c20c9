/// The host's commands, looked up by name: one JSON object of named arguments in, one
/// JSON value or one Vietnamese failure text out. Every answer arrives later on the
/// table's thread, never inside call(), whether the command finished at once or waited
/// for a dialog or a worker.
#pragma once

#include "host/commands/CommandResult.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace brivo::host {

struct ArgSpec {
    QString name;
    JsonValue::Type type;
    bool optional = false; // may be absent or null
};

struct CommandRequest {
    JsonObject args;
    QPointer<QWidget> caller; // the window whose interface made the call (may be null)
};

// Answers a command; callable from any thread, only the first answer counts.
using CommandReply = std::function<void(CommandResult)>;
using CommandHandler = std::function<void(const CommandRequest&, const CommandReply&)>;
using CommandDone = std::function<void(const CommandResult&)>;

class CommandTable : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void add(const QString& name, std::vector<ArgSpec> args, CommandHandler handler);
    bool contains(const QString& name) const { return m_commands.contains(name); }
    QStringList names() const { return m_commands.keys(); }

    /// Runs the command; done receives its answer on this object's thread. An unknown name
    /// and a missing or wrongly typed argument fail before any handler runs.
    void call(const QString& name, const JsonObject& args, QWidget* caller, CommandDone done);

    /// The answer function of a call: usable from any thread, first answer only, and done
    /// always runs later on this object's thread.
    CommandReply makeReply(CommandDone done);

private:
    struct Command {
        std::vector<ArgSpec> args;
        CommandHandler handler;
    };

    QHash<QString, Command> m_commands;
};

} // namespace brivo::host
