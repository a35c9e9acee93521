// The dialer's suggestions: which contacts a typed text finds through their numbers, in
// which order, and how the directory is searched one request at a time.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "fakedirectory.h"
#include "libks/addressbook/fakebook.h"
#include "models/contacts/numbersearchsortfilterproxymodel.h"

using namespace ks::addressbook;
using Models::NumberSearchModel;
using Models::NumberSearchSortFilterProxyModel;
using modeltest::FakeDirectory;
using modeltest::numberedContact;

namespace {

// Joins a proxy to a fake address book and a fake directory. Members are built in declaration
// order, so the model testers are already watching when the constructor body hands over the
// sources.
struct NumberSearchFixture
{
    /// A directory with all its contacts loaded is never paged by the views.
    explicit NumberSearchFixture(
        IContactList contacts, bool directoryRight = true, bool allLoaded = false)
        : book(QSharedPointer<abtest::FakeBook>::create(std::move(contacts)))
        , proxy(sources(directoryRight))
    {
        directory->allLoaded = allLoaded;
        proxy.numberModel()->setAddressBooks(book, directory, false);
    }

    // Static because it runs in the initializer list, before the proxy exists. Right 8 follows the
    // flag and all others are granted.
    static NumberSearchSortFilterProxyModel::Sources sources(bool directoryRight)
    {
        NumberSearchSortFilterProxyModel::Sources sources;
        // The flag is captured by value, since the callback outlives this call.
        sources.hasAccessRight = [directoryRight](
                                     int right) { return right != 8 || directoryRight; };
        return sources;
    }

    /// Types the text and lets the pause pass at once.
    void type(const QString &text)
    {
        // setFilter alone leaves the rows as they are until the pause ends; invoking applyFilter
        // by name skips that wait.
        proxy.setFilter(text);
        QMetaObject::invokeMethod(&proxy, "applyFilter");
    }

    // Reads the rows through the proxy, so comparing the result checks filtering and order
    // together.
    QStringList shown(int role = NumberSearchModel::IdentifierRole) const
    {
        QStringList rows;
        for (int row = 0; row < proxy.rowCount(); ++row)
            rows.append(proxy.index(row, 0).data(role).toString());
        return rows;
    }

    QSharedPointer<abtest::FakeBook> book;
    QSharedPointer<FakeDirectory> directory = QSharedPointer<FakeDirectory>::create();
    NumberSearchSortFilterProxyModel proxy;
    // Both testers report a broken model contract as a test failure. They are declared after the
    // proxy and are therefore destroyed before it.
    QAbstractItemModelTester modelTester { proxy.numberModel(),
        QAbstractItemModelTester::FailureReportingMode::QtTest };
    QAbstractItemModelTester proxyTester { &proxy,
        QAbstractItemModelTester::FailureReportingMode::QtTest };
};

IContactPtr numberSearchFavourite(IContactPtr contact)
{
    contact->SetFavorite(true);
    return contact;
}

// Carol's number lacks the country code and dan's is stored with its signs, which decides below
// which texts find them.
IContactList numberSearchPeople()
{
    return { numberedContact("ann", EmployeeContact, { "79123456789" }),
        numberedContact("boris", Personal, { "74951234567" }, { "boris@pbx.invalid" }),
        numberSearchFavourite(numberedContact("carol", EmployeeContact, { "9123450000" })),
        numberedContact("dan", Personal, { "+7 (912) 345-11-22" }) };
}

} // namespace

// Each test builds its own fixture, so no contacts, typed text or pending requests pass from one
// to the next.
class TestNumberSearch : public QObject
{
    Q_OBJECT

private slots:
    void numbersFindContacts_data();
    void numbersFindContacts();
    void theTextAppliesOncePausedAndShowsTheMatch();
    void groupsThenNames();
    void oneDirectoryRequestAtATime();
    void furtherPagesAppendOtherListsReplace();
};

void TestNumberSearch::numbersFindContacts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("a number typed with its trunk prefix")
        << "8 (912) 345-67-89" << QStringList { "ann" };
    QTest::newRow("the same number in international form")
        << "+7 912 345 67 89" << QStringList { "ann" };
    // Each word has to occur in the number: dan's +7 (912) 345-11-22 holds both 912 and 345
    // although signs stand between them. Carol leads as a favourite.
    QTest::newRow("two words in one number, favourites first")
        << "912 345" << QStringList { "carol", "ann", "dan" };
    // Five digits are too few to be read as a phone number, so the hyphen stays in the search.
    // Without it 12345 would find both ann and boris.
    QTest::newRow("a short text is searched as typed") << "123-45" << QStringList {};
    // The same rule finds dan, whose stored number contains 345-11 literally.
    QTest::newRow("separators are part of a short text") << "345-11" << QStringList { "dan" };
    QTest::newRow("a SIP id is a number") << "boris@" << QStringList { "boris" };
    QTest::newRow("names are not searched") << "ann" << QStringList {};
    QTest::newRow("nothing typed lists nothing") << "" << QStringList {};
}

void TestNumberSearch::numbersFindContacts()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    NumberSearchFixture fixture(numberSearchPeople(), false);
    fixture.type(typed);
    QCOMPARE(fixture.shown(), found);
}

void TestNumberSearch::theTextAppliesOncePausedAndShowsTheMatch()
{
    NumberSearchFixture fixture(numberSearchPeople(), false);
    QSignalSpy applied(&fixture.proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy counted(&fixture.proxy, &Models::NumberSearchSortFilterProxyModel::countChanged);
    // Calls setFilter directly, because the fixture's type() would end the pause after each text.
    for (const char *text : { "7", "74", "749", "7495", "74951" })
        fixture.proxy.setFilter(text);
    QCOMPARE(fixture.proxy.rowCount(), 0);
    QTRY_COMPARE(fixture.shown(), QStringList { "boris" });
    // Five texts lead to a single dataChanged, so the intermediate ones were never applied.
    QCOMPARE(applied.count(), 1);
    // The page opens the list on the count's change.
    QVERIFY(!counted.isEmpty());
    const QModelIndex row = fixture.proxy.index(0, 0);
    // One role gives the whole number that matched and the next the typed part of it, 74951 within
    // 74951234567.
    QCOMPARE(row.data(NumberSearchModel::StatusDescriptionRole).toString(), "74951234567");
    QCOMPARE(row.data(NumberSearchModel::DescriptionFilterRole).toString(), "74951");
    QCOMPARE(row.data(NumberSearchModel::TypeRole).toInt(), 1);
    QCOMPARE(row.data(NumberSearchModel::InitialsRole).toString(), "B");
    QVERIFY(!row.data(NumberSearchModel::StatusRole).isValid());
}

void TestNumberSearch::groupsThenNames()
{
    // All contacts share one number, so the search finds each of them and only the order is under
    // test.
    NumberSearchFixture fixture({ numberedContact("zoe", Personal, { "555" }),
        numberedContact("yan", EmployeeContact, { "555" }),
        numberSearchFavourite(numberedContact("xena", Personal, { "555" })),
        numberedContact("room", ConferenceRoom, { "555" }),
        numberedContact("abe", EmployeeContact, { "555" }) });
    fixture.directory->contacts = { numberedContact("abc", External, { "555" }),
        numberedContact("ab", External, { "555" }), numberedContact("-ab", External, { "555" }) };
    // The contacts were put straight into the fake, so the signal is what tells the model to read
    // them.
    emit fixture.directory->contactsChanged();
    fixture.type("555");
    // A kind outside the four groups follows them rather than joining the favourites.
    QCOMPARE(
        fixture.shown(), QStringList({ "xena", "abe", "yan", "zoe", "-ab", "ab", "abc", "room" }));

    // The order follows a renamed contact and one added later, also between two searches.
    const IContactPtr abe = fixture.book->GetContact(QStringLiteral("abe"));
    // Only the name changes. The identifier stays abe, which is why the expected rows still say
    // abe, now sorted as zz behind yan.
    abe->SetName(QStringLiteral("zz"));
    emit fixture.book->contactUpdated(abe);
    QCOMPARE(
        fixture.shown(), QStringList({ "xena", "yan", "abe", "zoe", "-ab", "ab", "abc", "room" }));
    const IContactPtr bea = numberedContact("bea", Personal, { "555" });
    fixture.book->AddContact(bea);
    emit fixture.book->contactAdded(bea);
    // A shorter text and then the first one again: bea must land in the personal group before zoe,
    // not at the end.
    fixture.type("55");
    fixture.type("555");
    QCOMPARE(fixture.shown(),
        QStringList({ "xena", "yan", "abe", "bea", "zoe", "-ab", "ab", "abc", "room" }));

    // A changed number is searched from the update on.
    bea->GetPhoneNumbers().first()->SetNumber(QStringLiteral("777"));
    // The update alone must drop the row while 555 is still the active text.
    emit fixture.book->contactUpdated(bea);
    QVERIFY(!fixture.shown().contains("bea"));
    fixture.type("777");
    QCOMPARE(fixture.shown(), QStringList { "bea" });
}

void TestNumberSearch::oneDirectoryRequestAtATime()
{
    NumberSearchFixture fixture(numberSearchPeople(), true, true);
    NumberSearchModel *model = fixture.proxy.numberModel();
    // The first text goes out at once, and the model stays busy until a reply, an error or the
    // timeout.
    fixture.type("912");
    QCOMPARE(fixture.directory->searches, QStringList { "912" });
    QVERIFY(model->busy());

    // Typed over twice while the first request runs: one further search, the newest text.
    fixture.type("9123");
    fixture.type("91234");
    QCOMPARE(fixture.directory->searches.size(), 1);
    // The late reply releases the waiting text: 91234 is sent, while 9123 never reaches the
    // directory.
    fixture.directory->reply({ numberedContact("old", External, { "912" }) });
    QCOMPARE(fixture.directory->searches, QStringList({ "912", "91234" }));

    // A failed request keeps the text typed meanwhile.
    fixture.type("912345");
    // An error ends the request for 91234 just as a reply would, so 912345 follows.
    emit fixture.directory->contactsRequestError();
    QCOMPARE(fixture.directory->searches, QStringList({ "912", "91234", "912345" }));
    fixture.directory->reply({ numberedContact("new", External, { "9123456" }) });
    QVERIFY(!model->busy());
    // Dan is missing because the unbroken 912345 does not occur in a number stored as +7 (912)
    // 345-11-22.
    QCOMPARE(fixture.shown(), QStringList({ "carol", "ann", "new" }));

    // A directory that never answers frees the list after a while.
    fixture.type("7");
    QVERIFY(model->busy());
    // Nothing replies here, so only the model's own timeout can end the wait; twice its length
    // leaves room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!model->busy(), NumberSearchModel::kBusyTimeoutMs * 2);
    fixture.type("74");
    QCOMPARE(fixture.directory->searches.last(), "74");
}

void TestNumberSearch::furtherPagesAppendOtherListsReplace()
{
    // No text is typed: this test looks at the source model, whose rows do not depend on the
    // filter.
    NumberSearchFixture fixture({ numberedContact("ann", EmployeeContact, { "1" }) });
    NumberSearchModel *model = fixture.proxy.numberModel();
    const IContactPtr first = numberedContact("d1", External, { "1" });
    const IContactPtr second = numberedContact("d2", External, { "1" });
    fixture.directory->reply({ first });
    QCOMPARE(model->rowCount(), 2);

    QVERIFY(model->canFetchMore({}));
    model->fetchMore({});
    QCOMPARE(fixture.directory->nextPages, 1);
    // While a page is on its way no further one may be asked for, or a scrolling view would
    // request it repeatedly.
    QVERIFY(!model->canFetchMore({}));
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    // The reply repeats the known d1 and adds d2, so one row is inserted at index 2, behind ann
    // and d1, and nothing is removed.
    fixture.directory->reply({ first, second });
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 2);
    QCOMPARE(removed.count(), 0);

    model->fetchMore({});
    // This list no longer starts with d1, so it replaces the directory's rows: ann, d2 and d3
    // remain, with d2 at row 1.
    fixture.directory->reply({ second, numberedContact("d3", External, { "1" }) });
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->rowOfContact(second), 1);

    fixture.book->m_contacts.clear();
    // The signal names no contact, yet ann's row must go, so the model has to look at the book
    // itself. The two directory rows stay.
    emit fixture.book->contactsRemoved({});
    QCOMPARE(model->rowCount(), 2);
}

QTEST_MAIN(TestNumberSearch)
#include "tst_numbersearch.moc"
