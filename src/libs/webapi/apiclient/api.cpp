#include "webapi/apiclient/api.h"

#include <QtCore/QDebug>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include "webapi/apiclient/replybody.h"
#include "webapi/apiserializers/autoattendantserializers.h"
#include "webapi/apiserializers/bpmserializers.h"
#include "webapi/apiserializers/melodyserializers.h"
#include "webapi/apiserializers/serviceserializers.h"
#include "webapi/apiserializers/signonserializers.h"
#include "webapi/apiserializers/smslistserializers.h"
#include "webapi/logging.h"

namespace ChatApi {

namespace {

const QString AutoAttendantPrefix = QStringLiteral("/autosecretary");
const QString ProductPrefix = QStringLiteral("/product");
const QString BpmPrefix = QStringLiteral("/bpm");
const QString SmsListPrefix = QStringLiteral("/smslist");

void warnNotJson(const QString &path)
{
    // The path alone: a sign-on query carries a token.
    qCWarning(lcApiClient).noquote()
        << "Api: the reply to" << path.section(QLatin1Char('?'), 0, 0) << "is not JSON";
}

QJsonArray toArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

QString digitsOnly(const QString &number)
{
    QString digits;
    digits.reserve(number.size());
    for (const QChar c : number)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    return digits;
}

} // namespace

Api::Api(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent)
    , m_dispatcher(manager)
{
}

Api::~Api() = default;

template<typename T>
Api::Reply<T> Api::makeRequest(const QString &path, const QJsonObject &body)
{
    Request request;
    request.setPath(path);
    request.setBody(body);
    return makeRequest<T>(request);
}

template<typename T>
Api::Reply<T> Api::makeRequest(const Request &request)
{
    const QString path = request.path();
    return m_dispatcher.send(request).then([path](const QByteArray &body) {
        const std::optional<QJsonObject> object = parseReplyObject(body);
        if (!object) {
            warnNotJson(path);
            return Reply<T>::reject(body);
        }
        // The service's refusal inside a successful reply fails the request for every caller,
        // which reads it from the body as it would an HTTP error's.
        if (envelopeReportsFailure(*object)) {
            qCWarning(lcApiClient).noquote()
                << "Api: the service refused" << path.section(QLatin1Char('?'), 0, 0);
            return Reply<T>::reject(body);
        }
        PayloadSerializer<T> serializer;
        return Reply<T>::resolve(serializer.fromJson(QJsonValue(*object)));
    });
}

template<typename T>
QtPromise::QPromise<T> Api::makeAuthRequest(const QString &path, const QJsonObject &body)
{
    Request request;
    request.setPath(path);
    request.setAuthRequest(true);
    if (!body.isEmpty())
        request.setBody(body);
    return m_dispatcher.send(request).then([path](const QByteArray &body) {
        const std::optional<QJsonObject> object = parseReplyObject(body);
        if (!object) {
            warnNotJson(path);
            return QtPromise::QPromise<T>::reject(body);
        }
        typename SerializerOf<T>::Type serializer;
        return QtPromise::QPromise<T>::resolve(serializer.fromJson(QJsonValue(*object)));
    });
}

// --- Auto-attendant, melodies, resend groups and service switches ------------------------------

Api::Reply<AutoAttendantRules> Api::getAutoAttendantRules()
{
    return makeRequest<AutoAttendantRules>(AutoAttendantPrefix + QLatin1String("/get"), {});
}

Api::Reply<AutoAttendantSingleRule> Api::addAutoAttendantRule(const AutoAttendantRule &rule)
{
    AutoAttendantRulesDataSerializer writer;
    return makeRequest<AutoAttendantSingleRule>(AutoAttendantPrefix + QLatin1String("/add"),
        { { QLatin1String("rule"), writer.toJson(rule) } });
}

Api::Reply<Empty> Api::updateAutoAttendantRule(const AutoAttendantRule &rule)
{
    AutoAttendantRulesDataSerializer writer;
    return makeRequest<Empty>(AutoAttendantPrefix + QLatin1String("/update"),
        { { QLatin1String("rule"), writer.toJson(rule) } });
}

Api::Reply<Empty> Api::updateAutoAttendantRuleName(int ruleId, const QString &name)
{
    const QJsonObject rule { { QLatin1String("rule_id"), ruleId },
        { QLatin1String("name"), name } };
    return makeRequest<Empty>(
        AutoAttendantPrefix + QLatin1String("/update"), { { QLatin1String("rule"), rule } });
}

Api::Reply<Empty> Api::deleteAutoAttendantRule(int ruleId)
{
    return makeRequest<Empty>(AutoAttendantPrefix + QLatin1String("/del"),
        { { QLatin1String("rules"), QJsonArray { ruleId } } });
}

Api::Reply<Melodies> Api::getMelodies()
{
    return makeRequest<Melodies>(ProductPrefix + QLatin1String("/getMelodies"), {});
}

Api::Reply<Empty> Api::deleteMelody(int melodyId)
{
    return makeRequest<Empty>(
        ProductPrefix + QLatin1String("/delMelody"), { { QLatin1String("melody_id"), melodyId } });
}

Api::Reply<ResendGroups> Api::getResendGroups()
{
    return makeRequest<ResendGroups>(ProductPrefix + QLatin1String("/getGroups"), {});
}

Api::Reply<GlobalFeatureToggles> Api::getGlobalFeatures()
{
    return makeRequest<GlobalFeatureToggles>(QStringLiteral("/feature/getGlobal"), {});
}

Api::Reply<CheckServiceResult> Api::isServiceEnabled(const QString &serviceCode)
{
    return makeRequest<CheckServiceResult>(
        QStringLiteral("/isServiceEnabled"), { { QLatin1String("serviceCode"), serviceCode } });
}

// --- Support tickets ---------------------------------------------------------------------------

Api::Reply<BpmDictionary> Api::getTicketCategories()
{
    return makeRequest<BpmDictionary>(BpmPrefix + QLatin1String("/getRegistries"),
        { { QLatin1String("type"), QLatin1String("categories") } });
}

Api::Reply<BpmDictionary> Api::getTicketStatuses()
{
    return makeRequest<BpmDictionary>(BpmPrefix + QLatin1String("/getRegistries"),
        { { QLatin1String("type"), QLatin1String("statuses") } });
}

Api::Reply<QList<BpmTicket>> Api::getTickets(int limit)
{
    QJsonObject body;
    if (limit > 0)
        body.insert(QLatin1String("limit"), limit);
    return makeRequest<QList<BpmTicket>>(BpmPrefix + QLatin1String("/getTickets"), body);
}

Api::Reply<BpmExtendedTicket> Api::getTicketInfo(const QString &ticketId)
{
    return makeRequest<BpmExtendedTicket>(
        BpmPrefix + QLatin1String("/getTicketInfo"), { { QLatin1String("ticketId"), ticketId } });
}

Api::Reply<Empty> Api::setTicketViewed(const QString &ticketId)
{
    return makeRequest<Empty>(
        BpmPrefix + QLatin1String("/setTicketViewed"), { { QLatin1String("ticketId"), ticketId } });
}

Api::Reply<Empty> Api::sendTicketMessage(
    const QString &categoryId, const QString &subject, const QString &message)
{
    return makeRequest<Empty>(BpmPrefix + QLatin1String("/sendMessage"),
        { { QLatin1String("categoryId"), categoryId }, { QLatin1String("subject"), subject },
            { QLatin1String("message"), message } });
}

Api::Reply<Empty> Api::addTicketComment(
    const QString &ticketId, const QString &message, const QString &filePath)
{
    const QString path = BpmPrefix + QLatin1String("/addTicketComment");
    if (filePath.isEmpty())
        return makeRequest<Empty>(path,
            { { QLatin1String("ticketId"), ticketId }, { QLatin1String("message"), message } });
    Request request;
    request.setPath(path);
    request.setFormFields(
        { { QStringLiteral("ticketId"), ticketId }, { QStringLiteral("message"), message } });
    request.setFilePath(filePath);
    return makeRequest<Empty>(request);
}

// --- SMS mailing lists -------------------------------------------------------------------------

Api::Reply<Account> Api::createSmsList(
    const QString &topic, const QStringList &numbers, const QString &localId)
{
    QStringList digits;
    digits.reserve(numbers.size());
    for (const QString &number : numbers)
        digits.append(digitsOnly(number));
    return makeRequest<Account>(SmsListPrefix + QLatin1String("/create"),
        { { QLatin1String("topic"), topic }, { QLatin1String("numbers"), toArray(digits) },
            { QLatin1String("localId"), localId } });
}

Api::Reply<Empty> Api::editSmsList(
    const QString &account, const QString &topic, const QStringList &numbers)
{
    return makeRequest<Empty>(SmsListPrefix + QLatin1String("/edit"),
        { { QLatin1String("account"), account }, { QLatin1String("topic"), topic },
            { QLatin1String("numbers"), toArray(numbers) } });
}

Api::Reply<SmsLists> Api::getSmsLists(qint64 beforeTime, int limit, bool withNumbers)
{
    return makeRequest<SmsLists>(SmsListPrefix + QLatin1String("/get"),
        { { QLatin1String("beforeTime"), beforeTime }, { QLatin1String("limit"), limit },
            { QLatin1String("withNumbers"), withNumbers } });
}

Api::Reply<SmsLists> Api::getSmsListsByAccounts(const QStringList &accounts, bool withNumbers)
{
    return makeRequest<SmsLists>(SmsListPrefix + QLatin1String("/get"),
        { { QLatin1String("accounts"), toArray(accounts) },
            { QLatin1String("withNumbers"), withNumbers } });
}

Api::Reply<Empty> Api::removeSmsList(const QString &account)
{
    return makeRequest<Empty>(
        SmsListPrefix + QLatin1String("/remove"), { { QLatin1String("account"), account } });
}

Api::Reply<AccountSid> Api::sendSms(
    const QString &account, const QString &text, const QString &localId)
{
    return makeRequest<AccountSid>(SmsListPrefix + QLatin1String("/send"),
        { { QLatin1String("account"), account }, { QLatin1String("text"), text },
            { QLatin1String("localId"), localId } });
}

Api::Reply<AccountSid> Api::resendSms(
    const QString &account, const QString &sid, const QStringList &numbers)
{
    return makeRequest<AccountSid>(SmsListPrefix + QLatin1String("/resend"),
        { { QLatin1String("account"), account }, { QLatin1String("sid"), sid },
            { QLatin1String("numbers"), toArray(numbers) } });
}

Api::Reply<SmsListMessages> Api::getSmsListHistory(
    const QString &account, int limit, const QString &beforeSid)
{
    QJsonObject body { { QLatin1String("account"), account }, { QLatin1String("limit"), limit } };
    if (!beforeSid.isEmpty())
        body.insert(QLatin1String("beforeSid"), beforeSid);
    return makeRequest<SmsListMessages>(SmsListPrefix + QLatin1String("/history/get"), body);
}

Api::Reply<SmsListResults> Api::getSmsResults(const QString &account, const QString &sid)
{
    return makeRequest<SmsListResults>(SmsListPrefix + QLatin1String("/getResults"),
        { { QLatin1String("account"), account }, { QLatin1String("sid"), sid } });
}

// --- Registration, sign-on and search ----------------------------------------------------------

Api::Reply<Credentials> Api::registerDevice(const QString &login, const QString &password,
    const QString &deviceId, const QString &deviceName, const QString &os)
{
    QJsonObject body { { QLatin1String("deviceId"), deviceId } };
    if (!deviceName.isEmpty())
        body.insert(QLatin1String("deviceName"), deviceName);
    if (!os.isEmpty())
        body.insert(QLatin1String("os"), os);
    Request request;
    request.setPath(QStringLiteral("/register"));
    request.setBody(body);
    request.setCredentials(login + QLatin1Char(':') + password);
    return makeRequest<Credentials>(request);
}

QtPromise::QPromise<AuthConfiguration> Api::getAuthConfiguration()
{
    return makeAuthRequest<AuthConfiguration>(
        QStringLiteral("/sso/oidc/.well-known/openid-configuration"), {});
}

QtPromise::QPromise<AuthTokenResponse> Api::requestAuthToken(const QString &tokenUrl,
    const QString &grantType, const QString &clientId, const QString &deviceId, const QString &code,
    const QString &codeVerifier)
{
    return makeAuthRequest<AuthTokenResponse>(tokenUrl,
        { { QLatin1String("grant_type"), grantType }, { QLatin1String("client_id"), clientId },
            { QLatin1String("device_id"), deviceId }, { QLatin1String("code"), code },
            { QLatin1String("code_verifier"), codeVerifier } });
}

QtPromise::QPromise<AuthSipList> Api::getSipCredentials(const QString &authToken)
{
    // Encoded, so that "&", "+" or "#" in a token cannot change the query.
    return makeAuthRequest<AuthSipList>(
        QStringLiteral("/credentials/sip?auth_token=%1")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(authToken))),
        {});
}

Api::Reply<QList<ConversationSearchData>> Api::searchPublicChats(const QString &text)
{
    return makeRequest<QList<ConversationSearchData>>(
        QStringLiteral("/chat/public/search"), { { QLatin1String("text"), text } });
}

// --- Connection settings -----------------------------------------------------------------------

void Api::setApiUrl(const QString &url)
{
    m_dispatcher.setApiBaseUrl(url);
}

void Api::setAuthUrl(const QString &url)
{
    m_dispatcher.setAuthBaseUrl(url);
}

void Api::setCredentials(const QString &login, const QString &password)
{
    m_dispatcher.setCredentials(login, password);
}

void Api::setCredentials(const Credentials &credentials)
{
    m_dispatcher.setCredentials(credentials.account, credentials.hash);
}

void Api::clearCredentials()
{
    m_dispatcher.setCredentials(QString(), QString());
}

QString Api::basicAuthorization() const
{
    return QString::fromLatin1(m_dispatcher.credentialsAuthorization());
}

QString Api::basicAuthorizationFor(const QUrl &url) const
{
    return m_dispatcher.isApiHost(url) ? basicAuthorization() : QString();
}

void Api::setClientIdentitySource(const RequestDispatcher::ClientIdentitySource &source)
{
    m_dispatcher.setClientIdentitySource(source);
}

void Api::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_dispatcher.setNetworkAccessManager(manager);
}

void Api::setTransferTimeout(int milliseconds)
{
    m_dispatcher.setTransferTimeout(milliseconds);
}

// The result types the operations exist for.
#define CHATAPI_ENVELOPE_TYPE(T)                                                                   \
    template Api::Reply<T> Api::makeRequest<T>(const QString &, const QJsonObject &);              \
    template Api::Reply<T> Api::makeRequest<T>(const Request &);
#define CHATAPI_BARE_TYPE(T)                                                                       \
    template QtPromise::QPromise<T> Api::makeAuthRequest<T>(const QString &, const QJsonObject &);

CHATAPI_ENVELOPE_TYPE(BpmDictionary)
CHATAPI_ENVELOPE_TYPE(BpmExtendedTicket)
CHATAPI_ENVELOPE_TYPE(QList<BpmTicket>)
CHATAPI_ENVELOPE_TYPE(GlobalFeatureToggles)
CHATAPI_ENVELOPE_TYPE(QList<ConversationSearchData>)
CHATAPI_ENVELOPE_TYPE(CheckServiceResult)
CHATAPI_ENVELOPE_TYPE(Credentials)
CHATAPI_ENVELOPE_TYPE(Account)
CHATAPI_ENVELOPE_TYPE(AccountSid)
CHATAPI_ENVELOPE_TYPE(SmsLists)
CHATAPI_ENVELOPE_TYPE(SmsListMessages)
CHATAPI_ENVELOPE_TYPE(SmsListResults)
CHATAPI_ENVELOPE_TYPE(Empty)
CHATAPI_ENVELOPE_TYPE(AutoAttendantRules)
CHATAPI_ENVELOPE_TYPE(AutoAttendantSingleRule)
CHATAPI_ENVELOPE_TYPE(Melodies)
CHATAPI_ENVELOPE_TYPE(ResendGroups)
CHATAPI_BARE_TYPE(AuthConfiguration)
CHATAPI_BARE_TYPE(AuthSipList)
CHATAPI_BARE_TYPE(AuthTokenResponse)

} // namespace ChatApi
