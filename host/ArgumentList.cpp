/*
 * Turns raw command-line arguments into clean, de-duplicated notebook and PDF paths, and
 * separately keeps the paths that exist as regular files. readArgumentList strips quotes, decodes
 * file URLs, resolves against the working directory and cleans each argument, and only then checks
 * the extension and duplicates. Two spellings of one file therefore compare equal before the
 * duplicate test. existingRegularFiles is the only step that touches the file system.
 */
#include "host/ArgumentList.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace brivo::host {

namespace {

QString stripMatchingQuotes(const QString& s)
{
    // The size test above one keeps a lone quote as it is, so "\"" is not emptied; it then fails
    // the extension test.
    if (s.size() > 1 && (s.front() == u'\'' || s.front() == u'"') && s.back() == s.front())
        return s.mid(1, s.size() - 2);
    return s;
}

// A local path from a file URL; none for other hosts or undecodable URLs.
std::optional<QString> pathFromFileUrl(const QString& text)
{
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || !url.isLocalFile())
        return std::nullopt;
    if (!url.host().isEmpty() && url.host().compare(u"localhost", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString path = url.path(QUrl::FullyDecoded);
    if (path.isEmpty() || path.contains(QChar(0)))
        return std::nullopt;
    return path;
}

// The extension as the part after the last dot of the file name; a name that only starts
// with a dot (".brivo") has none.
QString lowerExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // dot > 0 rejects both a missing dot (-1) and a leading one (0); "x.brivo.txt" gives "txt".
    return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

} // namespace

QStringList readArgumentList(const QStringList& args, const QString& workingDir)
{
    QStringList out;
    const bool haveDir = !workingDir.trimmed().isEmpty();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString arg = args[i].trimmed();
        if (arg.isEmpty() || arg.startsWith(u'-'))
            continue;
        QString path = stripMatchingQuotes(arg);
        if (path.startsWith(QLatin1String("file://"))) {
            const auto local = pathFromFileUrl(path);
            if (!local)
                continue;
            path = *local;
        }
        if (path.isEmpty())
            continue;
        if (haveDir && QDir::isRelativePath(path))
            path = QDir(workingDir).absoluteFilePath(path);
        // Cleaning after resolution turns "/t/./sub/../c.brivo" into "/t/c.brivo", so the
        // duplicate check sees one path.
        path = QDir::cleanPath(path);
        const QString ext = lowerExtension(path);
        if ((ext == u"brivo" || ext == u"pdf") && !out.contains(path))
            out.append(path);
    }
    return out;
}

QStringList existingRegularFiles(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths) {
        if (QFileInfo(p).isFile())
            out.append(p);
    }
    return out;
}

} // namespace brivo::host
