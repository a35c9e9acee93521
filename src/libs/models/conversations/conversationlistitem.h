#pragma once

#include <functional>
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
///
/// A list holds thousands of items and shows a screenful: from the start an item follows only
/// what the lists sort, filter and count by (the chat itself, its last message and unread
/// count). The rest is built, and followed from then on, when one of its values is first
/// read.
class ConversationListItem : public QObject
{
    Q_OBJECT

public:
    /// initialise false builds the bare support-ticket row.
    ConversationListItem(ks::chat::IConversationPtr conversation, bool initialise,
        ChatListEnvironmentPtr environment, QObject *parent = nullptr);
    ~ConversationListItem() override;

    /// Fixed for the item's life; a reference, since the sorts and filters ask it of every row.
    const ks::chat::IConversationPtr &GetConversation() const { return m_conversation; }
    ks::addressbook::contact::IAddressBookContactContextPtr GetContactContext() const
    {
        EnsureContext();
        return m_context;
    }
    /// The row's title: the contact context's name, else the conversation's own title.
    QString GetDisplayName() const;
    QString GetAvatarId() const
    {
        EnsureComplete();
        return m_avatarId;
    }
    QStringList GetTypingMembers() const
    {
        EnsureComplete();
        return m_typingMembers;
    }
    /// What the row shows last: the unsent draft when it is newer than the last message (the
    /// library keeps its draft apart from the last message).
    ks::chat::IMessagePtr GetLastMessage() const;
    bool IsLastMessageDraft() const;
    int GetMemberCount() const;
    /// Members online; exactly one gives 0 (that one is usually the user).
    int GetOnlineMemberCount() const;
    QJsonArray GetOldMessagesRange() const
    {
        EnsureComplete();
        return m_oldMessagesRange;
    }
    /// The title lower-cased, as the name filters compare it; kept until the chat or its
    /// contact changes.
    QString GetLowerDisplayName() const;
    QString FindNameMatch(const QString &query) const;
    bool MatchesNameFilter(const QString &filter) const;
    bool IsChatAvailable() const
    {
        EnsureComplete();
        return m_chatAvailable;
    }
    bool IsReturnAvailable() const
    {
        EnsureComplete();
        return m_returnAvailable;
    }
    bool IsDeleteAvailable() const
    {
        EnsureComplete();
        return m_deleteAvailable;
    }
    /// The outside numbers of a one-to-one chat's contact an SMS can go to, and their type
    /// captions; the same for faxes.
    QStringList GetSmsNumbers() const
    {
        EnsureComplete();
        return m_smsNumbers;
    }
    QStringList GetSmsNumberTypes() const
    {
        EnsureComplete();
        return m_smsNumberTypes;
    }
    QStringList GetFaxNumbers() const
    {
        EnsureComplete();
        return m_faxNumbers;
    }
    QStringList GetFaxNumberTypes() const
    {
        EnsureComplete();
        return m_faxNumberTypes;
    }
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
    /// Builds what the row shows beyond the sort and filter keys, if not built yet. Every
    /// getter of such a value does it first.
    void EnsureComplete() const
    {
        if (m_incomplete)
            const_cast<ConversationListItem *>(this)->Complete();
    }
    /// Runs handler once, when the item has built what its row shows (at once if it has): no
    /// signal but `changed` comes before that, so a list of thousands connects the others
    /// only for the rows someone reads.
    void WhenComplete(std::function<void()> handler);
    /// Whether SMS and faxes may go to a number changed (the service's features or the
    /// user's rights): the numbers are read again.
    void RecheckNumbers();

signals:
    void changed();
    /// The last message or the unread count changed: the row's other values did not.
    void lastMessageChanged();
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
    void OnConversationChanged();
    void OnLastMessageUpdated(int row, const ks::chat::IMessagePtr &message);
    void OnLastMessageEdited();
    void OnContextChanged();
    void OnTypingUpdated(const QStringList &members);
    void UpdateFlags();
    void UpdateOldMessagesRange();
    void ConnectContactToAvatarChangedIfNeeded();

private:
    void Complete();
    /// The contact context alone, which the title needs: a name filter reads every row.
    void EnsureContext() const
    {
        if (m_incomplete && !m_contextFollowed)
            const_cast<ConversationListItem *>(this)->UpdateAccount();
    }
    void FollowContactAvatar();
    void UpdateNumbers(const ks::addressbook::IContactPtr &contact);

    ChatListEnvironmentPtr m_environment;
    QPointer<ks::gui::history::IWriteNotifyController> m_typingNotifier;
    ks::chat::IConversationPtr m_conversation;
    ks::addressbook::contact::IAddressBookContactContextPtr m_context;
    ks::chat::IMessagePtr m_lastMessage;
    QStringList m_typingMembers;
    bool m_chatAvailable = false;
    bool m_returnAvailable = false;
    bool m_deleteAvailable = false;
    QStringList m_smsNumbers;
    QStringList m_smsNumberTypes;
    QStringList m_faxNumbers;
    QStringList m_faxNumberTypes;
    // The contact the numbers above were read from: parsing them costs more than the rest of
    // a row's change, and a chat changes with each message; its contact seldom does.
    const void *m_numbersOf = nullptr;
    bool m_numbersRead = false;
    QMetaObject::Connection m_numbersFollowed;
    QMetaObject::Connection m_numbersGone;
    QString m_avatarId;
    QString m_privateAvatarBase;
    bool m_contactAvatarConnected = false;
    QString m_account;
    QJsonArray m_oldMessagesRange;
    QDateTime m_bpmLastUpdateDate;
    mutable std::optional<qint64> m_sortTimeMs;
    mutable std::optional<bool> m_sortPinned;
    mutable std::optional<QString> m_lowerName;
    int m_bpmUnreadCount = 0;
    // An initialised chat whose shown values are not built yet, and whether its contact
    // context is followed already.
    bool m_incomplete = false;
    bool m_contextFollowed = false;
    std::function<void()> m_whenComplete;
};

using ConversationListItemPtr = QSharedPointer<ConversationListItem>;

} // namespace Models
