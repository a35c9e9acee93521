/*
 * Converts the address book's contact types between their stored names and typed lists. The table
 * in namedTypes() is the single mapping for both directions: the getter looks names up in it and
 * the setter writes names from it. The constructor registers the types, and a conversion to
 * QVariantList, with Qt's meta-type system. External contact types bypass the table and are kept
 * as a plain string list.
 */
#include "settings/profilesettings/addressbooksettings.h"

#include <QtCore/QVariantList>

#include "settings/profilesettings/settingslists.h"

namespace {

using namespace settings::lists;

using settings::AddressBookContactType;

const QString kContactTypes = QStringLiteral("ShowAddressBookContactTypes");
const QString kExternalContactTypes = QStringLiteral("ShowAddressBookExternalContactTypes");

const QString kAll = QStringLiteral("all");

// Pairs a contact type with its stored name; a type without an entry in the table can be neither
// written nor read back.
struct NamedType
{
    AddressBookContactType type;
    QString name;
};

// The named types in the order in which they are stored and "all" reads.
const QList<NamedType> &namedTypes()
{
    static const QList<NamedType> types {
        { AddressBookContactType::ConfRoom, QStringLiteral("confroom") },
        { AddressBookContactType::Employee, QStringLiteral("employee") },
        { AddressBookContactType::Favorite, QStringLiteral("favorite") },
        { AddressBookContactType::Personal, QStringLiteral("personal") },
    };
    return types;
}

void registerListType()
{
    // The initializer of a local static runs once, however many sections are constructed and on
    // whichever threads.
    static const bool registered = [] {
        qRegisterMetaType<QList<AddressBookContactType>>();
        // Qt refuses a second converter for the same pair of types with a warning, so an existing
        // one is left in place.
        if (!QMetaType::hasRegisteredConverterFunction<QList<AddressBookContactType>,
                QVariantList>()) {
            QMetaType::registerConverter<QList<AddressBookContactType>, QVariantList>(
                [](const QList<AddressBookContactType> &types) {
                    QVariantList list;
                    for (AddressBookContactType type : types)
                        list.append(QVariant::fromValue(type));
                    return list;
                });
        }
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

AddressBookSettings::AddressBookSettings(QObject *parent)
    : SettingsSection(parent)
{
    qRegisterMetaType<AddressBookContactType>();
    qRegisterMetaType<settings::ContactNumberType>();
    registerListType();
}

QList<AddressBookContactType> AddressBookSettings::showAddressBookContactTypes() const
{
    const QVariant stored = value(kContactTypes, kAll);
    const QString text = listText(stored);
    QList<AddressBookContactType> types;
    // "all" is expanded on reading, so a type added to the table later is included for profiles
    // that stored "all".
    if (text == kAll) {
        for (const NamedType &named : namedTypes())
            types.append(named.type);
        return types;
    }
    for (const QString &item : splitList(text)) {
        // Names that match no entry are dropped, and the result keeps the stored order: "personal,
        // other, employee" gives Personal and Employee.
        for (const NamedType &named : namedTypes()) {
            if (item == named.name)
                types.append(named.type);
        }
    }
    return types;
}

QStringList AddressBookSettings::showAddressBookExternalContactTypes() const
{
    return value(kExternalContactTypes, QStringList { kAll }).toStringList();
}

void AddressBookSettings::setShowAddressBookContactTypes(const QList<AddressBookContactType> &types)
{
    QStringList names;
    // Looping over the table instead of the argument removes duplicates and fixes the order:
    // Personal, Personal, Employee is stored as "employee, personal".
    for (const NamedType &named : namedTypes()) {
        if (types.contains(named.type))
            names.append(named.name);
    }
    // The sizes match only if every named type was given. An empty list is stored as empty text,
    // which differs from "all".
    setValue(
        kContactTypes, names.size() == namedTypes().size() ? kAll : names.join(kListSeparator));
}

void AddressBookSettings::setShowAddressBookExternalContactTypes(const QStringList &types)
{
    setValue(kExternalContactTypes, types);
}
