/*
 * Keeps commands by name with their argument specs and handlers, checks each call's arguments
 * against the spec, then runs the handler with a reply built by makeReply. Every answer, including
 * the early failures, goes through that reply, which keeps only the first answer and posts done to
 * the table's thread with a queued invocation, so done never runs inside call().
 */
#include "host/commands/CommandTable.h"

#include <atomic>
#include <memory>

namespace brivo::host {

void CommandTable::add(const QString& name, std::vector<ArgSpec> args, CommandHandler handler)
{
    m_commands.insert(name, Command{std::move(args), std::move(handler)});
}

CommandReply CommandTable::makeReply(CommandDone done)
{
    // Shared by every copy of the reply, so a second answer from any copy or thread is dropped;
    // exchange sets and tests the flag in one step.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    QPointer<CommandTable> self(this);
    return [self, answered, done = std::move(done)](CommandResult result) {
        // The flag is set before the QPointer is checked; once the table is destroyed, answers are
        // dropped.
        if (answered->exchange(true) || !self)
            return;
        QMetaObject::invokeMethod(
            self.data(), [done, result = std::move(result)] { done(result); }, Qt::QueuedConnection);
    };
}

void CommandTable::call(const QString& name, const JsonObject& args, QWidget* caller, CommandDone done)
{
    const CommandReply reply = makeReply(std::move(done));
    const auto it = m_commands.constFind(name);
    if (it == m_commands.constEnd()) {
        reply(CommandResult::fail(QStringLiteral("Lệnh không tồn tại: %1").arg(name)));
        return;
    }
    for (const ArgSpec& arg : it->args) {
        const JsonValue* v = args.find(arg.name);
        const bool absent = !v || v->isNull();
        // Absent or null passes only for an optional argument; a present value must have exactly
        // the declared type, so filename 3 fails a String spec.
        if (absent ? !arg.optional : v->type() != arg.type) {
            reply(CommandResult::fail(QStringLiteral("Tham số không hợp lệ: %1").arg(arg.name)));
            return;
        }
    }
    it->handler(CommandRequest{args, caller}, reply);
}

} // namespace brivo::host
