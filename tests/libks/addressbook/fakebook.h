/*
 * Serves the address book interface from two independent lists, one of contacts and one of
 * favorites. The changing calls edit a list at once and emit nothing, so a listener learns of a
 * change only when the test emits the matching signal itself. Adding or removing a contact leaves
 * the favorites as they were.
 */
#pragma once

#include "libks/addressbook/iaddressbook.h"

namespace abtest {

using namespace ks::addressbook;

/// A book holding contacts in memory, whose signals a test emits by hand.
class FakeBook : public IAddressBook
{
public:
    explicit FakeBook(IContactList contacts = {}, IContactList favorites = {})
        : m_contacts(std::move(contacts))
        , m_favorites(std::move(favorites))
    {
    }

    IContactPtr CreateContact() override { return {}; }
    IContactList GetContacts() const override { return m_contacts; }
    int GetContactsCount() const override { return int(m_contacts.size()); }
    IContactList GetFavoriteContacts() const override { return m_favorites; }
    int GetFavoriteContactsCount() const override { return int(m_favorites.size()); }
    IContactPtr GetContact(const QString &id) const override
    {
        // The first match wins when two contacts share an id. Each entry is dereferenced, so the
        // list must not hold a null contact.
        for (const auto &contact : m_contacts) {
            if (contact->GetId() == id)
                return contact;
        }
        return {};
    }
    IContactList RequestContacts(const QString &, const QString &) override { return m_contacts; }
    IContactList RequestContactsForNumbers(const QStringList &) override { return m_contacts; }
    int GetType() const override { return 2; }
    bool AddContact(const IContactPtr &contact) override
    {
        m_contacts.append(contact);
        return true;
    }
    bool AddContacts(const IContactList &contacts, IContactList &added) override
    {
        // Duplicates are not filtered out, and added reports the whole input as accepted.
        m_contacts += contacts;
        added = contacts;
        return true;
    }
    bool RemoveContact(const IContactPtr &contact) override
    {
        // Removes one equal entry at most and answers false when the list holds none.
        return m_contacts.removeOne(contact);
    }
    bool RemoveContacts(const IContactList &, IContactList &) override { return false; }
    bool RemoveContacts() override { return false; }
    bool SetFavoriteContacts(const IContactList &favorites) override
    {
        m_favorites = favorites;
        return true;
    }

    IContactList m_contacts;
    IContactList m_favorites;
};

} // namespace abtest
