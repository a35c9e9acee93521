/*
 * Checks the web API client against a fake HTTP server, in both directions: what goes out on the
 * wire, and how the replies become typed values. A table of calls feeds one shared request test.
 * Separate tests cover multipart upload, registration, sign-on and the hosts that may receive
 * credentials. A new fixture holding the client and the server is built before each test function
 * and each table row, so recorded requests and stored credentials do not carry over. Tests either
 * settle a promise and inspect its value, or drop it and inspect the request the server recorded
 * for that path.
 */
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <functional>

#include "webapitesting.h"

using namespace ChatApi;
using kstest::HttpServer;
using kstest::WebApiService;
using Response = kstest::HttpServer::Response;
using namespace webapitest;

using Call = std::function<void(Api &)>;
// addColumn and QFETCH pass values through Qt's meta-type system, which does not know
// std::function until it is declared here.
Q_DECLARE_METATYPE(Call)

namespace {

// Sets neither an id, a melody nor the active flag, so the "add rule" row also pins the defaults:
// no 'rule_id', 'melody_id' null and 'active' true. Changing a value here means changing the
// expected JSON of both rule rows.
AutoAttendantRule sampleRule()
{
    AutoAttendantRule rule;
    rule.setName(QStringLiteral("Обед"));
    rule.setIncoming(true);
    rule.setInternal(false);
    rule.setWaitTime(10);
    rule.setActionType(AutoAttendantRule::AcceptVoiceMail);
    rule.setVoiceMail(QStringLiteral("vm@kavro.example"));
    RuleSchedule schedule;
    // The empty first string is the item's date. The expected JSON has only 'type', 'from' and
    // 'until', so an empty date is left out rather than sent as ''.
    schedule.items.append({ 2, QString(), QStringLiteral("13:00"), QStringLiteral("14:00") });
    rule.setSchedule(schedule);
    return rule;
}

} // namespace

// QTest runs each private slot as a test, except the specially named init, cleanup and *_data
// functions. Helpers therefore stay in the plain private section, where they are not picked up as
// tests.
class TestEndpoints : public QObject
{
    Q_OBJECT

private:
    // Exists only between init() and cleanup(). References obtained through api() must not be kept
    // beyond that.
    std::unique_ptr<ServiceFixture> m_fixture;
    // The header value expected for the fixture's own user and password. Tests that change the
    // client's credentials compare against it to see whether the original pair is in use.
    QByteArray m_authorization;

    Api &api() { return m_fixture->api; }

    // Waits for the promise through settle() and unwraps the result. QVERIFY cannot be used here
    // because it returns without a value, so a rejection is only logged with its body. The test
    // then fails at the caller's comparison against outcome.value, and the warning explains why.
    template<typename T>
    T valueOf(const QtPromise::QPromise<T> &promise)
    {
        const auto outcome = settle(promise);
        if (!outcome.fulfilled)
            qWarning() << "not fulfilled:" << outcome.body;
        return outcome.value;
    }

private slots:
    // Runs before each data row as well as each plain test, so counts such as "two requests to
    // /register" start from zero.
    void init()
    {
        m_fixture = std::make_unique<ServiceFixture>();
        m_authorization =
            RequestDispatcher::basicAuthorization(ServiceFixture::User, ServiceFixture::Password);
    }
    // QTest also calls this after a failed check, so the server of a failed test is gone before
    // the next one starts.
    void cleanup() { m_fixture.reset(); }

    // Each row gives a call, the path it must reach and the JSON body it must send. The order of
    // members within a body does not matter, because QJsonObject keeps its keys sorted, but a
    // missing or extra member fails the row.
    void requests_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");

        // Taking the lambda as a Call converts it before it is streamed. Streaming the bare lambda
        // would not match the column type declared above.
        const auto row = [](const char *name, Call call, const char *path, const char *body) {
            QTest::newRow(name) << call << QString::fromLatin1(path) << J(body);
        };
        // Auto-attendant, melodies, groups, switches.
        row(
            "rules", [](Api &a) { a.getAutoAttendantRules(); }, "/autosecretary/get", "{}");
        row(
            "add rule", [](Api &a) { a.addAutoAttendantRule(sampleRule()); }, "/autosecretary/add",
            "{'rule': {'name': 'Обед', 'active': true, 'wait_time': 10, 'melody_id': null,"
            " 'direction': ['incoming'], 'actions': [{'action': 'voice_mail',"
            " 'param': 'vm@kavro.example'}], 'notifications': [],"
            " 'schedule': {'items': [{'type': 2, 'from': '13:00', 'until': '14:00'}]}}}");
        row(
            "update rule",
            [](Api &a) {
                AutoAttendantRule rule = sampleRule();
                rule.setId(1041);
                // Zero is sent as a real melody id. Only a rule whose melody was never set sends
                // null, as "add rule" shows.
                rule.setMelodyId(0);
                a.updateAutoAttendantRule(rule);
            },
            "/autosecretary/update",
            "{'rule': {'rule_id': 1041, 'name': 'Обед', 'active': true, 'wait_time': 10,"
            " 'melody_id': 0, 'direction': ['incoming'], 'actions': [{'action': 'voice_mail',"
            " 'param': 'vm@kavro.example'}], 'notifications': [],"
            " 'schedule': {'items': [{'type': 2, 'from': '13:00', 'until': '14:00'}]}}}");
        // A rename sends just the id and the name, not the whole rule. A null QString goes out as
        // '' and the member stays in the body.
        row(
            "rename rule", [](Api &a) { a.updateAutoAttendantRuleName(7, QString()); },
            "/autosecretary/update", "{'rule': {'rule_id': 7, 'name': ''}}");
        // The id is wrapped in an array and is not range-checked by the client: -1 goes out as it
        // is.
        row(
            "delete rule", [](Api &a) { a.deleteAutoAttendantRule(-1); }, "/autosecretary/del",
            "{'rules': [-1]}");
        row(
            "melodies", [](Api &a) { a.getMelodies(); }, "/product/getMelodies", "{}");
        row(
            "delete melody", [](Api &a) { a.deleteMelody(7); }, "/product/delMelody",
            "{'melody_id': 7}");
        row(
            "groups", [](Api &a) { a.getResendGroups(); }, "/product/getGroups", "{}");
        row(
            "features", [](Api &a) { a.getGlobalFeatures(); }, "/feature/getGlobal", "{}");
        row(
            "service", [](Api &a) { a.isServiceEnabled(QString()); }, "/isServiceEnabled",
            "{'serviceCode': ''}");
        // Support tickets.
        row(
            "categories", [](Api &a) { a.getTicketCategories(); }, "/bpm/getRegistries",
            "{'type': 'categories'}");
        row(
            "statuses", [](Api &a) { a.getTicketStatuses(); }, "/bpm/getRegistries",
            "{'type': 'statuses'}");
        // The limit is sent only when positive. Both 0 and -5 give an empty body, while 20 gives
        // {'limit': 20}.
        row(
            "tickets, no limit", [](Api &a) { a.getTickets(0); }, "/bpm/getTickets", "{}");
        row(
            "tickets, limit", [](Api &a) { a.getTickets(20); }, "/bpm/getTickets", "{'limit': 20}");
        row(
            "tickets, negative", [](Api &a) { a.getTickets(-5); }, "/bpm/getTickets", "{}");
        row(
            "ticket", [](Api &a) { a.getTicketInfo(QStringLiteral("T-1001")); },
            "/bpm/getTicketInfo", "{'ticketId': 'T-1001'}");
        row(
            "viewed", [](Api &a) { a.setTicketViewed(QStringLiteral("T-1001")); },
            "/bpm/setTicketViewed", "{'ticketId': 'T-1001'}");
        row(
            "new ticket",
            [](Api &a) {
                a.sendTicketMessage(QStringLiteral("c-telephony"), QStringLiteral("Нет звука"),
                    QStringLiteral("Собеседник не слышит"));
            },
            "/bpm/sendMessage",
            "{'categoryId': 'c-telephony', 'subject': 'Нет звука',"
            " 'message': 'Собеседник не слышит'}");
        // With an empty file path the comment goes out as JSON. ticketCommentWithAFileIsAForm()
        // covers the same method with a file, which switches to a multipart form.
        row(
            "comment",
            [](Api &a) { a.addTicketComment(QStringLiteral("T-1"), QString(), QString()); },
            "/bpm/addTicketComment", "{'ticketId': 'T-1', 'message': ''}");
        // SMS mailing lists.
        row(
            "create list",
            [](Api &a) {
                // Creating a list reduces each number to its digits: "+7 (916) 123-45-67" becomes
                // '79161234567' and "abc" becomes ''. Entries that end up empty are kept, so three
                // inputs still give three outputs in the same order.
                a.createSmsList(QStringLiteral("VIP"),
                    { QStringLiteral("+7 (916) 123-45-67"), QStringLiteral("abc"), QString() },
                    QStringLiteral("loc-1"));
            },
            "/smslist/create",
            "{'topic': 'VIP', 'numbers': ['79161234567', '', ''], 'localId': 'loc-1'}");
        // An empty list of numbers is sent as [], and an empty local id as ''. Neither member is
        // dropped.
        row(
            "create empty list",
            [](Api &a) { a.createSmsList(QStringLiteral("VIP"), {}, QString()); },
            "/smslist/create", "{'topic': 'VIP', 'numbers': [], 'localId': ''}");
        row(
            "edit list",
            [](Api &a) {
                // Unlike createSmsList(), editing sends the numbers as given, with plus sign,
                // spaces and dashes.
                a.editSmsList(QStringLiteral("sms-5f2c"), QStringLiteral("VIP"),
                    { QStringLiteral("+7 916 123-45-67") });
            },
            "/smslist/edit",
            "{'account': 'sms-5f2c', 'topic': 'VIP', 'numbers': ['+7 916 123-45-67']}");
        // The time does not fit in 32 bits and must reach the JSON unrounded. A limit of 0 is sent
        // here, whereas getTickets() leaves it out.
        row(
            "lists", [](Api &a) { a.getSmsLists(1706860800123, 0, false); }, "/smslist/get",
            "{'beforeTime': 1706860800123, 'limit': 0, 'withNumbers': false}");
        // Shares its path with getSmsLists(). The body tells the two apart: this one names
        // accounts and has no 'beforeTime' or 'limit'.
        row(
            "lists by account",
            [](Api &a) { a.getSmsListsByAccounts({ QStringLiteral("sms-5f2c") }, true); },
            "/smslist/get", "{'accounts': ['sms-5f2c'], 'withNumbers': true}");
        row(
            "remove list", [](Api &a) { a.removeSmsList(QStringLiteral("sms-5f2c")); },
            "/smslist/remove", "{'account': 'sms-5f2c'}");
        row(
            "send",
            [](Api &a) {
                a.sendSms(
                    QStringLiteral("sms-5f2c"), QStringLiteral("Привет"), QStringLiteral("m-1"));
            },
            "/smslist/send", "{'account': 'sms-5f2c', 'text': 'Привет', 'localId': 'm-1'}");
        row(
            "resend",
            [](Api &a) {
                a.resendSms(QStringLiteral("sms-5f2c"), QStringLiteral("s-3"),
                    { QStringLiteral("+79031112233") });
            },
            "/smslist/resend",
            "{'account': 'sms-5f2c', 'sid': 's-3', 'numbers': ['+79031112233']}");
        // An empty message id means the first page, and 'beforeSid' is then absent. The next row
        // passes an id and gains the member.
        row(
            "first history page",
            [](Api &a) { a.getSmsListHistory(QStringLiteral("sms-5f2c"), 2, QString()); },
            "/smslist/history/get", "{'account': 'sms-5f2c', 'limit': 2}");
        row(
            "next history page",
            [](Api &a) {
                a.getSmsListHistory(QStringLiteral("sms-5f2c"), 2, QStringLiteral("s-3"));
            },
            "/smslist/history/get", "{'account': 'sms-5f2c', 'limit': 2, 'beforeSid': 's-3'}");
        row(
            "results",
            [](Api &a) { a.getSmsResults(QStringLiteral("sms-5f2c"), QStringLiteral("s-3")); },
            "/smslist/getResults", "{'account': 'sms-5f2c', 'sid': 's-3'}");
        // Search.
        row(
            "search", [](Api &a) { a.searchPublicChats(QStringLiteral("новости")); },
            "/chat/public/search", "{'text': 'новости'}");
    }

    // Runs once for each row of requests_data(). The promise returned by the call is dropped, so
    // the verdict rests on the recorded request and not on the reply. The body is compared byte
    // for byte, which also catches stray whitespace.
    void requests()
    {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        call(api());
        const HttpServer::Request request = m_fixture->requestTo(path);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("X-Api-Version"), QByteArray("2"));
        QCOMPARE(request.header("X-Product-ID"), QByteArray("P-100"));
        QCOMPARE(request.header("Authorization"), m_authorization);
        QVERIFY(!request.hasHeader("X-Auth-Token"));
        // Compact JSON with exactly the members named ("{}" when there are none).
        QCOMPARE(request.body, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }

    void ticketCommentWithAFileIsAForm()
    {
        // Deletes the directory and its files on leaving the test. Both settle() calls finish
        // before that, so the upload never loses its file halfway.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("screenshot.png"));
        // The content includes CR LF, the sequence that also separates lines in a multipart body,
        // so the last comparison of the form shows that file bytes pass through unaltered.
        QVERIFY(writeFile(path, "\x89PNG\r\n\x1a\n"));

        const auto outcome =
            settle(api().addTicketComment(QStringLiteral("T-1001"), QString(), path));
        QVERIFY(outcome.fulfilled);
        QCOMPARE(outcome.value.status, QStringLiteral("ok"));
        const HttpServer::Request request =
            m_fixture->requestTo(QStringLiteral("/bpm/addTicketComment"));
        QCOMPARE(request.header("Authorization"), m_authorization);
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
        const auto parts = request.formParts();
        // The empty message still gets a part of its own, which makes three parts, in a fixed
        // order.
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0).name, QByteArray("ticketId"));
        QCOMPARE(parts.at(0).body, QByteArray("T-1001"));
        QCOMPARE(parts.at(1).name, QByteArray("message"));
        QCOMPARE(parts.at(1).body, QByteArray());
        QCOMPARE(parts.at(2).name, QByteArray("userfile"));
        // Only the base name is sent, without the temporary directory.
        QCOMPARE(parts.at(2).fileName, QByteArray("screenshot.png"));
        QCOMPARE(parts.at(2).body, QByteArray("\x89PNG\r\n\x1a\n"));

        // A path that cannot be opened rejects the promise before anything is sent. The request
        // count stays at 1, which is the successful upload above.
        const auto missing = settle(api().addTicketComment(
            QStringLiteral("T-1001"), QString(), dir.filePath(QStringLiteral("gone.png"))));
        QVERIFY(missing.rejected);
        QCOMPARE(m_fixture->server.requests(QStringLiteral("/bpm/addTicketComment")).size(), 1);
    }

    // Reads the fake server's replies through the typed getters. The two rules differ on
    // purpose-relevant points: one redirects to a group and has a melody, the other redirects to a
    // number, has no melody and has a schedule item with a date.
    void autoAttendantReplies()
    {
        const auto rules = valueOf(api().getAutoAttendantRules()).data.rules();
        QCOMPARE(rules.size(), 2);
        const AutoAttendantRule office = rules.at(0);
        QCOMPARE(office.id(), 1041);
        QCOMPARE(office.name(), QStringLiteral("Рабочее время"));
        QVERIFY(office.isActive() && office.isIncoming() && office.isInternal());
        QCOMPARE(office.waitTime(), 15);
        QCOMPARE(office.melodyId(), 7);
        QVERIFY(office.isRedirectGroup());
        QCOMPARE(office.redirectGroup(), 12);
        QVERIFY(office.isSendEmail() && !office.isSendSms());
        QCOMPARE(office.email(), QStringLiteral("office@kavro.example"));
        QCOMPARE(office.schedule().id, 5501);
        QCOMPARE(office.schedule().from, QStringLiteral("01.02.2024"));
        QCOMPARE(office.schedule().items,
            (QList<ScheduleItem> {
                { 2, QString(), QStringLiteral("09:00"), QStringLiteral("18:00") } }));
        const AutoAttendantRule night = rules.at(1);
        QVERIFY(!night.isActive() && !night.isInternal() && !night.hasMelody());
        QVERIFY(night.isRedirectExtNumber());
        // The redirect number keeps its punctuation, while the SMS number two lines below is
        // digits only. Normalising both in the same way would break this comparison.
        QCOMPARE(night.redirectExtNumber(), QStringLiteral("+7 916 123-45-67"));
        QCOMPARE(night.extNumberWaitTime(), 30);
        QCOMPARE(night.smsNumber(), QStringLiteral("79161234567"));
        QCOMPARE(night.schedule().id, -1);
        QCOMPARE(night.schedule().items.at(1).scheduleType, 11);
        QCOMPARE(night.schedule().items.at(1).date, QStringLiteral("01.01.2025"));

        // The id comes from the reply, since sampleRule() has none.
        const AutoAttendantSingleRule added =
            valueOf(api().addAutoAttendantRule(sampleRule())).data;
        QCOMPARE(added.id(), 1043);
        QVERIFY(added.isVoiceMail());

        const auto melodies = valueOf(api().getMelodies()).data.melodies();
        QCOMPARE(melodies,
            (QList<MelodyData> { { 1, QStringLiteral("Классическая"), 9001, true, -1 },
                { 7, QStringLiteral("Приветствие офиса"), 9007, false, 4242 } }));
        const auto groups = valueOf(api().getResendGroups()).data.groups();
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups.at(0),
            (ResendGroupData { 12, QStringLiteral("Отдел продаж"), 5, QStringLiteral("201") }));
        QCOMPARE(valueOf(api().getGlobalFeatures()).data.features,
            (QList<QString> { QStringLiteral("sms_mailing"), QStringLiteral("bpm_tickets"),
                QStringLiteral("public_chats") }));
        QVERIFY(valueOf(api().isServiceEnabled(QStringLiteral("sms"))).data.status);
        // The object equals the body that the next call sends, and it has to be set before that
        // call. Without it the enabled and disabled answers could not be told apart on one path.
        m_fixture->answerTo(QStringLiteral("/isServiceEnabled"), J("{'serviceCode': 'fax'}"));
        QVERIFY(!valueOf(api().isServiceEnabled(QStringLiteral("fax"))).data.status);
        const auto deleted = valueOf(api().deleteAutoAttendantRule(1041));
        QCOMPARE(deleted.statusCode, 200);
    }

    // Covers the registries, the ticket list and a single ticket with its nested comments and
    // attachments.
    void ticketReplies()
    {
        // The two registries share a path; the fake answers each by its type.
        m_fixture->answerTo(QStringLiteral("/bpm/getRegistries"), J("{'type': 'statuses'}"));
        const BpmDictionary statuses = valueOf(api().getTicketStatuses()).data;
        QCOMPARE(statuses.items.value(QStringLiteral("inwork")), QStringLiteral("В работе"));
        QCOMPARE(statuses.items.size(), 3);

        const QList<BpmTicket> tickets = valueOf(api().getTickets(0)).data;
        QCOMPARE(tickets.size(), 3);
        QCOMPARE(tickets.at(0).ticketId, QStringLiteral("T-1001"));
        // Ticket times are compared as seconds since the epoch, chat times in searchReplies() as
        // milliseconds: 1706774400 here and 1706774400000 there are the same instant. QDateTime
        // compares instants, so the local time zone has no effect.
        QCOMPARE(tickets.at(0).createdDate, QDateTime::fromSecsSinceEpoch(1706774400));
        // A ticket that is not closed has a null date, not the epoch.
        QVERIFY(tickets.at(0).closeDate.isNull());
        QVERIFY(!tickets.at(0).viewed);
        QCOMPARE(tickets.at(1).closeDate, QDateTime::fromSecsSinceEpoch(1704240000));

        const BpmExtendedTicket ticket =
            valueOf(api().getTicketInfo(QStringLiteral("T-1001"))).data;
        QCOMPARE(ticket.ticketId, QStringLiteral("T-1001"));
        QCOMPARE(ticket.createdBy.memberId, QStringLiteral("123"));
        QCOMPARE(ticket.createdBy.accountId, QStringLiteral("987654321"));
        QCOMPARE(ticket.attachments.size(), 1);
        QCOMPARE(ticket.attachments.at(0).size, 48213);
        QCOMPARE(ticket.comments.size(), 2);
        // QString compares null and empty as equal, so this holds whether the member was absent or
        // ''.
        QCOMPARE(ticket.comments.at(0).createdBy.abonentId, QString());
        QCOMPARE(ticket.comments.at(1).attachments.at(0).size, 2048);
        QCOMPARE(ticket.comments.at(1).attachments.at(0).sourceUrl, QString());
        // The attachment lies on the API host, so the download may carry the credentials.
        QCOMPARE(api().basicAuthorizationFor(QUrl(ticket.attachments.at(0).sourceUrl)),
            QString::fromLatin1(m_authorization));
    }

    // Follows a mailing list from creation through sending and paged history to the results for
    // each number.
    void smsListReplies()
    {
        QCOMPARE(valueOf(api().createSmsList(QStringLiteral("VIP"), {}, QString())).data.account,
            QStringLiteral("sms-9c41"));
        const SmsLists lists = valueOf(api().getSmsLists(0, 10, true)).data;
        QCOMPARE(lists.lists.size(), 2);
        const SmsList vip = lists.lists.at(0);
        QCOMPARE(vip.topic(), QStringLiteral("Клиенты VIP"));
        QCOMPARE(vip.stime(), 1706860800123);
        QCOMPARE(vip.numbers(),
            (QList<QString> { QStringLiteral("79161234567"), QStringLiteral("79031112233") }));
        // Done does not mean that everything was delivered: this message is Done with one failure.
        QCOMPARE(vip.lastMessage().state(), SmsSendState::Done);
        QCOMPARE(vip.lastMessage().failedCount(), 1);
        // A list can have a last message with an empty sid, so callers should test the sid before
        // using it.
        QCOMPARE(lists.lists.at(1).lastMessage().sid(), QString());

        const AccountSid sent =
            valueOf(api().sendSms(QStringLiteral("sms-5f2c"), QStringLiteral("x"), QString())).data;
        QCOMPARE(sent, (AccountSid { QStringLiteral("sms-5f2c"), QStringLiteral("s-4") }));
        m_fixture->answerTo(
            QStringLiteral("/smslist/history/get"), J("{'account': 'sms-5f2c', 'limit': 2}"));
        const SmsListMessages history =
            valueOf(api().getSmsListHistory(QStringLiteral("sms-5f2c"), 2, QString())).data;
        QCOMPARE(history.messages.size(), 2);
        QCOMPARE(history.messages.at(1).state(), SmsSendState::InProgress);
        // Selects the answer for the older page, again with exactly the body the next call sends.
        m_fixture->answerTo(QStringLiteral("/smslist/history/get"),
            J("{'account': 'sms-5f2c', 'limit': 2, 'beforeSid': 's-2'}"));
        const SmsListMessages older =
            valueOf(api().getSmsListHistory(QStringLiteral("sms-5f2c"), 2, QStringLiteral("s-2")))
                .data;
        // The page before "s-2" holds only "s-1": the named message itself is excluded, and a page
        // may be shorter than the limit of 2.
        QCOMPARE(older.messages.size(), 1);
        QCOMPARE(older.messages.at(0).sid(), QStringLiteral("s-1"));
        const SmsListResults results =
            valueOf(api().getSmsResults(QStringLiteral("sms-5f2c"), QStringLiteral("s-3"))).data;
        QCOMPARE(results.state(), SmsSendState::Done);
        QCOMPARE(results.results().size(), 3);
        QCOMPARE(results.results().at(0).state(), SmsListResult::Delivered);
        QCOMPARE(results.results().at(1).state(), SmsListResult::Lost);
        QCOMPARE(results.results().at(2).state(), SmsListResult::Canceled);
    }

    void registration()
    {
        // Stores a different pair first, to show that registerDevice() signs with the login and
        // password it is given and leaves the stored ones alone.
        api().setCredentials(QStringLiteral("old"), QStringLiteral("stale"));
        const auto reply = valueOf(api().registerDevice(QStringLiteral("anna@kavro.example"),
            QStringLiteral("пароль:1"), QStringLiteral("DEV-1"), QString(), QString()));
        QCOMPARE(reply.data, (Credentials { WebApiService::Account, WebApiService::Hash }));
        const HttpServer::Request request = m_fixture->requestTo(QStringLiteral("/register"));
        // Empty device name and system are left out of the body. The second registration below
        // fills both, and both appear.
        QCOMPARE(jsonOf(request.body), J("{'deviceId': 'DEV-1'}"));
        // The password contains a colon, which Basic authorization allows because the receiver
        // splits at the first one. The Cyrillic letters are encoded with toLocal8Bit(), so the
        // expected bytes follow the locale of the machine.
        QCOMPARE(request.header("Authorization"),
            "Basic " + QStringLiteral("anna@kavro.example:пароль:1").toLocal8Bit().toBase64());
        // The stored credentials are the caller's to change.
        QCOMPARE(api().basicAuthorization(),
            QString::fromLatin1("Basic " + QByteArray("old:stale").toBase64()));

        api().registerDevice(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("DEV-2"),
            QStringLiteral("Рабочий ноутбук"), QStringLiteral("Debian GNU/Linux 12"));
        // The promise was dropped, so this runs the event loop until the second request arrives.
        // Only then is last() the new request.
        QTRY_COMPARE(m_fixture->server.requests(QStringLiteral("/register")).size(), 2);
        QCOMPARE(jsonOf(m_fixture->server.requests(QStringLiteral("/register")).last().body),
            J("{'deviceId': 'DEV-2', 'deviceName': 'Рабочий ноутбук', 'os': 'Debian GNU/Linux "
              "12'}"));

        // The pair returned by registration is the fixture's own, so storing it must restore the
        // original header.
        api().setCredentials(reply.data);
        QCOMPARE(api().basicAuthorization(), QString::fromLatin1(m_authorization));
        api().clearCredentials();
        // Clearing leaves an empty login and password, not an empty header: the encoded part is a
        // single colon.
        QCOMPARE(api().basicAuthorization(), QStringLiteral("Basic Og=="));
    }

    // Runs sign-on in its required order. Discovery gives the token endpoint, the exchange there
    // gives the token, and the token opens the SIP list. The client has stored credentials
    // throughout, yet none of the three requests may carry an Authorization header.
    void signOn()
    {
        const AuthConfiguration configuration = valueOf(api().getAuthConfiguration());
        const HttpServer::Request discovery = m_fixture->requestTo(WebApiService::discoveryPath());
        QCOMPARE(discovery.method, QByteArray("GET"));
        QVERIFY(discovery.body.isEmpty());
        QVERIFY(!discovery.hasHeader("Authorization"));
        QCOMPARE(discovery.header("User-Agent"), QByteArray("KavroSolvek"));
        QCOMPARE(
            configuration.codeChallengeMethodsSupported, QStringList { QStringLiteral("S256") });
        QCOMPARE(configuration.tokenEndpoint,
            m_fixture->server.url(WebApiService::tokenPath()).toString());

        // Empty arguments are still sent as members with the value '', unlike the optional fields
        // of registerDevice(), which disappear.
        const AuthTokenResponse tokens = valueOf(api().requestAuthToken(
            configuration.tokenEndpoint, QString(), QString(), QString(), QString(), QString()));
        QCOMPARE(tokens.authToken, WebApiService::AuthToken);
        QCOMPARE(tokens.refreshToken, WebApiService::RefreshToken);
        const HttpServer::Request exchange = m_fixture->requestTo(WebApiService::tokenPath());
        QCOMPARE(exchange.method, QByteArray("POST"));
        QCOMPARE(exchange.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!exchange.hasHeader("Authorization"));
        QCOMPARE(jsonOf(exchange.body),
            J("{'grant_type': '', 'client_id': '', 'device_id': '',"
              " 'code': '', 'code_verifier': ''}"));

        const AuthSipList sip = valueOf(api().getSipCredentials(tokens.authToken));
        QCOMPARE(sip.sipList.size(), 2);
        QCOMPARE(sip.sipList.at(0),
            qMakePair(QStringLiteral("74951234567@sip.kavro.example"), QStringLiteral("Wq7:x9")));
        const HttpServer::Request list = m_fixture->requestTo(WebApiService::sipListPath());
        QCOMPARE(list.method, QByteArray("GET"));
        QVERIFY(!list.hasHeader("Authorization"));
        // A token keeps its "+", "/" and "=" without changing the query.
        QCOMPARE(QUrlQuery(list.query())
                     .queryItemValue(QStringLiteral("auth_token"), QUrl::FullyDecoded),
            WebApiService::AuthToken);
        // The raw query is checked as well as the decoded one. QUrlQuery leaves a bare "+" alone,
        // while many servers read it as a space, so only the raw text proves that it went out as
        // %2B.
        QCOMPARE(list.query(),
            QStringLiteral("auth_token=") +
                QString::fromLatin1(QUrl::toPercentEncoding(WebApiService::AuthToken)));
    }

    // Without escaping, the query would split into two items, "auth_token=a" and "b=c d". One item
    // with the full text shows that the separators were encoded.
    void ampersandInATokenStaysInTheToken()
    {
        api().getSipCredentials(QStringLiteral("a&b=c d"));
        const HttpServer::Request list = m_fixture->requestTo(WebApiService::sipListPath());
        const QUrlQuery query(list.query());
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("auth_token"), QUrl::FullyDecoded),
            QStringLiteral("a&b=c d"));
    }

    void searchReplies()
    {
        const auto chats = valueOf(api().searchPublicChats(QStringLiteral("новости"))).data;
        QCOMPARE(chats.size(), 2);
        QCOMPARE(chats.at(0).topic, QStringLiteral("Новости компании"));
        // The time is compared in milliseconds, unlike the ticket dates.
        QCOMPARE(chats.at(0).created, QDateTime::fromMSecsSinceEpoch(1706774400000));
        QCOMPARE(chats.at(1).created, QDateTime::fromMSecsSinceEpoch(1704067200000));
        QVERIFY(chats.at(0).isChannel);
        QCOMPARE(chats.at(0).lastMessage.value(QStringLiteral("text")).toString(),
            QStringLiteral("Офис закрыт 8 марта"));
        // The chat also keeps its source JSON, so members can be read from it by name.
        QCOMPARE(
            chats.at(1).json.value(QStringLiteral("creator")).toString(), QStringLiteral("u-lead"));
    }

    // Each row is an address and whether credentials may go with it. "%1" stands for the server's
    // base address, which is known only at run time.
    void credentialsAreForTheApiHostOnly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("given");
        QTest::newRow("API host") << "%1/bpm/files/f-1" << true;
        QTest::newRow("other host") << "http://files.elsewhere.example/f-1" << false;
        // The same host on another port counts as a different place, so the port has to match too.
        QTest::newRow("other port") << "http://127.0.0.1:1/f-1" << false;
        QTest::newRow("other scheme") << "https://127.0.0.1/f-1" << false;
        // Everything before "@" is user information. The real host is the part after it, so
        // comparing the start of the text would give the wrong answer.
        QTest::newRow("user info trick") << "http://127.0.0.1@evil.example/f-1" << false;
        QTest::newRow("not an address") << "" << false;
    }

    void credentialsAreForTheApiHostOnly()
    {
        QFETCH(QString, address);
        QFETCH(bool, given);
        // chopped(1) removes the final slash of the server address, because the template brings
        // its own after "%1". Rows without the marker skip arg(), which would otherwise warn about
        // a missing placeholder.
        const QUrl url(address.contains(QLatin1String("%1"))
                ? address.arg(m_fixture->server.url().toString().chopped(1))
                : address);
        // Checks only whether a header is given. Its value for an address on the API host is
        // compared in ticketReplies().
        QCOMPARE(api().basicAuthorizationFor(url).isEmpty(), !given);
    }
};

// Creates a QCoreApplication, which provides the event loop that networking needs without
// requiring a display. The moc include below is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(TestEndpoints)
#include "tst_endpoints.moc"
