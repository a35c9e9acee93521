#include "democontent.h"

#include "kschat_sim/controller.h"

#include <QtCore/QJsonObject>

namespace standin {

namespace {

struct Demo
{
    const char *name;
    const char *first;
    const char *last;
    qint64 id;
};

const Demo kDemo[] = {
    { "alice", "Alice", "Archer", 1 },
    { "bob", "Bob", "Baker", 2 },
    { "carol", "Carol", "Cooper", 3 },
};

QString SipId(const Demo &demo)
{
    return QLatin1String(demo.name) + QStringLiteral("@standin.invalid");
}

// Demo passwords only: the stand-in serves loopback and holds no real account.
QString Password(const Demo &demo)
{
    return QLatin1String(demo.name) + QStringLiteral("-demo");
}

QString Account(const Demo &demo)
{
    return QStringLiteral("u-") + QLatin1String(demo.name);
}

} // namespace

QJsonArray DemoAccounts()
{
    QJsonArray accounts;
    for (const Demo &demo : kDemo) {
        accounts.append(QJsonObject { { QStringLiteral("sipId"), SipId(demo) },
            { QStringLiteral("password"), Password(demo) },
            { QStringLiteral("account"), Account(demo) },
            { QStringLiteral("name"),
                QLatin1String(demo.first) + QLatin1Char(' ') + QLatin1String(demo.last) } });
    }
    return accounts;
}

void AddDemoContent(ks::chat::test::Controller &service)
{
    using namespace ks::chat::test;
    QMap<QString, QString> roles;
    for (const Demo &demo : kDemo) {
        AccountRecord account;
        account.sipId = SipId(demo);
        account.password = Password(demo);
        account.user.account = Account(demo);
        account.user.userId = demo.id;
        account.user.firstName = QLatin1String(demo.first);
        account.user.lastName = QLatin1String(demo.last);
        account.user.email = QLatin1String(demo.name) + QStringLiteral("@standin.invalid");
        account.user.extension = QString::number(100 + demo.id);
        account.user.status = ks::chat::StatusOnline;
        account.number = QStringLiteral("7495000000") + QString::number(demo.id);
        account.user.lines = { ks::chat::LineInfo { 1, account.number, QStringLiteral("tel") } };
        service.AddAccount(account);
        roles.insert(
            Account(demo), roles.isEmpty() ? QStringLiteral("owner") : QStringLiteral("member"));
    }
    ConversationRecord team;
    team.account = QStringLiteral("c-team");
    team.topic = QStringLiteral("Team");
    team.roles = roles;
    service.AddConversation(team);
    service.PostText(team.account, Account(kDemo[0]), QStringLiteral("Welcome to the stand-in."));

    const QDateTime now = QDateTime::currentDateTimeUtc();
    CallRecord answered;
    answered.sessionId = QStringLiteral("demo-1");
    answered.callId = 1;
    answered.start = now.addSecs(-3600);
    answered.answer = answered.start.addSecs(5);
    answered.end = answered.start.addSecs(65);
    answered.number = QStringLiteral("74950000002");
    answered.name = QStringLiteral("Bob Baker");
    service.AddCall(Account(kDemo[0]), answered);
    CallRecord missed;
    missed.sessionId = QStringLiteral("demo-2");
    missed.callId = 2;
    missed.start = now.addSecs(-600);
    missed.end = missed.start.addSecs(20);
    missed.number = QStringLiteral("74950000003");
    missed.name = QStringLiteral("Carol Cooper");
    service.AddCall(Account(kDemo[0]), missed);
}

} // namespace standin
