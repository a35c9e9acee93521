#pragma once

#include "kschat/cardrecords.h"
#include "kschat/types.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QStringList>

namespace ks::chat {
class LocalService;
}

namespace ks::chat::test {

/// A company user as the simulated service keeps it.
struct UserRecord
{
    QString account;
    qint64 userId = 0;
    QString firstName;
    QString lastName;
    QString email;
    QString department;
    QString jobTitle;
    QString extension;
    QString mobile;
    QString avatarId;
    QStringList sipIds;
    QList<LineInfo> lines;
    QString outgoingLine;
    bool deleted = false;
    bool chatAvailable = true;
    int status = StatusOffline;
    QString statusText;
    QDateTime lastSeen;
};

/// An account that can sign in: its SIP credentials and the user behind them.
struct AccountRecord
{
    QString sipId;
    QString password;
    UserRecord user;
    QString productId;
    qint64 abonentId = 0;
    QString number;
};

struct RoomRecord
{
    QString account;
    QString name;
    QString number;
    int participants = 0;
    int accessMode = 0;
    int pinMode = 0;
    QString creator;
    QStringList members;
};

/// A conversation of the simulated service. Roles: "owner", "admin" or "member".
struct ConversationRecord
{
    QString account;
    int kind = 1; // 1 multi-user, 2 one-to-one, 3 SMS, 4 treatment
    QMap<QString, QString> roles;
    QString topic;
    QString description;
    QString number;
    bool channel = false;
    bool openChannel = false;
    bool isPublic = false;
    bool showHistory = true;
    int treatmentState = 0;
    QString guestAccount;
    QString guestSource;
};

/// A chat folder of an account; an empty id gets one from the service.
struct FolderRecord
{
    QString id;
    QString name;
    QStringList chats;
};

/// Where the service is with one material of a meeting recording.
enum class RecordState { NotRequested, Processing, Ready, Failed, Expired };

/// One entry of an account's call history. The service gives it a server id unless sid is
/// set; a call with the session id and call id of a known call replaces that call.
struct CallRecord
{
    QString sid;
    int type = 0; // 0 call, 1 call record
    QString sessionId;
    int callId = 0;
    bool outgoing = false;
    int state = 3; // 1 talking, 2 on hold, 3 ended
    QDateTime start; // the entry's date-time
    QDateTime answer; // invalid: not answered
    QDateTime end;
    QString number;
    QString name;
    bool recorded = false;
    bool voiceMail = false;
    bool hidden = false;
    QString answeringAccount;
    QString answeringDevice;
    QJsonObject extra; // further fields of the call object
};

/// Scripts a simulated chat service for tests and demos: accounts and sign-in outcomes,
/// users, contacts, rooms, presence, features, permissions, pushed events, latency and
/// failures. Never used by the client itself.
class Controller
{
public:
    /// Scripts the process-wide simulated service (LocalService::Instance()).
    Controller();
    explicit Controller(LocalService *service);

    /// The service a session of the test talks to.
    LocalService *GetService() const { return m_service; }

    /// Forgets every account, user, contact, room, chat, script and counter.
    void Reset();

    // Connections
    void AddAccount(const AccountRecord &account);
    /// Another SIP line of the account: its SIP id signs the account in with its password.
    void AddSipLine(const QString &account, const QString &sipId);
    /// Every later login of the SIP id ends with that error (0: normal check).
    void SetLoginOutcome(const QString &sipId, int error, const QString &text = QString());
    /// An unreachable service fails every request with 503.
    void SetReachable(bool reachable);
    /// Ends every connection of the account.
    void DropConnection(const QString &account, int error = 503, const QString &text = QString());
    int ConnectionCount(const QString &account) const;

    // Timing and failures ("*" stands for every method)
    void SetLatency(const QString &method, int milliseconds);
    void FailNext(const QString &method, int error, const QString &text = QString(), int times = 1);
    void ClearFailures();
    int RequestCount(const QString &method) const;
    /// Requests answered (and their pushes sent); on the GUI thread the answer's handler
    /// has run by then.
    int AnswerCount(const QString &method) const;

    // Directory
    void AddUser(const UserRecord &user);
    void UpdateUser(const UserRecord &user);
    void RemoveUser(const QString &account);
    /// The presence code others see for the account (0 when it has none).
    int PresenceStatus(const QString &account) const;
    void SetPresence(const QString &account, int status, const QString &text = QString(),
        const QDateTime &lastSeen = QDateTime());
    void AddRoom(const RoomRecord &room);
    void UpdateRoom(const RoomRecord &room);
    void RemoveRoom(const QString &account);

    // Personal contacts of an account; returns the id the service gave
    QString AddContact(const QString &owner, const QJsonObject &contact);
    QJsonArray Contacts(const QString &owner) const;
    void RemoveContact(const QString &owner, const QString &id);

    // Profile of an account
    void SetFeatures(const QString &account, const QMap<int, bool> &features);
    void SetPermissions(const QString &account, const QStringList &names, bool serviceRights);
    void SetBalance(const QString &account, bool has, double amount, const QString &currency);
    void SetServiceStatus(const QString &account, const QString &service, int status);
    void SetEmailSettings(const QString &account, const QString &address, int days);
    QList<QJsonObject> Statistics(const QString &account) const;

    // Look-ups
    void SetYellowPage(const QString &number, const QJsonObject &info);
    void SetDirectoryContacts(const QString &number, const QJsonArray &contacts);
    void SetServiceSetting(const QString &name, bool value);
    void SetAvatar(const QString &id, const QByteArray &data);
    QByteArray Avatar(const QString &id) const;

    /// Pushes a server event {"type": "<type>", ...body} to every connection of the account.
    void PushEvent(const QString &account, int type, const QJsonObject &body = QJsonObject());

    // Call history of an account; each change is pushed to its connections
    /// Returns the server id of the stored call.
    QString AddCall(const QString &account, const CallRecord &call);
    /// Replaces the call with call.sid (or the same session and call id); false when unknown.
    bool UpdateCall(const QString &account, const CallRecord &call);
    bool RemoveCall(const QString &account, const QString &sid);
    /// Server ids of the account's history in its order.
    QStringList CallIds(const QString &account) const;
    int MissedCallCount(const QString &account) const;

    // Chats with member roles, for the service's checks of administrative operations
    void AddChat(const QString &chat, const QMap<QString, QString> &roles);
    void AddChatMessage(const QString &chat, const QString &sid, const QString &sender);
    QString MemberRole(const QString &chat, const QString &account) const;
    bool HasChat(const QString &chat) const;
    bool HasChatMessage(const QString &chat, const QString &sid) const;

    // Conversations and messages
    /// Creates (or replaces the fields of) a conversation and announces it to its members.
    void AddConversation(const ConversationRecord &conversation);
    /// Deletes the conversation for everybody.
    void RemoveConversation(const QString &chat);
    /// Posts a message of the sender ("type" 8 text unless given); returns its server id.
    QString PostMessage(const QString &chat, const QString &sender, const QJsonObject &message);
    QString PostText(const QString &chat, const QString &sender, const QString &text);
    void SetTyping(const QString &chat, const QString &account, bool typing);
    /// The member's device got (or the member read) the messages up to sid.
    void ReportDelivered(const QString &chat, const QString &account, const QString &sid);
    void ReportSeen(const QString &chat, const QString &account, const QString &sid);
    /// The messages of the chat as the viewer sees them, oldest first.
    QList<QJsonObject> ChatMessages(const QString &chat, const QString &viewer) const;
    QJsonObject ConversationJson(const QString &chat, const QString &viewer) const;
    /// The faxes the account sent, oldest first: {"chat", "number", "name", "sendTime"}.
    QList<QJsonObject> SentFaxes(const QString &account) const;
    QStringList PinnedSids(const QString &chat) const;
    /// Starts (or updates) and ends the video meeting of a chat; members are told.
    void StartChatConference(const QString &chat, const QString &initiator,
        const QString &accessKey, const QString &sessionId);
    void EndChatConference(const QString &chat);
    /// Stores a file as if the owner had uploaded it; returns its id.
    qint64 AddFile(
        const QString &owner, const QString &name, const QString &mime, const QByteArray &data);
    QByteArray FileData(qint64 fileId) const;

    // Folders of an account in their order (an account starts with the five built-in ones)
    void SetFolders(const QString &account, const QList<FolderRecord> &folders);
    QList<FolderRecord> Folders(const QString &account) const;

    // Files of the service; ids are the service's, 0 when the file cannot be stored
    /// A file the request client downloads (meeting materials), with its sender's name.
    qint64 AddDownloadFile(const QByteArray &data, const QString &name = {});
    /// A ready material (kind 0 video, 1 transcription, 2 summary) of a recording.
    qint64 AddRecordFile(const QString &record, int kind, const QByteArray &data);
    void SetRecordState(const QString &record, int kind, RecordState state);
    /// Parts of the file from that offset on fail with 503 (a transfer breaking off).
    void FailFileFrom(qint64 fileId, qint64 offset);
    /// Tells the account's clients that its AI minutes ran out over the recording's material.
    void PushAiMinutesExhausted(const QString &account, const QString &record);

private:
    LocalService *m_service;
};

} // namespace ks::chat::test
