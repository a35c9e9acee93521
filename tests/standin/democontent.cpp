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

// The virtual PBX hands out SIP identities of the operator's own form (the telephony engine
// takes no other); the extension is the identity's user, so one person dials another's.
QString Extension(const Demo &demo)
{
    return QStringLiteral("100") + QString::number(demo.id);
}

QString SipId(const Demo &demo)
{
    return Extension(demo) + QStringLiteral("@pbx.kavro.net");
}

QString Login(const Demo &demo)
{
    return QLatin1String(demo.name) + QStringLiteral("@standin.invalid");
}

// Demo passwords only: the stand-in serves loopback and holds no real account.
QString Password(const Demo &demo)
{
    return QLatin1String(demo.name) + QStringLiteral("-demo");
}

QString SipPassword(const Demo &demo)
{
    return QLatin1String(demo.name) + QStringLiteral("-sip");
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
        const QString name = QLatin1String(demo.name);
        accounts.append(QJsonObject { { QStringLiteral("person"), name },
            { QStringLiteral("login"), Login(demo) },
            { QStringLiteral("loginPassword"), Password(demo) },
            { QStringLiteral("sipId"), SipId(demo) },
            { QStringLiteral("password"), SipPassword(demo) },
            { QStringLiteral("account"), Account(demo) },
            { QStringLiteral("extension"), Extension(demo) },
            { QStringLiteral("authToken"), QStringLiteral("auth-token-") + name },
            { QStringLiteral("refreshToken"), QStringLiteral("refresh-token-") + name },
            // Company members of one account; the abonent id names the person.
            { QStringLiteral("abonentId"), 87 + demo.id },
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
        account.password = SipPassword(demo);
        account.user.account = Account(demo);
        account.user.userId = demo.id;
        account.user.firstName = QLatin1String(demo.first);
        account.user.lastName = QLatin1String(demo.last);
        account.user.email = Login(demo);
        account.user.extension = Extension(demo);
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
