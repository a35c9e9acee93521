#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include "kschat/types.h"
#include "models/base/modelcontext.h"
#include "models/conversations/conversationlistmodel.h"
#include "models/conversations/conversationlistproxymodelbase.h"
#include "models/conversations/openchat.h"

namespace Models {

/// The main chat list: it makes and owns its ConversationListModel, sorts it (pinned chats
/// by name, then the newest activity first, the support row by its ticket date among them),
/// remembers where the user left each chat, relays the model's signals and performs the
/// chat actions. Made by a page, it takes the client from its context once complete and
/// follows the chat sign-in.
class ConversationListSortFilterProxyModel : public Models::ConversationListProxyModelBase,
                                             public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Models::ConversationListModel *sourceModel READ model CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    /// The chats have not come yet (see ConversationListModel::loading).
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The chat the client asked to open (a contact's "Сообщение", a notice, a chat just made)
    /// once the list has its row; empty while it has none and once the page took it.
    Q_PROPERTY(QString openRequest READ openRequest NOTIFY openRequestChanged)

public:
    explicit ConversationListSortFilterProxyModel(QObject *parent = nullptr);
    /// A list over the given client context (lists made in C++).
    ConversationListSortFilterProxyModel(ModelContext *context, QObject *parent);
    ~ConversationListSortFilterProxyModel() override;

    ConversationListModel *model() const { return m_model.data(); }
    /// Over the list's own rows, sorted or not.
    OpenChat *openChat() const override { return m_openChat; }
    /// Hands the list the client (see ConversationListModel::setEnvironment).
    void setEnvironment(ChatListEnvironmentPtr environment);
    int count() const { return rowCount(); }
    bool loading() const { return m_model && m_model->IsLoading(); }
    QString openRequest() const { return m_shownRequest; }
    /// The page opens the requested chat: gives its account and forgets the request.
    Q_INVOKABLE QString takeOpenRequest();

    /// Sends a plain text to the chat through the conversations manager, until the message
    /// view takes the sending over; nothing for an unknown chat or an empty text.
    Q_INVOKABLE void sendMessage(const QString &account, const QString &text);

    QVariant data(const QModelIndex &index, const QByteArray &roleName) const override;
    using ConversationListProxyModelBase::data;

    void makeCall(const QString &account) override;
    void makeVideoCall(const QString &account) override;
    void showContactInfo(const QString &account) override;
    /// Opens the card of a chat member by the member's contact id.
    void showContact(const QString &contactId) override;
    void selectNumber(const QString &number) override;
    void setCurrentConversation(const QString &account) override;
    void removeConversation(const QString &account) override;
    void returnToConversation(const QString &account) override;
    void leaveConversation(const QString &account) override;
    void setPinnedConversation(const QString &account, bool on) override;
    void setMutedConversation(const QString &account, bool on) override;
    void showOldMessages(const QString &account, int period) override;
    void deleteAndLeaveConversation(const QString &account) override;
    void deleteHistory(const QString &account) override;
    void addToConversation(const QString &account) override;
    void setScrollPosition(const QString &account, const QString &id, double position) override;
    double getScrollShift(const QString &account) const override;
    QString getScrollMessageId(const QString &account) const override;
    int getConversationIndex(const QString &account) const override;
    bool createChatWithContact(const QString &contactId) override;
    void createGroupChat(const QStringList &contactIds, const QString &topic,
        const QString &description, const QString &avatarPath, bool isPublic) override;
    void createChannel(const QStringList &contactIds, const QString &topic,
        const QString &description, const QString &avatarPath, bool isOpen, bool isPublic) override;
    void setTopic(const QString &account, const QString &topic) override;
    void setDescription(const QString &account, const QString &description) override;
    void setAvatar(const QString &account, const QString &avatarPath) override;
    void setIsPublic(const QString &account, bool isPublic) override;
    void removeAvatar(const QString &account) override;
    void setChannelType(const QString &account, bool isOpen) override;
    bool isFavorite() const override;
    void markAllAsRead() override;
    bool hasUnreadConversations() const override;
    int getNumberParticipantsInConversation(const QString &account) const override;
    void createChatJoinLink(const QString &account, bool revokeOldLink) override;
    void copyChatJoinLinkToClipboard(const QString &account) override;
    void setBpmLastUpdateDate(const QDateTime &date) override;
    void setBpmUnreadCount(int count) override;
    void createPublicChatLocally(const QString &account, const QJsonObject &json) override;
    void joinPublicConversation(const QString &account) override;

    ConversationListItemPtr GetItemAt(int row) const;
    ks::chat::IConversationPtr GetConversationByAccount(const QString &account) const;

signals:
    void goToDate(QString account, QDateTime date);
    void showConversationInfo(QString account);
    void addMembersToConversation(QString account);
    void destinationChanged(QString number);
    void initialized();
    void selectConversation(ks::chat::IConversationPtr conversation, bool force);
    void showSharedFilesAndLinks(QString account);
    void createJoinLinkFailed(QModelIndex convIndex);
    void requestBpmData();
    void openVideoLink(QString link);
    void openChatVideoLink(QString link, QString chatAccount);
    void countChanged();
    void loadingChanged();
    void openRequestChanged();

public slots:
    void onVcsLinkCreated(const QString &link);
    /// Forgets every reading position (the login unregistered).
    void ClearScrollPositions() { m_scrollPositions.clear(); }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void attachContext(ModelContext *context) override;

private:
    struct ScrollPosition
    {
        QString messageId;
        double shift = 0.0;
    };

    const ChatListEnvironment &Environment() const;
    QStringList GetChatAccounts(const QStringList &contactIds) const;
    ks::chat::IConversationPtr SessionConversation(const QString &account) const;
    void FollowOpenRequests();
    void OnOpenRequested(const ks::chat::IConversationPtr &conversation);
    void UpdateOpenRequest();

    QPointer<ConversationListModel> m_model;
    OpenChat *m_openChat = nullptr;
    QHash<QString, ScrollPosition> m_scrollPositions;
    ks::chat::IConversationPtr m_pendingVideoConversation;
    // The chat asked to open, kept until the page opens it or the user opens another; its row
    // may come only later (the list filling again), so the request waits for it.
    QString m_requestedAccount;
    QString m_shownRequest;
    // The chat the page last said is open.
    QString m_chosenAccount;
    // The list reports its own choice to the manager, which echoes it as a request.
    bool m_choosing = false;
};

} // namespace Models
