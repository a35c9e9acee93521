#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "settings/config/configsection.h"

class SettingsSection;

/// A settings section's data: the committed values and children of ConfigSectionPrivate
/// plus the changes recorded since the last commit, rollback or load.
class SettingsSectionPrivate : public ConfigSectionPrivate
{
public:
    explicit SettingsSectionPrivate(SettingsSection *owner = nullptr);

    QMap<QString, QVariant> pending;
};
