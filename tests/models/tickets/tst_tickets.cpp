/*
 * Exercises BpmTicketModel against a local HTTP server that plays the ticket service, covering
 * list loading, pushed updates, dictionaries, topic buttons and session changes. A test shapes the
 * server's replies, gives a model the client, and then waits while the event loop carries requests
 * and answers. Live updates take another path: they are emitted as events on the session, without
 * a request. Login changes are signals on a fake login object that the facade follows. Most checks
 * therefore depend on order: replies must be set before the model gets its client, and a value
 * that arrives asynchronously is polled for before its dependants are compared.
 */
#include <QAbstractItemModelTester>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

#include "models/facadecontext.h"
#include "models/glue/facade.h"
#include "models/support/bpmticketmodel.h"
#include "qmlapp/apifixture.h"
#include "support/fakes/bpmstore.h"
#include "support/fakes/webapiservice.h"
#include "support/httpserver.h"
#include "webapi/apiclient/client.h"

using namespace Models;

namespace tickets {

// Lets a test raise service events itself, through the eventReceived signal inherited from the
// environment.
class Session : public apitest::Environment
{
public:
    using apitest::Environment::Environment;
    void push(int type, QJsonObject body)
    {
        // The event type travels inside the body as a string, so 1301 becomes "1301". The body is
        // a by-value copy, so the caller's object does not gain the extra key.
        body.insert(QStringLiteral("type"), QString::number(type));
        emit eventReceived(body);
    }
};

// Dates are in epoch seconds. Tests place tickets at Base plus whole days, so the short forms in
// the table comments, such as Base+5, mean five days after Base.
const qint64 Day = 86400;
const qint64 Base = 1767225600; // 2026-01-01

// Builds one ticket in the shape a pushed event uses. An updated or closed value of 0 is written
// as JSON null, meaning no such date, while created is written as given. The comments array starts
// empty, so a test that needs a comment date replaces it.
QJsonObject ticket(const QString &id, qint64 created, qint64 updated, qint64 closed,
    const QString &status, bool viewed, const QString &category = kstest::BpmStore::TechCategory)
{
    return { { "requestId", id }, { "categoryId", category }, { "createdDate", created },
        { "updatedDate", updated ? QJsonValue(updated) : QJsonValue() },
        { "closeDate", closed ? QJsonValue(closed) : QJsonValue() }, { "number", "N-" + id },
        { "status", status }, { "viewed", viewed }, { "comments", QJsonArray() } };
}

// Reads the identifiers from the top row down, so comparing the result with a list checks order as
// well as content.
QStringList ids(const QAbstractItemModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, 0).data(BpmTicketModel::IdentifierRole).toString();
    return out;
}

} // namespace tickets

// Fixture for the ticket model tests. One instance of this class serves the whole run, so
// everything a test could leave behind is rebuilt by init and dropped by cleanup.
class TestTickets : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and also around each row of a data
    // table, so every row gets its own server, session and facade.
    void init();
    void cleanup();

    void loadsNewestFirstWithCounts();
    void updatesMoveOneRow_data();
    void updatesMoveOneRow();
    void laterDictionariesAndEmptyList();
    void followersReceiveTheLoadersReplies();
    void failedListLoadIsRetried();
    void topicButtons_data();
    void topicButtons();
    void captionsAreEscaped();
    void unregistrationClearsAndReloads();
    void aNewSessionAsTheListArrivesLoadsAgain();

private:
    // Must run before the model asks for the list; a later call replaces the answer for following
    // requests and does not alter rows already loaded.
    void serveTickets(const QJsonArray &tickets);
    // Sends the ticket as an event of type 1301, wrapped under the "ticket" key. It keeps
    // "requestId" as the identifier key, unlike the entries of a list reply.
    void pushTicket(const QJsonObject &ticket) { m_session->push(1301, { { "ticket", ticket } }); }

    std::unique_ptr<kstest::HttpServer> m_server;
    std::unique_ptr<tickets::Session> m_session;
    std::unique_ptr<ChatApi::Client> m_client;
    // Held as a QObject because FakeLogin is declared further down. The tests cast it back to
    // FakeLogin to emit its signals; deletion works through QObject's virtual destructor.
    std::unique_ptr<QObject> m_login;
    // The facade is given this object's address, so it has to stay in place for as long as the
    // facade lives.
    modeltest::FacadeContext m_context;
    std::unique_ptr<Glue::Facade> m_facade;
    std::unique_ptr<kstest::BpmStore> m_store;
};

// A stand-in for the login object whose signals the facade follows by name.
class FakeLogin : public QObject
{
    Q_OBJECT
signals:
    void registered();
    void unregistered();
    void userChanged();
    // The tests emit this one and chatRegistered to end and start a chat session. Going by the
    // checks below, the first clears a model's rows at once and the second makes a model with
    // allowInit load again.
    void chatUnregistered();
    void chatRegistered();
    void ready();
};

// Builds the objects in order of dependence: the server gives the session its address, the session
// serves the store's events and the client, and the login hook is in place before the facade is
// made.
void TestTickets::init()
{
    m_server = std::make_unique<kstest::HttpServer>();
    QString url = m_server->url().toString();
    // Removes the last character whatever it is, so this relies on the URL text ending in a slash.
    url.chop(1);
    m_session = std::make_unique<tickets::Session>(url);
    m_store = std::make_unique<kstest::BpmStore>(
        [this](const QString &, int type, const QJsonObject &body) {
            // The event is queued, so it is delivered from the event loop after the store's
            // current call has returned, not in the middle of it. With the session as context
            // object, Qt drops a queued event if the session is destroyed first. The type and body
            // are captured by value because the callback's arguments are gone by then.
            QMetaObject::invokeMethod(
                m_session.get(), [this, type, body] { m_session->push(type, body); },
                Qt::QueuedConnection);
        },
        [](const QString &) { return QStringLiteral("42"); });
    // Every request is attributed to the same user, "alice", the name also used where a test calls
    // the store's answer function directly.
    m_store->install(*m_server, [](const kstest::HttpServer::Request &) { return "alice"; });
    m_client = std::make_unique<ChatApi::Client>(m_session.get());
    // A failed check in init makes Qt Test skip the test function, so no test runs with a client
    // that is not ready.
    QVERIFY(m_client->isReady());
    m_login = std::make_unique<FakeLogin>();
    // Captures the raw login pointer. It remains in m_context after cleanup, and the next init
    // overwrites it before creating a new facade.
    m_context.follow = [login = static_cast<FakeLogin *>(m_login.get())](
                           Glue::Facade &facade) { facade.followLogin(login); };
    m_facade = std::make_unique<Glue::Facade>(&m_context);
}

// Tears down in the exact reverse of init, so nothing is destroyed while an object built on top of
// it still exists. Leaving this to the assignments in init would replace the server first, under
// the old session and client.
void TestTickets::cleanup()
{
    m_facade.reset();
    m_login.reset();
    m_client.reset();
    m_store.reset();
    m_session.reset();
    m_server.reset();
}

void TestTickets::serveTickets(const QJsonArray &list)
{
    QJsonArray entries;
    for (const QJsonValue &value : list) {
        QJsonObject entry = value.toObject();
        // A list reply names the identifier "ticketId" where an event says "requestId". Renaming
        // it here lets ticket() serve both: { "requestId": "a" } is served as { "ticketId": "a" }.
        entry.insert("ticketId", entry.take("requestId"));
        entries.append(entry);
    }
    m_server->setResponse("/bpm/getTickets",
        kstest::HttpServer::Response::json(
            kstest::WebApiService::envelope(QJsonObject { { "tickets", entries } })));
}

void TestTickets::loadsNewestFirstWithCounts()
{
    using namespace tickets;
    // The closed ticket is placed by its close date, though updated later.
    serveTickets({ ticket("a", Base, Base + Day, 0, kstest::BpmStore::NewStatus, true),
        ticket("b", Base, Base + 9 * Day, Base + 2 * Day, kstest::BpmStore::ClosedStatus, true),
        ticket("c", Base + 3 * Day, 0, 0, kstest::BpmStore::InProgressStatus, false, "c-unknown"),
        ticket("d", Base, 0, 0, "no-such-status", false) });
    BpmTicketModel model;
    QAbstractItemModelTester tester(&model);
    // Set before the client is given, because setClient starts the load only for a model allowed
    // to initialize itself; followersReceiveTheLoadersReplies shows a model without it staying
    // empty.
    model.setAllowInit(true);
    model.setClient(m_client.get());
    QTRY_COMPARE(model.rowCount(), 4);
    // The category names arrive in a separate answer from the list, so having four rows does not
    // yet mean that they are loaded.
    QTRY_VERIFY(model.getCategory(kstest::BpmStore::TechCategory) == "Качество связи");
    // Sort dates in days after Base: c has 3 from its creation, as it was never updated; b has 2
    // from its closing, not 9 from its update; a has 1 from its update; d has 0.
    QCOMPARE(ids(model), (QStringList { "c", "b", "a", "d" }));
    QCOMPARE(model.unreadCount(), 2);
    // Only b is closed. Ticket d counts as open although its status is unknown.
    QCOMPARE(model.openTicketsCount(), 3);
    QCOMPARE(model.lastUpdateDate(), QDateTime::fromSecsSinceEpoch(Base + 3 * Day));
    QTRY_COMPARE(model.data(model.index(0), "status").toString(), QString("В работе"));
    // Checked after the status text of row 0 has appeared. Before the dictionary arrives each
    // status is empty, so an earlier check would pass without showing how an unknown status is
    // treated.
    QCOMPARE(model.data(model.index(3), "status").toString(), QString());
    QCOMPARE(model.data(model.index(0), "category").toString(), QString("Прочее"));
    QCOMPARE(model.data(model.index(1), "category").toString(), QString("Качество связи"));
    QCOMPARE(model.data(model.index(1), "number").toString(), QString("N-b"));
    QCOMPARE(model.data(model.index(1), "viewed").toBool(), true);
    QVERIFY(!model.data(model.index(1), BpmTicketModel::ViewedRole + 1).isValid());
    QCOMPARE(model.roleNames().size(), 7);

    // A second initialize while everything is loaded sends nothing.
    const int asked = int(m_server->requests().size());
    model.initialize();
    // Nothing can be polled for when the expected result is silence; the short wait runs the event
    // loop so that an unwanted request could reach the server.
    QTest::qWait(20);
    QCOMPARE(int(m_server->requests().size()), asked);
}

void TestTickets::updatesMoveOneRow_data()
{
    // The updated column is the date of the comment in the pushed ticket, and open is the number
    // of open tickets afterwards, starting from four.
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("updated");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("lastDateMoves");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("open");
    using namespace tickets;
    // Rows: x (Base+5), y (Base+3), z (Base+3), w (Base+1), all open and read.
    QTest::newRow("listed ticket moves to the top")
        << QString("w") << Base + 6 * Day << QStringList { "w", "x", "y", "z" } << true << false
        << 4;
    // Ticket n is not in the loaded list, so it is inserted as a fifth row. At day 3 it goes after
    // y and z, which share that date, and before w at day 1.
    QTest::newRow("equal date goes below both")
        << QString("n") << Base + 3 * Day << QStringList { "x", "y", "z", "n", "w" } << false
        << false << 5;
    // Ticket x falls from day 5 to day 2, below y and z. The last update date stays at day 5
    // although no row carries it any more.
    QTest::newRow("earlier date keeps the last date")
        << QString("x") << Base + 2 * Day << QStringList { "y", "z", "x", "w" } << false << true
        << 3;
    QTest::newRow("one of a shared date is found and closed")
        << QString("z") << Base + 6 * Day << QStringList { "z", "x", "y", "w" } << true << true
        << 3;
}

void TestTickets::updatesMoveOneRow()
{
    using namespace tickets;
    QFETCH(QString, id);
    QFETCH(qint64, updated);
    QFETCH(QStringList, order);
    QFETCH(bool, lastDateMoves);
    QFETCH(bool, closes);
    QFETCH(int, open);
    serveTickets({ ticket("x", Base, Base + 5 * Day, 0, kstest::BpmStore::NewStatus, true),
        ticket("y", Base, Base + 3 * Day, 0, kstest::BpmStore::NewStatus, true),
        ticket("z", Base, Base + 3 * Day, 0, kstest::BpmStore::NewStatus, true),
        ticket("w", Base, Base + 1 * Day, 0, kstest::BpmStore::NewStatus, true) });
    BpmTicketModel model;
    QAbstractItemModelTester tester(&model);
    model.setAllowInit(true);
    model.setClient(m_client.get());
    QTRY_COMPARE(model.rowCount(), 4);
    // y and z share a date: either order is right, so the table names them by that order.
    const QStringList loaded = ids(model);
    // When the model loaded z above y, both names are blanked here and later in the result. The
    // comparison then still checks which places the pair takes, but not which of the two is where.
    if (loaded.at(1) == "z")
        std::replace_if(
            order.begin(), order.end(), [](const QString &s) { return s == "y" || s == "z"; },
            QString());
    // The spies are created after the list has loaded, so the load's own reset and date change are
    // not counted.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy lastDate(&model, &BpmTicketModel::lastUpdateDateChanged);
    // The comment's date counts as an update.
    QJsonObject update = ticket(id, Base, Base, 0,
        closes ? kstest::BpmStore::ClosedStatus : kstest::BpmStore::NewStatus, false);
    update.insert("comments",
        QJsonArray { QJsonObject { { "commentId", "c1" }, { "createdDate", updated } } });
    pushTicket(update);
    // All loaded tickets are read and the pushed one is unread, so a count of 1 shows that the
    // update has been applied.
    QTRY_COMPARE(model.unreadCount(), 1);
    // The update has to move or insert a single row; a model reset would make views lose their
    // position and selection.
    QCOMPARE(resets.count(), 0);
    QStringList got = ids(model);
    // Every ticket is found at its row after the update, and an unlisted one nowhere.
    for (int row = 0; row < got.size(); ++row)
        QCOMPARE(model.indexOf(got.at(row)), row);
    QCOMPARE(model.indexOf("unlisted"), -1);
    if (loaded.at(1) == "z")
        std::replace_if(
            got.begin(), got.end(), [](const QString &s) { return s == "y" || s == "z"; },
            QString());
    QCOMPARE(got, order);
    // The counts follow the replaced row, not only the new one.
    QCOMPARE(model.unreadCount(), 1);
    QCOMPARE(model.openTicketsCount(), open);
    QCOMPARE(lastDate.count(), lastDateMoves ? 1 : 0);
    QCOMPARE(model.lastUpdateDate(),
        QDateTime::fromSecsSinceEpoch(lastDateMoves ? updated : Base + 5 * Day));
}

void TestTickets::laterDictionariesAndEmptyList()
{
    using namespace tickets;
    // The dictionaries come after the list.
    m_server->setHandler("/bpm/getRegistries", [this](const kstest::HttpServer::Request &request) {
        return m_store->answer("alice", "/bpm/getRegistries", request).delayed(300);
    });
    serveTickets({ ticket("a", Base, 0, 0, kstest::BpmStore::NewStatus, false) });
    BpmTicketModel model;
    QAbstractItemModelTester tester(&model);
    model.setAllowInit(true);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setClient(m_client.get());
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0), "status").toString(), QString());
    QCOMPARE(model.data(model.index(0), "category").toString(), QString("Прочее"));
    QTRY_COMPARE(model.data(model.index(0), "status").toString(), QString("Новая"));
    // The arrival of the statuses is announced by one dataChanged that names StatusRole alone; the
    // category text follows with its own dictionary.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int> { BpmTicketModel::StatusRole });
    QTRY_COMPARE(model.data(model.index(0), "category").toString(), QString("Качество связи"));

    // Signed out and in again: an empty list empties the rows but keeps the last date.
    serveTickets({});
    emit static_cast<FakeLogin *>(m_login.get())->chatUnregistered();
    // No waiting macro is needed, since the rows are cleared while the signal is being emitted.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.unreadCount(), 0);
    emit static_cast<FakeLogin *>(m_login.get())->chatRegistered();
    // The total includes the first load, so 2 means that signing in again asked for the list once
    // more. The rows are already gone, so their count alone could not show this.
    QTRY_COMPARE(m_server->requests("/bpm/getTickets").size(), 2);
    QTRY_VERIFY(!model.getCategory(kstest::BpmStore::TechCategory).isEmpty());
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.lastUpdateDate(), QDateTime::fromSecsSinceEpoch(Base));
}

void TestTickets::followersReceiveTheLoadersReplies()
{
    using namespace tickets;
    serveTickets({ ticket("a", Base, 0, 0, kstest::BpmStore::NewStatus, false) });
    BpmTicketModel follower;
    // The follower has a client but no permission to load; the other model below has no client at
    // all. Both still receive the rows the loader fetches.
    follower.setClient(m_client.get());
    BpmTicketModel other;
    QTest::qWait(20);
    QCOMPARE(follower.rowCount(), 0); // it does not load by itself
    BpmTicketModel loader;
    loader.setAllowInit(true);
    loader.setClient(m_client.get());
    QTRY_COMPARE(loader.rowCount(), 1);
    QTRY_COMPARE(follower.rowCount(), 1);
    QCOMPARE(other.rowCount(), 1);
    QTRY_COMPARE(follower.data(follower.index(0), "status").toString(), QString("Новая"));
    QCOMPARE(follower.unreadCount(), 1);
    QCOMPARE(follower.lastUpdateDate(), QDateTime::fromSecsSinceEpoch(Base));

    // A follower's own replies reach the other followers, never a loader.
    emit static_cast<FakeLogin *>(m_login.get())->chatUnregistered();
    serveTickets({ ticket("a", Base, 0, 0, kstest::BpmStore::NewStatus, false),
        ticket("b", Base + Day, 0, 0, kstest::BpmStore::NewStatus, true) });
    // An explicit initialize loads even without allowInit. chatRegistered is not emitted here, so
    // the loader is not prompted to reload and its zero rows show that the follower's reply did
    // not reach it.
    follower.initialize();
    QTRY_COMPARE(follower.rowCount(), 2);
    QTRY_COMPARE(other.rowCount(), 2);
    QCOMPARE(loader.rowCount(), 0);
}

void TestTickets::failedListLoadIsRetried()
{
    using namespace tickets;
    // The first request for the list fails with status 500 and the second succeeds. The ticket in
    // the good reply carries just an identifier, a creation date and a status, so it also covers
    // absent fields.
    m_server->setResponses("/bpm/getTickets",
        { kstest::HttpServer::Response(500, "down"),
            kstest::HttpServer::Response::json(
                kstest::WebApiService::envelope(QJsonObject { { "tickets",
                    QJsonArray { QJsonObject { { "ticketId", "a" }, { "createdDate", Base },
                        { "status", "x" } } } } })) });
    BpmTicketModel model;
    QAbstractItemModelTester tester(&model);
    model.setAllowInit(true);
    model.setClient(m_client.get());
    QTRY_COMPARE(m_server->requests("/bpm/getTickets").size(), 1);
    QTRY_VERIFY(!model.getCategory(kstest::BpmStore::TechCategory).isEmpty());
    // Zero rows mean something only when the load is over, so the test waits for the request, the
    // categories and the end of busy before comparing.
    QTRY_VERIFY(!model.busy());
    QCOMPARE(model.rowCount(), 0);
    // Opening the page again asks for the list alone.
    model.initialize();
    QTRY_COMPARE(model.rowCount(), 1);
    // Both registry requests belong to the first load. The total staying at 2 shows that the retry
    // did not fetch the dictionaries again.
    QCOMPARE(m_server->requests("/bpm/getRegistries").size(), 2);
}

void TestTickets::topicButtons_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("isBack");
    // Which categories the service names; empty: the stand-in's whole registry.
    QTest::addColumn<QStringList>("named");
    // Button ids share one namespace: "0" to "2" are the topic groups, "3" is the back button, and
    // a category is identified by its own id.
    const QStringList groups { "0", "1", "2" };
    QTest::newRow("documents group")
        << groups << QString("1")
        << QStringList { "32fb670a-eb2c-403e-99e4-5012e7a8029f",
               "97db7185-57c1-4460-9d64-dd24883c24b5", "d6e6d2a3-d219-4745-8759-68a0effeb257", "3" }
        << QString("type") << QString("Документы и оплата") << false << QStringList();
    // A button per category the service names, none without a caption.
    QTest::newRow("support group offers what the service names")
        << groups << QString("2")
        << QStringList { "86a6b389-bdf1-4ce2-a2fb-c45b86381db9",
               "2f7e04d6-2034-4751-ac44-fb95bfa08155", "3" }
        << QString("type") << QString("Техническая поддержка") << false
        << QStringList { "2f7e04d6-2034-4751-ac44-fb95bfa08155", "not-offered",
               "86a6b389-bdf1-4ce2-a2fb-c45b86381db9" };
    QTest::newRow("a group the service names nothing of")
        << groups << QString("0") << QStringList { "3" } << QString("type")
        << QString("Управление услугами") << false
        << QStringList { "86a6b389-bdf1-4ce2-a2fb-c45b86381db9" };
    QTest::newRow("back emits before the groups return")
        << QStringList { "x", "3" } << QString("3") << groups << QString("type")
        << QString("⬅️ Назад") << true << QStringList();
    QTest::newRow("unknown number keeps the buttons")
        << groups << QString("7") << groups << QString("type") << QString() << false
        << QStringList();
    QTest::newRow("a category empties the buttons first")
        << groups << QString("86a6b389-bdf1-4ce2-a2fb-c45b86381db9") << QStringList()
        << QString("category") << QString("86a6b389-bdf1-4ce2-a2fb-c45b86381db9") << false
        << QStringList();
}

void TestTickets::topicButtons()
{
    QFETCH(QStringList, before);
    QFETCH(QString, id);
    QFETCH(QStringList, after);
    QFETCH(QString, signal);
    QFETCH(QString, caption);
    QFETCH(bool, isBack);
    QFETCH(QStringList, named);
    // Replaces the registry answer before the model is given its client, so the first load already
    // sees the reduced set. Each category gets a name, since the wait below looks for a non-empty
    // one.
    if (!named.isEmpty()) {
        QJsonArray items;
        for (const QString &category : named)
            items.append(
                QJsonObject { { "id", category }, { "name", QStringLiteral("Тема ") + category } });
        m_server->setResponse("/bpm/getRegistries",
            kstest::HttpServer::Response::json(
                kstest::WebApiService::envelope(QJsonObject { { "items", items } })));
    }
    BpmTicketModel model;
    model.setAllowInit(true);
    model.setClient(m_client.get());
    QTRY_VERIFY(!model.getCategory(named.value(0, kstest::BpmStore::TechCategory)).isEmpty());
    // Sets the starting buttons directly, so a row can begin in a submenu without first selecting
    // a group.
    model.setButtons(before);
    QStringList seen; // the buttons each signal finds
    connect(&model, &BpmTicketModel::typeSelected, this, [&](const QString &type, bool back) {
        seen << QStringLiteral("type:%1:%2:%3").arg(type).arg(back).arg(model.buttons().join(','));
    });
    // This signal has no back flag, so a fixed 0 fills that place and both kinds of entry share
    // the format signal:value:back:buttons.
    connect(&model, &BpmTicketModel::categorySelected, this, [&](const QString &category) {
        seen << QStringLiteral("category:%1:0:%2").arg(category, model.buttons().join(','));
    });
    model.selectButton(id);
    // Back is the one case where listeners still find the old buttons. For a group the new buttons
    // are already in place, and for a category the list is already empty.
    const QStringList whenEmitted = signal == "category" || id != "3" ? after : before;
    // Comparing the whole list also proves that exactly one signal was sent, and not both kinds.
    QCOMPARE(seen,
        QStringList { QStringLiteral("%1:%2:%3:%4")
                          .arg(signal, caption)
                          .arg(isBack)
                          .arg(whenEmitted.join(',')) });
    QCOMPARE(model.buttons(), after);
    for (const QString &button : model.buttons())
        QVERIFY2(!model.getButtonCaption(button).isEmpty(), qPrintable(button));
}

void TestTickets::captionsAreEscaped()
{
    m_server->setResponse("/bpm/getRegistries",
        kstest::HttpServer::Response::json(kstest::WebApiService::envelope(QJsonObject { { "items",
            QJsonArray { QJsonObject { { "id", "k" }, { "name", "Счета. Акты & <b>" } } } } })));
    BpmTicketModel model;
    model.setAllowInit(true);
    model.setClient(m_client.get());
    QTRY_VERIFY(!model.getCategory("k").isEmpty());
    // The plain name loses its full stop but keeps & and < as they are; the caption is the
    // HTML-escaped form of that same shortened name.
    QCOMPARE(model.getCategory("k"), QString("Счета Акты & <b>"));
    QCOMPARE(model.getButtonCaption("k"), QString("Счета Акты &amp; &lt;b&gt;"));
    // The registry served here holds only "k", so the caption of a group does not come from the
    // service.
    QCOMPARE(model.getButtonCaption("0"), QString("Управление услугами"));
}

void TestTickets::unregistrationClearsAndReloads()
{
    using namespace tickets;
    serveTickets({ ticket("a", Base, 0, 0, kstest::BpmStore::NewStatus, false) });
    BpmTicketModel model;
    QAbstractItemModelTester tester(&model);
    model.setAllowInit(true);
    model.setClient(m_client.get());
    QTRY_COMPARE(model.rowCount(), 1);
    model.prepareButtons();
    // Created after prepareButtons, so the single change counted below is the one made by the
    // unregistration.
    QSignalSpy buttons(&model, &BpmTicketModel::buttonsChanged);
    emit static_cast<FakeLogin *>(m_login.get())->chatUnregistered();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.unreadCount(), 0);
    QCOMPARE(model.openTicketsCount(), 0);
    QCOMPARE(buttons.count(), 1);
    // Signing out clears the rows, counts and buttons but keeps allowInit and the last update
    // date. The kept permission is what lets chatRegistered load the list again.
    QVERIFY(model.allowInit());
    QCOMPARE(model.lastUpdateDate(), QDateTime::fromSecsSinceEpoch(Base));
    emit static_cast<FakeLogin *>(m_login.get())->chatRegistered();
    QTRY_COMPARE(model.rowCount(), 1);
}

void TestTickets::aNewSessionAsTheListArrivesLoadsAgain()
{
    using namespace tickets;
    serveTickets({ ticket("a", Base, 0, 0, kstest::BpmStore::NewStatus, false) });
    BpmTicketModel model;
    QAbstractItemModelTester tester(&model);
    model.setAllowInit(true);
    auto *login = static_cast<FakeLogin *>(m_login.get());
    // The session ends and a new one starts while the list's answer is being taken in.
    bool once = false;
    connect(&model, &QAbstractItemModel::modelReset, this, [&] {
        // The flag is set before the signals are emitted, because signing out resets the model and
        // would enter this handler again. Resets that leave no rows are ignored, so the session
        // changes only when the list has really arrived.
        if (once || model.rowCount() == 0)
            return;
        once = true;
        emit login->chatUnregistered();
        emit login->chatRegistered();
    });
    model.setClient(m_client.get());
    QTRY_VERIFY(once);
    // The rows of the first answer were cleared inside the handler, so this row has to come from
    // the second load. busy must also end false, which shows that the interrupted load did not
    // leave it set.
    QTRY_COMPARE(model.rowCount(), 1);
    QVERIFY(!model.busy());
}

// The moc output is included after this because the Q_OBJECT classes are defined in a source file
// and not in a header; their meta-object code needs the full definitions above it.
QTEST_MAIN(TestTickets)
#include "tst_tickets.moc"
