/*
 * Checks what QML documents can reach through the registered modules: enumerations, creatable and
 * uncreatable types, singletons and web API clients. The fixture fills one recording context with
 * its own objects and registers the types from it once; the singletons are then provided again
 * before every test function and data row. Most tests build a small document in a fresh engine and
 * read the result back through the properties of its root object. Others call a client context
 * directly, to see which links it passes on and what a context without a hub refuses.
 */
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

#include "qmlapp/clientcontext.h"
#include "qmlapp/qmlapp.h"
#include "recordingcontext.h"
#include "settings/appsettings/appsettings.h"
#include "settings/network/proxytester.h"
#include "settings/profilesettings/profilesettings.h"
#include "support/capturinglogger.h"
#include "webapi/apiclient/apienvironment.h"
#include "webapi/apiclient/client.h"

// Named: the test class holds these types.
namespace clienttypes_test {

// A signed-in account with fixed answers, so clients have all the values they ask an environment
// for. The tests drive changes of state by emitting the signals of the base class on it, not by
// changing these answers.
class SignedInEnvironment : public ChatApi::ApiEnvironment
{
public:
    QString chatAccount() const override { return QStringLiteral("u-1001"); }
    QString chatHash() const override { return QStringLiteral("hash"); }
    QString chatApiUrl() const override { return QStringLiteral("https://api.chat.invalid"); }
    QString authApiUrl() const override { return QStringLiteral("https://auth.invalid"); }
    QString userAgent() const override { return QStringLiteral("client/1.0"); }
    QString productId() const override { return QStringLiteral("12345"); }
    QNetworkAccessManager *networkAccessManager() const override { return &m_network; }

private:
    // Mutable because the const getter hands out a plain pointer to it. The environment owns the
    // manager, so the pointer is valid only as long as the environment lives.
    mutable QNetworkAccessManager m_network;
};

// The object has no parent, so the caller owns it; the fixture puts each one straight into a
// unique_ptr. The name is its identity when QML reads objectName.
QObject *Named(const char *name)
{
    auto *object = new QObject;
    object->setObjectName(QLatin1String(name));
    return object;
}

// Builds the root object of a document held in memory. It returns null when the document does not
// compile or its root cannot be created, and writes the component's messages to error in either
// case, so callers can test for success and for the reason of a failure. The object belongs to the
// caller but still works in the engine, so callers declare the engine first and thereby destroy it
// last.
std::unique_ptr<QObject> Create(QQmlEngine &engine, const QByteArray &qml, QString *error)
{
    QQmlComponent component(&engine);
    component.setData(qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    *error = component.errorString();
    return object;
}

} // namespace clienttypes_test

using namespace clienttypes_test;

// What the pages reach of the running client: the types the QML modules declare, their own
// web API clients, which follow the hub's environment, and the hub's objects, by name.
class TestClientTypes : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. The context receives pointers only; the fixture's members
    // keep the objects alive. Everything is filled in before registerTypes gets the context, and
    // registration comes before any engine imports the modules.
    void initTestCase()
    {
        m_context.environment = &m_environment;
        m_context.signIn = m_login.get();
        m_context.manager = m_settingsManager.get();
        m_context.notices = m_noticeManager.get();
        m_context.utils = m_loginUtils.get();
        m_context.consent = m_reportConsent.get();
        m_profileSettings.setObjectName(QStringLiteral("profile"));
        m_context.profileSettings = &m_profileSettings;
        // The settings file lies in the temporary folder, so a run neither reads nor changes the
        // settings of the user who starts it.
        m_appSettings =
            std::make_unique<AppSettings>(m_folder.filePath(QStringLiteral("settings.ini")),
                QStringLiteral("client"), QStringLiteral("maker"));
        m_context.global = m_appSettings.get();
        QmlApp::registerTypes(m_context);
    }

    // Some tests take the singletons or the client context away from QML. Qt Test calls init
    // before every data row as well, so each row starts with the fixture's context in place,
    // whatever the row before it did.
    void init() { QmlApp::provideSingletons(&m_context); }

    // The declared vocabulary of the pages: what each module's name stands for.
    void declaredTypes_data()
    {
        QTest::addColumn<QByteArray>("imports");
        QTest::addColumn<QByteArray>("expression");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("settings enumeration")
            << QByteArray("import Solvek.Settings") << QByteArray("Settings.MainWindowTab_Dialer")
            << QVariant(5);
        QTest::newRow("scoped settings enumeration")
            << QByteArray("import Solvek.Settings")
            << QByteArray("Settings.RenderingOption.Software") << QVariant(2);
        QTest::newRow("calls filter enumeration")
            << QByteArray("import Solvek.CallsFilter") << QByteArray("CallsFilter.Missed")
            << QVariant(1);
        // The inner document has an import of its own and is compiled while the binding runs.
        // Qt.createQmlObject throws when that fails, which leaves the value undefined instead of
        // true.
        QTest::newRow("emoji handler") << QByteArray("import Solvek.Conversations")
                                       << QByteArray("Qt.createQmlObject('import Solvek."
                                                     "Conversations; EmojiHandler {}', this) "
                                                     "!== null")
                                       << QVariant(true);
        QTest::newRow("profile settings singleton")
            << QByteArray("import Solvek.Settings") << QByteArray("ProfileSettings.objectName")
            << QVariant(QStringLiteral("profile"));
        QTest::newRow("settings section is a type")
            << QByteArray("import Solvek.Settings")
            << QByteArray("ProfileSettings.Chat instanceof ChatSettings") << QVariant(true);
        // The sections are properties; the groups commitSection takes are no keys of QML.
        QTest::newRow("profile section by name")
            << QByteArray("import Solvek.Settings")
            << QByteArray("ProfileSettings.Sound === ProfileSettings.Sound && "
                          "typeof ProfileSettings.Video")
            << QVariant(QStringLiteral("object"));
        // The && yields the typeof text only if the comparison on its left holds; otherwise the
        // value is false. The expected "object" therefore also checks that both names give the
        // same section object.
        QTest::newRow("global section by name, also the window's settings")
            << QByteArray("import Solvek.Core\nimport Solvek.MainWindow")
            << QByteArray("AppSettings.Gui === WindowSettings && typeof AppSettings.Launch")
            << QVariant(QStringLiteral("object"));
    }

    void declaredTypes()
    {
        QFETCH(QByteArray, imports);
        QFETCH(QByteArray, expression);
        QFETCH(QVariant, expected);
        QQmlEngine engine;
        QString error;
        // The expression is pasted in as the binding of value. For the calls filter row the
        // document reads "property var value: CallsFilter.Missed", and the property must come back
        // as 1.
        const auto page = Create(engine,
            "import QtQml\n" + imports + "\nQtObject { property var value: " + expression + " }",
            &error);
        QVERIFY2(page, qPrintable(error));
        QCOMPARE(page->property("value"), expected);
    }

    // Names pages may use as types but never create, with the reason they are told.
    void uncreatableTypes_data()
    {
        QTest::addColumn<QByteArray>("imports");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("reason");

        // Reasons are looked for inside the error text, not compared with all of it, because the
        // component adds the position in the document.
        const QString section = QStringLiteral("Settings section is uncreatable type");
        const QString model = QStringLiteral("Attempted to create AbstractItemModel");
        QTest::newRow("ChatSettings")
            << QByteArray("import Solvek.Settings") << QByteArray("ChatSettings") << section;
        QTest::newRow("LaunchSettings")
            << QByteArray("import Solvek.Settings") << QByteArray("LaunchSettings") << section;
        QTest::newRow("AddressBookSettings")
            << QByteArray("import Solvek.Settings") << QByteArray("AddressBookSettings") << section;
        QTest::newRow("AbstractListModel")
            << QByteArray("import Kavro.Utils") << QByteArray("AbstractListModel") << model;
        QTest::newRow("AbstractItemModel")
            << QByteArray("import Solvek.SmsLists") << QByteArray("AbstractItemModel") << model;
    }

    void uncreatableTypes()
    {
        QFETCH(QByteArray, imports);
        QFETCH(QByteArray, type);
        QFETCH(QString, reason);
        QQmlEngine engine;
        QString error;
        const auto page = Create(engine, "import QtQml\n" + imports + "\n" + type + " {}", &error);
        // No object may come back; the reason then shows that creation was refused, and not, say,
        // that the import or the type name was unknown.
        QVERIFY(!page);
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // A singleton hands out the hub's object: the same one to every engine, and no engine
    // deletes it.
    void singletonsHandOutTheHubsObject()
    {
        const QByteArray qml = "import QtQml\nimport Solvek.Settings\n"
                               "QtObject { property QtObject settings: ProfileSettings }";
        QObject *seen[2] = {};
        // The loop variable is a reference to the array's slot, so the assignment at the end of
        // the body fills seen. Page and engine are destroyed at the end of each pass, and the
        // second pass starts with a new engine.
        for (QObject *&object : seen) {
            QQmlEngine engine;
            QString error;
            const auto page = Create(engine, qml, &error);
            QVERIFY2(page, qPrintable(error));
            object = page->property("settings").value<QObject *>();
        }
        QCOMPARE(seen[0], &m_profileSettings);
        QCOMPARE(seen[1], &m_profileSettings);
        // Read after both engines are gone: an engine that had taken ownership of the object would
        // have deleted it by now.
        QCOMPARE(m_profileSettings.objectName(), QStringLiteral("profile"));
    }

    // A singleton whose service was never given fails where QML touches it, with a warning
    // that names it; nothing crashes and the page reads no object. The name itself still
    // stands for the type, so the page looks at what it reads through it.
    void singletonWithoutItsServiceFailsClearly_data()
    {
        QTest::addColumn<QByteArray>("imports");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("declared holder")
            << QByteArray("import Solvek.Settings") << QByteArray("ProfileSettings");
        QTest::newRow("client context")
            << QByteArray("import Solvek.Core") << QByteArray("ClientContext");
        QTest::newRow("page tracker") << QByteArray("import Kavro.Utils") << QByteArray("Tracker");
        QTest::newRow("glue") << QByteArray("import Kavro.Glue") << QByteArray("UiGlue");
    }

    void singletonWithoutItsServiceFailsClearly()
    {
        QFETCH(QByteArray, imports);
        QFETCH(QByteArray, name);
        // Withdraws what init has just provided, before the engine exists, so the engine's first
        // look at the singleton already finds nothing.
        QmlApp::provideSingletons(nullptr);
        QQmlEngine engine;
        const QString quoted = QRegularExpression::escape(QString::fromLatin1(name));
        kstest::CapturingLogger logger;
        // The message is required, not just tolerated: Qt Test fails a test whose ignored message
        // never arrives. The name is escaped so that the expression matches it literally.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(quoted));
        QString error;
        const auto page = Create(engine,
            "import QtQml\n" + imports + "\nQtObject { property var object: " + name +
                "\nproperty bool reached: " + name + ".objectName !== undefined }",
            &error);
        // Either outcome of creation is accepted. If there is a page, object must not hold a
        // QObject, and reached must be false, which is also what a bool property keeps when its
        // binding throws.
        if (page) {
            QVERIFY(!page->property("object").value<QObject *>());
            QVERIFY(!page->property("reached").toBool());
        }
        // For the page tracker row the text is "QML singleton Tracker has no instance", so the log
        // tells which name lacks its object.
        QVERIFY(logger.contains(
            QStringLiteral("QML singleton %1 has no instance").arg(QString::fromLatin1(name))));
    }

    // A handler a page makes works on the client context of its own engine; without it
    // it works on nothing, and says why.
    void settingsHandlersTakeTheirEnginesServices_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("given") << true;
        QTest::newRow("none") << false;
    }

    void settingsHandlersTakeTheirEnginesServices()
    {
        QFETCH(bool, given);
        qmlapptest::RecordingContext services;
        services.loggedIn = true;
        // Replaces the context that init provided, before the engine is made, so the handler meets
        // either this test's signed-in context or none.
        QmlApp::ClientContext::provideToQml(given ? &services : nullptr);
        kstest::CapturingLogger logger;
        QQmlEngine engine;
        QString error;
        const auto handler = Create(
            engine, "import Solvek.Core\nimport Solvek.Settings\nSettingsHandler {}", &error);
        QVERIFY2(handler, qPrintable(error));
        // invokeMethod returns false if the handler has no such invokable method, so this line
        // checks that the method exists, and the next one what it did.
        QVERIFY(QMetaObject::invokeMethod(handler.get(), "initialize"));
        QCOMPARE(handler->property("initialized").toBool(), given);
        // The two outcomes exclude each other: with a context the handler is initialized and the
        // log lacks the warning; without one it stays uninitialized and the warning is there.
        QCOMPARE(
            logger.contains(QStringLiteral("QML singleton ClientContext has no instance")), !given);
        // The context is a local of this test, so the pointer to it is withdrawn before it goes
        // out of scope.
        QmlApp::ClientContext::provideToQml(nullptr);
    }

    // Links come from the service too: only web pages over TLS reach the desktop's opener,
    // and a letter goes to it as a mailto link.
    void onlyHttpsPagesAndLettersAreOpened_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://www.kavro.example/support/" << true;
        QTest::newRow("http") << "http://www.kavro.example/support/" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("mailto as a page") << "mailto:support@kavro.example" << false;
        QTest::newRow("no scheme") << "www.kavro.example" << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyHttpsPagesAndLettersAreOpened()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        qmlapptest::RecordingContext client;
        client.openUrl(QUrl(link));
        // The recording context notes what would have gone to the desktop. An accepted link leaves
        // one entry, "open " and the link unchanged; a refused one leaves the list empty.
        QCOMPARE(client.asked, opened ? QStringList { "open " + link } : QStringList());

        // Clearing the list lets the letter be compared alone, also in the row where a page was
        // opened. The letter must pass in every row, even though openUrl refuses a mailto link
        // given as a page.
        client.asked.clear();
        client.openMail(QStringLiteral("support@kavro.example"));
        QCOMPARE(client.asked, QStringList { "open mailto:support@kavro.example" });
    }

    // A context not built over a hub (a test's, an object's without one) leaves the process
    // alone: it finds, starts and opens nothing, and a proxy test fails.
    void aContextWithoutAHubTouchesNothing()
    {
        const QmlApp::ClientContext &none = QmlApp::ClientContext::none();
        // Makes sure the system does have this program; without that, the empty answer on the next
        // line could just mean that it is not installed.
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("sh")).isEmpty());
        QCOMPARE(none.findProgram(QStringLiteral("sh")), QString());
        QVERIFY(!none.startDetached(QStringLiteral("sh"), { QStringLiteral("-c"), "true" }));
        QVERIFY(!none.openFolder(QUrl::fromLocalFile(QDir::tempPath())));
        QVERIFY(!none.checkChatLogin());
        QVERIFY(none.enabledLanguages().isEmpty());
        QVERIFY(!none.cleanerServices().chatRegistered);
        int status = -1;
        none.testProxy(QStringLiteral("proxy.invalid"), 3128, QString(), QString())
            .then([&status](int result) { status = result; });
        // The result may arrive later through the event loop, so the comparison is retried while
        // events are processed. The continuation writes to status by reference, which is why the
        // test waits here for it.
        QTRY_COMPARE(status, int(ProxyTester::OtherError));
    }

    void pagesMakeClientsThatFollowTheEnvironment()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Solvek.Client
            QtObject {
                property Client own: Client {}
                property Client given: Client { environment: ApiEnvironment }
                readonly property bool same: own.environment === ApiEnvironment
            }
        )",
            QUrl());
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY(page->property("same").toBool());
        // One client names no environment and the other is given it explicitly; both must end up
        // with the fixture's environment and be ready at once.
        for (const char *name : { "own", "given" }) {
            auto *client = page->property(name).value<ChatApi::Client *>();
            QVERIFY(client);
            QCOMPARE(client->environment(), &m_environment);
            QVERIFY(client->isReady());
        }

        auto *own = page->property("own").value<ChatApi::Client *>();
        // Readiness follows the environment's signals: unregistered takes it from a client that
        // already exists, and initialized gives it back to the same client without a new one being
        // made.
        emit m_environment.unregistered();
        QVERIFY(!own->isReady());
        emit m_environment.initialized();
        QVERIFY(own->isReady());
    }

    void hubObjectsByName()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Solvek.Core
            import Kavro.Utils
            QtObject {
                readonly property string login: Login.objectName
                readonly property string manager: SettingsManager.objectName
                readonly property string notices: NoticeManager.objectName
                readonly property string utils: LoginUtils.objectName
                readonly property string consent: ReportConsent.objectName
            }
        )",
            QUrl());
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        // Every object has a different name, so two singletons handed out in each other's place
        // would show up here as well as a missing one.
        QCOMPARE(page->property("login").toString(), QStringLiteral("login"));
        QCOMPARE(page->property("manager").toString(), QStringLiteral("settings manager"));
        QCOMPARE(page->property("notices").toString(), QStringLiteral("notice manager"));
        QCOMPARE(page->property("utils").toString(), QStringLiteral("login utilities"));
        QCOMPARE(page->property("consent").toString(), QStringLiteral("report consent"));
    }

private:
    qmlapptest::RecordingContext m_context;
    // Declared before the application settings, so they are destroyed while their folder still
    // exists.
    QTemporaryDir m_folder;
    ProfileSettings m_profileSettings;
    std::unique_ptr<AppSettings> m_appSettings;
    SignedInEnvironment m_environment;
    std::unique_ptr<QObject> m_login { Named("login") };
    std::unique_ptr<QObject> m_settingsManager { Named("settings manager") };
    std::unique_ptr<QObject> m_noticeManager { Named("notice manager") };
    std::unique_ptr<QObject> m_loginUtils { Named("login utilities") };
    std::unique_ptr<QObject> m_reportConsent { Named("report consent") };
};

// Runs on a core application without a window system, which is enough for engines that create only
// non-visual objects, and still gives the tests an event loop.
QTEST_GUILESS_MAIN(TestClientTypes)
#include "tst_clienttypes.moc"
