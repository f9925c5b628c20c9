/*
 * Keeps options and flags in registration order and finds them by exact name. read() walks the
 * arguments once, lets an option take the following word as its value, and stops at the first
 * problem. Any word that is no registered name goes to the positional taker, unless it starts with
 * '-'. Callers' lambdas capture their variables by reference, so those variables must outlive
 * read().
 */
#include "board/io/VerbArguments.h"

namespace brivo::board {

void VerbArguments::option(const char* name, QString problem, Take take)
{
    m_options.push_back({QString::fromLatin1(name), std::move(problem), std::move(take), {}});
}

void VerbArguments::flag(const char* name, std::function<void()> set)
{
    // A flag is an Option whose take is null; read() tells flags and options apart by that alone.
    m_options.push_back({QString::fromLatin1(name), {}, {}, std::move(set)});
}

void VerbArguments::positional(Take take)
{
    m_positional = std::move(take);
}

const VerbArguments::Option* VerbArguments::find(const QString& arg) const
{
    // A linear search where the first match wins, so a name registered twice always uses its first
    // registration.
    for (const Option& o : m_options)
        if (o.name == arg)
            return &o;
    return nullptr;
}

void VerbArguments::oneFile(QString& file)
{
    // Captures `file` by reference, so it must outlive read(). The first name is kept and any
    // later one is refused.
    positional([&file](const QString& v) {
        if (!file.isEmpty())
            return false;
        file = v;
        return true;
    });
}

QString VerbArguments::read(const QStringList& args) const
{
    const auto invalid = [](const QString& a) { return QStringLiteral("Tham số không hợp lệ: %1").arg(a); };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (const Option* o = find(a)) {
            if (!o->take) {
                o->set();
                continue;
            }
            // ++i uses up the value, so it is never read as an argument itself, even when it looks
            // like an option.
            const QString value = i + 1 < args.size() ? args[++i] : QString();
            // Only messages containing "%1" get the value filled in, and a missing value fills it
            // with empty text.
            if (value.isEmpty() || !o->take(value))
                return o->problem.contains(QLatin1String("%1")) ? o->problem.arg(value) : o->problem;
        } else if (a.startsWith(u'-') || !m_positional || !m_positional(a)) {
            // Reached for a word starting with '-' that is no registered name (a lone "-"
            // included), when no positional taker is set, or when the taker refuses the word.
            return invalid(a);
        }
    }
    return {};
}

bool asksForHelp(const QStringList& args)
{
    // Only whole-argument matches count, so "--helpful" does not ask for help.
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

int showUsage(QTextStream& out, const char* usage)
{
    out << QString::fromUtf8(usage);
    return 0;
}

int refuseArguments(QTextStream& err, const QString& problem, const char* usage)
{
    err << problem << "\n" << QString::fromUtf8(usage);
    return 2;
}

} // namespace brivo::board
