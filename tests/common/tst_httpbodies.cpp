// Request bodies, checked as the server receives them.
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include <memory>

#include "common/http/ihttprequest.h"
#include "common/http/ihttprequestdata.h"
#include "support/capturinglogger.h"
#include "support/httpserver.h"

using namespace common::http;
using kstest::HttpServer;
using Response = kstest::HttpServer::Response;
using FormPart = kstest::HttpServer::Request::FormPart;

// Lets a QVariant hold the pointer, which QTest::addColumn and QFETCH need to pass it from a data
// row to its test. The macro has to stand outside any namespace, hence the full type name.
Q_DECLARE_METATYPE(QSharedPointer<common::http::IHttpRequestData>)

class TestHttpBodies : public QObject
{
    Q_OBJECT

private:
    /// Sends the body and returns the request as the server saw it.
    HttpServer::Request deliver(const QSharedPointer<IHttpRequestData> &data,
        IHttpRequest::HTTPRequestMethod method = IHttpRequest::POST,
        const QString &pathAndQuery = QStringLiteral("/in"))
    {
        // The request belongs to this function and is destroyed when it returns; only the server's
        // copy of what arrived goes back to the caller.
        std::unique_ptr<IHttpRequest> request(CreateHttpRequest(&m_manager));
        request->SetUrl(m_server.url(pathAndQuery));
        request->SetData(data);
        // Set up before Send(), so that the reply cannot be missed.
        QSignalSpy done(request.get(), &IHttpRequest::replyFinished);
        // Makes value(0) below the request of this call and not one left by an earlier call or
        // test.
        m_server.clearRequests();
        // A refused send gives back an empty request, so the caller's check of the method or the
        // headers fails instead of waiting in vain.
        if (!request->Send(method))
            return {};
        // QVERIFY expands to a plain "return;", which does not compile in a function with a return
        // value, so it runs inside a void lambda. If it fails, the test is marked as failed but
        // the code below still runs.
        [&] { QVERIFY(done.wait()); }();
        return m_server.requests().value(0);
    }

    // These four live as long as the test object, so all tests share one server and one manager.
    // What must not carry over is cleared by hand: requests in deliver(), log lines in init().
    QNetworkAccessManager m_manager;
    HttpServer m_server;
    kstest::CapturingLogger m_log;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        m_server.setResponse("/in", Response(200));
        QVERIFY(m_dir.isValid());
    }

    // Keeps contains() from finding a message logged by an earlier test or data row.
    void init() { m_log.clear(); }

    void simpleBodiesArePosted_data()
    {
        QTest::addColumn<QSharedPointer<IHttpRequestData>>("data");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        // QJsonObject orders its keys, so "a" comes first in the expected body although "b" is
        // given first.
        QJsonObject object { { "b", 1 }, { "a", QJsonArray { "x", true } } };
        QTest::newRow("json object")
            << QSharedPointer<IHttpRequestData>(IHttpRequestSimpleData::CreateJsonData(object))
            << QByteArray("application/json") << QByteArray(R"({"a":["x",true],"b":1})");

        auto jsonMap = IHttpRequestDataMap::CreateJsonDataMap();
        jsonMap->SetValue("n", "5");
        jsonMap->SetValue("a", "first");
        // Replaces "first" instead of adding a second "a". The number-like "5" stays a quoted
        // string in the JSON.
        jsonMap->SetValue("a", "ы");
        QTest::newRow("json map") << QSharedPointer<IHttpRequestData>(jsonMap)
                                  << QByteArray("application/json")
                                  << QByteArray(R"({"a":"ы","n":"5"})");
        QTest::newRow("empty json map")
            << QSharedPointer<IHttpRequestData>(IHttpRequestDataMap::CreateJsonDataMap())
            << QByteArray("application/json") << QByteArray("{}");

        // Expected text, piece by piece: "&" becomes %26, so "1&2" turns into 1%262; the space
        // becomes %20 and not "+"; "ы" is sent as its UTF-8 bytes D1 8B; "~" stays as it is. Keys
        // come out sorted.
        auto form = IHttpRequestDataMap::CreateUrlencodedDataMap();
        form->SetValue("b", "x y");
        form->SetValue("a", "1&2");
        form->SetValue("c", "ы~");
        form->SetValue("gone", "soon");
        form->RemoveValue("gone");
        // Removing a key that was never set has no effect.
        form->RemoveValue("never there");
        QTest::newRow("url-encoded map") << QSharedPointer<IHttpRequestData>(form)
                                         << QByteArray("application/x-www-form-urlencoded")
                                         << QByteArray("a=1%262&b=x%20y&c=%D1%8B~");
        QTest::newRow("empty url-encoded map")
            << QSharedPointer<IHttpRequestData>(IHttpRequestDataMap::CreateUrlencodedDataMap())
            << QByteArray("application/x-www-form-urlencoded") << QByteArray();
    }

    void simpleBodiesArePosted()
    {
        QFETCH(QSharedPointer<IHttpRequestData>, data);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        // GetData() is not reached through the base type the column holds, hence the cast. A new
        // row must hold an IHttpRequestSimpleData too, or the cast gives null. Checking the text
        // before it is sent tells a badly built body from a badly sent one.
        QCOMPARE(data.dynamicCast<IHttpRequestSimpleData>()->GetData(), body);
        const HttpServer::Request seen = deliver(data);
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.header("Content-Type"), contentType);
        QCOMPARE(seen.body, body);
    }

    void mapLookups()
    {
        auto map = IHttpRequestDataMap::CreateJsonDataMap();
        map->SetValue("Key", "1");
        QCOMPARE(map->GetValue("Key"), QStringLiteral("1"));
        QCOMPARE(map->GetValue("key"), QString()); // keys are case-sensitive
        // QCOMPARE treats null and empty strings as equal, so this fixes only that an absent key
        // reads as empty.
        QCOMPARE(map->GetValue("absent"), QString());
    }

    void postWithoutBodySendsNothing()
    {
        // The empty braces make a null data pointer; the POST must go out all the same.
        const HttpServer::Request seen = deliver({});
        QCOMPARE(seen.method, QByteArray("POST"));
        QVERIFY(seen.body.isEmpty());
        QVERIFY(!seen.header("Content-Type").startsWith("application/json"));
    }

    void getSendsTheUrlencodedMapAsQuery_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("withPairs");
        QTest::addColumn<QString>("target");
        // Pairs are appended to the URL's own query with "&", and that query is kept to the
        // letter: %2F is not decoded. An empty map adds neither "?" nor "&".
        QTest::newRow("pairs") << "/in" << true << "/in?a=1%262&b=x%20y";
        QTest::newRow("kept query") << "/in?k=v%2Fw" << true << "/in?k=v%2Fw&a=1%262&b=x%20y";
        QTest::newRow("empty map") << "/in" << false << "/in";
        QTest::newRow("empty map, kept query") << "/in?k=v" << false << "/in?k=v";
    }

    void getSendsTheUrlencodedMapAsQuery()
    {
        QFETCH(QString, url);
        QFETCH(bool, withPairs);
        QFETCH(QString, target);
        auto form = IHttpRequestDataMap::CreateUrlencodedDataMap();
        if (withPairs) {
            form->SetValue("b", "x y");
            form->SetValue("a", "1&2");
        }
        const HttpServer::Request seen = deliver(form, IHttpRequest::GET, url);
        QCOMPARE(seen.method, QByteArray("GET"));
        QCOMPARE(seen.target, target);
        QVERIFY(seen.body.isEmpty());
    }

    void getRefusesOtherBodies()
    {
        std::unique_ptr<IHttpRequest> request(CreateHttpRequest(&m_manager));
        request->SetUrl(m_server.url("/in"));
        request->SetData(IHttpRequestSimpleData::CreateJsonData({ { "a", 1 } }));
        // Called directly and not through deliver(), because the refusal itself is what is
        // checked: a JSON body cannot be turned into a query.
        QVERIFY(!request->Get());
        QVERIFY(m_log.contains("Invalid request parameters type"));
    }

    void multipartCarriesTextAndFiles()
    {
        const QString path = m_dir.filePath(QStringLiteral("отчёт.zip"));
        // The length is given because the bytes include a zero, at which a plain C string would
        // end. The tail, a line break and two dashes, looks like the start of a multipart
        // boundary, so a body cut at the wrong place shows up.
        const QByteArray bytes("PK\x03\x04\x00\xff\r\n--", 10);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed so that the bytes are on disk before the part reads them.
        file.close();

        auto multipart = IHttpRequestMultiPartData::CreateMultiPartFormData();
        multipart->AddPart(IHttpRequestPartData::CreateTextPartFormData("comment", "привет"));
        multipart->AddPart(IHttpRequestPartData::CreateFilePartFormData("report", path));
        const HttpServer::Request seen = deliver(multipart);

        QVERIFY(seen.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QList<FormPart> parts = seen.formParts();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].name, QByteArray("comment"));
        QVERIFY(!parts[0].hasFileName);
        QCOMPARE(parts[0].header("Content-Type"), QByteArray("text/plain; charset=UTF-8"));
        QCOMPARE(parts[0].body, QStringLiteral("привет").toUtf8());
        QCOMPARE(parts[1].name, QByteArray("report"));
        QCOMPARE(parts[1].fileName, QStringLiteral("отчёт.zip").toUtf8());
        // Shows that this part's headers were parsed at all; otherwise the missing Content-Type
        // checked next would prove nothing.
        QVERIFY(!parts[1].headers.isEmpty());
        QVERIFY(parts[1].header("Content-Type").isEmpty());
        QCOMPARE(parts[1].body, bytes);
    }

    // Sent raw, the quote would end the name, "filename=" would become a parameter of its own and
    // the line break would start a new header. Only the quote, CR and LF are replaced, by %22, %0D
    // and %0A; the semicolon, colon and spaces stay.
    void namesCannotBreakOutOfTheirQuotes()
    {
        const QString path = m_dir.filePath(QStringLiteral("q\"uote.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("data");
        file.close();

        auto multipart = IHttpRequestMultiPartData::CreateMultiPartFormData();
        multipart->AddPart(IHttpRequestPartData::CreateTextPartFormData(
            "a\"; filename=\"evil\r\nX-Injected: 1", "text"));
        multipart->AddPart(IHttpRequestPartData::CreateFilePartFormData("f\"ile", path));
        const QList<FormPart> parts = deliver(multipart).formParts();

        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].name, QByteArray("a%22; filename=%22evil%0D%0AX-Injected: 1"));
        QVERIFY(!parts[0].hasFileName);
        QVERIFY(parts[0].header("X-Injected").isEmpty());
        QCOMPARE(parts[0].body, QByteArray("text"));
        QCOMPARE(parts[1].name, QByteArray("f%22ile"));
        QCOMPARE(parts[1].fileName, QByteArray("q%22uote.txt"));
    }

    void multipartWithoutPartsIsStillSent()
    {
        auto multipart = IHttpRequestMultiPartData::CreateMultiPartFormData();
        // The caller owns what MultiPart() returns. This object serves only the null check;
        // deliver() leads to another one being built.
        std::unique_ptr<QHttpMultiPart> built(multipart->MultiPart());
        QVERIFY(built);
        const HttpServer::Request seen = deliver(multipart);
        QVERIFY(seen.header("Content-Type").startsWith("multipart/form-data"));
        QVERIFY(seen.formParts().isEmpty());
    }

    void missingFileFailsUntilItExists()
    {
        const QString path = m_dir.filePath(QStringLiteral("later.log"));
        auto multipart = IHttpRequestMultiPartData::CreateMultiPartFormData();
        multipart->AddPart(IHttpRequestPartData::CreateTextPartFormData("first", "1"));
        multipart->AddPart(IHttpRequestPartData::CreateFilePartFormData("log", path));
        // One part that cannot be built makes the whole result null, even though the text part
        // before it is fine.
        QVERIFY(!multipart->MultiPart());

        std::unique_ptr<IHttpRequest> request(CreateHttpRequest(&m_manager));
        request->SetUrl(m_server.url("/in"));
        request->SetData(multipart);
        QVERIFY(!request->Post());
        // Two messages are expected: the first names the file, the second says that the multipart
        // failed because of it.
        QVERIFY(m_log.contains(QStringLiteral("Failed to open file '%1'").arg(path)));
        QVERIFY(m_log.contains("Failed to append part to multipart"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("now here");
        file.close();
        // Every send builds the multipart afresh, so the same body works now.
        const QList<FormPart> parts = deliver(multipart).formParts();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[1].body, QByteArray("now here"));
    }
};

QTEST_GUILESS_MAIN(TestHttpBodies)
#include "tst_httpbodies.moc"
