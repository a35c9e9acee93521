#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

#include "settings/enums/settingsenums.h"
#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "AddressBook" group of a profile: which kinds of contacts the address book shows.
/// The contact types are stored as "all" or as their names joined by ", ".
class KSSETTINGS_EXPORT AddressBookSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(QList<settings::AddressBookContactType> ShowAddressBookContactTypes READ
            showAddressBookContactTypes NOTIFY showAddressBookContactTypesChanged)
    Q_PROPERTY(QStringList ShowAddressBookExternalContactTypes READ
            showAddressBookExternalContactTypes NOTIFY showAddressBookExternalContactTypesChanged)

public:
    explicit AddressBookSettings(QObject *parent = nullptr);

    QList<settings::AddressBookContactType> showAddressBookContactTypes() const;
    /// A list whose first element is "all" stands for every external contact type.
    QStringList showAddressBookExternalContactTypes() const;

    /// Stores "all" when the four named types are all present; External and Unknown are
    /// never stored.
    Q_INVOKABLE void setShowAddressBookContactTypes(
        const QList<settings::AddressBookContactType> &types);
    Q_INVOKABLE void setShowAddressBookExternalContactTypes(const QStringList &types);

signals:
    /// Carries the stored text as the list's only element.
    void showAddressBookContactTypesChanged(const QStringList &types);
    void showAddressBookExternalContactTypesChanged(const QStringList &types);
};
