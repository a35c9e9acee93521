/*
 * Stands between the address book interface and a directory provider: public calls check the
 * rights and go on to the provider, and the private handlers take in its signals and those of the
 * contacts. Contacts enter through Wrap, and the listing and the map share the same objects. Both
 * a provider and the right to view are needed before anything is listed, and they may be set in
 * either order.
 */
#pragma once

#include <QtCore/QMap>

#include "libks/addressbook/iexternaladdressbook.h"

namespace ks::addressbook {

class ExternalContact;

/// The corporate directory through its provider: one external contact per record, the same
/// object for the same record across every refresh; edits only as the user's rights allow.
class LIBKS_EXPORT ExternalAddressBook : public IExternalAddressBook
{
    Q_OBJECT

public:
    ExternalAddressBook();
    ~ExternalAddressBook() override;

    static QSharedPointer<ExternalAddressBook> Create();

    IContactPtr CreateContact() override;
    IContactList GetContacts() const override;
    IContactPtr GetContact(const QString &id) const override;
    int GetType() const override;

    void SetAddressBookProvider(
        const QSharedPointer<ks::vpbx::IAddressBookProvider> &provider) override;
    void SetAccessRights(bool view, bool edit, bool remove) override;
    bool CanView() const override;
    bool CanEdit() const override;
    bool CanDelete() const override;
    ExternalContactSources GetSources(bool request) override;
    IContactList SearchContacts(const QString &text) override;
    bool ReloadContacts() override;
    void LoadPreviousPage() override;
    void LoadNextPage() override;
    IContactList GetAllKnownContacts() const override;
    QStringList GetSourceFilter() const override;
    bool SetSourceFilterAndQuery(const QStringList &kinds) override;
    void SetSourceFilter(const QStringList &kinds) override;
    void RequestOrganizationSuggest(const QString &text) override;
    bool IsAllContactsLoaded() const override;
    bool IsAvailable() const override;
    bool GetSourceInfo(const IContactPtr &contact, QString &caption, QPixmap &logo) override;
    void Close() override;
    void ClearKnownSources() override;
    QString GetSearchText() const override;

public slots:
    bool AddContact(const ks::addressbook::IContactPtr &contact) override;
    bool AddContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsAdded) override;
    bool RemoveContact(const ks::addressbook::IContactPtr &contact) override;
    bool RemoveContacts(const ks::addressbook::IContactList &contacts,
        ks::addressbook::IContactList &contactsRemoved) override;
    bool RemoveContacts() override;

private:
    // Expects a record that is not null; callers test it first.
    IContactPtr Wrap(const ks::vpbx::IContactPtr &record);
    IContactPtr EntryOf(const ExternalContact *contact) const;
    void OnSourcesChanged();
    void OnContactsChanged();
    void OnGetContactsByPhones(const ks::vpbx::PhoneContactsMap &map);
    void OnContactAdded(const ExternalContact *contact, const QString &oldId);
    void OnContactRemoved(const ExternalContact *contact);

    QSharedPointer<ks::vpbx::IAddressBookProvider> m_provider;
    ExternalContactSources m_sources;
    // The listing last taken from the provider, in its order; not every known contact is in it.
    IContactList m_contacts;
    // Keeps contacts alive between refreshes. The key is the identifier at the time of filing, so
    // one contact may stand under two keys.
    QMap<QString, IContactPtr> m_contactsByRecordId;
    // All rights start withheld, so the book lists nothing until SetAccessRights is called.
    bool m_viewAllowed = false;
    bool m_editAllowed = false;
    bool m_deleteAllowed = false;
    // The last text given to SearchContacts, even if it was not sent.
    QString m_searchText;
};

} // namespace ks::addressbook
