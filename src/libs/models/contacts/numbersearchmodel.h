#pragma once

#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <functional>

#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/indexedcontacts.h"

namespace Models {

/// The contacts offered under the dialer's number field: the employees and personal
/// contacts, then the directory's contacts found for the typed text, each with its number
/// that matches the text. The directory is asked one request at a time.
class NumberSearchModel : public AbstractDataModel
{
    Q_OBJECT

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
        StatusRole,
        StatusDescriptionRole,
        AvatarIdRole,
        InitialsRole,
        DescriptionFilterRole,
        ContactRole,
        TypeRole,
    };

    struct Sources
    {
        /// The user may view the directory (access right 8).
        std::function<bool()> directoryAllowed;
    };

    /// A directory that never answers frees the list after this long.
    static constexpr int kBusyTimeoutMs = 3000;

    explicit NumberSearchModel(Sources sources, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    /// Binds the union of employees and personal contacts and the directory; the same pair
    /// again changes nothing unless `force`.
    void setAddressBooks(const ks::addressbook::IAddressBookPtr &book,
        const ks::addressbook::IExternalAddressBookPtr &externalBook, bool force);
    /// Drops both books, as at sign-out.
    void clearBooks() { setAddressBooks({}, {}, false); }
    /// Applies a lower-cased, normalised filter and searches the directory for it.
    void setFilter(const QString &text, bool force);
    QString filter() const { return m_filter; }
    ks::addressbook::IExternalAddressBookPtr externalAddressBook() const
    {
        return m_externalAddressBook;
    }

    ks::addressbook::IContactPtr contactAt(int row) const;
    int rowOfContact(const ks::addressbook::IContactPtr &contact) const;

protected:
    void clear() override;

private slots:
    void onContactAdded(const ks::addressbook::IContactPtr &contact);
    void onContactRemoved(const ks::addressbook::IContactPtr &contact);
    void onContactUpdated(const ks::addressbook::IContactPtr &contact);
    void onContactsAdded(const ks::addressbook::IContactList &contacts);
    void onContactsRemoved(const ks::addressbook::IContactList &contacts);
    void onExternalContactsChanged();
    void onBusyChanged(bool busy);

private:
    bool directorySearchable() const;
    void onExternalRequestFailed();
    void issueSearch();

    Sources m_sources;
    ks::addressbook::IAddressBookPtr m_addressBook;
    ks::addressbook::IExternalAddressBookPtr m_externalAddressBook;
    IndexedContacts m_contacts;
    ks::addressbook::IContactList m_externalContacts;
    QString m_filter;
    bool m_searchPending = false;
    // The text of the request under way; a reply for an older text asks again.
    bool m_requestPending = false;
    QString m_requestedSearch;
    QTimer m_busyTimer;
};

} // namespace Models
