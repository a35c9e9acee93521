#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "kschat/records.h"
#include "kschat/types.h"
#include "models/base/abstractdatamodel.h"
#include "models/conversations/chatlistenvironment.h"
#include "models/conversations/conversationlistitem.h"

namespace Models {

/// The chats of the signed-in user's chat session, one row each, plus the support-ticket row
/// while the profile's feature 9 is on. It fills itself on `Initialize` (the chat login
/// registered) and empties itself on `clear` (unregistered); it never sorts or filters: the
/// chat-list proxy does. It also keeps the open chat, its call and SMS destination, and the
/// running chat meetings.
///
/// Roles (numbers fixed, names as QML reads them): 0 topic, 256 identifier, 257 lastMessage,
/// 258 from, 259 lastMessageIsDraft, 260 lastMessageIconType, 261 lastMessageStatus,
/// 262 date, 263 avatarId, 264 available, 265 description, 266 unreadCount, 267 isMentioned,
/// 268 isMentionMuted, 269 isPinned, 270 isMuted, 271 isChannel, 272 isOpenChannel,
/// 273 isGroup, 274 isSystem, 275 chatType, 276 initials, 277 status, 278 typing,
/// 279 talking, 280-322 the action flags and texts of the context menu and the page
/// (see roleNames); 295 has a value and no name; 310 is "groupReturnAvailable".
class ConversationListModel : public AbstractDataModel
{
    Q_OBJECT
    /// A client's list not bound yet: its chats have not come, which is not an empty list.
    Q_PROPERTY(bool loading READ IsLoading NOTIFY loadingChanged)

public:
    enum Role {
        TopicRole = Qt::DisplayRole,
        IdentifierRole = Qt::UserRole,
        LastMessageRole,
        FromRole,
        LastMessageIsDraftRole,
        LastMessageIconTypeRole,
        LastMessageStatusRole,
        DateRole,
        AvatarIdRole,
        AvailableRole,
        DescriptionRole,
        UnreadCountRole,
        IsMentionedRole,
        IsMentionMutedRole,
        IsPinnedRole,
        IsMutedRole,
        IsChannelRole,
        IsOpenChannelRole,
        IsGroupRole,
        IsSystemRole,
        ChatTypeRole,
        InitialsRole,
        StatusRole,
        TypingRole,
        TalkingRole,
        CallAvailableRole,
        VideoCallAvailableRole,
        CallbackAvailableRole,
        InfoClickableRole,
        ChatAvailableRole,
        ReturnAvailableRole,
        DeleteAvailableRole,
        EditAvailableRole,
        SmsNumbersRole,
        SmsNumberTypesRole,
        FaxNumbersRole,
        FaxNumberTypesRole,
        ContactNumberRole,
        ContactIdRole,
        SectionRole,
        ChatsCaptionRole,
        StatusDescriptionRole,
        NameFilterRole,
        DescriptionFilterRole,
        ConversationDescriptionRole,
        IsFavoriteRole,
        SharedFilesAndLinksAvailableRole,
        MemberCountRole,
        ChatJoinLinkRole,
        AddContactAvailableRole,
        ShowContactAvailableRole,
        PinAvailableRole,
        CopyNumberRole,
        OldMessagesRangeRole,
        LeaveAvailableRole,
        GroupReturnAvailableRole,
        DeleteAndLeaveAvailableRole,
        DeleteHistoryAvailableRole,
        LeaveChannelAvailableRole,
        DeleteChannelAvailableRole,
        DeleteAndLeaveChannelAvailableRole,
        AddChannelSubscribersAvailableRole,
        DeleteHistoryContactNameRole,
        UnreadMentionsOrRepliesRole,
        VcsLinkRole,
        VcsActiveRole,
        IsPublicRole,
        IsJoinAvailableRole,
    };
    Q_ENUM(Role)

    /// The support-ticket row's identifier and avatar id.
    static constexpr const char *kBpmIdentifier = "__bpmitem__";
    static constexpr const char *kBpmAvatarId = "__bpm__";

    explicit ConversationListModel(QObject *parent = nullptr);
    ~ConversationListModel() override;

    /// Hands the model the client; binds at once when the chat is registered. The caller
    /// connects the login's chat-registered signal to Initialize and unregistered to clear.
    void setEnvironment(ChatListEnvironmentPtr environment);
    ChatListEnvironmentPtr environment() const { return m_environment; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    using AbstractDataModel::data;
    QHash<int, QByteArray> roleNames() const override;

    void SetCurrentConversation(const QString &account);
    QString CurrentAccount() const { return m_currentAccount; }
    void SelectNumber(const QString &number);
    void SetFilterText(const QString &text);
    void MarkNotJoinedPublic(const ks::chat::IConversationPtr &conversation);
    /// Forgets the mark once the user joins; the row's join bar and menu go at once.
    void ClearNotJoinedPublic(const ks::chat::IConversationPtr &conversation);
    ConversationListItemPtr ItemAt(int row) const;
    int RowOf(const ks::chat::IConversationPtr &conversation) const;
    /// Every row's item, the support row included.
    const QList<ConversationListItemPtr> &Items() const { return m_rows; }
    /// What the chat list sorts a row by (its item's pinned state and time), kept beside the
    /// rows until the row changes: a sort of thousands of rows reads one small array instead
    /// of every row's item.
    struct SortKey
    {
        qint64 timeMs = 0;
        bool pinned = false;
        bool kept = false;
    };
    SortKey SortKeyAt(int row) const;
    bool IsBound() const { return m_session != nullptr; }
    bool IsLoading() const { return m_loading; }
    /// A list of a signed-in client waits for the chat's registration, and loads until it
    /// is bound; a list without one is only empty.
    void SetWaitsForChat(bool waits);

    static bool IsNotJoinedPublic(const ks::chat::IConversationPtr &conversation);
    virtual bool AcceptsConversation(const ks::chat::IConversationPtr &conversation) const;
    /// The row's typing caption: "Печатает", or the names and " печатает"/" печатают".
    QString TypingCaption(const ConversationListItem &item) const;
    /// The roles of the last message and the unread marks, read without the row's other
    /// look-ups.
    QVariant LastMessageData(const ConversationListItem &item, int role) const;

signals:
    void selectConversation(ks::chat::IConversationPtr conversation, bool force);
    void destinationChanged(QString number);
    void initialized();
    void createJoinLinkFailed(QModelIndex convIndex);
    void requestBpmData();
    void vcsLinkCreated(QString link);
    void vcsLinkCreationFailed();
    void loadingChanged();

public slots:
    void Initialize();
    /// Unbinds from the session and drops every row (the login unregistered).
    void Unbind();
    /// The presence monitor saw a SIP identity's call state change.
    void OnCallPresenceUpdated(const QString &sipId, bool online);
    /// The rows' SMS and fax numbers are read again (the user's rights changed).
    void RecheckNumbers();

private slots:
    void OnConversationCreated(const ks::chat::IConversationPtr &conversation);
    void OnConversationRemoved(const ks::chat::IConversationPtr &conversation);
    void OnChatVcsUpdated();

protected:
    void clear() override;

private:
    /// row: where the item goes, the first place its changes look for it.
    ConversationListItemPtr MakeItem(const ks::chat::IConversationPtr &conversation, qsizetype row);
    /// Connects what a row shows beyond `changed`, once its item is complete.
    void FollowItemDetails(ConversationListItem *raw);
    /// Every change of the rows goes through these, which keep the sort keys beside them.
    void InsertItem(qsizetype row, ConversationListItemPtr item);
    void RemoveItem(qsizetype row);
    void OnFeatures(bool supportTickets);
    int RowOfItem(const QObject *item) const;
    /// hint: the row the item was last found at, checked first and updated.
    int RowOfItem(const QObject *item, qsizetype &hint) const;
    /// A row's change is announced at the end of the turn, once with every role changed in
    /// it: a message that arrives changes a row through several signals of its chat, and a
    /// burst of them through many.
    void EmitRowChanged(const QObject *item, const QList<int> &roles);
    void EmitRowChanged(const QObject *item, const QList<int> &roles, qsizetype &hint);
    void EmitPendingChanges();
    void UpdateDestination();
    void UpdateCallPresence(const ks::addressbook::IContactPtr &contact);
    QVariant BpmData(const ConversationListItem &item, int role) const;
    QVariant ConversationData(const ConversationListItem &item, int role) const;
    void UpdateLoading();

    ChatListEnvironmentPtr m_environment;
    QList<ConversationListItemPtr> m_rows;
    mutable QList<SortKey> m_sortKeys;
    // The row last found for an item: one change of a chat sends several signals in a row.
    mutable qsizetype m_rowHint = -1;
    ks::chat::ISessionPtr m_session;
    QMap<QString, ks::addressbook::contact::IAddressBookContactContextPtr> m_destinations;
    QString m_currentAccount;
    // The chat the conversations manager asked the page to open last: its SMS number may be
    // chosen before the page has opened it (an sms: link while another page shows).
    QString m_requestedAccount;
    QString m_filterText;
    bool m_currentContactInCall = false;
    QHash<QString, QList<ks::chat::VcsConferenceInfo>> m_conferences;
    bool m_waitsForChat = false;
    bool m_loading = false;
    // Rows changed in this turn and not announced yet, with their roles (none: all).
    struct PendingChange
    {
        QPointer<QObject> item;
        qsizetype hint = -1;
        QList<int> roles;
    };
    QList<PendingChange> m_pendingChanges;
    bool m_changesScheduled = false;
};

} // namespace Models
