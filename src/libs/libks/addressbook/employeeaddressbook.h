#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>

class QTimer;

#include "libks/addressbook/addressbookbase.h"

namespace ks::chat {
class IContactList;
class IUser;
} // namespace ks::chat

namespace ks::addressbook {

/// The company's users as employee contacts, following the chat contact list. One book holds
/// the current employees, another (deleted = true) the users who left.
class LIBKS_EXPORT EmployeeAddressBook : public AddressBookBase
{
    Q_OBJECT

public:
    explicit EmployeeAddressBook(bool deleted = false);
    ~EmployeeAddressBook() override;

    static IAddressBookPtr Create(bool deleted = false);

    IContactList GetContacts() const override;
    IContactPtr GetContact(const QString &id) const override;
    IContactList RequestContacts(const QString &number, const QString &callId) override;
    int GetType() const override;
    bool IsDeletedBook() const;
    /// Employees of the chat list are still queued to join.
    bool IsLoading() const override;

public slots:
    void SetChatContactsList(const QSharedPointer<ks::chat::IContactList> &chatContacts);

private:
    using UserPtr = QSharedPointer<chat::IUser>;

    bool OnContactAdded(const IContactPtr &contact);
    void OnContactsAdded(const IContactList &contacts);
    bool OnContactRemoved(const IContactPtr &contact);
    void OnContactsRemoved(const IContactList &contacts);
    void SetEmployees(const QList<UserPtr> &users);
    void JoinQueued();
    void OnEmployeesChanged();
    void OnEmployeeRemoved(const UserPtr &user);
    void OnEmployeeAdded(const UserPtr &user);
    bool Join(const IContactPtr &contact);
    bool Leave(const IContactPtr &contact);
    /// Emits loadingChanged when the queue filled or emptied since last told.
    void TellLoading();

    IContactList m_contacts;
    QSet<const IContact *> m_members;
    QHash<QString, IContactPtr> m_byId;
    // Looked up on every added or removed user, so kept beside the list.
    QHash<QString, IContactPtr> m_byAccount;
    QSharedPointer<chat::IContactList> m_chatContacts;
    const bool m_deleted;
    // Users of the last whole list not joined yet: a long list joins a slice per turn of the
    // event loop. A queued user added or removed meanwhile leaves the set.
    QList<UserPtr> m_queue;
    QSet<const chat::IUser *> m_queued;
    QTimer *m_queueTimer;
    bool m_loadingTold = false;
};

} // namespace ks::addressbook
