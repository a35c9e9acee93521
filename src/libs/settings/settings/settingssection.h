#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "settings/config/configsection.h"

#include <settings/kssettings_export.h>

class SettingsSectionPrivate;

/// A group of persistent settings. Every setting is a stored Q_PROPERTY whose getter reads
/// the committed value; setters record a pending change with setValue, which becomes
/// visible (and announced) only when the root commits it.
class KSSETTINGS_EXPORT SettingsSection : public ConfigSection
{
    Q_OBJECT

public:
    explicit SettingsSection(QObject *parent = nullptr);

    /// Records a pending change; setting the committed value back cancels it.
    void setValue(const QString &key, const QVariant &value);
    /// What the property's getter would return once its pending change is committed.
    QVariant propertyValue(const QString &name) const;
    QMap<QString, QVariant> pendingValues() const;

protected:
    SettingsSection(SettingsSectionPrivate *d, QObject *parent);

private:
    friend class Settings;
    SettingsSectionPrivate *d_func() const;

    Q_DISABLE_COPY(SettingsSection)
};
