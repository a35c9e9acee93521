#pragma once

#include "kschat/imessage.h"
#include "kschat/kschat_export.h"
#include "kschat/records.h"
#include "kschat/types.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonValue>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace ks::chat {

/// One chat. Its account identifies it for its whole life. Commands are fire-and-forget;
/// their outcome arrives as signals. Administrative commands (roles, members, deletion for
/// everybody) are checked by the service against the acting member's role.
class KSCHAT_EXPORT IConversation : public QObject
{
    Q_OBJECT

public:
    enum Kind : int { MultiUser = 1, OneToOne = 2, Sms = 3, Treatment = 4 };
    enum MemberAction : int {
        AddMembers = 0,
        RemoveMembers = 1,
        SetRole = 2,
    };

    ~IConversation() override = default;

    // Identity and flags
    virtual QString GetAccount() const = 0;
    virtual int GetKind() const = 0;
    virtual bool IsMultiUser() const = 0;
    virtual bool IsPrivate() const = 0;
    virtual bool IsChannel() const = 0;
    virtual bool IsOpenChannel() const = 0;
    virtual bool IsPublic() const = 0;
    virtual bool IsPinned() const = 0;
    virtual int GetPinnedSortOrder() const = 0;
    virtual bool IsMuted() const = 0;
    virtual bool IsMentionsMuted() const = 0;
    virtual bool IsRepliesMuted() const = 0;
    virtual int GetTreatmentState() const = 0; // 0 incoming, 1 in work (taken over)
    virtual int GetMembershipState() const = 0; // 1 active member
    virtual bool IsShowHistoryToNewMembers() const = 0;
    virtual QString GetTopic() const = 0;
    virtual QString GetDescription() const = 0;
    virtual QString GetNumber() const = 0;
    virtual QDateTime GetDateTime() const = 0;
    virtual QString GetJoinLink() const = 0;
    virtual QString GetVcsLink() const = 0;
    virtual IGuestPtr GetGuest() const = 0;
    virtual QString GetAvatarId() const = 0;
    virtual IAvatarPtr GetAvatar(int size) const = 0;
    /// The client's own JSON data kept with the conversation (stored, never sent).
    virtual QJsonValue GetJsonData() const = 0;
    virtual void SetJsonData(const QJsonValue &data) = 0;

    // Members
    virtual QList<MemberInfo> GetMembers() const = 0;
    virtual bool IsMember(const QString &account) const = 0;
    virtual QStringList GetTypingMembers() const = 0;
    virtual bool ApplyMemberAction(
        const QStringList &accounts, int action, const QString &value) = 0;
    virtual void Leave() = 0;
    virtual void Return() = 0;
    virtual void Join() = 0;
    /// Deletes the conversation (for everybody when allowed and asked).
    virtual void Delete(bool forEverybody) = 0;
    /// Drops a public chat that was opened locally and not joined.
    virtual void Discard() = 0;
    /// Forgets the conversation here with its stored messages; it stays on the service.
    virtual void Remove() = 0;
    virtual void CreateJoinLink() = 0;
    virtual void TakeOver() = 0;

    // Messages
    virtual int GetUnreadCount() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool HasHistory() const = 0;
    virtual IMessagePtr GetLastMessage() const = 0;
    virtual int GetLoadedCount() const = 0;
    virtual IMessagePtr GetLoadedMessage(int index) const = 0;
    virtual IMessagePtrList GetLoadedMessages() const = 0;
    virtual IMessagePtr FindMessage(const SID &sid, const QString &localId = QString()) const = 0;
    virtual IMessagePtrList FindMessages(const QList<SID> &sids) const = 0;
    virtual bool LoadMessages(int count) = 0;
    virtual bool LoadLatestMessages() = 0;
    virtual bool LoadMessagesAround(const SID &sid, int count) = 0;
    virtual bool LoadMessagesTillDate(const QDateTime &date) = 0;
    virtual IMessagePtrList GetPinnedMessages() const = 0;

    // Sending (null or false when the message cannot be sent)
    virtual IMessagePtr SendMessage(const QString &text, const QList<MentionPayload> &mentions,
        const QList<TextAttribute> &attributes, const IMessagePtr &reply) = 0;
    virtual IMessagePtr SendSms(const QString &text, const QString &number) = 0;
    virtual bool SendFiles(const QList<QUrl> &files, const FileMessageMetadata &metadata) = 0;
    virtual IMessagePtr SendVoice(const QString &path, int durationMs) = 0;
    virtual IMessagePtr SendPoll(const QString &title, const QList<PollOption> &options) = 0;
    virtual bool VotePoll(const SID &sid, int option) = 0;
    virtual IMessagePtr SendVideoCall(const QString &link) = 0;
    virtual IMessagePtr SendFax(
        const QString &path, const QString &number, const QDateTime &sendTime) = 0;
    virtual bool SendReaction(const SID &sid, const QString &emoji, bool remove) = 0;
    virtual bool ForwardMessages(const IMessagePtrList &messages) = 0;
    virtual bool EditMessage(const IMessagePtr &message, const QString &text,
        const QList<MentionPayload> &mentions, const QList<TextAttribute> &attributes) = 0;
    virtual bool DeleteMessages(const IMessagePtrList &messages, bool forEverybody) = 0;
    virtual void RemoveLocalMessages(const IMessagePtrList &messages) = 0;
    virtual bool PinMessage(const SID &sid, bool pin, bool notify) = 0;
    virtual bool UnpinMessages(const QList<SID> &sids) = 0;
    /// Stores the draft and returns it; null when nothing is stored.
    virtual IMessagePtr SetDraft(const QString &text, const SID &replySid,
        const QList<MentionPayload> &mentions, const QList<TextAttribute> &attributes,
        const QDateTime &time, const IMessagePtr &edited) = 0;
    virtual void SetTyping(bool typing) = 0;
    virtual void SetSeen(const IMessagePtr &message) = 0;

    // Settings
    virtual void SetMute(bool mute) = 0;
    virtual void SetMuteExtended(bool all, bool mentionsAndReplies) = 0;
    virtual void SetPinned(bool pinned) = 0;
    virtual void SetPinnedSortOrder(const QStringList &order) = 0;
    /// Whether members who join later see the earlier messages; owners and admins only.
    virtual void SetShowHistoryToNewMembers(bool show) = 0;

    // Editing a group or channel (owners and admins): shown once the service agrees; a
    // refusal arrives as memberActionFailed.
    virtual void SetTopic(const QString &topic) = 0;
    /// An empty text clears the description.
    virtual void SetDescription(const QString &description) = 0;
    virtual void SetIsPublic(bool isPublic) = 0;
    /// 0 open (every member invites), 1 closed; channels only.
    virtual void SetChannelType(int type) = 0;
    /// Uploads a picture file for the chat; false when it cannot be sent.
    virtual bool SetAvatar(const QString &path) = 0;
    virtual void RemoveAvatar() = 0;

    // Shared files and links, page by page
    virtual IMessagePtrList GetSharedFiles() const = 0;
    virtual IMessagePtrList GetSharedLinks() const = 0;
    virtual void AddFoundShared(const IMessagePtrList &messages, bool links) = 0;
    virtual void ResetShared(bool links) = 0;
    virtual bool RequestSharedPage(bool links, const SID &fromSid, int count) = 0;

    // Meetings
    virtual void CreateVcsLink() = 0;
    virtual void InviteToVcs(const QString &token, const QString &accessKey) = 0;

signals:
    /// The chat's own fields changed; the unread count has a signal of its own.
    void changed();
    void avatarChanged();
    void avatarUploaded();
    void unreadCountChanged(int count);
    void lastMessageUpdated(int row, const ks::chat::IMessagePtr &message);
    void typingChanged();
    void contactOnline(const QString &account);
    void contactOffline(const QString &account);
    void membersRoleChanged();
    void joinLinkChanged(const QString &link);
    void createJoinLinkFailed();
    /// Messages that waited are taken in together: the signals of each come between these two,
    /// in one turn of the event loop, so that a view can show them as one change.
    void messagesArriving();
    void messagesArrived();
    void afterInsertMessage(int row, const ks::chat::IMessagePtr &message);
    void afterInsertMessageWithSource(
        int row, const ks::chat::IMessagePtr &message, bool fromHistoryLoad);
    void afterRemoveMessage(int row, const ks::chat::IMessagePtr &message);
    void messageUpdated(int row, const ks::chat::IMessagePtr &message);
    void messageUpdatedWithSource(
        int row, const ks::chat::IMessagePtr &message, bool fromHistoryLoad);
    void messageReceived(int row, const ks::chat::IMessagePtr &message);
    void loadFinished();
    void beforeResetHistory();
    void afterResetHistory();
    void deleteMessagesFinished();
    void deleteMessagesFailed(int error, const QString &text);
    void forwardMessagesFinished();
    void editMessageFinished();
    void editMessageFailed(int error, const QString &text);
    void markRemoteReadAccountChanged(const QString &account, const QString &sid);
    void pinnedMessageAdded(const ks::chat::IMessagePtr &message);
    void pinnedMessageRemoved(const ks::chat::IMessagePtr &message);
    void pinnedMessageUpdated(const ks::chat::IMessagePtr &message);
    void pinnedMessagesChanged();
    /// The service refused to pin (pin true) or unpin messages, e.g. for the member's role.
    void pinMessagesFailed(bool pin, int error, const QString &text);
    void filesReceived();
    void filesReceiveFailed(int error, const QString &text);
    void linksReceived();
    void linksReceiveFailed(int error, const QString &text);
    void webchatTakeoverSuccess();
    void webchatTakeoverFailed(int error, const QString &text);
    void vcsLinkCreated(const QString &link);
    void vcsLinkCreationFailed();
    void vcsInviteFinished();
    void vcsInviteFailed(int error);
    void memberActionFailed(int error, const QString &text);
    /// An own message could not be written to the local store (a full disk): it was not
    /// sent and is marked failed, to be sent again once it can be kept.
    void messageNotStored(const ks::chat::IMessagePtr &message);
    /// The draft could not be written to the local store: it lasts until the program ends.
    /// Told once until a draft is written again.
    void draftNotStored();
};

} // namespace ks::chat
