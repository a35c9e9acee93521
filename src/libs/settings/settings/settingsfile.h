#pragma once

#include <memory>

#include <QtCore/QSettings>
#include <QtCore/QString>

#include <settings/kssettings_export.h>

/// Opens an INI settings file. Writes go through a temporary file that replaces the
/// original only once complete, so a crash never leaves half a file behind.
std::unique_ptr<QSettings> openSettingsFile(const QString &path);

/// Writes the file's pending changes now; false (logged) when they could not be written.
bool syncSettingsFile(QSettings &settings);

/// Whether the file exists and cannot be a settings file (binary bytes, broken text, lines
/// that are neither a group, a key nor a comment): QSettings would read it as empty and
/// write over it.
bool isDamagedSettingsFile(const QString &path);

/// Moves a damaged settings file aside, beside it under a name that says so, so that a
/// fresh one starts in its place; openSettingsFile does it first. Returns the new name,
/// or empty when the file was not damaged or could not be moved.
KSSETTINGS_EXPORT QString setDamagedSettingsFileAside(const QString &path);

/// The name the damaged file at path was last moved to in this process, forgotten by the
/// asking: whoever loads the file tells the person once.
QString takeSetAsideSettingsFile(const QString &path);
