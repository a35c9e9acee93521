/*
 * Runs a Client against a local HTTP server and judges it by the Authorization headers that
 * arrive, by its readyChanged signals and by the events its subscribers see. A fake environment
 * stands in for the application: a test puts a session into it and then fires initialized() or
 * unregistered(), and the client reacts to that signal rather than to the stored session. The
 * fixtures are built anew around each test, so the request counts start from nothing. Replies come
 * through the event loop, so checks on them wait for a condition instead of reading at once.
 */
#include <QtCore/QSysInfo>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkReply>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

#include "fakeapienvironment.h"
#include "support/fakes/webapiservice.h"
#include "webapi/apiclient/api.h"
#include "webapi/apiclient/client.h"
#include "webapi/apievents/events.h"
#include "webapi/apitransfer/downloader.h"
#include "webapi/apitransfer/uploader.h"
#include "webapitesting.h"

using namespace ChatApi;
using kstest::HttpServer;
using kstest::WebApiService;
using webapitest::FakeApiEnvironment;
using Response = kstest::HttpServer::Response;

namespace clienttest {

// The expected value comes from the dispatcher's own static function, so these tests show whose
// credentials were sent, not that the encoding is right. Base64 text is ASCII, so reading it as
// Latin-1 loses nothing.
QString basic(const QString &user, const QString &password)
{
    return QString::fromLatin1(RequestDispatcher::basicAuthorization(user, password));
}

} // namespace clienttest

using clienttest::basic;

class TestClient : public QObject
{
    Q_OBJECT

private:
    // The service keeps to this server and the environment is given a raw pointer to the manager,
    // so both must be released before what they use.
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<WebApiService> m_service;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::unique_ptr<FakeApiEnvironment> m_environment;
    std::unique_ptr<QTemporaryDir> m_files;

    // Both addresses in the session are the test server's, so that one server sees the endpoints
    // and the transfers. It reads m_server, which must therefore exist before the call.
    FakeApiEnvironment::Session signedIn() const
    {
        const QString url = m_server->url().toString();
        return { WebApiService::Account, WebApiService::Hash, url, url };
    }

    // The cast lets the count be compared with plain int literals, since QCOMPARE wants the same
    // type on both sides.
    int requestsTo(const QString &path) const { return int(m_server->requests(path).size()); }

    /// The Authorization of the last request to `path`, once one has arrived.
    QString lastAuthorization(const QString &path, int count = 1) const
    {
        // A timeout gives a placeholder text instead of a failure here, so the caller's comparison
        // of the whole list shows which part sent nothing. The wait is for at least `count`
        // requests and ends at once if an earlier one is already recorded.
        if (!QTest::qWaitFor([&] { return requestsTo(path) >= count; }, 15000))
            return QStringLiteral("<no request>");
        return QString::fromLatin1(m_server->requests(path).last().header("Authorization"));
    }

    /// What the client's three parts send: the endpoints, a download and an upload.
    QStringList authorizationsSent(Client &client)
    {
        // The promise is dropped on purpose: what counts is the header that went out, not the
        // answer.
        client.api()->getMelodies();
        client.downloader()->setDownloadFolder(m_files->path());
        client.downloader()->download(QStringLiteral("9007"));
        const QString upload = m_files->filePath(QStringLiteral("greeting.wav"));
        // The upload reads a real file, so it has to be written before upload() is called. It
        // lives in the temporary folder and goes away with it.
        webapitest::writeFile(upload, WebApiService::audioFile());
        client.uploader()->upload(upload, QString());
        // The order is endpoints, download, upload, and callers that expect different credentials
        // for the parts rely on it. With the default count of 1, call this once per test, before
        // anything else has reached these paths; otherwise an older header may be returned.
        return { lastAuthorization(QStringLiteral("/product/getMelodies")),
            lastAuthorization(WebApiService::filePath()),
            lastAuthorization(WebApiService::uploadPath()) };
    }

private slots:
    // The order matters: the service is built on the server, and signedIn() asks the server for
    // its address while the environment is being made.
    void init()
    {
        m_server = std::make_unique<HttpServer>();
        m_service = std::make_unique<WebApiService>(*m_server);
        m_service->install();
        m_manager = std::make_unique<QNetworkAccessManager>();
        m_environment = std::make_unique<FakeApiEnvironment>(m_manager.get(), signedIn());
        m_files = std::make_unique<QTemporaryDir>();
    }

    // Users go before what they use: the environment before its manager, the service before its
    // server. A test may already have destroyed the environment, and resetting an empty pointer
    // does nothing.
    void cleanup()
    {
        m_environment.reset();
        m_manager.reset();
        m_service.reset();
        m_server.reset();
        m_files.reset();
    }

    // --- Session ------------------------------------------------------------------------------

    void aClientOfASignedInSessionStartsReady()
    {
        Client client(m_environment.get());
        QVERIFY(client.isReady());
        QVERIFY(client.property("ready").toBool());
        QSignalSpy ready(&client, &Client::readyChanged);
        // Neither a direct update nor the environment's signal may report readiness again while
        // the session is the same: the signal tells of a change, not of a refresh.
        client.updateSession();
        m_environment->initialized();
        QCOMPARE(ready.size(), 0);
    }

    void theSessionReachesTheEndpointsAndTheTransfers()
    {
        // The identity is set apart from the session and ends up in headers of its own, checked
        // below on the endpoint request.
        m_environment->setIdentity(QStringLiteral("KavroSolvek/2.1.0.7"), QStringLiteral("P-100"));
        Client client(m_environment.get());
        const QString expected = basic(WebApiService::Account, WebApiService::Hash);
        QCOMPARE(authorizationsSent(client), QStringList(3, expected));
        const auto request = m_server->requests(QStringLiteral("/product/getMelodies")).first();
        QCOMPARE(request.header("User-Agent"), QByteArray("KavroSolvek/2.1.0.7"));
        QCOMPARE(request.header("X-Product-ID"), QByteArray("P-100"));
    }

    // The addresses stay valid in these rows, so a missing account or hash is the one reason for
    // not being ready.
    void anIncompleteSessionIsNotReadyYetStored_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("hash");
        QTest::newRow("no account") << QString() << WebApiService::Hash;
        QTest::newRow("no hash") << WebApiService::Account << QString();
        QTest::newRow("neither") << QString() << QString();
    }

    void anIncompleteSessionIsNotReadyYetStored()
    {
        QFETCH(QString, account);
        QFETCH(QString, hash);
        Client client(m_environment.get());
        QSignalSpy ready(&client, &Client::readyChanged);
        const QString url = m_server->url().toString();
        // The client was built on the complete session from init(), so it goes from ready to not
        // ready, which gives exactly one signal carrying false.
        m_environment->setSession({ account, hash, url, url });
        m_environment->initialized();
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.first().first().toBool(), false);
        QVERIFY(!client.isReady());
        // Not being ready does not stop requests. In the row without a hash, the three parts still
        // send the account with an empty password.
        QCOMPARE(authorizationsSent(client), QStringList(3, basic(account, hash)));
    }

    void signingInMakesReadyOnce()
    {
        m_environment->setSession({});
        Client client(m_environment.get());
        QVERIFY(!client.isReady());
        QSignalSpy ready(&client, &Client::readyChanged);
        m_environment->setSession(signedIn());
        m_environment->initialized();
        // The second initialized() brings the same session, so the count below stays at 1.
        m_environment->initialized();
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.first().first().toBool(), true);
        QCOMPARE(authorizationsSent(client),
            QStringList(3, basic(WebApiService::Account, WebApiService::Hash)));
    }

    // Unlike a session that lacks just its account or hash, an empty one also takes the address
    // away, so the call is rejected without a request reaching the server.
    void anEmptySessionClearsTheAddresses()
    {
        Client client(m_environment.get());
        m_environment->setSession({});
        m_environment->initialized();
        const auto melodies = webapitest::settle(client.api()->getMelodies());
        QVERIFY(melodies.rejected);
        QCOMPARE(requestsTo(QStringLiteral("/product/getMelodies")), 0);
    }

    void signingOutMakesNotReadyOnceAndForgetsTheEndpointsCredentials()
    {
        Client client(m_environment.get());
        QSignalSpy ready(&client, &Client::readyChanged);
        m_environment->unregistered();
        // Signing out twice must report the change once, since the client is already not ready the
        // second time.
        m_environment->unregistered();
        QCOMPARE(ready.size(), 1);
        QCOMPARE(ready.first().first().toBool(), false);
        // The transfers keep the last session's credentials until the next update.
        const QString session = basic(WebApiService::Account, WebApiService::Hash);
        // The endpoints keep their address after signing out, so their request still arrives, with
        // the header made from an empty user and an empty password. Compare the empty session
        // above, after which nothing is sent.
        QCOMPARE(authorizationsSent(client),
            (QStringList { basic(QString(), QString()), session, session }));
    }

    // --- Device registration ------------------------------------------------------------------

    void registrationTakesTheReturnedCredentials_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("authorization");
        QTest::newRow("account and hash")
            << QJsonValue(webapitest::J("{'account': 'u-77-desk', 'hash': 'h77'}")) << true
            << basic(QStringLiteral("u-77-desk"), QStringLiteral("h77"));
        QTest::newRow("no hash") << QJsonValue(webapitest::J("{'account': 'u-77-desk'}")) << false
                                 << basic(QStringLiteral("u-77-desk"), QString());
        // A reply without data still counts as an answer: both credentials become empty, and the
        // client stays not ready.
        QTest::newRow("no data") << QJsonValue() << false << basic(QString(), QString());
    }

    void registrationTakesTheReturnedCredentials()
    {
        QFETCH(QJsonValue, data);
        QFETCH(bool, ready);
        QFETCH(QString, authorization);
        m_environment->setSession({});
        Client client(m_environment.get());
        // The empty session leaves the endpoints without an address, so it is given by hand;
        // otherwise the registration would have nowhere to go.
        client.api()->setApiUrl(m_server->url().toString());
        // Known old values make the row without data meaningful: the empty credentials expected
        // there must have replaced these, not merely been there from the start.
        client.api()->setCredentials(QStringLiteral("before"), QStringLiteral("before"));
        m_server->setResponse(
            QStringLiteral("/register"), Response::json(WebApiService::envelope(data)));
        QSignalSpy readySpy(&client, &Client::readyChanged);

        // The colon in the password checks that the pair is joined as it is, and the Cyrillic name
        // that the JSON body keeps text beyond ASCII.
        client.registerDevice(QStringLiteral("anna"), QStringLiteral("pa:ss"),
            QStringLiteral("dev-1"), QStringLiteral("Рабочий ноутбук"));
        QTRY_COMPARE(client.api()->basicAuthorization(), authorization);
        QCOMPARE(client.isReady(), ready);
        // The client starts not ready, so a row that ends not ready has no change to report: 1
        // signal for the complete pair, 0 for the other two rows.
        QCOMPARE(readySpy.size(), ready ? 1 : 0);

        const auto request = m_server->requests(QStringLiteral("/register")).first();
        // The registration itself is authorised by the user name and password passed in, not by
        // the credentials the endpoints held before it.
        QCOMPARE(QString::fromLatin1(request.header("Authorization")),
            basic(QStringLiteral("anna"), QStringLiteral("pa:ss")));
        const QJsonObject body = webapitest::jsonOf(request.body);
        QCOMPARE(body.value("deviceName").toString(), QStringLiteral("Рабочий ноутбук"));
        QCOMPARE(body.value("os").toString(), QSysInfo::prettyProductName());
    }

    void registrationFromQmlWithoutANameSendsNone()
    {
        Client client(m_environment.get());
        // The call goes by name with three arguments, as from QML, so the meta-object must offer a
        // form without the device name. The key is then left out of the body, not sent as an empty
        // string.
        QVERIFY(QMetaObject::invokeMethod(&client, "registerDevice",
            Q_ARG(QString, QStringLiteral("anna")), Q_ARG(QString, QStringLiteral("secret")),
            Q_ARG(QString, QStringLiteral("dev-1"))));
        QTRY_COMPARE(requestsTo(QStringLiteral("/register")), 1);
        const QJsonObject body =
            webapitest::jsonOf(m_server->requests(QStringLiteral("/register")).first().body);
        QVERIFY(!body.contains(QStringLiteral("deviceName")));
    }

    void aFailedRegistrationChangesNothing()
    {
        Client client(m_environment.get());
        // The second registration is sent only once the first has failed, so its outcome is
        // seen only after the failure's.
        m_server->setResponses(QStringLiteral("/register"),
            { Response(500, "{}"),
                Response::json(
                    WebApiService::envelope(webapitest::J("{'account': 'u-2', 'hash': 'h2'}"))) });
        // A failure leaves nothing to see on the client, so the manager's finished signal is what
        // shows that the first reply has come in.
        QSignalSpy finished(m_manager.get(), &QNetworkAccessManager::finished);
        QSignalSpy ready(&client, &Client::readyChanged);
        client.registerDevice(QStringLiteral("anna"), QStringLiteral("bad"), QStringLiteral("d"));
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(client.isReady());
        QCOMPARE(
            client.api()->basicAuthorization(), basic(WebApiService::Account, WebApiService::Hash));

        client.registerDevice(QStringLiteral("anna"), QStringLiteral("good"), QStringLiteral("d"));
        QTRY_COMPARE(
            client.api()->basicAuthorization(), basic(QStringLiteral("u-2"), QStringLiteral("h2")));
        // The client was ready before the failure, after it and after the new credentials, so
        // there was no change to signal at any point.
        QCOMPARE(ready.size(), 0);
    }

    void aReplyAfterTheClientIsGoneIsIgnored()
    {
        m_server->setResponse(QStringLiteral("/register"), Response::stall());
        auto client = std::make_unique<Client>(m_environment.get());
        client->registerDevice(QStringLiteral("anna"), QStringLiteral("pw"), QStringLiteral("d"));
        // The client must be destroyed while its request is open, so the test first waits until
        // the server has it. Processing events afterwards lets anything still queued for the
        // client be delivered.
        QTRY_COMPARE(requestsTo(QStringLiteral("/register")), 1);
        client.reset();
        QCoreApplication::processEvents();
    }

    // --- Events -------------------------------------------------------------------------------

    void eventsReachTheSubscribersOfEachClientOnce()
    {
        Client pageA(m_environment.get());
        auto pageB = std::make_unique<Client>(m_environment.get());
        QObject modelA, modelB;
        QStringList accountsA, accountsB;
        // The cast is unchecked and relies on events of type 1003 being SmsListDeleted; a
        // subscriber to several types would have to tell them apart first.
        pageA.subscribe(&modelA, { 1003 }, [&](Event *event) {
            accountsA.append(static_cast<SmsListDeleted *>(event)->account());
        });
        pageB->subscribe(&modelB, { 1003 }, [&](Event *event) {
            accountsB.append(static_cast<SmsListDeleted *>(event)->account());
        });

        m_environment->eventReceived(webapitest::J("{'type': '1003', 'account': 'X'}"));
        QCOMPARE(accountsA, QStringList { "X" });
        QCOMPARE(accountsB, QStringList { "X" });

        // modelB is still alive here, so it is the end of the client, not of the subscriber, that
        // stops the second event from reaching accountsB.
        pageB.reset();
        m_environment->eventReceived(webapitest::J("{'type': '1003', 'account': 'Y'}"));
        QCOMPARE(accountsA, (QStringList { "X", "Y" }));
        QCOMPARE(accountsB, QStringList { "X" });
    }

    void subscriptionsOutliveSigningOut()
    {
        Client client(m_environment.get());
        QObject model;
        int calls = 0;
        client.subscribe(&model, { 101 }, [&](Event *) { ++calls; });
        // Signing out takes the readiness and the endpoint credentials, but subscriptions stay, so
        // a page need not subscribe again after the next sign-in.
        m_environment->unregistered();
        m_environment->eventReceived(WebApiService::event(101));
        QCOMPARE(calls, 1);
    }

    // --- Environment --------------------------------------------------------------------------

    void aClientMadeByQmlWaitsForItsEnvironment()
    {
        Client client;
        QVERIFY(!client.isReady());
        QVERIFY(webapitest::settle(client.api()->getMelodies()).rejected);

        QSignalSpy ready(&client, &Client::readyChanged);
        QSignalSpy environment(&client, &Client::environmentChanged);
        // The pointer is wrapped as the base type, which is the type the property is declared
        // with. The assignment acts at once, so both signals are already counted on the next
        // lines.
        QVERIFY(client.setProperty(
            "environment", QVariant::fromValue<ApiEnvironment *>(m_environment.get())));
        QCOMPARE(environment.size(), 1);
        QCOMPARE(ready.size(), 1);
        QVERIFY(client.isReady());
        QCOMPARE(authorizationsSent(client),
            QStringList(3, basic(WebApiService::Account, WebApiService::Hash)));

        // The client does not own its environment and must notice its end: the pointer becomes
        // null, a second environmentChanged follows and readiness is lost.
        m_environment.reset();
        QCOMPARE(environment.size(), 2);
        QVERIFY(!client.environment());
        QVERIFY(!client.isReady());
    }

    void aQmlPageMakesItsOwnClient()
    {
        qmlRegisterType<Client>("Solvek.Client", 1, 0, "Client");
        QQmlEngine engine;
        // The name must be in the context before create(), because the binding in the page is
        // evaluated while the object is being made.
        engine.rootContext()->setContextProperty(
            QStringLiteral("apiEnvironment"), m_environment.get());
        QQmlComponent component(&engine);
        component.setData("import QtQml\n"
                          "import Solvek.Client 1.0\n"
                          "Client {\n"
                          "    environment: apiEnvironment\n"
                          "    Component.onCompleted: registerDevice('anna', 'secret', 'dev-1')\n"
                          "}\n",
            QUrl(QStringLiteral("qrc:/page.qml")));
        // The page object is owned here and declared after the engine and the component, so it is
        // destroyed before them.
        const std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const auto *client = qobject_cast<Client *>(object.get());
        QVERIFY(client);
        QVERIFY(client->isReady());
        QTRY_COMPARE(requestsTo(QStringLiteral("/register")), 1);
        const auto request = m_server->requests(QStringLiteral("/register")).first();
        QCOMPARE(QString::fromLatin1(request.header("Authorization")),
            basic(QStringLiteral("anna"), QStringLiteral("secret")));
        QVERIFY(!webapitest::jsonOf(request.body).contains(QStringLiteral("deviceName")));
    }

    void anotherEnvironmentReplacesTheFirst()
    {
        Client client(m_environment.get());
        FakeApiEnvironment other(m_manager.get());
        client.setEnvironment(&other);
        QVERIFY(!client.isReady());
        // The spy starts after the switch, so it leaves out the change the switch made. The first
        // environment's signal must then count for nothing, and the second's must make the client
        // ready.
        QSignalSpy ready(&client, &Client::readyChanged);
        m_environment->initialized();
        QCOMPARE(ready.size(), 0);
        other.setSession(signedIn());
        other.initialized();
        QCOMPARE(ready.size(), 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
QTEST_GUILESS_MAIN(TestClient)
#include "tst_client.moc"
