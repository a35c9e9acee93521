// The stand-in keeps what people change at the operator's web services across a restart, as
// the real services do, each person's apart; and its release channel offers nothing newer
// than the clients it serves.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/e2e/standinprocess.h"

namespace {

/// The operator's web API of a running stand-in, asked as its demo people.
class WebApi
{
public:
    WebApi(const StandInProcess &standIn, const QString &folder)
        : m_base(standIn.Operator().value(QStringLiteral("web-api")).toString())
        , m_update(standIn.Operator().value(QStringLiteral("update")).toString())
        , m_authorities(standIn.Authorities())
    {
        QFile file(QDir(folder).filePath(QStringLiteral("config.json")));
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonObject config = QJsonDocument::fromJson(file.readAll()).object();
            m_scenarios = QUrl(config.value(QStringLiteral("http")).toString());
            // Route's paths begin with a slash of their own. An address ending in "/" loses it
            // here, so that adding "/chat/stream" gives one slash and not two.
            if (m_scenarios.path().endsWith(QLatin1Char('/')))
                m_scenarios.setPath(m_scenarios.path().chopped(1));
            const QJsonArray people = config.value(QStringLiteral("accounts")).toArray();
            for (const QJsonValue &value : people)
                m_people.insert(value[QStringLiteral("person")].toString(), value.toObject());
        }
    }

    /// The "data" of the reply to the person's request; undefined when it failed.
    QJsonValue Post(const QString &person, const QString &path, const QJsonObject &body = {})
    {
        QUrl url(m_base);
        // Replaces the whole path of the base address, so path has to be absolute and nothing of
        // the base's own path is kept.
        url.setPath(path);
        // An unknown person gives an empty object, and with it an empty token or account name in
        // the header below.
        const QJsonObject who = m_people.value(person);
        // The auto-attendant knows people by their token, the other routes by their chat
        // account.
        const QByteArray authorization = path.startsWith(QLatin1String("/autosecretary/"))
            ? "Bearer " + who.value(QStringLiteral("authToken")).toString().toUtf8()
            : "Basic " +
                (who.value(QStringLiteral("account")).toString().toUtf8() + ":hash").toBase64();
        QNetworkRequest request = Request(url);
        request.setRawHeader("Authorization", authorization);
        request.setHeader(
            QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QByteArray reply = Finish(m_manager.post(request, QJsonDocument(body).toJson()));
        const QJsonObject envelope = QJsonDocument::fromJson(reply).object();
        // The status comes from the JSON envelope, not from HTTP. A reply that is empty or not
        // JSON parses to an empty object whose statusCode reads as 0, so a failed connection ends
        // here as well.
        if (envelope.value(QStringLiteral("statusCode")).toInt() != 200)
            return QJsonValue(QJsonValue::Undefined);
        // Also undefined when the envelope has no "data", so a test for isUndefined() covers both
        // cases.
        return envelope.value(QStringLiteral("data"));
    }

    /// The version the release channel carries.
    QString ChannelVersion()
    {
        const QByteArray reply = Finish(m_manager.get(
            Request(QUrl(m_update.toString() + QStringLiteral("/packages/version.xml")))));
        const qsizetype start = reply.indexOf("<version>");
        const qsizetype end = reply.indexOf("</version>");
        // A failed request gives an empty reply and a start of -1. With the opening tag found and
        // no closing one, end is -1 and so below start.
        if (start < 0 || end < start)
            return {};
        // 9 is the length of "<version>". For "<version>1.2</version>" start is 0 and end is 12,
        // so three bytes are taken from position 9: "1.2".
        return QString::fromUtf8(reply.mid(start + 9, end - start - 9)).trimmed();
    }

    /// A scenario route of the stand-in: POST with a body, else GET; the HTTP status and the
    /// answer.
    std::pair<int, QJsonDocument> Route(const QString &path, const QJsonObject &body = {})
    {
        QNetworkRequest request = Request(QUrl(m_scenarios.toString() + path));
        // An empty body selects GET, so an empty object cannot be posted through here. In the
        // other branch the comma operator sets the content type before the request is handed to
        // post().
        QNetworkReply *reply = body.isEmpty()
            ? m_manager.get(request)
            : (request.setHeader(
                   QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json")),
                  m_manager.post(request, QJsonDocument(body).toJson()));
        // isFinished() is asked before waiting because a reply that has already ended does not
        // signal again, and the wait would then last the full 30 seconds.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(30000);
        // Without an HTTP answer, as when the connection failed, the attribute is invalid and the
        // status reads as 0.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        reply->deleteLater();
        // An answer that is not JSON becomes a null document, whose object() and array() are
        // empty.
        return { status, QJsonDocument::fromJson(answer) };
    }

    // The names in the order the service lists them; a failed request gives an empty list, as does
    // a person without rules.
    QStringList RuleNames(const QString &person)
    {
        QStringList names;
        const QJsonArray rules = Post(person, QStringLiteral("/autosecretary/get"))
                                     .toObject()
                                     .value(QStringLiteral("rules"))
                                     .toArray();
        for (const QJsonValue &rule : rules)
            names.append(rule[QStringLiteral("name")].toString());
        return names;
    }

    QJsonArray Lists(const QString &person)
    {
        return Post(person, QStringLiteral("/smslist/get"),
            { { QStringLiteral("withNumbers"), true },
                // Milliseconds since the epoch: anything made before the year 3000.
                { QStringLiteral("beforeTime"), 32503680000000.0 } })
            .toObject()
            .value(QStringLiteral("smslists"))
            .toArray();
    }

    QJsonArray Tickets(const QString &person)
    {
        // With no body given, Post still sends a POST, with an empty JSON object; Route would turn
        // the same call into a GET.
        return Post(person, QStringLiteral("/bpm/getTickets"))
            .toObject()
            .value(QStringLiteral("tickets"))
            .toArray();
    }

private:
    QNetworkRequest Request(const QUrl &url) const
    {
        QNetworkRequest request(url);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_authorities);
        request.setSslConfiguration(tls);
        return request;
    }

    // Waits for the reply, reads it whole and disposes of it, so the caller must not touch the
    // pointer afterwards. Errors are not reported apart from the body; callers judge by what it
    // contains.
    static QByteArray Finish(QNetworkReply *reply)
    {
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(30000);
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    QUrl m_base;
    // Used as a prefix with its path kept, while Post replaces the path of m_base.
    QUrl m_update;
    QUrl m_scenarios;
    QList<QSslCertificate> m_authorities;
    // The account objects of config.json by their "person" value; Post takes the token or the chat
    // account from them.
    QHash<QString, QJsonObject> m_people;
    QNetworkAccessManager m_manager;
};

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestState : public QObject
{
    Q_OBJECT

private slots:
    void peoplesWorkSurvivesARestart();
    void releaseChannelOffersNothingNewer();
    void streamsMessagesIntoAChat();
};

// Makes one change of each kind as alice, restarts the process on the same folder and looks for
// the changes through a second WebApi, then checks that bob sees none of them.
void TestState::peoplesWorkSurvivesARestart()
{
    // Declared before standIn and therefore destroyed after it: the folder outlasts the object
    // that works in it.
    QTemporaryDir folder;
    StandInProcess standIn(folder.path());
    QVERIFY(standIn.Start());
    const QString alice = QStringLiteral("alice");
    const QString bob = QStringLiteral("bob");
    QString addedId;
    {
        // The block ends this client before the restart; the one made afterwards reads the
        // addresses again and opens its own connections.
        WebApi api(standIn, folder.path());
        const QStringList samples = api.RuleNames(alice);
        QVERIFY(!samples.isEmpty());
        const QJsonValue added = api.Post(alice, QStringLiteral("/autosecretary/add"),
            { { QStringLiteral("rule"),
                QJsonObject { { QStringLiteral("name"), QStringLiteral("Ночью") } } } });
        // Going through a variant accepts an id sent as a number or as a string: 1041 becomes
        // "1041", where QJsonValue::toString() would give an empty string for a number.
        addedId = added[QStringLiteral("rule")][QStringLiteral("rule_id")].toVariant().toString();
        QVERIFY(!addedId.isEmpty());
        QVERIFY(!api.Post(alice, QStringLiteral("/autosecretary/del"),
                        { { QStringLiteral("rules"), QJsonArray { 1041 } } })
                     .isUndefined());
        QVERIFY(!api.Post(alice, QStringLiteral("/smslist/create"),
                        { { QStringLiteral("topic"), QStringLiteral("Клиенты") },
                            { QStringLiteral("numbers"),
                                QJsonArray { QStringLiteral("+79990000001"),
                                    QStringLiteral("+79990000002") } } })
                     .isUndefined());
        QVERIFY(!api.Post(alice, QStringLiteral("/bpm/sendMessage"),
                        { { QStringLiteral("subject"), QStringLiteral("Нет звука") },
                            { QStringLiteral("message"), QStringLiteral("Собеседник не слышит") } })
                     .isUndefined());
        // One rule added and one deleted leave the count as it was. If alice did not start with
        // rule 1041, there would be one more than in samples.
        QCOMPARE(api.RuleNames(alice).size(), samples.size());
    }

    // Ended by a signal right after the answers, as the harness ends it: what was answered
    // is kept, written on the way out.
    QVERIFY(standIn.Restart());
    WebApi api(standIn, folder.path());
    const QStringList rules = api.RuleNames(alice);
    // The name is Cyrillic, so this also shows that text outside ASCII comes through the request
    // and the restart unchanged.
    QVERIFY2(rules.contains(QStringLiteral("Ночью")), qPrintable(rules.join(QLatin1Char(','))));
    const QJsonArray lists = api.Lists(alice);
    // Exactly one list: the restart has neither lost nor doubled it, and alice had none to begin
    // with.
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.at(0)[QStringLiteral("topic")].toString(), QStringLiteral("Клиенты"));
    QCOMPARE(lists.at(0)[QStringLiteral("numbersCount")].toInt(), 2);
    const QJsonArray tickets = api.Tickets(alice);
    QCOMPARE(tickets.size(), 1);
    QCOMPARE(tickets.at(0)[QStringLiteral("subject")].toString(), QStringLiteral("Нет звука"));
    // Each person's own.
    QVERIFY(!api.RuleNames(bob).contains(QStringLiteral("Ночью")));
    QVERIFY(api.Lists(bob).isEmpty());
    QVERIFY(api.Tickets(bob).isEmpty());

    // Reading changes nothing and writes nothing.
    const QString stateFile = QDir(folder.path()).filePath(QStringLiteral("state.json"));
    const QByteArray before = ReadFile(stateFile);
    // ReadFile gives empty data for a file it cannot open, and two such reads would compare as
    // equal below.
    QVERIFY(!before.isEmpty());
    QCOMPARE(api.RuleNames(alice), rules);
    QCOMPARE(api.Lists(alice).size(), 1);
    QCOMPARE(api.Tickets(bob).size(), 0);
    QCOMPARE(ReadFile(stateFile), before);

    // What is made after the restart gets an id of its own.
    const QJsonValue next = api.Post(alice, QStringLiteral("/autosecretary/add"),
        { { QStringLiteral("rule"),
            QJsonObject { { QStringLiteral("name"), QStringLiteral("В выходные") } } } });
    const QString nextId =
        next[QStringLiteral("rule")][QStringLiteral("rule_id")].toVariant().toString();
    QVERIFY(!nextId.isEmpty());
    // If numbering began again after the restart, this rule could get the id of the one added
    // before it, and an id would no longer name a single rule.
    QVERIFY(nextId != addedId);
}

void TestState::releaseChannelOffersNothingNewer()
{
    QTemporaryDir folder;
    StandInProcess standIn(folder.path());
    QVERIFY(standIn.Start());
    WebApi api(standIn, folder.path());
    // The macro has to expand to a string literal, as QStringLiteral needs one. A failed request
    // or a missing tag gives an empty version, which does not match.
    QCOMPARE(api.ChannelVersion(), QStringLiteral(KS_STANDIN_TEST_CHANNEL_VERSION));
}

// Takes one route through its uses: two refused requests, a stream that runs to its end and one
// that is stopped midway. A POST starts or stops a stream, and a GET on the same path tells how
// far it has come.
void TestState::streamsMessagesIntoAChat()
{
    QTemporaryDir folder;
    StandInProcess standIn(folder.path());
    QVERIFY(standIn.Start());
    WebApi api(standIn, folder.path());
    // The stream route is given chat accounts as "to" and "sender", while /chat/messages below is
    // given the person's name, from Person(0).
    const QString alice = standIn.Account(0);
    const QString bob = standIn.Account(1);
    const QString stream = QStringLiteral("/chat/stream");
    // Route gets no body here and so sends a GET; each call asks for the current figures.
    const auto posted = [&] { return api.Route(stream).second.object(); };

    // Nothing to post, or no rate: refused.
    QCOMPARE(api.Route(stream,
                    { { QStringLiteral("to"), alice }, { QStringLiteral("sender"), bob },
                        { QStringLiteral("rate"), 100 }, { QStringLiteral("count"), 0 } })
                 .first,
        400);
    QCOMPARE(api.Route(stream,
                    { { QStringLiteral("to"), alice }, { QStringLiteral("sender"), bob },
                        { QStringLiteral("count"), 5 } })
                 .first,
        400);

    constexpr int kCount = 30;
    const auto started = api.Route(stream,
        { { QStringLiteral("to"), alice }, { QStringLiteral("sender"), bob },
            { QStringLiteral("rate"), 200 }, { QStringLiteral("count"), kCount } });
    QCOMPARE(started.first, 200);
    const QString chat = started.second.object().value(QStringLiteral("chat")).toString();
    QVERIFY(chat.startsWith(QLatin1String("p-")));
    // The answer to the POST does not wait for the messages, so the count is polled until all 30
    // are there.
    QTRY_COMPARE_WITH_TIMEOUT(posted().value(QStringLiteral("posted")).toInt(), kCount, 20000);
    // A stream that has posted its whole count reports itself as ended without being told to stop.
    QVERIFY(!posted().value(QStringLiteral("running")).toBool());
    const QJsonArray messages =
        api.Route(QStringLiteral("/chat/messages?chat=%1&person=%2").arg(chat, standIn.Person(0)))
            .second.array();
    QCOMPARE(messages.size(), kCount);
    // Checks order and completeness at once: the texts count from 1, so index 0 holds "stream 1"
    // and index 29 holds "stream 30". A lost, doubled or swapped message breaks the match.
    for (int i = 0; i < kCount; ++i) {
        QCOMPARE(messages.at(i)[QStringLiteral("text")].toString(),
            QStringLiteral("stream %1").arg(i + 1));
        QCOMPARE(messages.at(i)[QStringLiteral("sender")].toString(), bob);
    }

    // A slow stream stops when asked.
    QCOMPARE(api.Route(stream,
                    { { QStringLiteral("chat"), chat }, { QStringLiteral("sender"), bob },
                        { QStringLiteral("rate"), 0.01 }, { QStringLiteral("count"), 1000 } })
                 .first,
        200);
    QVERIFY(posted().value(QStringLiteral("running")).toBool());
    // A rate of 0 with no chat, sender or count is the request to stop. It is answered with 200,
    // whereas leaving the rate out of a full request was refused with 400 above.
    QCOMPARE(api.Route(stream, { { QStringLiteral("rate"), 0 } }).first, 200);
    QVERIFY(!posted().value(QStringLiteral("running")).toBool());
    // Fewer than the 1000 asked for shows that the stream was cut short and did not simply finish.
    QVERIFY(posted().value(QStringLiteral("posted")).toInt() < 1000);
}

QTEST_GUILESS_MAIN(TestState)
#include "tst_state.moc"
