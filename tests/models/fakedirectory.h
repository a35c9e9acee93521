/*
 * Stands in for an external address book and builds contacts to put in it, all in memory. The
 * model under test calls the search, reload and paging methods, which at most note the call in
 * public fields. Results come only when the test calls reply(), which stores a list and emits
 * contactsChanged(); the model can then read it through GetContacts(). numberedContact() makes the
 * entries for such a list.
 */
#pragma once

// Contacts and a directory for the models over the address books.

#include "libks/addressbook/contact.h"
#include "libks/addressbook/iexternaladdressbook.h"

namespace modeltest {

using namespace ks::addressbook;

/// A directory whose replies the test delivers by hand.
class FakeDirectory : public IExternalAddressBook
{
public:
    void SetAddressBookProvider(const QSharedPointer<ks::vpbx::IAddressBookProvider> &) override { }
    void SetAccessRights(bool, bool, bool) override { }
    bool CanView() const override { return true; }
    bool CanEdit() const override { return true; }
    bool CanDelete() const override { return true; }
    ExternalContactSources GetSources(bool) override { return {}; }
    IContactList SearchContacts(const QString &text) override
    {
        // Each query is kept in order, and the empty result tells the caller nothing was found at
        // once; the real reply comes later through reply().
        searches.append(text);
        return {};
    }
    // The comma operator counts the call and then yields true, whatever the count is.
    bool ReloadContacts() override { return ++reloads, true; }
    void LoadPreviousPage() override { }
    void LoadNextPage() override { ++nextPages; }
    IContactList GetAllKnownContacts() const override { return contacts; }
    QStringList GetSourceFilter() const override { return {}; }
    bool SetSourceFilterAndQuery(const QStringList &) override { return false; }
    void SetSourceFilter(const QStringList &) override { }
    void RequestOrganizationSuggest(const QString &) override { }
    bool IsAllContactsLoaded() const override { return allLoaded; }
    bool IsAvailable() const override { return true; }
    bool GetSourceInfo(const IContactPtr &, QString &, QPixmap &) override { return false; }
    void Close() override { }
    void ClearKnownSources() override { }
    // Before the first search the index is -1; value() answers an empty string for it, where
    // last() needs a non-empty list.
    QString GetSearchText() const override { return searches.value(searches.size() - 1); }
    IContactList GetContacts() const override { return contacts; }
    int GetType() const override { return External; }

    void reply(const IContactList &found)
    {
        // Stored before the signal, because a directly connected slot may read GetContacts() while
        // the emit is still running.
        contacts = found;
        emit contactsChanged();
    }

    IContactList contacts;
    QStringList searches;
    int reloads = 0;
    int nextPages = 0;
    bool allLoaded = false;
};

/// A contact of a kind with phone numbers and SIP ids; its name is its id.
inline IContactPtr numberedContact(
    const QString &id, int kind, const QStringList &phones = {}, const QStringList &sipIds = {})
{
    IContactPtr contact = Contact::Create();
    contact->SetType(kind);
    contact->SetId(id);
    contact->SetName(id);
    for (const QString &text : phones) {
        IContactNumberPtr number = contact->CreatePhoneNumber();
        number->SetNumber(text);
        contact->AddPhoneNumber(number);
    }
    for (const QString &text : sipIds) {
        IContactNumberPtr number = contact->CreateSipId();
        number->SetNumber(text);
        number->SetType(NumberType::Sip);
        contact->AddSipId(number);
    }
    return contact;
}

} // namespace modeltest
