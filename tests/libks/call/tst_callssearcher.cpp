/*
 * Checks how a text typed by the user becomes a search for calls: matching contacts are turned
 * into phone numbers, the numbers go into the filter, and the session's query answers through
 * signals that the searcher passes on. Some tests run a real search against a signed-in test
 * account, while others emit the query's signals by hand to control the answer. The last test
 * covers FilterCalls, which narrows a given list of calls and needs no session. Tests keep their
 * own reference to the address book, because the searcher does not own it.
 */
#include "callhistoryfixture.h"

#include "kschat/icallssearchquery.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/fakebook.h"
#include "libks/call/callssearcher.h"
#include "support/temphome.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace callhistory;
using ks::addressbook::IContactPtr;
using ks::chat::CallsFilter;
using ks::chat::IMessagePtrList;
using ks::gui::calllog::CallsSearcher;

namespace {

IContactPtr Person(const QString &name, const QStringList &phones)
{
    IContactPtr person = ks::addressbook::Contact::Create();
    person->SetName(name);
    person->SetType(ks::addressbook::NotSet);
    for (const QString &phone : phones)
        person->AddPhoneNumber(
            ks::addressbook::CreateContactNumber(phone, ks::addressbook::NumberType::Mobile));
    return person;
}

/// Anna holds 74951110001 before Clara does, so that number is Anna's.
QSharedPointer<abtest::FakeBook> People()
{
    return QSharedPointer<abtest::FakeBook>::create(ks::addressbook::IContactList {
        Person(QStringLiteral("Anna Petrova"), { "74951110001", "74951110002" }),
        Person(QStringLiteral("Anna Ivanova"), { "74951110003" }),
        Person(QStringLiteral("Boris Petrov"), { "74951110004" }),
        Person(QStringLiteral("Clara Petrova"), { "74951110001", "74951110005" }) });
}

// Leaves the numbers empty; filling them in from the address book is the searcher's part.
CallsFilter Filter(int type, const QString &text)
{
    CallsFilter filter;
    filter.setType(type);
    filter.setSearchString(text);
    return filter;
}

} // namespace

class TestCallsSearcher : public QObject
{
    Q_OBJECT

private slots:
    void findsTheNumbersOfMatchingContacts_data();
    void findsTheNumbersOfMatchingContacts();
    void searchesWithAtMostAThousandNumbers();
    void passesOnTheQueryAnswers_data();
    void passesOnTheQueryAnswers();
    void newSessionResetsTheSearchesInProgress();
    void filtersFoundCallsByKindAndText_data();
    void filtersFoundCallsByKindAndText();

private:
    ks::chat::ISessionPtr SignedIn();

    // Shared by all the tests of this object, so each session gets a subdirectory of its own and
    // finds no data left by another.
    kstest::TempHome m_home;
    ks::chat::test::Controller m_service;
};

// Resets the service first, so each caller starts with Alice as the only account. A failed login
// gives a null pointer, which callers have to check.
ks::chat::ISessionPtr TestCallsSearcher::SignedIn()
{
    m_service.Reset();
    m_service.AddAccount(kschattest::Alice());
    const auto session = kschattest::MakeSession(m_home.path() + QStringLiteral("/search"));
    return kschattest::LogIn(session, kschattest::Alice()) ? session : ks::chat::ISessionPtr();
}

void TestCallsSearcher::findsTheNumbersOfMatchingContacts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");
    const QStringList anna { "74951110001", "74951110002" };
    QTest::newRow("both words") << "Anna Petrova" << anna;
    // Order and letter case do not matter: each word only has to occur in the name.
    QTest::newRow("words in any order") << "petrova anna" << anna;
    // Anna Petrova and Clara Petrova match, and both hold 74951110001, which is listed once, under
    // Anna. Boris Petrov does not match, as "petrova" is longer than his surname.
    QTest::newRow("a shared number counts once, for its contact")
        << "petrova" << QStringList { "74951110001", "74951110002", "74951110005" };
    // Clara has 74951110001 and 74951110005, but the first counts as Anna's and Anna does not
    // match, so only the second is left.
    QTest::newRow("a shared number matched to another contact is left out")
        << "clara" << QStringList { "74951110005" };
    QTest::newRow("one word of two matching is not enough") << "anna boris" << QStringList();
    // An empty text gives no numbers, not those of the whole book.
    QTest::newRow("no text") << "" << QStringList();
}

void TestCallsSearcher::findsTheNumbersOfMatchingContacts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    CallsSearcher searcher;
    QVERIFY(searcher.FindNumbers(text).isEmpty()); // no book yet
    // This reference keeps the book alive for the test; a temporary passed straight to the
    // searcher would be gone by the next line.
    const auto book = People();
    searcher.SetAddressBook(book);
    QCOMPARE(searcher.FindNumbers(text), numbers);
    // The second argument caps the list, keeping the first numbers. For rows that expect none,
    // mid(0, 1) of an empty list is empty too.
    QCOMPARE(searcher.FindNumbers(text, 1), numbers.mid(0, 1));
    searcher.SetAddressBook({});
    QVERIFY(searcher.FindNumbers(text).isEmpty());
}

void TestCallsSearcher::searchesWithAtMostAThousandNumbers()
{
    CallsSearcher searcher;
    QVERIFY(!searcher.Search(Filter(0, QStringLiteral("x")), QString())); // no session
    // -1 means there is no result yet, as distinct from 0 for a search that found nothing.
    QCOMPARE(searcher.GetResultCount(), -1);

    ks::addressbook::IContactList staff;
    for (int i = 0; i < 1500; ++i) {
        // The index is padded with zeros to seven digits, so worker 999 gets 74950000999. The
        // numbers are all different, which keeps the removal of shared numbers from lowering the
        // count.
        staff.append(Person(QStringLiteral("Worker %1").arg(i),
            { QStringLiteral("7495%1").arg(i, 7, 10, QLatin1Char('0')) }));
    }
    const auto book = QSharedPointer<abtest::FakeBook>::create(staff);
    searcher.SetAddressBook(book); // held weakly: the address-book manager owns it
    const auto session = SignedIn();
    QVERIFY(session);
    searcher.SetChatSession(session);

    QSignalSpy found(&searcher, &CallsSearcher::callsFound);
    QSignalSpy notFound(&searcher, &CallsSearcher::callsNotFound);
    QSignalSpy notInDb(&searcher, &CallsSearcher::callsNotFoundInDB);
    const CallsFilter asked = Filter(CallsFilter::Missed, QStringLiteral("worker"));
    QVERIFY(searcher.Search(asked, QString()));
    // Which answer comes depends on what the test account holds, so the test accepts any of the
    // three signals but insists on exactly one in total.
    QTRY_COMPARE(found.count() + notFound.count() + notInDb.count(), 1);
    // Picks the spy that fired. All three signals carry the filter as their first argument, so the
    // checks below work for each.
    const QSignalSpy &answer = !found.isEmpty() ? found : !notInDb.isEmpty() ? notInDb : notFound;
    const auto sent = answer.first().at(0).value<CallsFilter>();
    QCOMPARE(sent.numbers().size(), CallsSearcher::kMaxNumbers);
    QCOMPARE(sent.numbers().first(), QStringLiteral("74950000000"));
    // Of 1500 matches the first thousand in book order are sent, indexes 0 to 999.
    QCOMPARE(sent.numbers().last(), QStringLiteral("74950000999"));
    // The searcher adds numbers but must hand back the type and text as they were asked for.
    QCOMPARE(sent.type(), int(CallsFilter::Missed));
    QCOMPARE(sent.searchString(), asked.searchString());
    // The end of the search is reported by a signal of its own, which may come after the answer,
    // so the counter is awaited and not read at once.
    QTRY_COMPARE(searcher.SearchesInProgress(), 0);
    QVERIFY(searcher.GetResultCount() >= 0);
}

void TestCallsSearcher::passesOnTheQueryAnswers_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("inDb");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << false;
    // Error 2 is the one code here that leads to callsNotFoundInDB; the others go to
    // callsNotFound.
    QTest::newRow("2: nothing found") << 2 << true;
    QTest::newRow("3") << 3 << false;
}

void TestCallsSearcher::passesOnTheQueryAnswers()
{
    QFETCH(int, error);
    QFETCH(bool, inDb);
    const auto session = kschattest::MakeSession(m_home.path() + QStringLiteral("/answers"));
    // The searcher listens to this same query object, so signals emitted on it by hand reach the
    // searcher without a login or a real search.
    const auto query = session->GetCallsSearchQuery();
    QVERIFY(query);
    CallsSearcher searcher;
    searcher.SetChatSession(session);
    QSignalSpy found(&searcher, &CallsSearcher::callsFound);
    QSignalSpy notFound(&searcher, &CallsSearcher::callsNotFound);
    QSignalSpy notInDb(&searcher, &CallsSearcher::callsNotFoundInDB);
    const CallsFilter filter = Filter(0, QStringLiteral("anna"));

    emit query->notFound(filter, error, QStringLiteral("the query's text"));
    // Checks both spies, so that an answer sent through the two signals at once fails as well.
    QCOMPARE(notInDb.count(), inDb ? 1 : 0);
    QCOMPARE(notFound.count(), inDb ? 0 : 1);
    QCOMPARE((inDb ? notInDb : notFound).first().at(0).value<CallsFilter>(), filter);

    const IMessagePtrList calls { MakeCall(QStringLiteral("a"), 1) };
    emit query->found(filter, calls);
    QCOMPARE(found.count(), 1);
    QCOMPARE(found.first().at(1).value<IMessagePtrList>(), calls);
}

void TestCallsSearcher::newSessionResetsTheSearchesInProgress()
{
    const auto first = kschattest::MakeSession(m_home.path() + QStringLiteral("/first"));
    const auto second = kschattest::MakeSession(m_home.path() + QStringLiteral("/second"));
    CallsSearcher searcher;
    searcher.SetChatSession(first);
    const auto oldQuery = first->GetCallsSearchQuery();
    emit oldQuery->searchStarted(CallsFilter());
    emit oldQuery->searchStarted(CallsFilter());
    emit oldQuery->searchFinished(CallsFilter());
    // Two starts less one finish leave one search in progress when the session changes.
    QCOMPARE(searcher.SearchesInProgress(), 1);

    searcher.SetChatSession(second);
    QCOMPARE(searcher.SearchesInProgress(), 0);
    QSignalSpy found(&searcher, &CallsSearcher::callsFound);
    // Signals from the former session must have no effect: were the old query still connected,
    // this finish would disturb the counter and the next line would announce calls of the wrong
    // session.
    emit oldQuery->searchFinished(CallsFilter());
    emit oldQuery->found(CallsFilter(), {});
    QCOMPARE(searcher.SearchesInProgress(), 0);
    QCOMPARE(found.count(), 0);

    searcher.SetChatSession({});
    QVERIFY(!searcher.Search(CallsFilter(), QString()));
    // Dropping the session puts the searcher back in its initial state, with no search possible
    // and no result count.
    QCOMPARE(searcher.GetResultCount(), -1);
}

void TestCallsSearcher::filtersFoundCallsByKindAndText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("kept");
    // Calls: anna (Anna Petrova's number, missed), boris (answered), vm (voice mail from
    // an unknown number), rec (recorded, from an unknown number).
    QTest::newRow("everything") << 0 << "" << QStringList { "anna", "boris", "vm", "rec" };
    // Kind 1 drops only boris. The voice mail and the recorded call are also marked as not
    // answered, so they stay.
    QTest::newRow("missed only") << 1 << "" << QStringList { "anna", "vm", "rec" };
    QTest::newRow("recorded") << 2 << "" << QStringList { "rec" };
    QTest::newRow("voice mail") << 3 << "" << QStringList { "vm" };
    // Matches part of a word: "petrov" is in both Petrova and Petrov.
    QTest::newRow("by contact name") << 0 << "petrov" << QStringList { "anna", "boris" };
    // Finds the digits inside 74959990001 and 74959990002, numbers that no contact has.
    QTest::newRow("by number") << 0 << "9990" << QStringList { "vm", "rec" };
    // Kind and text must both hold. The name matches, but the call was answered, so nothing is
    // left.
    QTest::newRow("missed, even when the name matches") << 1 << "boris" << QStringList();
}

void TestCallsSearcher::filtersFoundCallsByKindAndText()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, kept);
    CallSpec anna;
    anna.sid = QStringLiteral("anna");
    anna.number = QStringLiteral("74951110002");
    anna.answered = false;
    CallSpec boris;
    boris.sid = QStringLiteral("boris");
    boris.number = QStringLiteral("74951110004");
    CallSpec voiceMail;
    voiceMail.sid = QStringLiteral("vm");
    voiceMail.number = QStringLiteral("74959990001");
    voiceMail.answered = false;
    voiceMail.extra.insert(QStringLiteral("voiceMail"), 2);
    // The copy takes over the unanswered state. Its extra fields are replaced as a whole below,
    // not added to, or the voice mail mark would remain and this call would turn up under kind 3
    // too.
    CallSpec recorded = voiceMail;
    recorded.sid = QStringLiteral("rec");
    recorded.number = QStringLiteral("74959990002");
    recorded.extra = QJsonObject { { QStringLiteral("recorded"), true } };
    const IMessagePtrList calls { MakeCall(anna), MakeCall(boris), MakeCall(voiceMail),
        MakeCall(recorded) };

    CallsSearcher searcher;
    const auto book = People();
    searcher.SetAddressBook(book);
    // The comparison is by position, so the filter also has to keep the calls in their given
    // order.
    QCOMPARE(Sids(searcher.FilterCalls(calls, Filter(kind, text))), kept);
}

QTEST_MAIN(TestCallsSearcher)
#include "tst_callssearcher.moc"
