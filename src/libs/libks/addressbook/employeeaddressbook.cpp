/*
 * Keeps a book of employee contacts in step with the chat contact list. A whole list replaces
 * everything and joins in slices driven by a timer, while single additions and removals are
 * applied at once. Join and Leave keep the member set and the two hashes consistent, and the
 * methods around them emit the signals. A waiting user stands both in m_queue, which gives the
 * order, and in m_queued, which says whether the user is still wanted, so a change that arrives
 * between two slices only has to strike the user from the set.
 */
#include "libks/addressbook/employeeaddressbook.h"

#include <utility>

#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "kschat/icontactlist.h"
#include "libks/addressbook/employee.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

// Employees made and joined per turn of the event loop.
constexpr qsizetype kJoinSlice = 250;

} // namespace

EmployeeAddressBook::EmployeeAddressBook(bool deleted)
    : m_deleted(deleted)
    , m_queueTimer(new QTimer(this))
{
    // Single shot with a zero interval: the next slice runs on a later turn of the event loop, and
    // JoinQueued starts the timer again only while users remain.
    m_queueTimer->setSingleShot(true);
    m_queueTimer->setInterval(0);
    connect(m_queueTimer, &QTimer::timeout, this, &EmployeeAddressBook::JoinQueued);
}

EmployeeAddressBook::~EmployeeAddressBook() = default;

IAddressBookPtr EmployeeAddressBook::Create(bool deleted)
{
    return IAddressBookPtr(new EmployeeAddressBook(deleted));
}

IContactList EmployeeAddressBook::GetContacts() const
{
    return m_contacts;
}

IContactPtr EmployeeAddressBook::GetContact(const QString &id) const
{
    // An unknown id gives a null pointer.
    return m_byId.value(id);
}

IContactList EmployeeAddressBook::RequestContacts(const QString &, const QString &)
{
    return {};
}

int EmployeeAddressBook::GetType() const
{
    return EmployeeBook;
}

bool EmployeeAddressBook::IsDeletedBook() const
{
    return m_deleted;
}

bool EmployeeAddressBook::IsLoading() const
{
    // Reads the ordered queue and not m_queued, so the book counts as loading while entries
    // remain, even if all of them have been struck out.
    return !m_queue.isEmpty();
}

void EmployeeAddressBook::SetChatContactsList(
    const QSharedPointer<chat::IContactList> &chatContacts)
{
    // Cuts the old list off first, so a late signal of it cannot alter the book and setting the
    // same list twice does not double the connections.
    if (m_chatContacts)
        m_chatContacts->disconnect(this);
    m_chatContacts = chatContacts;
    if (!m_chatContacts)
        return;
    auto *list = m_chatContacts.data();
    connect(
        list, &chat::IContactList::usersChanged, this, &EmployeeAddressBook::OnEmployeesChanged);
    connect(list, &chat::IContactList::userRemoved, this, &EmployeeAddressBook::OnEmployeeRemoved);
    connect(list, &chat::IContactList::userAdded, this, &EmployeeAddressBook::OnEmployeeAdded);
    SetEmployees(list->GetUsers(m_deleted));
}

void EmployeeAddressBook::SetEmployees(const QList<UserPtr> &users)
{
    // The whole book is replaced: its members go at once, whatever their ids say.
    const IContactList previous = std::exchange(m_contacts, {});
    // Undoes the connection made in Join; a contact still held elsewhere would otherwise go on
    // reporting its updates through this book.
    for (const auto &contact : previous)
        contact->disconnect(this);
    m_members.clear();
    m_byId.clear();
    m_byAccount.clear();
    // The whole list joins: the indexes grow once, not by doubling as it does.
    m_contacts.reserve(users.size());
    m_members.reserve(users.size());
    m_byId.reserve(users.size());
    m_byAccount.reserve(users.size());
    emit contactsRemoved(previous);
    // Making the employees is the costly part: a long list joins in slices.
    m_queue = users;
    m_queued.clear();
    for (const auto &user : users)
        m_queued.insert(user.data());
    // The first slice joins before this returns. With 600 users, 250 are in at once, and the timer
    // brings 250 and then 100.
    JoinQueued();
}

void EmployeeAddressBook::TellLoading()
{
    // Comparing with the state last told gives one signal at each end: for 600 users, true after
    // the first slice and false after the third.
    if (IsLoading() == m_loadingTold)
        return;
    m_loadingTold = IsLoading();
    emit loadingChanged();
}

void EmployeeAddressBook::JoinQueued()
{
    IContactList contacts;
    qsizetype taken = 0;
    // Struck-out users are stepped over without counting towards the slice, so taken may exceed
    // the number of contacts made. A user listed twice is found in the set only the first time and
    // joins once.
    for (; taken < m_queue.size() && contacts.size() < kJoinSlice; ++taken) {
        const UserPtr &user = m_queue.at(taken);
        if (m_queued.remove(user.data()))
            contacts.append(Employee::Create(user));
    }
    m_queue.remove(0, taken);
    if (m_queue.isEmpty())
        m_queued.clear();
    else
        m_queueTimer->start();
    // The queue is already trimmed by now, so a listener that asks IsLoading sees the state after
    // this slice.
    OnContactsAdded(contacts);
    // A list that joins in one slice never loads; the last slice is in before the end is told.
    TellLoading();
}

void EmployeeAddressBook::OnEmployeesChanged()
{
    SetEmployees(m_chatContacts ? m_chatContacts->GetUsers(m_deleted) : QList<UserPtr>());
}

bool EmployeeAddressBook::Join(const IContactPtr &contact)
{
    if (!contact) {
        LOG_WARN() << "Null contact cannot be added";
        return false;
    }
    if (contact->GetType() != EmployeeContact) {
        LOG_WARN() << "Only employees can be added";
        return false;
    }
    if (m_members.contains(contact.data())) {
        LOG_WARN() << "Contact is already added";
        return false;
    }
    // Turned away without a warning: the contact belongs in the book with the other deleted flag.
    if (contact->IsDeleted() != m_deleted)
        return false;
    m_contacts.append(contact);
    m_members.insert(contact.data());
    // A later contact with the same id takes this entry over, while the account entry below stays
    // with the contact that joined first.
    m_byId.insert(contact->GetId(), contact);
    const QString account = contact->GetAccount();
    if (!m_byAccount.contains(account))
        m_byAccount.insert(account, contact);
    // Told its member: sender() would walk every connection made to the book.
    const QWeakPointer<IContact> member = contact;
    // The lambda holds a weak pointer because a strong one, stored in the contact's own
    // connection, would keep the contact alive for as long as that connection exists.
    connect(contact.data(), &IContact::contactUpdated, this, [this, member] {
        if (const IContactPtr updated = member.toStrongRef())
            emit contactUpdated(updated);
    });
    return true;
}

// Leaves the list itself to the caller, so a batch is taken out in one pass.
bool EmployeeAddressBook::Leave(const IContactPtr &contact)
{
    if (!contact) {
        LOG_WARN() << "Null contact cannot be removed";
        return false;
    }
    if (contact->GetType() != EmployeeContact) {
        LOG_WARN() << "Only employees can be removed";
        return false;
    }
    if (!m_members.remove(contact.data())) {
        LOG_WARN() << "Contact is not in the addressbook";
        return false;
    }
    // Ids need not be unique (a user the service sent without one): an entry goes only with
    // its own contact.
    const auto byId = m_byId.constFind(contact->GetId());
    if (byId != m_byId.cend() && byId.value() == contact)
        m_byId.erase(byId);
    const auto account = m_byAccount.constFind(contact->GetAccount());
    if (account != m_byAccount.cend() && account.value() == contact)
        m_byAccount.erase(account);
    contact->disconnect(this);
    return true;
}

bool EmployeeAddressBook::OnContactAdded(const IContactPtr &contact)
{
    if (!Join(contact))
        return false;
    emit contactAdded(contact);
    return true;
}

bool EmployeeAddressBook::OnContactRemoved(const IContactPtr &contact)
{
    if (!Leave(contact))
        return false;
    m_contacts.removeOne(contact);
    emit contactRemoved(contact);
    return true;
}

void EmployeeAddressBook::OnContactsAdded(const IContactList &contacts)
{
    IContactList added;
    added.reserve(contacts.size());
    for (const auto &contact : contacts) {
        if (Join(contact))
            added.append(contact);
    }
    // Emitted even when nothing joined, so listeners must accept an empty list.
    emit contactsAdded(added);
}

void EmployeeAddressBook::OnContactsRemoved(const IContactList &contacts)
{
    IContactList removed;
    QSet<const IContact *> leaving;
    for (const auto &contact : contacts) {
        if (Leave(contact)) {
            removed.append(contact);
            leaving.insert(contact.data());
        }
    }
    if (!leaving.isEmpty()) {
        m_contacts.removeIf(
            [&leaving](const IContactPtr &member) { return leaving.contains(member.data()); });
    }
    emit contactsRemoved(removed);
}

void EmployeeAddressBook::OnEmployeeAdded(const UserPtr &user)
{
    if (!user)
        return;
    // Struck out first, or a later slice would make a second contact for the same user.
    m_queued.remove(user.data());
    // The account decides here, because Join compares contact pointers and would not recognise the
    // same user in another contact.
    if (m_byAccount.contains(user->GetAccount())) {
        LOG_WARN() << "Contact is already in addressbook " + user->GetAccount();
        return;
    }
    // Join has the last word: it refuses the contact when its deleted state does not match this
    // book.
    OnContactAdded(Employee::Create(user));
}

void EmployeeAddressBook::OnEmployeeRemoved(const UserPtr &user)
{
    if (!user)
        return;
    m_queued.remove(user.data());
    if (m_deleted) {
        // A user who leaves the company list enters the book of those who left.
        OnEmployeeAdded(user);
        return;
    }
    // An unknown account gives null, so a user who was still queued leaves without a signal.
    if (const IContactPtr contact = m_byAccount.value(user->GetAccount()))
        OnContactRemoved(contact);
}

} // namespace ks::addressbook
