/*
 * Checks how the context of a call finds and names the other party. A ContactContext wraps a plain
 * context with the number and name, and gets its contacts either directly through SetContacts or
 * from a ContactContextManager that matches the number against an address book. When nothing
 * matches, the manager asks the book for a look-up, which LookupBook records. A change in the book
 * or a new number in the plain context leads to a new match.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "fakebook.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontextmanager.h"
#include "libks/addressbook/contactnumber.h"

using namespace ks::addressbook;
using contact::ContactContext;
using contact::ContactContextManager;

namespace {

// The single phone number is what the manager matches a call against. Pass another type, such as
// YellowPages, for a contact that stands for a look-up result.
IContactPtr Person(const QString &name, const QString &phone, int type = 12)
{
    IContactPtr person = Contact::Create();
    person->SetName(name);
    person->SetType(type);
    person->AddPhoneNumber(CreateContactNumber(phone, NumberType::Mobile));
    return person;
}

// Counts the look-ups a book was asked for.
class LookupBook : public abtest::FakeBook
{
public:
    using FakeBook::FakeBook;
    // Finds nobody on purpose: the context stays without a contact, and the test can see from the
    // list which look-ups were asked for.
    IContactList RequestContacts(const QString &number, const QString &callId) override
    {
        requests << number + QLatin1Char('/') + callId;
        return {};
    }
    QStringList requests;
};

QSharedPointer<common::contact::IContactContext> PlainContext(
    const QString &number, const QString &name = {})
{
    return common::contact::CreateInstance(number, name);
}

} // namespace

class ContextsTest : public QObject
{
    Q_OBJECT

private slots:
    void displayName_data()
    {
        QTest::addColumn<int>("owners");
        QTest::addColumn<bool>("lookup");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nobody") << 0 << false << "Caller";
        QTest::newRow("one") << 1 << false << "Owner 0";
        // The text names the first owner and counts the others, so two owners give 1 and three
        // give 2.
        QTest::newRow("two") << 2 << false << "Owner 0 или 1 др.";
        QTest::newRow("three") << 3 << false << "Owner 0 или 2 др.";
        // A look-up result lends its name when there is no owner, in preference to the name that
        // came with the call.
        QTest::newRow("look-up only") << 0 << true << "Directory";
        QTest::newRow("owner beats look-up") << 1 << true << "Owner 0";
    }

    void displayName()
    {
        QFETCH(int, owners);
        QFETCH(bool, lookup);
        QFETCH(QString, shown);
        IContactList contacts;
        // The look-up result goes in ahead of the owners, so the last row shows that an owner wins
        // by type and not by place in the list.
        if (lookup)
            contacts << Person(
                QStringLiteral("Directory"), QStringLiteral("84951234567"), YellowPages);
        for (int i = 0; i < owners; ++i)
            contacts << Person(QStringLiteral("Owner %1").arg(i), QStringLiteral("84951234567"));
        ContactContext context(
            PlainContext(QStringLiteral("84951234567"), QStringLiteral("Caller")));
        QSignalSpy changed(&context, &common::contact::IContactContext::changed);
        context.SetContacts(contacts);
        // One notice per call, even in the row where the list is empty.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(context.DisplayName(), shown);
        // Look-up results count among the contacts but do not make HasContact true: "look-up only"
        // has a count of 1 and no contact.
        QCOMPARE(context.HasContact(), owners > 0);
        QCOMPARE(context.GetContactsCount(), owners + (lookup ? 1 : 0));
        if (owners > 0)
            QCOMPARE(context.GetContact()->GetName(), QStringLiteral("Owner 0"));
    }

    void needToRequestFlag()
    {
        ContactContext context(PlainContext(QStringLiteral("101")));
        QSignalSpy spy(&context, &contact::IAddressBookContactContext::needToRequestChanged);
        context.SetNeedToRequest(true);
        context.SetNeedToRequest(true);
        context.SetNeedToRequest(false);
        // Turning the flag on and then off gives two notices; the repeated true gives none.
        QCOMPARE(spy.count(), 2);
        // Stays true after the flag was set to false: it tells that a value was given, while
        // IsNeedToRequest tells which one.
        QVERIFY(context.IsNeedToRequestSet());
        QVERIFY(!context.IsNeedToRequest());
    }

    void ringtoneFallsBack()
    {
        // The default belongs to the class, not to one context, so it is put back at the end for
        // the tests that follow. A file that does not exist gives way to the built-in ringtone.
        ContactContext::SetDefaultRingtone(QStringLiteral("/nonexistent/ring.wav"));
        QCOMPARE(ContactContext(PlainContext(QStringLiteral("1"))).Ringtone(),
            QStringLiteral(":/ringtones/Ringtone Default.wav"));
        ContactContext::SetDefaultRingtone({});
    }

    // Every change of the book matches the call contexts again; unmatched ones are looked up.
    void managerRematches()
    {
        const auto book = QSharedPointer<LookupBook>::create();
        ContactContextManager manager;
        manager.SetAddressBook(book.data());
        // Without a plain context to wrap, no context is made.
        QVERIFY(!manager.CreateContext({}, QStringLiteral("c0")));
        const auto context = manager.CreateContext(
            PlainContext(QStringLiteral("+7 916 123-45-67")), QStringLiteral("c1"));
        QVERIFY(context);
        QVERIFY(!context->HasContact());
        // The look-up is asked for during creation, with the number exactly as the call gave it,
        // followed by the call id.
        QCOMPARE(book->requests, QStringList { QStringLiteral("+7 916 123-45-67/c1") });

        const IContactPtr anna = Person(QStringLiteral("Anna"), QStringLiteral("+7 916 123-45-67"));
        // The book's list is changed before the signal is sent by hand, because the match
        // triggered by the signal has to see the new content. The removal below keeps the same
        // order.
        book->m_contacts << anna;
        emit book->contactAdded(anna);
        QCOMPARE(context->GetContact(), anna);
        // Still the one request from creation: a context matched from the book needs no look-up.
        QCOMPARE(book->requests.size(), 1);

        book->m_contacts.clear();
        emit book->contactRemoved(anna);
        QVERIFY(!context->HasContact());

        // This context was not made by the manager, so removing it leaves the count as it is.
        manager.RemoveContext(ContactContext::Create(QStringLiteral("1")));
        QCOMPARE(manager.GetContextCount(), 1);
        manager.RemoveContext(context);
        QCOMPARE(manager.GetContextCount(), 0);

        // A book gone: contexts end up without contacts and nothing is asked.
        const auto again = manager.CreateContext(PlainContext(QStringLiteral("555")), {});
        book->m_contacts << Person(QStringLiteral("X"), QStringLiteral("555"));
        emit book->contactAdded(book->m_contacts.constFirst());
        QVERIFY(again->HasContact());
        manager.SetAddressBook(nullptr);
        QVERIFY(!again->HasContact());
    }

    // A blind transfer carries the call on with someone else: the call's context then names
    // the new party, with the new party's contact.
    void retargetedCallNamesTheNewParty()
    {
        const IContactPtr alice = Person(QStringLiteral("Alice Archer"), QStringLiteral("1001"));
        const IContactPtr carol = Person(QStringLiteral("Carol Cooper"), QStringLiteral("1003"));
        const auto book = QSharedPointer<LookupBook>::create(IContactList { alice, carol });
        ContactContextManager manager;
        manager.SetAddressBook(book.data());
        // Kept in a variable because Retarget below needs the plain context itself, not the one
        // the manager wraps around it.
        const auto plain = common::contact::CreateInstance(
            QStringLiteral("1001"), QString(), QString(), QString());
        const auto context = manager.CreateContext(plain, QStringLiteral("c1"));
        QCOMPARE(context->GetContact(), alice);
        // Attached after the first match, so it counts what the new party causes and nothing
        // earlier.
        QSignalSpy changed(context.data(), &common::contact::IContactContext::changed);

        QVERIFY(common::contact::Retarget(plain, QStringLiteral("1003"), QString(), QString()));
        // The new contact is there as soon as Retarget returns; the manager is not called and no
        // event loop turn is awaited.
        QCOMPARE(context->GetContact(), carol);
        QCOMPARE(context->DisplayName(), QStringLiteral("Carol Cooper"));
        QVERIFY(changed.count() > 0);
        // Only the plain context of a call can be pointed elsewhere.
        QVERIFY(!common::contact::Retarget(context, QStringLiteral("1002"), QString(), QString()));
    }
};

QTEST_MAIN(ContextsTest)
#include "tst_contexts.moc"
