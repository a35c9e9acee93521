/*
 * Each request enters at the proxy QML holds and goes down the chain of source models through
 * virtual calls, one level at a time, until it reaches a class that overrides the method or a
 * source outside the family. In the second case an action does nothing and a query gives a neutral
 * answer: null, false, 0, an empty string or -1. Chats are named by account or contact id, which
 * stay the same at each level. Row numbers do not, so a row is translated level by level on the
 * way back up.
 */
#include "models/conversations/conversationlistproxymodelbase.h"

namespace Models {

// The cast gives null both when no source is set and when the source is a model of another kind.
// Every caller has to test for null before it forwards. The source is looked up again on each
// call, so a source set later takes effect at once.
ConversationListProxyModelBase *ConversationListProxyModelBase::Next() const
{
    return qobject_cast<ConversationListProxyModelBase *>(sourceModel());
}

ConversationListProxyModelBase::ConversationListProxyModelBase(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // A list over another hands out that one's open chat.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this,
        &ConversationListProxyModelBase::openChatChanged);
}

// Walks down the chain until an override supplies the object, and hands the same pointer up
// unchanged. Bindings read it again after a new source is set, because the constructor ties that
// change to openChatChanged.
OpenChat *ConversationListProxyModelBase::openChat() const
{
    auto *next = Next();
    return next ? next->openChat() : nullptr;
}

QVariant ConversationListProxyModelBase::data(
    const QModelIndex &index, const QByteArray &roleName) const
{
    // Searches the role table by value for the name, and the cost grows with the number of roles.
    // The -1 stands for an unknown name. In C++ code that already knows the role, the int overload
    // skips this search.
    const int role = roleNames().key(roleName, -1);
    return role < 0 ? QVariant() : data(index, role);
}

// Like the other actions here, this does not check that the chat has a row in this proxy, so it
// also reaches a chat the filter hides.
void ConversationListProxyModelBase::makeCall(const QString &account)
{
    if (auto *next = Next())
        next->makeCall(account);
}

void ConversationListProxyModelBase::makeVideoCall(const QString &account)
{
    if (auto *next = Next())
        next->makeVideoCall(account);
}

void ConversationListProxyModelBase::showContactInfo(const QString &account)
{
    if (auto *next = Next())
        next->showContactInfo(account);
}

void ConversationListProxyModelBase::showContact(const QString &contactId)
{
    if (auto *next = Next())
        next->showContact(contactId);
}

void ConversationListProxyModelBase::selectNumber(const QString &number)
{
    if (auto *next = Next())
        next->selectNumber(number);
}

void ConversationListProxyModelBase::setCurrentConversation(const QString &account)
{
    if (auto *next = Next())
        next->setCurrentConversation(account);
}

void ConversationListProxyModelBase::removeConversation(const QString &account)
{
    if (auto *next = Next())
        next->removeConversation(account);
}

void ConversationListProxyModelBase::returnToConversation(const QString &account)
{
    if (auto *next = Next())
        next->returnToConversation(account);
}

void ConversationListProxyModelBase::leaveConversation(const QString &account)
{
    if (auto *next = Next())
        next->leaveConversation(account);
}

void ConversationListProxyModelBase::setPinnedConversation(const QString &account, bool on)
{
    if (auto *next = Next())
        next->setPinnedConversation(account, on);
}

void ConversationListProxyModelBase::setMutedConversation(const QString &account, bool on)
{
    if (auto *next = Next())
        next->setMutedConversation(account, on);
}

void ConversationListProxyModelBase::showOldMessages(const QString &account, int period)
{
    if (auto *next = Next())
        next->showOldMessages(account, period);
}

void ConversationListProxyModelBase::deleteAndLeaveConversation(const QString &account)
{
    if (auto *next = Next())
        next->deleteAndLeaveConversation(account);
}

void ConversationListProxyModelBase::deleteHistory(const QString &account)
{
    if (auto *next = Next())
        next->deleteHistory(account);
}

void ConversationListProxyModelBase::addToConversation(const QString &account)
{
    if (auto *next = Next())
        next->addToConversation(account);
}

void ConversationListProxyModelBase::setScrollPosition(
    const QString &account, const QString &id, double position)
{
    if (auto *next = Next())
        next->setScrollPosition(account, id, position);
}

double ConversationListProxyModelBase::getScrollShift(const QString &account) const
{
    // 0.0 is also what a list with no further family member answers, so the value alone does not
    // tell that a position was stored.
    auto *next = Next();
    return next ? next->getScrollShift(account) : 0.0;
}

QString ConversationListProxyModelBase::getScrollMessageId(const QString &account) const
{
    auto *next = Next();
    return next ? next->getScrollMessageId(account) : QString();
}

int ConversationListProxyModelBase::getConversationIndex(const QString &account) const
{
    auto *next = Next();
    // The -1 for a missing source also makes the return below happen before next is dereferenced.
    const int sourceRow = next ? next->getConversationIndex(account) : -1;
    if (sourceRow < 0)
        return -1;
    // Sorting and filtering move rows, so the source's row cannot be returned as it is. If the
    // source answers 5 and the filter hides its rows 0 and 3, an unsorted proxy answers 3. A row
    // the filter hides maps to an invalid index and becomes -1.
    const QModelIndex mapped = mapFromSource(next->index(sourceRow, 0));
    return mapped.isValid() ? mapped.row() : -1;
}

bool ConversationListProxyModelBase::createChatWithContact(const QString &contactId)
{
    auto *next = Next();
    // False can also mean that nothing down the chain took the request.
    return next && next->createChatWithContact(contactId);
}

void ConversationListProxyModelBase::createGroupChat(const QStringList &contactIds,
    const QString &topic, const QString &description, const QString &avatarPath, bool isPublic)
{
    if (auto *next = Next())
        next->createGroupChat(contactIds, topic, description, avatarPath, isPublic);
}

void ConversationListProxyModelBase::createChannel(const QStringList &contactIds,
    const QString &topic, const QString &description, const QString &avatarPath, bool isOpen,
    bool isPublic)
{
    if (auto *next = Next())
        next->createChannel(contactIds, topic, description, avatarPath, isOpen, isPublic);
}

bool ConversationListProxyModelBase::isFavorite() const
{
    auto *next = Next();
    return next && next->isFavorite();
}

void ConversationListProxyModelBase::markAllAsRead()
{
    // Passes no rows along, so this proxy's filter does not limit what gets marked. A subclass
    // that should touch just its own rows has to override this.
    if (auto *next = Next())
        next->markAllAsRead();
}

bool ConversationListProxyModelBase::hasUnreadConversations() const
{
    auto *next = Next();
    // Answers for the source's list as a whole, not for the rows that this proxy's filter lets
    // through.
    return next && next->hasUnreadConversations();
}

int ConversationListProxyModelBase::getNumberParticipantsInConversation(
    const QString &account) const
{
    auto *next = Next();
    // 0 also stands for "no list to ask", not just for a chat without participants.
    return next ? next->getNumberParticipantsInConversation(account) : 0;
}

void ConversationListProxyModelBase::createChatJoinLink(const QString &account, bool revokeOldLink)
{
    if (auto *next = Next())
        next->createChatJoinLink(account, revokeOldLink);
}

void ConversationListProxyModelBase::copyChatJoinLinkToClipboard(const QString &account)
{
    if (auto *next = Next())
        next->copyChatJoinLinkToClipboard(account);
}

void ConversationListProxyModelBase::setBpmLastUpdateDate(const QDateTime &date)
{
    if (auto *next = Next())
        next->setBpmLastUpdateDate(date);
}

void ConversationListProxyModelBase::setBpmUnreadCount(int count)
{
    if (auto *next = Next())
        next->setBpmUnreadCount(count);
}

void ConversationListProxyModelBase::createPublicChatLocally(
    const QString &account, const QJsonObject &json)
{
    if (auto *next = Next())
        next->createPublicChatLocally(account, json);
}

void ConversationListProxyModelBase::joinPublicConversation(const QString &account)
{
    if (auto *next = Next())
        next->joinPublicConversation(account);
}

// This and the setters below return nothing, and with no family source the edit is dropped
// silently. A caller sees the result only through the model's data.
void ConversationListProxyModelBase::setTopic(const QString &account, const QString &topic)
{
    if (auto *next = Next())
        next->setTopic(account, topic);
}

void ConversationListProxyModelBase::setDescription(
    const QString &account, const QString &description)
{
    if (auto *next = Next())
        next->setDescription(account, description);
}

void ConversationListProxyModelBase::setAvatar(const QString &account, const QString &avatarPath)
{
    if (auto *next = Next())
        next->setAvatar(account, avatarPath);
}

void ConversationListProxyModelBase::setIsPublic(const QString &account, bool isPublic)
{
    if (auto *next = Next())
        next->setIsPublic(account, isPublic);
}

void ConversationListProxyModelBase::removeAvatar(const QString &account)
{
    if (auto *next = Next())
        next->removeAvatar(account);
}

void ConversationListProxyModelBase::setChannelType(const QString &account, bool isOpen)
{
    if (auto *next = Next())
        next->setChannelType(account, isOpen);
}

} // namespace Models
