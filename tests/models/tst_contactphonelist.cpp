// The transfer and add-member picker: one row per number of the employees and personal
// contacts, the tabs and the search, and the marks that survive updates of the contacts.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "fakedirectory.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/fakebook.h"
#include "models/contacts/contactphonesortfilterproxymodel.h"

using namespace ks::addressbook;
using Models::ContactPhoneListModel;
using Models::ContactPhoneSortFilterProxyModel;
using modeltest::numberedContact;

namespace {

// Members are built in declaration order and the constructor body runs last, so both testers are
// already watching when the book is bound and the rows are fetched. When the constructor returns
// the rows are in place and a test can compare them at once.
struct PhonePickerFixture
{
    explicit PhonePickerFixture(IContactList contacts)
        : book(QSharedPointer<abtest::FakeBook>::create(std::move(contacts)))
        , proxy(sources(&own))
    {
        proxy.phoneModel()->setAddressBook(book);
        // As the picker's list does when it is made; the rows come in the next turn.
        proxy.fetchMore({});
        // fetchMore() only queues the filling of the rows. Delivering the model's queued calls
        // here runs it without spinning the event loop; without this line the tests would start
        // with no rows.
        QCoreApplication::sendPostedEvents(proxy.phoneModel(), QEvent::MetaCall);
    }

    // The lambda reads through the pointer on each call, so a test may set the contact after the
    // models are made. The pointed-to variable has to outlive the model.
    static ContactPhoneListModel::Sources sources(IContactPtr *own)
    {
        ContactPhoneListModel::Sources sources;
        sources.ownContact = [own] { return *own; };
        return sources;
    }

    void type(const QString &text)
    {
        proxy.setFilter(text);
        // Called by name on an object of the same thread, this runs before type() returns, so the
        // next comparison sees the new text applied. The name is looked up at run time: after a
        // rename it would still compile and only print a warning.
        QMetaObject::invokeMethod(&proxy, "applyFilter");
    }

    /// The shown rows as "id number" and, when marked, a trailing "*".
    QStringList shown() const
    {
        QStringList rows;
        // Rows are read in the proxy's order, so one comparison of the list checks filtering,
        // sorting and marks together.
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex at = proxy.index(row, 0);
            rows.append(at.data(ContactPhoneListModel::IdentifierRole).toString() + ' ' +
                at.data(ContactPhoneListModel::NumberRole).toString() +
                (at.data(ContactPhoneListModel::SelectedRole).toBool() ? "*" : ""));
        }
        return rows;
    }

    // Sorted because the order in which the proxy returns the marked numbers is not under test.
    // The list holds numbers without contact ids.
    QStringList marked() const
    {
        QStringList numbers = proxy.selectedNumbers();
        numbers.sort();
        return numbers;
    }

    // Declared before the proxy, whose sources keep its address, and therefore destroyed after it.
    // It stays null until a test sets it.
    IContactPtr own;
    QSharedPointer<abtest::FakeBook> book;
    ContactPhoneSortFilterProxyModel proxy;
    // The testers come after the proxy so that they are destroyed before what they watch. In
    // QtTest mode a broken model rule is reported as a failure of the running test.
    QAbstractItemModelTester modelTester { proxy.phoneModel(),
        QAbstractItemModelTester::FailureReportingMode::QtTest };
    QAbstractItemModelTester proxyTester { &proxy,
        QAbstractItemModelTester::FailureReportingMode::QtTest };
};

// A second contact made with an id already in use stands for the same person with new data; that
// is how the tests send changed numbers.
IContactPtr pickerEmployee(const QString &id, const QStringList &phones, const QString &job = {})
{
    IContactPtr contact = numberedContact(id, EmployeeContact, phones);
    contact->SetJobTitle(job);
    return contact;
}

// Gives five rows in the source model: two for bob, one for ann since her repeated number counts
// once, none for nobody, two for vera, whose e-mail is searchable but makes no row. Bob stands
// before ann so that sorting shows. Tests also rely on the positions: bob is at 0 and ann at 1.
IContactList pickerPeople()
{
    IContactPtr vera = numberedContact("vera", Personal, { "300", "301" });
    vera->SetCompany("Acme");
    IContactNumberPtr email = vera->CreateEMail();
    email->SetNumber("vera@acme.invalid");
    vera->AddEMail(email);
    return { pickerEmployee("bob", { "200", "201" }, "Engineer"),
        pickerEmployee("ann", { "100", "100" }), pickerEmployee("nobody", {}), vera };
}

} // namespace

// Qt Test runs each private slot as a test, and the one ending in _data fills the table for its
// namesake. Each test builds its own book and models, so none depends on another's state.
class TestContactPhoneList : public QObject
{
    Q_OBJECT

private slots:
    void rowsPerNumberOfTheTab_data();
    void rowsPerNumberOfTheTab();
    void theUsersOwnNumbersAreNeverOffered();
    void transferMarksOneConferenceSeveral();
    void idsAndNumbersMayHoldTheSeparator();
    void marksFollowUpdatesAndRemovals();
    void theSearchShowsWhatMatched();
    void namesSortAsTheAddressBook();
    void rowsAreMadeWhenAViewAsks();
};

// Nobody may open the picker: its rows (ten thousand contacts' numbers and sort texts) are
// made when a view first asks, and from then on every book bound is listed at once.
void TestContactPhoneList::rowsAreMadeWhenAViewAsks()
{
    IContactPtr own;
    ContactPhoneSortFilterProxyModel proxy(PhonePickerFixture::sources(&own));
    const auto book = QSharedPointer<abtest::FakeBook>::create(pickerPeople());
    proxy.phoneModel()->setAddressBook(book);
    QCOMPARE(proxy.rowCount(), 0);
    // Announced but not put into the book. The three rows expected after the fetch show that
    // filling reads the book itself and that this early signal left nothing behind.
    emit book->contactAdded(pickerEmployee("cid", { "400" }));
    QCOMPARE(proxy.rowCount(), 0);
    QVERIFY(proxy.canFetchMore({}));

    proxy.fetchMore({});
    // The request counts as taken as soon as it is made, although the rows arrive later, so a view
    // has no reason to ask again meanwhile.
    QVERIFY(!proxy.canFetchMore({}));
    QCOMPARE(proxy.rowCount(), 0); // back to the loop first
    QTRY_COMPARE(proxy.rowCount(), 3); // ann 100, bob 200, bob 201
    // A tester asks as a view does: made before, it would have asked at the first binding.
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const IContactPtr cid = pickerEmployee("cid", { "400" });
    book->m_contacts.append(cid);
    emit book->contactAdded(cid);
    QCOMPARE(proxy.rowCount(), 4);

    // The new book's single row replaces the four old ones with no second fetchMore().
    proxy.phoneModel()->setAddressBook(
        QSharedPointer<abtest::FakeBook>::create(IContactList { pickerEmployee("dan", { "5" }) }));
    QCOMPARE(proxy.rowCount(), 1);
}

void TestContactPhoneList::rowsPerNumberOfTheTab_data()
{
    QTest::addColumn<bool>("personal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("employees by name, each number once")
        << false << ""
        << "" << QStringList { "ann 100", "bob 200", "bob 201" };
    QTest::newRow("the call's contact is left out") << false << ""
                                                    << "bob" << QStringList { "ann 100" };
    // A match in a number keeps that row alone, while a match in a detail of the contact, as in
    // the next case, keeps all of the contact's rows.
    QTest::newRow("a number finds only its own row") << false << "201"
                                                     << "" << QStringList { "bob 201" };
    QTest::newRow("a detail finds every row") << false << "engin"
                                              << "" << QStringList { "bob 200", "bob 201" };
    // These are the keys of "engin" pressed under the Russian layout, so the search has to find
    // the job title "Engineer".
    QTest::newRow("the other keyboard layout") << false << "утпшт"
                                               << "" << QStringList { "bob 200", "bob 201" };
    QTest::newRow("words in one detail") << false << "engi neer"
                                         << "" << QStringList { "bob 200", "bob 201" };
    // "Acme" is vera's company, and vera is a personal contact, so the employees tab stays empty.
    QTest::newRow("a personal detail stays in its tab") << false << "acme"
                                                        << "" << QStringList {};
    QTest::newRow("personal contacts by e-mail") << true << "vera@"
                                                 << "" << QStringList { "vera 300", "vera 301" };
}

void TestContactPhoneList::rowsPerNumberOfTheTab()
{
    QFETCH(bool, personal);
    QFETCH(QString, typed);
    QFETCH(QString, excluded);
    QFETCH(QStringList, rows);
    PhonePickerFixture fixture(pickerPeople());
    // The source model holds the rows of both tabs, 2 + 1 + 0 + 2; choosing the tab is left to the
    // proxy.
    QCOMPARE(fixture.proxy.phoneModel()->rowCount(), 5);
    if (personal)
        fixture.proxy.showPersonal();
    fixture.proxy.setFilterExcludeId(excluded);
    fixture.type(typed);
    QCOMPARE(fixture.shown(), rows);
}

void TestContactPhoneList::theUsersOwnNumbersAreNeverOffered()
{
    PhonePickerFixture fixture({});
    fixture.own = pickerEmployee("me", { "999" });
    fixture.book->m_contacts = { fixture.own, pickerEmployee("ann", { "100" }) };
    // Assigning the fixture book's list emits no signal, so the contacts are handed over by
    // binding a new book. From here on signals must come from that one, not from fixture.book.
    fixture.proxy.phoneModel()->setAddressBook(
        QSharedPointer<abtest::FakeBook>::create(fixture.book->m_contacts));
    QCOMPARE(fixture.shown(), QStringList { "ann 100" });
    const auto book = fixture.proxy.phoneModel()->addressBook();
    emit book->contactUpdated(fixture.own);
    // Another object with the user's id and a different number is refused too, so the id decides
    // and not the object or the number.
    emit book->contactAdded(pickerEmployee("me", { "998" }));
    QCOMPARE(fixture.shown(), QStringList { "ann 100" });

    // A contact that gains its first number comes in with it.
    emit book->contactAdded(fixture.book->m_contacts.at(1));
    const IContactPtr later = pickerEmployee("zed", {});
    emit book->contactAdded(later);
    // Still one row: ann, announced again while already listed, is not doubled, and zed has no
    // number to show yet.
    QCOMPARE(fixture.proxy.rowCount(), 1);
    IContactNumberPtr number = later->CreatePhoneNumber();
    number->SetNumber("500");
    later->AddPhoneNumber(number);
    // The model has no row for zed at this point, so an update must be able to insert rows as well
    // as change them.
    emit book->contactUpdated(later);
    QCOMPARE(fixture.shown(), QStringList({ "ann 100", "zed 500" }));
}

void TestContactPhoneList::transferMarksOneConferenceSeveral()
{
    PhonePickerFixture fixture(pickerPeople());
    ContactPhoneSortFilterProxyModel &proxy = fixture.proxy;
    QSignalSpy changed(&proxy, &ContactPhoneSortFilterProxyModel::selectedNumbersChanged);
    proxy.selectId(proxy.makeId("ann", "100"), true);
    proxy.selectId(proxy.makeId("bob", "201"), true);
    QCOMPARE(fixture.marked(), QStringList({ "100", "201" }));

    proxy.setSingleSelection(true);
    // In single selection a new mark replaces the earlier ones, here both 100 and 201.
    proxy.selectId(proxy.makeId("bob", "200"), true);
    QCOMPARE(fixture.shown(), QStringList({ "ann 100", "bob 200*", "bob 201" }));
    // Taking the mark off a row that has none leaves the marked row alone.
    proxy.selectId(proxy.makeId("ann", "100"), false);
    QCOMPARE(fixture.marked(), QStringList { "200" });
    // An id without a separator, or with nothing before it, is ignored and the current mark stays.
    proxy.selectId("no separator", true);
    proxy.selectId("|200", true);
    QCOMPARE(fixture.marked(), QStringList { "200" });
    // A well-formed id does replace the mark even though no row bears it, so 200 is dropped and no
    // number is left.
    proxy.selectId(proxy.makeId("stranger", "1"), true);
    QCOMPARE(fixture.marked(), QStringList {});

    // Typed numbers are kept beside the marks, repeats included.
    QSignalSpy byHand(&proxy, &ContactPhoneSortFilterProxyModel::selectedNumbersByHandChanged);
    proxy.addSelectedNumberByHand("777");
    proxy.addSelectedNumberByHand("777");
    // Setting a list equal to the current one sends no signal, and the removal below takes out
    // both copies at once. The three signals are thus two additions and one removal.
    proxy.setSelectedNumbersByHand({ "777", "777" });
    proxy.removeSelectedNumberByHand("777");
    QCOMPARE(proxy.selectedNumbersByHand(), QStringList {});
    QCOMPARE(byHand.count(), 3);
    // Just a lower bound, so the test does not fix how many signals a single change of marks
    // sends.
    QVERIFY(changed.count() >= 6);
}

void TestContactPhoneList::idsAndNumbersMayHoldTheSeparator()
{
    // Joined plainly, "a|b" with "3" and "a" with "b|3" would both read "a|b|3". Only the second
    // is marked below, so the row "a|b 3" must stay unmarked, which fails if makeId() or its
    // reading confuses the two.
    IContactPtr piped = numberedContact("a|b", Personal, { "1|2", "3" });
    PhonePickerFixture fixture({ piped, numberedContact("a", Personal, { "b|3" }) });
    fixture.proxy.showPersonal();
    fixture.proxy.selectId(fixture.proxy.makeId("a|b", "1|2"), true);
    fixture.proxy.selectId(fixture.proxy.makeId("a", "b|3"), true);
    QCOMPARE(fixture.shown(), QStringList({ "a b|3*", "a|b 1|2*", "a|b 3" }));
}

void TestContactPhoneList::marksFollowUpdatesAndRemovals()
{
    PhonePickerFixture fixture(pickerPeople());
    ContactPhoneSortFilterProxyModel &proxy = fixture.proxy;
    const auto book = fixture.book;
    proxy.selectId(proxy.makeId("bob", "200"), true);
    proxy.selectId(proxy.makeId("bob", "201"), true);
    proxy.selectId(proxy.makeId("ann", "100"), true);

    // A presence update keeps the rows and marks; a number that went loses its mark.
    QSignalSpy moved(proxy.phoneModel(), &QAbstractItemModel::rowsRemoved);
    IContactPtr bob = book->m_contacts.at(0);
    bob->SetStatus(Online);
    emit book->contactUpdated(bob);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(fixture.marked(), QStringList({ "100", "200", "201" }));
    // Of bob's marked numbers 200 goes and takes its mark along, 201 stays marked, and 202 arrives
    // unmarked.
    IContactPtr renumbered = pickerEmployee("bob", { "201", "202" });
    emit book->contactUpdated(renumbered);
    QCOMPARE(fixture.shown(), QStringList({ "ann 100*", "bob 201*", "bob 202" }));

    emit book->contactRemoved(book->m_contacts.at(1));
    QCOMPARE(fixture.marked(), QStringList { "201" });
    QSignalSpy reset(proxy.phoneModel(), &QAbstractItemModel::modelReset);
    emit book->contactsRemoved({ renumbered });
    // Removing contacts in bulk is announced as one model reset, and the marks of the removed
    // contacts must go with it.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(fixture.marked(), QStringList {});

    // Another book drops every mark.
    proxy.selectId(proxy.makeId("ann", "100"), true);
    // Made after the mark is set, so the one signal counted comes from clearBook().
    QSignalSpy changed(&proxy, &ContactPhoneSortFilterProxyModel::selectedNumbersChanged);
    proxy.phoneModel()->clearBook();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(proxy.rowCount(), 0);
}

void TestContactPhoneList::theSearchShowsWhatMatched()
{
    PhonePickerFixture fixture(pickerPeople());
    fixture.type("engin");
    const QModelIndex row = fixture.proxy.index(0, 0);
    // The description shows the detail that matched, in lower case although the title was set as
    // "Engineer". The filter roles carry the text to highlight, and the name's is empty because
    // the name did not match.
    QCOMPARE(row.data(ContactPhoneListModel::StatusDescriptionRole).toString(), "engineer");
    QCOMPARE(row.data(ContactPhoneListModel::DescriptionFilterRole).toString(), "engin");
    QCOMPARE(row.data(ContactPhoneListModel::NameFilterRole).toString(), "");
    // The rows still shown are told that their highlights changed.
    QSignalSpy changed(&fixture.proxy, &QAbstractItemModel::dataChanged);
    // Bob's rows match both texts, so no row is inserted or removed for them; without dataChanged
    // a view would keep the old highlight.
    fixture.type("bo");
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.last().at(1).toModelIndex().row(), fixture.proxy.rowCount() - 1);
    QVERIFY(
        changed.last().at(2).value<QList<int>>().contains(ContactPhoneListModel::NameFilterRole));
    QCOMPARE(
        fixture.proxy.index(0, 0).data(ContactPhoneListModel::NameFilterRole).toString(), "bo");
    // With the match in the name, the description goes back to the row's number.
    QCOMPARE(
        fixture.proxy.index(0, 0).data(ContactPhoneListModel::StatusDescriptionRole).toString(),
        "200");
    QCOMPARE(fixture.proxy.index(0, 0).data(ContactPhoneListModel::StatusRole).toInt(), 4);
}

void TestContactPhoneList::namesSortAsTheAddressBook()
{
    // The address book's name order, whatever the locale makes of digits; one contact's
    // numbers by their text. A renamed contact takes its new place.
    IContactList people;
    for (const char *name : { "ann 10", "bob", "Бор", "ann 9", "al" }) {
        // The id is the contact's position in the list, "0" to "4", and the number is the same for
        // all five, so only the name can decide their order.
        people.append(pickerEmployee(QString::number(people.size()), { "5" }));
        people.last()->SetName(QString::fromUtf8(name));
    }
    people.append(pickerEmployee("two", { "9", "1" }));
    // The list is captured by reference and sorted as a copy on each call, so the call after the
    // renaming works out the new order while people keeps its own.
    const auto expected = [&people] {
        IContactList sorted = people;
        std::sort(sorted.begin(), sorted.end(), &ContactNameLessThan);
        QStringList rows;
        for (const IContactPtr &contact : sorted) {
            QStringList numbers;
            for (const auto &number : contact->GetPhoneNumbers())
                numbers.append(number->GetNumber());
            // Numbers are ordered as text, as the model is expected to do, so "10" would come
            // before "9".
            numbers.sort();
            for (const QString &number : numbers)
                rows.append(contact->GetId() + ' ' + number);
        }
        return rows;
    };
    PhonePickerFixture fixture(people);
    QCOMPARE(fixture.shown(), expected());
    // The book shares this contact object, so the name changes in place and the signal is what
    // tells the model to move the row.
    people.first()->SetName("bz");
    emit fixture.book->contactUpdated(people.first());
    QCOMPARE(fixture.shown(), expected());
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestContactPhoneList)
#include "tst_contactphonelist.moc"
