/*
 * Runs the auto-attendant list models against a fake web service, so loading, editing, validation
 * and saving go through the real client and HTTP requests. The rules tests load a sort proxy, edit
 * its source model or the proxy itself, then compare the edited values, the saved values and what
 * the service has stored. The remaining tests cover the melody, personal greeting and resend group
 * lists with their order, filter and current item. Answers arrive through the event loop, so
 * results are polled with the QTRY macros. Error messages collect in a shared context that init()
 * empties, while the server, service and client are built anew for each run.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <functional>
#include <limits>

#include "../qmlapp/apifixture.h"
#include "models/autoattendant/autoattendantenums.h"
#include "models/autoattendant/autoattendantruleslistsortproxymodel.h"
#include "models/autoattendant/melodylistsortproxymodel.h"
#include "models/autoattendant/privateaudiomodel.h"
#include "models/autoattendant/resendgroupsortproxymodel.h"
#include "models/facadecontext.h"
#include "models/glue/facade.h"
#include "support/fakes/webapiservice.h"
#include "support/httpserver.h"
#include "webapi/apiclient/apienvironment.h"
#include "webapi/apiclient/client.h"
#include "webapi/apitransfer/uploader.h"

using namespace Models;
using Rules = AutoAttendantRulesListModel;

namespace {

// Finds a rule in the service's own JSON by id. An unknown id gives an empty object, whose fields
// read as 0, false or empty, so a missing rule shows up as a failed comparison in the caller.
QJsonObject storedRule(const QJsonArray &rules, int id)
{
    for (const QJsonValue &rule : rules) {
        if (rule.toObject().value("rule_id").toInt() == id)
            return rule.toObject();
    }
    return {};
}

constexpr int kWorkRule = 1041; // «Рабочее время»: to group 12, e-mail notice
constexpr int kNightRule = 1042; // «Ночь и выходные»: to a number, inactive, both notices

using Edit = std::function<void(Rules &model, int row)>;

} // namespace

// Lets a std::function travel in a QVariant, which the test data tables need for their Edit
// columns. The macro specialises a Qt template, so it stands outside the anonymous namespace and
// ahead of the first addColumn<Edit>.
Q_DECLARE_METATYPE(Edit)

class TestAutoAttendant : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for each data row
    // too, so a response replaced in one row cannot leak into the next.
    void init();
    void cleanup();

    void loadsSortedRules();
    void emptyListShowsTheTemplate();
    void unsupportedAnswer_data();
    void unsupportedAnswer();
    void editsDecideEnableSave_data();
    void editsDecideEnableSave();
    void waitTimeIsParsed();
    void secondsOutsideTheirRangeAreRefused_data();
    void secondsOutsideTheirRangeAreRefused();
    void validationStopsTheSave_data();
    void validationStopsTheSave();
    void saveStoresWhatWasSent();
    void failedSaveKeepsTheEdits();
    void switchSavesOnlyTheSwitch();
    void newRuleNumbers_data();
    void newRuleNumbers();
    void addAndDeleteThroughTheService();
    void nameEditingKeepsTheRowInPlace();
    void cancelRestoresEveryRow();
    void melodiesSortFilterAndCurrent();
    void melodyRemoval();
    void privateAudioKeepsNameOrder();
    void uploadedGreetingJoinsThePersonalOnesInQml();
    void groupsSortAndCurrent();

private:
    /// The proxy over the fake service, loaded.
    std::unique_ptr<AutoAttendantRulesListSortProxyModel> loadedRules();
    // Gives a row of the source model, which need not equal the proxy's row since the proxy sorts
    // by name; -1 if the id is not there.
    int rowOf(const Rules &model, int id) const;

    std::unique_ptr<kstest::HttpServer> m_server;
    std::unique_ptr<kstest::WebApiService> m_service;
    std::unique_ptr<apitest::Environment> m_environment;
    std::unique_ptr<ChatApi::Client> m_client;
    // Held by value and kept across tests, unlike the pointers around it, so init() has to empty
    // the collected errors.
    modeltest::FacadeContext m_context;
    std::unique_ptr<Glue::Facade> m_facade;
};

void TestAutoAttendant::init()
{
    m_context.errorTitles.clear();
    m_context.errorTexts.clear();
    // The facade is created ahead of the client and released after it in cleanup(), so it is there
    // for as long as a client exists.
    m_facade = std::make_unique<Glue::Facade>(&m_context);
    m_server = std::make_unique<kstest::HttpServer>();
    m_service = std::make_unique<kstest::WebApiService>(*m_server);
    m_service->install();
    m_service->installAutoAttendant();
    QString url = m_server->url(QStringLiteral("/")).toString();
    // Takes the closing slash off the root URL; the request paths in these tests bring their own
    // leading slash.
    url.chop(1);
    m_environment = std::make_unique<apitest::Environment>(url);
    m_client = std::make_unique<ChatApi::Client>(m_environment.get());
}

void TestAutoAttendant::cleanup()
{
    // Reverse order of creation: the client holds a pointer to the environment, and the service
    // was built on the server.
    m_client.reset();
    m_environment.reset();
    m_service.reset();
    m_server.reset();
    m_facade.reset();
}

// Returns null if the load does not finish within ten seconds. QVERIFY leaves a function with a
// plain return and so does not fit one that returns a value; the callers check the pointer
// instead.
std::unique_ptr<AutoAttendantRulesListSortProxyModel> TestAutoAttendant::loadedRules()
{
    auto proxy = std::make_unique<AutoAttendantRulesListSortProxyModel>();
    proxy->setClient(m_client.get());
    proxy->refresh();
    // connectionLost() is true until a first answer has come, so this cannot pass before the rules
    // are loaded.
    if (!QTest::qWaitFor([&] { return !proxy->connectionLost() && !proxy->busy(); }, 10000))
        return nullptr;
    return proxy;
}

int TestAutoAttendant::rowOf(const Rules &model, int id) const
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.rule(row).current.identifier == id)
            return row;
    }
    return -1;
}

void TestAutoAttendant::loadsSortedRules()
{
    auto proxy = std::make_unique<AutoAttendantRulesListSortProxyModel>();
    // Both testers are attached while the lists are still empty, so the insertions made by the
    // load are checked as well.
    QAbstractItemModelTester sourceTester(proxy->rules());
    QAbstractItemModelTester proxyTester(proxy.get());
    QVERIFY(proxy->connectionLost());
    proxy->setClient(m_client.get());
    proxy->refresh();
    QTRY_VERIFY(!proxy->connectionLost());
    QCOMPARE(proxy->rowCount(), 2);
    // By name, whatever the service's order: «Ночь…» before «Рабочее…».
    QCOMPARE(proxy->getIdByIndex(0), kNightRule);
    QCOMPARE(proxy->getRow(kWorkRule), 1);
    // With two rows, 2 is the first index past the end; it and -1 must give -1 like an unknown
    // rule.
    QCOMPARE(proxy->getIdByIndex(2), -1);
    QCOMPARE(proxy->getIdByIndex(-1), -1);
    QCOMPARE(proxy->getRow(999), -1);
    // Pins the number of roles; adding or removing a role means changing this count too.
    QCOMPARE(proxy->roleNames().size(), 26);

    const QModelIndex work = proxy->index(1, 0);
    QCOMPARE(work.data(Rules::NameRole).toString(), QString("Рабочее время"));
    QCOMPARE(work.data(Rules::ActionRole).toInt(), int(AutoAttendantActionType::ResendToGroup));
    QCOMPARE(work.data(Rules::ResendGroupIdRole).toInt(), 12);
    // The first line of the schedule text is cut off before comparing, so this checks the lines
    // after it.
    QCOMPARE(work.data(Rules::ScheduleStringRole).toString().section('\n', 1),
        QString("Рабочие дни 09:00-18:00"));
    // One past the schedule role there is no role, so the data must be invalid and not some
    // neighbour's value.
    QVERIFY(!work.data(Rules::ScheduleStringRole + 1).isValid());
    // What the page reads by role name.
    QCOMPARE(proxy->value(1, "resendGroupId").toInt(), 12);
    QVERIFY(!proxy->value(1, "nosuchrole").isValid());
    QVERIFY(!proxy->value(5, "name").isValid());
    // Freshly loaded rules equal their saved state, so there is nothing to apply.
    QVERIFY(!proxy->enableSave());
    QVERIFY(!proxy->templateRuleDisplayed());
}

void TestAutoAttendant::emptyListShowsTheTemplate()
{
    // Replaces the service's answer with a valid one that holds no rules.
    m_server->setResponse("/autosecretary/get",
        kstest::HttpServer::Response::json(
            kstest::WebApiService::envelope(QJsonObject { { "rules", QJsonArray() } })));
    auto proxy = loadedRules();
    QVERIFY(proxy);
    QCOMPARE(proxy->rowCount(), 1);
    // The template is a row without a stored rule behind it: its id is -1, and it can be saved
    // although nobody has edited it.
    QCOMPARE(proxy->getIdByIndex(0), -1);
    QCOMPARE(proxy->index(0, 0).data(Rules::NameRole).toString(), QString("Правило1"));
    QVERIFY(proxy->templateRuleDisplayed());
    QVERIFY(proxy->enableSave());

    // Switching the template on stores a real rule instead.
    m_service->installAutoAttendant();
    // Called on the proxy, so 0 is a proxy row.
    proxy->setActive(true, 0);
    QTRY_COMPARE(proxy->rowCount(), 1);
    // The row count is 1 both with the template and with the stored rule, so the wait that matters
    // is for the id to go from -1 to one the service gave out.
    QTRY_VERIFY(proxy->getIdByIndex(0) >= 2001);
    // The stored rule is named with a space before the number, the template without one, which
    // tells the two apart.
    QCOMPARE(proxy->index(0, 0).data(Rules::NameRole).toString(), QString("Правило 1"));
    QVERIFY(proxy->index(0, 0).data(Rules::ActiveRole).toBool());
}

void TestAutoAttendant::unsupportedAnswer_data()
{
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<int>("statusCode");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("connectionLost");

    // A first load that fails leaves connectionLost set as it was at the start. After an earlier
    // good load it stays clear, and code 2008 alone turns supportedData off.
    QTest::newRow("first load, 2008") << false << 2008 << false << true;
    QTest::newRow("reload, 2008") << true << 2008 << false << false;
    QTest::newRow("reload, other code") << true << 500 << true << false;
}

void TestAutoAttendant::unsupportedAnswer()
{
    QFETCH(bool, loadedBefore);
    QFETCH(int, statusCode);
    QFETCH(bool, supported);
    QFETCH(bool, connectionLost);
    auto proxy = std::make_unique<AutoAttendantRulesListSortProxyModel>();
    proxy->setClient(m_client.get());
    if (loadedBefore) {
        proxy->refresh();
        QTRY_VERIFY(!proxy->connectionLost());
    }
    // The unsupported code goes through the service's own switch; another code is sent both as the
    // HTTP status and inside the envelope.
    if (statusCode == Rules::kUnsupportedDataCode)
        m_service->setAutoAttendantUnsupported(QString(), true);
    else
        m_server->setResponse("/autosecretary/get",
            kstest::HttpServer::Response(
                statusCode, kstest::WebApiService::envelope({}, statusCode, "error")));
    QSignalSpy busy(proxy.get(), &AbstractSortProxyModel::busyChanged);
    proxy->refresh();
    // The wait relies on refresh() raising busy before it returns; otherwise it would pass before
    // the answer came.
    QTRY_VERIFY(!proxy->busy());
    QCOMPARE(proxy->supportedData(), supported);
    QCOMPARE(proxy->connectionLost(), connectionLost);
    // On a reload the rows shown before are dropped too, and no error message is raised.
    QCOMPARE(proxy->rowCount(), 0);
    QVERIFY(m_context.errorTitles.isEmpty());
}

// A row names a stored rule, an edit to make on it and whether Apply should be offered afterwards.
void TestAutoAttendant::editsDecideEnableSave_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("incoming off") << kWorkRule
                                  << Edit([](Rules &m, int r) { m.setIncoming(false, r); }) << true;
    // The night rule forwards to a number, so its group has no effect and changing it is no change
    // to save.
    QTest::newRow("group of a rule that forwards to a number")
        << kNightRule << Edit([](Rules &m, int r) { m.setResendGroupId(13, r); }) << false;
    // The value is kept apart from its switch: with the SMS notice off, a different number does
    // not count.
    QTest::newRow("SMS number with the SMS notice off")
        << kWorkRule << Edit([](Rules &m, int r) { m.setSendSmsNumber("79160000000", r); })
        << false;
    // The counterpart of the row above: the work rule has its e-mail notice on, so a new address
    // does count.
    QTest::newRow("e-mail address with the notice on")
        << kWorkRule << Edit([](Rules &m, int r) { m.setSendEmailData("x@kavro.example", r); })
        << true;
    // Turning incoming off would enable Apply by itself, as the first row shows, so the result
    // here comes from the empty name.
    QTest::newRow("an emptied name blocks Apply") << kWorkRule << Edit([](Rules &m, int r) {
        m.setIncoming(false, r);
        m.setName(QString(), r);
    }) << false;
    // The stored wait is 15. After 30 the rule differs, after 15 it matches again: the state is
    // compared with the saved one, not remembered as touched.
    QTest::newRow("back to the saved value") << kWorkRule << Edit([](Rules &m, int r) {
        m.setWaitTime("30", r);
        m.setWaitTime("15", r);
    }) << false;
    QTest::newRow("schedule in another order is the same")
        << kNightRule << Edit([](Rules &m, int r) {
               // A copy is changed and handed back through the setter, since the model has to see
               // the edit to compare it.
               ScheduleData schedule = m.rule(r).current.schedule;
               std::reverse(schedule.items.begin(), schedule.items.end());
               m.setScheduleData(QVariant::fromValue(schedule), r);
           })
        << false;
    // Order is ignored but repetition is not: the same entries with one of them twice make a
    // different schedule.
    QTest::newRow("schedule with a duplicate entry") << kNightRule << Edit([](Rules &m, int r) {
        ScheduleData schedule = m.rule(r).current.schedule;
        schedule.items.append(schedule.items.first());
        m.setScheduleData(QVariant::fromValue(schedule), r);
    }) << true;
    // Only two rules are loaded, so row 7 does not exist and the setter must leave the list alone.
    QTest::newRow("out of range does nothing")
        << kWorkRule << Edit([](Rules &m, int) { m.setIncoming(false, 7); }) << false;
}

void TestAutoAttendant::editsDecideEnableSave()
{
    QFETCH(int, rule);
    QFETCH(Edit, edit);
    QFETCH(bool, enabled);
    auto proxy = loadedRules();
    QVERIFY(proxy);
    Rules &model = *proxy->rules();
    // The spy starts after the load, when Apply is off, so it counts the changes made by the edit
    // alone.
    QSignalSpy changes(&model, &Rules::enableSaveChanged);
    edit(model, rowOf(model, rule));
    QCOMPARE(model.enableSave(), enabled);
    QVERIFY(changes.count() <= 2);
    // The signal marks a flip, and the state starts as off, so an odd count means on. The emptied
    // name gives two: on with the incoming edit, off again with the name.
    QCOMPARE(changes.count() % 2 == 1, enabled);
}

void TestAutoAttendant::waitTimeIsParsed()
{
    auto proxy = loadedRules();
    QVERIFY(proxy);
    Rules &model = *proxy->rules();
    const int row = rowOf(model, kWorkRule);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // The third argument of dataChanged lists the roles that changed, which is what a view uses to
    // decide what to read again.
    const auto lastRoles = [&] { return changes.last().at(2).value<QList<int>>(); };

    // Text that is not a number raises the error flag and leaves the last good value, 15, in
    // place, so only the error role is reported.
    model.setWaitTime("abc", row);
    QVERIFY(model.rule(row).current.waitTimeError);
    QCOMPARE(model.rule(row).current.waitTime, 15);
    QCOMPARE(lastRoles(), QList<int> { Rules::WaitTimeErrorRole });
    model.setWaitTime("", row);
    QVERIFY(model.rule(row).current.waitTimeError);
    // The value was 15 all along, so this clears the flag and again reports the error role alone.
    model.setWaitTime("15", row);
    QVERIFY(!model.rule(row).current.waitTimeError);
    QCOMPARE(lastRoles(), QList<int> { Rules::WaitTimeErrorRole });
    model.setWaitTime("40", row);
    QCOMPARE(model.rule(row).current.waitTime, 40);
    // With a new value both roles are reported, although the error was already clear.
    QCOMPARE(lastRoles(), (QList<int> { Rules::WaitTimeRole, Rules::WaitTimeErrorRole }));
    QVERIFY(model.enableSave());
}

void TestAutoAttendant::secondsOutsideTheirRangeAreRefused_data()
{
    // Chooses the setter under test: true for the ringing time of a forwarded call, false for the
    // wait before the rule acts.
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // The wait before the rule acts is 0 to 100 s; a forwarded call rings 1 to 600 s or
    // for the service's own time when left empty.
    QTest::newRow("wait 0") << false << "0" << true;
    QTest::newRow("wait 100") << false << "100" << true;
    QTest::newRow("wait 101") << false << "101" << false;
    QTest::newRow("wait 999") << false << "999" << false;
    QTest::newRow("wait -1") << false << "-1" << false;
    QTest::newRow("ring 0") << true << "0" << false;
    QTest::newRow("ring 1") << true << "1" << true;
    QTest::newRow("ring 600") << true << "600" << true;
    QTest::newRow("ring 601") << true << "601" << false;
    QTest::newRow("ring letters") << true << "1x" << false;
    // Empty is a valid ringing time, while waitTimeIsParsed() shows that an empty wait is an
    // error.
    QTest::newRow("ring empty") << true << "" << true;
}

void TestAutoAttendant::secondsOutsideTheirRangeAreRefused()
{
    QFETCH(bool, ring);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    auto proxy = loadedRules();
    QVERIFY(proxy);
    Rules &model = *proxy->rules();
    // The ringing time belongs to forwarding to a number, which is what the night rule does.
    const int row = rowOf(model, ring ? kNightRule : kWorkRule);
    // Copied by value, because the setter below changes the rule that is read again afterwards.
    const AutoAttendantRuleData before = model.rule(row).current;

    if (ring)
        model.setResendNumberWaitTime(text, row);
    else
        model.setWaitTime(text, row);

    const AutoAttendantRuleData &after = model.rule(row).current;
    if (ring) {
        // The ringing time is kept as text so that it can be empty; the wait is kept as a number.
        QCOMPARE(after.resendNumberWaitTime, accepted ? text : before.resendNumberWaitTime);
    } else {
        QCOMPARE(after.waitTime, accepted ? text.toInt() : before.waitTime);
        // A refused wait is flagged as well as ignored; for the ringing time the kept text is what
        // is checked.
        QCOMPARE(after.waitTimeError, !accepted);
    }
    // Apply needs an accepted value that also differs from the loaded one. A wait of 100 against
    // the stored 15 enables it; 101 is refused and leaves it off.
    QCOMPARE(model.enableSave(),
        accepted &&
            !(ring ? text == before.resendNumberWaitTime : text.toInt() == before.waitTime));
}

// The expected error is 1 for text that is empty or too short and 2 for text in the wrong form,
// read through the role that belongs to the edited field.
void TestAutoAttendant::validationStopsTheSave_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("error"); // 0: saved

    // Builds an edit for a given number. It is captured by value because the edit runs after this
    // data function has returned. The notice is switched on first, since with it off the number
    // does not count.
    const auto sms = [](const QString &number) {
        return Edit([number](Rules &m, int r) {
            m.setSendSms(true, r);
            m.setSendSmsNumber(number, r);
        });
    };
    const int smsRole = Rules::SendSmsNumberErrorRole;
    QTest::newRow("sms 79123") << sms("79123") << smsRole << 0;
    QTest::newRow("sms with plus") << sms("+79123") << smsRole << 2;
    QTest::newRow("sms 7") << sms("7") << smsRole << 2;
    QTest::newRow("sms empty") << sms("") << smsRole << 1;
    // The upper limit: 2 + 14 = 16 digits pass, and the next row with 17 is refused.
    QTest::newRow("sms 89 and 14 digits") << sms("89" + QString(14, '1')) << smsRole << 0;
    QTest::newRow("sms 89 and 15 digits") << sms("89" + QString(15, '1')) << smsRole << 2;

    // The address is used by the voice mail action, so the edit changes the action before it sets
    // the address.
    const auto voiceMail = [](const QString &email) {
        return Edit([email](Rules &m, int r) {
            m.setAction(AutoAttendantActionType::AcceptVoiceMail, r);
            m.setEmail(email, r);
        });
    };
    const int mailRole = Rules::EmailErrorRole;
    QTest::newRow("mail valid") << voiceMail("boss@kavro.example") << mailRole << 0;
    // The whole text has to be an address; one found inside other words is not enough.
    QTest::newRow("mail with words around")
        << voiceMail("to boss@kavro.example now") << mailRole << 2;
    QTest::newRow("mail without a dot") << voiceMail("boss@kavro") << mailRole << 2;
    QTest::newRow("mail empty") << voiceMail("") << mailRole << 1;

    const auto number = [](const QString &text) {
        return Edit([text](Rules &m, int r) {
            m.setAction(AutoAttendantActionType::ResendToNumber, r);
            m.setResendNumber(text, r);
        });
    };
    // Two characters are the least a forwarding number may have; a single one gets the same error
    // as a missing value.
    QTest::newRow("number of one character")
        << number("1") << int(Rules::ResendNumberErrorRole) << 1;
    QTest::newRow("number of two characters")
        << number("12") << int(Rules::ResendNumberErrorRole) << 0;
    // The work rule already sends an e-mail notice, so emptying the address is enough to make it
    // invalid.
    QTest::newRow("notice address empty")
        << Edit([](Rules &m, int r) { m.setSendEmailData("", r); })
        << int(Rules::SendEmailDataErrorRole) << 1;
}

void TestAutoAttendant::validationStopsTheSave()
{
    QFETCH(Edit, edit);
    QFETCH(int, role);
    QFETCH(int, error);
    auto proxy = loadedRules();
    QVERIFY(proxy);
    Rules &model = *proxy->rules();
    const int row = rowOf(model, kWorkRule);
    // A stored rule the user did not touch does not stop the save, however odd it is.
    m_server->clearRequests();
    edit(model, row);
    // Validation runs inside save(), so the error role can be read on the next line without
    // waiting.
    model.save();
    QCOMPARE(model.index(row).data(role).toInt(), error);
    if (error) {
        // A save stopped by validation leaves the edit pending, so Apply stays on for another try.
        QVERIFY(model.enableSave());
        // A request that must not happen cannot be polled for, so a wrongly sent one gets 50 ms to
        // reach the server before the count.
        QTest::qWait(50);
        QCOMPARE(m_server->requests("/autosecretary/update").size(), 0);
    } else {
        // Apply goes off as soon as the request is on its way, before the answer.
        QVERIFY(!model.enableSave());
        QTRY_COMPARE(m_server->requests("/autosecretary/update").size(), 1);
    }
}

void TestAutoAttendant::saveStoresWhatWasSent()
{
    auto proxy = loadedRules();
    QVERIFY(proxy);
    Rules &model = *proxy->rules();
    const int row = rowOf(model, kWorkRule);
    // The stored rule covers both directions; with incoming off, "internal" is the one left to be
    // sent.
    model.setIncoming(false, row);
    model.setWaitTime("40", row);
    model.save();
    QVERIFY(!model.enableSave());
    // An edit while the request runs stays pending after the answer.
    model.setWaitTime("50", row);
    // The saved state takes the 40 that was sent, not the 50 typed since, which is why the rule
    // still differs and Apply comes back on.
    QTRY_VERIFY(model.rule(row).saved.waitTime == 40);
    QVERIFY(!model.rule(row).saved.incoming);
    QCOMPARE(model.rule(row).current.waitTime, 50);
    QVERIFY(model.enableSave());
    // Reads the service's copy, so the check covers what travelled over HTTP and not just the
    // model's view of it.
    const QJsonObject stored = storedRule(m_service->autoAttendantRules(), kWorkRule);
    QCOMPARE(stored.value("wait_time").toInt(), 40);
    QCOMPARE(stored.value("direction").toArray(), QJsonArray { "internal" });
    QVERIFY(m_context.errorTitles.isEmpty());
}

void TestAutoAttendant::failedSaveKeepsTheEdits()
{
    auto proxy = loadedRules();
    QVERIFY(proxy);
    Rules &model = *proxy->rules();
    const int row = rowOf(model, kWorkRule);
    // Replaced after the load, so only the update fails.
    m_server->setResponse("/autosecretary/update", kstest::HttpServer::Response(500));
    model.setIncoming(false, row);
    model.save();
    QTRY_COMPARE(m_context.errorTitles, QStringList { "Невозможно обновить правило" });
    // The edited value stays and the saved one keeps the old state. Apply, which goes off while a
    // save runs, is on again so the user can repeat it.
    QVERIFY(!model.rule(row).current.incoming);
    QVERIFY(model.rule(row).saved.incoming);
    QVERIFY(model.enableSave());
}

void TestAutoAttendant::switchSavesOnlyTheSwitch()
{
    auto proxy = loadedRules();
    QVERIFY(proxy);
    Rules &model = *proxy->rules();
    const int row = rowOf(model, kNightRule);
    // An ordinary edit, left unsaved on purpose, to see whether the switch below carries it along.
    model.setInternal(true, row);
    // The switch is sent at once, without save().
    model.setActive(true, row);
    QTRY_VERIFY(model.rule(row).saved.active);
    const QJsonObject stored = storedRule(m_service->autoAttendantRules(), kNightRule);
    QVERIFY(stored.value("active").toBool());
    // The service still has the old direction, so the request was built from the saved rule with
    // just the switch changed.
    QCOMPARE(stored.value("direction").toArray(), QJsonArray { "incoming" });
    // The other edit still waits for Apply.
    QVERIFY(model.enableSave());
    QVERIFY(!model.rule(row).saved.internal);
}

void TestAutoAttendant::newRuleNumbers_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("number");

    // The largest number at the end of a name wins, whatever the words before it: 2, 7 and 10 give
    // 11, and a name without a number is skipped.
    QTest::newRow("highest plus one")
        << QStringList { "Правило 2", "Правило 7", "Мой 10", "Правило" } << 11;
    QTest::newRow("a bare number counts") << QStringList { "12" } << 13;
    // The name has to end in the digits; "2б" ends in a letter, so numbering starts at 1.
    QTest::newRow("a number with a letter does not") << QStringList { "Правило 2б" } << 1;
    QTest::newRow("no rules") << QStringList {} << 1;
}

void TestAutoAttendant::newRuleNumbers()
{
    QFETCH(QStringList, names);
    QFETCH(int, number);
    QCOMPARE(Rules::nextRuleNumber(names), number);
}

void TestAutoAttendant::addAndDeleteThroughTheService()
{
    auto proxy = loadedRules();
    QVERIFY(proxy);
    proxy->addRule();
    // The new row and the end of the request are waited for separately, as the proxy's busy state
    // has its own signal.
    QTRY_COMPARE(proxy->rowCount(), 3);
    QTRY_VERIFY(!proxy->busy());
    // «Ночь…» < «Правило 1» < «Рабочее…»
    const int added = proxy->getIdByIndex(1);
    // Neither stored name ends in a number, so the first added rule gets 1.
    QCOMPARE(proxy->index(1, 0).data(Rules::NameRole).toString(), QString("Правило 1"));
    QCOMPARE(m_service->autoAttendantRules().size(), 3);

    // Takes the rule's id, not a row, so it does not depend on the sort order.
    proxy->deleteRule(kWorkRule);
    QTRY_COMPARE(m_service->autoAttendantRules().size(), 2);
    // The service drops the rule before its answer reaches the client, so the model needs a wait
    // of its own.
    QTRY_VERIFY(!proxy->busy() && proxy->rowCount() == 2);
    QCOMPARE(proxy->getRow(kWorkRule), -1);
    QVERIFY(proxy->getRow(added) >= 0);

    m_server->setResponse("/autosecretary/del", kstest::HttpServer::Response(500));
    proxy->deleteRule(added);
    // The whole list of titles is compared, which also shows that the add and the first delete
    // reported no error.
    QTRY_COMPARE(m_context.errorTitles, QStringList { "Не получилось удалить правило" });
    // A refused delete leaves the row where it was.
    QCOMPARE(proxy->rowCount(), 2);
}

void TestAutoAttendant::nameEditingKeepsTheRowInPlace()
{
    auto proxy = loadedRules();
    QVERIFY(proxy);
    const int row = proxy->getRow(kNightRule);
    QCOMPARE(row, 0);
    proxy->finishEditingName(row); // not editing: nothing
    proxy->startEditingName(row);
    // By name this would sort after the work rule, yet the row must stay at 0 while it is being
    // edited, or it would jump away under the user's cursor.
    proxy->setName("Ящик", row);
    QCOMPARE(proxy->getRow(kNightRule), 0);
    QVERIFY(proxy->index(0, 0).data(Rules::NameEditedRole).toBool());
    QSignalSpy edited(proxy.get(), &AutoAttendantRulesListSortProxyModel::nameEditedIndexChanged);
    proxy->finishEditingName(row);
    QTRY_COMPARE(edited.count(), 1);
    // The signal carries the rule's id, not a row, which lets a page find the rule again after it
    // has moved.
    QCOMPARE(edited.at(0).at(0).toInt(), kNightRule);
    // Once editing ends the new name counts for the order: «Рабочее…» before «Ящик».
    QCOMPARE(proxy->getRow(kNightRule), 1);
    QCOMPARE(storedRule(m_service->autoAttendantRules(), kNightRule).value("name").toString(),
        QString("Ящик"));
    // The rename is stored on its own, so nothing is left for Apply.
    QVERIFY(!proxy->enableSave());

    // A refused rename returns to the saved name.
    m_server->setResponse("/autosecretary/update", kstest::HttpServer::Response(500));
    // The rule now sits in row 1, so the second rename has to start there.
    proxy->startEditingName(1);
    proxy->setName("Другое", 1);
    proxy->finishEditingName(1);
    // The signal comes after a failed rename too, with the name put back.
    QTRY_COMPARE(edited.count(), 2);
    QCOMPARE(proxy->index(1, 0).data(Rules::NameRole).toString(), QString("Ящик"));
    QCOMPARE(m_context.errorTitles, QStringList { "Не получилось изменить имя" });
}

void TestAutoAttendant::cancelRestoresEveryRow()
{
    auto proxy = loadedRules();
    QVERIFY(proxy);
    Rules &model = *proxy->rules();
    int stops = 0;
    // The second callback is the one that stops playback; counting its calls shows how often
    // cancel() asks for it.
    model.setPlayer({ {}, [&stops] { ++stops; } });
    for (int row = 0; row < model.rowCount(); ++row) {
        // Inverting the stored value makes a real change in any row. Along with it come an open
        // name edit and a refused wait, the other two states that cancel() has to clear.
        model.setIncoming(!model.rule(row).current.incoming, row);
        model.startEditingName(row);
        model.setWaitTime("x", row);
    }
    QVERIFY(model.enableSave());
    model.cancel();
    QVERIFY(!model.enableSave());
    // Playback is stopped once for the whole list, not once for each row.
    QCOMPARE(stops, 1);
    for (int row = 0; row < model.rowCount(); ++row) {
        QVERIFY(!model.rule(row).current.editingNameMode);
        QVERIFY(!model.rule(row).current.waitTimeError);
        QVERIFY(!model.rule(row).isModified());
    }
}

void TestAutoAttendant::melodiesSortFilterAndCurrent()
{
    MelodyListSortProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    proxy.setClient(m_client.get());
    // Melodies load in the background, and this signal marks that they have arrived.
    QSignalSpy data(&proxy, &MelodyListSortProxyModel::melodiesDataChanged);
    proxy.initialize();
    QTRY_COMPARE(data.count(), 1);
    QCOMPARE(proxy.rowCount(), 3);
    // Personal first; the placeholder's Cyrillic «В» sorts before «К».
    QCOMPARE(proxy.getIdByIndex(0), 7);
    // The placeholder row is the model's own entry for "no melody" and is sorted and filtered like
    // the others.
    QCOMPARE(proxy.getIdByIndex(1), MelodyData::kPlaceholderId);
    QCOMPARE(proxy.getIdByIndex(2), 1);
    QCOMPARE(proxy.index(2, 0).data(MelodyListModel::SectionRole).toString(), QString("Системные"));
    QCOMPARE(proxy.getFileIdByIndex(2), QString("9001"));
    // Past the last row the file id is empty.
    QCOMPARE(proxy.getFileIdByIndex(3), QString());
    // The property hands on the personal melodies alone, without the system one or the
    // placeholder.
    const MelodiesData personal = proxy.melodiesData().value<MelodiesData>();
    QCOMPARE(personal.size(), 1);
    QCOMPARE(personal.first().id, 7);

    // Capitals find «Выберите…», so the filter ignores case in Cyrillic as well.
    proxy.setFilter("ВЫБ");
    QCOMPARE(proxy.rowCount(), 1);
    QCOMPARE(proxy.getRow(-1), 0); // every "no melody" value is the placeholder
    proxy.setFilter("zzz");
    QCOMPARE(proxy.rowCount(), 0);
    // A row hidden by the filter counts as not found, even though melody 7 is still in the list.
    QCOMPARE(proxy.getRow(7), -1);
    proxy.setFilter(QString());

    QSignalSpy idChanges(&proxy, &MelodyListSortProxyModel::currentItemIdChanged);
    QSignalSpy textChanges(&proxy, &MelodyListSortProxyModel::currentItemTextChanged);
    QVERIFY(proxy.getCurrentItemFileId().isEmpty());
    // Choosing "no melody" selects the placeholder: it has a text to show but no file to play.
    proxy.setCurrentItem(-1);
    QCOMPARE(proxy.currentItemText(), QString("Выберите голосовое сообщение"));
    QVERIFY(proxy.getCurrentItemFileId().isEmpty());
    proxy.setCurrentItem(7);
    QCOMPARE(proxy.getCurrentItemFileId(), QString("9007"));
    proxy.setCurrentItem(7);
    proxy.setCurrentItem(555);
    // An id that is not listed clears the choice. The id is -1, as when the placeholder is asked
    // for, but here the text is empty too.
    QCOMPARE(proxy.currentItemId(), -1);
    QVERIFY(proxy.currentItemText().isEmpty());
    // The placeholder, melody 7 and the unknown 555 make three changes; choosing 7 a second time
    // makes none.
    QCOMPARE(idChanges.count(), 3);
    QCOMPARE(textChanges.count(), 3);
}

void TestAutoAttendant::melodyRemoval()
{
    MelodyListSortProxyModel proxy;
    proxy.setClient(m_client.get());
    proxy.initialize();
    QTRY_COMPARE(proxy.rowCount(), 3);
    // A system melody is asked for too; the service refuses it.
    proxy.removeMelody(1);
    QTRY_COMPARE(m_context.errorTitles, QStringList { "Удаление мелодии" });
    // The error title can appear while the request is still being finished, so the list is checked
    // once busy has cleared.
    QTRY_VERIFY(!proxy.busy());
    QCOMPARE(proxy.rowCount(), 3);

    // From here on the service agrees to a removal whatever the melody.
    m_server->setResponse("/product/delMelody",
        kstest::HttpServer::Response::json(kstest::WebApiService::envelope(QJsonObject())));
    QSignalSpy removed(&proxy, &MelodyListSortProxyModel::melodyRemoved);
    QSignalSpy rows(&proxy, &QAbstractItemModel::rowsRemoved);
    proxy.removeMelody(7);
    QTRY_COMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 7);
    // One row goes away by itself, which would not be seen if the list were reset.
    QCOMPARE(rows.count(), 1);
    QCOMPARE(proxy.rowCount(), 2);
    proxy.removeMelody(7); // no longer listed: nothing is sent
    QTest::qWait(50);
    // The refused request for melody 1 and the accepted one for 7 make two; the repeated removal
    // added none.
    QCOMPARE(m_server->requests("/product/delMelody").size(), 2);
}

void TestAutoAttendant::privateAudioKeepsNameOrder()
{
    PrivateAudioModel model;
    QAbstractItemModelTester tester(&model);
    // Sets just the id and the name, the two fields this test reads or removes by.
    const auto melody = [](int id, const QString &name) {
        MelodyData data;
        data.id = id;
        data.name = name;
        return data;
    };
    // Given in reverse, so the order read back must come from the model.
    const MelodiesData written { melody(3, "Вечер"), melody(2, "Боржч"), melody(1, "Альфа") };
    model.setMelodiesData(QVariant::fromValue(written));
    QCOMPARE(model.rowCount(), 3);
    const MelodiesData read = model.melodiesData().value<MelodiesData>();
    QCOMPARE(read.first().name, QString("Альфа"));
    QCOMPARE(read.last().name, QString("Вечер"));

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // Giving the model its own data back must not insert anything.
    model.setMelodiesData(QVariant::fromValue(read));
    QCOMPARE(inserted.count(), 0);
    // An invalid value is ignored and the rows stay, unlike the empty list further down, which
    // clears them.
    model.setMelodiesData(QVariant());
    QCOMPARE(model.rowCount(), 3);

    // Removal goes by id: 42 matches no row and changes nothing, while 2 takes out «Боржч».
    model.removeAudio(42);
    QCOMPARE(model.rowCount(), 3);
    model.removeAudio(2);
    QCOMPARE(model.rowCount(), 2);
    model.setMelodiesData(QVariant::fromValue(MelodiesData()));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(inserted.count(), 0);
}

// The card hands the melodies to the personal greetings through a QML binding, as a page does.
void TestAutoAttendant::uploadedGreetingJoinsThePersonalOnesInQml()
{
    // The type has to be registered before the component that imports it is compiled.
    qmlRegisterType<PrivateAudioModel>("AutoAttendantTest", 1, 0, "PrivateAudioModel");
    MelodyListSortProxyModel melodies;
    melodies.setClient(m_client.get());
    QQmlEngine engine;
    // The engine keeps a plain pointer to the melodies, which are declared before it and so
    // destroyed after it.
    engine.rootContext()->setContextProperty(QStringLiteral("melodies"), &melodies);
    QQmlComponent component(&engine);
    component.setData("import AutoAttendantTest\n"
                      "PrivateAudioModel { melodiesData: melodies.melodiesData }",
        QUrl());
    // create() gives null if the QML has an error; the cast passes that on and the check below
    // prints the reason.
    std::unique_ptr<QObject> object(component.create());
    auto *personal = qobject_cast<PrivateAudioModel *>(object.get());
    QVERIFY2(personal, qPrintable(component.errorString()));
    QAbstractItemModelTester tester(personal);

    // The binding was set up on an empty list, so the row can only arrive through the property's
    // change signal.
    melodies.initialize();
    QTRY_COMPARE(personal->rowCount(), 1);
    QCOMPARE(personal->index(0).data(PrivateAudioModel::NameRole).toString(),
        QString("Приветствие офиса"));

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Greeting.wav")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kstest::WebApiService::audioFile());
    // Closed before the upload so that the written bytes are on disk when the uploader reads the
    // file.
    file.close();
    QSignalSpy uploaded(m_client->uploader(), &ChatApi::Uploader::uploadSuccess);
    m_client->uploader()->upload(file.fileName(), QString());
    QTRY_COMPARE(uploaded.count(), 1);
    // The list is loaded again after the upload, and the binding then passes both greetings on.
    melodies.initialize();
    QTRY_COMPARE(personal->rowCount(), 2);
    // Latin letters sort before Cyrillic ones, so the new greeting takes row 0 from «Приветствие
    // офиса».
    QCOMPARE(
        personal->index(0).data(PrivateAudioModel::NameRole).toString(), QString("Greeting.wav"));
    // The id is read from the service, which lists the uploaded melody first, so the row is tied
    // to the stored file and not just to its name.
    QCOMPARE(personal->index(0).data(PrivateAudioModel::IdentifierRole).toInt(),
        m_service->personalMelodies({}).first().toObject().value("melody_id").toInt());
}

void TestAutoAttendant::groupsSortAndCurrent()
{
    // Names with mixed capitals, given out of order, to show how the proxy compares them.
    m_server->setResponse("/product/getGroups",
        kstest::HttpServer::Response::json(kstest::WebApiService::envelope(QJsonObject { { "groups",
            QJsonArray { QJsonObject { { "id", 1 }, { "name", "sales" } },
                QJsonObject { { "id", 2 }, { "name", "Zeta" } },
                QJsonObject { { "id", 3 }, { "name", "alpha" } } } } })));
    ResendGroupSortProxyModel proxy;
    QAbstractItemModelTester tester(&proxy);
    QVERIFY(proxy.currentItemText().isEmpty());
    proxy.setClient(m_client.get());
    proxy.initialize();
    QTRY_COMPARE(proxy.rowCount(), 3);
    // Code-unit order: a capital letter before every small one.
    QCOMPARE(proxy.getIdByIndex(0), 2);
    QCOMPARE(proxy.getIdByIndex(1), 3);
    // The text may stand anywhere and case is ignored: "alpha" and "sales" match, "Zeta" does not.
    proxy.setFilter("AL");
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(proxy.getRow(2), -1);
    proxy.setFilter(QString());

    QSignalSpy changes(&proxy, &ResendGroupSortProxyModel::currentItemIdChanged);
    proxy.setCurrentItem(3);
    QCOMPARE(proxy.currentItemText(), QString("alpha"));
    proxy.setCurrentItem(3);
    proxy.setCurrentItem(99);
    // For groups no choice is 0, where the melody list uses -1.
    QCOMPARE(proxy.currentItemId(), 0);
    QVERIFY(proxy.currentItemText().isEmpty());
    // Choosing 3 and losing it through the unknown 99 make two changes; the repeated 3 makes none.
    QCOMPARE(changes.count(), 2);
}

// Runs without a GUI application: the QML test creates a plain model with no visual items, and a
// core event loop is enough for the network.
QTEST_GUILESS_MAIN(TestAutoAttendant)
#include "tst_autoattendant.moc"
