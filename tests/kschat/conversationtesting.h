#pragma once

// Shared set-up of the conversation, sending and attachment tests: a team chat, signed-in
// sessions and waiting helpers.

#include "kschattesting.h"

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

/// Waits until the session knows the conversation.
inline IConversationPtr WaitFor(const ISessionPtr &session, const QString &account)
{
    QTest::qWaitFor([&] { return !session->GetConversation(account).isNull(); }, 5000);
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

} // namespace kschattest
