#pragma once

#include <QtCore/QHash>

#include "libks/addressbook/icontact.h"

namespace Models {

/// The contacts of a list model's rows with the row of each id: the books announce updates
/// in bursts of thousands, and a scan per update would make a burst quadratic. One row per
/// id; null contacts are never held.
class IndexedContacts
{
public:
    int size() const { return int(m_list.size()); }
    bool isEmpty() const { return m_list.isEmpty(); }
    const ks::addressbook::IContactPtr &at(int row) const { return m_list.at(row); }
    const ks::addressbook::IContactList &list() const { return m_list; }
    bool contains(const QString &id) const { return m_rows.contains(id); }
    /// The row of the id, or -1.
    int rowOf(const QString &id) const { return m_rows.value(id, -1); }

    /// Replaces the rows with the contacts, skipping null ones and repeated ids.
    void assign(const ks::addressbook::IContactList &contacts);
    /// Appends a contact whose id is not held yet; false otherwise.
    bool append(const ks::addressbook::IContactPtr &contact);
    void prepend(const ks::addressbook::IContactPtr &contact);
    ks::addressbook::IContactPtr takeAt(int row);
    void clear();

private:
    void indexFrom(int first);

    ks::addressbook::IContactList m_list;
    QHash<QString, int> m_rows;
};

} // namespace Models
