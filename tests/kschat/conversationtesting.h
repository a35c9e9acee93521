#pragma once

// Shared set-up of the conversation, sending and attachment tests: a team chat, signed-in
// sessions and waiting helpers.

#include "kschattesting.h"
#include "support/temphome.h"

#include <QtCore/QJsonArray>

namespace kschattest {

inline test::AccountRecord Carol()
{
    test::AccountRecord account;
    account.sipId = QStringLiteral("carol@sip.invalid");
    account.password = QStringLiteral("carol-secret");
    account.user =
        MakeUser(QStringLiteral("u-carol"), 3, QStringLiteral("Carol"), QStringLiteral("Cole"));
    return account;
}

/// Alice owns "c-team", Bob is an admin and Carol an ordinary member.
inline test::ConversationRecord Team()
{
    test::ConversationRecord team;
    team.account = QStringLiteral("c-team");
    team.kind = IConversation::MultiUser;
    team.topic = QStringLiteral("Team");
    team.roles = { { QStringLiteral("u-alice"), QStringLiteral("owner") },
        { QStringLiteral("u-bob"), QStringLiteral("admin") },
        { QStringLiteral("u-carol"), QStringLiteral("member") } };
    return team;
}

/// Resets the service to its three people: Alice, Bob and Carol.
inline void AddPeople(test::Controller &service)
{
    service.Reset();
    service.AddAccount(Alice());
    service.AddAccount(Bob());
    service.AddAccount(Carol());
}

/// Waits until the session knows the conversation.
inline IConversationPtr WaitFor(const ISessionPtr &session, const QString &account)
{
    // On a timeout the result is null.
    static_cast<void>(
        QTest::qWaitFor([&] { return !session->GetConversation(account).isNull(); }, 5000));
    return session->GetConversation(account);
}

/// Loads the newest page and waits for it.
inline bool LoadLatest(const IConversationPtr &conversation)
{
    QSignalSpy finished(conversation.data(), &IConversation::loadFinished);
    return conversation->LoadLatestMessages() && (finished.count() > 0 || finished.wait(5000));
}

inline QStringList Texts(const IConversationPtr &conversation)
{
    QStringList texts;
    for (const IMessagePtr &message : conversation->GetLoadedMessages())
        texts.append(message->GetText());
    return texts;
}

/// Base of the tests where several people sign in, each with their own store folder. The
/// derived test declares the slots; members keep the names the tests use.
class ConversationTest : public QObject
{
protected:
    /// Signs in with a store in folder below the home; the session lives until cleanup.
    ISessionPtr SignIn(
        const test::AccountRecord &account, const QString &folder, Service *service = nullptr)
    {
        ISessionPtr session =
            MakeSession(m_home.path() + QLatin1Char('/') + folder, folder, service);
        if (!LogIn(session, account))
            return {};
        m_sessions.append(session);
        return session;
    }

    /// The team chat of the session with its newest page loaded.
    IConversationPtr Open(const ISessionPtr &session)
    {
        const IConversationPtr team = WaitFor(session, QStringLiteral("c-team"));
        if (!team || !LoadLatest(team))
            return {};
        return team;
    }

    kstest::TempHome m_home;
    test::Controller m_service;
    QList<ISessionPtr> m_sessions;
};

} // namespace kschattest
