#pragma once

#include <QtCore/QPair>

#include "libks/addressbook/addressbookbase.h"
#include "vpbx/addressbook/iaddressbookprovider.h"

QT_BEGIN_NAMESPACE
class QPixmap;
QT_END_NAMESPACE

namespace ks::addressbook {

/// Sources of the corporate directory: (kind, caption) pairs.
using ExternalContactSources = QList<QPair<QString, QString>>;

/// The corporate directory as a book: searched, paged and filtered by source through its
/// provider, edited only as the user's rights allow.
class LIBKS_EXPORT IExternalAddressBook : public AddressBookBase
{
    Q_OBJECT

public:
    IExternalAddressBook();
    ~IExternalAddressBook() override;

    virtual void SetAddressBookProvider(
        const QSharedPointer<ks::vpbx::IAddressBookProvider> &provider) = 0;
    virtual void SetAccessRights(bool view, bool edit, bool remove) = 0;
    /// The right is granted and a provider is bound.
    virtual bool CanView() const = 0;
    virtual bool CanEdit() const = 0;
    virtual bool CanDelete() const = 0;
    virtual ExternalContactSources GetSources(bool request) = 0;
    virtual IContactList SearchContacts(const QString &text) = 0;
    virtual bool ReloadContacts() = 0;
    virtual void LoadPreviousPage() = 0;
    virtual void LoadNextPage() = 0;
    /// Every contact met so far, also those found by phone number outside the listing.
    virtual IContactList GetAllKnownContacts() const = 0;
    virtual QStringList GetSourceFilter() const = 0;
    virtual bool SetSourceFilterAndQuery(const QStringList &kinds) = 0;
    virtual void SetSourceFilter(const QStringList &kinds) = 0;
    virtual void RequestOrganizationSuggest(const QString &text) = 0;
    virtual bool IsAllContactsLoaded() const = 0;
    virtual bool IsAvailable() const = 0;
    /// True when the source is a known one (caption and logo set).
    virtual bool GetSourceInfo(const IContactPtr &contact, QString &caption, QPixmap &logo) = 0;
    virtual void Close() = 0;
    virtual void ClearKnownSources() = 0;
    virtual QString GetSearchText() const = 0;

signals:
    void sourcesChanged(const ks::addressbook::ExternalContactSources &sources);
    void contactsAboutToBeChanged();
    void contactsChanged();
    void contactsRequestError();
    void organizationSuggest(const ks::vpbx::OrganizationList &organizations);
    void getContactsRequestNetworkTime(qlonglong time);
};

using IExternalAddressBookPtr = QSharedPointer<IExternalAddressBook>;

} // namespace ks::addressbook
