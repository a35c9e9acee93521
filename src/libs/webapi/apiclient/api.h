#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <QtPromise/QtPromise>

#include "webapi/apiclient/payload.h"
#include "webapi/apirecords/autoattendantrule.h"
#include "webapi/apirecords/bpm.h"
#include "webapi/apirecords/melodies.h"
#include "webapi/apirecords/servicerecords.h"
#include "webapi/apirecords/signon.h"
#include "webapi/apirecords/smslist.h"
#include "webapi/apitransport/requestdispatcher.h"

#include <webapi/kswebapi_export.h>

class QJsonObject;
class QNetworkAccessManager;

namespace ChatApi {

/// The service's JSON web API. Every operation sends its request at once and returns a promise:
/// fulfilled with the reply read into its record, rejected with the reply body (a QByteArray)
/// when the transfer fails, the service answers with an HTTP error or its answer is not JSON.
/// The envelope's "status" and "statusCode" are the caller's to judge.
class KSWEBAPI_EXPORT Api : public QObject
{
    Q_OBJECT

public:
    template<typename T>
    using Reply = QtPromise::QPromise<Payload<T>>;

    Api(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~Api() override;

    /// A POST of `body` as compact JSON to the API address followed by `path`.
    template<typename T>
    Reply<T> makeRequest(const QString &path, const QJsonObject &body);
    template<typename T>
    Reply<T> makeRequest(const Request &request);
    /// A request to the sign-on service; its reply comes without the envelope. An empty body
    /// makes it a GET.
    template<typename T>
    QtPromise::QPromise<T> makeAuthRequest(const QString &path, const QJsonObject &body);

    // Auto-attendant, melodies, resend groups and service switches.
    Reply<AutoAttendantRules> getAutoAttendantRules();
    Reply<AutoAttendantSingleRule> addAutoAttendantRule(const AutoAttendantRule &rule);
    Reply<Empty> updateAutoAttendantRule(const AutoAttendantRule &rule);
    Reply<Empty> updateAutoAttendantRuleName(int ruleId, const QString &name);
    Reply<Empty> deleteAutoAttendantRule(int ruleId);
    Reply<Melodies> getMelodies();
    Reply<Empty> deleteMelody(int melodyId);
    Reply<ResendGroups> getResendGroups();
    Reply<GlobalFeatureToggles> getGlobalFeatures();
    Reply<CheckServiceResult> isServiceEnabled(const QString &serviceCode);

    // Support tickets.
    Reply<BpmDictionary> getTicketCategories();
    Reply<BpmDictionary> getTicketStatuses();
    /// A limit of 0 or less asks for the service's default.
    Reply<QList<BpmTicket>> getTickets(int limit);
    Reply<BpmExtendedTicket> getTicketInfo(const QString &ticketId);
    Reply<Empty> setTicketViewed(const QString &ticketId);
    Reply<Empty> sendTicketMessage(
        const QString &categoryId, const QString &subject, const QString &message);
    /// With a local file path the comment goes as a multipart form with the file attached.
    Reply<Empty> addTicketComment(
        const QString &ticketId, const QString &message, const QString &filePath);

    // SMS mailing lists.
    /// Each number is sent as its digits alone.
    Reply<Account> createSmsList(
        const QString &topic, const QStringList &numbers, const QString &localId);
    Reply<Empty> editSmsList(
        const QString &account, const QString &topic, const QStringList &numbers);
    /// One page of lists older than `beforeTime` (milliseconds since the epoch).
    Reply<SmsLists> getSmsLists(qint64 beforeTime, int limit, bool withNumbers);
    Reply<SmsLists> getSmsListsByAccounts(const QStringList &accounts, bool withNumbers);
    Reply<Empty> removeSmsList(const QString &account);
    Reply<AccountSid> sendSms(const QString &account, const QString &text, const QString &localId);
    Reply<AccountSid> resendSms(
        const QString &account, const QString &sid, const QStringList &numbers);
    /// An empty `beforeSid` asks for the newest page.
    Reply<SmsListMessages> getSmsListHistory(
        const QString &account, int limit, const QString &beforeSid);
    Reply<SmsListResults> getSmsResults(const QString &account, const QString &sid);

    // Registration, sign-on and search.
    /// Authorised with `login` and `password` alone; the stored credentials stay as they are.
    Reply<Credentials> registerDevice(const QString &login, const QString &password,
        const QString &deviceId, const QString &deviceName, const QString &os);
    QtPromise::QPromise<AuthConfiguration> getAuthConfiguration();
    QtPromise::QPromise<AuthTokenResponse> requestAuthToken(const QString &tokenUrl,
        const QString &grantType, const QString &clientId, const QString &deviceId,
        const QString &code, const QString &codeVerifier);
    QtPromise::QPromise<AuthSipList> getSipCredentials(const QString &authToken);
    Reply<QList<ConversationSearchData>> searchPublicChats(const QString &text);

    // Connection settings; requests already sent keep what they were built with.
    void setApiUrl(const QString &url);
    void setAuthUrl(const QString &url);
    void setCredentials(const QString &login, const QString &password);
    void setCredentials(const Credentials &credentials);
    void clearCredentials();
    /// The Authorization value of the stored credentials.
    QString basicAuthorization() const;
    /// The same for a download from an address the service named (an attachment's
    /// "sourceUrl"), or empty when that address is not on the API host: the credentials are
    /// never handed to a host the service merely points at.
    QString basicAuthorizationFor(const QUrl &url) const;
    void setClientIdentitySource(const RequestDispatcher::ClientIdentitySource &source);
    void setTransferTimeout(int milliseconds);
    void setNetworkAccessManager(QNetworkAccessManager *manager);

private:
    RequestDispatcher m_dispatcher;
};

} // namespace ChatApi
