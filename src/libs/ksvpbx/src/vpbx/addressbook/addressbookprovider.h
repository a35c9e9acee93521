#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include "vpbx/addressbook/addressbookapi.h"
#include "vpbx/addressbook/iaddressbookprovider.h"
#include "vpbx/ivpbx.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx::addressbook {

class Contact;

/// The directory the user sees: sources, the contacts of the loaded pages of the current
/// search, new contacts not yet confirmed by the service, and the filtered list in display
/// order. Owns its address-book API client.
class KSVPBX_EXPORT AddressBookProvider : public IAddressBookProvider
{
    Q_OBJECT

public:
    explicit AddressBookProvider(const QSharedPointer<IVPBX> &vpbx);
    ~AddressBookProvider() override;

    QStringList GetSourceTypes() const override;
    ContactList GetContactList() const override;
    IContactPtr FindContact(const QString &id) const override;
    OrganizationList GetOrganizationList() const override;
    IContactPtr AppendContact() override;
    bool AddContact(const IContactPtr &contact) override;
    bool UpdateContact(const IContactPtr &contact) override;
    bool DeleteContact(const IContactPtr &contact) override;
    bool RequestSources() override;
    bool RequestContacts() override;
    bool SearchContacts(const QString &query) override;
    void SetSourceFilter(const QStringList &types) override;
    QStringList GetSourceFilter() const override;
    void ApplySourceFilter(const QStringList &types) override;
    void RequestPrevContactsPage() override;
    void RequestNextContactsPage() override;
    bool SearchOrganizations(const QString &query) override;
    void SuggestOrganizations(const QString &text) override;
    IOrganizationPtr AppendOrganization(const QString &name) override;
    bool AddOrganization(const IOrganizationPtr &organization) override;
    bool UpdOrganization(const IOrganizationPtr &organization) override;
    bool DelOrganization(const IOrganizationPtr &organization) override;
    bool IsAllContactsLoaded() const override;
    bool HasServiceAnswered() const override;

    virtual IContactSourcePtr GetSource(const QString &type) const;
    /// Reads the contact again from the service; the answer replaces the loaded one.
    virtual bool RequestContact(const IContactPtr &contact);
    virtual void RequestPrevOrganizationsPage();
    virtual void RequestNextOrganizationsPage();
    virtual void SuggestOrganizationsInAllSources(const QString &text);
    virtual void SuggestOrganizations(const QString &text, const QStringList &types);

    /// Display order of contacts: by name, case ignored, other characters before letters and
    /// digits, a prefix before the longer name.
    static bool ContactNameLess(const IContactPtr &a, const IContactPtr &b);
    static void InsertContactSorted(ContactList &list, const IContactPtr &contact);

private slots:
    void OnInit(const ks::vpbx::IVPBX::AuthorizationParams &params);
    void OnGetSources(const ks::vpbx::ContactSourceList &list);
    void OnGetContacts(const ks::vpbx::addressbook::ContactsPagePtr &page);
    void OnGetContactsByCursor(const ks::vpbx::addressbook::ContactsPagePtr &page,
        ks::vpbx::addressbook::AddressBookApi::Direction dir);
    void OnGetContact(const ks::vpbx::IContactPtr &contact);
    void OnContactsAdded(const ks::vpbx::addressbook::AddressBookApi::AddedContacts &added,
        const ks::vpbx::addressbook::AddressBookApi::FailedContacts &failed);
    void OnContactsAddFailed(
        int errorCode, const QString &errorDesc, const ks::vpbx::ContactList &failed = {});
    void OnContactsUpdated(const ks::vpbx::ContactList &updated,
        const ks::vpbx::addressbook::AddressBookApi::FailedContacts &failed);
    void OnContactsUpdateFailed(
        int errorCode, const QString &errorDesc, const ks::vpbx::ContactList &failed = {});
    void OnContactsDeleted(const ks::vpbx::ContactList &deleted,
        const ks::vpbx::addressbook::AddressBookApi::FailedContacts &failed);
    void OnContactsDeleteFailed(
        int errorCode, const QString &errorDesc, const ks::vpbx::ContactList &failed = {});
    void OnGetOrganizations(const ks::vpbx::addressbook::OrganizationsPagePtr &page);
    void OnGetOrganizationsByCursor(const ks::vpbx::addressbook::OrganizationsPagePtr &page,
        ks::vpbx::addressbook::AddressBookApi::Direction dir);
    void OnRequestFailed();

private:
    struct ContactsPager
    {
        QList<ContactsPagePtr> pageList;
        QString lastCursor;
        int lastDirection = AddressBookApi::Next;
    };
    struct OrganizationsPager
    {
        QList<OrganizationsPagePtr> pageList;
    };

    void ConnectApi();
    bool ResolveSelectedSources();
    /// Rebuilds the visible list from the loaded and pending contacts; true when the filter
    /// left one out.
    bool RebuildContactList();
    /// Takes in one more page at the end without rebuilding; false when it cannot.
    bool AppendVisiblePage(const ContactsPage &page);
    void ReloadContactsFromPages();
    void RequestContactsPage(const ContactsPagePtr &page, AddressBookApi::Direction dir);
    bool IsCurrentSearch(const ContactsPage &page) const;
    bool SendOrganization(
        bool (AddressBookApi::*operation)(const IContactSourceIDPtr &, const OrganizationList &),
        const IOrganizationPtr &organization);
    QSet<QString> SelectedTypes() const;
    /// Puts the service's version in place of the loaded contact with its id, if any.
    bool ReplaceLoaded(const IContactPtr &contact);
    void FinishWrite(
        bool listChanged, bool nothingFailed, void (IAddressBookProvider::*stopSignal)());

    AddressBookApi *m_api;
    QSharedPointer<IVPBX> m_vpbx;
    ContactSourceList m_allSources;
    ContactList m_loadedContacts;
    QMap<QString, IContactPtr> m_pendingContacts;
    QMap<QString, IContactPtr> m_addingContacts;
    /// New contacts deleted while their add was open: once created, they are deleted there.
    QSet<QString> m_droppedWhileAdding;
    ContactList m_visibleContacts;
    QHash<QString, IContactPtr> m_visibleContactsById;
    QMap<QString, IContactSourcePtr> m_sourcesByType;
    OrganizationList m_loadedOrganizations;
    QString m_query;
    QStringList m_sourceFilter;
    ContactSourceList m_selectedSources;
    QSharedPointer<ContactsPager> m_contactsPager;
    QSharedPointer<OrganizationsPager> m_organizationsPager;
    /// Numbers the searches; pages of an earlier search are late and dropped.
    quint64 m_searchSequence = 0;
    /// `m_loadedContacts` is exactly the pages' contacts (nothing inserted or removed locally).
    bool m_loadedMatchesPages = true;
};

} // namespace ks::vpbx::addressbook
