/*
 * Keeps uncommitted changes apart from committed values: getters read d->values, while setValue
 * records into d->pending. The root Settings can reach both maps through friendship. propertyValue
 * previews a change by lending it to the committed map for one getter call.
 */
#include "settings/settings/settingssection.h"

#include "settings/settings/settingssection_p.h"

SettingsSectionPrivate::SettingsSectionPrivate(SettingsSection *owner)
    : ConfigSectionPrivate(owner)
{
}

SettingsSection::SettingsSection(QObject *parent)
    : SettingsSection(new SettingsSectionPrivate, parent)
{
}

SettingsSection::SettingsSection(SettingsSectionPrivate *d, QObject *parent)
    : ConfigSection(d, parent)
{
}

// The cast holds because both constructors take or create a SettingsSectionPrivate; d_ptr must not
// point to a plain ConfigSectionPrivate.
SettingsSectionPrivate *SettingsSection::d_func() const
{
    return static_cast<SettingsSectionPrivate *>(d_ptr);
}

void SettingsSection::setValue(const QString &key, const QVariant &value)
{
    SettingsSectionPrivate *d = d_func();
    // A key with no committed value stays pending whatever the value, even when it equals the
    // getter's default.
    const auto committed = d->values.constFind(key);
    if (committed != d->values.constEnd() && committed.value() == value)
        d->pending.remove(key);
    else
        d->pending.insert(key, value);
}

QVariant SettingsSection::propertyValue(const QString &name) const
{
    const QMetaObject *meta = metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index < 0)
        return QVariant();
    const QMetaProperty property = meta->property(index);

    SettingsSectionPrivate *d = d_func();
    const auto pending = d->pending.constFind(name);
    if (pending == d->pending.constEnd())
        return property.read(this);

    // Let the getter see the pending value, then put the committed state back.
    const bool hadCommitted = d->values.contains(name);
    // An absent key also reads as an invalid QVariant, so hadCommitted decides between restoring
    // and removing.
    const QVariant committed = d->values.value(name);
    d->values.insert(name, pending.value());
    const QVariant result = property.read(this);
    if (hadCommitted)
        d->values.insert(name, committed);
    else
        d->values.remove(name);
    return result;
}

QMap<QString, QVariant> SettingsSection::pendingValues() const
{
    return d_func()->pending;
}
