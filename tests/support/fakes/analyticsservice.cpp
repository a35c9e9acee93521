/*
 * Plays an analytics server on top of an HttpServer: it answers startup requests with an encrypted
 * configuration and decodes the reports sent to the path which that configuration announces. A
 * report is opened layer by layer, from RSA to AES, gzip and protocol-buffer fields, down to
 * sessions and events, and the first layer that fails leaves its reason in the report's error.
 * setIdentity() ties the two halves together, since the report route follows from the host it
 * sets. Reports are decoded as they arrive, stored, and then announced by a signal.
 */
#include "support/fakes/analyticsservice.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRandomGenerator>
#include <QtCore/QUrl>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "common/tools/qcompressor.h"
#include "support/fakes/protofields.h"

namespace kstest {

namespace {

// The AES block size in bytes. An AES-128 key and a CBC initialization vector have the same
// length, so this sizes all three.
constexpr int kBlock = 16;

QList<int> fieldsOf(const ProtoFields &fields)
{
    return fields.numbers();
}

// AES-128 in CBC mode with OpenSSL's default padding. Padding adds 1 to 16 bytes, hence the spare
// block: 32 bytes of input encrypt to 48. `key` and `iv` must hold at least 16 bytes each, since
// only their pointers are passed on. Any failure, wrong padding on decryption included, gives an
// empty array.
QByteArray aes(bool encrypt, const QByteArray &input, const QByteArray &key, const QByteArray &iv)
{
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    QByteArray out(input.size() + kBlock, Qt::Uninitialized);
    auto *buffer = reinterpret_cast<unsigned char *>(out.data());
    int written = 0;
    int last = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(input.constData());
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    const bool ok =
        EVP_CipherInit_ex(context, EVP_aes_128_cbc(), nullptr, k, v, encrypt ? 1 : 0) == 1 &&
        EVP_CipherUpdate(context, buffer, &written, in, int(input.size())) == 1 &&
        EVP_CipherFinal_ex(context, buffer + written, &last) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        return {};
    // The final call writes behind what the update wrote, so the real length is the sum of both.
    out.truncate(written + last);
    return out;
}

// Data that does not parse gives a default event, which parseSession() still appends, so the event
// count matches what was sent.
AnalyticsService::Event parseEvent(const QByteArray &data)
{
    ProtoFields fields;
    AnalyticsService::Event event;
    if (!ProtoFields::parse(data, fields))
        return event;
    event.fields = fieldsOf(fields);
    event.numberInSession = fields.integer(1);
    event.time = fields.integer(2);
    event.type = quint32(fields.integer(3));
    event.name = fields.text(4);
    event.value = fields.bytes(5);
    event.globalNumber = fields.integer(16);
    event.numberOfType = fields.integer(17);
    return event;
}

// Field 2 holds the session's description, whose own field 1 holds the start time, and field 3
// repeats once for each event. A nested message that does not parse leaves its members at their
// defaults while the rest is still read.
AnalyticsService::Session parseSession(const QByteArray &data)
{
    ProtoFields fields;
    AnalyticsService::Session session;
    if (!ProtoFields::parse(data, fields))
        return session;
    session.fields = fieldsOf(fields);
    session.id = fields.integer(1);
    ProtoFields description;
    if (ProtoFields::parse(fields.bytes(2), description)) {
        session.descriptionFields = fieldsOf(description);
        ProtoFields time;
        if (ProtoFields::parse(description.bytes(1), time)) {
            session.startTimestamp = time.integer(1);
            session.timeZone = time.signedInteger(2);
        }
        session.locale = description.text(2);
        // Read only when present, so an absent field keeps the member's default instead of looking
        // like a value that was sent.
        if (description.has(5))
            session.sessionType = int(description.integer(5));
    }
    for (const QByteArray &event : fields.repeated(3))
        session.events.append(parseEvent(event));
    return session;
}

AnalyticsService::RequestParameters parseParameters(const QByteArray &data)
{
    ProtoFields fields;
    AnalyticsService::RequestParameters parameters;
    if (!ProtoFields::parse(data, fields))
        return parameters;
    // The field numbers are kept beside the decoded values, so a test can also check which fields
    // were sent.
    parameters.fields = fieldsOf(fields);
    parameters.uuid = fields.text(1);
    parameters.deviceId = fields.text(2);
    parameters.appVersionName = fields.text(4);
    parameters.osVersion = fields.text(10);
    parameters.locale = fields.text(15);
    parameters.isRooted = fields.integer(17) != 0;
    parameters.appBuildNumber = fields.integer(18);
    parameters.apiKey128 = fields.text(24);
    return parameters;
}

} // namespace

// Owns the RSA pair whose public half clients encrypt to and whose private half opens their
// reports.
struct AnalyticsService::Keys
{
    ~Keys() { EVP_PKEY_free(pair); }
    EVP_PKEY *pair = nullptr;
    QByteArray publicDer;
};

QJsonObject AnalyticsService::Event::json() const
{
    return QJsonDocument::fromJson(value).object();
}

// Reads the event's value as a message whose field 1 repeats for each attribute. An attribute that
// does not parse is left out, so positions in the result can shift against those sent.
QList<AnalyticsService::ProfileAttribute> AnalyticsService::Event::profile() const
{
    QList<ProfileAttribute> attributes;
    ProtoFields profile;
    if (!ProtoFields::parse(value, profile))
        return attributes;
    for (const QByteArray &data : profile.repeated(1)) {
        ProtoFields fields;
        ProfileAttribute attribute;
        if (!ProtoFields::parse(data, fields))
            continue;
        attribute.fields = fieldsOf(fields);
        attribute.name = fields.bytes(1);
        if (fields.has(2))
            attribute.type = int(fields.integer(2));
        ProtoFields meta;
        if (ProtoFields::parse(fields.bytes(3), meta)) {
            attribute.metaInfoFields = fieldsOf(meta);
            attribute.setIfUndefined = meta.integer(1) != 0;
            attribute.reset = meta.integer(2) != 0;
        }
        ProtoFields value;
        if (ProtoFields::parse(fields.bytes(4), value)) {
            attribute.valueFields = fieldsOf(value);
            attribute.stringValue = value.bytes(1);
        }
        attributes.append(attribute);
    }
    return attributes;
}

// The first match wins when a key is repeated. A missing key gives a null string, which isEmpty()
// does not tell apart from an empty value.
QString AnalyticsService::Report::queryValue(const QString &key) const
{
    for (const auto &item : query) {
        if (item.first == key)
            return item.second;
    }
    return {};
}

QList<AnalyticsService::Event> AnalyticsService::Report::events() const
{
    QList<Event> all;
    for (const Session &session : sessions)
        all += session.events;
    return all;
}

AnalyticsService::AnalyticsService(HttpServer &server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_keys(std::make_unique<Keys>())
{
    // 1024 bits make the RSA block at the head of a report 128 bytes long. PKCS#1 padding takes at
    // least 11 of them, which leaves ample room for the 32 bytes of key and IV.
    m_keys->pair = EVP_RSA_gen(1024);
    if (!m_keys->pair)
        qFatal("AnalyticsService: RSA key generation failed");
    unsigned char *der = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the buffer itself, so the bytes are copied and
    // the buffer is released with OPENSSL_free.
    const int length = i2d_PUBKEY(m_keys->pair, &der);
    if (length <= 0)
        qFatal("AnalyticsService: public key export failed");
    m_keys->publicDer = QByteArray(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);

    // Sixteen random letters from A to Z: the length of an AES-128 key, and printable.
    for (int i = 0; i < kBlock; ++i)
        m_startupKey.append(char('A' + QRandomGenerator::global()->bounded(26)));

    // The identity comes first because the report route is derived from it. No report responses
    // are stored yet, so setIdentity() leaves that route to the next call.
    setIdentity(DefaultDeviceId, server.url(QStringLiteral("/")).toString());
    setReportResponses({ HttpServer::Response(200, "{}") });
    connect(&server, &HttpServer::requestReceived, this, &AnalyticsService::onRequest);
}

// Defaulted here, where Keys is a complete type, because the unique_ptr has to delete it.
AnalyticsService::~AnalyticsService() = default;

QString AnalyticsService::startupHost() const
{
    return m_server.url(QStringLiteral("/")).toString(QUrl::StripTrailingSlash);
}

QString AnalyticsService::publicKey() const
{
    return QString::fromLatin1(m_keys->publicDer.toBase64());
}

// Replaces any scripted startup responses with one encrypted answer for the new identity. Report
// responses already set are scripted again when the path changes, so a test need not repeat them.
void AnalyticsService::setIdentity(const QString &deviceId, const QString &reportHost)
{
    // Taken before m_reportHost changes, or the comparison below would never see a difference.
    const QString oldPath = reportPath();
    m_deviceId = deviceId;
    m_reportHost = reportHost;
    setStartupResponses({ startupAnswer(true) });
    if (!m_reportResponses.isEmpty() && oldPath != reportPath())
        setReportResponses(m_reportResponses);
}

// Avoids a doubled slash: a host path of "/" gives "/report", and so does an empty one, while
// "/v2" gives "/v2/report".
QString AnalyticsService::reportPath() const
{
    const QString path = QUrl(m_reportHost).path();
    return path.endsWith(QLatin1Char('/')) ? path + QLatin1String("report")
                                           : path + QLatin1String("/report");
}

QByteArray AnalyticsService::startupJson() const
{
    const QJsonObject answer {
        { QStringLiteral("device_id"), QJsonObject { { QStringLiteral("value"), m_deviceId } } },
        { QStringLiteral("query_hosts"),
            QJsonObject { { QStringLiteral("list"),
                QJsonObject { { QStringLiteral("report"),
                    QJsonObject {
                        { QStringLiteral("urls"), QJsonArray { m_reportHost } } } } } } } },
        { QStringLiteral("locale"),
            QJsonObject { { QStringLiteral("country"), QStringLiteral("RU") } } },
    };
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// The encrypted form is marked by its Content-Encoding header; the plain one goes out as ordinary
// JSON.
HttpServer::Response AnalyticsService::startupAnswer(bool encrypted) const
{
    if (!encrypted)
        return HttpServer::Response::json(startupJson());
    return HttpServer::Response(200, encryptStartupBody(startupJson()))
        .header("Content-Type", "application/octet-stream")
        .header("Content-Encoding", "encrypted");
}

// The body is the IV followed by the ciphertext, because the receiver needs the IV to decrypt.
// Compression comes first, as encrypted bytes hardly compress. With a new IV on each call, the
// same text gives different bytes, so tests cannot compare bodies.
QByteArray AnalyticsService::encryptStartupBody(const QByteArray &plain) const
{
    QByteArray compressed;
    tools::QCompressor::gzipCompress(plain, compressed);
    QByteArray iv(kBlock, Qt::Uninitialized);
    RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), kBlock);
    return iv + aes(true, compressed, m_startupKey, iv);
}

void AnalyticsService::setStartupResponses(const QList<HttpServer::Response> &responses)
{
    m_server.setResponses(StartupPath, responses);
}

void AnalyticsService::setReportResponses(const QList<HttpServer::Response> &responses)
{
    // Remembered so that setIdentity() can move the list to a new path.
    m_reportResponses = responses;
    m_server.setResponses(reportPath(), responses);
}

QList<HttpServer::Request> AnalyticsService::startupRequests() const
{
    return m_server.requests(StartupPath);
}

// Drops the decoded reports together with the server's request log, so the two stay in step; this
// leaves the stored responses alone.
void AnalyticsService::clear()
{
    m_reports.clear();
    m_server.clearRequests();
}

// Splits before decoding, so an escaped separator stays inside its value: "a=b%3Dc" gives "a" and
// "b=c". Only the first "=" divides a pair, a pair without one gets an empty value, and repeated
// keys are kept in order.
AnalyticsService::QueryItems AnalyticsService::queryItems(const HttpServer::Request &request)
{
    QueryItems items;
    const QString query = request.query();
    if (query.isEmpty())
        return items;
    for (const QString &pair : query.split(QLatin1Char('&'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = equals < 0 ? pair : pair.left(equals);
        const QString value = equals < 0 ? QString() : pair.mid(equals + 1);
        items.append({ QUrl::fromPercentEncoding(key.toLatin1()),
            QUrl::fromPercentEncoding(value.toLatin1()) });
    }
    return items;
}

AnalyticsService::Report AnalyticsService::decodeReport(const HttpServer::Request &request) const
{
    Report report;
    report.request = request;
    report.query = queryItems(request);

    const int keySize = EVP_PKEY_get_size(m_keys->pair);
    // The sizes are recorded before the check, so a refused body shows them too. With a 128-byte
    // key, 100 bytes give 100 and 0 and are refused, 168 leave 40, which is no multiple of 16, and
    // 176 leave 48 and pass.
    report.rsaBlockSize = qMin(keySize, int(request.body.size()));
    report.cipherSize = int(request.body.size()) - report.rsaBlockSize;
    if (request.body.size() <= keySize || report.cipherSize % kBlock != 0) {
        report.error = QStringLiteral("body is not an RSA block followed by AES blocks");
        return report;
    }

    EVP_PKEY_CTX *context = EVP_PKEY_CTX_new(m_keys->pair, nullptr);
    QByteArray secret(keySize, Qt::Uninitialized);
    // Goes in as the room in the buffer and comes back as the decrypted length, which has to be
    // 32: the key in the first 16 bytes, the IV in the next 16.
    size_t secretSize = size_t(secret.size());
    const bool opened = EVP_PKEY_decrypt_init(context) > 0 &&
        EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) > 0 &&
        EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char *>(secret.data()), &secretSize,
            reinterpret_cast<const unsigned char *>(request.body.constData()), size_t(keySize)) > 0;
    EVP_PKEY_CTX_free(context);
    // A failed decryption leaves entries in the thread's OpenSSL error queue, where later OpenSSL
    // calls could take them for their own.
    ERR_clear_error();
    if (!opened || secretSize != 2 * kBlock) {
        report.error = QStringLiteral("RSA block does not hold a 32-byte key and IV");
        return report;
    }
    const QByteArray compressed =
        aes(false, request.body.mid(keySize), secret.left(kBlock), secret.mid(kBlock, kBlock));
    QByteArray serialized;
    // An empty result stands for a failed decryption, so both failures share one message.
    if (compressed.isEmpty() || !tools::QCompressor::gzipDecompress(compressed, serialized)) {
        report.error = QStringLiteral("payload is not AES-encrypted gzip");
        return report;
    }

    ProtoFields message;
    if (!ProtoFields::parse(serialized, message)) {
        report.error = QStringLiteral("payload is not a protocol-buffer message");
        return report;
    }
    report.fields = fieldsOf(message);
    for (const QByteArray &session : message.repeated(3))
        report.sessions.append(parseSession(session));
    report.parameters = parseParameters(message.bytes(4));
    for (const QByteArray &fingerprint : message.repeated(11))
        report.fingerprints.append(QString::fromUtf8(fingerprint));
    return report;
}

void AnalyticsService::onRequest(const HttpServer::Request &request)
{
    // The path is worked out anew for each request, so a change of identity takes effect at once.
    // Startup and other requests are passed over.
    if (request.path() != reportPath())
        return;
    // A report that failed to decode is stored and announced as well, with its error set. Storing
    // comes first, so a slot already finds it in the list.
    m_reports.append(decodeReport(request));
    emit reportReceived(m_reports.last());
}

} // namespace kstest
