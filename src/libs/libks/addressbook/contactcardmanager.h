#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace ks::addressbook {
class AddressBookManager;
}

namespace ks::gui::addressbook {

using ks::addressbook::IAddressBookPtr;
using ks::addressbook::IContactNumberList;
using ks::addressbook::IContactNumberPtr;
using ks::addressbook::IContactPtr;
using ks::addressbook::contact::IAddressBookContactContextPtr;

/// Decides how the contact page opens (show, create, edit), refuses what a contact's book
/// cannot take, removes contacts, and turns the books' failures into error notices. It
/// edits nothing itself: the page reacts to its signals.
class LIBKS_EXPORT ContactCardManager : public QObject
{
    Q_OBJECT

public:
    /// Removes the conversation history of a contact.
    using HistoryRemover = std::function<void(const IContactPtr &)>;

    ContactCardManager(ks::addressbook::AddressBookManager *books, HistoryRemover removeHistory,
        QObject *parent = nullptr);
    ~ContactCardManager() override;

    /// Shows the failures the book reports; each book is connected once.
    void ConnectBookFailures(const IAddressBookPtr &book);

    static QString LimitText();
    static QString EditText(const IContactPtr &contact);
    static QString CreateText(const IContactPtr &contact);
    static QString RemoveText(const IContactPtr &contact);
    static QString SaveText(const IContactPtr &contact, int code, const QString &description);

signals:
    void openContactTab();
    void showContact(const ks::addressbook::IContactPtr &contact);
    void newContact(const QString &number, bool isNeedTypeSelection, bool isPersonal);
    void newContact(
        const ks::addressbook::IContactPtr &contact, bool isNeedTypeSelection, bool isPersonal);
    void editContact(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberPtr &number);
    /// A text the interface shows under the error title.
    void errorNotice(const QString &text);
    /// An analytics event for the tracker: category and action.
    void trackEvent(const QString &category, const QString &action);

public slots:
    void NewContact(const QString &number);
    void NewContact(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberPtr &numberToAdd = {}, int type = 12);
    void NewContact(const ks::addressbook::contact::IAddressBookContactContextPtr &contactContext);
    void NewContact(
        const ks::addressbook::IContactNumberPtr &numberToAdd, const QString &name = {});
    void CreateAndEditContact(const QString &number, bool isPersonal);
    bool ShowContact(const ks::addressbook::contact::IAddressBookContactContextPtr &contactContext,
        bool checkExist = true);
    bool ShowContact(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberList &numbersToSelect = {}, bool checkExist = true);
    bool EditContact(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::contact::IAddressBookContactContextPtr &numberToAdd);
    bool EditContact(const ks::addressbook::IContactPtr &contact, const QString &numberToAdd);
    bool EditContact(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberPtr &numberToAdd = {}, bool checkExist = true);
    /// With removeHistory, the history goes only once the service confirmed the removal.
    void RemoveContact(const ks::addressbook::IContactPtr &contact, bool removeHistory);
    void Init();
    void Clear();
    bool CheckAddNumberIsPossible(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberPtr &numberToAdd);

private slots:
    void OnContactCreateFailed(const ks::addressbook::IContactPtr &contact);
    void OnContactRemoveFailed(const ks::addressbook::IContactPtr &contact);
    void OnContactAddFailed(
        const ks::addressbook::IContactPtr &contact, int code, const QString &description);
    void OnContactEditFailed(const ks::addressbook::IContactPtr &contact);
    void OnContactUpdateFailed(
        const ks::addressbook::IContactPtr &contact, int code, const QString &description);

private:
    bool CanChangeContact(const IContactPtr &contact) const;
    bool ShowForEditing(const IContactPtr &contact, const IContactNumberPtr &numberToAdd);
    void RemoveHistoryWhenRemoved(const IContactPtr &contact);

    QPointer<ks::addressbook::AddressBookManager> m_books;
    HistoryRemover m_removeHistory;
    // Per contact waiting for the service's answer: a context object of its connections.
    QHash<const QObject *, QObject *> m_pendingRemovals;
};

} // namespace ks::gui::addressbook
