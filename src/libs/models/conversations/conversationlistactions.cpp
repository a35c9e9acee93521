// The chat actions of the main chat list: each finds its chat and hands the work to the
// conversations manager, the chat library or the client's callbacks. A missing chat, item or
// service makes an action do nothing.

#include <QtCore/QUrl>

#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "libks/addressbook/icontact.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"

namespace Models {

using namespace ks::gui::history;

namespace {

QString ConversationListActionsLocalFile(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QUrl url(path);
    return url.isLocalFile() ? url.toLocalFile() : path;
}

// A colleague is dialled at the number the exchange knows them by: the chat account is no
// number at all. A contact without one keeps the account, which the call card looks up.
QString NumberToCall(const ks::addressbook::IContactPtr &contact)
{
    const QString internal = contact->GetInternalNumber();
    return internal.isEmpty() ? contact->GetAccount() : internal;
}

} // namespace

QStringList ConversationListSortFilterProxyModel::GetChatAccounts(
    const QStringList &contactIds) const
{
    QStringList accounts;
    if (!Environment().employee)
        return accounts;
    for (const QString &id : contactIds)
        if (const auto contact = Environment().employee(id);
            contact && !contact->GetAccount().isEmpty())
            accounts.append(contact->GetAccount());
    return accounts;
}

void ConversationListSortFilterProxyModel::makeCall(const QString &account)
{
    const auto item = GetItemAt(getConversationIndex(account));
    const auto conversation = item ? item->GetConversation() : nullptr;
    const auto context = item ? item->GetContactContext() : nullptr;
    if (!conversation || !Environment().makeCall)
        return;
    if (IsSmsConversation(conversation)) {
        const QString number = context ? context->Number() : GetConversationNumber(conversation);
        if (!number.isEmpty())
            Environment().makeCall({ number }, false);
    } else if (context && context->GetContact()) {
        Environment().makeCall({ NumberToCall(context->GetContact()) }, false);
    } else if (IsPrivate(conversation)) {
        const auto session = Environment().Session();
        const QStringList others =
            GetActiveMemberAccounts(conversation, GetCurrentAccount(session));
        for (const QString &member : others)
            if (member != GetCurrentAccount(session)) {
                Environment().makeCall({ member }, false);
                break;
            }
    } else if (IsGroup(conversation)) {
        const auto session = Environment().Session();
        QStringList members = GetActiveMemberAccounts(conversation, GetCurrentAccount(session));
        members.removeAll(GetCurrentAccount(session));
        if (!members.isEmpty())
            Environment().makeCall(members, false);
    }
}

void ConversationListSortFilterProxyModel::makeVideoCall(const QString &account)
{
    const auto item = GetItemAt(getConversationIndex(account));
    const auto conversation = item ? item->GetConversation() : nullptr;
    if (!conversation)
        return;
    if (IsGroup(conversation)) {
        const QString link = conversation->GetVcsLink();
        if (!link.isEmpty()) {
            if (Environment().openChatVideoLink)
                Environment().openChatVideoLink(link, conversation->GetAccount());
            return;
        }
        auto *manager = Environment().Conversations();
        if (!manager)
            return;
        auto *raw = conversation.data();
        connect(raw, &ks::chat::IConversation::vcsLinkCreated, this, [this, raw] {
            disconnect(raw, nullptr, this, nullptr);
            if (Environment().openChatVideoLink)
                Environment().openChatVideoLink(raw->GetVcsLink(), raw->GetAccount());
        });
        connect(raw, &ks::chat::IConversation::vcsLinkCreationFailed, this,
            [this, raw] { disconnect(raw, nullptr, this, nullptr); });
        manager->CreateVcsLinkForConversation(conversation);
        return;
    }
    if (Environment().checkChatLogin && !Environment().checkChatLogin())
        return;
    const auto session = Environment().Session();
    if (!session)
        return;
    // A second request before the first link arrived takes the link over.
    m_pendingVideoConversation = conversation;
    session->RequestVcsLink(Environment().vpbxToken ? Environment().vpbxToken() : QString());
}

void ConversationListSortFilterProxyModel::onVcsLinkCreated(const QString &link)
{
    const auto conversation = std::exchange(m_pendingVideoConversation, nullptr);
    if (!conversation)
        return;
    if (IsGroup(conversation))
        emit openChatVideoLink(link, conversation->GetAccount());
    else
        emit openVideoLink(link);
    InviteToVcsLink(
        conversation, Environment().vpbxToken ? Environment().vpbxToken() : QString(), link);
}

void ConversationListSortFilterProxyModel::showContactInfo(const QString &account)
{
    const auto item = GetItemAt(getConversationIndex(account));
    const auto conversation = item ? item->GetConversation() : nullptr;
    const auto context = item ? item->GetContactContext() : nullptr;
    if (!conversation || !context || IsMultiUser(conversation) ||
        IsSystemConversation(conversation))
        return;
    if (context->HasContact() && context->GetContact()) {
        if (Environment().showContact)
            Environment().showContact(context);
    } else if (Environment().newContact) {
        Environment().newContact(context);
    }
}

void ConversationListSortFilterProxyModel::showContact(const QString &contactId)
{
    const auto &find = Environment().contact ? Environment().contact : Environment().employee;
    const auto contact = find && !contactId.isEmpty() ? find(contactId) : nullptr;
    if (contact && Environment().showEmployee)
        Environment().showEmployee(contact);
}

void ConversationListSortFilterProxyModel::removeConversation(const QString &account)
{
    const auto conversation = GetConversationByAccount(account);
    if (auto *manager = Environment().Conversations(); manager && conversation)
        manager->RemoveConversation(conversation, {});
}

void ConversationListSortFilterProxyModel::deleteHistory(const QString &account)
{
    removeConversation(account);
}

void ConversationListSortFilterProxyModel::returnToConversation(const QString &account)
{
    const auto conversation = GetConversationByAccount(account);
    if (auto *manager = Environment().Conversations(); manager && conversation)
        manager->ReturnToConversation(conversation);
}

void ConversationListSortFilterProxyModel::leaveConversation(const QString &account)
{
    const auto conversation = GetConversationByAccount(account);
    if (auto *manager = Environment().Conversations(); manager && conversation)
        manager->LeaveConversation(conversation);
}

void ConversationListSortFilterProxyModel::setPinnedConversation(const QString &account, bool on)
{
    const auto conversation = GetConversationByAccount(account);
    if (auto *manager = Environment().Conversations(); manager && conversation)
        manager->SetPinned(conversation, on);
}

void ConversationListSortFilterProxyModel::setMutedConversation(const QString &account, bool on)
{
    const auto conversation = GetConversationByAccount(account);
    if (auto *manager = Environment().Conversations(); manager && conversation)
        manager->SetMute(conversation, on);
}

void ConversationListSortFilterProxyModel::deleteAndLeaveConversation(const QString &account)
{
    const auto conversation = GetConversationByAccount(account);
    if (auto *manager = Environment().Conversations(); manager && conversation)
        manager->RemoveAndExitConversation(conversation);
}

void ConversationListSortFilterProxyModel::addToConversation(const QString &account)
{
    if (const auto conversation = GetConversationByAccount(account))
        emit addMembersToConversation(conversation->GetAccount());
}

void ConversationListSortFilterProxyModel::showOldMessages(const QString &account, int period)
{
    const auto conversation = GetConversationByAccount(account);
    if (!conversation)
        return;
    QDate first;
    switch (period) {
    case 2:
    case 4:
    case 8:
    case 16:
    case 32:
    case 64:
        first = GetPeriodStartDate(period);
        break;
    case 128:
        first = QDate(2000, 1, 1);
        break;
    default:
        first = QDate::currentDate();
        break;
    }
    emit goToDate(conversation->GetAccount(), first.startOfDay());
}

bool ConversationListSortFilterProxyModel::createChatWithContact(const QString &contactId)
{
    const auto contact = Environment().employee ? Environment().employee(contactId) : nullptr;
    auto *manager = Environment().Conversations();
    if (!contact || !manager || contact->GetAccount().isEmpty())
        return false;
    manager->SendChatMessage(contact->GetAccount());
    return true;
}

void ConversationListSortFilterProxyModel::createGroupChat(const QStringList &contactIds,
    const QString &topic, const QString &description, const QString &avatarPath, bool isPublic)
{
    const QStringList accounts = GetChatAccounts(contactIds);
    const auto session = Environment().Session();
    if (accounts.isEmpty() || !session)
        return;
    if (const auto conversation = session->CreateGroupChat(
            accounts, topic, ConversationListActionsLocalFile(avatarPath), description, isPublic))
        emit selectConversation(conversation, false);
}

void ConversationListSortFilterProxyModel::createChannel(const QStringList &contactIds,
    const QString &topic, const QString &description, const QString &avatarPath, bool isOpen,
    bool isPublic)
{
    const QStringList accounts = GetChatAccounts(contactIds);
    const auto session = Environment().Session();
    if (accounts.isEmpty() || !session)
        return;
    if (const auto conversation = session->CreateChannel(accounts, topic,
            ConversationListActionsLocalFile(avatarPath), description, !isOpen, isPublic))
        emit selectConversation(conversation, false);
}

ks::chat::IConversationPtr ConversationListSortFilterProxyModel::SessionConversation(
    const QString &account) const
{
    const auto session = Environment().Session();
    return session && !account.isEmpty() ? session->GetConversation(account) : nullptr;
}

void ConversationListSortFilterProxyModel::setTopic(const QString &account, const QString &topic)
{
    const auto conversation = SessionConversation(account);
    if (conversation && !topic.isEmpty() &&
        topic != GetConversationTitle(conversation, Environment().Session()))
        conversation->SetTopic(topic);
}

void ConversationListSortFilterProxyModel::setDescription(
    const QString &account, const QString &description)
{
    const auto conversation = SessionConversation(account);
    const QString trimmed = description.trimmed();
    if (conversation && trimmed != GetConversationDescription(conversation))
        conversation->SetDescription(trimmed);
}

void ConversationListSortFilterProxyModel::setAvatar(
    const QString &account, const QString &avatarPath)
{
    const QString file = ConversationListActionsLocalFile(avatarPath);
    if (const auto conversation = SessionConversation(account); conversation && !file.isEmpty())
        conversation->SetAvatar(file);
}

void ConversationListSortFilterProxyModel::setIsPublic(const QString &account, bool isPublic)
{
    if (const auto conversation = SessionConversation(account))
        conversation->SetIsPublic(isPublic);
}

void ConversationListSortFilterProxyModel::removeAvatar(const QString &account)
{
    if (const auto conversation = SessionConversation(account))
        conversation->RemoveAvatar();
}

void ConversationListSortFilterProxyModel::setChannelType(const QString &account, bool isOpen)
{
    const auto conversation = SessionConversation(account);
    if (conversation && IsChannel(conversation) && IsOpenChannel(conversation) != isOpen)
        conversation->SetChannelType(isOpen ? 0 : 1);
}

bool ConversationListSortFilterProxyModel::isFavorite() const
{
    const auto session = Environment().Session();
    const QString current = m_model->CurrentAccount();
    return session && !current.isEmpty() && IsFavorite(session->GetConversation(current));
}

void ConversationListSortFilterProxyModel::markAllAsRead()
{
    if (auto *manager = Environment().Conversations())
        manager->ViewAllMessages();
}

bool ConversationListSortFilterProxyModel::hasUnreadConversations() const
{
    ks::chat::IConversationPtrList conversations;
    for (const auto &item : m_model->Items())
        if (item->GetConversation())
            conversations.append(item->GetConversation());
    return CountUnreadConversations(conversations, GetCurrentAccount(Environment().Session())) > 0;
}

int ConversationListSortFilterProxyModel::getNumberParticipantsInConversation(
    const QString &account) const
{
    const auto item = GetItemAt(getConversationIndex(account));
    return item && item->GetConversation() ? item->GetMemberCount() : 0;
}

void ConversationListSortFilterProxyModel::createChatJoinLink(
    const QString &account, bool revokeOldLink)
{
    if (revokeOldLink && Environment().sendEvent)
        Environment().sendEvent(QStringLiteral("ChatLink"), QStringLiteral("revoking_link"), {});
    const auto item = GetItemAt(getConversationIndex(account));
    if (!item || !item->GetConversation())
        return;
    // The row relays the answer, a failure too, once it is complete.
    item->EnsureComplete();
    item->GetConversation()->CreateJoinLink();
}

void ConversationListSortFilterProxyModel::copyChatJoinLinkToClipboard(const QString &account)
{
    if (Environment().sendEvent)
        Environment().sendEvent(QStringLiteral("ChatLink"), QStringLiteral("copying_link"), {});
    const auto item = GetItemAt(getConversationIndex(account));
    const QString link =
        item && item->GetConversation() ? item->GetConversation()->GetJoinLink() : QString();
    if (!link.isEmpty() && Environment().copyToClipboard)
        Environment().copyToClipboard(link);
}

void ConversationListSortFilterProxyModel::createPublicChatLocally(
    const QString &account, const QJsonObject &json)
{
    const auto session = Environment().Session();
    if (!session || !m_model || account.isEmpty() || session->GetConversation(account))
        return;
    // The record must be of the chat asked for, or another chat would be shown under its name.
    if (json.value(QStringLiteral("account")).toString() != account)
        return;
    if (const auto conversation = session->CreatePublicConversation(json))
        m_model->MarkNotJoinedPublic(conversation);
}

void ConversationListSortFilterProxyModel::joinPublicConversation(const QString &account)
{
    const auto conversation = GetConversationByAccount(account);
    auto *manager = Environment().Conversations();
    if (!conversation || !manager)
        return;
    if (m_model)
        m_model->ClearNotJoinedPublic(conversation);
    manager->JoinPublicConversation(conversation);
}

} // namespace Models
