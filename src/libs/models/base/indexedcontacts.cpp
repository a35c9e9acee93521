/*
 * Keeps contacts in row order beside a hash from id to row, and every change updates both so they
 * agree.
 */
#include "models/base/indexedcontacts.h"

namespace Models {

void IndexedContacts::assign(const ks::addressbook::IContactList &contacts)
{
    clear();
    for (const ks::addressbook::IContactPtr &contact : contacts)
        append(contact);
}

bool IndexedContacts::append(const ks::addressbook::IContactPtr &contact)
{
    // Refusing a known id keeps its row entry unique.
    if (!contact || m_rows.contains(contact->GetId()))
        return false;
    m_rows.insert(contact->GetId(), int(m_list.size()));
    m_list.append(contact);
    return true;
}

void IndexedContacts::prepend(const ks::addressbook::IContactPtr &contact)
{
    if (!contact || m_rows.contains(contact->GetId()))
        return;
    m_list.prepend(contact);
    // Every row moved down by one, so the whole index is rewritten.
    indexFrom(0);
}

// The row must exist. Taking row 2 of 5 renumbers old rows 3 and 4 to 2 and 3.
ks::addressbook::IContactPtr IndexedContacts::takeAt(int row)
{
    ks::addressbook::IContactPtr contact = m_list.takeAt(row);
    m_rows.remove(contact->GetId());
    indexFrom(row);
    return contact;
}

void IndexedContacts::clear()
{
    m_list.clear();
    m_rows.clear();
}

void IndexedContacts::indexFrom(int first)
{
    for (int row = first; row < m_list.size(); ++row)
        m_rows[m_list.at(row)->GetId()] = row;
}

} // namespace Models
