/*
 * Locates the folder of shipped font files and registers them with Qt's font database.
 * fontsDirectory tries its candidates in order and returns the first folder holding any .ttf or
 * .otf file. loadApplicationFonts keeps process-wide sets of loaded paths and families, so
 * repeated calls register only new files and return the growing family list.
 */
#include "assets/FontLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QSet>

namespace brivo::assets {

QString fontsDirectory()
{
    QStringList candidates;
    const QString env = qEnvironmentVariable("BRIVO_FONTS_DIR");
    if (!env.isEmpty())
        candidates << env;
    // Folders beside the program are only tried when an application object exists, because
    // applicationDirPath needs one.
    if (QCoreApplication::instance()) {
        const QString app = QCoreApplication::applicationDirPath();
        candidates << app + QStringLiteral("/fonts") << app + QStringLiteral("/../share/brivo/fonts");
    }
    // The folder fixed at build time is tried last.
    candidates << QStringLiteral(BRIVO_FONTS_SOURCE_DIR);
    for (const QString& c : candidates) {
        const QDir d(c);
        if (d.exists() && !d.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files).isEmpty())
            return d.absolutePath();
    }
    return {};
}

QStringList loadApplicationFonts(const QString& dir)
{
    // These statics are shared by every call in the process, which is what makes registration
    // happen once per file.
    static QSet<QString> loadedFiles;
    static QStringList families;
    // An empty dir, which is what fontsDirectory returns when no folder qualifies, registers
    // nothing and returns the families loaded so far.
    if (dir.isEmpty())
        return families;
    const QDir d(dir);
    const auto files = d.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        const QString path = f.absoluteFilePath();
        // A path is marked loaded before registration, so a file Qt rejects (id < 0) is not tried
        // again.
        if (loadedFiles.contains(path))
            continue;
        loadedFiles.insert(path);
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        // A family shared by several files, such as separate weights, is listed only once.
        for (const QString& fam : QFontDatabase::applicationFontFamilies(id))
            if (!families.contains(fam))
                families << fam;
    }
    return families;
}

QStringList shippedFamilies()
{
    return {QStringLiteral("Nunito"),       QStringLiteral("Lora"),        QStringLiteral("Comfortaa"),
            QStringLiteral("Patrick Hand"), QStringLiteral("Itim"),        QStringLiteral("Dancing Script"),
            QStringLiteral("Pacifico"),     QStringLiteral("Roboto Mono"), QStringLiteral("VT323")};
}

} // namespace brivo::assets
