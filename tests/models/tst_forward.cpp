// Where forwarded messages may go: the user's writable chats, then the employees who have no
// such chat, filtered once typing pauses.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "chatfixture.h"
#include "models/conversations/conversationlistmodel.h"
#include "models/conversations/forwardlistsortfilterproxymodel.h"

using Models::ForwardListSortFilterProxyModel;
using Models::ForwardModel;

namespace {

/// A colleague one may chat with, with a job title; counts how often its title is read.
class ForwardColleague : public chattest::ChatColleague
{
public:
    // Makes the employees from ForwardPerson eligible as forwarding targets. Erin is built without
    // this override and is the one the tests expect to be left out.
    bool IsChatAvailable() const override { return true; }
    QString GetTitle() const override
    {
        // Counts before handing on to the base class, so the title shown stays the real one while
        // a needless second read by the model becomes visible.
        ++titleReads;
        return chattest::ChatColleague::GetTitle();
    }
    // Mutable because GetTitle is const. Tests set it back to 0 to count only the reads after that
    // moment.
    mutable int titleReads = 0;
};

// Builds an employee whose id is derived from the account: "u-bob" gets "id-u-bob". Without a job
// title the contact can be found by its name only.
QSharedPointer<ForwardColleague> ForwardPerson(
    const QString &account, const QString &name, const QString &jobTitle = QString())
{
    auto contact = QSharedPointer<ForwardColleague>::create();
    contact->account = account;
    contact->SetType(ks::addressbook::EmployeeContact);
    contact->SetId(QStringLiteral("id-") + account);
    contact->SetName(name);
    contact->SetJobTitle(jobTitle);
    return contact;
}

// Members are destroyed in reverse order, so the model testers go first, then the proxy they
// watch, and last the chats and services the proxy was built on. Keep this order when adding
// members.
struct ForwardFixture
{
    chattest::ChatFixture chat;
    Models::ConversationListModel chats;
    std::unique_ptr<ForwardListSortFilterProxyModel> targets;
    std::unique_ptr<QAbstractItemModelTester> sourceTester;
    std::unique_ptr<QAbstractItemModelTester> tester;

    ForwardFixture()
    {
        ks::chat::test::ConversationRecord direct;
        direct.account = QStringLiteral("c-alice-bob");
        direct.kind = ks::chat::IConversation::OneToOne;
        direct.roles = { { "u-alice", "member" }, { "u-bob", "member" } };
        chat.service.AddConversation(direct);
        // Carol owns this channel and Alice is a plain member. The channel is therefore no target
        // for Alice, and it must not count as a chat with Carol, who stays among the employees.
        ks::chat::test::ConversationRecord news;
        news.account = QStringLiteral("c-news");
        news.topic = QStringLiteral("News");
        news.channel = true;
        news.roles = { { "u-carol", "owner" }, { "u-alice", "member" } };
        chat.service.AddConversation(news);
        // The order matters: followsRenamedAndNewEmployees takes Dave by his position, index 2.
        chat.book = QSharedPointer<abtest::FakeBook>::create(ks::addressbook::IContactList {
            ForwardPerson("u-bob", "Bob Baker", "Designer"),
            ForwardPerson("u-carol", "Carol Cole", "Accountant"),
            ForwardPerson("u-dave", "Dave Dunn"), chattest::chatColleague("u-erin", "Erin Eve") });
        auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
        // The lambda holds the fixture's address, so the fixture has to stay where it was built
        // for as long as the chat list may ask for the session.
        environment->session = [this] { return chat.session; };
        environment->chatRegistered = [] { return true; };
        chats.setEnvironment(environment);
        chats.Initialize();
        targets = std::make_unique<ForwardListSortFilterProxyModel>(chat.sources());
        // No typing pause by default, so the short wait in Filter is enough. The debounce test
        // sets its own interval.
        targets->setDebounceInterval(0);
        // One tester watches the source model and the other the proxy, so a wrong row signal in
        // either layer fails the running test even if the final rows look right.
        sourceTester = std::make_unique<QAbstractItemModelTester>(
            targets->forwardModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        tester = std::make_unique<QAbstractItemModelTester>(
            targets.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // Waits for three rows: the two conversations added above and c-team, which comes with the
    // chat fixture. Without a login it returns false at once instead of waiting five seconds.
    bool Ready()
    {
        return chat.loggedIn && QTest::qWaitFor([this] { return chats.rowCount() == 3; }, 5000);
    }

    /// "section:account" of every row from the top.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < targets->rowCount(); ++row)
            rows << targets->index(row, 0).data(ForwardModel::SectionNameRole).toString() +
                    QLatin1Char(':') + targets->getAccount(row);
        return rows;
    }

    void Filter(const QString &text)
    {
        // The filter is applied from the event loop, even with a zero interval. The wait lets it
        // run; without it Rows would still show the previous filter's result.
        targets->setFilter(text);
        QTest::qWait(20);
    }
};

} // namespace

// Each test builds its own ForwardFixture, so no filter, contact or chat carries over from one
// test to the next.
class TestForward : public QObject
{
    Q_OBJECT

private slots:
    void writableChatsThenEmployeesWithoutAChat();
    void filterFindsChatsByNameAndEmployeesByDetails_data();
    void filterFindsChatsByNameAndEmployeesByDetails();
    void typingPausesBeforeOneFilter();
    void followsRenamedAndNewEmployees();
    void arrivingEmployeesAreReadAlone();
};

void TestForward::writableChatsThenEmployeesWithoutAChat()
{
    ForwardFixture f;
    QVERIFY(f.Ready());
    // Before the chat list comes, the employees alone.
    QCOMPARE(
        f.Rows(), (QStringList { "Сотрудники:u-bob", "Сотрудники:u-carol", "Сотрудники:u-dave" }));
    // From here Bob's one-to-one chat stands in for him, so the three employees shrink to Carol
    // and Dave while two chats join above them.
    f.targets->setConversationModel(&f.chats);
    QCOMPARE(f.targets->conversationModel(), &f.chats);
    const QStringList rows = f.Rows();
    // The channel where Alice only reads is not offered; Bob is listed as his chat; Erin
    // cannot chat; the sections keep their order.
    QCOMPARE(rows.size(), 4);
    // Compared as a set because the order of the two chats is not part of what is checked here;
    // only that both stand in the first two rows.
    QCOMPARE(QSet<QString>(rows.cbegin(), rows.cbegin() + 2),
        (QSet<QString> { "Чаты:c-team", "Чаты:c-alice-bob" }));
    QCOMPARE(rows.mid(2), (QStringList { "Сотрудники:u-carol", "Сотрудники:u-dave" }));
    QCOMPARE(f.targets->index(2, 0).data(ForwardModel::NameRole).toString(),
        QStringLiteral("Carol Cole"));
    // With four rows the last valid index is 3. One past the end and a negative row both have to
    // give an empty account.
    QCOMPARE(f.targets->getAccount(4), QString());
    QCOMPARE(f.targets->getAccount(-1), QString());
}

void TestForward::filterFindsChatsByNameAndEmployeesByDetails_data()
{
    // The column names must match the QFETCH names in the test, which runs once for each row added
    // here.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("chat by name") << "team" << QStringList { "Чаты:c-team" };
    QTest::newRow("capitals") << "TEAM" << QStringList { "Чаты:c-team" };
    // These are the keys t, e, a, m as typed with the Russian layout switched on.
    QTest::newRow("other keyboard layout") << "еуфь" << QStringList { "Чаты:c-team" };
    QTest::newRow("employee by name") << "carol" << QStringList { "Сотрудники:u-carol" };
    // Bob's chat is not found by his job title: he comes back as an employee.
    QTest::newRow("job title of a person with a chat")
        << "designer" << QStringList { "Сотрудники:u-bob" };
    QTest::newRow("two words") << "dave dunn" << QStringList { "Сотрудники:u-dave" };
    QTest::newRow("nothing") << "zzz" << QStringList();
}

void TestForward::filterFindsChatsByNameAndEmployeesByDetails()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, rows);
    ForwardFixture f;
    QVERIFY(f.Ready());
    f.targets->setConversationModel(&f.chats);
    f.Filter(filter);
    QCOMPARE(f.Rows(), rows);
    // Clearing the filter must bring back both chats and both employees, also after a filter that
    // matched nothing.
    f.Filter(QString());
    QCOMPARE(f.Rows().size(), 4);
}

void TestForward::typingPausesBeforeOneFilter()
{
    ForwardFixture f;
    QVERIFY(f.Ready());
    f.targets->setConversationModel(&f.chats);
    f.targets->setDebounceInterval(100);
    // Watches the source model rather than the proxy, since one reset there stands for one run of
    // the filter.
    QSignalSpy resets(f.targets->forwardModel(), &QAbstractItemModel::modelReset);
    f.targets->setFilter(QStringLiteral("c"));
    f.targets->setFilter(QStringLiteral("ca"));
    f.targets->setFilter(QString());
    // Three times the pause, so a second, late reset would be caught too. The last text is empty,
    // equal to the starting one, and still one reset is expected.
    QTest::qWait(300);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(f.Rows().size(), 4);
}

void TestForward::followsRenamedAndNewEmployees()
{
    ForwardFixture f;
    QVERIFY(f.Ready());
    f.targets->setConversationModel(&f.chats);
    // A filter first: what was read of each row for it must not outlive a change of the row.
    f.Filter(QStringLiteral("d"));
    QCOMPARE(f.Rows(), (QStringList { "Сотрудники:u-bob", "Сотрудники:u-dave" }));
    // The same object the book holds, so the edits below change the contact in place, and
    // contactUpdated then tells the model.
    const auto dave = f.chat.book->m_contacts.at(2);
    dave->SetName(QStringLiteral("Aaron Dunn"));
    dave->SetJobTitle(QStringLiteral("Courier"));
    // No wait follows, so the row has to move during the signal itself. The filter "d" still
    // stands, and Dave still matches through "Dunn".
    emit f.chat.book->contactUpdated(dave);
    // The rename alone moves him ahead of the others.
    QCOMPARE(f.Rows(), (QStringList { "Сотрудники:u-dave", "Сотрудники:u-bob" }));
    const auto frank = ForwardPerson("u-frank", "Abe Frank", "Driver");
    // The book gets the contact before the signal, so a model that reads the book on the signal
    // finds him there.
    f.chat.book->m_contacts.append(frank);
    emit f.chat.book->contactAdded(frank);
    f.Filter(QString());
    // Skips the two chats. By name the order is Aaron Dunn, Abe Frank, Carol Cole.
    QCOMPARE(f.Rows().mid(2),
        (QStringList { "Сотрудники:u-dave", "Сотрудники:u-frank", "Сотрудники:u-carol" }));
    // Matches only the title Dave was given after the first filter had run, so text kept from that
    // run would make this fail.
    f.Filter(QStringLiteral("courier"));
    QCOMPARE(f.Rows(), (QStringList { "Сотрудники:u-dave" }));
    f.Filter(QStringLiteral("dr"));
    QCOMPARE(f.Rows(), (QStringList { "Сотрудники:u-frank" }));
}

void TestForward::arrivingEmployeesAreReadAlone()
{
    ForwardFixture f;
    QVERIFY(f.Ready());
    f.targets->setConversationModel(&f.chats);
    // Keeps the derived type, because the contact list does not give access to titleReads.
    QList<QSharedPointer<ForwardColleague>> present;
    ks::addressbook::IContactList crowd;
    for (int i = 0; i < 300; ++i) {
        // Accounts are padded to three digits, names are not: 7 gives "u-p007" and "Person 7".
        const auto person = ForwardPerson(QStringLiteral("u-p%1").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("Person %1").arg(i));
        present.append(person);
        crowd.append(person);
    }
    f.chat.book->m_contacts += crowd;
    emit f.chat.book->contactsAdded(crowd);
    QCOMPARE(f.targets->rowCount(), 4 + 300);
    // Loading the crowd may read titles. Only reads from here on count as repeated work.
    for (const auto &person : present)
        person->titleReads = 0;
    // A slice of a long book joins, then one more: the rows there were are not read again.
    ks::addressbook::IContactList slice;
    for (int i = 0; i < 50; ++i)
        slice.append(ForwardPerson(QStringLiteral("u-q%1").arg(i, 2, 10, QLatin1Char('0')),
            QStringLiteral("Newcomer %1").arg(i)));
    f.chat.book->m_contacts += slice;
    emit f.chat.book->contactsAdded(slice);
    // Comes alone through contactAdded, while the slice came through contactsAdded, so both ways
    // of arriving are covered.
    const auto aaron = ForwardPerson(QStringLiteral("u-aaron"), QStringLiteral("Aaron Abel"));
    f.chat.book->m_contacts.append(aaron);
    emit f.chat.book->contactAdded(aaron);
    for (const auto &person : present)
        QCOMPARE(person->titleReads, 0);
    QCOMPARE(f.targets->rowCount(), 4 + 300 + 51);
    QCOMPARE(f.targets->getAccount(2), QStringLiteral("u-aaron"));
    // Aaron, Carol, Dave, the newcomers, then the others.
    QCOMPARE(f.targets->getAccount(5), QStringLiteral("u-q00"));
    // Rows 0 and 1 are chats, 2 to 4 Aaron, Carol and Dave, 5 to 54 the fifty newcomers, so the
    // first of the crowd is at 55.
    QCOMPARE(f.targets->getAccount(5 + 50), QStringLiteral("u-p000"));
    // A chat that arrives or moves leaves the employees as they were read, too.
    ks::chat::test::ConversationRecord group;
    group.account = QStringLiteral("c-late");
    group.kind = 1;
    group.topic = QStringLiteral("Late");
    group.roles = { { "u-alice", "owner" }, { "u-bob", "member" }, { "u-dave", "member" } };
    f.chat.service.AddConversation(group);
    // The new conversation reaches the list through the event loop, so both this count and the
    // forward rows are polled.
    QTRY_COMPARE(f.chats.rowCount(), 4);
    QTRY_VERIFY(f.Rows().contains(QStringLiteral("Чаты:c-late")));
    for (const auto &person : present)
        QCOMPARE(person->titleReads, 0);
    // The third chat takes row 2 and pushes Aaron, the first employee, from row 2 to row 3.
    QVERIFY(f.Rows().at(2).startsWith(QStringLiteral("Чаты:")));
    QCOMPARE(f.Rows().at(3), QStringLiteral("Сотрудники:u-aaron"));
}

QTEST_MAIN(TestForward)
#include "tst_forward.moc"
