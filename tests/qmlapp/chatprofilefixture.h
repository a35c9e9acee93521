#pragma once

// A signed-in session of the simulated chat service and a settings context over it.

#include <QtTest/QtTest>

#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "libks/settingsfixture.h"
#include "qmlapp/settings/settingscontext.h"

namespace settingstest {

struct ChatProfileFixture
{
    SettingsFixture settings;
    ks::chat::test::Controller service;
    ks::chat::test::AccountRecord account;
    ks::chat::ISessionPtr session;
    bool chatSignedIn = true;
    bool rightsGranted = true;
    QStringList checkedSipIds;

    ChatProfileFixture()
    {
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
        return online.count() > 0 || online.wait(5000);
    }

    QmlApp::SettingsContext context()
    {
        QmlApp::SettingsContext context;
        context.global = [this] { return settings.global.get(); };
        context.profile = [this] { return settings.profile.get(); };
        context.chatSession = [this] { return session; };
        context.loggedIn = [this] { return chatSignedIn; };
        context.checkChatLogin = [this] { return chatSignedIn; };
        context.sipAccount = [this] { return account.sipId; };
        context.checkSipList = [this](const QString &sipId) { checkedSipIds.append(sipId); };
        context.outgoingNumberChangeAllowed = [this] { return rightsGranted; };
        context.receivingMeansChangeAllowed = [this] { return rightsGranted; };
        return context;
    }
};

} // namespace settingstest
