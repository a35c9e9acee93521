#pragma once

#include <QtCore/QHash>

#include "libks/addressbook/icontact.h"

namespace ks::addressbook {

/// Contacts in arrival order, each once, with constant-time membership and removal, so that
/// a reload or import of many contacts is recorded in linear time.
class LIBKS_EXPORT PendingContacts
{
public:
    bool Contains(const IContactPtr &contact) const;
    /// Appends a contact not yet held; false when it is.
    bool Append(const IContactPtr &contact);
    /// Takes the contact out; false when it was not held.
    bool Remove(const IContactPtr &contact);
    bool IsEmpty() const;
    qsizetype Size() const;
    /// The contacts in arrival order.
    IContactList List() const;
    /// Takes out and returns up to count contacts from the front, in arrival order.
    IContactList TakeFirst(qsizetype count);
    void Clear();

private:
    IContactList m_slots; // null where a contact was taken out
    qsizetype m_head = 0; // slots before it were taken from the front
    QHash<const IContact *, qsizetype> m_index;
};

} // namespace ks::addressbook
