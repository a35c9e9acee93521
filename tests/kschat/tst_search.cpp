/*
 * Runs message searches from a signed-in session against a test service and checks what the
 * query's signals bring. Each test posts messages as bob, signs alice in, attaches signal spies to
 * her ISearchQuery and then starts a search. A plain search asks the local store first and the
 * service after it, while a search in one chat can go to the service alone. The service's request
 * and answer counters tell the tests when a search is over and whether it was sent at all. Those
 * counters are compared with absolute numbers, so every test needs them at zero when it begins.
 */
#include "conversationtesting.h"

using namespace kschattest;

namespace {

// Searches through the sanitizers on a loaded machine; a wait ends as soon as its result comes.
constexpr int kSearchWaitMs = 30000;

const QString kTeam = QStringLiteral("c-team");
// Request name under which the service counts searches and by which FailNext makes one fail.
const QString kSearch = QStringLiteral("messages.search");

// A message's label in the expectations: its text, or the attachment's name without one.
QString Label(const IMessagePtr &message)
{
    // Text wins over the attachment's name: the video holiday.mp4 with the comment "plan for the
    // trip" is labelled by that comment.
    if (!message->GetText().isEmpty())
        return message->GetText();
    return message->GetJson()
        .value(QStringLiteral("payload"))
        .toObject()
        .value(QStringLiteral("name"))
        .toString();
}

QStringList Labels(const IMessagePtrList &messages)
{
    QStringList labels;
    for (const IMessagePtr &message : messages)
        labels.append(Label(message));
    return labels;
}

// Joins the message lists of all recorded emissions, in the order they came. The index is the
// position of the list among the signal's arguments, which is 1 for both found and foundForChat. A
// message reported twice appears twice here, so the size of the result also exposes repeats.
IMessagePtrList MessagesOf(const QSignalSpy &spy, int index)
{
    IMessagePtrList all;
    for (const QList<QVariant> &answer : spy)
        all += answer.at(index).value<IMessagePtrList>();
    return all;
}

// Builds the JSON of a message with an attachment. It carries no time, so a test that depends on
// the order must insert one before posting. With the default text the message can match only by
// its attachment name.
QJsonObject Attachment(int type, const QString &name, const QString &text = QString())
{
    return QJsonObject { { QStringLiteral("type"), type }, { QStringLiteral("text"), text },
        { QStringLiteral("payload"),
            QJsonObject { { QStringLiteral("fileId"), 77 }, { QStringLiteral("name"), name },
                { QStringLiteral("size"), 1024 } } } };
}

} // namespace

// Qt Test runs the slots on one object, with init and cleanup around every test and every data
// row. The members therefore outlive a single test, and whatever has to be fresh must be renewed
// in init or SignIn.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void findsInEveryOwnConversationNewestFirst();
    void answersFromTheStoreBeforeTheService();
    void searchesInAChatWithFilters_data();
    void searchesInAChatWithFilters();
    void pagesBelowTheBound();
    void cancelledSearchesAnswerNothing();
    void shortTextsAreNotSearched_data();
    void shortTextsAreNotSearched();
    void failuresAnswerNotFound();
    void wildcardsMatchLiterally_data();
    void wildcardsMatchLiterally();
    void treatmentsOnlySearchesInquiries();

private:
    // Signs alice in and keeps a second reference in m_session. Returns null when the login fails,
    // so callers verify the result before they use it.
    ISessionPtr SignIn();
    // Posts a text as bob and returns the message's sid. A time of 0 or less takes the next tick
    // of m_clock.
    QString Post(const QString &chat, const QString &text, qint64 time = 0);
    /// Runs an in-chat search on the service and waits for its answer.
    bool SearchChat(const ISearchQueryPtr &query, const QString &text, const QString &toSid,
        int limit, const QStringList &types = {}, bool files = false, bool media = false,
        bool links = false);

    // Declared before the service and the session, so it is destroyed after them: the folder must
    // still exist while a session that keeps its files there closes.
    kstest::TempHome m_home;
    test::Controller m_service;
    // Holds the session for cleanup. A test that wants the session gone has to clear this
    // reference as well as its own.
    ISessionPtr m_session;
    // Grows by 1000 with each post and is not reset between tests, so a later post always has the
    // later time. The first one gets 1700000001000.
    qint64 m_clock = 1700000000000;
};

void TestSearch::initTestCase()
{
    // The spies store signal arguments as QVariant, so the list type must be registered before the
    // first spy is made, or its arguments could not be read back.
    qRegisterMetaType<IMessagePtrList>();
}

void TestSearch::init()
{
    AddPeople(m_service);
    m_service.AddConversation(Team());
}

void TestSearch::cleanup()
{
    // The test's own pointers are gone by now. Dropping this one keeps the session from staying
    // connected into the next test.
    m_session.clear();
}

ISessionPtr TestSearch::SignIn()
{
    // Static, so the number goes on across tests and data rows: alice-1, alice-2 and so on. Each
    // session starts in a new folder and cannot find messages stored by an earlier one.
    static int folders = 0;
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/alice-%1").arg(++folders));
    if (!LogIn(session, Alice()))
        return {};
    m_session = session;
    return session;
}

QString TestSearch::Post(const QString &chat, const QString &text, qint64 time)
{
    // The clock moves even when the caller gives a time, so the default times stay distinct.
    m_clock += 1000;
    // JSON numbers are doubles. Times of this size are far below 2^53 and keep their exact value.
    return m_service.PostMessage(chat, QStringLiteral("u-bob"),
        QJsonObject { { QStringLiteral("text"), text },
            { QStringLiteral("time"), double(time > 0 ? time : m_clock) } });
}

bool TestSearch::SearchChat(const ISearchQueryPtr &query, const QString &text, const QString &toSid,
    int limit, const QStringList &types, bool files, bool media, bool links)
{
    // Read before the search starts, so an answer to an earlier search cannot end the wait.
    const int answered = m_service.AnswerCount(kSearch);
    // The third argument keeps the search on the service and leaves the local store out. The files
    // and media flags come before the types here, unlike in this method's own parameters.
    query->SearchInChat(text, kTeam, true, toSid, limit, files, media, types, links);
    // Waits on the answer counter and not on a signal, so one helper serves searches that find
    // something and those that do not. The event loop runs during the wait, which lets the query
    // deliver its signals.
    return QTest::qWaitFor(
        [&] { return m_service.AnswerCount(kSearch) > answered; }, kSearchWaitMs);
}

// Two messages match and the rest are near misses: a chat alice is not in, an unrelated text, a
// file name, a deleted message and an event. Any of them in the result means that a filter was
// lost.
void TestSearch::findsInEveryOwnConversationNewestFirst()
{
    test::ConversationRecord direct;
    direct.account = QStringLiteral("c-direct");
    direct.kind = IConversation::OneToOne;
    direct.roles = { { QStringLiteral("u-alice"), QStringLiteral("member") },
        { QStringLiteral("u-bob"), QStringLiteral("member") } };
    m_service.AddConversation(direct);
    // A copy of the team without alice. Its "secret report" matches the text, so only the
    // membership check keeps it out.
    test::ConversationRecord secret = Team();
    secret.account = QStringLiteral("c-secret");
    secret.roles.remove(QStringLiteral("u-alice"));
    m_service.AddConversation(secret);
    Post(kTeam, QStringLiteral("Quarterly report draft"));
    Post(direct.account, QStringLiteral("the REPORT is late"));
    Post(secret.account, QStringLiteral("secret report"));
    Post(kTeam, QStringLiteral("nothing to see"));
    m_service.PostMessage(kTeam, QStringLiteral("u-bob"),
        Attachment(4, QStringLiteral("report.pdf"))); // names only with the files flag
    const QString deleted = Post(kTeam, QStringLiteral("deleted report"));
    m_service.PostMessage(kTeam, QStringLiteral("u-bob"),
        QJsonObject { { QStringLiteral("type"), 14 },
            { QStringLiteral("text"), QStringLiteral("report event") } });

    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    const IConversationPtr team = WaitFor(alice, kTeam);
    QVERIFY(team);
    QVERIFY(LoadLatest(team));
    // The message is bob's, so deleting it for everybody needs alice's role in the team.
    team->DeleteMessages(team->FindMessages({ deleted }), true);
    // The deletion comes back from the service. A search started before that could still match the
    // old text.
    QTRY_VERIFY_WITH_TIMEOUT(team->FindMessage(deleted)->IsDeleted(), kSearchWaitMs);

    const ISearchQueryPtr query = alice->CreateSearchQuery();
    QVERIFY(query);
    QSignalSpy found(query.data(), &ISearchQuery::found);
    QSignalSpy notFound(query.data(), &ISearchQuery::notFound);
    query->Search(QStringLiteral("report"));
    QTRY_COMPARE_WITH_TIMEOUT(m_service.AnswerCount(kSearch), 1, kSearchWaitMs);
    QCOMPARE(notFound.count(), 0);
    // The store and the service may each bring a part, so the number of emissions is not fixed.
    // Only their sum is, and it is checked below.
    QVERIFY(found.count() >= 1);
    for (const QList<QVariant> &answer : std::as_const(found)) {
        QCOMPARE(answer.at(0).toString(), QStringLiteral("report"));
        const IMessagePtrList messages = answer.at(1).value<IMessagePtrList>();
        // The order holds inside one answer only. A later answer may bring messages newer than
        // those of the one before.
        for (int i = 1; i < messages.size(); ++i)
            QVERIFY(messages.at(i - 1)->GetDateTime() >= messages.at(i)->GetDateTime());
    }
    QStringList labels = Labels(MessagesOf(found, 1));
    QCOMPARE(labels.size(), 2); // each message once over all answers
    // Which source brings which message is open, so the labels are sorted before they are
    // compared. Upper case sorts first, hence "Quarterly" before "the".
    labels.sort();
    QCOMPARE(labels,
        (QStringList {
            QStringLiteral("Quarterly report draft"), QStringLiteral("the REPORT is late") }));
    QVERIFY(query->GetNetworkDelay() > 0);
}

// Shows the two steps of a search apart by letting the service fail once, then lets both succeed
// in one chat to see how the second step treats what the first one gave.
void TestSearch::answersFromTheStoreBeforeTheService()
{
    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    const IConversationPtr team = WaitFor(alice, kTeam);
    // The history is loaded first and the message posted afterwards, so it arrives as a live
    // message and is stored on the way.
    QVERIFY(LoadLatest(team));
    const QString sid = Post(kTeam, QStringLiteral("budget plan"));
    QTRY_VERIFY_WITH_TIMEOUT(team->FindMessage(sid), kSearchWaitMs);

    // The service fails: what arrives came from the local store.
    m_service.FailNext(kSearch, ErrorUnavailable, QStringLiteral("down"));
    const ISearchQueryPtr query = alice->CreateSearchQuery();
    QSignalSpy found(query.data(), &ISearchQuery::found);
    QSignalSpy notFound(query.data(), &ISearchQuery::notFound);
    query->Search(QStringLiteral("BUDGET"));
    // The failure is reported although the store had a match: found carries the local result and
    // notFound the outcome of the service step. Once notFound is there, the store's answer has
    // been given too.
    QTRY_COMPARE_WITH_TIMEOUT(notFound.count(), 1, kSearchWaitMs);
    QCOMPARE(found.count(), 1);
    const IMessagePtrList messages = found.first().at(1).value<IMessagePtrList>();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first(), team->FindMessage(sid)); // the conversation's own object
    QCOMPARE(notFound.first().at(1).toInt(), int(ErrorUnavailable));
    QCOMPARE(m_service.RequestCount(kSearch), 1);

    // In one chat the service's answer repeats nothing the store gave, but brings its count.
    QSignalSpy inChat(query.data(), &ISearchQuery::foundForChat);
    // With false as the third argument the store answers first and the service second, so one call
    // gives two foundForChat signals.
    query->SearchInChat(
        QStringLiteral("budget"), kTeam, false, QString(), -1, false, false, {}, false);
    QTRY_COMPARE_WITH_TIMEOUT(m_service.AnswerCount(kSearch), 2, kSearchWaitMs);
    QCOMPARE(inChat.count(), 2);
    QCOMPARE(inChat.at(0).at(1).value<IMessagePtrList>(), messages);
    QCOMPARE(inChat.at(0).at(2).toLongLong(), 1);
    // The service matched the same message, which was already given, so its list is empty while
    // its count is still 1. An empty list of this kind is no failure, and notFound stays at 1.
    QVERIFY(inChat.at(1).at(1).value<IMessagePtrList>().isEmpty());
    QCOMPARE(inChat.at(1).at(2).toLongLong(), 1);
    QCOMPARE(notFound.count(), 1);
}

// Each row gives the search text, the type filter, the three flags and the labels expected from
// the eight messages of the test. The expected order is the reverse of the posting order.
void TestSearch::searchesInAChatWithFilters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<bool>("files");
    QTest::addColumn<bool>("media");
    QTest::addColumn<bool>("links");
    QTest::addColumn<QStringList>("expected"); // newest first

    const QString link = QStringLiteral("see the plan at https://example.invalid/plan");
    const QString cyrillic = QStringLiteral("План на неделю");
    const QString comment = QStringLiteral("plan for the trip");
    // Without the flags attachment names are not searched, but the text written with an attachment
    // is. So the comment on the video matches and "plan-photo.png" does not.
    QTest::newRow("text only") << "PLAN" << QStringList() << false << false << false
                               << QStringList { comment, QStringLiteral("plan B"), link };
    QTest::newRow("file names") << "plan" << QStringList { "file" } << true << false << false
                                << QStringList { QStringLiteral("Plan-2027.pdf") };
    // The type filter alone does not open file names to the search: with files off,
    // "Plan-2027.pdf" stays hidden even though its type is asked for.
    QTest::newRow("file names need their flag")
        << "plan" << QStringList { "file" } << false << true << false << QStringList();
    QTest::newRow("media names and comments")
        << "plan" << QStringList { "image", "video", "voice" } << false << true << false
        << QStringList { QStringLiteral("voice-plan.ogg"), comment,
               QStringLiteral("plan-photo.png") };
    // An empty type list filters nothing out. Six of the eight messages match; "unrelated" and the
    // Cyrillic one do not contain the Latin "plan".
    QTest::newRow("everything") << "plan" << QStringList() << true << true << false
                                << QStringList { QStringLiteral("voice-plan.ogg"), comment,
                                       QStringLiteral("plan-photo.png"),
                                       QStringLiteral("Plan-2027.pdf"), QStringLiteral("plan B"),
                                       link };
    // "plan B" is a text with the word too, but the links flag keeps only the message that has a
    // link in it.
    QTest::newRow("links only") << "plan" << QStringList { "text" } << true << true << true
                                << QStringList { link };
    // The query has its cases swapped against the stored word, so the match needs case folding
    // beyond ASCII.
    QTest::newRow("other case, other script")
        << "пЛАН" << QStringList() << false << false << false << QStringList { cyrillic };
    QTest::newRow("no match") << "budget" << QStringList() << true << true << false
                              << QStringList();
}

void TestSearch::searchesInAChatWithFilters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, types);
    QFETCH(bool, files);
    QFETCH(bool, media);
    QFETCH(bool, links);
    QFETCH(QStringList, expected);

    Post(kTeam, QStringLiteral("План на неделю"));
    Post(kTeam, QStringLiteral("see the plan at https://example.invalid/plan"));
    Post(kTeam, QStringLiteral("plan B"));
    Post(kTeam, QStringLiteral("unrelated"));
    // Posted oldest first, each with its own time, because the expected lists depend on the order.
    // Post cannot be used, as it builds plain texts only.
    for (const QJsonObject &attachment : { Attachment(4, QStringLiteral("Plan-2027.pdf")),
             Attachment(6, QStringLiteral("plan-photo.png")),
             Attachment(9, QStringLiteral("holiday.mp4"), QStringLiteral("plan for the trip")),
             Attachment(10, QStringLiteral("voice-plan.ogg")) }) {
        QJsonObject json = attachment;
        m_clock += 1000;
        json.insert(QStringLiteral("time"), double(m_clock));
        m_service.PostMessage(kTeam, QStringLiteral("u-bob"), json);
    }

    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    const ISearchQueryPtr query = alice->CreateSearchQuery();
    QSignalSpy found(query.data(), &ISearchQuery::foundForChat);
    QSignalSpy notFound(query.data(), &ISearchQuery::notFound);
    QVERIFY(SearchChat(query, text, QString(), -1, types, files, media, links));
    // An empty result is reported through notFound with ErrorNotFound, never as foundForChat with
    // an empty list in this mode.
    if (expected.isEmpty()) {
        QCOMPARE(found.count(), 0);
        QCOMPARE(notFound.count(), 1);
        QCOMPARE(notFound.first().at(1).toInt(), int(ErrorNotFound));
        return;
    }
    QCOMPARE(notFound.count(), 0);
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.first().at(0).toString(), text);
    QCOMPARE(Labels(found.first().at(1).value<IMessagePtrList>()), expected);
    // The limit of -1 cuts nothing off, so the total equals the length of the list.
    QCOMPARE(found.first().at(2).toLongLong(), qint64(expected.size()));
}

// Walks through five matches in pages of two. The bound is exclusive, and the total counts all
// matches below it, not just those on the page: below item 4 there are three matches, of which the
// page shows items 3 and 2.
void TestSearch::pagesBelowTheBound()
{
    QStringList sids;
    for (int i = 1; i <= 5; ++i)
        sids.append(Post(kTeam, QStringLiteral("item %1").arg(i)));
    Post(kTeam, QStringLiteral("other"));
    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    const ISearchQueryPtr query = alice->CreateSearchQuery();
    QSignalSpy found(query.data(), &ISearchQuery::foundForChat);
    QSignalSpy notFound(query.data(), &ISearchQuery::notFound);

    struct Page
    {
        QString toSid;
        QStringList labels;
        qint64 total;
    };
    // The first page from the newest or from one above the newest known; each next page
    // below the oldest found.
    const QString above = QString::number(sids.at(4).toLongLong() + 1);
    // An empty bound and "0" both mean no bound. With sids.at(1), the sid of item 2, only item 1
    // is left, so the last page is shorter than the limit.
    const QList<Page> pages { { QString(), { "item 5", "item 4" }, 5 },
        { above, { "item 5", "item 4" }, 5 }, { QStringLiteral("0"), { "item 5", "item 4" }, 5 },
        { sids.at(3), { "item 3", "item 2" }, 3 }, { sids.at(1), { "item 1" }, 1 } };
    for (const Page &page : pages) {
        // The spy is emptied so that the count and first() speak of this page alone.
        found.clear();
        QVERIFY(SearchChat(query, QStringLiteral("item"), page.toSid, 2));
        QCOMPARE(found.count(), 1);
        QCOMPARE(Labels(found.first().at(1).value<IMessagePtrList>()), page.labels);
        QCOMPARE(found.first().at(2).toLongLong(), page.total);
    }
    // Nothing below the oldest match.
    QVERIFY(SearchChat(query, QStringLiteral("item"), sids.at(0), 2));
    // A count of exactly one also proves that no page above reported notFound.
    QCOMPARE(notFound.count(), 1);
}

void TestSearch::cancelledSearchesAnswerNothing()
{
    Post(kTeam, QStringLiteral("alpha"));
    Post(kTeam, QStringLiteral("beta"));
    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    const ISearchQueryPtr query = alice->CreateSearchQuery();
    QSignalSpy found(query.data(), &ISearchQuery::foundForChat);
    QSignalSpy foundAll(query.data(), &ISearchQuery::found);
    QSignalSpy notFound(query.data(), &ISearchQuery::notFound);

    query->SearchInChat(QStringLiteral("alpha"), kTeam, true, QString(), -1, true, true, {}, false);
    query->Cancel();
    // Cancel does not call the request back. The service still answers it, and the query has to
    // drop the answer.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.AnswerCount(kSearch), 1, kSearchWaitMs);
    query->Search(QStringLiteral("alpha")); // store first, then the service
    query->Cancel();
    // Nothing matches this text, so here Cancel must silence a notFound, where the searches above
    // would have given a found.
    query->SearchInChat(QStringLiteral("zzz"), kTeam, true, QString(), -1, true, true, {}, false);
    query->Cancel();

    // A newer search takes over from the one running.
    query->SearchInChat(QStringLiteral("alpha"), kTeam, true, QString(), -1, true, true, {}, false);
    query->SearchInChat(QStringLiteral("beta"), kTeam, true, QString(), -1, true, true, {}, false);
    // The four answers are the first "alpha", "zzz" and the last two searches. The plain Search
    // was cancelled during its store step and does not reach the service.
    QTRY_COMPARE_WITH_TIMEOUT(m_service.AnswerCount(kSearch), 4, kSearchWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, kSearchWaitMs);
    QCOMPARE(found.first().at(0).toString(), QStringLiteral("beta"));
    QCOMPARE(Labels(found.first().at(1).value<IMessagePtrList>()), QStringList { "beta" });
    QCOMPARE(foundAll.count(), 0);
    QCOMPARE(notFound.count(), 0);
}

// A minimum of 0 in a row leaves the query's default in place. The last column says whether the
// search should reach the service.
void TestSearch::shortTextsAreNotSearched_data()
{
    QTest::addColumn<int>("minLength");
    QTest::addColumn<bool>("viaOption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("asks");

    QTest::newRow("empty with the default") << 0 << false << "" << false;
    QTest::newRow("blank with the default") << 0 << false << "   " << false;
    QTest::newRow("one letter with the default") << 0 << false << "a" << true;
    QTest::newRow("two of three") << 3 << false << "ab" << false;
    // Four characters, but two after trimming, which is below the minimum of three.
    QTest::newRow("blanks do not count") << 3 << false << " ab " << false;
    QTest::newRow("three of three") << 3 << false << "abc" << true;
    QTest::newRow("option sets the length") << 4 << true << "abc" << false;
    QTest::newRow("option of one") << 1 << true << "a" << true;
}

void TestSearch::shortTextsAreNotSearched()
{
    QFETCH(int, minLength);
    QFETCH(bool, viaOption);
    QFETCH(QString, text);
    QFETCH(bool, asks);

    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    const ISearchQueryPtr query = alice->CreateSearchQuery();
    // The default of one is what refuses empty and blank texts in the rows that set no minimum.
    QCOMPARE(query->GetMinLength(), 1);
    if (minLength > 0) {
        // Both setters change the same minimum, so the rows cover either way in.
        if (viaOption)
            query->SetQueryOption(minLength);
        else
            query->SetMinLength(minLength);
    }
    QSignalSpy notFound(query.data(), &ISearchQuery::notFound);
    query->SearchInChat(text, kTeam, true, QString(), -1, true, true, {}, false);
    // The team has no messages, so a search that is sent ends in notFound as well. The error code
    // and the request count tell it from one refused for its length.
    QTRY_COMPARE(notFound.count(), 1); // nothing was posted
    // The text comes back as it was given, blanks included, so a caller can match the answer to
    // its input.
    QCOMPARE(notFound.first().at(0).toString(), text);
    QCOMPARE(m_service.RequestCount(kSearch), asks ? 1 : 0);
    QCOMPARE(notFound.first().at(1).toInt(), int(asks ? ErrorNotFound : ErrorBadRequest));
}

// Collects one notFound after another on a single query, so each step waits for the next count: 1
// for the failing service, 2 to 4 for bad input, 5 for a foreign chat and 6 for the lost session.
void TestSearch::failuresAnswerNotFound()
{
    Post(kTeam, QStringLiteral("roadmap"));
    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    const ISearchQueryPtr query = alice->CreateSearchQuery();
    QSignalSpy found(query.data(), &ISearchQuery::foundForChat);
    QSignalSpy notFound(query.data(), &ISearchQuery::notFound);

    m_service.FailNext(kSearch, ErrorUnavailable, QStringLiteral("maintenance"));
    QVERIFY(SearchChat(query, QStringLiteral("roadmap"), QString(), -1));
    QCOMPARE(notFound.count(), 1);
    QCOMPARE(notFound.last().at(1).toInt(), int(ErrorUnavailable));
    QCOMPARE(notFound.last().at(2).toString(), QStringLiteral("maintenance"));
    QVERIFY(query->GetNetworkDelay() > 0);

    // Bad input is refused before the service is asked.
    query->SearchInChat(QStringLiteral("roadmap"), kTeam, true, QString(), -1, false, false,
        { QStringLiteral("text"), QStringLiteral("bogus") }, false);
    QTRY_COMPARE_WITH_TIMEOUT(notFound.count(), 2, kSearchWaitMs);
    // The bound has to be a number; anything else is refused before a request is made from it.
    query->SearchInChat(QStringLiteral("roadmap"), kTeam, true, QStringLiteral("12; drop"), -1,
        false, false, {}, false);
    QTRY_COMPARE_WITH_TIMEOUT(notFound.count(), 3, kSearchWaitMs);
    query->SearchInChat(
        QStringLiteral("roadmap"), QString(), true, QString(), -1, false, false, {}, false);
    QTRY_COMPARE_WITH_TIMEOUT(notFound.count(), 4, kSearchWaitMs);
    // Index 0 is the service failure from above. Indices 1 to 3 are the unknown type, the
    // malformed bound and the empty chat.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(notFound.at(i).at(1).toInt(), int(ErrorBadRequest));
    QCOMPARE(m_service.RequestCount(kSearch), 1);

    // A chat the account is not in.
    test::ConversationRecord secret = Team();
    secret.account = QStringLiteral("c-secret");
    secret.roles.remove(QStringLiteral("u-alice"));
    m_service.AddConversation(secret);
    query->SearchInChat(
        QStringLiteral("roadmap"), secret.account, true, QString(), -1, false, false, {}, false);
    QTRY_COMPARE_WITH_TIMEOUT(notFound.count(), 5, kSearchWaitMs);
    QCOMPARE(notFound.last().at(1).toInt(), int(ErrorForbidden));

    // The session gone: the query answers offline.
    m_session.clear();
    alice.clear();
    query->Search(QStringLiteral("roadmap"));
    QTRY_COMPARE_WITH_TIMEOUT(notFound.count(), 6, kSearchWaitMs);
    QCOMPARE(notFound.last().at(1).toInt(), int(ErrorUnauthorized));
    QCOMPARE(found.count(), 0);
}

// These characters have a meaning in SQL patterns or string literals. Most rows have a decoy among
// the messages: read as a pattern, "100%" would also match "1000 sure", and "e_n" would match
// "filexname here".
void TestSearch::wildcardsMatchLiterally_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("percent") << "100%" << QStringList { "100% sure" };
    // As a pattern a lone percent sign would match all eight messages.
    QTest::newRow("only a percent") << "%" << QStringList { "100% sure" };
    QTest::newRow("underscore") << "e_n" << QStringList { "file_name here" };
    QTest::newRow("backslash") << "k\\s" << QStringList { "back\\slash" };
    QTest::newRow("quotes") << "\"hi\"" << QStringList { "say \"hi\"" };
    // No message has a quote followed by a percent sign, so both sources must come back empty
    // instead of failing on the quote.
    QTest::newRow("quote and percent") << "'%" << QStringList();
    QTest::newRow("cyrillic case") << "договор" << QStringList { "Договор подписан" };
}

void TestSearch::wildcardsMatchLiterally()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    const IConversationPtr team = WaitFor(alice, kTeam);
    QVERIFY(LoadLatest(team));
    QString last;
    // Posted after the history was loaded, so the messages arrive live. The wait below is for the
    // last one, which stands for all that were posted before it.
    for (const char *body : { "100% sure", "1000 sure", "file_name here", "filexname here",
             "back\\slash", "say \"hi\"", "say hi", "Договор подписан" })
        last = Post(kTeam, QString::fromUtf8(body));
    QTRY_VERIFY(team->FindMessage(last)); // received, so in the store

    // The store alone: the service fails.
    const ISearchQueryPtr query = alice->CreateSearchQuery();
    QSignalSpy found(query.data(), &ISearchQuery::found);
    QSignalSpy notFound(query.data(), &ISearchQuery::notFound);
    m_service.FailNext(kSearch, ErrorUnavailable, QStringLiteral("down"));
    query->Search(text);
    // notFound closes the search after the store has answered, so the comparison below sees the
    // complete local result, even when it is empty.
    QTRY_COMPARE_WITH_TIMEOUT(notFound.count(), 1, kSearchWaitMs);
    QCOMPARE(Labels(MessagesOf(found, 1)), expected);

    // The service alone.
    QSignalSpy inChat(query.data(), &ISearchQuery::foundForChat);
    // The same expectation is used for both sources: the store and the service have to match
    // alike, or a search would change its meaning when offline.
    QVERIFY(SearchChat(query, text, QString(), -1));
    QCOMPARE(Labels(MessagesOf(inChat, 1)), expected);
}

// The same word is in the team and in an inquiry, so only the kind of the chat can separate the
// two messages.
void TestSearch::treatmentsOnlySearchesInquiries()
{
    test::ConversationRecord inquiry;
    inquiry.account = QStringLiteral("c-inquiry");
    inquiry.kind = IConversation::Treatment;
    inquiry.roles = { { QStringLiteral("u-alice"), QStringLiteral("owner") } };
    m_service.AddConversation(inquiry);
    Post(kTeam, QStringLiteral("invoice for the team"));
    Post(inquiry.account, QStringLiteral("invoice question"));
    ISessionPtr alice = SignIn();
    QVERIFY(alice);
    // The session must know the inquiry before the search, as it is the chat the filter has to let
    // through.
    QVERIFY(WaitFor(alice, inquiry.account));

    for (const bool only : { true, false }) {
        // A new query for each pass, so neither the setting nor the messages already given carry
        // over.
        const ISearchQueryPtr query = alice->CreateSearchQuery();
        query->SetTreatmentsOnly(only);
        QSignalSpy found(query.data(), &ISearchQuery::found);
        // The second pass starts with one answer already counted, so the wait is relative to the
        // current number.
        const int answered = m_service.AnswerCount(kSearch);
        query->Search(QStringLiteral("invoice"));
        QTRY_COMPARE_WITH_TIMEOUT(m_service.AnswerCount(kSearch), answered + 1, kSearchWaitMs);
        QStringList labels = Labels(MessagesOf(found, 1));
        labels.sort();
        QCOMPARE(labels,
            only ? QStringList { "invoice question" }
                 : (QStringList { "invoice for the team", "invoice question" }));
    }
}

// Provides a main with a QCoreApplication and no GUI. The event loop it brings is what the signals
// and waits depend on.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
