/*
 * Lists a chat's active members as contacts with their names, presence and roles. The
 * conversation's member list is the input: contactsOf turns it into rows through the own contact
 * and the employees book, and rolesOf turns it into the map that data() reads. SetConversation
 * fills both in one reset; later conversation signals become row insertions, removals or role
 * updates, and a contact's own signal refreshes its row. Contacts in m_rows are non-null and
 * connected to this model, so a contact has to be disconnected when it leaves.
 */
#include "models/conversations/conversationmemberlistmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include <algorithm>

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "models/base/contactlookup.h"

namespace Models {

using ks::addressbook::IContactPtr;

namespace {

// A role with any other text counts as an ordinary member.
bool memberListIsAdminRole(const QString &role)
{
    return role == QLatin1String("owner") || role == QLatin1String("admin");
}

} // namespace

ConversationMemberListModel::ConversationMemberListModel(ChatModelSources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
}

QHash<QString, QString> ConversationMemberListModel::memberRoles(
    const ks::chat::IConversationPtr &conversation)
{
    return conversation ? rolesOf(conversation->GetMembers()) : QHash<QString, QString>();
}

QHash<QString, QString> ConversationMemberListModel::rolesOf(
    const QList<ks::chat::MemberInfo> &members)
{
    QHash<QString, QString> roles;
    for (const ks::chat::MemberInfo &member : members) {
        // Only active owners and admins enter the map, so the mere presence of an account means
        // administrator rights, and data() tests it with contains().
        if (member.active && memberListIsAdminRole(member.role))
            roles.insert(member.account, member.role);
    }
    return roles;
}

int ConversationMemberListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool ConversationMemberListModel::isOwn(const IContactPtr &contact) const
{
    // The source callback may be unset, and then no row is the user's own. Ids are compared, not
    // pointers, so a second object for the same contact still matches.
    const IContactPtr own = m_sources.ownContact ? m_sources.ownContact() : IContactPtr();
    return contact && own && contact->GetId() == own->GetId();
}

QVariant ConversationMemberListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const IContactPtr &contact = m_rows.at(index.row());
    if (!contact)
        return {};
    const QString account = contact->GetAccount();
    switch (role) {
    case IdentifierRole:
        return contact->GetId();
    case NameRole:
        return isOwn(contact) ? QCoreApplication::translate("ConversationMemberListModel", "Вы")
                              : contact->GetTitle();
    case StatusRole: {
        const int status = contact->GetStatus();
        // Statuses 0, 1 and 2 pass through and the rest become 4: both 3 and -1 give 4.
        return status >= 0 && status <= 2 ? status : 4;
    }
    case StatusDescriptionRole:
        return ks::addressbook::GetLastSeenText(contact->GetStatus(), contact->GetLastSeen(), true);
    case RoleRole:
        // Owners and admins share one label here; IsOwnerRole tells them apart. Accounts missing
        // from the map are named by the kind of chat.
        if (m_roles.contains(account))
            return QCoreApplication::translate("ConversationMemberListModel", "Администратор");
        return ks::gui::history::IsChannel(m_conversation)
            ? QCoreApplication::translate("ConversationMemberListModel", "Подписчик")
            : QCoreApplication::translate("ConversationMemberListModel", "Участник");
    case AvatarIdRole:
        return ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetTitle());
    case AccountRole:
        return account;
    case ActionsAvailableRole:
        return !isOwn(contact);
    case IsAdminRole:
        return m_roles.contains(account);
    case IsOwnerRole:
        return m_roles.value(account) == QLatin1String("owner");
    case IsProfileRole:
        return isOwn(contact);
    default:
        return {};
    }
}

QHash<int, QByteArray> ConversationMemberListModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { NameRole, "name" }, { StatusRole, "status" },
        { StatusDescriptionRole, "statusDescription" }, { RoleRole, "role" },
        { AvatarIdRole, "avatarId" }, { InitialsRole, "initials" }, { AccountRole, "account" },
        { ActionsAvailableRole, "actionsAvailable" }, { IsAdminRole, "isAdmin" },
        { IsOwnerRole, "isOwner" }, { IsProfileRole, "isProfile" } };
}

ks::addressbook::IContactList ConversationMemberListModel::memberContacts() const
{
    return m_conversation ? contactsOf(m_conversation->GetMembers())
                          : ks::addressbook::IContactList();
}

// Gives the own contact first, if it is a member, then the other members in the book's order. A
// member with neither an own nor a book contact gets no row. m_conversation must be set
// beforehand, or the result is empty whatever infos holds.
ks::addressbook::IContactList ConversationMemberListModel::contactsOf(
    const QList<ks::chat::MemberInfo> &infos) const
{
    ks::addressbook::IContactList contacts;
    if (!m_conversation)
        return contacts;
    QSet<QString> members;
    members.reserve(infos.size());
    for (const ks::chat::MemberInfo &member : infos) {
        if (member.active)
            members.insert(member.account);
    }
    QSet<QString> ids;
    ids.reserve(members.size() + 1);
    const auto take = [&](const IContactPtr &contact) {
        // The user may also stand in the employees book; the id check keeps that contact from
        // getting a second row.
        if (!contact || !members.contains(contact->GetAccount()) || ids.contains(contact->GetId()))
            return;
        ids.insert(contact->GetId());
        contacts.append(contact);
    };
    take(m_sources.ownContact ? m_sources.ownContact() : IContactPtr());
    const ks::addressbook::IAddressBookPtr book =
        m_sources.employees ? m_sources.employees() : nullptr;
    if (book) {
        const ks::addressbook::IContactList employees = book->GetContacts();
        QList<int> rows;
        // The index is only a shortcut: when it is not available, the whole book is read, and
        // take() filters both paths alike.
        if (bookRowsOf(book, employees, members, &rows)) {
            for (const int row : std::as_const(rows))
                take(employees.at(row));
        } else {
            for (const IContactPtr &contact : employees)
                take(contact);
        }
    }
    return contacts;
}

// Fills rows with the positions in contacts whose account is in accounts, and returns true; on
// false, rows is left untouched and the caller must scan the list itself. The first call with a
// given list only remembers it and returns false, the second builds the index, and later ones
// reuse it until a contact update marks it stale.
bool ConversationMemberListModel::bookRowsOf(const ks::addressbook::IAddressBookPtr &book,
    const ks::addressbook::IContactList &contacts, const QSet<QString> &accounts,
    QList<int> *rows) const
{
    if (book.data() != m_indexedBook) {
        if (m_indexedBook)
            disconnect(m_indexedBook, nullptr, this, nullptr);
        // The kept list and the index belong to the former book, so they go together with its
        // connections.
        m_indexedBook = book.data();
        m_indexedContacts.clear();
        m_indexed = false;
        // An update may change an account without a new list.
        const auto stale = [this] { m_indexed = false; };
        using B = ks::addressbook::IAddressBook;
        connect(book.data(), &B::contactUpdated, this, stale);
        connect(book.data(), &B::contactsUpdated, this, stale);
    }
    // A list held here stays shared with the book's: any change of the book's list is a new one.
    const bool same = contacts.constData() == m_indexedContacts.constData() &&
        contacts.size() == m_indexedContacts.size();
    if (!same) {
        // A book that makes a new list for each call is read through, not indexed each time.
        m_indexedContacts = contacts;
        m_rowsByAccount.clear();
        m_indexed = false;
        return false;
    }
    if (!m_indexed) {
        m_rowsByAccount.clear();
        m_rowsByAccount.reserve(contacts.size());
        for (int row = 0; row < contacts.size(); ++row) {
            if (const IContactPtr &contact = contacts.at(row))
                m_rowsByAccount.insert(contact->GetAccount(), row);
        }
        m_indexed = true;
    }
    rows->clear();
    for (const QString &account : accounts) {
        // Several contacts may carry one account, so the walk goes on while the key stays equal.
        for (auto it = m_rowsByAccount.constFind(account);
             it != m_rowsByAccount.cend() && it.key() == account; ++it)
            rows->append(it.value());
    }
    // The set and the hash yield rows in no fixed order; sorting restores the book's order, the
    // same a full scan gives.
    std::sort(rows->begin(), rows->end());
    return true;
}

void ConversationMemberListModel::watch(const IContactPtr &contact)
{
    connect(contact.data(), &ks::addressbook::IContact::contactUpdated, this,
        &ConversationMemberListModel::OnContactUpdated);
}

void ConversationMemberListModel::SetConversation(const ks::chat::IConversationPtr &conversation)
{
    // Setting the same conversation again causes no reset; its changes come through the signals
    // connected below.
    if (conversation == m_conversation)
        return;
    if (m_conversation)
        m_conversation->disconnect(this);
    beginResetModel();
    // Assigned before contactsOf runs, which reads m_conversation. A null conversation takes the
    // same path and leaves an empty list.
    m_conversation = conversation;
    if (m_conversation) {
        connect(m_conversation.data(), &ks::chat::IConversation::membersRoleChanged, this,
            &ConversationMemberListModel::OnConversationMemberRolesChanged);
        connect(m_conversation.data(), &ks::chat::IConversation::changed, this,
            &ConversationMemberListModel::OnConversationChanged);
    }
    // The old contacts are let go before m_rows is replaced, as afterwards nothing here would
    // point to them. Those that stay are connected again by watch().
    for (const IContactPtr &contact : std::as_const(m_rows))
        contact->disconnect(this);
    // The chat's member list is made anew on each call: read once.
    const QList<ks::chat::MemberInfo> members =
        m_conversation ? m_conversation->GetMembers() : QList<ks::chat::MemberInfo>();
    m_rows = contactsOf(members);
    m_roles = rolesOf(members);
    for (const IContactPtr &contact : std::as_const(m_rows))
        watch(contact);
    endResetModel();
    emit countChanged(count());
}

void ConversationMemberListModel::clear()
{
    // The connections are cut while the pointers are still held, so a dropped chat or contact can
    // no longer call into this model.
    if (m_conversation)
        m_conversation->disconnect(this);
    m_conversation.reset();
    for (const IContactPtr &contact : std::as_const(m_rows))
        contact->disconnect(this);
    m_rows.clear();
    m_roles.clear();
}

void ConversationMemberListModel::OnContactUpdated()
{
    for (int row = 0; row < m_rows.size(); ++row) {
        // The slot is shared by the watched contacts, so the row is found by the emitting object;
        // it must therefore be called through a signal. No roles are listed, so the whole row is
        // refreshed.
        if (m_rows.at(row).data() == sender()) {
            emit dataChanged(index(row), index(row));
            return;
        }
    }
}

void ConversationMemberListModel::OnConversationChanged()
{
    const QList<ks::chat::MemberInfo> members =
        m_conversation ? m_conversation->GetMembers() : QList<ks::chat::MemberInfo>();
    const ks::addressbook::IContactList fresh = contactsOf(members);
    // Rows are compared by contact object, regardless of order, so a mere reordering of the
    // members moves nothing.
    QSet<const ks::addressbook::IContact *> now;
    for (const IContactPtr &contact : fresh)
        now.insert(contact.data());
    QSet<const ks::addressbook::IContact *> held;
    for (const IContactPtr &contact : std::as_const(m_rows))
        held.insert(contact.data());
    const QHash<QString, QString> roles = rolesOf(members);
    const bool rolesChanged = roles != m_roles;
    // The new roles are stored before rows are inserted, so a view reading a new row at once
    // already gets its role.
    m_roles = roles;
    if (now != held) {
        ks::addressbook::IContactList added;
        for (const IContactPtr &contact : fresh) {
            if (!held.contains(contact.data()))
                added.append(contact);
        }
        if (!added.isEmpty()) {
            // New rows go on top, each prepended in turn: adding X and Y to A, B announces rows 0
            // to 1 and yields Y, X, A, B.
            beginInsertRows({}, 0, int(added.size()) - 1);
            for (const IContactPtr &contact : std::as_const(added)) {
                m_rows.prepend(contact);
                watch(contact);
            }
            endInsertRows();
        }
        // The loop runs over a copy because m_rows shrinks inside it.
        const QList<IContactPtr> current = m_rows;
        for (const IContactPtr &contact : current) {
            if (now.contains(contact.data()))
                continue;
            contact->disconnect(this);
            // The row is looked up afresh since earlier removals shift the rest: dropping A and C
            // from A, B, C removes row 0 and then row 1.
            const int row = indexOfContact(m_rows, contact);
            if (row < 0)
                continue;
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
        emit countChanged(count());
    }
    // Inserted rows already read the new map, but rows that stayed need this notice. The check for
    // an empty list avoids a range ending at -1.
    if (rolesChanged && !m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1),
            { RoleRole, ActionsAvailableRole, IsAdminRole, IsOwnerRole });
    // Emitted on each change of the conversation, even when neither the rows nor the roles differ.
    emit conversationChanged();
}

void ConversationMemberListModel::OnConversationMemberRolesChanged()
{
    // Only the map is read again; who is in the list is left to OnConversationChanged. The old and
    // new maps are not compared, so all rows are announced.
    m_roles = memberRoles(m_conversation);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1),
            { RoleRole, ActionsAvailableRole, IsAdminRole, IsOwnerRole });
    emit memberRolesChanged();
}

} // namespace Models
