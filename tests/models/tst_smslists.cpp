/*
 * Runs the models for SMS lists, their messages, recipients and delivery results against an HTTP
 * server inside the test, with the real web API client between them. A request goes from model to
 * client to server, where a store answers it; the store's events come back later through the
 * session, which hands them to the client. Some tests replace one server path with a fixed,
 * failing or slow answer, and others push events by hand. Errors meant for the user are collected
 * in a context object that the facade reports to. Server, session, store and client are made anew
 * for every test.
 */
#include <QAbstractItemModelTester>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

#include "models/facadecontext.h"
#include "models/glue/facade.h"
#include "models/smslists/smslisthelpers.h"
#include "models/smslists/smslistmodel.h"
#include "models/smslists/smsmessagemodel.h"
#include "models/smslists/smsphonemodel.h"
#include "models/smslists/smsresultmodel.h"
#include "models/utils/datesection.h"
#include "qmlapp/apifixture.h"
#include "support/fakes/webapiservice.h"
#include "support/httpserver.h"
#include "webapi/apiclient/client.h"

using namespace Models;

namespace smslists {

/// alice signed in, her web API the test's server; events reach the client as the chat
/// session hands them out.
class Session : public apitest::Environment
{
public:
    using apitest::Environment::Environment;
    // The body is a copy, so adding the type does not touch the caller's object. The signal is
    // delivered directly, which is why tests can check a model on the line after a push.
    void push(int type, QJsonObject body)
    {
        body.insert(QStringLiteral("type"), QString::number(type));
        emit eventReceived(body);
    }
};

// A body that is not a JSON object gives an empty one, so a missing field fails in the comparison
// instead of stopping the test here.
QJsonObject requestBody(const kstest::HttpServer::Request &request)
{
    return QJsonDocument::fromJson(request.body).object();
}

QStringList texts(const QJsonValue &array)
{
    QStringList out;
    for (const QJsonValue &value : array.toArray())
        out.append(value.toString());
    return out;
}

/// `count` lists whose activity times fall a minute apart, newest first.
QJsonObject listPage(int count, qint64 newest)
{
    // Item i is i minutes older than `newest`, so "p-0" is the newest and "p-49" is 49 minutes
    // behind it. Times are sent as strings.
    QJsonArray lists;
    for (int i = 0; i < count; ++i)
        lists.append(QJsonObject { { "account", QStringLiteral("p-%1").arg(i) },
            { "topic", QStringLiteral("List %1").arg(i) },
            { "stime", QString::number(newest - i * 60000) }, { "numbersCount", 1 } });
    return { { "smslists", lists } };
}

} // namespace smslists

class TestSmsLists : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every test function, and around every row of a table
    // too.
    void init();
    void cleanup();

    void normalisesRecipients_data();
    void normalisesRecipients();
    void listsPage_data();
    void listsPage();
    void listsAreGroupedByTheirDay();
    void createsAList();
    void createsNothingWithoutValidNumbers();
    void listEventsKeepTheRowsCurrent();
    void failedRemovalTellsTheUser();
    void messagesPageSendAndFollowEvents();
    void blankMessageIsNotSent();
    void recipientsAreEditedAndSaved();
    void failedRecipientSaveTellsTheUser();
    void resultsPollUntilDone();
    void resultsSkipATickWhileAsking();
    void resendMarksTheNumber();

private:
    /// The client on the store's server; `store` pushes its events through the session.
    ChatApi::Client *client() { return m_client.get(); }
    /// Creates a list of `numbers` with a first message through the store, as alice.
    QString makeList(const QStringList &numbers, const QString &text = QString());

    std::unique_ptr<kstest::HttpServer> m_server;
    std::unique_ptr<smslists::Session> m_session;
    std::unique_ptr<kstest::SmsListStore> m_store;
    std::unique_ptr<ChatApi::Client> m_client;
    // Unlike the objects around it, this one lives through all the tests, so init has to empty
    // what the previous test left in it.
    modeltest::FacadeContext m_context;
    std::unique_ptr<Glue::Facade> m_facade;
};

void TestSmsLists::init()
{
    // The order follows the dependencies: the session needs the server's address, the store is
    // installed on the server, and the client needs the session.
    m_server = std::make_unique<kstest::HttpServer>();
    QString url = m_server->url().toString();
    // Drops the slash that closes the root address.
    url.chop(1);
    m_session = std::make_unique<smslists::Session>(url);
    // The session is the context of the queued call, so an event still waiting when the session is
    // destroyed is dropped instead of reaching a dead object.
    m_store = std::make_unique<kstest::SmsListStore>(
        [this](const QString &, int type, const QJsonObject &body) {
            // The service pushes after it answers; queueing keeps that order.
            QMetaObject::invokeMethod(
                m_session.get(), [this, type, body] { m_session->push(type, body); },
                Qt::QueuedConnection);
        });
    // Every request counts as coming from alice, the same user makeList acts for.
    m_store->install(*m_server, [](const kstest::HttpServer::Request &) { return "alice"; });
    m_client = std::make_unique<ChatApi::Client>(m_session.get());
    // A failure in init skips the test function itself, so no test runs with a client that is not
    // ready.
    QVERIFY(m_client->isReady());
    m_context.errorTitles.clear();
    m_context.errorTexts.clear();
    m_facade = std::make_unique<Glue::Facade>(&m_context);
}

void TestSmsLists::cleanup()
{
    // Taken down in the reverse order of init, so nothing is destroyed while something that uses
    // it is still there.
    m_facade.reset();
    m_client.reset();
    m_store.reset();
    m_session.reset();
    m_server.reset();
}

QString TestSmsLists::makeList(const QStringList &numbers, const QString &text)
{
    // Asks the store directly and not over HTTP, so the server's record of requests holds just
    // what the models under test have sent.
    const QJsonObject made = QJsonDocument::fromJson(
        m_store
            ->answer("alice", "/smslist/create",
                { { "topic", "Made" }, { "numbers", QJsonArray::fromStringList(numbers) } })
            .body)
                                 .object();
    // The answer is wrapped: the result sits under "data".
    const QString account = made.value("data").toObject().value("account").toString();
    if (!text.isEmpty())
        m_store->answer("alice", "/smslist/send", { { "account", account }, { "text", text } });
    // Its events reach nobody yet: the models under test are made afterwards, and page
    // from a later time.
    QCoreApplication::processEvents();
    QTest::qWait(2);
    return account;
}

void TestSmsLists::normalisesRecipients_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("kept");
    // Punctuation is dropped and a leading 8 of an eleven-digit number becomes 7. The three
    // spellings then give the same 79161234567, and it is kept once.
    QTest::newRow("formatting and trunk 8 count once") << QStringList { "+7 (916) 123-45-67",
        "8 916 123 45 67", "79161234567" } << QStringList { "79161234567" };
    // The digits are 810442079460958; without the leading 810 they give 442079460958.
    QTest::newRow("international 810 prefix dropped")
        << QStringList { "810 44 20 7946 0958" } << QStringList { "442079460958" };
    // The limits are 6 and 16 digits, both included: the entries with 5 and 17 digits go, those
    // with 6 and 16 stay.
    QTest::newRow("too short and too long dropped") << QStringList { "12345", "123456",
        "12345678901234567", "1234567890123456" } << QStringList { "123456", "1234567890123456" };
    QTest::newRow("no digits at all") << QStringList { "call me", "" } << QStringList {};
    QStringList many;
    QStringList first;
    for (int i = 0; i < 150; ++i) {
        // "7916" and the index padded to seven digits make eleven, so index 5 gives 79160000005.
        // The numbers are all valid and different, and nothing but the limit can drop one.
        many << QStringLiteral("7916%1").arg(i, 7, 10, QLatin1Char('0'));
        if (i < SmsListMaxNumbers)
            first << many.last();
    }
    QTest::newRow("150 valid keep the first 100") << many << first;
}

void TestSmsLists::normalisesRecipients()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, kept);
    QCOMPARE(smsNormaliseNumbers(typed), kept);
}

void TestSmsLists::listsPage_data()
{
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<bool>("more");
    // 50 is the limit the model asks for, so a page of exactly that size may have more behind it,
    // while 49 shows the end.
    QTest::newRow("a full page asks for more") << 50 << true;
    QTest::newRow("a short page is the last") << 49 << false;
}

// Without a section function given, the rows fall under the local date's day captions.
void TestSmsLists::listsAreGroupedByTheirDay()
{
    // Two years back falls under the oldest caption whatever day the test runs.
    const QDateTime old = QDateTime::currentDateTime().addYears(-2);
    // Takes the place of the store's answer on this path for the rest of the test.
    m_server->setHandler("/smslist/get", [old](const kstest::HttpServer::Request &) {
        return kstest::HttpServer::Response::json(
            kstest::WebApiService::envelope(smslists::listPage(1, old.toMSecsSinceEpoch())));
    });
    SmsListModel model;
    model.setClient(client());
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), SmsListModel::SectionRole).toInt(),
        int(Models::DateSection::LongTimeAgo));
}

void TestSmsLists::listsPage()
{
    QFETCH(int, firstPage);
    QFETCH(bool, more);
    const qint64 newest = QDateTime::currentMSecsSinceEpoch() - 1000;
    // The handler takes pages off this list from one request to the next. It also stays on the
    // server after this function returns, so it shares ownership instead of holding a reference to
    // a local.
    auto pages = std::make_shared<QList<QJsonObject>>(
        QList<QJsonObject> { smslists::listPage(firstPage, newest), QJsonObject() });
    m_server->setHandler("/smslist/get", [pages](const kstest::HttpServer::Request &) {
        // An exhausted list and an empty object mean the same, an answer without lists, so a
        // request the test did not expect cannot fail inside the handler.
        const QJsonObject page = pages->isEmpty() ? QJsonObject() : pages->takeFirst();
        return kstest::HttpServer::Response::json(kstest::WebApiService::envelope(
            page.isEmpty() ? QJsonObject { { "smslists", QJsonArray() } } : page));
    });
    SmsListModel model;
    QAbstractItemModelTester tester(&model);
    model.setClient(client());
    QTRY_COMPARE(model.rowCount(), firstPage);
    QTRY_VERIFY(!model.busy());
    const QJsonObject asked = smslists::requestBody(m_server->requests("/smslist/get").first());
    QCOMPARE(asked.value("limit").toInt(), 50);
    // The fallback is true, so leaving the field out fails as well: the model must say outright
    // that it does not want the numbers.
    QCOMPARE(asked.value("withNumbers").toBool(true), false);
    QCOMPARE(model.canFetchMore({}), more);
    QCOMPARE(model.data(model.index(0), SmsListModel::IdentifierRole).toString(), "p-0");
    // The same data read by role name instead of by id.
    QCOMPARE(model.data(model.index(0), QByteArrayLiteral("numberCount")).toInt(), 1);
    if (!more)
        return;
    // The next page starts before the last list shown; an empty one changes nothing.
    model.fetchMore({});
    QTRY_COMPARE(m_server->requests("/smslist/get").size(), 2);
    QTRY_VERIFY(!model.busy());
    const QJsonObject next = smslists::requestBody(m_server->requests("/smslist/get").last());
    // The time of the last row shown: 49 minutes, or 2940000 ms, before the newest.
    QCOMPARE(next.value("beforeTime").toInteger(), newest - (firstPage - 1) * 60000);
    QCOMPARE(model.rowCount(), firstPage);
    QVERIFY(model.canFetchMore({}));
}

void TestSmsLists::createsAList()
{
    SmsListModel model;
    QAbstractItemModelTester tester(&model);
    model.setClient(client());
    // The first load has to be over, so that its answer cannot mix with the rows made by the
    // creation below.
    QTRY_VERIFY(!model.busy());
    QSignalSpy created(&model, &SmsListModel::listCreated);
    QSignalSpy sending(&model, &SmsListModel::sendMessage);
    // The first two entries are one number spelled two ways. The topic is left empty, so the model
    // has to make one up.
    model.createList(QString(), { "8 916 123-45-67", "+79161234567", "79031112233" }, "Привет");
    QTRY_COMPARE(created.count(), 1);
    const QJsonObject sent = smslists::requestBody(m_server->requests("/smslist/create").first());
    QCOMPARE(smslists::texts(sent.value("numbers")), QStringList({ "79161234567", "79031112233" }));
    QVERIFY(sent.value("topic").toString().startsWith("SMS-рассылка "));
    QCOMPARE(sent.value("localId").toString().size(), 32);
    const QString account = created.first().first().toString();
    // The first text is not part of the creation request. It is handed on by a signal, together
    // with the account the service has just given.
    QCOMPARE(sending.count(), 1);
    QCOMPARE(sending.first(), QVariantList({ account, "Привет" }));
    // The service's own announcement of the list updates that row; no second one appears.
    QTRY_COMPARE(model.rowCount(), 1);
    // Gives the store's queued announcement time to arrive; a second row would show only after
    // that.
    QTest::qWait(50);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.indexOf(account), 0);
    QCOMPARE(model.indexOf("nobody"), -1);
    QCOMPARE(model.data(model.index(0), SmsListModel::NumberCountRole).toInt(), 2);
    QCOMPARE(model.data(model.index(0), SmsListModel::DateRole).toString(), QString("Today"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // An account without a row must not signal a change.
    model.updatePhoneNumbers("nobody", { "1" });
    QCOMPARE(changed.count(), 0);
    model.updatePhoneNumbers(account, { "1", "2", "3" });
    QCOMPARE(model.data(model.index(0), SmsListModel::NumberCountRole).toInt(), 3);
    // The change names one role, so views need not redraw the rest of the row.
    QCOMPARE(
        changed.last().at(2).value<QList<int>>(), QList<int>({ SmsListModel::NumberCountRole }));
}

void TestSmsLists::createsNothingWithoutValidNumbers()
{
    SmsListModel model;
    model.setClient(client());
    QTRY_VERIFY(!model.busy());
    QSignalSpy created(&model, &SmsListModel::listCreated);
    // Three digits, none, and seventeen: no number survives. The model then stays silent, with no
    // request, no signal and no error.
    model.createList("Пусто", { "123", "abc", "12345678901234567" }, "Текст");
    QTest::qWait(50);
    QCOMPARE(m_server->requests("/smslist/create").size(), 0);
    QCOMPARE(created.count(), 0);
    QVERIFY(m_context.errorTitles.isEmpty());
    // A refused creation tells the user.
    m_server->setResponse("/smslist/create", kstest::HttpServer::Response(500));
    model.createList("Отказ", { "79161234567" });
    QTRY_COMPARE(m_context.errorTitles, QStringList({ "Не получилось создать SMS-рассылку" }));
    QCOMPARE(model.rowCount(), 0);
}

void TestSmsLists::listEventsKeepTheRowsCurrent()
{
    const QString older = makeList({ "79161234567" }, "Первое");
    // Keeps the activity times of the two lists apart, so that their order is certain.
    QTest::qWait(5);
    const QString newer = makeList({ "79031112233" });
    SmsListModel model;
    QAbstractItemModelTester tester(&model);
    model.setClient(client());
    QTRY_COMPARE(model.rowCount(), 2);
    QCOMPARE(model.indexOf(newer), 0);

    // 1002 without a last message keeps the one shown.
    QJsonObject renamed { { "account", older }, { "topic", "Переименован" }, { "stime", "1" } };
    // Pushed by hand, so the store knows nothing of the new name, and the model has to take it
    // from the event alone.
    m_session->push(1002, { { "smslist", renamed } });
    QCOMPARE(model.data(model.index(1), SmsListModel::TopicRole).toString(), "Переименован");
    QCOMPARE(model.data(model.index(1), QByteArrayLiteral("lastMessage")).toString(), "Первое");

    // 1004 for row 0 changes it in place; for a lower row moves it on top.
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
    QJsonObject message { { "sid", "s-90" }, { "account", newer }, { "text", "Новое" },
        { "state", "inprogress" },
        { "stime", QString::number(QDateTime::currentMSecsSinceEpoch()) } };
    m_session->push(1004, { { "message", message } });
    // Row 0 is already where the newest list belongs, and a move onto itself is not a valid move
    // for an item model.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(model.data(model.index(0), QByteArrayLiteral("lastMessage")).toString(), "Новое");
    // The same message now names the list in row 1, which must be announced as one move and not as
    // a removal and an insertion.
    message.insert("account", older);
    message.insert("text", "Ещё новее");
    m_session->push(1004, { { "message", message } });
    QCOMPARE(moved.count(), 1);
    QCOMPARE(model.indexOf(older), 0);
    QCOMPARE(model.data(model.index(0), QByteArrayLiteral("lastMessage")).toString(), "Ещё новее");

    // 1001 for a list the model does not show joins on top; 1003 removes; unknown ones pass.
    m_session->push(
        1001, { { "smslist", QJsonObject { { "account", "sms-x" }, { "topic", "X" } } } });
    QCOMPARE(model.indexOf("sms-x"), 0);
    // Three lists are shown at this point; the known one leaves, and the unknown account takes
    // nothing with it, so two remain.
    m_session->push(1003, { { "account", newer } });
    m_session->push(1003, { { "account", "nobody" } });
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.indexOf(newer), -1);

    // A change of a list the model does not show is ignored.
    m_session->push(1002, { { "smslist", QJsonObject { { "account", "nobody" } } } });
    QCOMPARE(model.rowCount(), 2);

    // After inserts, moves and removals every list is still found where it stands.
    for (int i = 0; i < 5; ++i)
        m_session->push(1001,
            { { "smslist", QJsonObject { { "account", QStringLiteral("sms-n%1").arg(i) } } } });
    // The five new lists stand on top with "sms-n4" first and "sms-n0" fifth of seven rows. This
    // message lifts n0 to the top, and removing n3 leaves six.
    message.insert("account", "sms-n0");
    m_session->push(1004, { { "message", message } });
    m_session->push(1003, { { "account", "sms-n3" } });
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.indexOf("sms-n0"), 0);
    // Looks every row's account up again. A stored position not corrected after an insert, a move
    // or a removal would point to the wrong row here.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(
            model.indexOf(model.data(model.index(row), SmsListModel::IdentifierRole).toString()),
            row);
}

void TestSmsLists::failedRemovalTellsTheUser()
{
    const QString account = makeList({ "79161234567" });
    SmsListModel model;
    QAbstractItemModelTester tester(&model);
    model.setClient(client());
    QTRY_COMPARE(model.rowCount(), 1);
    // The service does not know this list and refuses. The user is told and the row that is shown
    // stays.
    model.removeList("sms-unknown");
    QTRY_COMPARE(m_context.errorTitles, QStringList({ "Не получилось удалить SMS-рассылку" }));
    QCOMPARE(model.rowCount(), 1);
    model.removeList(account);
    QTRY_COMPARE(model.rowCount(), 0);
    // Still the one title from the refused removal, so the successful one added no error.
    QCOMPARE(m_context.errorTitles.size(), 1);
}

void TestSmsLists::messagesPageSendAndFollowEvents()
{
    const QString account = makeList({ "79161234567", "79031112233" });
    // One text more than a page of 50, written straight into the store before the model exists.
    for (int i = 0; i < 51; ++i)
        m_store->answer("alice", "/smslist/send",
            { { "account", account }, { "text", QStringLiteral("Текст %1").arg(i) } });
    // Delivers the store's queued events now, while no model listens; later they would look like
    // new messages.
    QCoreApplication::processEvents();
    SmsMessageModel model;
    QAbstractItemModelTester tester(&model);
    model.setClient(client());
    // No account is set, so there is no history to ask for.
    QVERIFY(!model.canFetchMore({}));
    QSignalSpy accountChanged(&model, &SmsMessageModel::accountChanged);
    model.setAccount(account);
    // Setting the same account again must neither signal nor start over.
    model.setAccount(account);
    QCOMPARE(accountChanged.count(), 1);
    // The view asks for the first page (the tester, as a view, may have asked already).
    if (model.canFetchMore({}))
        model.fetchMore({});
    QTRY_COMPARE(model.rowCount(), 50);
    QTRY_VERIFY(!model.busy());
    // The texts are numbered 0 to 50, so the newest comes first and "Текст 0" is left for the
    // second page.
    QCOMPARE(model.data(model.index(0), SmsMessageModel::TextRole).toString(), "Текст 50");
    QVERIFY(model.canFetchMore({}));
    model.fetchMore({});
    QTRY_COMPARE(model.rowCount(), 51);
    QTRY_VERIFY(!model.busy());
    // The second page brought a single row, which is short of the limit, so the history ends
    // there.
    QVERIFY(!model.canFetchMore({}));
    // The older page is asked for by the id of the last row of the first one, row 49.
    QCOMPARE(smslists::requestBody(m_server->requests("/smslist/history/get").last())
                 .value("beforeSid")
                 .toString(),
        model.data(model.index(49), SmsMessageModel::IdentifierRole).toString());

    // The store announces the text (1004) after its answer; one row either way.
    model.sendSmsMessage("Акция");
    QTRY_COMPARE(model.rowCount(), 52);
    // The announcement and the answer describe the same message. The wait lets the later of them
    // arrive, and the count must still be 52.
    QTest::qWait(50);
    QCOMPARE(model.rowCount(), 52);
    const QModelIndex top = model.index(0);
    QCOMPARE(model.data(top, SmsMessageModel::TextRole).toString(), "Акция");
    QCOMPARE(model.data(top, SmsMessageModel::StateRole).toInt(), 1);
    QCOMPARE(model.data(top, SmsMessageModel::TotalCountRole).toInt(), 2);
    // By name the model gives the whole message object, for handing on in one piece.
    const QVariant value = model.data(top, QByteArrayLiteral("message"));
    QCOMPARE(value.metaType().name(), "ChatApi::SmsListMessage");
    // The type can also be looked up as "SmsMessage", and both names must lead to the same type.
    QCOMPARE(QMetaType::fromName("SmsMessage"), value.metaType());

    // 1005 sets the counters alone.
    m_store->advance();
    m_store->advance();
    QTRY_COMPARE(model.data(top, SmsMessageModel::DeliveredCountRole).toInt(), 2);
    QCOMPARE(model.data(top, SmsMessageModel::FailedCountRole).toInt(), 0);
    QCOMPARE(model.data(top, SmsMessageModel::StateRole).toInt(), 1);

    // Another list's text is not shown here; an empty account closes the list.
    m_session->push(1004,
        { { "message",
            QJsonObject { { "sid", "s-x" }, { "account", "other" }, { "text", "x" } } } });
    QCOMPARE(model.rowCount(), 52);
    model.setAccount(QString());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.canFetchMore({}));
    model.sendSmsMessage("Никуда");
    QTest::qWait(50);
    // This one request is "Акция". The 51 texts went to the store directly, and the text sent
    // after closing the list went nowhere.
    QCOMPARE(m_server->requests("/smslist/send").size(), 1);
}

void TestSmsLists::blankMessageIsNotSent()
{
    const QString account = makeList({ "79161234567" });
    SmsMessageModel model;
    model.setClient(client());
    model.setAccount(account);
    // Spaces and a line break count as no text, and so does the empty string given to the form
    // that names the account.
    model.sendSmsMessage("  \n ");
    model.sendSmsMessage(account, QString());
    m_server->setResponse("/smslist/send", kstest::HttpServer::Response(500));
    model.sendSmsMessage("Не дойдёт");
    QTRY_COMPARE(m_context.errorTitles, QStringList({ "Не получилось отправить сообщение" }));
    // One request in total, that of the third text: the two blank ones never reached the server.
    QCOMPARE(m_server->requests("/smslist/send").size(), 1);
    // A text the service refused leaves no row behind.
    QCOMPARE(model.rowCount(), 0);
}

void TestSmsLists::recipientsAreEditedAndSaved()
{
    const QString account = makeList({ "79161234567", "79031112233", "79261234567" });
    SmsPhoneModel model;
    QAbstractItemModelTester tester(&model);
    model.setClient(client());
    model.setAccount(account);
    QTRY_COMPARE(model.rowCount(), 3);
    QTRY_VERIFY(!model.busy());
    // Without a role the number comes formatted for reading, while phoneNumbers() gives the bare
    // digits.
    QCOMPARE(model.data(model.index(0)).toString(), "+7 916 123-45-67");

    // Cleaned like the recipients of a new list: the plus and the punctuation go and the leading 8
    // becomes 7.
    model.prependPhoneNumber("+8 (903) 444-55-66");
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.phoneNumbers().first(), "79034445566");
    model.prependPhoneNumber("нет цифр");
    QCOMPARE(model.rowCount(), 4);
    // An existing row accepts a text without digits and becomes empty, while adding such a text as
    // a new row is refused above. This lets a user clear a field while editing.
    QVERIFY(model.setData(3, "без цифр"));
    QCOMPARE(model.phoneNumbers().at(3), QString());
    // With four rows, 4 is one past the end. The removals of -1 and 4 below are ignored for the
    // same reason.
    QVERIFY(!model.setData(4, "79161234567"));
    model.removePhoneNumber(-1);
    model.removePhoneNumber(4);
    QCOMPARE(model.rowCount(), 4);
    // Row 1 is 79161234567, pushed down by the number added on top.
    model.removePhoneNumber(1);
    QCOMPARE(model.phoneNumbers(), QStringList({ "79034445566", "79031112233", "" }));

    // Without a topic nothing is sent.
    model.saveChanges(QString());
    QTest::qWait(50);
    QCOMPARE(m_server->requests("/smslist/edit").size(), 0);
    model.saveChanges("Клиенты");
    QTRY_COMPARE(m_server->requests("/smslist/edit").size(), 1);
    const QJsonObject sent = smslists::requestBody(m_server->requests("/smslist/edit").first());
    // The emptied row is left out of the request, so three rows become two numbers.
    QCOMPARE(smslists::texts(sent.value("numbers")), QStringList({ "79034445566", "79031112233" }));
    QCOMPARE(sent.value("topic").toString(), "Клиенты");
    QVERIFY(m_context.errorTitles.isEmpty());
}

void TestSmsLists::failedRecipientSaveTellsTheUser()
{
    SmsPhoneModel model;
    model.setClient(client());
    // The store has no such list. Loading it ends without recipients, and saving to it is refused,
    // which gives the error expected below.
    model.setAccount("sms-unknown");
    QTRY_VERIFY(!model.busy());
    model.prependPhoneNumber("79161234567");
    model.saveChanges("Чужой");
    QTRY_COMPARE(m_context.errorTitles, QStringList({ "Не получилось сохранить адресатов" }));
}

void TestSmsLists::resultsPollUntilDone()
{
    const QString account = makeList({ "79261234567", "79031112233", "79161234567" }, "Акция");
    // The id the store gives this text, which makeList does not return. It is fixed because every
    // test starts with a new store.
    const QString sid = "s-2";
    SmsResultModel model;
    QAbstractItemModelTester tester(&model);
    model.setClient(client());
    QSignalSpy refreshing(&model, &SmsResultModel::refreshChanged);
    model.setMessage(ChatApi::SmsListMessage(sid, account, "Акция", QDateTime::currentDateTime()));
    QCOMPARE(model.text(), "Акция");
    // A message alone starts nothing: polling also needs the page to be running.
    QCOMPARE(refreshing.count(), 0);
    QCOMPARE(m_server->requests("/smslist/getResults").size(), 0);

    // The same message under another text changes nothing.
    QSignalSpy messageChanged(&model, &SmsResultModel::messageChanged);
    // The message is the same by its id and account, so another text must not restart it or reset
    // the rows.
    model.setMessage(ChatApi::SmsListMessage(sid, account, "Другое", QDateTime::currentDateTime()));
    QCOMPARE(messageChanged.count(), 0);

    model.setRunning(true);
    // Both conditions now hold, so the model asks at once and keeps a five-second timer for the
    // next rounds.
    QCOMPARE(refreshing.count(), 1);
    QVERIFY(model.refreshTimer().isActive());
    QCOMPARE(model.refreshTimer().interval(), 5000);
    QTRY_COMPARE(model.rowCount(), 3);
    QTRY_VERIFY(!model.busy());
    // The first answer is sorted by number; every number was sent once.
    QCOMPARE(model.data(model.index(0), SmsResultModel::PhoneNumberRole).toString(), "79031112233");
    QCOMPARE(
        model.data(model.index(0), SmsResultModel::StateRole).toInt(), int(SmsResultModel::Sent));
    QCOMPARE(model.data(model.index(2)).toString(), "+7 926 123-45-67");

    // The next tick finishes the mailing: the third number sent is lost, and polling stops.
    model.requestResults();
    QTRY_VERIFY(!model.refresh());
    QTRY_VERIFY(!model.busy());
    QVERIFY(!model.refreshTimer().isActive());
    // Row 1 is 79161234567, the third number of the list as it was created, although it stands
    // second after sorting.
    QCOMPARE(
        model.data(model.index(1), SmsResultModel::StateRole).toInt(), int(SmsResultModel::Lost));
    QCOMPARE(model.data(model.index(0), SmsResultModel::StateRole).toInt(),
        int(SmsResultModel::Delivered));
    // The mailing is finished, so this call sends nothing and the total stays at two requests.
    model.requestResults();
    QTest::qWait(50);
    QCOMPARE(m_server->requests("/smslist/getResults").size(), 2);
}

void TestSmsLists::resultsSkipATickWhileAsking()
{
    const QString account = makeList({ "79161234567" }, "Акция");
    // Answers after 300 ms, which leaves time to call again while a request is open, and keeps
    // saying "inprogress", so polling does not end by itself.
    m_server->setHandler("/smslist/getResults", [](const kstest::HttpServer::Request &) {
        return kstest::HttpServer::Response::json(
            kstest::WebApiService::envelope(QJsonObject { { "state", "inprogress" },
                { "results",
                    QJsonArray {
                        QJsonObject { { "number", "79161234567" }, { "state", "sent" } } } } }))
            .delayed(300);
    });
    SmsResultModel model;
    model.setClient(client());
    // Running is set before the message here, the other way round from the polling test; the
    // request starts when the second of the two is given.
    model.setRunning(true);
    model.setMessage(
        ChatApi::SmsListMessage("s-2", account, "Акция", QDateTime::currentDateTime()));
    QVERIFY(model.busy());
    // Both calls fall into the open request and are dropped, not queued: one request is counted
    // after the answer.
    model.requestResults();
    model.requestResults();
    QTRY_VERIFY(!model.busy());
    QCOMPARE(m_server->requests("/smslist/getResults").size(), 1);
    QVERIFY(model.refresh());
    model.requestResults();
    QTRY_COMPARE(m_server->requests("/smslist/getResults").size(), 2);
    QTRY_VERIFY(!model.busy());
    // Leaving the page stops it; an answer for a message no longer shown is dropped.
    model.requestResults();
    // An empty message replaces the shown one while a request is open, so polling stops and the
    // rows go at once.
    model.setMessage(ChatApi::SmsListMessage());
    QVERIFY(!model.refresh());
    QCOMPARE(model.rowCount(), 0);
    // Longer than the 300 ms delay, so the late answer has come by now. It belongs to the old
    // message and must not fill the list again.
    QTest::qWait(400);
    QCOMPARE(model.rowCount(), 0);
    model.setRunning(false);
    QVERIFY(!model.refreshTimer().isActive());
}

void TestSmsLists::resendMarksTheNumber()
{
    const QString account = makeList({ "79261234567", "79031112233", "79161234567" }, "Акция");
    SmsResultModel model;
    QAbstractItemModelTester tester(&model);
    model.setClient(client());
    // There is no message yet, so there is nothing to resend. The call is not remembered either:
    // no request has been made by the time the results are in.
    model.resend({ "79031112233" });
    model.setMessage(
        ChatApi::SmsListMessage("s-2", account, "Акция", QDateTime::currentDateTime()));
    model.setRunning(true);
    QTRY_COMPARE(model.rowCount(), 3);
    QTRY_VERIFY(!model.busy());
    // The second round finishes the mailing, which leaves 79161234567 lost and gives the resend
    // below its number.
    model.requestResults();
    QTRY_VERIFY(!model.refresh());
    QTRY_VERIFY(!model.busy());
    QCOMPARE(m_server->requests("/smslist/resend").size(), 0);

    model.resend({ "79161234567" });
    // Marked at once, before the service answers, and for the given number alone: row 0 stays
    // delivered.
    QCOMPARE(model.data(model.index(1), SmsResultModel::StateRole).toInt(),
        int(SmsResultModel::Created));
    QCOMPARE(model.data(model.index(0), SmsResultModel::StateRole).toInt(),
        int(SmsResultModel::Delivered));
    QTRY_COMPARE(m_server->requests("/smslist/resend").size(), 1);
    const QJsonObject sent = smslists::requestBody(m_server->requests("/smslist/resend").first());
    QCOMPARE(sent.value("sid").toString(), "s-2");
    QCOMPARE(smslists::texts(sent.value("numbers")), QStringList({ "79161234567" }));
}

QTEST_MAIN(TestSmsLists)
#include "tst_smslists.moc"
