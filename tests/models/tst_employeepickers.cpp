// The pickers of whole contacts: the colleagues of a chat page with the user's own row,
// include and exclude lists, marks and the current item; the personal-contact picker.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "fakedirectory.h"
#include "libks/addressbook/fakebook.h"
#include "models/contacts/employeesortfilterproxymodel.h"
#include "models/contacts/personalcontactlistsortfilterproxymodel.h"

using namespace ks::addressbook;
using Models::EmployeeListModel;
using Models::EmployeeSortFilterProxyModel;

namespace {

/// A colleague who can be written to in chat, unless told otherwise.
class PickerColleague : public Contact
{
public:
    // Set per contact by pickerColleague(); false makes a colleague who should not appear in the
    // picker.
    bool chat = true;
    bool IsChatAvailable() const override { return chat; }
};

// Uses the id as the name too, so the expected rows can be read as ids. The user's own row is the
// exception: it is shown as "Вы".
IContactPtr pickerColleague(const QString &id, bool chat = true)
{
    auto contact = QSharedPointer<PickerColleague>::create();
    contact->chat = chat;
    contact->SetType(EmployeeContact);
    contact->SetId(id);
    contact->SetName(id);
    return contact;
}

// Members are built in order of declaration: `own` before the proxy whose sources point at it, and
// the tester last. The book is set in the constructor's body, so the tester also watches the model
// being filled.
struct ColleagueFixture
{
    ColleagueFixture()
        : proxy(sources(&own))
    {
        proxy.employeeModel()->setAddressBook(book);
    }

    // Keeps the address and reads the contact through it at the time of the call, so a later
    // change of `own` would be seen.
    static EmployeeListModel::Sources sources(IContactPtr *own)
    {
        EmployeeListModel::Sources sources;
        sources.ownContact = [own] { return *own; };
        return sources;
    }

    // Applies the filter at once, so the rows can be read without running the event loop. The
    // method is found by its name at run time: renaming it breaks this call without a compile
    // error.
    void type(const QString &text)
    {
        proxy.setFilter(text);
        QMetaObject::invokeMethod(&proxy, "ApplyFilter");
    }

    // Adds a star to marked rows: "ann*" is a marked ann.
    QStringList shown() const
    {
        QStringList rows;
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex at = proxy.index(row, 0);
            rows.append(at.data(EmployeeListModel::NameRole).toString() +
                (at.data(EmployeeListModel::SelectedRole).toBool() ? "*" : ""));
        }
        return rows;
    }

    IContactPtr own = pickerColleague("me");
    // The order matters to a test that takes ann by index 2. "me" is also in the book, yet the
    // picker must show the user once, as "Вы"; "mute" cannot chat and must not be shown.
    QSharedPointer<abtest::FakeBook> book =
        QSharedPointer<abtest::FakeBook>::create(IContactList { pickerColleague("zoe"),
            pickerColleague("me"), pickerColleague("ann"), pickerColleague("mute", false) });
    EmployeeSortFilterProxyModel proxy;
    QAbstractItemModelTester tester { &proxy,
        QAbstractItemModelTester::FailureReportingMode::QtTest };
};

} // namespace

class TestEmployeePickers : public QObject
{
    Q_OBJECT

private slots:
    void ownRowFirstAndIdLists_data();
    void ownRowFirstAndIdLists();
    void marksLiveByIdUntilTheBookChanges();
    void currentItem();
    void personalContactsByAnyDetail();
};

// The expected rows are in display order: the user first, then the colleagues by name, although
// the book holds zoe before ann.
void TestEmployeePickers::ownRowFirstAndIdLists_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("exclude");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("everyone who can chat")
        << QStringList {} << false << "" << QStringList { "Вы", "ann", "zoe" };
    QTest::newRow("an include list keeps the user")
        << QStringList { "zoe" } << false << "" << QStringList { "Вы", "zoe" };
    QTest::newRow("an exclude list hides the user")
        << QStringList { "zoe" } << true << "" << QStringList { "ann" };
    QTest::newRow("an empty exclude list hides only the user")
        << QStringList {} << true << "" << QStringList { "ann", "zoe" };
    // A typed text applies to the own row as well: "an" leaves ann alone.
    QTest::newRow("the text narrows the rest")
        << QStringList {} << false << "an" << QStringList { "ann" };
    // The letters ф, т, т sit on the keys a, n, n, so the text has to find ann.
    QTest::newRow("the other keyboard layout")
        << QStringList {} << false << "фтт" << QStringList { "ann" };
}

void TestEmployeePickers::ownRowFirstAndIdLists()
{
    QFETCH(QStringList, ids);
    QFETCH(bool, exclude);
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    ColleagueFixture fixture;
    fixture.proxy.setFilterContactIds(ids, exclude);
    fixture.type(typed);
    QCOMPARE(fixture.shown(), rows);
    // count() does not follow the filter: it is 4 even in the rows where ann alone is shown.
    QCOMPARE(fixture.proxy.count(), 4);
}

void TestEmployeePickers::marksLiveByIdUntilTheBookChanges()
{
    ColleagueFixture fixture;
    EmployeeSortFilterProxyModel &proxy = fixture.proxy;
    // Row 1 is ann, because the user's own row takes row 0. The unknown id on the third call must
    // leave no mark behind.
    proxy.select(1, true);
    proxy.selectId("zoe", true);
    proxy.selectId("nobody", true);
    QCOMPARE(fixture.shown(), QStringList({ "Вы", "ann*", "zoe*" }));
    fixture.type("zo");
    // ann is filtered out and has no row, but her mark stays: getSelectedContacts() still returns
    // both ids.
    QCOMPARE(proxy.getRow("ann"), -1);
    QCOMPARE(proxy.getRow("zoe"), 0);
    QVERIFY(proxy.isSelected(0));
    QStringList marked = proxy.getSelectedContacts();
    // Sorted because the order of the marked ids is not part of the check.
    marked.sort();
    QCOMPARE(marked, QStringList({ "ann", "zoe" }));

    // An update of the same person keeps the mark; removing the person drops it.
    emit fixture.book->contactUpdated(pickerColleague("zoe"));
    QVERIFY(proxy.isSelected(0));
    // Index 2 is ann in the fixture's list. She is hidden by the text "zo" at this moment, so the
    // mark must go without a visible row.
    emit fixture.book->contactRemoved(fixture.book->m_contacts.at(2));
    QCOMPARE(proxy.getSelectedContacts(), QStringList { "zoe" });

    // The own row goes and comes back on request.
    fixture.type("");
    proxy.employeeModel()->setShowProfileContact(false);
    // With ann removed and the own row switched off, zoe is the one left, still marked.
    QCOMPARE(fixture.shown(), QStringList({ "zoe*" }));
    proxy.employeeModel()->setShowProfileContact(true);
    QCOMPARE(proxy.employeeModel()->contactAt(0)->GetId(), "me");

    // Clearing the book drops the marks too, and asking for the id of a row that is gone gives an
    // empty string.
    proxy.employeeModel()->clearBook();
    QCOMPARE(proxy.getSelectedContacts(), QStringList {});
    QCOMPARE(proxy.getIdByIndex(0), QString());
}

void TestEmployeePickers::currentItem()
{
    ColleagueFixture fixture;
    EmployeeSortFilterProxyModel &proxy = fixture.proxy;
    QSignalSpy id(&proxy, &EmployeeSortFilterProxyModel::currentItemIdChanged);
    QSignalSpy text(&proxy, &EmployeeSortFilterProxyModel::currentItemTextChanged);
    // -1 stands for no current item.
    QCOMPARE(proxy.currentItemId(), QVariant(-1));
    proxy.setCurrentItem(proxy.getIdByIndex(2));
    QCOMPARE(proxy.currentItemId(), QVariant("zoe"));
    QCOMPARE(proxy.currentItemText(), "zoe");
    proxy.setCurrentItem("zoe");
    // Setting the same known id again announces nothing.
    QCOMPARE(id.count(), 1);
    proxy.setCurrentItem("stranger");
    proxy.setCurrentItem("stranger");
    QCOMPARE(proxy.currentItemId(), QVariant(-1));
    // One signal for zoe and one for each of the two calls with "stranger": an unknown id leaves
    // -1 as the current id but is announced even when repeated.
    QCOMPARE(id.count(), 3);
    QCOMPARE(text.count(), 3);
}

void TestEmployeePickers::personalContactsByAnyDetail()
{
    IContactPtr vera = modeltest::numberedContact("vera", Personal, { "300" });
    IContactNumberPtr email = vera->CreateEMail();
    email->SetNumber("vera@acme.invalid");
    vera->AddEMail(email);
    auto book = QSharedPointer<abtest::FakeBook>::create(
        IContactList { vera, modeltest::numberedContact("bob", Personal, { "301" }) });
    Models::PersonalContactListSortFilterProxyModel proxy({});
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    proxy.personalModel()->setAddressBook(book);
    // bob comes first although the book lists vera first: the rows are sorted by name.
    QCOMPARE(proxy.index(0, 0).data(EmployeeListModel::NameRole).toString(), "bob");
    // "acme" occurs in vera's e-mail address and "300" is her number; bob's 301 must match
    // neither.
    for (const char *text : { "acme", "300" }) {
        proxy.setFilter(text);
        // The name is looked up exactly as written, and here it starts with a small letter, unlike
        // in ColleagueFixture::type().
        QMetaObject::invokeMethod(&proxy, "applyFilter");
        QCOMPARE(proxy.rowCount(), 1);
        QCOMPARE(proxy.index(0, 0).data(EmployeeListModel::IdentifierRole).toString(), "vera");
    }
}

QTEST_MAIN(TestEmployeePickers)
#include "tst_employeepickers.moc"
