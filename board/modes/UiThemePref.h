// The light or dark interface theme, stored under `brUiTheme`, and the theme button's texts.
#pragma once

#include "board/render/Theme.h"

#include <QString>

namespace brivo {
class SettingsStore;
}

namespace brivo::board {

Theme loadUiTheme(const SettingsStore& store); // light unless "dark"
void saveUiTheme(SettingsStore& store, Theme theme);

struct ThemeButtonText {
    QString label;
    QString tooltip;
};
// While dark the button offers the light theme, and the other way round.
ThemeButtonText themeButtonText(Theme current);

} // namespace brivo::board
