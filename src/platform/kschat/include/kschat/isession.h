#pragma once

#include "kschat/iconversation.h"
#include "kschat/ievent.h"
#include "kschat/kschat_export.h"
#include "kschat/records.h"
#include "kschat/types.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QThread;

namespace ks::chat {

class Client;
class LinkPreviewStore;
class Service;
namespace db {
class Storage;
}

/// The chat session of one signed-in user: login and logout, the user's profile, contacts,
/// users, rooms, conversations and call history. Lives on the GUI thread; every signal is
/// delivered there.
class KSCHAT_EXPORT ISession : public QObject
{
    Q_OBJECT

public:
    using BoolHandler = std::function<void(bool)>;
    using ErrorHandler = std::function<void(const QString &)>;

    ~ISession() override = default;

    // Configuration, before Login. An empty URL keeps the library's default.
    virtual void SetApiUrl(const QString &url) = 0;
    virtual QString GetApiUrl() const = 0;
    virtual void SetFilesApiUrl(const QString &url) = 0;
    virtual QString GetFilesApiUrl() const = 0;
    virtual void SetVcsApiUrl(const QString &url) = 0;
    virtual QString GetVcsApiUrl() const = 0;
    /// The second API address handed to the web API client.
    virtual QString GetSecondApiUrl() const = 0;
    virtual void SetProductName(const QString &name) = 0;
    virtual void SetProductVersion(const QString &version) = 0;
    virtual QString GetUserAgent() const = 0;
    virtual void SetProductId(const QString &productId) = 0;
    /// Opens the local store of that profile folder (used with SetAccount).
    virtual void SetProfileCacheFolder(const QString &folder) = 0;
    virtual QString GetProfileCacheFolder() const = 0;
    virtual void SetAccount(const QString &account) = 0;
    virtual QString GetAccount() const = 0;
    /// Forgets the signed-in account and closes its local store.
    virtual void ResetAccount() = 0;
    virtual void SetAuthToken(const QString &token) = 0;

    // Login
    virtual void Login(const QString &sipId, const QString &password) = 0;
    virtual void Logout(bool force) = 0;
    virtual bool IsOnline() const = 0;
    /// Whether the chat service can be reached now; see serviceReachableChanged.
    virtual bool IsServiceReachable() const = 0;
    virtual bool HasCredentials() const = 0;
    virtual QString GetUserName() const = 0;
    virtual QString GetPassword() const = 0;
    virtual QString GetBasicAuthUser() const = 0;
    /// Folder under which avatar objects keep their files; handed to misc::Avatar.
    virtual QString GetAvatarsPath() const = 0;
    virtual void RequestPasswordSettings(const QString &productId) = 0;
    /// Called once the session is online; asks the service for what it pushes lazily.
    virtual void RequestUpdates() = 0;

    // Status of the user
    virtual int GetStatus() const = 0;
    virtual void SetStatus(int code, qint64 durationSeconds, const QString &text = QString()) = 0;
    virtual QDateTime GetOccupiedUntil() const = 0;
    virtual bool HasFeature(int feature) const = 0;

    // Objects of the session (null while unavailable)
    virtual IProfilePtr GetProfile() const = 0;
    virtual IPermissionsPtr GetPermissions() const = 0;
    virtual IContactListPtr GetContactList() const = 0;
    virtual IYellowPagesPtr GetYellowPages() const = 0;
    virtual IVCardPtr GetVCard() const = 0;
    virtual IDeviceStatusPtr GetDeviceStatus() const = 0;
    virtual IServiceStatusPtr GetServiceStatus() const = 0;
    virtual IRecentCallsPtr GetRecentCalls() const = 0;
    virtual ICallsSearchQueryPtr GetCallsSearchQuery() const = 0;
    virtual ICallsHistoryRequestPtr CreateCallsHistoryRequest(const QStringList &numbers) = 0;
    virtual ISearchQueryPtr CreateSearchQuery() = 0;
    virtual db::Storage *GetStorage() const = 0;
    /// The link previews kept in the local store; one object per session.
    virtual QSharedPointer<LinkPreviewStore> GetLinkPreviewStore() const = 0;
    virtual Client *GetClient() const = 0;

    // Conversations
    virtual IConversationPtrList GetConversations() const = 0;
    /// The conversation with that id or, for a user's account, the existing one-to-one chat
    /// with them; never creates one.
    virtual IConversationPtr GetConversation(const QString &account) const = 0;
    /// The one-to-one conversation of a user's account, or the conversation with that id.
    virtual IConversationPtr GetAccountConversation(const QString &account) = 0;
    virtual IConversationPtr GetNumberConversation(const QString &number) = 0;
    virtual IConversationPtr CreateGroupChat(const QStringList &members, const QString &topic,
        const QString &avatarPath, const QString &description, bool isPublic) = 0;
    virtual IConversationPtr CreateChannel(const QStringList &members, const QString &topic,
        const QString &avatarPath, const QString &description, bool closed, bool isPublic) = 0;
    /// A public chat the company search found, shown here to look at before joining; the
    /// chat itself when the session has it already, null for a record without an account.
    virtual IConversationPtr CreatePublicConversation(const QJsonObject &record) = 0;
    virtual void MarkAllMessagesViewed() = 0;
    virtual void CleanMessagesHistory() = 0;
    virtual bool IsTreatmentSessionStarted() const = 0;
    virtual QString GetDownloadFolder() const = 0;
    virtual QString GetVoiceMessagesFolder() const = 0;
    virtual QString GetJoinByLinkUrl() const = 0;
    virtual void JoinChatByLink(const QString &link) = 0;
    virtual QList<VcsConferenceInfo> GetChatVcsConferences() const = 0;
    virtual void RequestVcsLink(const QString &vpbxToken) = 0;

    // Requests to the service
    virtual void RequestEmailSettings() = 0;
    virtual void UpdateEmailNotification(int days, const QString &address) = 0;
    virtual void ReportCallAnswered(const QString &contextId, const QString &sessionCallId) = 0;
    virtual void ReportCallConfirmed(const QString &contextId, const QString &sessionCallId) = 0;
    virtual void RequestWhatsNew(const QString &previousVersion, const QString &currentVersion,
        const QString &osName, const QString &language, const QString &productCode) = 0;
    virtual void RequestServiceSetting(
        const QString &name, BoolHandler onValue, ErrorHandler onError) = 0;
    /// Up to 100 numbers; the answer arrives as contactsByPhoneFound.
    virtual bool FindContactsByPhones(const QStringList &numbers, const QString &callId) = 0;

    // Statistics
    virtual void SendStatistics(const QString &type, const QJsonObject &record) = 0;
    virtual void SendSystemInfo(const QString &processor, const QString &soundCard,
        const QString &videoAdapters, const QString &memory) = 0;
    /// Sends pending statistics now; statSent follows.
    virtual void FlushStatistics() = 0;

signals:
    void starting();
    void online();
    void offline();
    void authorized(const QString &account);
    void unauthorized(int error, const QString &status);
    void failed(int error, const QString &status);
    void sessionStarted();
    /// The connection to the chat service came or went (signed in or not).
    void serviceReachableChanged(bool reachable);
    void sessionRestored();
    void sessionOnline();
    void unregistering();
    void unregistered();
    void statusChanged();
    void passwordSettingsReceived(const ks::chat::PasswordSettings &settings);
    void passwordSettingsFailed();
    void statSent();
    void logRequestReceived(const QString &requestId);
    void requestStarted(const QNetworkRequest &request);
    void requestFinished(const QNetworkReply *reply);
    void vcsLinkAuthTokenExpired();
    void vcsLinkCreated(const QString &link);
    void vcsLinkCreationFailed();
    void videoCallReceived(const QString &fromAccount, const QString &accessKey);
    void eventReceived(const ks::chat::IEventPtr &event);
    void contactsByPhoneFound(const QJsonObject &object);
    void receivedEmailSettings(const QString &address, int days);
    void getEmailSettingsFailed(int error, const QString &text);
    void emailNotificationUpdate(const QString &address, int days);
    void emailNotificationUpdateSuccessful();
    void emailNotificationUpdateFailed(int error, const QString &text);
    /// The end of CleanMessagesHistory: `cleaned` is false when the service refused or was
    /// not reached, and the history is then kept.
    void cleanMessagesHistoryFinished(bool cleaned);
    /// The chat database could not be read: it was kept as aside and the chats start from a
    /// fresh one (what they hold comes again from the service).
    void storeSetAside(const QString &aside);
    /// No chat database could be opened: the chats run without a local copy this time.
    void storeUnavailable(const QString &error);
    void conversationCreated(const ks::chat::IConversationPtr &conversation);
    void conversationRemoved(const ks::chat::IConversationPtr &conversation);
    void joinToChatByLinkFinished(bool success, const QString &account, const QString &error);
    void chatVcsConferenceInfoReceived(const ks::chat::VcsConferenceInfo &info);
    void chatVcsConferenceAdded(const ks::chat::VcsConferenceInfo &info);
    void chatVcsConferenceRemoved(const ks::chat::VcsConferenceInfo &info);
    void sentryConfigChanged(const ks::chat::SentryConfig &config);
};

/// Creates a session that talks to the chat service through service (the network transport
/// or, in tests, the simulated service), which must outlive the session. The network access
/// manager is kept for the plain HTTP requests of the callers.
KSCHAT_EXPORT ISessionPtr CreateSession(
    Service *service, QNetworkAccessManager *networkAccessManager);

} // namespace ks::chat
