/*
 * Builds directory records from JSON and serves them through a provider that works without a
 * network. A test fills the public fields before handing the provider to a book, then reads back
 * the counters, searches and filter to see what the book asked for. Requests only report
 * acceptance: no override emits a signal or changes the listing.
 */
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include "vpbx/addressbook/contact.h"
#include "vpbx/addressbook/iaddressbookprovider.h"

namespace abtest {

// Passes the source type in one JSON object and the contact's own data in another, as
// createContact takes them.
inline ks::vpbx::IContactPtr Record(const QString &id, const QString &name,
    const QString &source = QStringLiteral("vpbx"), const QJsonArray &phones = {})
{
    QJsonObject json { { QStringLiteral("name"), name }, { QStringLiteral("phones"), phones } };
    // With an empty id the key is left out altogether instead of being stored as an empty string;
    // AppendContact relies on this for a record that has no id yet.
    if (!id.isEmpty())
        json.insert(QStringLiteral("contact_id"), id);
    return ks::vpbx::addressbook::createContact(
        QJsonObject { { QStringLiteral("type"), source } }, json);
}

// The extension and comment are the same for each phone, and only type 1 is marked as default:
// Phone("555", 1) has is_default true, Phone("555", 2) has it false.
inline QJsonObject Phone(const QString &number, int type, const QString &id = {})
{
    return { { QStringLiteral("phone"), number }, { QStringLiteral("type"), type },
        { QStringLiteral("phone_id"), id }, { QStringLiteral("ext"), QStringLiteral("12") },
        { QStringLiteral("comment"), QStringLiteral("c") },
        { QStringLiteral("is_default"), type == 1 } };
}

// A provider whose listing and answers the test sets; it records what it was asked.
class FakeProvider : public ks::vpbx::IAddressBookProvider
{
public:
    QStringList GetSourceTypes() const override { return sources; }
    ks::vpbx::ContactList GetContactList() const override { return listing; }
    ks::vpbx::IContactPtr FindContact(const QString &id) const override
    {
        for (const auto &record : listing) {
            if (record->GetId() == id)
                return record;
        }
        return {};
    }
    ks::vpbx::OrganizationList GetOrganizationList() const override { return {}; }
    ks::vpbx::IContactPtr AppendContact() override { return Record({}, {}); }
    // The comma operator counts the call and then yields true. The record itself is dropped, so
    // FindContact will not find it afterwards.
    bool AddContact(const ks::vpbx::IContactPtr &) override { return ++added, true; }
    bool UpdateContact(const ks::vpbx::IContactPtr &) override { return ++updated, true; }
    // Refuses a record that still counts as new, and leaves the listing unchanged even when it
    // answers true.
    bool DeleteContact(const ks::vpbx::IContactPtr &record) override { return !record->IsNew(); }
    bool RequestSources() override { return true; }
    bool RequestContacts() override { return true; }
    bool SearchContacts(const QString &query) override { return searched.append(query), true; }
    void SetSourceFilter(const QStringList &types) override { filter = types; }
    QStringList GetSourceFilter() const override { return filter; }
    void ApplySourceFilter(const QStringList &types) override { filter = types; }
    void RequestPrevContactsPage() override { }
    void RequestNextContactsPage() override { }
    bool SearchOrganizations(const QString &) override { return false; }
    void SuggestOrganizations(const QString &) override { }
    ks::vpbx::IOrganizationPtr AppendOrganization(const QString &) override { return {}; }
    bool AddOrganization(const ks::vpbx::IOrganizationPtr &) override { return false; }
    bool UpdOrganization(const ks::vpbx::IOrganizationPtr &) override { return false; }
    bool DelOrganization(const ks::vpbx::IOrganizationPtr &) override { return false; }
    bool IsAllContactsLoaded() const override { return false; }
    // Starts as true; a test clears the field to play a directory that has not replied yet.
    bool HasServiceAnswered() const override { return answered; }

    QStringList sources;
    ks::vpbx::ContactList listing;
    QStringList filter;
    QStringList searched;
    int added = 0;
    int updated = 0;
    bool answered = true;
};

} // namespace abtest
