#pragma once

#include <memory>

#include <QtCore/QSettings>
#include <QtCore/QString>

/// Opens an INI settings file. Writes go through a temporary file that replaces the
/// original only once complete, so a crash never leaves half a file behind.
std::unique_ptr<QSettings> openSettingsFile(const QString &path);

/// Writes the file's pending changes now; false (logged) when they could not be written.
bool syncSettingsFile(QSettings &settings);
