#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

#include "apiclient/apienvironment.h"
#include "apiclient/client.h"
#include "qmlapp/qmlapp.h"

namespace {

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
    mutable QNetworkAccessManager m_network;
};

QObject *Named(const char *name)
{
    auto *object = new QObject;
    object->setObjectName(QLatin1String(name));
    return object;
}

} // namespace

// What the pages reach of the running client: their own web API clients, which follow the
// hub's environment, and the hub's objects by name.
class TestClientTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QmlApp::Services services;
        services.apiEnvironment = &m_environment;
        services.login = m_login.get();
        services.settingsManager = m_settingsManager.get();
        services.noticeManager = m_noticeManager.get();
        services.loginUtils = m_loginUtils.get();
        services.reportConsent = m_reportConsent.get();
        QmlApp::registerTypes(services);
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
        for (const char *name : { "own", "given" }) {
            auto *client = page->property(name).value<ChatApi::Client *>();
            QVERIFY(client);
            QCOMPARE(client->environment(), &m_environment);
            QVERIFY(client->isReady());
        }

        auto *own = page->property("own").value<ChatApi::Client *>();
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
        QCOMPARE(page->property("login").toString(), QStringLiteral("login"));
        QCOMPARE(page->property("manager").toString(), QStringLiteral("settings manager"));
        QCOMPARE(page->property("notices").toString(), QStringLiteral("notice manager"));
        QCOMPARE(page->property("utils").toString(), QStringLiteral("login utilities"));
        QCOMPARE(page->property("consent").toString(), QStringLiteral("report consent"));
    }

private:
    SignedInEnvironment m_environment;
    std::unique_ptr<QObject> m_login { Named("login") };
    std::unique_ptr<QObject> m_settingsManager { Named("settings manager") };
    std::unique_ptr<QObject> m_noticeManager { Named("notice manager") };
    std::unique_ptr<QObject> m_loginUtils { Named("login utilities") };
    std::unique_ptr<QObject> m_reportConsent { Named("report consent") };
};

QTEST_GUILESS_MAIN(TestClientTypes)
#include "tst_clienttypes.moc"
