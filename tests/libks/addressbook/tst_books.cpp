/*
 * Tests two books that wrap others: the union, which answers from several members, and the
 * decorator, which gathers a book's signals and announces them later as a batch. In the decorator
 * tests signals are emitted on the inner fake book and observed on the decorator, either after the
 * event loop has run or after Sync(). Contacts are compared by the shared objects or by their ids,
 * so the helpers keep one object per id where identity matters.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "fakebook.h"
#include "libks/addressbook/addressbooksyncabledecorator.h"
#include "libks/addressbook/complexaddressbook.h"
#include "libks/addressbook/contact.h"

using namespace ks::addressbook;
using abtest::FakeBook;

namespace {

// The id doubles as the name, so one short string is enough to recognise the contact in a failed
// comparison.
IContactPtr Named(const QString &id)
{
    IContactPtr contact = Contact::Create();
    contact->SetId(id);
    contact->SetName(id);
    return contact;
}

// What a holder of the decorator saw, one line per signal.
struct Announcements
{
    // The lambdas keep a pointer to this object while the connections belong to the book. The
    // object must therefore stay where it was built, and the book must not emit after it is gone.
    explicit Announcements(IAddressBook *book)
    {
        // Joins the ids with commas, and the list signals add a star to their prefix: two contacts
        // in one signal give "added* a,b", while two single signals would give two lines. It is
        // captured by value because it ends with the constructor.
        const auto ids = [](const IContactList &contacts) {
            QStringList list;
            for (const auto &c : contacts)
                list << c->GetId();
            return list.join(QLatin1Char(','));
        };
        QObject::connect(book, &IAddressBook::contactAdded, book,
            [this](const IContactPtr &c) { lines << QStringLiteral("added ") + c->GetId(); });
        QObject::connect(book, &IAddressBook::contactsAdded, book,
            [this, ids](const IContactList &c) { lines << QStringLiteral("added* ") + ids(c); });
        QObject::connect(book, &IAddressBook::contactRemoved, book,
            [this](const IContactPtr &c) { lines << QStringLiteral("removed ") + c->GetId(); });
        QObject::connect(book, &IAddressBook::contactsRemoved, book,
            [this, ids](const IContactList &c) { lines << QStringLiteral("removed* ") + ids(c); });
        QObject::connect(book, &IAddressBook::contactUpdated, book,
            [this](const IContactPtr &c) { lines << QStringLiteral("updated ") + c->GetId(); });
        QObject::connect(book, &IAddressBook::contactsUpdated, book,
            [this, ids](const IContactList &c) { lines << QStringLiteral("updated* ") + ids(c); });
        QObject::connect(book, &IAddressBook::favoriteChanged, book,
            [this, ids](const IContactList &c) { lines << QStringLiteral("favorites ") + ids(c); });
        QObject::connect(
            book, &IAddressBook::contactAddFailed, book, [this](const IContactPtr &c, int code) {
                lines << QStringLiteral("failed %1 %2").arg(c->GetId()).arg(code);
            });
    }

    QStringList lines;
};

} // namespace

class BooksTest : public QObject
{
    Q_OBJECT

private slots:
    void unionAnswersFromMembersInOrder()
    {
        const IContactPtr a = Named(QStringLiteral("a"));
        const IContactPtr b = Named(QStringLiteral("b"));
        const auto first =
            QSharedPointer<FakeBook>::create(IContactList { a, b }, IContactList { a });
        const auto second = QSharedPointer<FakeBook>::create(IContactList { b });
        ComplexAddressBook complex({ first, second });
        // Members are joined in the order given and duplicates are kept: a and b from the first,
        // then b from the second, which makes the count 3.
        QCOMPARE(complex.GetContacts(), (IContactList { a, b, b }));
        QCOMPARE(complex.GetContactsCount(), 3);
        QCOMPARE(complex.GetFavoriteContacts(), IContactList { a });
        QCOMPARE(complex.GetContact(QStringLiteral("b")), b);
        QVERIFY(!complex.GetContact(QStringLiteral("x")));
        QCOMPARE(complex.GetType(), 9);
        // The union takes no contacts itself, and the sum below shows that it did not pass the
        // contact to a member either: 2 + 1 is still 3.
        QVERIFY(!complex.AddContact(Named(QStringLiteral("c"))));
        QCOMPARE(first->GetContactsCount() + second->GetContactsCount(), 3);

        QSignalSpy added(&complex, &IAddressBook::contactAdded);
        QSignalSpy cleaned(&complex, &IAddressBook::cleanContactsFinished);
        // An addition in any one member is passed on, but one member finishing its cleaning is
        // not, since that says nothing about the other members.
        emit second->contactAdded(a);
        emit first->cleanContactsFinished(true);
        QCOMPARE(added.count(), 1);
        QCOMPARE(cleaned.count(), 0);
    }

    void batches_data()
    {
        QTest::addColumn<QStringList>("events"); // "+id", "-id", "~id", "*" favourites
        QTest::addColumn<QStringList>("announced");
        // An addition undone within the same batch leaves nothing to announce, as listeners never
        // heard of the contact.
        QTest::newRow("added and removed cancel") << QStringList { "+a", "-a" } << QStringList {};
        // The listeners already know this contact, so its removal must be told, and the update
        // before it becomes pointless.
        QTest::newRow("updated then removed")
            << QStringList { "~a", "-a" } << QStringList { "removed a" };
        // This pair does not cancel: both signals come, with the removal first, so a listener ends
        // up holding the contact.
        QTest::newRow("removed then added")
            << QStringList { "-a", "+a" } << QStringList { "removed a", "added a" };
        // Whatever order the events came in, removals go first, then additions, then updates. The
        // list signal is used for the two additions and the single signal for kinds with one
        // contact.
        QTest::newRow("kinds decided apart") << QStringList { "+a", "+b", "~c",
            "-d" } << QStringList { "removed d", "added* a,b", "updated c" };
        // A repeated addition and an update of a contact not yet announced are both absorbed by
        // the one addition.
        QTest::newRow("added once")
            << QStringList { "+a", "+a", "~a" } << QStringList { "added a" };
        QTest::newRow("favourites once")
            << QStringList { "*", "*" } << QStringList { "favorites f" };
    }

    void batches()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, announced);
        QHash<QString, IContactPtr> contacts;
        // Returns the same object for the same id, so "+a" and "-a" speak of one contact, as
        // events from a real book would.
        const auto contact = [&contacts](const QString &id) {
            if (!contacts.contains(id))
                contacts.insert(id, Named(id));
            return contacts.value(id);
        };
        // The book holds f as its favorite, while the events below carry an empty list. The
        // expected "favorites f" thus shows that the decorator takes the list from the book, not
        // from the signal.
        const auto book =
            QSharedPointer<FakeBook>::create(IContactList {}, IContactList { contact("f") });
        AddressBookSyncableDecorator decorator(book);
        Announcements seen(&decorator);
        for (const auto &event : events) {
            const QString id = event.mid(1);
            if (event.startsWith(QLatin1Char('+')))
                emit book->contactAdded(contact(id));
            else if (event.startsWith(QLatin1Char('-')))
                emit book->contactsRemoved({ contact(id) });
            else if (event.startsWith(QLatin1Char('~')))
                emit book->contactUpdated(contact(id));
            else
                emit book->favoriteChanged({});
        }
        // The event loop has not run since the first event, so the batch cannot have been sent.
        QVERIFY(seen.lines.isEmpty()); // nothing before the batch is due
        QTRY_COMPARE(seen.lines, announced);
        decorator.Sync();
        QCOMPARE(seen.lines, announced); // an idle decorator announces nothing
    }

    void failuresPassAtOnceAndSyncFlushes()
    {
        const auto book = QSharedPointer<FakeBook>::create();
        AddressBookSyncableDecorator decorator(book);
        Announcements seen(&decorator);
        emit book->contactAdded(Named(QStringLiteral("a")));
        // The failure overtakes the addition that was emitted before it, because failures are not
        // held for the batch.
        emit book->contactAddFailed(Named(QStringLiteral("b")), 7, QString());
        QCOMPARE(seen.lines, QStringList { QStringLiteral("failed b 7") });
        // Sync is called through ISyncable, which shows that a holder knowing only that interface
        // can flush the batch. The addition then comes without waiting for the event loop.
        dynamic_cast<ks::ISyncable &>(decorator).Sync();
        QCOMPARE(
            seen.lines, (QStringList { QStringLiteral("failed b 7"), QStringLiteral("added a") }));
    }

    // A long batch is announced a slice per turn of the event loop, all of it and in order;
    // a contact removed before its slice is never announced, and Sync() sends the rest at once.
    void longBatchInSlices()
    {
        const auto book = QSharedPointer<FakeBook>::create();
        AddressBookSyncableDecorator decorator(book);
        IContactList contacts;
        for (int i = 0; i < 1000; ++i)
            contacts << Named(QString::number(i));
        IContactList seen;
        QObject::connect(&decorator, &IAddressBook::contactsAdded, &decorator,
            [&seen](const IContactList &added) { seen << added; });
        QSignalSpy slices(&decorator, &IAddressBook::contactsAdded);
        emit book->contactsAdded(contacts);
        QVERIFY(slices.wait()); // returns at the first slice
        QVERIFY(seen.size() < contacts.size()); // back to the loop before the end
        // The last contact is still waiting, since slices go in order and the first one ended
        // before it. Its removal takes it out of the queue, so 999 of the 1000 contacts are
        // announced.
        emit book->contactRemoved(contacts.constLast());
        QTRY_COMPARE(seen, contacts.mid(0, contacts.size() - 1));

        seen.clear();
        // Runs the same batch again, but after the first slice Sync() replaces the event loop. The
        // equality demands that the flush neither repeats the first slice nor loses the order.
        emit book->contactsAdded(contacts);
        QVERIFY(slices.wait());
        QVERIFY(seen.size() < contacts.size());
        decorator.Sync();
        QCOMPARE(seen, contacts);
    }

    void nullBookAnswersEmpty()
    {
        // Without a book reads are empty and additions are refused, and none of the calls may
        // dereference the missing book.
        AddressBookSyncableDecorator decorator({});
        QVERIFY(decorator.GetContacts().isEmpty());
        QVERIFY(!decorator.AddContact(Named(QStringLiteral("a"))));
        QVERIFY(!decorator.GetContact(QStringLiteral("a")));
    }
};

QTEST_MAIN(BooksTest)
#include "tst_books.moc"
