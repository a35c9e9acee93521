#include "democontent.h"

#include "kschat_sim/controller.h"

#include <QtCore/QJsonArray>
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

QString Number(const Demo &demo)
{
    return QStringLiteral("7495000000") + QString::number(demo.id);
}

// The subscriber the virtual PBX and the profile name the person by.
int AbonentId(const Demo &demo)
{
    return 87 + demo.id;
}

QString Account(const Demo &demo)
{
    return QStringLiteral("u-") + QLatin1String(demo.name);
}

// Set once the demo content is made; the scenarios' meeting message names it.
DemoMeetingCall g_demoMeeting;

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
            { QStringLiteral("number"), Number(demo) },
            { QStringLiteral("authToken"), QStringLiteral("auth-token-") + name },
            { QStringLiteral("refreshToken"), QStringLiteral("refresh-token-") + name },
            // Company members of one account; the abonent id names the person.
            { QStringLiteral("abonentId"), AbonentId(demo) },
            // The chat's numeric user id, which the support desk names its authors by.
            { QStringLiteral("userId"), demo.id },
            { QStringLiteral("name"),
                QLatin1String(demo.first) + QLatin1Char(' ') + QLatin1String(demo.last) } });
        // carol's account has a second SIP line, which the virtual PBX lists once a scenario
        // asks for it ("/vpbx/person"); the registrar knows it from the start.
        if (qstrcmp(demo.name, "carol") == 0) {
            QJsonObject carol = accounts.last().toObject();
            carol.insert(QStringLiteral("secondSipId"), QStringLiteral("1013@pbx.kavro.net"));
            // The chat service signs the account in with the same password on either line.
            carol.insert(QStringLiteral("secondPassword"), SipPassword(demo));
            accounts.replace(accounts.size() - 1, carol);
        }
    }
    return accounts;
}

DemoMeetingCall DemoMeeting()
{
    return g_demoMeeting;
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
        // As the service lists a colleague: a call from the person's SIP identity finds them.
        account.user.sipIds = { SipId(demo) };
        account.user.status = ks::chat::StatusOnline;
        account.number = Number(demo);
        // The profile's subscriber, as the virtual PBX names the person.
        account.abonentId = AbonentId(demo);
        account.user.lines = { ks::chat::LineInfo { 1, account.number, QStringLiteral("tel") } };
        service.AddAccount(account);
        if (qstrcmp(demo.name, "carol") == 0)
            service.AddSipLine(account.user.account, QStringLiteral("1013@pbx.kavro.net"));
        // The chat profile lets everybody react to messages and pin them; alice may also
        // write to the support desk and send SMS and faxes to outside numbers, such as the
        // phone line on a colleague's card (with the fax permission below).
        QMap<int, bool> features { { 6, true }, { 7, true } };
        if (qstrcmp(demo.name, "alice") == 0) {
            features.insert(8, true);
            features.insert(9, true);
        }
        service.SetFeatures(Account(demo), features);
        roles.insert(
            Account(demo), roles.isEmpty() ? QStringLiteral("owner") : QStringLiteral("member"));
    }
    ConversationRecord team;
    team.account = QStringLiteral("c-team");
    team.topic = QStringLiteral("Team");
    team.roles = roles;
    service.AddConversation(team);
    service.PostText(team.account, Account(kDemo[0]), QStringLiteral("Welcome to the stand-in."));
    // carol's public channel: the others find it through the company search and subscribe.
    ConversationRecord news;
    news.account = QStringLiteral("c-carol-news");
    news.topic = QStringLiteral("Carol's news");
    news.description = QStringLiteral("What is new in the office");
    news.channel = true;
    news.openChannel = true;
    news.isPublic = true;
    news.roles = { { Account(kDemo[2]), QStringLiteral("owner") } };
    service.AddConversation(news);
    service.PostText(news.account, Account(kDemo[2]), QStringLiteral("The office opens at nine."));
    StartInquiry(service, QStringLiteral("Ivan Petrov"), QStringLiteral("tg"),
        QStringLiteral("Hello! Where is my order?"));

    // alice's own address book: two personal contacts, one of them a favourite.
    const auto phones = [](const char *kind, const char *number) {
        return QJsonArray { QJsonObject { { QStringLiteral("type"), QLatin1String(kind) },
            { QStringLiteral("phone"), QLatin1String(number) } } };
    };
    service.AddContact(Account(kDemo[0]),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Dana") },
            { QStringLiteral("lastName"), QStringLiteral("Drake") },
            { QStringLiteral("company"), QStringLiteral("Drake & Sons") },
            { QStringLiteral("phones"), phones("mobile", "+79160000004") } });
    service.AddContact(Account(kDemo[0]),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Egor") },
            { QStringLiteral("lastName"), QStringLiteral("Efimov") },
            { QStringLiteral("phones"), phones("work", "+74950000005") },
            { QStringLiteral("favorite"), 1 } });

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
    CallRecord recorded;
    recorded.sessionId = QStringLiteral("demo-3");
    recorded.callId = 3;
    recorded.outgoing = true;
    recorded.start = now.addSecs(-2 * 86400);
    recorded.answer = recorded.start.addSecs(4);
    recorded.end = recorded.start.addSecs(184);
    recorded.number = QStringLiteral("74950000002");
    recorded.name = QStringLiteral("Bob Baker");
    recorded.recorded = true;
    service.AddCall(Account(kDemo[0]), recorded);
    // A video meeting of the three with its recording and the two documents made from it.
    CallRecord meeting;
    meeting.sessionId = QStringLiteral("demo-4");
    meeting.start = now.addSecs(-3 * 86400);
    meeting.end = meeting.start.addSecs(1800);
    meeting.extra = QJsonObject { { QStringLiteral("vcs"),
        QJsonObject { { QStringLiteral("id"), QStringLiteral("demo-meeting") },
            { QStringLiteral("title"), QStringLiteral("Планёрка") }, { QStringLiteral("state"), 3 },
            { QStringLiteral("start"), double(meeting.start.toMSecsSinceEpoch()) },
            { QStringLiteral("end"), double(meeting.end.toMSecsSinceEpoch()) },
            { QStringLiteral("members"),
                QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("u#1") },
                                 { QStringLiteral("name"), QStringLiteral("Alice Adams") },
                                 { QStringLiteral("kind"), 1 } },
                    QJsonObject { { QStringLiteral("id"), QStringLiteral("u#2") },
                        { QStringLiteral("name"), QStringLiteral("Bob Baker") },
                        { QStringLiteral("kind"), 1 } },
                    QJsonObject { { QStringLiteral("id"), QStringLiteral("u#3") },
                        { QStringLiteral("name"), QStringLiteral("Carol Cooper") },
                        { QStringLiteral("kind"), 1 }, { QStringLiteral("state"), 2 } } } },
            { QStringLiteral("records"),
                QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("rec-1") },
                    { QStringLiteral("start"), double(meeting.start.toMSecsSinceEpoch()) },
                    { QStringLiteral("end"), double(meeting.end.toMSecsSinceEpoch()) },
                    { QStringLiteral("size"), 2048 }, { QStringLiteral("status"), 3 },
                    { QStringLiteral("transcription"),
                        QJsonObject {
                            { QStringLiteral("status"), 2 }, { QStringLiteral("size"), 1536 } } },
                    { QStringLiteral("summary"),
                        QJsonObject { { QStringLiteral("status"), 0 } } } } } } } } };
    g_demoMeeting = DemoMeetingCall { service.AddCall(Account(kDemo[0]), meeting), meeting.start };
    // The recording and its transcription are ready to download; the summary is not asked
    // for yet.
    service.AddRecordFile(QStringLiteral("rec-1"), 0, QByteArray(2048, 'v'));
    service.AddRecordFile(QStringLiteral("rec-1"), 1, QByteArray(1536, 't'));
    service.SetRecordState(QStringLiteral("rec-1"), 2, RecordState::NotRequested);

    // Two conference rooms: one with bob and an outside number in it, one behind a PIN.
    RoomRecord planning;
    planning.account = QStringLiteral("room-planning");
    planning.name = QStringLiteral("Планёрка");
    planning.number = DemoRoomNumbers().at(0);
    planning.participants = 10;
    planning.creator = Account(kDemo[0]);
    planning.members = { Account(kDemo[1]), QStringLiteral("74951234567") };
    service.AddRoom(planning);
    RoomRecord board;
    board.account = QStringLiteral("room-board");
    board.name = QStringLiteral("Board room");
    board.number = DemoRoomNumbers().at(1);
    board.participants = 5;
    board.accessMode = 1;
    board.pinMode = 1;
    service.AddRoom(board);
}

QStringList DemoRoomNumbers()
{
    return { QStringLiteral("7001"), QStringLiteral("7002") };
}

void GrantDemoPermissions(ks::chat::test::Controller &service)
{
    // One list: each call replaces the person's permissions.
    service.SetPermissions(Account(kDemo[0]),
        { QStringLiteral("memberscard_autosecretary_manage"),
            QStringLiteral("voicemessages_settings_access"), QStringLiteral("zavez_solvek_chat"),
            QStringLiteral("zavez_solvek_sms"), QStringLiteral("fax_can_create") },
        true);
}

QString StartInquiry(ks::chat::test::Controller &service, const QString &customer,
    const QString &source, const QString &text)
{
    int number = 1;
    while (service.HasChat(QStringLiteral("t-inquiry-") + QString::number(number)))
        ++number;
    const QString chat = QStringLiteral("t-inquiry-") + QString::number(number);
    ks::chat::test::ConversationRecord inquiry;
    inquiry.account = chat;
    inquiry.kind = 4;
    inquiry.topic = customer;
    inquiry.guestAccount = QStringLiteral("g-") + chat;
    inquiry.guestSource = source;
    // The operators of the contact centre: alice and bob.
    inquiry.roles = { { Account(kDemo[0]), QStringLiteral("member") },
        { Account(kDemo[1]), QStringLiteral("member") } };
    service.AddConversation(inquiry);
    if (!text.isEmpty())
        service.PostText(chat, inquiry.guestAccount, text);
    return chat;
}

QJsonArray InquiryAnswers(const ks::chat::test::Controller &service, const QString &chat)
{
    QJsonArray answers;
    const QString guest = QStringLiteral("g-") + chat;
    for (const QJsonObject &message : service.ChatMessages(chat, guest)) {
        const QString sender = message.value(QStringLiteral("sender")).toString();
        if (sender != guest)
            answers.append(QJsonObject { { QStringLiteral("sender"), sender },
                { QStringLiteral("text"), message.value(QStringLiteral("text")) } });
    }
    return answers;
}

} // namespace standin
