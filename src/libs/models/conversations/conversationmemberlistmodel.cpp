#include "models/conversations/conversationmemberlistmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "models/base/contactlookup.h"

namespace Models {

using ks::addressbook::IContactPtr;

namespace {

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
    QHash<QString, QString> roles;
    if (!conversation)
        return roles;
    const QList<ks::chat::MemberInfo> members = conversation->GetMembers();
    for (const ks::chat::MemberInfo &member : members) {
        if (member.active && memberListIsAdminRole(member.role))
            roles.insert(member.account, member.role);
    }
    return roles;
}

int ConversationMemberListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool ConversationMemberListModel::isOwn(const IContactPtr &contact) const
{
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
        return status >= 0 && status <= 2 ? status : 4;
    }
    case StatusDescriptionRole:
        return ks::addressbook::GetLastSeenText(contact->GetStatus(), contact->GetLastSeen(), true);
    case RoleRole:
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
    ks::addressbook::IContactList contacts;
    if (!m_conversation)
        return contacts;
    QSet<QString> members;
    const QList<ks::chat::MemberInfo> infos = m_conversation->GetMembers();
    for (const ks::chat::MemberInfo &member : infos) {
        if (member.active)
            members.insert(member.account);
    }
    QSet<QString> ids;
    const auto take = [&](const IContactPtr &contact) {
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
        for (const IContactPtr &contact : employees)
            take(contact);
    }
    return contacts;
}

void ConversationMemberListModel::watch(const IContactPtr &contact)
{
    connect(contact.data(), &ks::addressbook::IContact::contactUpdated, this,
        &ConversationMemberListModel::OnContactUpdated, Qt::UniqueConnection);
}

void ConversationMemberListModel::SetConversation(const ks::chat::IConversationPtr &conversation)
{
    if (conversation == m_conversation)
        return;
    if (m_conversation)
        m_conversation->disconnect(this);
    beginResetModel();
    m_conversation = conversation;
    if (m_conversation) {
        connect(m_conversation.data(), &ks::chat::IConversation::membersRoleChanged, this,
            &ConversationMemberListModel::OnConversationMemberRolesChanged);
        connect(m_conversation.data(), &ks::chat::IConversation::changed, this,
            &ConversationMemberListModel::OnConversationChanged);
    }
    for (const IContactPtr &contact : std::as_const(m_rows))
        contact->disconnect(this);
    m_rows = memberContacts();
    m_roles = memberRoles(m_conversation);
    for (const IContactPtr &contact : std::as_const(m_rows))
        watch(contact);
    endResetModel();
    emit countChanged(count());
}

void ConversationMemberListModel::clear()
{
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
        if (m_rows.at(row).data() == sender()) {
            emit dataChanged(index(row), index(row));
            return;
        }
    }
}

void ConversationMemberListModel::OnConversationChanged()
{
    const ks::addressbook::IContactList fresh = memberContacts();
    QSet<const ks::addressbook::IContact *> now;
    for (const IContactPtr &contact : fresh)
        now.insert(contact.data());
    QSet<const ks::addressbook::IContact *> held;
    for (const IContactPtr &contact : std::as_const(m_rows))
        held.insert(contact.data());
    const QHash<QString, QString> roles = memberRoles(m_conversation);
    const bool rolesChanged = roles != m_roles;
    m_roles = roles;
    if (now != held) {
        ks::addressbook::IContactList added;
        for (const IContactPtr &contact : fresh) {
            if (!held.contains(contact.data()))
                added.append(contact);
        }
        if (!added.isEmpty()) {
            beginInsertRows({}, 0, int(added.size()) - 1);
            for (const IContactPtr &contact : std::as_const(added)) {
                m_rows.prepend(contact);
                watch(contact);
            }
            endInsertRows();
        }
        const QList<IContactPtr> current = m_rows;
        for (const IContactPtr &contact : current) {
            if (now.contains(contact.data()))
                continue;
            contact->disconnect(this);
            const int row = indexOfContact(m_rows, contact);
            if (row < 0)
                continue;
            beginRemoveRows({}, row, row);
            m_rows.removeAt(row);
            endRemoveRows();
        }
        emit countChanged(count());
    }
    if (rolesChanged && !m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1),
            { RoleRole, ActionsAvailableRole, IsAdminRole, IsOwnerRole });
    emit conversationChanged();
}

void ConversationMemberListModel::OnConversationMemberRolesChanged()
{
    m_roles = memberRoles(m_conversation);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1),
            { RoleRole, ActionsAvailableRole, IsAdminRole, IsOwnerRole });
    emit memberRolesChanged();
}

} // namespace Models
