#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include "vpbx/addressbook/icontact.h"
#include "vpbx/addressbook/icontactsource.h"
#include "vpbx/addressbook/iorganization.h"
#include "vpbx/ksvpbx_export.h"

namespace ks::vpbx {

class IVPBX;

/// The corporate directory of the virtual PBX as the client sees it: its sources, the
/// contacts of the selected sources page by page, organizations, and creation, editing and
/// deletion with per-item results. Operations that send return whether a request left;
/// outcomes arrive as signals. GUI thread only.
class KSVPBX_EXPORT IAddressBookProvider : public QObject
{
    Q_OBJECT

public:
    IAddressBookProvider();
    ~IAddressBookProvider() override;

    /// Never null; loads by itself once the session is signed in.
    static QSharedPointer<IAddressBookProvider> CreateInstance(const QSharedPointer<IVPBX> &vpbx);

    /// Types of the known sources, ascending.
    virtual QStringList GetSourceTypes() const = 0;
    /// Loaded and pending contacts of the selected sources in display order; empty while the
    /// service has not answered.
    virtual ContactList GetContactList() const = 0;
    virtual IContactPtr FindContact(const QString &id) const = 0;
    virtual OrganizationList GetOrganizationList() const = 0;
    /// A new empty contact of the PBX's own source, not sent; null before sources are known.
    virtual IContactPtr AppendContact() = 0;
    virtual bool AddContact(const IContactPtr &contact) = 0;
    virtual bool UpdateContact(const IContactPtr &contact) = 0;
    virtual bool DeleteContact(const IContactPtr &contact) = 0;
    virtual bool RequestSources() = 0;
    virtual bool RequestContacts() = 0;
    virtual bool SearchContacts(const QString &query) = 0;
    /// Re-filters the loaded contacts without a request.
    virtual void SetSourceFilter(const QStringList &types) = 0;
    virtual QStringList GetSourceFilter() const = 0;
    /// Re-filters, then searches again when the selection changed.
    virtual void ApplySourceFilter(const QStringList &types) = 0;
    virtual void RequestPrevContactsPage() = 0;
    virtual void RequestNextContactsPage() = 0;
    virtual bool SearchOrganizations(const QString &query) = 0;
    virtual void SuggestOrganizations(const QString &text) = 0;
    virtual IOrganizationPtr AppendOrganization(const QString &name) = 0;
    virtual bool AddOrganization(const IOrganizationPtr &organization) = 0;
    virtual bool UpdOrganization(const IOrganizationPtr &organization) = 0;
    virtual bool DelOrganization(const IOrganizationPtr &organization) = 0;
    virtual bool IsAllContactsLoaded() const = 0;
    virtual bool HasServiceAnswered() const = 0;

signals:
    void sourcesChanged();
    void contactsChanged();
    /// `oldID` is the local id of the contact that was sent.
    void contactAdded(const ks::vpbx::IContactPtr &contact, const QString &oldID);
    void contactAddFailed(
        const ks::vpbx::IContactPtr &failed, int errorCode, const QString &errorDesc);
    void contactUpdated(const ks::vpbx::IContactPtr &contact);
    void contactUpdateFailed(
        const ks::vpbx::IContactPtr &failed, int errorCode, const QString &errorDesc);
    void contactDeleted(const ks::vpbx::IContactPtr &contact);
    void contactDeleteFailed(
        const ks::vpbx::IContactPtr &failed, int errorCode, const QString &errorDesc);
    void contactsRequestError();
    void contactsByPhones(const ks::vpbx::PhoneContactsMap &contacts);
    void organizationsChanged();
    void getOrganizationSuggest(const ks::vpbx::OrganizationList &organizations);
    void organizationsAdded(
        const ks::vpbx::OrganizationList &added, const ks::vpbx::OrganizationList &failed);
    void organizationsUpdated(
        const ks::vpbx::OrganizationList &updated, const ks::vpbx::OrganizationList &failed);
    void organizationsDeleted(
        const ks::vpbx::OrganizationList &deleted, const ks::vpbx::OrganizationList &failed);
    void stopEditContact();
    void stopCreateContact();
    void getContactsRequestNetworkTime(qlonglong time);
};

} // namespace ks::vpbx
