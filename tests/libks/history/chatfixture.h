#pragma once

// Bob signed in to the simulated chat service with a one-to-one chat with Alice and the group
// "Team", for the tests of the chat's controllers.

#include <QtCore/QTemporaryDir>

#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "kschat/kschattesting.h"
#include "settings/profilesettings/profilesettings.h"
#include "support/temphome.h"

namespace historytest {

struct ChatFixture
{
    inline static const QString kPrivate = QStringLiteral("c-alice-bob");
    inline static const QString kTeam = QStringLiteral("c-team");
    inline static const QString kAlice = QStringLiteral("u-alice");
    inline static const QString kBob = QStringLiteral("u-bob");

    kstest::TempHome home;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    std::unique_ptr<ProfileSettings> profile;

    ChatFixture()
    {
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.AddAccount(kschattest::Bob());
        ks::chat::test::ConversationRecord chat;
        chat.account = kPrivate;
        chat.kind = ks::chat::IConversation::OneToOne;
        chat.roles = { { kAlice, QStringLiteral("member") }, { kBob, QStringLiteral("member") } };
        service.AddConversation(chat);
        ks::chat::test::ConversationRecord team;
        team.account = kTeam;
        team.topic = QStringLiteral("Team");
        team.roles = { { kAlice, QStringLiteral("member") }, { kBob, QStringLiteral("owner") } };
        service.AddConversation(team);
        profile = std::make_unique<ProfileSettings>(home.path() + QStringLiteral("/profile.ini"));
        profile->loadValues();
    }

    /// Signs Bob in and waits for his conversations (both of the fixture's by default).
    bool SignIn(int conversations = 2)
    {
        session = kschattest::MakeSession(home.path() + QStringLiteral("/bob"), kBob);
        if (!kschattest::LogIn(session, kschattest::Bob()))
            return false;
        return QTest::qWaitFor(
            [this, conversations] { return session->GetConversations().size() == conversations; },
            5000);
    }

    ks::chat::IConversationPtr Conversation(const QString &account) const
    {
        return session ? session->GetConversation(account) : ks::chat::IConversationPtr();
    }

    /// Alice writes; the server id of the message.
    QString AliceWrites(const QString &chat, const QString &text)
    {
        return service.PostText(chat, kAlice, text);
    }
};

} // namespace historytest
