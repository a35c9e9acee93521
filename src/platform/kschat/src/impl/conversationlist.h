#pragma once

#include <QtCore/QHash>

#include "impl/arrivalpacing.h"
#include "impl/conversation.h"
#include "impl/conversationstore.h"
#include "impl/downloadname.h"
#include "kschat/db/storage.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>

namespace ks::chat::session {
class Session;
}

namespace ks::chat::impl {

class SessionCore;

/// The session's conversations: kept in a stable order, read from the store before
/// sign-in, brought in step with the service once online and kept there by pushes.
class ConversationList final : public QObject
{
    Q_OBJECT

public:
    ConversationList(SessionCore *core, session::Session *owner);
    ~ConversationList() override;

    IConversationPtrList All() const;
    QSharedPointer<Conversation> Find(const QString &account) const;
    QSharedPointer<Conversation> FindDirect(const QString &userAccount) const;
    /// The conversation with that id or, for a user's account, the one-to-one chat with them;
    /// never creates one.
    QSharedPointer<Conversation> FindKnown(const QString &account) const;
    /// The id the service gives the one-to-one chat with a user; empty before sign-in.
    QString DirectId(const QString &account) const;
    IConversationPtr AccountConversation(const QString &account);
    IConversationPtr NumberConversation(const QString &number);
    /// Shows the new chat at once and asks the service for it; a picture, when given and
    /// acceptable, is uploaded once the service has made the chat.
    IConversationPtr CreateChat(const QStringList &members, const QString &topic,
        const QString &description, const QString &avatarPath, bool isPublic, bool channel,
        bool closed);
    /// A local copy of a public chat from its search record, not joined; the known chat
    /// when there is one.
    IConversationPtr CreatePublic(const QJsonObject &record);
    void MarkAllViewed();
    /// The user's whole message history was deleted on the service: every conversation and
    /// the store drop their messages.
    void ForgetHistory();
    void JoinByLink(const QString &link);
    void SetPinnedOrder(const QStringList &order);
    bool IsSynchronized() const { return m_synchronized; }
    QList<VcsConferenceInfo> Conferences() const;

    // Session events
    void ApplyCache(const QJsonArray &stored);
    /// Only the stored drafts: onto the conversations the service listed already, or onto
    /// each one as the service lists it.
    void RestoreDrafts(const QJsonArray &stored);
    /// A store is opening: until its drafts are read, saving a chat keeps its stored draft.
    void ExpectStoredDrafts()
    {
        m_storedDraftsKnown = false;
        m_draftsWrittenUnread.clear();
    }
    void Synchronize();
    /// After a sign-in: the open windows' newest pages, and what was not acknowledged goes.
    void CatchUp(quint64 serial);
    void GoOffline();
    bool OnPush(const QString &kind, const QJsonObject &update);
    void Clear();
    /// New messages coming within this time of the last ones taken in wait, and are taken in
    /// together when it has passed: a busy chat changes its views a few times a second instead
    /// of once per message. The first message after a quiet time is taken in at once; a long
    /// stream waits twice as long (ArrivalPacing). A shorter wait applies to the messages
    /// already waiting too.
    void SetArrivalInterval(int ms);
    int ArrivalInterval() const { return m_pacing.Interval(); }
    /// Takes in the waiting new messages now.
    void TakeArrivals();
    /// Hands the writes gathered in this turn to the store now, in one transaction.
    void FlushWrites();
    /// The session ends: waiting messages are written as they came, with the gathered writes.
    void Close();

    // Used by the conversations
    SessionCore *Core() const;
    QString OwnAccount() const;
    bool IsOnline() const;
    /// Changes with every sign-in's synchronization: tells a request of this one from older.
    quint64 SignInSerial() const { return m_serial; }
    void Send(const QString &method, const QJsonObject &params, QObject *context,
        Service::ReplyHandler handler);
    /// Told whether the write went into the store (also true without a store, when
    /// nothing is kept anyway), on the next turns of the event loop or at once.
    using StoreDone = std::function<void(bool stored)>;
    void StoreConversation(const ConversationBase &conversation, StoreDone done = {});
    void StoreMessages(const QList<QJsonObject> &messages, StoreDone done = {});
    void UnstoreMessages(const QString &chat, const QStringList &keys);
    void ReadMessages(const QString &chat, qint64 beforeMs, int count, QObject *context,
        std::function<void(const QJsonArray &)> handler);
    void ReadMessagesBySid(const QString &chat, const QStringList &sids, QObject *context,
        std::function<void(const QJsonArray &)> handler);
    void ForgetConversation(ConversationBase *conversation);
    QString DownloadFolder() const;
    QString AttachmentsFolder() const;
    /// The names of the attachments saved and being saved, shared by every conversation.
    DownloadNames &Downloads() { return m_downloads; }

private:
    bool Handle(const QString &kind, const QJsonObject &update);
    void ScheduleWrites();
    QSharedPointer<Conversation> Add(const QJsonObject &json, bool announce);
    /// Takes in the next slice of the listed chats; once all are in, the list is in step.
    void TakeListed(quint64 serial);
    /// A chat named now (a push, the user) is taken in at once, with those listed before it.
    void TakeListedUpTo(const QString &account);
    void TakeListedChat(const QJsonObject &json);
    bool Usable() const;
    /// Takes the meeting of a chat as the service reports it (empty: none running).
    void ApplyConference(const QString &chat, const QJsonObject &conference);

    QPointer<SessionCore> m_core;
    session::Session *m_owner;
    QList<QSharedPointer<Conversation>> m_list;
    // The first of m_list with each account: models look chats up by account per row.
    QHash<QString, QSharedPointer<Conversation>> m_byAccount;
    QMap<QString, VcsConferenceInfo> m_conferences; // by chat
    // Stored drafts of chats the service has not listed yet, by chat.
    QHash<QString, QJsonObject> m_waitingDrafts;
    // Chats made here that the service has not confirmed yet: a listing sent before it knew
    // them does not take them away.
    QSet<QString> m_creating;
    bool m_storedDraftsKnown = false;
    /// Chats whose draft this session stored before the store was read: taking one back
    /// takes it from the store too.
    QSet<QString> m_draftsWrittenUnread;
    bool m_synchronized = false;
    DownloadNames m_downloads;
    quint64 m_serial = 0;
    // The service's listing still being taken in, a slice per turn, and which of its chats
    // are still due (one deleted meanwhile is not).
    QJsonArray m_listed;
    qsizetype m_listedNext = 0;
    QSet<QString> m_listedDue;
    // Pushes waiting to be taken in together (new messages and what came after them), oldest
    // first, and since when the last were taken in.
    QList<QJsonObject> m_arrivals;
    QElapsedTimer m_sinceArrivals;
    QTimer m_arrivalTimer;
    ArrivalPacing m_pacing;
    // Writes of this turn, handed to the store together at its end: one commit for what
    // came in one turn instead of one per message. The latest state of a chat replaces an
    // earlier one of the same turn.
    QList<QJsonObject> m_pendingMessages;
    QList<store::StoredConversation> m_pendingChats;
    QList<StoreDone> m_pendingDone;
    bool m_writesScheduled = false;
};

} // namespace ks::chat::impl
