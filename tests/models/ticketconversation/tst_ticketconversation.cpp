/*
 * Runs the support ticket conversation model against a local HTTP server and checks its rows,
 * downloads, drops, notices and report upload. For each test init() builds a server, a session
 * that can emit events, a ticket store that answers on the server and pushes through the session,
 * an API client and a facade; cleanup() takes them down. A test serves or stores a ticket, makes a
 * model with makeModel() and waits for the rows, since replies come through the event loop. What
 * the model asks of its environment lands in string lists that the tests compare.
 */
#include <QAbstractItemModelTester>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

#include "models/facadecontext.h"
#include "models/glue/facade.h"
#include "models/support/bpmdownloads.h"
#include "models/support/bpmmessagemodel.h"
#include "models/support/bpmreportarchive.h"
#include "models/support/bpmticketmodel.h"
#include "qmlapp/apifixture.h"
#include "support/fakes/bpmstore.h"
#include "support/fakes/webapiservice.h"
#include "support/httpserver.h"
#include "webapi/apiclient/client.h"

using namespace Models;

namespace conversation {

// Adds a way to emit an event as if the service had sent it, so a test can update a ticket without
// a request from the client.
class Session : public apitest::Environment
{
public:
    using apitest::Environment::Environment;
    // The body is taken by value, so adding the type leaves the caller's object alone. The type
    // travels as a string: 1301 becomes "1301".
    void push(int type, QJsonObject body)
    {
        body.insert(QStringLiteral("type"), QString::number(type));
        emit eventReceived(body);
    }
};

// Ticket and comment dates are in whole seconds, so Base + 10 is ten seconds later, not ten
// milliseconds.
const qint64 Base = 1767225600; // 2026-01-01
const QString Me = QStringLiteral("42");

// The model's userId is Me as well, so a comment by Me shows as outgoing and one by "77" as the
// desk's.
QJsonObject author(const QString &member)
{
    return { { "memberId", member }, { "fullName", member == Me ? "Алиса" : "Поддержка" } };
}

QJsonObject comment(const QString &id, qint64 date, const QString &member, const QString &text,
    const QJsonArray &attachments = {})
{
    return { { "commentId", id }, { "createdDate", date }, { "createdBy", author(member) },
        { "message", text }, { "attachments", attachments } };
}

// A negative size leaves the key out altogether, which stands for a record that declares no size;
// zero is still written.
QJsonObject file(const QString &name, const QString &url, qint64 size)
{
    QJsonObject record { { "attachId", "a-" + name }, { "fileId", "f-" + name },
        { "filename", name }, { "sourceUrl", url } };
    if (size >= 0)
        record.insert("size", size);
    return record;
}

// The message has a lead-in, the question and, after a blank line, a form field; loadsATicket()
// checks that the field is cut from the row.
QJsonObject ticket(const QString &status, const QJsonArray &comments)
{
    return { { "requestId", "T-7" }, { "categoryId", kstest::BpmStore::TechCategory },
        { "createdDate", Base }, { "number", "SR-7" }, { "status", status }, { "viewed", false },
        { "message", "Обращение из приложения: Нет звука\n\nФИО: Алиса" },
        { "createdBy", author(Me) }, { "comments", comments } };
}

} // namespace conversation

// Gives the facade a login object to follow. The tests here emit none of these signals, so the
// login does not change under them.
class FakeLogin : public QObject
{
    Q_OBJECT
signals:
    void registered();
    void unregistered();
    void userChanged();
    void chatUnregistered();
    void chatRegistered();
    void ready();
};

class TestTicketConversation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each row of
    // its data, so no row sees the server or files of another.
    void init();
    void cleanup();

    void loadsATicket_data();
    void loadsATicket();
    void updatesMergeRows();
    void newTicketIsCompletedAndReported();
    void downloads_data();
    void downloads();
    void cancelledDownloadTellsNobody();
    void downloadsKeepToTheirHostAndSize_data();
    void downloadsKeepToTheirHostAndSize();
    void validatesDrops_data();
    void validatesDrops();
    void noticesForOtherTickets_data();
    void noticesForOtherTickets();
    void pastesAPicture();

private:
    std::unique_ptr<BpmMessageModel> makeModel();
    void serveTicket(const QJsonObject &ticket);
    // Delivers the whole ticket as an event, leaving the answer set by serveTicket() as it was.
    void push(const QJsonObject &ticket) { m_session->push(1301, { { "ticket", ticket } }); }

    std::unique_ptr<kstest::HttpServer> m_server;
    std::unique_ptr<conversation::Session> m_session;
    std::unique_ptr<ChatApi::Client> m_client;
    std::unique_ptr<FakeLogin> m_login;
    // Held by value, so it outlives the facade that init() gives its address to; cleanup() frees
    // that facade first.
    modeltest::FacadeContext m_context;
    std::unique_ptr<Glue::Facade> m_facade;
    std::unique_ptr<kstest::BpmStore> m_store;
    std::unique_ptr<QTemporaryDir> m_home;
    QStringList m_errors;
    QStringList m_opened;
    QStringList m_shown;
    QStringList m_notices;
    // The environment's callbacks read this and m_visible when they are called, so a test may set
    // them before or after makeModel().
    bool m_feature = true;
    QString m_visible;
};

void TestTicketConversation::init()
{
    m_server = std::make_unique<kstest::HttpServer>();
    QString url = m_server->url().toString();
    url.chop(1);
    m_session = std::make_unique<conversation::Session>(url);
    m_store = std::make_unique<kstest::BpmStore>(
        [this](const QString &, int type, const QJsonObject &body) {
            // Queued, so the event is emitted from the event loop and not inside the store's own
            // call, much as a real one would arrive. The session is the context object, so a call
            // still waiting when it is destroyed is dropped.
            QMetaObject::invokeMethod(
                m_session.get(), [this, type, body] { m_session->push(type, body); },
                Qt::QueuedConnection);
        },
        [](const QString &) { return conversation::Me; });
    // All requests count as the user "alice", the name under which the tests add and look up
    // tickets in the store.
    m_store->install(*m_server, [](const kstest::HttpServer::Request &) { return "alice"; });
    m_client = std::make_unique<ChatApi::Client>(m_session.get());
    QVERIFY(m_client->isReady());
    m_login = std::make_unique<FakeLogin>();
    // Assigned anew for each test, because the callback holds a plain pointer to the login of this
    // test, which cleanup() destroys.
    m_context.follow = [login = m_login.get()](Glue::Facade &facade) { facade.followLogin(login); };
    m_facade = std::make_unique<Glue::Facade>(&m_context);
    m_home = std::make_unique<QTemporaryDir>();
    // downloads() puts the user's own file here before the model has saved anything, so the folder
    // must exist already.
    QDir(m_home->path()).mkpath("downloads");
    // One test object serves the whole run, so whatever an earlier test recorded or switched must
    // be put back here.
    m_errors.clear();
    m_opened.clear();
    m_shown.clear();
    m_notices.clear();
    m_feature = true;
    m_visible.clear();
}

void TestTicketConversation::cleanup()
{
    // Users go before what they use: the client holds a plain pointer to the session, and the
    // store's callback reads m_session. The temporary folder goes last and takes its files with
    // it.
    m_facade.reset();
    m_login.reset();
    m_client.reset();
    m_store.reset();
    m_session.reset();
    m_server.reset();
    m_home.reset();
}

// The model gets a plain pointer to m_client. Callers keep the model in a local variable, so it is
// gone before cleanup() frees the client.
std::unique_ptr<BpmMessageModel> TestTicketConversation::makeModel()
{
    BpmMessageModel::Environment environment;
    environment.userId = [] { return conversation::Me; };
    environment.supportEnabled = [this] { return m_feature; };
    environment.visibleTicket = [this] { return m_visible; };
    environment.showTicketNotice = [this](const QString &title, const QString &text,
                                       const QString &id, const QString &number) {
        // The four parts are joined into one string, so a test compares a notice as
        // "title|text|id|number".
        m_notices << QStringList { title, text, id, number }.join('|');
    };
    environment.showError = [this](const QString &text) { m_errors << text; };
    // Copied into the two callbacks below, so they do not depend on m_home.
    const QString home = m_home->path();
    environment.downloadFolder = [home] { return home + "/downloads"; };
    environment.dataFolder = [home] { return home + "/data"; };
    environment.openFile = [this](const QString &path) { m_opened << path; };
    environment.showFile = [this](const QString &path) { m_shown << path; };
    auto model = std::make_unique<BpmMessageModel>(environment, nullptr);
    model->setClient(m_client.get());
    return model;
}

// Sets one fixed answer, so the ticket's own requestId must match the id the test opens.
void TestTicketConversation::serveTicket(const QJsonObject &ticket)
{
    m_server->setResponse("/bpm/getTicketInfo",
        kstest::HttpServer::Response::json(kstest::WebApiService::envelope(ticket)));
}

// A ticket that is already cancelled or closed when it is loaded takes no more comments;
// updatesMergeRows() covers one that closes while open.
void TestTicketConversation::loadsATicket_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("allowWrite");
    QTest::newRow("in progress") << kstest::BpmStore::InProgressStatus << true;
    QTest::newRow("cancelled") << kstest::BpmStore::CancelledStatus << false;
    QTest::newRow("closed") << kstest::BpmStore::ClosedStatus << false;
}

void TestTicketConversation::loadsATicket()
{
    using namespace conversation;
    QFETCH(QString, status);
    QFETCH(bool, allowWrite);
    // The comments are served as c2, c1, c3, c4, while the rows are expected by date, so the test
    // also proves the sorting.
    serveTicket(ticket(status,
        { comment("c2", Base + 20, "77", "<p>Проверьте <b>кабель</b></p>"),
            comment("c1", Base + 10, Me, "<b>как есть</b>"),
            comment("c3", Base + 30, Me, "",
                { file(BpmReportArchive::FileName, "https://x.example/r", 10) }),
            comment("c4", Base + 40, "77", "см. файл",
                { file(BpmReportArchive::FileName, "https://x.example/r", 10) }) }));
    auto model = makeModel();
    QAbstractItemModelTester tester(model.get());
    QSignalSpy idChanged(model.get(), &BpmMessageModel::ticketIdChanged);
    model->setTicketId("T-7");
    // One row for the request and four for the comments.
    QTRY_COMPARE(model->rowCount(), 5);
    QCOMPARE(model->allowWrite(), allowWrite);
    const auto at = [&](int row, const char *role) { return model->data(model->index(row), role); };
    // The request comes first, cut to the question.
    QCOMPARE(at(0, "identifier").toString(), QString());
    QVERIFY(at(0, "text").toString().contains("Нет звука"));
    // The form field after the blank line must not reach the row.
    QVERIFY(!at(0, "text").toString().contains("ФИО"));
    QCOMPARE(at(1, "identifier").toString(), QString("c1"));
    QVERIFY(at(1, "outgoing").toBool());
    // What the user typed is shown literally: the tags of "<b>как есть</b>" are escaped, not
    // dropped as in the desk's comments.
    QVERIFY(at(1, "text").toString().contains("&lt;b&gt;"));
    // The desk's HTML shows as its text alone.
    QVERIFY(!at(2, "outgoing").toBool());
    QVERIFY(at(2, "text").toString().contains("Проверьте кабель"));
    QVERIFY(!at(2, "text").toString().contains("<b>"));
    // A report of this client shows only its file, under its own label.
    QCOMPARE(at(3, "text").toString(), QString());
    QCOMPARE(at(3, "type").toString(), QString("file"));
    QCOMPARE(
        at(3, "files").toJsonArray().at(0)["primaryText"].toString(), QString("Отчёт об ошибке"));
    // The same file name in a comment from the desk, which also has a text, keeps its plain name
    // instead of the label.
    QCOMPARE(
        at(4, "files").toJsonArray().at(0)["primaryText"].toString(), BpmReportArchive::FileName);
    // The service's seconds are shown as the user's local time, so the expected text is worked out
    // in the same zone and not written out.
    QCOMPARE(at(1, "time").toString(),
        QDateTime::fromSecsSinceEpoch(Base + 10).toLocalTime().toString("HH:mm"));
    // A role number past the files role must give an invalid value, not the data of some other
    // role.
    QVERIFY(!model->data(model->index(1), BpmMessageModel::FilesRole + 1).isValid());
    QTRY_COMPARE(m_server->requests("/bpm/setTicketViewed").size(), 1);

    // The same id again neither announces nor loads.
    model->setTicketId("T-7");
    QCOMPARE(idChanged.count(), 1);
    // A second load would be asynchronous, so the event loop gets time to send it before the
    // requests are counted.
    QTest::qWait(20);
    QCOMPARE(m_server->requests("/bpm/getTicketInfo").size(), 1);
    QSignalSpy writeChanged(model.get(), &BpmMessageModel::allowWriteChanged);
    model->clear();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->ticketId(), QString());
    // The signal tells of a change only: clearing an open ticket turns writing off once, while a
    // closed one was not writable before.
    QCOMPARE(writeChanged.count(), allowWrite ? 1 : 0);
}

void TestTicketConversation::updatesMergeRows()
{
    using namespace conversation;
    const QJsonObject first = ticket(kstest::BpmStore::InProgressStatus,
        { comment("c1", Base + 10, "77", "один"), comment("c2", Base + 20, "77", "два") });
    serveTicket(first);
    auto model = makeModel();
    QAbstractItemModelTester tester(model.get());
    model->setTicketId("T-7");
    // The request and two comments. The spies are made after this wait, so they see the merge and
    // not the first load.
    QTRY_COMPARE(model->rowCount(), 3);

    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    // c1's text changes, c2 gains a file, c3 shares c2's date and goes below it; the closed
    // status does not stop writing to a ticket already open.
    QJsonObject next = ticket(kstest::BpmStore::ClosedStatus,
        { comment("c1", Base + 10, "77", "один!"),
            comment("c2", Base + 20, "77", "два", { file("a.txt", "https://x.example/a", 3) }),
            comment("c3", Base + 20, "77", "три") });
    // Sent as an event, so the rows must change in place: a reset would lose the view's scroll
    // position and selection.
    push(next);
    QTRY_COMPARE(model->rowCount(), 4);
    QCOMPARE(resets.count(), 0);
    QVERIFY(model->allowWrite());
    QVERIFY(model->data(model->index(1), "text").toString().contains("один!"));
    // The first argument of dataChanged is the top left index; row 1 is c1, below the request.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    // An empty role list means that all roles may have changed, so the view reads the whole row
    // again.
    QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>());
    // c2 turns from a text into a file row and is therefore replaced, not changed: row 2 is
    // removed, then c2 goes in at 2 and c3 at 3. From 3 rows that makes 3 - 1 + 2 = 4.
    QCOMPARE(removed.count(), 1);
    // Argument 1 of rowsRemoved and rowsInserted is the first row concerned; argument 0 is the
    // parent.
    QCOMPARE(removed.first().at(1).toInt(), 2);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(model->data(model->index(2), "type").toString(), QString("file"));
    QCOMPARE(model->data(model->index(3), "identifier").toString(), QString("c3"));
}

void TestTicketConversation::newTicketIsCompletedAndReported()
{
    // The data folder: logs and a crash dump go; settings and caches stay home.
    const QString data = m_home->path() + "/data";
    QDir(data).mkpath("logs/old");
    QDir(data).mkpath("settings");
    QDir(data).mkpath("sentry/reports");
    QDir(data).mkpath("cache/alice/db");
    // A failed QVERIFY returns from this lambda alone; the test function goes on, though Qt Test
    // has marked it as failed.
    const auto write = [&](const QString &path, const QByteArray &bytes) {
        QFile file(data + "/" + path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("logs/client.log", "log line");
    write("logs/old/client.1.log", "older line");
    write("settings/profile.ini", "token=secret");
    write("sentry/reports/crash-1.dmp", "dump");
    // Lies next to the reports folder, to show that only the dump is taken from there and not the
    // whole tree.
    write("sentry/settings.dat", "database");
    write("cache/alice/db/history.db", "db");

    // An older ticket of the same category is listed and changes while the new one is sent.
    const QString older =
        m_store->addTicket("alice", kstest::BpmStore::TechCategory, "Старая", 1700000000);
    BpmTicketModel list;
    list.setAllowInit(true);
    list.setClient(m_client.get());
    // The list must know the older ticket before the new one is sent, or the reply to it below
    // would not reach a listed ticket.
    QTRY_COMPARE(list.rowCount(), 1);

    auto model = makeModel();
    QAbstractItemModelTester tester(model.get());
    QSignalSpy idChanged(model.get(), &BpmMessageModel::ticketIdChanged);
    QSignalSpy numbered(model.get(), &BpmMessageModel::ticketNumberChanged);
    // A category without a ticket id puts the model in the state of a request not sent yet; the
    // first addComment() creates the ticket.
    model->setCategoryId(kstest::BpmStore::TechCategory);
    model->setAttachReport(true);
    // Local rows that are not sent to the service; the second argument tells whether the row is
    // the user's own.
    model->addFakeMessage("С чем связан ваш вопрос?", false);
    model->addFakeMessage("Техническая поддержка", true);
    QVERIFY(model->data(model->index(1), "outgoing").toBool());
    model->addComment("Нет звука", "Качество связи");
    // Queues an event about another ticket of the same category while the new one is being
    // created. The model must not take that ticket for its own.
    m_store->reply("alice", older, "Ответ по старой", false);
    QTRY_COMPARE(numbered.count(), 1);
    // The store lists the new ticket first; the check against the older id confirms it.
    const QString made = m_store->tickets("alice").first()["requestId"].toString();
    QVERIFY(made != older);
    QCOMPARE(model->ticketId(), made);
    // The model now has an id, yet says so only through ticketNumberChanged.
    QCOMPARE(idChanged.count(), 0);
    QCOMPARE(
        numbered.first().at(0).toString(), m_store->tickets("alice").first()["number"].toString());
    // The request (dated by the service in whole seconds) and the local rows, then thanks. The
    // report's file may have joined them already: it is packed off the GUI thread meanwhile.
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        // The file row is skipped, since it may or may not be there yet and the count below would
        // depend on timing.
        if (model->data(model->index(row), "type").toString() != "file")
            texts << model->data(model->index(row), "text").toString();
    }
    QCOMPARE(texts.size(), 4);
    // The order of the first three rows is left open, because the request's date is cut to a whole
    // second and can sort before or after the local rows. Each text must occur once, so the sent
    // question is not shown twice.
    QCOMPARE(texts.mid(0, 3).filter("Нет звука").size(), 1);
    QCOMPARE(texts.mid(0, 3).filter("Техническая поддержка").size(), 1);
    QVERIFY(texts.at(3).contains("создана"));

    // The report follows by itself, packed off the GUI thread.
    QTRY_COMPARE_WITH_TIMEOUT(m_store->reports().size(), 1, 15000);
    QCOMPARE(m_store->reports().at(0)["ticketId"].toString(), made);
    // The four texts and the report's file.
    QTRY_COMPARE(model->rowCount(), 5);
    QByteArray zip;
    // Goes through all comment requests and keeps the last uploaded file, since the report comes
    // as an attachment to a comment.
    for (const auto &request : m_server->requests("/bpm/addTicketComment")) {
        for (const auto &part : request.formParts())
            if (part.hasFileName)
                zip = part.body;
    }
    QVERIFY(zip.startsWith("PK"));
    // A ZIP archive holds its entry names uncompressed, so a search of the raw bytes finds them
    // even where the contents are packed.
    QVERIFY(zip.contains("logs/client.log"));
    QVERIFY(zip.contains("logs/old/client.1.log"));
    QVERIFY(zip.contains("crash-1.dmp"));
    QVERIFY(!zip.contains("profile.ini"));
    QVERIFY(!zip.contains("settings.dat"));
    QVERIFY(!zip.contains("history.db"));
    // The flag may drop a little after the service has the report, so this waits as well.
    QTRY_VERIFY(!model->isReportPacking());
}

void TestTicketConversation::downloads_data()
{
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QByteArray>("existing"); // what the user has under that name already
    QTest::addColumn<bool>("foreign"); // the file is on another host
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("shownNotRun");
    // A null array means that the user has no such file; downloads() tests isNull(), not
    // isEmpty().
    const QByteArray none;
    QTest::newRow("a new file") << "answer.txt" << none << false << "answer.txt" << 1 << false;
    QTest::newRow("a path is only a name")
        << "../../evil.txt" << none << false << "evil.txt" << 1 << false;
    QTest::newRow("the user's own file is kept")
        << "answer.txt" << QByteArray("mine") << false << "answer (1).txt" << 1 << false;
    // The copy has the 11 bytes that the record declares, so it counts as downloaded without a
    // request. In the row above, "mine" has 4 bytes, so the download gets a name of its own.
    QTest::newRow("a complete copy is taken as it is")
        << "answer.txt" << QByteArray("hello world") << false << "answer.txt" << 0 << false;
    QTest::newRow("a program is shown, not run")
        << "setup.sh" << none << false << "setup.sh" << 1 << true;
    QTest::newRow("no credentials to another host")
        << "answer.txt" << none << true << "answer.txt" << 1 << false;
}

void TestTicketConversation::downloads()
{
    using namespace conversation;
    QFETCH(QString, filename);
    QFETCH(QByteArray, existing);
    QFETCH(bool, foreign);
    QFETCH(QString, saved);
    QFETCH(int, requests);
    QFETCH(bool, shownNotRun);
    const QByteArray content("hello world");
    kstest::HttpServer other;
    kstest::HttpServer &host = foreign ? other : *m_server;
    host.setResponse("/files/1", kstest::HttpServer::Response(200, content));
    const QString folder = m_home->path() + "/downloads";
    serveTicket(ticket(kstest::BpmStore::InProgressStatus,
        { comment("c1", Base + 10, "77", "файл",
            { file(filename, host.url("/files/1").toString(), content.size()) }) }));
    auto model = makeModel();
    QAbstractItemModelTester tester(model.get());
    model->setTicketId("T-7");
    QTRY_COMPARE(model->rowCount(), 2);
    // Reads the model again at each call, so the waits below see the present state and not a copy
    // from the start.
    const auto state = [&] { return model->data(model->index(1), "files").toJsonArray().at(0); };
    // A file that appears after the ticket was opened.
    if (!existing.isNull()) {
        // Where a numbered name is expected, the file in the way has the plain one: for "answer
        // (1).txt" this writes answer.txt.
        QFile mine(folder + "/" + (saved.contains(" (") ? QString("answer.txt") : saved));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write(existing);
    }

    // The comment has one attachment, at index 0. Index 1 must be ignored, and the request count
    // below shows that it fetched nothing.
    model->downloadFile(1, 1, false); // no such attachment
    model->downloadFile(1, 0, false);
    // Without a request there is no wait, so the check that follows demands that an existing copy
    // is recognised within the call itself.
    if (requests > 0)
        QTRY_VERIFY(state()["isDownloaded"].toBool());
    QVERIFY(state()["isDownloaded"].toBool());
    QCOMPARE(int(host.requests("/files/1").size()), requests);
    // The first click only fetches the file; opening it takes a second one.
    QVERIFY(m_opened.isEmpty());
    QFile result(folder + "/" + saved);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), content);
    // The user's file must still hold its own bytes, not just exist.
    if (!existing.isNull() && saved.contains(" (")) {
        QFile mine(folder + "/answer.txt");
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), existing);
    }
    // Nothing else is left in the folder (no partial file, nothing outside it).
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(),
        existing.isNull() || !saved.contains(" (") ? 1 : 2);
    QVERIFY(!QFileInfo::exists(m_home->path() + "/evil.txt"));
    if (requests > 0) {
        const auto sent = host.requests("/files/1").first();
        QCOMPARE(sent.header("X-Api-Version"), QByteArray("2"));
        // The API version goes to either host, the credentials only to the service's own.
        QCOMPARE(sent.hasHeader("Authorization"), !foreign);
    }
    // The next click opens it, or shows a program in its folder.
    model->downloadFile(1, 0, false);
    const QString path = QFileInfo(folder + "/" + saved).absoluteFilePath();
    // setup.sh must not reach openFile, which could run it; its folder is shown instead, so
    // exactly one of the two lists has the path.
    QCOMPARE(m_opened, shownNotRun ? QStringList() : QStringList { path });
    QCOMPARE(m_shown, shownNotRun ? QStringList { path } : QStringList());
    model->showFile(1, 0);
    QCOMPARE(m_shown.last(), path);
    QVERIFY(m_errors.isEmpty());
}

void TestTicketConversation::cancelledDownloadTellsNobody()
{
    using namespace conversation;
    // Large and sent in small pieces, so the transfer is still running when the test cancels it.
    const QByteArray content(200000, 'x');
    m_server->setResponse(
        "/files/slow", kstest::HttpServer::Response(200, content).trickled(1000, 50));
    serveTicket(ticket(kstest::BpmStore::InProgressStatus,
        { comment("c1", Base + 10, "77", "файл",
            { file("big.bin", m_server->url("/files/slow").toString(), content.size()) }) }));
    auto model = makeModel();
    model->setTicketId("T-7");
    QTRY_COMPARE(model->rowCount(), 2);
    const auto state = [&] { return model->data(model->index(1), "files").toJsonArray().at(0); };
    model->downloadFile(1, 0, false);
    // Waits until bytes have arrived; a cancel before that would not test the removal of a partial
    // file.
    QTRY_VERIFY(state()["downloadProgress"].toDouble() > 0);
    QVERIFY(state()["isDownloading"].toBool());
    model->downloadFile(1, 0, false); // the file itself: nothing
    QVERIFY(state()["isDownloading"].toBool());
    model->downloadFile(1, 0, true); // the icon cancels
    QTRY_VERIFY(state()["isFailed"].toBool());
    QCOMPARE(state()["downloadProgress"].toDouble(), 0.0);
    // The user's own cancel marks the file as failed but shows no error, unlike the failures in
    // downloadsKeepToTheirHostAndSize().
    QVERIFY(m_errors.isEmpty());
    // Nothing half-written is left under the attachment's name or any other.
    QCOMPARE(QDir(m_home->path() + "/downloads").entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestTicketConversation::downloadsKeepToTheirHostAndSize_data()
{
    QTest::addColumn<bool>("redirected"); // the host sends the request on to another one
    QTest::addColumn<qint64>("declared");
    // 11 is the true length of "hello world", so only the redirect can make this row fail.
    QTest::newRow("a redirect to another host") << true << qint64(11);
    QTest::newRow("more than the declared size") << false << qint64(10);
    // A record without a size still gets a bound: more than any attachment may be fails.
    QTest::newRow("no size declared, more than the bound") << false << qint64(-1);
}

void TestTicketConversation::downloadsKeepToTheirHostAndSize()
{
    using namespace conversation;
    QFETCH(bool, redirected);
    QFETCH(qint64, declared);
    // Each row breaks one rule only: the redirected body fits its declared size, the undeclared
    // one is a byte over the general bound, and the last sends 300000 bytes where 10 are declared.
    const QByteArray content = redirected ? QByteArray("hello world")
        : declared < 0 ? QByteArray(Models::BpmDownloads::kUndeclaredSizeLimit + 1, 'x')
                       : QByteArray(300000, 'x');
    kstest::HttpServer other;
    other.setResponse("/files/1", kstest::HttpServer::Response(200, content));
    m_server->setResponse("/files/1",
        redirected ? kstest::HttpServer::Response(302).header(
                         "Location", other.url("/files/1").toEncoded())
                   : kstest::HttpServer::Response(200, content));
    serveTicket(ticket(kstest::BpmStore::InProgressStatus,
        { comment("c1", Base + 10, "77", "файл",
            { file("answer.txt", m_server->url("/files/1").toString(), declared) }) }));
    auto model = makeModel();
    model->setTicketId("T-7");
    QTRY_COMPARE(model->rowCount(), 2);
    const auto state = [&] { return model->data(model->index(1), "files").toJsonArray().at(0); };
    model->downloadFile(1, 0, false);
    QTRY_VERIFY(state()["isFailed"].toBool());
    QVERIFY(!state()["isDownloaded"].toBool());
    // Holds too if the other host was never asked; what matters is that no credentials reach it.
    for (const auto &sent : other.requests("/files/1"))
        QVERIFY(!sent.hasHeader("Authorization"));
    // One failed download gives one message, even if it fails while data is still coming in.
    QCOMPARE(m_errors.size(), 1);
    QCOMPARE(QDir(m_home->path() + "/downloads").entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestTicketConversation::validatesDrops_data()
{
    QTest::addColumn<QList<qint64>>("sizes"); // -1 is a folder
    QTest::addColumn<bool>("valid");
    QTest::newRow("nothing") << QList<qint64> {} << true;
    // The limit is for each file and not for the sum: with the extra byte the two together are
    // over it and still pass.
    QTest::newRow("exactly the limit") << QList<qint64> { 1, BpmMessageModel::FileLimit } << true;
    QTest::newRow("a byte more") << QList<qint64> { BpmMessageModel::FileLimit + 1 } << false;
    // One folder makes the whole drop invalid, the good file beside it included.
    QTest::newRow("a folder") << QList<qint64> { 1, -1 } << false;
}

void TestTicketConversation::validatesDrops()
{
    QFETCH(QList<qint64>, sizes);
    QFETCH(bool, valid);
    QList<QUrl> urls;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString path = m_home->path() + QStringLiteral("/drop%1").arg(i);
        if (sizes.at(i) < 0) {
            QDir().mkpath(path);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sets the length without writing the bytes, which keeps files as large as the limit
            // quick to make.
            QVERIFY(file.resize(sizes.at(i)));
        }
        urls << QUrl::fromLocalFile(path);
    }
    auto model = makeModel();
    QSignalSpy offered(model.get(), &BpmMessageModel::showSendFilesDialog);
    QCOMPARE(model->validateDrop(urls), valid);
    model->drop(urls);
    // An invalid drop opens no dialog. An empty one counts as valid, so it does emit the signal,
    // with no files.
    QCOMPARE(offered.count(), valid ? 1 : 0);
}

void TestTicketConversation::noticesForOtherTickets_data()
{
    QTest::addColumn<bool>("isMain");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<bool>("feature");
    QTest::addColumn<bool>("shown");
    // The ticket on screen is T-1 and the update is for T-9, so the notice is due; the third row
    // has T-9 itself on screen.
    QTest::newRow("main instance") << true << QString("T-1") << true << true;
    QTest::newRow("not the main instance") << false << QString() << true << false;
    QTest::newRow("that ticket is on screen") << true << QString("T-9") << true << false;
    QTest::newRow("support tickets are off") << true << QString() << false << false;
}

void TestTicketConversation::noticesForOtherTickets()
{
    using namespace conversation;
    QFETCH(bool, isMain);
    QFETCH(QString, visible);
    QFETCH(bool, feature);
    QFETCH(bool, shown);
    m_visible = visible;
    m_feature = feature;
    auto model = makeModel();
    model->setIsMain(isMain);
    QJsonObject other = ticket(kstest::BpmStore::InProgressStatus, {});
    // insert() replaces the value of a key that is there, so this is no longer T-7 but another
    // ticket.
    other.insert("requestId", "T-9");
    other.insert("number", "SR-9");
    push(other);
    // Lets queued calls run before the notices are read; without this the rows that expect none
    // could pass too early.
    QCoreApplication::processEvents();
    QCOMPARE(m_notices,
        shown ? QStringList { "Техническая поддержка|Пришло обновление по заявке SR-9|T-9|SR-9" }
              : QStringList());
    // The model has no ticket open, so the update may cause a notice but must not add rows.
    QCOMPARE(model->rowCount(), 0);
}

void TestTicketConversation::pastesAPicture()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto model = makeModel();
    QSignalSpy offered(model.get(), &BpmMessageModel::showSendFilesDialog);
    clipboard->setText("только текст");
    // Text alone is not taken, and the false tells the caller that nothing was pasted.
    QVERIFY(!model->paste());
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    clipboard->setImage(picture);
    QVERIFY(model->paste());
    // The spy has watched since before the text was pasted, so a count of one also shows that the
    // text offered nothing.
    QCOMPARE(offered.count(), 1);
    const QList<QUrl> urls = offered.first().at(0).value<QList<QUrl>>();
    QCOMPARE(urls.size(), 1);
    QVERIFY(offered.first().at(1).toBool());
    // A clipboard picture has no file of its own, so the model writes one and offers its address
    // like that of a dropped file.
    const QFileInfo png(urls.first().toLocalFile());
    QVERIFY(png.isFile());
    QCOMPARE(png.suffix(), QString("png"));
    // Loads the file again, which proves that it is a whole picture and not merely a name ending
    // in png.
    QVERIFY(!QImage(png.filePath()).isNull());
    // Readable by the user alone.
    QCOMPARE(QFileInfo(png.absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
        QFile::Permissions());
}

// The clipboard needs a GUI application, which this macro creates when Qt GUI is linked. The
// include after it is needed because classes with Q_OBJECT are defined in this source file and not
// in a header.
QTEST_MAIN(TestTicketConversation)
#include "tst_ticketconversation.moc"
