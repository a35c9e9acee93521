/*
 * Presents the chat session as one object: account, profile, conversation and storage calls go on
 * to the core behind d. Requests are sent through the core too, and their replies come back as
 * signals or handler calls. Kept here are the queue of statistics records, the flushes still
 * waiting for a reply, and a few helper objects made on first use and then reused.
 */
#include "kschat/session/session.h"

#include "impl/callshistoryrequest.h"
#include "impl/callssearchquery.h"
#include "impl/recentcalls.h"
#include "impl/searchquery.h"
#include "impl/sessioncore.h"
#include "kschat/db/storage.h"
#include "kschat/linkpreviewstore.h"
#include "kschat/service.h"
#include "logging.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>

namespace ks::chat {

// The result is owned through the shared pointer. Avatars hold it weakly and cast it back to
// session::Session to reach the service.
ISessionPtr CreateSession(Service *service, QNetworkAccessManager *networkAccessManager)
{
    QSharedPointer<session::Session> session(new session::Session(service, networkAccessManager));
    return session;
}

} // namespace ks::chat

namespace ks::chat::session {

namespace {

// Applies both when a record is queued and when the records of a failed flush are put back.
constexpr int kMaxPendingStatistics = 500;
// FindContactsByPhones refuses longer lists, so the caller splits them: 250 numbers take three
// calls, of 100, 100 and 50.
constexpr int kMaxPhonesPerRequest = 100;

} // namespace

Session::Session(Service *service, QNetworkAccessManager *)
    : d(std::make_unique<impl::SessionCore>(this, service))
{
    // Callers learn that the session is ready (and signed out) from a first offline.
    QTimer::singleShot(0, this, [this] {
        // Checked when the event loop runs, not at construction: this gives callers time to
        // connect, and a session that is online by then sends no offline.
        if (!IsOnline())
            emit offline();
    });
    // A flush waiting on a connection that went down would hold a sign-out or a quit until
    // the request's time-out: its callers are answered now, and its records still go if the
    // request is sent again once the connection is back.
    if (service)
        connect(service, &Service::connectedChanged, this, [this](bool connected) {
            emit serviceReachableChanged(connected);
            if (connected || m_unconfirmedFlushes.isEmpty())
                return;
            // Emptied before the signal, so that a late reply no longer finds its flush here and
            // does not emit statSent a second time.
            m_unconfirmedFlushes.clear();
            // One signal answers all the flushes that were waiting.
            emit statSent();
        });
}

Session::~Session() = default;

QPointer<QThread> Session::storageThread() const
{
    return d->Storage()->GetThread();
}

db::Storage *Session::GetDatabaseQueue() const
{
    return d->Storage();
}

Service *Session::GetService() const
{
    return d->GetService();
}

QString Session::GetToken() const
{
    return d->Token();
}

void Session::SetApiUrl(const QString &url)
{
    // An empty address is ignored and the earlier one stays; the other address setters do the
    // same.
    if (!url.isEmpty())
        d->apiUrl = url;
}

QString Session::GetApiUrl() const
{
    return d->apiUrl.isEmpty() ? QStringLiteral("https://chat.invalid/api/") : d->apiUrl;
}

void Session::SetFilesApiUrl(const QString &url)
{
    if (!url.isEmpty())
        d->filesApiUrl = url;
}

QString Session::GetFilesApiUrl() const
{
    return d->filesApiUrl.isEmpty() ? QStringLiteral("https://files.chat.invalid/")
                                    : d->filesApiUrl;
}

void Session::SetVcsApiUrl(const QString &url)
{
    if (!url.isEmpty())
        d->vcsApiUrl = url;
}

QString Session::GetVcsApiUrl() const
{
    return d->vcsApiUrl.isEmpty() ? QStringLiteral("https://vcs.chat.invalid/") : d->vcsApiUrl;
}

// The second address is the files address, including its default.
QString Session::GetSecondApiUrl() const
{
    return GetFilesApiUrl();
}

void Session::SetProductName(const QString &name)
{
    d->productName = name;
}

void Session::SetProductVersion(const QString &version)
{
    d->productVersion = version;
}

// Name "Desk" with version "2.1" gives "Desk/2.1"; without a version it is "Desk", and without a
// name "kschat/2.1".
QString Session::GetUserAgent() const
{
    const QString name = d->productName.isEmpty() ? QStringLiteral("kschat") : d->productName;
    return d->productVersion.isEmpty() ? name : name + QLatin1Char('/') + d->productVersion;
}

void Session::SetProductId(const QString &productId)
{
    d->productId = productId;
}

void Session::SetProfileCacheFolder(const QString &folder)
{
    d->SetProfileCacheFolder(folder);
}

QString Session::GetProfileCacheFolder() const
{
    return d->ProfileCacheFolder();
}

void Session::SetAccount(const QString &account)
{
    d->SetAccount(account);
}

QString Session::GetAccount() const
{
    return d->Account();
}

void Session::ResetAccount()
{
    d->ResetAccount();
    // The recent calls belong to the session, not to the core, so they are cleared separately. If
    // GetRecentCalls has not made them yet, the cast gives null and there is nothing to forget.
    if (auto calls = qSharedPointerCast<impl::RecentCalls>(m_recentCalls))
        calls->Forget();
}

void Session::SetAuthToken(const QString &token)
{
    d->authToken = token;
}

void Session::Login(const QString &sipId, const QString &password)
{
    d->Login(sipId, password);
}

void Session::Logout(bool force)
{
    d->Logout(force);
}

bool Session::IsOnline() const
{
    return d->IsOnline();
}

// Tells whether the service is connected, which is a separate question from IsOnline;
// FlushStatistics needs both.
bool Session::IsServiceReachable() const
{
    const Service *service = d->GetService();
    return service && service->IsConnected();
}

bool Session::HasCredentials() const
{
    return !d->BasicUser().isEmpty() && !d->BasicPassword().isEmpty();
}

QString Session::GetUserName() const
{
    return d->BasicUser();
}

QString Session::GetPassword() const
{
    return d->BasicPassword();
}

// The same value as GetUserName.
QString Session::GetBasicAuthUser() const
{
    return d->BasicUser();
}

QString Session::GetAvatarsPath() const
{
    return d->AvatarsPath();
}

void Session::RequestPasswordSettings(const QString &productId)
{
    d->Send(QStringLiteral("password.settings"),
        QJsonObject { { QStringLiteral("productId"), productId } }, this,
        [this](const ServiceReply &reply) {
            if (!reply.ok()) {
                emit passwordSettingsFailed();
                return;
            }
            // Missing or mistyped fields read as 0 or false, so an answer that is not an object
            // gives settings without any requirement.
            const QJsonObject json = reply.data.toObject();
            PasswordSettings settings;
            settings.minLength = json.value(QStringLiteral("minLength")).toInt();
            settings.maxLength = json.value(QStringLiteral("maxLength")).toInt();
            settings.needDigits = json.value(QStringLiteral("needDigits")).toBool();
            settings.needUpperCase = json.value(QStringLiteral("needUpperCase")).toBool();
            settings.needLowerCase = json.value(QStringLiteral("needLowerCase")).toBool();
            settings.needSpecial = json.value(QStringLiteral("needSpecial")).toBool();
            emit passwordSettingsReceived(settings);
        });
}

void Session::RequestUpdates()
{
    // Everything the session shows is pushed; the call asks for nothing more.
}

int Session::GetStatus() const
{
    // While offline, the device status in the profile is not consulted.
    if (!IsOnline())
        return StatusOffline;
    return d->GetProfile()->GetDeviceStatus()->GetStatus();
}

void Session::SetStatus(int code, qint64 durationSeconds, const QString &text)
{
    d->SetStatus(code, durationSeconds, text);
}

QDateTime Session::GetOccupiedUntil() const
{
    const qint64 until = d->GetProfile()->OccupiedUntil();
    // The end time has a meaning only in the occupied status. The status comes from GetStatus, so
    // an offline session also gets an invalid date.
    if (GetStatus() != StatusOccupied || until <= 0)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(until);
}

bool Session::HasFeature(int feature) const
{
    return d->GetProfile()->HasFeature(feature);
}

IProfilePtr Session::GetProfile() const
{
    return d->GetProfile();
}

IPermissionsPtr Session::GetPermissions() const
{
    return d->GetProfile()->GetPermissions();
}

IContactListPtr Session::GetContactList() const
{
    return d->GetContactList();
}

IYellowPagesPtr Session::GetYellowPages() const
{
    return d->GetYellowPages();
}

IVCardPtr Session::GetVCard() const
{
    return d->GetProfile()->GetVCard();
}

IDeviceStatusPtr Session::GetDeviceStatus() const
{
    return d->GetProfile()->GetDeviceStatus();
}

IServiceStatusPtr Session::GetServiceStatus() const
{
    return d->GetProfile()->Services();
}

IRecentCallsPtr Session::GetRecentCalls() const
{
    // Made on the first call and kept, so that callers share one object. The const_cast is needed
    // because this getter is const while the new object takes a plain Session pointer.
    if (!m_recentCalls)
        m_recentCalls =
            QSharedPointer<impl::RecentCalls>::create(d.get(), const_cast<Session *>(this));
    return m_recentCalls;
}

ICallsSearchQueryPtr Session::GetCallsSearchQuery() const
{
    // One query object serves the whole session, unlike CreateSearchQuery and
    // CreateCallsHistoryRequest, which make a new one for each call.
    if (!m_callsSearchQuery)
        m_callsSearchQuery = QSharedPointer<impl::CallsSearchQuery>::create(d.get());
    return m_callsSearchQuery;
}

ICallsHistoryRequestPtr Session::CreateCallsHistoryRequest(const QStringList &numbers)
{
    return QSharedPointer<impl::CallsHistoryRequest>::create(d.get(), this, numbers);
}

ISearchQueryPtr Session::CreateSearchQuery()
{
    return ISearchQueryPtr(new impl::SearchQuery(d.get()));
}

// The same object as GetDatabaseQueue returns.
db::Storage *Session::GetStorage() const
{
    return d->Storage();
}

QSharedPointer<LinkPreviewStore> Session::GetLinkPreviewStore() const
{
    // Works on the session's own storage and is shared by later callers.
    if (!m_linkPreviewStore)
        m_linkPreviewStore = QSharedPointer<LinkPreviewStore>::create(d->Storage());
    return m_linkPreviewStore;
}

Client *Session::GetClient() const
{
    return d->GetClient();
}

IConversationPtrList Session::GetConversations() const
{
    return d->Conversations()->All();
}

IConversationPtr Session::GetConversation(const QString &account) const
{
    return d->Conversations()->FindKnown(account);
}

IConversationPtr Session::GetAccountConversation(const QString &account)
{
    return d->Conversations()->AccountConversation(account);
}

IConversationPtr Session::GetNumberConversation(const QString &number)
{
    return d->Conversations()->NumberConversation(number);
}

IConversationPtr Session::CreateGroupChat(const QStringList &members, const QString &topic,
    const QString &avatarPath, const QString &description, bool isPublic)
{
    // Description and avatar path change places here compared with the parameters above. Both are
    // strings, so the compiler would not notice a mix-up. The last two flags are false for a group
    // chat.
    return d->Conversations()->CreateChat(
        members, topic, description, avatarPath, isPublic, false, false);
}

IConversationPtr Session::CreateChannel(const QStringList &members, const QString &topic,
    const QString &avatarPath, const QString &description, bool closed, bool isPublic)
{
    // Here the last two flags are true, which marks the channel, and closed. Note that closed
    // comes before isPublic in the parameters but after it in this call.
    return d->Conversations()->CreateChat(
        members, topic, description, avatarPath, isPublic, true, closed);
}

void Session::SetArrivalInterval(int ms)
{
    d->Conversations()->SetArrivalInterval(ms);
}

int Session::GetArrivalInterval() const
{
    return d->Conversations()->ArrivalInterval();
}

void Session::MarkAllMessagesViewed()
{
    d->Conversations()->MarkAllViewed();
}

void Session::CleanMessagesHistory()
{
    d->Send(
        QStringLiteral("messages.clean"), QJsonObject(), this, [this](const ServiceReply &reply) {
            // The local history is dropped only after the service has confirmed; on failure it
            // stays as it was. The finished signal comes in both cases and carries the result.
            if (reply.ok())
                d->Conversations()->ForgetHistory();
            else
                qCWarning(lcChatSession)
                    << "message history not cleaned:" << reply.error << reply.text;
            emit cleanMessagesHistoryFinished(reply.ok());
        });
}

bool Session::IsTreatmentSessionStarted() const
{
    return d->Conversations()->IsSynchronized();
}

QString Session::GetDownloadFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString Session::GetVoiceMessagesFolder() const
{
    // Without a profile folder, a kschat folder in the system's cache location is used. The path
    // is only put together here; the folder is not created.
    const QString base = d->ProfileCacheFolder().isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
            QStringLiteral("/kschat")
        : d->ProfileCacheFolder();
    return QDir(base).filePath(QStringLiteral("voice"));
}

QString Session::GetJoinByLinkUrl() const
{
    // The text is joined as it is, so an address set through SetApiUrl must end with a slash: one
    // ending in "/api/" gives "/api/join/".
    return GetApiUrl() + QStringLiteral("join/");
}

IConversationPtr Session::CreatePublicConversation(const QJsonObject &record)
{
    return d->Conversations()->CreatePublic(record);
}

void Session::JoinChatByLink(const QString &link)
{
    d->Conversations()->JoinByLink(link);
}

QList<VcsConferenceInfo> Session::GetChatVcsConferences() const
{
    return d->Conversations()->Conferences();
}

void Session::RequestVcsLink(const QString &vpbxToken)
{
    d->Send(QStringLiteral("vcs.link"), QJsonObject { { QStringLiteral("token"), vpbxToken } },
        this, [this](const ServiceReply &reply) {
            if (reply.ok()) {
                emit vcsLinkCreated(reply.data.toString());
                return;
            }
            // A refused token while online gives two signals, the expiry first and then the
            // general failure. Other failures, and a refusal that arrives when offline, give just
            // the second.
            if (reply.error == ErrorUnauthorized && IsOnline())
                emit vcsLinkAuthTokenExpired();
            emit vcsLinkCreationFailed();
        });
}

void Session::RequestEmailSettings()
{
    d->Send(QStringLiteral("email.get"), QJsonObject(), this, [this](const ServiceReply &reply) {
        if (!reply.ok()) {
            emit getEmailSettingsFailed(reply.error, reply.text);
            return;
        }
        const QJsonObject json = reply.data.toObject();
        // A missing address reads as an empty string and missing days as 0.
        emit receivedEmailSettings(json.value(QStringLiteral("address")).toString(),
            json.value(QStringLiteral("days")).toInt());
    });
}

void Session::UpdateEmailNotification(int days, const QString &address)
{
    d->Send(QStringLiteral("email.update"),
        QJsonObject { { QStringLiteral("days"), days }, { QStringLiteral("address"), address } },
        this, [this](const ServiceReply &reply) {
            if (reply.ok())
                emit emailNotificationUpdateSuccessful();
            else
                emit emailNotificationUpdateFailed(reply.error, reply.text);
        });
}

void Session::SendAndForget(const QString &method, const QJsonObject &params)
{
    // The method name is captured by value because the reply may come after the caller's string is
    // gone. The caller learns nothing of a failure; it goes to the debug log.
    d->Send(method, params, this, [method](const ServiceReply &reply) {
        if (!reply.ok())
            qCDebug(lcChatSession) << method << "not delivered:" << reply.error << reply.text;
    });
}

void Session::ReportCallAnswered(const QString &contextId, const QString &sessionCallId)
{
    SendAndForget(QStringLiteral("call.answered"),
        QJsonObject { { QStringLiteral("contextId"), contextId },
            { QStringLiteral("callId"), sessionCallId } });
}

void Session::ReportCallConfirmed(const QString &contextId, const QString &sessionCallId)
{
    SendAndForget(QStringLiteral("call.confirmed"),
        QJsonObject { { QStringLiteral("contextId"), contextId },
            { QStringLiteral("callId"), sessionCallId } });
}

void Session::RequestWhatsNew(const QString &previousVersion, const QString &currentVersion,
    const QString &osName, const QString &language, const QString &productCode)
{
    SendAndForget(QStringLiteral("whatsnew"),
        QJsonObject { { QStringLiteral("previous"), previousVersion },
            { QStringLiteral("current"), currentVersion }, { QStringLiteral("os"), osName },
            { QStringLiteral("language"), language }, { QStringLiteral("product"), productCode } });
}

// An answer leads to one of the two handlers, not both, and either may be left empty.
void Session::RequestServiceSetting(const QString &name, BoolHandler onValue, ErrorHandler onError)
{
    d->Send(QStringLiteral("settings.get"), QJsonObject { { QStringLiteral("name"), name } }, this,
        [onValue, onError](const ServiceReply &reply) {
            // A successful answer that holds something other than a boolean counts as an error, so
            // onValue is not given a made-up false.
            if (reply.ok() && reply.data.isBool()) {
                if (onValue)
                    onValue(reply.data.toBool());
            } else if (onError) {
                onError(reply.ok() ? QStringLiteral("not a boolean setting") : reply.text);
            }
        });
}

bool Session::FindContactsByPhones(const QStringList &numbers, const QString &callId)
{
    // False means that nothing was sent and no signal will follow, so the caller must not wait for
    // contactsByPhoneFound.
    if (!IsOnline() || numbers.isEmpty() || numbers.size() > kMaxPhonesPerRequest)
        return false;
    d->Send(QStringLiteral("contacts.byPhones"),
        QJsonObject { { QStringLiteral("numbers"), QJsonArray::fromStringList(numbers) },
            { QStringLiteral("callId"), callId } },
        this, [this](const ServiceReply &reply) {
            if (!reply.ok())
                qCWarning(lcChatSession)
                    << "contacts by phones failed:" << reply.error << reply.text;
            // An empty answer still lets the caller go on with its next batch.
            emit contactsByPhoneFound(reply.ok() ? reply.data.toObject() : QJsonObject());
        });
    return true;
}

// Puts the record in the queue without sending it; FlushStatistics sends what has gathered.
void Session::SendStatistics(const QString &type, const QJsonObject &record)
{
    QJsonObject entry = record;
    // Replaces a "type" that the record may already contain.
    entry.insert(QStringLiteral("type"), type);
    // Room is made before the append: with 500 records waiting, one is removed and the new one
    // brings the count back to 500.
    if (m_pendingStatistics.size() >= kMaxPendingStatistics)
        m_pendingStatistics.removeFirst(); // bounded: the oldest goes first
    m_pendingStatistics.append(entry);
}

void Session::SendSystemInfo(const QString &processor, const QString &soundCard,
    const QString &videoAdapters, const QString &memory)
{
    // Queued like other statistics, so it leaves with the next flush.
    SendStatistics(QStringLiteral("systemInfo"),
        QJsonObject { { QStringLiteral("processor"), processor },
            { QStringLiteral("soundCard"), soundCard },
            { QStringLiteral("videoAdapters"), videoAdapters },
            { QStringLiteral("memory"), memory } });
}

// Sends the queued records in one request. The statSent signal tells the caller to stop waiting,
// not that the records arrived: it also follows a failed request, a lost connection or a flush
// with nothing to send.
void Session::FlushStatistics()
{
    // Offline or unreachable, the records wait for a later flush; nobody waits for them.
    Service *service = d->GetService();
    if (!IsOnline() || m_pendingStatistics.isEmpty() || !service || !service->IsConnected()) {
        // Deferred, so a caller that starts to wait right after this call still gets the signal.
        QTimer::singleShot(0, this, [this] { emit statSent(); });
        return;
    }
    QJsonArray records;
    for (const QJsonObject &record : std::as_const(m_pendingStatistics))
        records.append(record);
    // The copy travels with the reply handler in case the records must be put back. The queue is
    // emptied before sending, so records added meanwhile belong to the next flush and are not sent
    // twice.
    const QList<QJsonObject> sent = m_pendingStatistics;
    m_pendingStatistics.clear();
    // The number tells overlapping flushes apart. It enters the set before the request goes out,
    // so the reply finds it there unless the connection was lost in between.
    const quint64 flush = ++m_lastFlush;
    m_unconfirmedFlushes.insert(flush);
    d->Send(QStringLiteral("stats.flush"), QJsonObject { { QStringLiteral("records"), records } },
        this, [this, sent, flush](const ServiceReply &reply) {
            if (!reply.ok()) {
                qCWarning(lcChatSession) << "statistics not sent:" << reply.error << reply.text;
                // The unsent records are older, so they go back in front of those queued since.
                // Trimming from the front then drops the oldest: 300 returned and 250 new make
                // 550, of which the first 50 are removed.
                m_pendingStatistics = sent + m_pendingStatistics;
                while (m_pendingStatistics.size() > kMaxPendingStatistics)
                    m_pendingStatistics.removeFirst();
            }
            // Remove returns true only while the flush is still unanswered; after a lost
            // connection the set was emptied and the signal already given.
            if (m_unconfirmedFlushes.remove(flush))
                emit statSent();
        });
}

} // namespace ks::chat::session
