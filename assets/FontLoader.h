// The typed-text fonts shipped with the program (merged Latin + Vietnamese faces).
#pragma once

#include <QString>
#include <QStringList>

namespace brivo::assets {

// Where the faces are: $BRIVO_FONTS_DIR, then fonts/ beside the program, then ../share/brivo/fonts,
// then the source tree's generated folder. Empty when none holds a font.
QString fontsDirectory();

// Registers every .ttf/.otf of the folder with the application's font database (once per
// process); answers the families loaded. Needs a QGuiApplication.
QStringList loadApplicationFonts(const QString& dir = fontsDirectory());

// The families the notebook's text can use, shipped with the program.
QStringList shippedFamilies();

} // namespace brivo::assets
