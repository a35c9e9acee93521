/*
 * Checks both directions of the tracker's encryption against a fake service that holds the
 * matching keys: start-up bodies go from the service to DecryptStartupBody, and reports go from
 * ReportEncryptor to the service's decodeReport. Requests are built in memory and handed over
 * directly. Failures are expected as a false result with a readable text, compared exactly where
 * one cause is certain and loosely where OpenSSL words it. Each test builds its own server and
 * service, but OpenSSL's error queue belongs to the thread and is shared by them all.
 */
#include <QtTest/QtTest>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "kstracker/appmetrica/crypto.h"
#include "kstracker/appmetrica/reportencryptor.h"
#include "support/fakes/analyticsservice.h"
#include "support/httpserver.h"

using namespace ks::tracker::appmetrica;
using kstest::AnalyticsService;
using kstest::HttpServer;

namespace {

/// Base64 DER of a public key that is not RSA.
QString ecPublicKey()
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    unsigned char *der = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the buffer itself, so it must be released with
    // OPENSSL_free. The QByteArray makes its own copy first.
    const int length = i2d_PUBKEY(key, &der);
    const QByteArray bytes(reinterpret_cast<const char *>(der), length);
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    return QString::fromLatin1(bytes.toBase64());
}

// Wraps a report body as the request the service would have received, so it can be decoded without
// any network traffic.
HttpServer::Request reportRequest(const QByteArray &body)
{
    HttpServer::Request request;
    request.method = "POST";
    request.target = QStringLiteral("/report");
    request.body = body;
    return request;
}

} // namespace

/// Start-up answers are unpacked and reports packed as the service expects: checked against
/// the fake service, which holds the private key.
class TestCrypto : public QObject
{
    Q_OBJECT

private slots:
    void startupBodyIsDecrypted()
    {
        HttpServer server;
        AnalyticsService service(server);
        const QByteArray json = service.startupJson();
        QByteArray plain;
        QString error;
        QVERIFY2(DecryptStartupBody(
                     service.encryptStartupBody(json), service.startupKey(), plain, error),
            qPrintable(error));
        QCOMPARE(plain, json);
    }

    void startupBodyFailures_data()
    {
        // A size of 0 stands for a real body encrypted by the service, and an empty error for a
        // text that may vary.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("rightKey");
        QTest::addColumn<QString>("error");

        // The shortest body is a 16-byte IV plus one 16-byte AES block, 32 bytes in all; 31 is
        // just below that limit.
        QTest::newRow("31 bytes") << 31 << true << "startup encrypted body is too short";
        // 32 bytes pass the length check; one block cannot hold a gzip stream.
        QTest::newRow("32 bytes") << 32 << true << "startup gzip decompression failed";
        // A wrong key usually breaks the padding, but about once in 256 tries the padding looks
        // valid by chance and the gzip step fails instead. No single text can be expected.
        QTest::newRow("wrong key") << 0 << false << "";
        // 40 bytes leave 24 after the IV, which is one and a half AES blocks.
        QTest::newRow("not whole blocks") << 40 << true << "";
    }

    void startupBodyFailures()
    {
        QFETCH(int, size);
        QFETCH(bool, rightKey);
        QFETCH(QString, error);
        HttpServer server;
        AnalyticsService service(server);

        QByteArray body;
        // This body must decrypt properly, or the test would stop at the cipher and never reach
        // the gzip step.
        if (size == 32)
            body = encryptOneBlock(service.startupKey());
        else if (size > 0)
            body = QByteArray(size, '\x01');
        else
            body = service.encryptStartupBody(service.startupJson());
        // The wrong key also has 16 bytes, so it is its content that fails and not its length.
        const QByteArray key = rightKey ? service.startupKey() : QByteArray(16, 'Z');

        QByteArray plain;
        QString text;
        QVERIFY(!DecryptStartupBody(body, key, plain, text));
        if (!error.isEmpty())
            QCOMPARE(text, error);
        else
            QVERIFY2(text.contains(QLatin1String("bad decrypt")) ||
                    text.contains(QLatin1String("wrong final block length")) ||
                    text.contains(QLatin1String("gzip")),
                qPrintable(text));
    }

    void reportIsEncryptedForTheService()
    {
        HttpServer server;
        AnalyticsService service(server);
        const ReportEncryptor encryptor(service.publicKey());
        QVERIFY(encryptor.HasKey());
        // The size is in bytes: 128 means a 1024-bit RSA key. The same number marks where the RSA
        // part of a report ends.
        QCOMPARE(encryptor.KeySize(), 128);

        // An empty message is a valid report: the service finds no fields in it.
        QByteArray first;
        QByteArray second;
        QString error;
        // The explicit length of 2 keeps the zero byte, which would otherwise end the string.
        QVERIFY2(
            encryptor.EncryptReport(QByteArray("\x1a\x00", 2), first, error), qPrintable(error));
        QVERIFY(encryptor.EncryptReport(QByteArray("\x1a\x00", 2), second, error));
        QVERIFY(first.size() > 128);
        // Behind the RSA block the rest must be whole AES blocks.
        QCOMPARE((first.size() - 128) % 16, 0);
        // A fresh key and IV for every report.
        QVERIFY(first.left(128) != second.left(128));
        // Both reports carry the same message, so equal bytes here would mean that key and IV had
        // been reused.
        QVERIFY(first.mid(128) != second.mid(128));

        const AnalyticsService::Report report = service.decodeReport(reportRequest(first));
        QVERIFY2(report.error.isEmpty(), qPrintable(report.error));
        QCOMPARE(report.rsaBlockSize, 128);
        QCOMPARE(report.fields, QList<int> { 3 });
        QCOMPARE(report.sessions.size(), 1);

        // Another service's key pair cannot open it.
        HttpServer otherServer;
        // Each service has its own key pair, so this one must report an error for a body the first
        // one could read.
        AnalyticsService other(otherServer);
        QVERIFY(!other.decodeReport(reportRequest(first)).error.isEmpty());
    }

    void unusableKeysFailClearly_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << QString() << "report public key is missing";
        // The Base64 is valid but its content is not, so the failure comes from parsing; the next
        // row parses well and fails on the key type.
        QTest::newRow("not DER") << QString::fromLatin1(QByteArray("not a key").toBase64()) << "";
        QTest::newRow("not RSA") << ecPublicKey() << "report public key is not an RSA key";
    }

    void unusableKeysFailClearly()
    {
        QFETCH(QString, key);
        QFETCH(QString, error);
        // The constructor gives no error itself. HasKey tells that the key is unusable, and each
        // attempt to encrypt gives the reason and leaves the body empty.
        const ReportEncryptor encryptor(key);
        QVERIFY(!encryptor.HasKey());
        QByteArray body;
        QString text;
        QVERIFY(!encryptor.EncryptReport("report", body, text));
        QVERIFY(body.isEmpty());
        if (error.isEmpty())
            QVERIFY2(!text.isEmpty() && text != QLatin1String("unknown OpenSSL error"),
                qPrintable(text));
        else
            QCOMPARE(text, error);
    }

    void openSslErrorsAreJoined()
    {
        // Earlier tests on this thread may have left errors in the queue, which would spoil the
        // first comparison.
        ERR_clear_error();
        QCOMPARE(OpenSslErrorText(), QStringLiteral("unknown OpenSSL error"));
        ERR_put_error(ERR_LIB_EVP, 0, ERR_R_MALLOC_FAILURE, __FILE__, __LINE__);
        ERR_put_error(ERR_LIB_RSA, 0, ERR_R_PASSED_NULL_PARAMETER, __FILE__, __LINE__);
        const QString text = OpenSslErrorText();
        // Two queued errors give exactly one separator.
        QCOMPARE(text.count(QLatin1String("; ")), 1);
        QVERIFY(text.indexOf(QLatin1String("EVP")) <
            text.indexOf(QLatin1String("rsa"), 0, Qt::CaseInsensitive));
        // The queue is emptied.
        QCOMPARE(OpenSslErrorText(), QStringLiteral("unknown OpenSSL error"));
    }

private:
    /// IV and one AES block under `key` of 3 bytes that are no gzip stream.
    static QByteArray encryptOneBlock(const QByteArray &key)
    {
        const QByteArray iv(16, '\x07');
        EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
        // Three bytes are padded to one 16-byte block, written by the final call. With the IV in
        // front the result is 16 + 16 = 32 bytes, just enough to pass the length check.
        unsigned char out[32];
        int written = 0;
        int last = 0;
        EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr,
            reinterpret_cast<const unsigned char *>(key.constData()),
            reinterpret_cast<const unsigned char *>(iv.constData()));
        EVP_EncryptUpdate(
            context, out, &written, reinterpret_cast<const unsigned char *>("abc"), 3);
        EVP_EncryptFinal_ex(context, out + written, &last);
        EVP_CIPHER_CTX_free(context);
        return iv + QByteArray(reinterpret_cast<const char *>(out), written + last);
    }
};

// Nothing here needs a display, so a core application without GUI is enough.
QTEST_GUILESS_MAIN(TestCrypto)
#include "tst_crypto.moc"
