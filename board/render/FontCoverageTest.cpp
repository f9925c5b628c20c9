/*
 * Checks the shipped fonts. Every family the loader lists as shipped must be among those it
 * loaded, at least nine .ttf files must exist, and each file must have a glyph for every character
 * of a Vietnamese sample. A second test checks that Times New Roman and Arial resolve to
 * Liberation or the named faces, and it skips when Times resolves to neither.
 */
#include "assets/FontLoader.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

const QString kSample = QStringLiteral("Tiếng Việt: ăâđêôơư ẮẰẲẴẶ");

} // namespace

TEST(Fonts, EveryShippedFaceCoversVietnamese)
{
    const QString dir = brivo::assets::fontsDirectory();
    if (dir.isEmpty())
        GTEST_SKIP() << "The fonts were not produced: run scripts/fonts.sh";
    const QStringList families = brivo::assets::loadApplicationFonts(dir);
    for (const QString& fam : brivo::assets::shippedFamilies())
        EXPECT_TRUE(families.contains(fam)) << fam.toStdString();
    const auto files = QDir(dir).entryInfoList({QStringLiteral("*.ttf")}, QDir::Files);
    EXPECT_GE(files.size(), 9);
    for (const QFileInfo& f : files) {
        // Each file is opened at pixel size 20, and a file that does not load as a valid font
        // stops the test.
        const QRawFont raw(f.absoluteFilePath(), 20);
        ASSERT_TRUE(raw.isValid()) << f.fileName().toStdString();
        for (const QChar c : kSample)
            EXPECT_TRUE(raw.supportsCharacter(c))
                << f.fileName().toStdString() << " lacks U+" << QString::number(c.unicode(), 16).toStdString();
    }
}

TEST(Fonts, TimesAndArialResolveToMetricCompatibleFaces)
{
    QFont times(QStringLiteral("Times New Roman"));
    QFont arial(QStringLiteral("Arial"));
    const QString t = QFontInfo(times).family(), a = QFontInfo(arial).family();
    if (!t.contains(u"Liberation") && !t.contains(u"Times"))
        GTEST_SKIP() << "fonts-liberation2 is not installed (Times New Roman resolves to " << t.toStdString() << ")";
    EXPECT_TRUE(a.contains(u"Liberation") || a.contains(u"Arial")) << a.toStdString();
}
