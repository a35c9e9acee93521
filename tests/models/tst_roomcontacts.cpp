/*
 * Checks a list model that takes contact ids, looks each up through a resolver function and shows
 * the found contacts as rows sorted by name. The tests write whole id lists and compare the rows
 * and the insert and remove signals that result, then let single contacts announce changes and
 * watch which row and roles are reported. The contacts live in one hash that the resolver reads,
 * and init rebuilds it before each test.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "fakedirectory.h"
#include "models/conferences/contactsinroommodel.h"

using Models::ContactsInRoomModel;
using modeltest::numberedContact;
using namespace ks::addressbook;

namespace {

IContactPtr roomContactsPerson(const QString &id, const QString &name)
{
    IContactPtr contact = numberedContact(id, EmployeeContact);
    contact->SetName(name);
    return contact;
}

// Reads the ids through the model's role, row by row, so the result has the order a view would
// show.
QStringList roomContactsRows(const QAbstractItemModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list.append(model.index(row, 0).data(ContactsInRoomModel::ContactIdRole).toString());
    return list;
}

} // namespace

class TestRoomContacts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so an avatar set by one test
    // cannot leak into the next. Two contacts share a name on purpose, to show how ties are
    // ordered.
    void init()
    {
        m_book = {
            { "a", roomContactsPerson("a", "Вера") },
            { "b", roomContactsPerson("b", "Анна") },
            { "c", roomContactsPerson("c", "Борис") },
            { "d", roomContactsPerson("d", "Борис") },
            { "e", roomContactsPerson("e", "Яков") },
        };
    }

    void followsTheIdsInTitleOrder_data()
    {
        // Each string is one complete id list, assigned in turn. A notice is the sign of an
        // insertion or removal followed by its first row.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("notices");
        // Traced: a goes in at 0, b sorts before it at 0, and c falls between them at 1.
        QTest::newRow("sorted by title") << QStringList { "a,b,c" } << QStringList { "b", "c", "a" }
                                         << QStringList { "+0", "+0", "+1" };
        QTest::newRow("a repeated id is one row")
            << QStringList { "a,a,b" } << QStringList { "b", "a" } << QStringList { "+0", "+0" };
        // The later of two equal names goes behind the earlier one, so c lands at row 1 although
        // its id is smaller.
        QTest::newRow("equal titles keep the order they came in")
            << QStringList { "d,c" } << QStringList { "d", "c" } << QStringList { "+0", "+1" };
        // The second step inserts c at 1, giving b, c, a, and then removes a from row 2. With
        // removals first the notice would be -1.
        QTest::newRow("additions first, then removals") << QStringList { "a,b",
            "b,c" } << QStringList { "b", "c" } << QStringList { "+0", "+0", "+1", "-2" };
        QTest::newRow("the same list again changes nothing") << QStringList { "a,b",
            "a,b" } << QStringList { "b", "a" } << QStringList { "+0", "+0" };
        QTest::newRow("unknown ids are ignored, also when they go")
            << QStringList { "x,e", "e" } << QStringList { "e" } << QStringList { "+0" };
    }

    void followsTheIdsInTitleOrder()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, notices);
        ContactsInRoomModel model;
        // value() returns a null pointer for an unknown id and leaves the book unchanged, where
        // operator[] would insert an entry.
        model.setResolver([this](const QString &id) { return m_book.value(id); });
        // The tester listens to the model's signals and reports inconsistent row changes as
        // failures of this test.
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList seen;
        // The slot leaves out the last row of the range, so rows inserted in one batch would show
        // up as a single notice.
        connect(&model, &QAbstractItemModel::rowsInserted, this,
            [&seen](const QModelIndex &, int first) { seen.append("+" + QString::number(first)); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [&seen](const QModelIndex &, int first) { seen.append("-" + QString::number(first)); });
        QSignalSpy changed(&model, &ContactsInRoomModel::contactsChanged);
        for (const QString &step : steps)
            model.setProperty("contacts", step.split(','));
        QCOMPARE(roomContactsRows(model), expected);
        QCOMPARE(seen, notices);
        // The property hands back the ids as they were last given, repeats and unknown ones
        // included: "a,a,b" stays three ids while the model has two rows.
        QCOMPARE(model.contacts().toStringList(), steps.last().split(','));
        // Assigning the list from outside does not emit contactsChanged, even when rows come and
        // go.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(model.count(), int(expected.size()));
    }

    void rolesAndContactChanges()
    {
        m_book["a"]->SetAvatarPath("/avatars/face_1.png");
        ContactsInRoomModel model;
        model.setResolver([this](const QString &id) { return m_book.value(id); });
        model.setContacts(QStringList { "a", "b" });
        // Вера sorts after Анна, so contact a is in row 1.
        const QModelIndex vera = model.index(1, 0);
        QCOMPARE(vera.data(ContactsInRoomModel::NameRole).toString(), QString("Вера"));
        QCOMPARE(vera.data(ContactsInRoomModel::InitialsRole).toString(), QString("В"));
        // Row 0 is contact b, which has no avatar path and so gives an empty id.
        QCOMPARE(model.index(0, 0).data(ContactsInRoomModel::AvatarIdRole).toString(), QString());
        QVERIFY(!vera.data(ContactsInRoomModel::InitialsRole + 1).isValid());

        // The avatar's id stays while the picture does and changes with it.
        const QString avatar = vera.data(ContactsInRoomModel::AvatarIdRole).toString();
        QVERIFY2(
            QRegularExpression("^.+/[0-9a-f]{32}$").match(avatar).hasMatch(), qPrintable(avatar));
        // A second read returns the same id, so it is not made anew on reading; a view can use it
        // as a stable key.
        QCOMPARE(vera.data(ContactsInRoomModel::AvatarIdRole).toString(), avatar);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        emit m_book["a"]->contactAvatarUpdated();
        const QString renewed = vera.data(ContactsInRoomModel::AvatarIdRole).toString();
        // The path was not touched: the contact's signal alone renews the id.
        QVERIFY(renewed != avatar);
        // Just the part after the last slash is replaced; what stands before it stays the same.
        QCOMPARE(renewed.section('/', 0, -2), avatar.section('/', 0, -2));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.last().at(2).value<QList<int>>(),
            QList<int> { ContactsInRoomModel::AvatarIdRole });
        emit m_book["b"]->contactDataUpdated();
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 0);
        // A data update reports the name and initials but not the avatar, and the order of the
        // roles matters to this comparison.
        QCOMPARE(changed.last().at(2).value<QList<int>>(),
            (QList<int> { ContactsInRoomModel::NameRole, ContactsInRoomModel::InitialsRole }));

        // A contact that left the room no longer reaches the model.
        model.setContacts(QStringList { "b" });
        changed.clear();
        emit m_book["a"]->contactDataUpdated();
        // The contact is still alive in the book and can emit, so silence here means that the
        // model no longer reacts to it.
        QCOMPARE(changed.count(), 0);
    }

private:
    // Keeps the contacts alive while the model uses them, and lets a test emit their signals
    // directly.
    QHash<QString, IContactPtr> m_book;
};

QTEST_MAIN(TestRoomContacts)
#include "tst_roomcontacts.moc"
