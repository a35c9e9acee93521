#pragma once

// The world a sign-in runs in: the operator's virtual-PBX services on a local HTTPS server,
// the simulated chat service and the simulated SIP network, and an application host that
// keeps its folders in a temporary directory.

#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "../ksvpbx/vpbxtesting.h"
#include "KavroSIP/test.h"
#include "common/http/tlstrust.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "libks/login/login.h"
#include "libks/login/loginhost.h"
#include "libks/login/loginservices.h"
#include "phone/iphone.h"
#include "phone/login/ilogin.h"
#include "support/fakes/vpbxservice.h"
#include "support/httpserver.h"
#include "support/temphome.h"
#include "vpbx/ivpbx.h"
#include "vpbx/sessionoptions.h"
#include "vpbx/tools/idomaindirectory.h"

namespace logintesting {

using kstest::HttpServer;
using kstest::fakes::VpbxService;

/// The application around the login, with what it was told.
class TestHost : public ks::login::ILoginHost
{
public:
    // The folders are merely named from this root; World creates the settings and cache folders,
    // and profile folders are created when asked for.
    explicit TestHost(const QString &root)
        : m_root(root)
    {
    }

    QString settingsFolder() const override { return m_root + QStringLiteral("/settings"); }
    QString cacheFolder() const override { return m_root + QStringLiteral("/cache"); }
    QString profileCachePath(const QString &account) const override
    {
        const QString folder = m_root + QStringLiteral("/profiles/") + account;
        QDir().mkpath(folder);
        return folder;
    }
    QString alternativeDeviceId() const override { return altDeviceId; }
    QString ssoProductUuid() const override { return ssoProduct; }
    void setUseOidcLogin(bool on) override { useOidcLogin = on ? 1 : 0; }
    bool srtpEnabled() const override { return srtp; }
    // Counts each call, even one that leaves the value as it was, so a test can tell a repeated
    // prompt from none.
    void changeSrtp(bool on) override
    {
        srtp = on;
        ++srtpPrompts;
    }
    void logsRequested(const QString &requestId) override { logRequests.append(requestId); }
    void setKsWebUrl(const QString &url) override { ksWebUrl = url; }
    void loggedIn() override { ++logins; }
    bool chatAvailable() const override { return chat; }
    bool smsMailingAvailable() const override { return sms; }
    // What is stored here is what chatAvailable() and smsMailingAvailable() return from then on,
    // as with an application that remembers it.
    void storeServiceAvailability(bool chatOn, bool smsOn) override
    {
        chat = chatOn;
        sms = smsOn;
        ++availabilityWrites;
    }

    QString altDeviceId = QStringLiteral("alt-device-1");
    QString ssoProduct;
    // -1 means the login has not called setUseOidcLogin() yet; afterwards it is 0 or 1 from the
    // latest call.
    int useOidcLogin = -1;
    bool srtp = false;
    int srtpPrompts = 0;
    QStringList logRequests;
    QString ksWebUrl;
    int logins = 0;
    bool chat = true;
    bool sms = true;
    int availabilityWrites = 0;

private:
    QString m_root;
};

/// No Windows domain: the domain sign-in is never offered.
class NoDirectory : public ks::vpbx::tools::IDomainDirectory
{
public:
    QString Domain() const override { return QString(); }
    bool IsConnectionAvailable(bool) override { return false; }
    QString CurrentUserObjectGuid() override { return QString(); }
};

/// The session's waits shortened as in its own tests, and no Windows domain.
inline ks::vpbx::SessionOptions FastOptions()
{
    ks::vpbx::SessionOptions options;
    options.timings = vpbxtesting::FastTimings();
    // A new object for each call, owned by the options from here on.
    options.directory.reset(new NoDirectory);
    return options;
}

/// One SIP account the virtual PBX hands out, known to the chat service and the registrar.
inline VpbxService::Account OneSipAccount()
{
    VpbxService::Account account;
    // Each entry is a SIP id and its password, joined by a colon; World splits it at the first
    // one.
    account.sipAccounts = { QStringLiteral("1001@pbx.kavro.net:sip-secret-1001") };
    return account;
}

inline ks::chat::test::AccountRecord ChatAccount(const QString &sipId, const QString &password)
{
    ks::chat::test::AccountRecord account;
    account.sipId = sipId;
    account.password = password;
    // The part before the "@" names the chat account: an id that begins with "1001@" gives
    // "u-1001".
    account.user.account = QStringLiteral("u-") + sipId.section(QLatin1Char('@'), 0, 0);
    account.user.userId = 1;
    account.user.firstName = QStringLiteral("Demo");
    account.user.lastName = QStringLiteral("User");
    account.productId = QStringLiteral("12345");
    return account;
}

/// Everything a login object talks to. Build one per test function.
struct World
{
    explicit World(const VpbxService::Account &account = OneSipAccount())
        : vpbx(server, account)
        , host(home.path())
    {
        // Has to come before the first request: the local HTTPS server's certificate is accepted
        // through this added authority.
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        QDir().mkpath(host.settingsFolder());
        QDir().mkpath(host.cacheFolder());
        writeServerSettings();

        // Clears what an earlier test left behind, so it must come before the accounts are added.
        chat.Reset();
        for (const QString &entry : account.sipAccounts) {
            const QString sipId = entry.section(QLatin1Char(':'), 0, 0);
            // Takes everything after the first colon, so a password may contain colons itself:
            // "id:a:b" gives "a:b". The SIP id may not.
            const QString password = entry.section(QLatin1Char(':'), 1);
            chat.AddAccount(ChatAccount(sipId, password));
        }

        KavroSIP::Test::SetDelivery(KavroSIP::Test::Delivery::Inline);
        KavroSIP::Test::Reset();
        KavroSIP::Test::SetRegistrarMode(KavroSIP::Test::ServerMode::Auto);
        KavroSIP::Test::SetUnregisterMode(KavroSIP::Test::ServerMode::Auto);
        // The registrar gets the same id and password as the chat service above, since both must
        // recognise the one account the virtual PBX hands out.
        for (const QString &entry : account.sipAccounts)
            KavroSIP::Test::SetCredentials(entry.section(QLatin1Char(':'), 0, 0).toStdString(),
                entry.section(QLatin1Char(':'), 1).toStdString());
        // The engine must be running before start(), because the login reaches it through the
        // engineLogin callback.
        phone = ks::phone::CreateInstance(false, false);
        phone->Start();
    }

    ~World()
    {
        // The login goes first, as its callbacks use the phone and its services point into this
        // object. Then the phone goes, the SIP simulator is left to finish its work, and the chat
        // service is cleared last.
        login.reset();
        phone.reset();
        KavroSIP::Test::WaitIdle();
        chat.Reset();
    }

    /// The addresses of the fake services, as the client's settings.ini names them.
    void writeServerSettings()
    {
        // The values are sure to be in the file once this object is destroyed at the end of the
        // function, before a login reads them.
        QSettings settings(
            host.settingsFolder() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("VPBX/auth-api"), vpbx.authApiUrl().toString());
        settings.setValue(QStringLiteral("VPBX/client-api"), vpbx.clientApiUrl().toString());
        settings.setValue(QStringLiteral("VPBX/wsab-api"), vpbx.addressBookApiUrl().toString());
        settings.setValue(QStringLiteral("Chat/ksweb-url"), QStringLiteral("https://web.example/"));
    }

    // The result holds plain pointers to host and network, and callbacks that capture this, so
    // World must outlive any login built from it.
    ks::login::LoginServices services()
    {
        ks::login::LoginServices services;
        services.host = &host;
        services.network = &network;
        services.createVpbxSession = [this] {
            return ks::vpbx::CreateInstance(&network, FastOptions());
        };
        services.createChatSession = [] {
            return ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
        };
        // Asks for the engine's login at the time of the call, so the phone must still exist
        // whenever a login uses this.
        services.engineLogin = [this] { return phone->GetLogin(); };
        return services;
    }

    /// A new login object, waited for until it is ready (and its automatic login started).
    ks::login::Login *start()
    {
        // May be called again to act out a restart: the new login is built before the old one is
        // destroyed, and the host keeps its stored values and counts.
        login.reset(new ks::login::Login(services()));
        // The spy is attached after construction, so ready has to come from the event loop; one
        // emitted within the constructor would be missed.
        QSignalSpy ready(login.get(), &ks::login::Login::ready);
        // After 10 seconds without the signal the caller gets null, though the login object itself
        // stays in the member.
        if (!ready.wait(10000))
            return nullptr;
        return login.get();
    }

    bool waitFor(ks::login::Login::State state, int timeoutMs = 15000)
    {
        // The check for a login makes this end in false at the timeout, not in a crash, when
        // start() was never called.
        return QTest::qWaitFor([&] { return login && login->GetState() == state; }, timeoutMs);
    }

    // The order of these members matters: vpbx is built from server and host from home, so both
    // must come first. Destruction runs backwards, which keeps network and host alive longer than
    // the login.
    kstest::TempFolder home;
    HttpServer server { HttpServer::Tls::Trusted };
    VpbxService vpbx;
    TestHost host;
    QNetworkAccessManager network;
    ks::chat::test::Controller chat;
    QSharedPointer<ks::phone::IPhone> phone;
    std::unique_ptr<ks::login::Login> login;
};

} // namespace logintesting
