#pragma once

#include <QtCore/QString>

#include "settings/settings/settingssection_p.h"

class Settings;

/// The root's data: its section data plus the path of the INI file behind the tree.
class SettingsPrivate : public SettingsSectionPrivate
{
public:
    SettingsPrivate(Settings *owner, const QString &path);

    QString filePath;
    bool writeFailing = false; // told already; quiet until a write succeeds
    QString setAside; // where the last load found the damaged file moved to
};
