// Which notebook is being opened, kept on disk from just before it is read until its first
// frame is on screen (or the board lets go of it). A mark still there at the next start means
// that opening it stopped the program: it is not opened again by itself, and the library says so.
#pragma once

#include <QString>

#include <optional>

namespace brivo {
class SettingsStore;
}

namespace brivo::library {

struct OpeningNotebook {
    QString id;
    QString name;
    bool operator==(const OpeningNotebook&) const = default;
};

class OpeningMark {
public:
    explicit OpeningMark(SettingsStore& settings) : m_settings(settings) {}

    // Written and synced to disk before it returns: the opening that follows may never return.
    void set(const OpeningNotebook& notebook);
    // Removes the mark (synced as well); nothing to do when none is set.
    void clear();
    // The mark as found in the settings; nullopt when there is none or it cannot be read.
    std::optional<OpeningNotebook> read() const;

private:
    SettingsStore& m_settings;
};

} // namespace brivo::library
