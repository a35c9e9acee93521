#pragma once

// A signed-in session of the simulated chat service and a client context over it.

#include <QtTest/QtTest>

#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "libks/settingsfixture.h"
#include "settingstestcontext.h"

namespace settingstest {

struct ChatProfileFixture
{
    SettingsFixture settings;
    ks::chat::test::Controller service;
    ks::chat::test::AccountRecord account;
    ks::chat::ISessionPtr session;
    /// Reads the settings, the session and the account; signed in, with the rights.
    SettingsTestContext client;

    /// The client's facade is `facade` (none by default).
    explicit ChatProfileFixture(Glue::Facade *facade = nullptr)
        : client(facade)
    {
        client.global = settings.global.get();
        client.profileSettings = settings.profile.get();
        setChatSignedIn(true);
        client.rightsGranted = true;
        service.Reset();
        account.sipId = QStringLiteral("alice@sip.invalid");
        account.password = QStringLiteral("secret");
        account.user.account = QStringLiteral("u-alice");
        account.user.userId = 1;
        account.user.firstName = QStringLiteral("Алиса");
        account.user.lastName = QStringLiteral("Смирнова");
        account.user.jobTitle = QStringLiteral("Инженер");
        account.user.email = QStringLiteral("alice@example.test");
        account.user.extension = QStringLiteral("101");
        account.user.lines = { { 1, QStringLiteral("74950000001"), QStringLiteral("tel") },
            { 2, QStringLiteral("sip:alice@pbx.invalid"), QStringLiteral("sip") },
            { 3, QStringLiteral("74950000002"), QStringLiteral("tel") } };
        account.user.outgoingLine = QStringLiteral("74950000001");
        client.sipId = account.sipId;
    }

    void setChatSignedIn(bool on)
    {
        client.loggedIn = on;
        client.chatRegistered = on;
    }

    /// Adds the account and signs the session in; false when it does not come online.
    bool signIn()
    {
        service.AddAccount(account);
        session = ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
        session->SetProfileCacheFolder(settings.folder.path());
        session->SetAccount(account.user.account);
        QSignalSpy online(session.data(), &ks::chat::ISession::online);
        session->Login(account.sipId, account.password);
        client.session = session;
        client.sipId = account.sipId;
        return online.count() > 0 || online.wait(5000);
    }

    const QmlApp::ClientContext *context() const { return &client; }
};

} // namespace settingstest
