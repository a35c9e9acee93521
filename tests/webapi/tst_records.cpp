#include <QtTest/QtTest>

#include <functional>

#include "recordjson.h"
#include "webapi/apiserializers/autoattendantserializers.h"
#include "webapi/apiserializers/bpmserializers.h"
#include "webapi/apiserializers/kavroextraserializers.h"
#include "webapi/apiserializers/melodyserializers.h"
#include "webapi/apiserializers/serviceserializers.h"
#include "webapi/apiserializers/signonserializers.h"
#include "webapi/apiserializers/smslistserializers.h"
#include "webapitesting.h"

using namespace ChatApi;
using kstest::WebApiService;
using namespace webapitest;

using RoundTrip = std::function<void(const QJsonObject &)>;
Q_DECLARE_METATYPE(RoundTrip)
Q_DECLARE_METATYPE(ChatApi::AutoAttendantRule)
Q_DECLARE_METATYPE(ChatApi::Status)

namespace {

/// The check of one row of the round-trip table.
template<typename Serializer>
void roundTrip(const QJsonObject &object)
{
    QVERIFY2(roundTrips<Serializer>(object),
        QJsonDocument(writeWith<Serializer>(readWith<Serializer>(object))).toJson().constData());
}

AutoAttendantRule readRule(const char *json)
{
    return readWith<AutoAttendantRulesDataSerializer>(J(json));
}

QJsonObject writeRule(const AutoAttendantRule &rule)
{
    return writeWith<AutoAttendantRulesDataSerializer>(rule);
}

BpmTicket readTicket(const char *json)
{
    return readWith<BpmTicketSerializer>(J(json));
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // --- Every record through JSON and back ----------------------------------------------

    void serviceRepliesRoundTrip_data()
    {
        QTest::addColumn<RoundTrip>("check");
        QTest::addColumn<QJsonObject>("object");

        kstest::HttpServer server;
        WebApiService service(server);
        const auto data = [&service](const QString &path, const char *body = "{}") {
            return service.data(path, J(body)).toObject();
        };
        QTest::newRow("rules") << RoundTrip(&roundTrip<AutoAttendantRulesSerializer>)
                               << data(QStringLiteral("/autosecretary/get"));
        QTest::newRow("added rule") << RoundTrip(&roundTrip<AutoAttendantSingleRuleSerializer>)
                                    << data(QStringLiteral("/autosecretary/add"));
        QTest::newRow("melodies") << RoundTrip(&roundTrip<MelodiesSerializer>)
                                  << data(QStringLiteral("/product/getMelodies"));
        QTest::newRow("groups") << RoundTrip(&roundTrip<ResendGroupsSerializer>)
                                << data(QStringLiteral("/product/getGroups"));
        QTest::newRow("features") << RoundTrip(&roundTrip<GlobalFeatureToggleSerializer>)
                                  << data(QStringLiteral("/feature/getGlobal"));
        QTest::newRow("service") << RoundTrip(&roundTrip<CheckServiceSerializer>)
                                 << data(QStringLiteral("/isServiceEnabled"));
        QTest::newRow("categories") << RoundTrip(&roundTrip<DictionarySerializer>)
                                    << data(QStringLiteral("/bpm/getRegistries"));
        QTest::newRow("statuses") << RoundTrip(&roundTrip<DictionarySerializer>)
                                  << data(QStringLiteral("/bpm/getRegistries"),
                                         "{'type': 'statuses'}");
        QTest::newRow("tickets") << RoundTrip(&roundTrip<BpmTicketListSerializer>)
                                 << data(QStringLiteral("/bpm/getTickets"));
        QTest::newRow("ticket") << RoundTrip(&roundTrip<BpmExtendedTicketSerializer>)
                                << data(QStringLiteral("/bpm/getTicketInfo"));
        QTest::newRow("created list")
            << RoundTrip(&roundTrip<AccountSerializer>) << data(QStringLiteral("/smslist/create"));
        QTest::newRow("lists") << RoundTrip(&roundTrip<SmsListsSerializer>)
                               << data(QStringLiteral("/smslist/get"));
        QTest::newRow("sent") << RoundTrip(&roundTrip<AccountSidSerializer>)
                              << data(QStringLiteral("/smslist/send"));
        QTest::newRow("history") << RoundTrip(&roundTrip<SmsListMessagesSerializer>)
                                 << data(QStringLiteral("/smslist/history/get"));
        QTest::newRow("results") << RoundTrip(&roundTrip<SmsListResultsSerializer>)
                                 << data(QStringLiteral("/smslist/getResults"));
        QTest::newRow("registration")
            << RoundTrip(&roundTrip<CredentialsSerializer>) << data(QStringLiteral("/register"));
        QTest::newRow("search") << RoundTrip(&roundTrip<ConversationSearchDataListSerializer>)
                                << data(QStringLiteral("/chat/public/search"));
        QTest::newRow("discovery") << RoundTrip(&roundTrip<AuthConfigurationSerializer>)
                                   << data(WebApiService::discoveryPath());
        QTest::newRow("tokens") << RoundTrip(&roundTrip<AuthTokenResponseSerializer>)
                                << data(WebApiService::tokenPath());
        QTest::newRow("SIP list") << RoundTrip(&roundTrip<AuthSipListSerializer>)
                                  << data(WebApiService::sipListPath());
        // Records the chat storage and the server events carry.
        QTest::newRow("status")
            << RoundTrip(&roundTrip<StatusSerializer>)
            << J("{'type': '8', 'text': 'В отпуске', 'lastSeen': '1706860800123',"
                 " 'platform': '1', 'tillTime': 1707465600000}");
        QTest::newRow("phone") << RoundTrip(&roundTrip<PhoneNumberSerializer>)
                               << J("{'type': 'work', 'phone': '+74951234567'}");
        QTest::newRow("PBX user")
            << RoundTrip(&roundTrip<KavroExtraSerializer>)
            << J("{'general': {'abonent_id': '4242', 'name': 'Анна Смирнова',"
                 " 'email': 'anna@kavro.example', 'department': 'Продажи',"
                 " 'position': 'Менеджер', 'sip_ids': ['anna@sip.kavro.example'],"
                 " 'access_role': 'admin'}, 'telephony': {'extension': '201',"
                 " 'outgoingline': '74951234567', 'numbers': [{'number': '+79161234567',"
                 " 'protocol': 'tel', 'order': '1', 'wait_sec': '20', 'status': 'on'},"
                 " {'number': 'anna@sip.kavro.example', 'protocol': 'sip', 'order': '2',"
                 " 'wait_sec': '30', 'status': 'off'}]}}");
    }

    void serviceRepliesRoundTrip()
    {
        QFETCH(RoundTrip, check);
        QFETCH(QJsonObject, object);
        QVERIFY(!object.isEmpty());
        check(object);
    }

    // --- Auto-attendant rules -------------------------------------------------------------

    void ruleFromAnEmptyObject()
    {
        const AutoAttendantRule rule = readRule("{}");
        // No "rule_id" is a rule the service has not stored, as the writer leaves it out.
        QCOMPARE(rule.id(), -1);
        QVERIFY(rule.name().isEmpty());
        QVERIFY(!rule.isActive() && !rule.isIncoming() && !rule.isInternal());
        QCOMPARE(rule.waitTime(), 0);
        QCOMPARE(rule.melodyId(), -1);
        QVERIFY(rule.isEndCall());
        QCOMPARE(rule.redirectGroup(), -1);
        QCOMPARE(rule.extNumberWaitTime(), -1);
        QVERIFY(!rule.isSendSms() && !rule.isSendEmail());
        QCOMPARE(rule.schedule(), RuleSchedule());

        QCOMPARE(writeRule(rule),
            J("{'name': '', 'active': false, 'wait_time': 0, 'melody_id': null, 'direction': [],"
              " 'actions': [{'action': 'end_call', 'param': ''}], 'notifications': [],"
              " 'schedule': {}}"));
    }

    void ruleReading_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<AutoAttendantRule>("expected");

        const auto rule = [](const std::function<void(AutoAttendantRule &)> &fill) {
            AutoAttendantRule r;
            r.setActive(false);
            r.setIncoming(false);
            r.setInternal(false);
            fill(r);
            return r;
        };
        QTest::newRow("only the first action")
            << J("{'actions': [{'action': 'voice_mail', 'param': 'a@b'}, {'action': 'end_call'}]}")
            << rule([](AutoAttendantRule &r) {
                   r.setActionType(AutoAttendantRule::AcceptVoiceMail);
                   r.setVoiceMail(QStringLiteral("a@b"));
               });
        QTest::newRow("group as text")
            << J("{'actions': [{'action': 'redirect_group', 'param': '17'}]}")
            << rule([](AutoAttendantRule &r) {
                   r.setActionType(AutoAttendantRule::ResendToGroup);
                   r.setRedirectGroup(17);
               });
        QTest::newRow("group as a number")
            << J("{'actions': [{'action': 'redirect_group', 'param': 17}]}")
            << rule([](AutoAttendantRule &r) {
                   r.setActionType(AutoAttendantRule::ResendToGroup);
                   r.setRedirectGroup(0);
               });
        QTest::newRow("action in capitals")
            << J("{'actions': [{'action': 'REDIRECT_GROUP', 'param': '17'}]}")
            << rule(
                   [](AutoAttendantRule &r) { r.setActionType(AutoAttendantRule::UnknownAction); });
        QTest::newRow("outside number without a wait")
            << J("{'actions': [{'action': 'redirect_ext_number', 'param': '+74950000000'}]}")
            << rule([](AutoAttendantRule &r) {
                   r.setActionType(AutoAttendantRule::ResendToNumber);
                   r.setRedirectExtNumber(QStringLiteral("+74950000000"));
               });
        QTest::newRow("outside number, no wait")
            << J("{'actions': [{'action': 'redirect_ext_number', 'param': '1', 'wait_time': 0}]}")
            << rule([](AutoAttendantRule &r) {
                   r.setActionType(AutoAttendantRule::ResendToNumber);
                   r.setRedirectExtNumber(QStringLiteral("1"));
                   r.setExtNumberWaitTime(0);
               });
        QTest::newRow("later notice wins")
            << J("{'notifications': [{'action': 'send_email', 'param': 'a@x'},"
                 " {'action': 'send_fax', 'param': '1'}, {'action': 'send_email', 'param': "
                 "'b@x'}]}")
            << rule([](AutoAttendantRule &r) {
                   r.setSendEmail(true);
                   r.setEmail(QStringLiteral("b@x"));
               });
        QTest::newRow("melody null")
            << J("{'melody_id': null}") << rule([](AutoAttendantRule &) {});
        QTest::newRow("melody negative")
            << J("{'melody_id': -7}") << rule([](AutoAttendantRule &) {});
        QTest::newRow("melody 0") << J("{'melody_id': 0}")
                                  << rule([](AutoAttendantRule &r) { r.setMelodyId(0); });
        QTest::newRow("rule 0") << J("{'rule_id': 0}")
                                << rule([](AutoAttendantRule &r) { r.setId(0); });
        QTest::newRow("schedule kinds of type")
            << J("{'schedule': {'schedule_id': 77, 'items': [{'type': '11', 'date': '08.03.2024'},"
                 " {'type': 11}, {'type': 'x'}]}}")
            << rule([](AutoAttendantRule &r) {
                   RuleSchedule schedule;
                   schedule.id = 77;
                   schedule.items = { { 11, QStringLiteral("08.03.2024"), QString(), QString() },
                       { 11, QString(), QString(), QString() },
                       { 0, QString(), QString(), QString() } };
                   r.setSchedule(schedule);
               });
    }

    void ruleReading()
    {
        QFETCH(QJsonObject, object);
        QFETCH(AutoAttendantRule, expected);
        QVERIFY(readWith<AutoAttendantRulesDataSerializer>(object) == expected);
    }

    void ruleWriting()
    {
        AutoAttendantRule rule;
        rule.setActionType(AutoAttendantRule::UnknownAction);
        QVERIFY(!writeRule(rule).contains(QLatin1String("actions")));

        rule.setActionType(AutoAttendantRule::ResendToGroup);
        rule.setRedirectGroup(12);
        QCOMPARE(writeRule(rule).value(QLatin1String("actions")).toArray(),
            J("{'a': [{'action': 'redirect_group', 'param': '12'}]}")
                .value(QLatin1String("a"))
                .toArray());

        RuleSchedule schedule;
        schedule.id = 0;
        schedule.from = QString();
        schedule.until = QStringLiteral("31.12.2024");
        schedule.items = {
            { 5, QStringLiteral("01.01.2024"), QStringLiteral("09:00"), QStringLiteral("18:00") },
            { 11, QStringLiteral("08.03.2024"), QStringLiteral("00:00"), QStringLiteral("23:59") }
        };
        rule.setSchedule(schedule);
        // No id, no half period; a date only for the one-date kind; types as numbers.
        QCOMPARE(writeRule(rule).value(QLatin1String("schedule")).toObject(),
            J("{'items': [{'type': 5, 'from': '09:00', 'until': '18:00'},"
              " {'type': 11, 'date': '08.03.2024', 'from': '00:00', 'until': '23:59'}]}"));
        schedule.from = QStringLiteral("31.02.2024");
        rule.setSchedule(schedule);
        QVERIFY(!writeRule(rule)
                     .value(QLatin1String("schedule"))
                     .toObject()
                     .contains(QLatin1String("until")));
    }

    void rulesTheClientBuildsComeBackTheSame_data()
    {
        QTest::addColumn<AutoAttendantRule>("rule");
        AutoAttendantRule fresh;
        QTest::newRow("a new rule") << fresh;

        AutoAttendantRule full;
        full.setId(1041);
        full.setName(QStringLiteral("Рабочее время"));
        full.setInternal(false);
        full.setWaitTime(25);
        full.setMelodyId(7);
        full.setActionType(AutoAttendantRule::ResendToNumber);
        full.setRedirectExtNumber(QStringLiteral("+7 495 000-00-00"));
        full.setExtNumberWaitTime(40);
        full.setSendSms(true);
        full.setSmsNumber(QStringLiteral("79161234567"));
        full.setSendEmail(true);
        full.setEmail(QStringLiteral("boss@kavro.example"));
        RuleSchedule schedule;
        schedule.id = 5501;
        schedule.from = QStringLiteral("01.02.2024");
        schedule.until = QStringLiteral("31.12.2024");
        schedule.items = { { 1, QString(), QStringLiteral("00:00"), QStringLiteral("23:59") },
            { 11, QStringLiteral("08.03.2024"), QStringLiteral("10:00"),
                QStringLiteral("12:00") } };
        full.setSchedule(schedule);
        QTest::newRow("every field") << full;

        AutoAttendantRule member = fresh;
        member.setActive(false);
        member.setActionType(AutoAttendantRule::ResendToEmployee);
        member.setRedirectMember(QStringLiteral("u-77"));
        QTest::newRow("to an employee") << member;

        AutoAttendantRule group = fresh;
        group.setActionType(AutoAttendantRule::ResendToGroup);
        group.setRedirectGroup(12);
        QTest::newRow("to a group") << group;
    }

    void rulesTheClientBuildsComeBackTheSame()
    {
        QFETCH(AutoAttendantRule, rule);
        QVERIFY(readWith<AutoAttendantRulesDataSerializer>(writeRule(rule)) == rule);
    }

    void ruleLists()
    {
        for (const char *json : { "{}", "{'rules': null}", "{'rules': {'rule_id': 1}}" })
            QVERIFY2(readWith<AutoAttendantRulesSerializer>(J(json)).rules().isEmpty(), json);
        const auto rules = readWith<AutoAttendantRulesSerializer>(J("{'rules': [5, {}]}")).rules();
        QCOMPARE(rules.size(), 2);
        QVERIFY(rules.at(0) == readRule("{}") && rules.at(1) == readRule("{}"));
    }

    // --- Melodies and groups ----------------------------------------------------------------

    void melodies()
    {
        const auto melody = [](const char *json) {
            return readWith<MelodyDataSerializer>(J(json));
        };
        QCOMPARE(melody("{}").fileId, -1);
        QCOMPARE(melody("{}").abonentId, -1);
        QCOMPARE(melody("{'file_id': 0}").fileId, 0);
        QCOMPARE(melody("{'file_id': '42'}").fileId, 42);
        QCOMPARE(melody("{'file_id': 'x'}").fileId, 0);
        QCOMPARE(melody("{'file_id': null}").fileId, -1);
        QCOMPARE(melody("{'melody_id': 1.5}").id, 0);

        const auto list =
            readWith<MelodiesSerializer>(J("{'melodies': [3, {'name': 'Лето'}]}")).melodies();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0), (MelodyData { 0, QString(), -1, false, -1 }));
        QCOMPARE(list.at(1).name, QStringLiteral("Лето"));

        const auto group =
            readWith<ResendGroupDataDataSerializer>(J("{'id': 3, 'extension': 201}"));
        QCOMPARE(group, (ResendGroupData { 3, QString(), 0, QString() }));
    }

    // --- Sign-on ---------------------------------------------------------------------------

    void signOnRecords()
    {
        const auto configuration = readWith<AuthConfigurationSerializer>(
            J("{'token_endpoint': 5, 'response_types_supported': ['code', 5]}"));
        QVERIFY(configuration.tokenEndpoint.isEmpty());
        QVERIFY(configuration.scopesSupported.isEmpty());
        QCOMPARE(configuration.responseTypesSupported,
            (QStringList { QStringLiteral("code"), QString() }));

        const auto tokens = readWith<AuthTokenResponseSerializer>(J("{'result': 1.5}"));
        QCOMPARE(tokens, AuthTokenResponse());

        const auto list = readWith<AuthSipListSerializer>(
            J("{'result': 3, 'data': ['no colon', ':rest', 'a:b:c', 'end:', 7]}"));
        QCOMPARE(list.result, 3);
        QCOMPARE(list.sipList,
            (QList<QPair<QString, QString>> { { QString(), QStringLiteral("rest") },
                { QStringLiteral("a"), QStringLiteral("b:c") },
                { QStringLiteral("end"), QString() } }));
        QCOMPARE(readWith<AuthSipListSerializer>(J("{'result': 2, 'data': [1, 2]}")),
            (AuthSipList { 2, {} }));
    }

    // --- Support tickets -------------------------------------------------------------------

    void ticketDates_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("whole seconds")
            << J("{'createdDate': 1706774400}") << QDateTime::fromSecsSinceEpoch(1706774400);
        QTest::newRow("fraction") << J("{'createdDate': 100.9}")
                                  << QDateTime::fromSecsSinceEpoch(100);
        QTest::newRow("text") << J("{'createdDate': '1706774400'}") << QDateTime();
        QTest::newRow("zero") << J("{'createdDate': 0}") << QDateTime();
        QTest::newRow("negative") << J("{'createdDate': -5}") << QDateTime();
        QTest::newRow("beyond every date") << J("{'createdDate': 1e300}") << QDateTime();
    }

    void ticketDates()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QDateTime, expected);
        QCOMPARE(readWith<BpmTicketSerializer>(object).createdDate, expected);
    }

    // Each field is read by its own rule whatever the others hold and whatever else is sent.
    void ticketFieldsOfOtherTypes_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("viewed");
        QTest::newRow("object") << QJsonValue(QJsonObject()) << false;
        QTest::newRow("array") << QJsonValue(QJsonArray()) << false;
        QTest::newRow("null") << QJsonValue() << false;
        QTest::newRow("true") << QJsonValue(true) << true;
    }

    void ticketFieldsOfOtherTypes()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, viewed);
        QJsonObject object { { "a", "x" }, { "zzz", "x" } };
        for (const char *key : { "ticketId", "requestId", "categoryId", "createdDate",
                 "updatedDate", "closeDate", "subject", "number", "status", "viewed", "message",
                 "createdBy", "contacts", "attachments", "comments" })
            object.insert(QLatin1String(key), value);
        BpmExtendedTicket expected;
        expected.viewed = viewed;
        QCOMPARE(readWith<BpmExtendedTicketSerializer>(object), expected);
        QCOMPARE(readWith<BpmTicketSerializer>(object), static_cast<const BpmTicket &>(expected));
    }

    void ticketParts()
    {
        const auto author = [](const char *json) { return readWith<BpmAuthorSerializer>(J(json)); };
        QCOMPARE(author("{'memberId': 123}").memberId, QStringLiteral("123"));
        QCOMPARE(author("{'memberId': 12.5}").memberId, QStringLiteral("0"));
        QCOMPARE(author("{'memberId': 'm-1'}").memberId, QStringLiteral("m-1"));

        const auto size = [](const char *json) {
            return readWith<BpmFileSerializer>(J(json)).size;
        };
        QCOMPARE(size("{}"), -1);
        QCOMPARE(size("{'size': null}"), -1);
        QCOMPARE(size("{'size': '2048'}"), 2048);
        QCOMPARE(size("{'size': 'big'}"), 0);
        QCOMPARE(size("{'size': 10.6}"), 11);

        const auto message = readWith<BpmMessageSerializer>(
            J("{'contacts': [1], 'attachments': [1, {'filename': 'a.txt', 'size': 3}]}"));
        QCOMPARE(message.contacts, BpmContact());
        QCOMPARE(message.attachments.size(), 2);
        QCOMPARE(message.attachments.at(0).size, -1);
        QCOMPARE(message.attachments.at(1).filename, QStringLiteral("a.txt"));

        // The screen's own text does not make a comment a different one.
        BpmMessage shown = message;
        shown.displayText = QStringLiteral("a.txt (3 байта)");
        QVERIFY(shown == message);
        shown.attachments[1].size = 4;
        QVERIFY(shown != message);

        QVERIFY(readWith<BpmExtendedTicketSerializer>(J("{'ticketId': 'T-1'}")).ticketId.isEmpty());
        QCOMPARE(readWith<BpmExtendedTicketSerializer>(J("{'requestId': 'T-1'}")).ticketId,
            QStringLiteral("T-1"));
        const BpmTicket empty = readTicket("{}");
        QVERIFY(empty.ticketId.isEmpty() && empty.createdDate.isNull() && !empty.viewed);
    }

    void dictionaries()
    {
        const auto dictionary = readWith<DictionarySerializer>(
            J("{'items': [{'id': 'c1', 'name': 'Телефония'}, {'id': 'c1', 'name': 'Связь'},"
              " {'id': 7, 'name': 'Номер'}, 'x']}"));
        QCOMPARE(dictionary.items.size(), 2);
        QCOMPARE(dictionary.items.value(QStringLiteral("c1")), QStringLiteral("Связь"));
        // Without a textual id: the empty key, the last one kept.
        QCOMPARE(dictionary.items.value(QString()), QString());
    }

    // --- SMS mailing lists -----------------------------------------------------------------

    void smsListMessages()
    {
        const auto message = [](const char *json) {
            return readWith<SmsListMessageSerializer>(J(json));
        };
        QCOMPARE(message("{'stime': '1706860800123'}").stime(), 1706860800123);
        QCOMPARE(message("{'stime': 1706860800123}").stime(), 0);
        QCOMPARE(message("{'stime': '17a'}").stime(), 0);
        QCOMPARE(message("{'state': 'Done'}").state(), SmsSendState::Unknown);
        QCOMPARE(message("{'state': 'inprogress'}").state(), SmsSendState::InProgress);
        QCOMPARE(message("{'sentCount': '5'}").sentCount(), 0);
        QCOMPARE(message("{'sentCount': 5.5}").sentCount(), 0);

        const auto result = [](const char *json) {
            return readWith<SmsListResultSerializer>(J(json));
        };
        QCOMPARE(result("{'state': 'canceled'}").state(), SmsListResult::Canceled);
        QCOMPARE(result("{'state': 'cancelled'}").state(), SmsListResult::Unknown);
        QCOMPARE(result("{'state': 'declined'}").state(), SmsListResult::Declined);

        const auto results = readWith<SmsListResultsSerializer>(J("{'state': 'inprogress'}"));
        QCOMPARE(results.state(), SmsSendState::InProgress);
        QVERIFY(results.results().isEmpty());
    }

    void smsLists()
    {
        const SmsList list =
            readWith<SmsListSerializer>(J("{'numbers': ['79161234567', 2, null]}"));
        QCOMPARE(list.numbers(),
            (QList<QString> { QStringLiteral("79161234567"), QString(), QString() }));
        // A list always has a last message of its own.
        QCOMPARE(list.lastMessage(), SmsListMessage());

        // A setter detaches: the copy that shared the data keeps its own values.
        SmsList copy = list;
        copy.setTopic(QStringLiteral("Партнёры"));
        QCOMPARE(copy.topic(), QStringLiteral("Партнёры"));
        QVERIFY(list.topic().isEmpty());
        SmsListMessage last = list.lastMessage();
        last.setText(QStringLiteral("Привет"));
        QVERIFY(copy.lastMessage().text().isEmpty());
        // Fresh records and fresh reads share nothing.
        QVERIFY(readWith<SmsListSerializer>(J("{}")).topic().isEmpty());
        SmsList other;
        other.setTopic(QStringLiteral("x"));
        QCOMPARE(SmsList().topic(), QString());
    }

    // --- Status, phone number, search, switches --------------------------------------------

    void statuses_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<Status>("expected");
        const auto status = [](int type, int platform, const QDateTime &lastSeen = QDateTime(),
                                const QDateTime &till = QDateTime()) {
            Status s;
            s.type = type;
            s.platform = platform;
            s.lastSeen = lastSeen;
            s.tillTime = till;
            return s;
        };
        QTest::newRow("until a time")
            << J("{'type': '8', 'tillTime': 500}")
            << status(8, -1, QDateTime(), QDateTime::fromMSecsSinceEpoch(500));
        QTest::newRow("time only with 8") << J("{'type': '7', 'tillTime': 500}") << status(7, -1);
        QTest::newRow("type as a number") << J("{'type': 8}") << status(-1, -1);
        QTest::newRow("leading zero") << J("{'type': '08'}") << status(8, -1);
        QTest::newRow("unknown type") << J("{'type': '2'}") << status(-1, -1);
        QTest::newRow("platform letters") << J("{'platform': 'web'}") << status(-1, 0);
        QTest::newRow("platform empty") << J("{'platform': ''}") << status(-1, -1);
        QTest::newRow("platform 6") << J("{'platform': '6'}") << status(-1, 6);
        QTest::newRow("platform 3") << J("{'platform': '3'}") << status(-1, -1);
        // Absent is no time at all, not a moment before 1970.
        QTest::newRow("no last seen") << J("{}") << status(-1, -1);
        QTest::newRow("last seen null") << J("{'lastSeen': null}") << status(-1, -1);
        QTest::newRow("last seen as text")
            << J("{'lastSeen': '1500'}") << status(-1, -1, QDateTime::fromMSecsSinceEpoch(1500));
    }

    void statuses()
    {
        QFETCH(QJsonObject, object);
        QFETCH(Status, expected);
        const Status status = readWith<StatusSerializer>(object);
        QCOMPARE(status.type, expected.type);
        QCOMPARE(status.platform, expected.platform);
        QCOMPARE(status.lastSeen, expected.lastSeen);
        QCOMPARE(status.lastSeen.isNull(), expected.lastSeen.isNull());
        QCOMPARE(status.tillTime, expected.tillTime);
    }

    void smallRecords()
    {
        QCOMPARE(readWith<PhoneNumberSerializer>(J("{'type': 'Mobile'}")).type, PhoneNumber::None);
        QCOMPARE(
            readWith<PhoneNumberSerializer>(J("{'type': 'homefax'}")).type, PhoneNumber::HomeFax);

        const auto chat =
            readWith<ConversationSearchDataSerializer>(J("{'account': 'pub-1', 'extra': 1}"));
        QVERIFY(chat.created.isNull());
        QCOMPARE(chat.type, 0);
        QCOMPARE(chat.json, J("{'account': 'pub-1', 'extra': 1}"));

        QCOMPARE(readWith<GlobalFeatureToggleSerializer>(
                     J("{'features': [{'name': 'sms'}, 'x', {'name': 'sms'}]}"))
                     .features,
            (QList<QString> { QStringLiteral("sms"), QString(), QStringLiteral("sms") }));
        QVERIFY(!readWith<CheckServiceSerializer>(J("{'status': 'true'}")).status);
        QVERIFY(readWith<CheckServiceSerializer>(J("{'status': true}")).status);
    }

    void pbxUserData()
    {
        const KavroExtra extra = readWith<KavroExtraSerializer>(
            J("{'general': 'x', 'telephony': {'numbers': [{'order': 1, 'wait_sec': '30'}, 4],"
              " 'outgoingline': '74950000000'}}"));
        QCOMPARE(extra.general, KavroExtraGeneral());
        QCOMPARE(extra.telephony.outgoingLine, QStringLiteral("74950000000"));
        QCOMPARE(extra.telephony.numbers.size(), 2);
        QCOMPARE(extra.telephony.numbers.at(0),
            (KavroExtraNumber { {}, {}, {}, QStringLiteral("30"), {} }));
        QCOMPARE(extra.telephony.numbers.at(1), KavroExtraNumber());
        QCOMPARE(readWith<KavroExtraGeneralSerializer>(J("{'sip_ids': ['a@sip', 5]}")).sipIds,
            (QList<QString> { QStringLiteral("a@sip"), QString() }));
        QCOMPARE(readWith<KavroExtraSerializer>(J("{}")), KavroExtra());
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
