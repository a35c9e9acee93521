#pragma once

#include <QtCore/QString>

#include <settings/kssettings_export.h>

/// Registers the script types of the QML module "Kavro.Settings.Migrations"; once per
/// process is enough, later calls do nothing.
KSSETTINGS_EXPORT void registerMigrationTypes();

/// Brings a settings file to the newest layout by running the scripts of a folder
/// (files named <Prefix>_v<N>_<Name>.qml) whose number N is above the file's
/// "__settings/version", in the order of their numbers. A failed script stops the run:
/// its changes are taken back and the version stays at the last script that succeeded.
/// A file that does not exist yet (or holds no key) is stamped with the newest version,
/// since the settings write it in the newest layout. False when a script failed, the
/// folder is missing, or the file could not be read or written.
KSSETTINGS_EXPORT bool migrateSettingsFile(
    const QString &settingsPath, const QString &scriptFolder);
