#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include "libks/addressbook/icontact.h"
#include "libks/libks_export.h"

namespace ks::addressbook {
class IAddressBook;
}

namespace ks::gui::calllog {

/// The contacts of the numbers of a call-history search: numbers are registered in bulk
/// and matched against the book in one pass, not one look-up per number.
class LIBKS_EXPORT CallNumberContacts
{
public:
    explicit CallNumberContacts(ks::addressbook::IAddressBook *book);

    void Register(const QString &number);
    /// Matches every number registered since the last mapping.
    void MapNow();
    /// The first contact of the book that holds the number; null when none or not mapped.
    ks::addressbook::IContactPtr Contact(const QString &number) const;

private:
    QPointer<ks::addressbook::IAddressBook> m_book;
    QStringList m_pending;
    QHash<QString, ks::addressbook::IContactPtr> m_contacts;
};

} // namespace ks::gui::calllog
