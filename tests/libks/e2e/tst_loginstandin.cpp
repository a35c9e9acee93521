// The login object against the stand-in program, run as a separate process: the virtual PBX
// of the operator over HTTPS, the chat service over a secure WebSocket, and the simulated SIP
// stack in process, to registered and back.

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

private slots:
    void signInThroughEveryService()
    {
        StandInProcess standIn(m_home.filePath(QStringLiteral("standin")));
        QVERIFY(standIn.Start());
        const QJsonObject services = standIn.Operator();
        QVERIFY(!services.isEmpty());
        QList<QSslCertificate> authorities = standIn.Authorities();
        authorities +=
            QSslCertificate::fromPath(services.value(QStringLiteral("ca")).toString(), QSsl::Pem);
        common::http::TlsTrust::SetExtraCaCertificates(authorities);

        const QString sipId = services.value(QStringLiteral("sipId")).toString();
        const QString password = services.value(QStringLiteral("sipPassword")).toString();
        KavroSIP::Test::SetDelivery(KavroSIP::Test::Delivery::Inline);
        KavroSIP::Test::Reset();
        KavroSIP::Test::SetRegistrarMode(KavroSIP::Test::ServerMode::Auto);
        KavroSIP::Test::SetUnregisterMode(KavroSIP::Test::ServerMode::Auto);
        KavroSIP::Test::SetCredentials(sipId.toStdString(), password.toStdString());
        auto phone = ks::phone::CreateInstance(false, false);
        phone->Start();

        TestHost host(m_home.filePath(QStringLiteral("client")));
        QDir().mkpath(host.settingsFolder());
        QDir().mkpath(host.cacheFolder());
        {
            QSettings settings(
                host.settingsFolder() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
            for (const char *key : { "auth-api", "client-api", "wsab-api" })
                settings.setValue(QStringLiteral("VPBX/") + QLatin1String(key),
                    services.value(QLatin1String(key)).toString());
        }

        ks::chat::WebSocketService transport(standIn.ChatUrl());
        transport.SetExtraCaCertificates(standIn.Authorities());
        QNetworkAccessManager network;
        ks::login::LoginServices parts;
        parts.host = &host;
        parts.network = &network;
        parts.createVpbxSession = [&network] {
            return ks::vpbx::CreateInstance(&network, logintesting::FastOptions());
        };
        parts.createChatSession = [&transport] {
            return ks::chat::CreateSession(&transport, nullptr);
        };
        parts.engineLogin = [&phone] { return phone->GetLogin(); };

        {
            Login login(parts);
            QSignalSpy ready(&login, &Login::ready);
            QVERIFY(ready.wait(20000));
            login.loginWithPassword(
                services.value(QStringLiteral("login")).toString(), QStringLiteral("any"));
            QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), Login::State::kRegistered, 30000);
            QVERIFY(login.IsChatRegistered());
            QVERIFY(phone->GetLogin()->IsRegistered());
            // Closing the client keeps the credentials for the next start.
            login.logout(false, false);
            QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), Login::State::kUnregistered, 30000);
        }

        // The next start signs in from the login cache alone.
        {
            Login login(parts);
            QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), Login::State::kRegistered, 30000);
            QCOMPARE(login.vpbx()->GetLoginType(), ks::login::BaseServiceLogin::kToken);
            login.logout(true);
            QTRY_COMPARE_WITH_TIMEOUT(login.GetState(), Login::State::kUnregistered, 30000);
        }
        phone.reset();
        KavroSIP::Test::WaitIdle();
    }
};

QTEST_GUILESS_MAIN(TestLoginStandIn)
#include "tst_loginstandin.moc"
