#pragma once

#include "kschat/isession.h"
#include "kschat/kschat_export.h"

#include <QtCore/QEnableSharedFromThis>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QThread>

#include <memory>

namespace ks::chat {
class Service;
namespace db {
class Storage;
}
namespace impl {
class SessionCore;
}
} // namespace ks::chat

namespace ks::chat::session {

/// The library's session. Callers that need the local database (its storage thread and its
/// query queue) cast an ISession to this class.
class KSCHAT_EXPORT Session : public ISession, public QEnableSharedFromThis<Session>
{
    Q_OBJECT

public:
    Session(Service *service, QNetworkAccessManager *networkAccessManager);
    ~Session() override;

    /// The thread that owns the database connection; it runs an event loop and emits
    /// finished when the session ends.
    QPointer<QThread> storageThread() const;
    /// The queue that runs database queries on the storage thread.
    db::Storage *GetDatabaseQueue() const;
    Service *GetService() const;
    /// The connection token of the signed-in session; empty while offline.
    QString GetToken() const;
    /// New messages coming within ms of the last ones taken in wait and are taken in (shown,
    /// stored, announced) together once it has passed; the first after a quiet time comes at
    /// once. 0 takes each in as it comes.
    void SetArrivalInterval(int ms);
    int GetArrivalInterval() const;

    void SetApiUrl(const QString &url) override;
    QString GetApiUrl() const override;
    void SetFilesApiUrl(const QString &url) override;
    QString GetFilesApiUrl() const override;
    void SetVcsApiUrl(const QString &url) override;
    QString GetVcsApiUrl() const override;
    QString GetSecondApiUrl() const override;
    void SetProductName(const QString &name) override;
    void SetProductVersion(const QString &version) override;
    QString GetUserAgent() const override;
    void SetProductId(const QString &productId) override;
    void SetProfileCacheFolder(const QString &folder) override;
    QString GetProfileCacheFolder() const override;
    void SetAccount(const QString &account) override;
    QString GetAccount() const override;
    void ResetAccount() override;
    void SetAuthToken(const QString &token) override;

    void Login(const QString &sipId, const QString &password) override;
    void Logout(bool force) override;
    bool IsOnline() const override;
    bool IsServiceReachable() const override;
    bool HasCredentials() const override;
    QString GetUserName() const override;
    QString GetPassword() const override;
    QString GetBasicAuthUser() const override;
    QString GetAvatarsPath() const override;
    void RequestPasswordSettings(const QString &productId) override;
    void RequestUpdates() override;

    int GetStatus() const override;
    void SetStatus(int code, qint64 durationSeconds, const QString &text) override;
    QDateTime GetOccupiedUntil() const override;
    bool HasFeature(int feature) const override;

    IProfilePtr GetProfile() const override;
    IPermissionsPtr GetPermissions() const override;
    IContactListPtr GetContactList() const override;
    IYellowPagesPtr GetYellowPages() const override;
    IVCardPtr GetVCard() const override;
    IDeviceStatusPtr GetDeviceStatus() const override;
    IServiceStatusPtr GetServiceStatus() const override;
    IRecentCallsPtr GetRecentCalls() const override;
    ICallsSearchQueryPtr GetCallsSearchQuery() const override;
    ICallsHistoryRequestPtr CreateCallsHistoryRequest(const QStringList &numbers) override;
    ISearchQueryPtr CreateSearchQuery() override;
    db::Storage *GetStorage() const override;
    QSharedPointer<LinkPreviewStore> GetLinkPreviewStore() const override;
    Client *GetClient() const override;

    IConversationPtrList GetConversations() const override;
    IConversationPtr GetConversation(const QString &account) const override;
    IConversationPtr GetAccountConversation(const QString &account) override;
    IConversationPtr GetNumberConversation(const QString &number) override;
    IConversationPtr CreateGroupChat(const QStringList &members, const QString &topic,
        const QString &avatarPath, const QString &description, bool isPublic) override;
    IConversationPtr CreateChannel(const QStringList &members, const QString &topic,
        const QString &avatarPath, const QString &description, bool closed, bool isPublic) override;
    void MarkAllMessagesViewed() override;
    void CleanMessagesHistory() override;
    bool IsTreatmentSessionStarted() const override;
    QString GetDownloadFolder() const override;
    QString GetVoiceMessagesFolder() const override;
    QString GetJoinByLinkUrl() const override;
    IConversationPtr CreatePublicConversation(const QJsonObject &record) override;
    void JoinChatByLink(const QString &link) override;
    QList<VcsConferenceInfo> GetChatVcsConferences() const override;
    void RequestVcsLink(const QString &vpbxToken) override;

    void RequestEmailSettings() override;
    void UpdateEmailNotification(int days, const QString &address) override;
    void ReportCallAnswered(const QString &contextId, const QString &sessionCallId) override;
    void ReportCallConfirmed(const QString &contextId, const QString &sessionCallId) override;
    void RequestWhatsNew(const QString &previousVersion, const QString &currentVersion,
        const QString &osName, const QString &language, const QString &productCode) override;
    void RequestServiceSetting(
        const QString &name, BoolHandler onValue, ErrorHandler onError) override;
    bool FindContactsByPhones(const QStringList &numbers, const QString &callId) override;

    void SendStatistics(const QString &type, const QJsonObject &record) override;
    void SendSystemInfo(const QString &processor, const QString &soundCard,
        const QString &videoAdapters, const QString &memory) override;
    void FlushStatistics() override;

private:
    void SendAndForget(const QString &method, const QJsonObject &params);

    std::unique_ptr<impl::SessionCore> d;
    QList<QJsonObject> m_pendingStatistics;
    // Flushes whose statSent has not been emitted yet.
    QSet<quint64> m_unconfirmedFlushes;
    quint64 m_lastFlush = 0;
    // Made on first use; they go before the core they use.
    mutable IRecentCallsPtr m_recentCalls;
    mutable QSharedPointer<LinkPreviewStore> m_linkPreviewStore;
    mutable ICallsSearchQueryPtr m_callsSearchQuery;
};

} // namespace ks::chat::session
