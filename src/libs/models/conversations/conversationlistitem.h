#pragma once

#include <optional>

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include "kschat/types.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "models/conversations/chatlistenvironment.h"

namespace ks::gui::history {
class IWriteNotifyController;
}

namespace Models {

/// One chat of the chat list: the conversation with what its row shows that is costly to
/// derive (contact context, typing members, last message, availability flags, history
/// periods). Without a conversation it is the support-ticket row. It re-emits one coarse
/// `changed` whenever anything its row shows may have changed. GUI thread only.
class ConversationListItem : public QObject
{
    Q_OBJECT

public:
    /// initialise false builds the bare support-ticket row.
    ConversationListItem(ks::chat::IConversationPtr conversation, bool initialise,
        ChatListEnvironmentPtr environment, QObject *parent = nullptr);
    ~ConversationListItem() override;

    ks::chat::IConversationPtr GetConversation() const { return m_conversation; }
    ks::addressbook::contact::IAddressBookContactContextPtr GetContactContext() const
    {
        return m_context;
    }
    /// The row's title: the contact context's name, else the conversation's own title.
    QString GetDisplayName() const;
    QString GetAvatarId() const { return m_avatarId; }
    QStringList GetTypingMembers() const { return m_typingMembers; }
    ks::chat::IMessagePtr GetLastMessage() const { return m_lastMessage; }
    bool IsLastMessageDraft() const;
    int GetMemberCount() const;
    /// Members online; exactly one gives 0 (that one is usually the user).
    int GetOnlineMemberCount() const;
    QJsonArray GetOldMessagesRange() const { return m_oldMessagesRange; }
    QString FindNameMatch(const QString &query) const;
    bool MatchesNameFilter(const QString &filter) const;
    bool IsChatAvailable() const { return m_chatAvailable; }
    bool IsReturnAvailable() const { return m_returnAvailable; }
    bool IsDeleteAvailable() const { return m_deleteAvailable; }
    /// The support-ticket row: no conversation, or a valid ticket date.
    bool IsBpmItem() const { return !m_conversation || m_bpmLastUpdateDate.isValid(); }
    QDateTime GetBpmLastUpdateDate() const { return m_bpmLastUpdateDate; }
    int GetBpmUnreadCount() const { return m_bpmUnreadCount; }
    void SetBpmLastUpdateDate(const QDateTime &date);
    void SetBpmUnreadCount(int count);
    /// The time the list sorts by: the last message's, else the conversation's own; for the
    /// support row its ticket date. Invalid when none.
    QDateTime GetSortDateTime() const;
    /// The same instant in ms since the epoch, the minimum when there is none: what the list
    /// sorts by, kept until the last message or the chat changes.
    qint64 GetSortTimeMs() const;
    /// Whether the list keeps the row with the pinned chats; kept as the time is.
    bool IsPinnedForSort() const;

signals:
    void changed();
    void memberStatusChanged();
    void typingUpdated();
    void avatarChanged();
    void joinLinkChanged();
    void createJoinLinkFailed();

protected slots:
    void OnLastMessageChanged(int row, const ks::chat::IMessagePtr &message);
    void UpdateAvatarId();
    /// The one-to-one partner's picture; pictureChanged gives the id a new suffix so that
    /// views load it again.
    void UpdatePrivateAvatarId(bool pictureChanged = false);
    void UpdateAccount();

private slots:
    void OnTypingUpdated(const QStringList &members);
    void UpdateFlags();
    void UpdateOldMessagesRange();
    void ConnectContactToAvatarChangedIfNeeded();

private:
    ChatListEnvironmentPtr m_environment;
    QPointer<ks::gui::history::IWriteNotifyController> m_typingNotifier;
    ks::chat::IConversationPtr m_conversation;
    ks::addressbook::contact::IAddressBookContactContextPtr m_context;
    ks::chat::IMessagePtr m_lastMessage;
    QStringList m_typingMembers;
    bool m_chatAvailable = false;
    bool m_returnAvailable = false;
    bool m_deleteAvailable = false;
    QString m_avatarId;
    QString m_privateAvatarBase;
    bool m_contactAvatarConnected = false;
    QString m_account;
    QJsonArray m_oldMessagesRange;
    QDateTime m_bpmLastUpdateDate;
    mutable std::optional<qint64> m_sortTimeMs;
    mutable std::optional<bool> m_sortPinned;
    int m_bpmUnreadCount = 0;
};

using ConversationListItemPtr = QSharedPointer<ConversationListItem>;

} // namespace Models
