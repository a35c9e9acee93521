#pragma once

#include "impl/message.h"
#include "kschat/iconversation.h"
#include "kschat/messageextras.h"
#include "kschat/service.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace ks::chat::impl {

class ConversationList;
class FileTransfer;
class Guest;

using MessageRef = QSharedPointer<Message>;

/// The state of one conversation over its JSON as the service sends it: identity, flags,
/// members, the window of loaded messages (oldest first, the draft last) with its loading,
/// the pins, and the pushes that change them. What the user does is in the classes above.
class ConversationBase : public IConversation, public MessageHost
{
public:
    ConversationBase(ConversationList *list, const QJsonObject &json);
    ~ConversationBase() override;

    // Used by the conversation list
    /// Takes the service's JSON of the conversation and announces what changed.
    void Apply(const QJsonObject &json);
    QJsonObject ToJson() const
    {
        FoldLastReads();
        return m_json;
    }
    void OnPush(const QString &kind, const QJsonObject &update);
    void RestoreDraft(const QJsonObject &draft);
    QJsonObject DraftJson() const;
    /// Builds (or finds) the one message object of a message JSON.
    /// Where message JSON comes from: the service, or this client's own store and writing.
    enum class Origin { Service, Client };
    /// The message JSON as the service may give it: no "local" object, in it or in what it
    /// quotes or edits.
    static QJsonObject FromService(QJsonObject json);
    MessageRef Adopt(const QJsonObject &json, Origin origin = Origin::Service);
    void SetRemoved() { m_removed = true; }
    bool IsRemoved() const { return m_removed; }
    /// Brings the pinned messages in step with the pinned ids (after a restart).
    void RefreshPins();
    /// The user's message history was deleted: drops every message but those being sent
    /// and the draft.
    void ForgetHistory();
    /// A window showing the newest messages takes the service's newest page again (after a
    /// sign-in, for what came while away).
    void LoadMissed();

    // IConversation
    QString GetAccount() const override { return m_account; }
    int GetKind() const override;
    bool IsMultiUser() const override { return GetKind() == MultiUser; }
    bool IsPrivate() const override { return GetKind() == OneToOne; }
    bool IsChannel() const override { return Bool("channel"); }
    bool IsOpenChannel() const override { return Bool("openChannel"); }
    bool IsPublic() const override { return Bool("public"); }
    bool IsPinned() const override { return m_hot.pinned; }
    int GetPinnedSortOrder() const override;
    bool IsMuted() const override { return m_hot.muted; }
    bool IsMentionsMuted() const override { return m_hot.mentionsMuted; }
    bool IsRepliesMuted() const override { return m_hot.repliesMuted; }
    int GetTreatmentState() const override { return Int("treatmentState"); }
    int GetMembershipState() const override { return Int("membershipState"); }
    bool IsShowHistoryToNewMembers() const override;
    QString GetTopic() const override { return Str("topic"); }
    QString GetDescription() const override { return Str("description"); }
    QString GetNumber() const override { return Str("number"); }
    QDateTime GetDateTime() const override;
    QString GetJoinLink() const override { return Str("joinLink"); }
    QString GetVcsLink() const override { return Str("vcsLink"); }
    IGuestPtr GetGuest() const override;
    QString GetAvatarId() const override { return Str("avatarId"); }
    IAvatarPtr GetAvatar(int size) const override;
    QJsonValue GetJsonData() const override { return m_data; }
    void SetJsonData(const QJsonValue &data) override;

    QList<MemberInfo> GetMembers() const override;
    bool IsMember(const QString &account) const override;
    QStringList GetTypingMembers() const override { return m_typing.keys(); }

    int GetUnreadCount() const override { return m_hot.unread; }
    bool IsLoaded() const override { return m_loaded; }
    bool HasHistory() const override { return m_hasMore; }
    IMessagePtr GetLastMessage() const override { return m_last; }
    int GetLoadedCount() const override { return int(m_messages.size()); }
    IMessagePtr GetLoadedMessage(int index) const override;
    IMessagePtrList GetLoadedMessages() const override;
    IMessagePtr FindMessage(const SID &sid, const QString &localId = QString()) const override;
    IMessagePtrList FindMessages(const QList<SID> &sids) const override;
    bool LoadMessages(int count) override;
    bool LoadLatestMessages() override;
    bool LoadMessagesAround(const SID &sid, int count) override;
    bool LoadMessagesTillDate(const QDateTime &date) override;
    /// A page newer than the server id, inserted as an older page is (see messageextras.h).
    bool LoadMessagesNewer(const SID &sid, int count);
    bool StoreLinkPreview(const IMessagePtr &message, const StoredLinkPreview &preview);
    IMessagePtrList GetPinnedMessages() const override;

protected:
    using Handler = std::function<void(const ServiceReply &)>;

    QString Str(const char *key) const { return m_json.value(QLatin1String(key)).toString(); }
    int Int(const char *key) const { return m_json.value(QLatin1String(key)).toInt(); }
    bool Bool(const char *key) const { return m_json.value(QLatin1String(key)).toBool(); }
    void Send(const QString &method, QJsonObject params, Handler handler);
    QString OwnAccount() const;

    // The loaded window
    int RowOf(const IMessage *message) const;
    int InsertRow(const MessageRef &message) const;
    void Insert(const MessageRef &message, bool fromHistory);
    void RemoveRow(int row);
    void ResetWindow(const QList<MessageRef> &messages);
    void AddPage(const QJsonArray &page, bool older, Origin origin = Origin::Service);
    void FinishLoad(const ServiceReply &reply, bool reset, bool older);
    bool ReadStoredPage(qint64 beforeMs, int count, bool reset);
    void NoteChanged(Message &message);
    /// A window nobody loaded keeps only the newest page of what came (and what is unsent).
    void TrimUnloaded();
    /// Drops the index's entries of messages gone from memory, once it has doubled.
    void PruneIndex();
    void UpdateLast(const MessageRef &candidate);
    void Store(const Message &message);

    // Pushes
    void OnNewMessage(const QJsonObject &update);
    void OnMessageChanged(const QJsonObject &json);
    void OnMessageRemoved(const QString &sid);
    void OnReadMarks(const QJsonObject &update);
    void OnTyping(const QString &account, bool typing);
    void ApplyPins(const QStringList &pins);
    void ApplyRoles(const QJsonObject &roles);
    void SetUnread(int count);
    void FetchPinned(const QStringList &sids);
    /// Reads again the fields kept apart from the JSON; called after every change of it.
    void ReadHotFields();
    void ReadMembers();
    /// Writes the members' read marks kept in m_members into the JSON.
    void FoldLastReads() const;
    void AddPinned(const QJsonArray &messages, bool store);

    QPointer<ConversationList> m_list;
    QString m_account;
    // Read marks come several a second in a busy chat: they change m_members only, and reach
    // the JSON (shared with the store's pending writes) when the whole of it is read.
    mutable QJsonObject m_json;
    mutable bool m_lastReadsUnfolded = false;
    // What the chat list, its order and the badges read for every conversation on every pass:
    // a JSON lookup each time costs more than all the rest of such a pass.
    struct HotFields
    {
        int kind = 0;
        int unread = 0;
        bool muted = false;
        bool mentionsMuted = false;
        bool repliesMuted = false;
        bool pinned = false;
    } m_hot;
    // The members as read from m_json; the list's rows ask for them on every pass.
    QList<MemberInfo> m_members;
    QJsonValue m_data;
    QList<MessageRef> m_messages;
    QHash<QString, QWeakPointer<Message>> m_index; // by key and by "s:" + sid
    qsizetype m_indexSweepAt = 256;
    // Own messages not yet seen by all, by key: the ones other members' marks move on.
    QHash<QString, QWeakPointer<Message>> m_unseenOwn;
    QHash<QString, QJsonObject> m_pending; // local id -> send parameters
    // Unacknowledged messages read back from the store, kept alive until they go.
    QHash<QString, MessageRef> m_unsent;
    QHash<QString, QPointer<FileTransfer>> m_transfers; // message key -> transfer
    MessageRef m_draft;
    MessageRef m_last;
    QList<MessageRef> m_pinned;
    QMap<QString, QTimer *> m_typing;
    mutable QSharedPointer<Guest> m_guest;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_hasMore = true;
    bool m_atLatest = true;
    bool m_removed = false;
};

} // namespace ks::chat::impl
