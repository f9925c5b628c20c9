// Fixed identity of the desktop program and of its main window.
#pragma once

#include <QString>

namespace brivo::host {

inline const QString kProductName = QStringLiteral("Brivo");
inline const QString kProductVersion = QStringLiteral("1.0.1");
// Reverse-domain identifier: names the configuration folder and the single-instance socket.
inline const QString kAppIdentifier = QStringLiteral("vn.brivo.Brivo");
inline const QString kMainWindowLabel = QStringLiteral("main");

// Main window sizes, in logical (device-independent) pixels.
constexpr int kMainWindowWidth = 1280;
constexpr int kMainWindowHeight = 800;
constexpr int kMainWindowMinWidth = 800;
constexpr int kMainWindowMinHeight = 560;

// Host → interface event names.
inline const QString kEventBeforeClose = QStringLiteral("brivo://before-close");
inline const QString kEventOpenFiles = QStringLiteral("brivo://open-files");
inline const QString kEventScaleFactorChanged = QStringLiteral("brivo://scale-factor-changed");
inline const QString kEventMenu = QStringLiteral("brivo://menu");
inline const QString kEventAudienceClosed = QStringLiteral("brivo://audience-closed");
inline const QString kEventMonitorDisconnected = QStringLiteral("brivo://monitor-disconnected");

} // namespace brivo::host
