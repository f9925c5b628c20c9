// The argument reader of the file verbs (render, export, import): options that take one
// value, flags, and file names, read in order; the first unusable argument becomes the
// teacher's message, shown above the verb's usage with exit status 2.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <vector>

namespace brivo::board {

class VerbArguments {
public:
    using Take = std::function<bool(const QString& value)>; // false: the value is refused

    // An option followed by one value. A missing or empty value, or one `take` refuses,
    // gives `problem`, where "%1" stands for the value as given.
    void option(const char* name, QString problem, Take take);
    // An option on its own.
    void flag(const char* name, std::function<void()> set);
    // Any other argument that does not start with '-'; refused ones (a second file where
    // one is expected) are invalid arguments like unknown options.
    void positional(Take take);
    // Exactly one file name, read into `file`; a second one is refused.
    void oneFile(QString& file);

    // The first problem in `args`, empty when every argument was taken.
    QString read(const QStringList& args) const;

private:
    struct Option {
        QString name;
        QString problem;
        Take take; // null for a flag
        std::function<void()> set;
    };
    const Option* find(const QString& arg) const;

    std::vector<Option> m_options;
    Take m_positional;
};

// --help or -h anywhere.
bool asksForHelp(const QStringList& args);

// The verb's usage (for --help) on `out`; exit status 0.
int showUsage(QTextStream& out, const char* usage);

// The problem, then the usage, on `err`; exit status 2.
int refuseArguments(QTextStream& err, const QString& problem, const char* usage);

} // namespace brivo::board
