#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>

#include "models/conversations/openchat.h"

namespace Models {

/// The family of every chat list QML shows (the main list, the folders): the chat actions
/// as invokables. The base keeps no state and passes each action on to its source model when
/// that is of the family, so an action on a folder acts on the chat itself; only
/// getConversationIndex answers with this proxy's own row.
class ConversationListProxyModelBase : public QSortFilterProxyModel
{
    Q_OBJECT
    /// The chat the page shows, as the main list's rows tell it (also while this list does not
    /// show its row); the page sets its account. Null for a list over no main list.
    Q_PROPERTY(Models::OpenChat *openChat READ openChat NOTIFY openChatChanged)

public:
    explicit ConversationListProxyModelBase(QObject *parent = nullptr);

    virtual OpenChat *openChat() const;

    /// The role named roleName at a proxy index; invalid for a name no role has.
    Q_INVOKABLE virtual QVariant data(const QModelIndex &index, const QByteArray &roleName) const;
    using QSortFilterProxyModel::data;
    Q_INVOKABLE QModelIndex get(int row) const { return index(row, 0); }

    Q_INVOKABLE virtual void makeCall(const QString &account);
    Q_INVOKABLE virtual void makeVideoCall(const QString &account);
    Q_INVOKABLE virtual void showContactInfo(const QString &account);
    /// Opens the card of a person known by contact id, such as a member of a group.
    Q_INVOKABLE virtual void showContact(const QString &contactId);
    Q_INVOKABLE virtual void selectNumber(const QString &number);
    Q_INVOKABLE virtual void setCurrentConversation(const QString &account);
    Q_INVOKABLE virtual void removeConversation(const QString &account);
    Q_INVOKABLE virtual void returnToConversation(const QString &account);
    Q_INVOKABLE virtual void leaveConversation(const QString &account);
    Q_INVOKABLE virtual void setPinnedConversation(const QString &account, bool on);
    Q_INVOKABLE virtual void setMutedConversation(const QString &account, bool on);
    Q_INVOKABLE virtual void showOldMessages(const QString &account, int period);
    Q_INVOKABLE virtual void deleteAndLeaveConversation(const QString &account);
    Q_INVOKABLE virtual void deleteHistory(const QString &account);
    Q_INVOKABLE virtual void addToConversation(const QString &account);
    Q_INVOKABLE virtual void setScrollPosition(
        const QString &account, const QString &id, double position);
    Q_INVOKABLE virtual double getScrollShift(const QString &account) const;
    Q_INVOKABLE virtual QString getScrollMessageId(const QString &account) const;
    /// This proxy's row of the chat; -1 when it does not show it.
    Q_INVOKABLE virtual int getConversationIndex(const QString &account) const;
    Q_INVOKABLE virtual bool createChatWithContact(const QString &contactId);
    Q_INVOKABLE virtual void createGroupChat(const QStringList &contactIds, const QString &topic,
        const QString &description, const QString &avatarPath, bool isPublic);
    Q_INVOKABLE virtual void createChannel(const QStringList &contactIds, const QString &topic,
        const QString &description, const QString &avatarPath, bool isOpen, bool isPublic);
    Q_INVOKABLE virtual void setTopic(const QString &account, const QString &topic);
    Q_INVOKABLE virtual void setDescription(const QString &account, const QString &description);
    Q_INVOKABLE virtual void setAvatar(const QString &account, const QString &avatarPath);
    Q_INVOKABLE virtual void setIsPublic(const QString &account, bool isPublic);
    Q_INVOKABLE virtual void removeAvatar(const QString &account);
    Q_INVOKABLE virtual void setChannelType(const QString &account, bool isOpen);
    Q_INVOKABLE virtual bool isFavorite() const;
    Q_INVOKABLE virtual void markAllAsRead();
    Q_INVOKABLE virtual bool hasUnreadConversations() const;
    Q_INVOKABLE virtual int getNumberParticipantsInConversation(const QString &account) const;
    Q_INVOKABLE virtual void createChatJoinLink(const QString &account, bool revokeOldLink);
    Q_INVOKABLE virtual void copyChatJoinLinkToClipboard(const QString &account);
    Q_INVOKABLE virtual void setBpmLastUpdateDate(const QDateTime &date);
    Q_INVOKABLE virtual void setBpmUnreadCount(int count);
    /// Shows a public chat found by the search from its record, until the user joins it.
    Q_INVOKABLE virtual void createPublicChatLocally(
        const QString &account, const QJsonObject &json);
    Q_INVOKABLE virtual void joinPublicConversation(const QString &account);

signals:
    void openChatChanged();

protected:
    ConversationListProxyModelBase *Next() const;
};

} // namespace Models
