// The login object against the stand-in program, run as a separate process: the virtual PBX
// of the operator over HTTPS, the chat service over a secure WebSocket, and the simulated SIP
// stack in process, to registered and back, as each demo person in turn.

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include <memory>

#include "../logintesting.h"
#include "common/http/tlstrust.h"
#include "kschat/websocketservice.h"
#include "libks/login/login.h"
#include "libks/login/logincache.h"
#include "standinprocess.h"

using ks::login::Login;
using logintesting::TestHost;

class TestLoginStandIn : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<StandInProcess> m_standIn;

    // One installation of the client: its folders, settings and network access. Logins built from
    // the same Client share its folders, which is how the second login of a test finds the cache
    // of the first.
    struct Client
    {
        explicit Client(const QString &folder, const QJsonObject &services)
            : host(folder)
        {
            QDir().mkpath(host.settingsFolder());
            QDir().mkpath(host.cacheFolder());
            // A local object on purpose: its destructor writes pending values out, so settings.ini
            // is complete on disk when the constructor returns.
            QSettings settings(
                host.settingsFolder() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
            // The operator's description uses the same names as the settings, so "auth-api" lands
            // in "VPBX/auth-api". A name missing there is written as an empty string.
            for (const char *key : { "auth-api", "client-api", "wsab-api" })
                settings.setValue(QStringLiteral("VPBX/") + QLatin1String(key),
                    services.value(QLatin1String(key)).toString());
        }

        // The factories capture this client, the transport and the phone by reference. All three
        // must outlive the returned parts and every Login made from them, so the tests declare
        // them before the login.
        ks::login::LoginServices Parts(
            ks::chat::WebSocketService &transport, ks::phone::IPhone &phone)
        {
            ks::login::LoginServices parts;
            parts.host = &host;
            parts.network = &network;
            // Bound to this object's own network manager through `this`, so a Client must stay
            // where it was built.
            parts.createVpbxSession = [this] {
                return ks::vpbx::CreateInstance(&network, logintesting::FastOptions());
            };
            parts.createChatSession = [&transport] {
                return ks::chat::CreateSession(&transport, nullptr);
            };
            parts.engineLogin = [&phone] { return phone.GetLogin(); };
            return parts;
        }

        TestHost host;
        QNetworkAccessManager network;
    };

    // Runs before the phone is created, so nothing the previous person left in the simulated stack
    // reaches the new one. The modes and credentials come after Reset, to hold whatever Reset
    // clears.
    static void ResetSip(const QString &sipId, const QString &password)
    {
        KavroSIP::Test::SetDelivery(KavroSIP::Test::Delivery::Inline);
        KavroSIP::Test::Reset();
        KavroSIP::Test::SetRegistrarMode(KavroSIP::Test::ServerMode::Auto);
        KavroSIP::Test::SetUnregisterMode(KavroSIP::Test::ServerMode::Auto);
        // The simulated registrar takes only these credentials: registering proves the virtual
        // PBX handed out this person's SIP identity.
        KavroSIP::Test::SetCredentials(sipId.toStdString(), password.toStdString());
    }

private slots:
    // A failed check here makes Qt Test pass over all the test functions, so they can rely on a
    // running process with a known operator.
    void initTestCase()
    {
        m_standIn = std::make_unique<StandInProcess>(m_home.filePath(QStringLiteral("standin")));
        QVERIFY(m_standIn->Start());
        QVERIFY(!m_standIn->Operator().isEmpty());
        // The data rows use the indexes 0 to 2, so the count has to match them.
        QCOMPARE(m_standIn->PeopleCount(), 3);
        QList<QSslCertificate> authorities = m_standIn->Authorities();
        // fromPath gives an empty list for a file it cannot read, so a wrong "ca" path adds
        // nothing and does not fail here.
        authorities += QSslCertificate::fromPath(
            m_standIn->Operator().value(QStringLiteral("ca")).toString(), QSsl::Pem);
        // Set for the whole process before any client connects. The chat transport has its own
        // list, which each test fills separately.
        common::http::TlsTrust::SetExtraCaCertificates(authorities);
    }

    // Ends the process object while its folder still exists.
    void cleanupTestCase() { m_standIn.reset(); }

    void eachPersonSignsInAsThemselves_data()
    {
        QTest::addColumn<int>("person");
        QTest::newRow("alice") << 0;
        QTest::newRow("bob") << 1;
        QTest::newRow("carol") << 2;
    }

    void eachPersonSignsInAsThemselves()
    {
        QFETCH(int, person);
        ResetSip(m_standIn->SipId(person), m_standIn->Password(person));
        auto phone = ks::phone::CreateInstance(false, false);
        phone->Start();
        ks::chat::WebSocketService transport(m_standIn->ChatUrl());
        transport.SetExtraCaCertificates(m_standIn->Authorities());
        Client client(m_home.filePath(m_standIn->Person(person)), m_standIn->Operator());
        const ks::login::LoginServices parts = client.Parts(transport, *phone);

        {
            // The block destroys the login before the phone, transport and client it refers to.
            Login login(parts);
            QSignalSpy ready(&login, &Login::ready);
            // wait() counts only signals that arrive while it runs, so `ready` has to come through
            // the event loop, after construction.
            QVERIFY(ready.wait(20000));
            login.loginWithPassword(m_standIn->Login(person), m_standIn->LoginPassword(person));
            QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), Login::State::kRegistered, 30000);
            QVERIFY(login.IsChatRegistered());
            QVERIFY(phone->GetLogin()->IsRegistered());
            // Closing the client keeps the credentials for the next start.
            login.logout(false, false);
            // Leaving the block sooner would destroy the login in the middle of signing out.
            QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), Login::State::kUnregistered, 30000);
        }

        // The next start signs in from the login cache alone, as the same person.
        {
            Login login(parts);
            QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), Login::State::kRegistered, 30000);
            // A token login shows that the password was not used again: none was given to this
            // object.
            QCOMPARE(login.vpbx()->GetLoginType(), ks::login::BaseServiceLogin::kToken);
            QVERIFY(login.IsChatRegistered());
            login.logout(true);
            QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), Login::State::kUnregistered, 30000);
        }
        // The phone goes first, so the wait also covers what its shutdown gives the SIP stack to
        // do.
        phone.reset();
        KavroSIP::Test::WaitIdle();
    }

    void anotherPersonsPasswordIsRefused()
    {
        // The SIP side is set up correctly for person 1, which leaves the password of person 0 as
        // the only thing wrong.
        ResetSip(m_standIn->SipId(1), m_standIn->Password(1));
        auto phone = ks::phone::CreateInstance(false, false);
        phone->Start();
        ks::chat::WebSocketService transport(m_standIn->ChatUrl());
        transport.SetExtraCaCertificates(m_standIn->Authorities());
        Client client(m_home.filePath(QStringLiteral("refused")), m_standIn->Operator());
        {
            Login login(client.Parts(transport, *phone));
            QSignalSpy ready(&login, &Login::ready);
            QVERIFY(ready.wait(20000));
            QSignalSpy refused(&login, &Login::authFailed);
            login.loginWithPassword(m_standIn->Login(1), m_standIn->LoginPassword(0));
            QVERIFY(refused.wait(20000));
            // The virtual-PBX login reports the service's refusal under its own code.
            QVERIFY(refused.first().at(1).toString().contains(QStringLiteral("Incorrect")));
            QVERIFY(login.GetState() != Login::State::kRegistered);
            // Checked apart from the login state: a refusal must stop before the SIP registration
            // as well.
            QVERIFY(!phone->GetLogin()->IsRegistered());
        }
        phone.reset();
        KavroSIP::Test::WaitIdle();
    }
};

QTEST_GUILESS_MAIN(TestLoginStandIn)
#include "tst_loginstandin.moc"
