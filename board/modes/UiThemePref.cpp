/*
 * Reads and writes the interface theme as "dark" or "light" under brUiTheme, and builds the theme
 * button's label and tooltip for the theme not in use.
 */
#include "board/modes/UiThemePref.h"

#include "common/SettingsStore.h"

namespace brivo::board {

Theme loadUiTheme(const SettingsStore& store)
{
    return store.value(QStringLiteral("brUiTheme")) == QStringLiteral("dark") ? Theme::Dark : Theme::Light;
}

void saveUiTheme(SettingsStore& store, Theme theme)
{
    store.setValue(QStringLiteral("brUiTheme"), theme == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light"));
}

ThemeButtonText themeButtonText(Theme current)
{
    // Uses keyOf's "(Phím ...)" form, so the tooltip's key hint reads Alt+Shift+D.
    const QString key = QStringLiteral(" (Phím Alt+Shift+D)");
    if (current == Theme::Dark)
        return {QStringLiteral("Nền sáng"), QStringLiteral("Chuyển sang giao diện sáng") + key};
    return {QStringLiteral("Nền tối"), QStringLiteral("Chuyển sang giao diện tối") + key};
}

} // namespace brivo::board
