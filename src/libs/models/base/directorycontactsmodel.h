#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/indexedcontacts.h"

namespace Models {

/// Connects a book's five contact signals to the model's slots of the same names
/// (onContactAdded, onContactRemoved, onContactUpdated, onContactsAdded, onContactsRemoved).
template<class Model>
void connectContactBook(const ks::addressbook::IAddressBookPtr &book, Model *model)
{
    using Book = ks::addressbook::IAddressBook;
    QObject::connect(book.data(), &Book::contactAdded, model, &Model::onContactAdded);
    QObject::connect(book.data(), &Book::contactRemoved, model, &Model::onContactRemoved);
    QObject::connect(book.data(), &Book::contactUpdated, model, &Model::onContactUpdated);
    QObject::connect(book.data(), &Book::contactsAdded, model, &Model::onContactsAdded);
    QObject::connect(book.data(), &Book::contactsRemoved, model, &Model::onContactsRemoved);
}

/// The rows of a book of employees and personal contacts followed by the directory's
/// contacts found for the filter. The directory is asked one request at a time: a text typed
/// meanwhile waits and goes out once the request is answered, a reply counts only for the
/// text it was asked for, and a further page is appended to the rows already listed.
class DirectoryContactsModel : public AbstractDataModel
{
    Q_OBJECT

public:
    /// A directory that never answers frees the spinner after this long.
    static constexpr int kBusyTimeoutMs = 3000;

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    /// Binds the union book and the directory (either may be null); the same pair again
    /// changes nothing unless `force`.
    void setAddressBooks(const ks::addressbook::IAddressBookPtr &book,
        const ks::addressbook::IExternalAddressBookPtr &externalBook, bool force);

    ks::addressbook::IAddressBookPtr addressBook() const { return m_addressBook; }
    ks::addressbook::IExternalAddressBookPtr externalAddressBook() const
    {
        return m_externalAddressBook;
    }
    QString filter() const { return m_filter; }

signals:
    /// The directory's rows follow the answer to the newest search or page.
    void externalContactsChanged();

public slots:
    void onContactAdded(const ks::addressbook::IContactPtr &contact);
    void onContactRemoved(const ks::addressbook::IContactPtr &contact);
    void onContactUpdated(const ks::addressbook::IContactPtr &contact);
    void onContactsAdded(const ks::addressbook::IContactList &contacts);
    void onContactsRemoved(const ks::addressbook::IContactList &contacts);

protected:
    /// `lostRequestEndsOnTimeout`: a request unanswered for kBusyTimeoutMs counts as lost, so
    /// the next text goes out; otherwise the time-out frees only the spinner.
    explicit DirectoryContactsModel(bool lostRequestEndsOnTimeout, QObject *parent = nullptr);

    /// The book's rows and then the directory's.
    int listedCount() const { return m_contacts.size() + int(m_externalContacts.size()); }
    ks::addressbook::IContactPtr listedContactAt(int row) const;
    /// The listed row of the contact's id, or -1.
    int listedRowOf(const ks::addressbook::IContactPtr &contact) const;
    int listedRowOfId(const QString &id) const;

    /// Takes a lower-cased filter; false when it is the current one and not `force`.
    bool takeFilter(const QString &text, bool force);
    /// Searches the directory for the filter once no request is under way.
    void searchDirectory();

    /// Whether the directory may be searched now.
    virtual bool directorySearchable() const = 0;
    /// Whether the person may see the directory's contacts at all (the company's right):
    /// without it no directory row is taken, whatever the directory holds.
    virtual bool directoryAllowed() const = 0;
    /// Further connections to a freshly bound directory.
    virtual void directoryBound(const ks::addressbook::IExternalAddressBookPtr &) { }
    /// A search was answered after `elapsed` ms, `networkTime` ms of it on the server (or -1).
    virtual void directorySearchAnswered(qint64 elapsed, qint64 networkTime)
    {
        Q_UNUSED(elapsed);
        Q_UNUSED(networkTime);
    }
    virtual void directoryRequestFailed() { }
    /// The book updated the contact of this row; emits the row's change.
    virtual void bookContactUpdated(int row);
    /// The book removed a listed contact.
    virtual void bookContactRemoved(const ks::addressbook::IContactPtr &) { }
    /// The bound book started or ended loading (IAddressBook::IsLoading).
    virtual void bookLoadingChanged() { }

    void clear() override;

    IndexedContacts m_contacts;
    ks::addressbook::IContactList m_externalContacts;

private:
    void onBusyChanged(bool busy);
    void onExternalContactsChanged();
    void onExternalRequestFailed();
    void issueSearch();

    const bool m_lostRequestEndsOnTimeout;
    ks::addressbook::IAddressBookPtr m_addressBook;
    ks::addressbook::IExternalAddressBookPtr m_externalAddressBook;
    QString m_filter;
    bool m_searchPending = false;
    // The text of the request under way; a reply for an older text asks again.
    bool m_requestPending = false;
    QString m_requestedSearch;
    QElapsedTimer m_searchClock;
    qint64 m_networkTime = -1;
    QTimer m_busyTimer;
};

} // namespace Models
