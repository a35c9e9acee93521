/*
 * Checks the address books that present the users of a chat session as contacts, one book for
 * current and one for deleted employees. A SignedInSession supplies a service and a signed-in
 * session; tests change users on the service and wait for the change to reach the session's
 * contact list, which the bound books follow. Binding fills a book within the call, or over
 * several event loop turns when the list is long. Spies therefore have to be attached before
 * binding or before the change they are to count.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/icontactlist.h"
#include "libks/addressbook/addressbooksyncabledecorator.h"
#include "libks/addressbook/complexaddressbook.h"
#include "libks/addressbook/employee.h"
#include "libks/addressbook/employeeaddressbook.h"
#include "signedinsession.h"
#include "support/capturinglogger.h"

using namespace ks::addressbook;
namespace chat = ks::chat;

namespace {

// The mobile number gives Bob a second phone besides his internal one. A fresh record is built per
// call, so tests may alter the result freely.
chat::test::UserRecord EmployeeBob()
{
    auto user = kschattest::Bob().user;
    user.mobile = QStringLiteral("+79160000002");
    return user;
}

// Deleted from the start, so the list set up in init() has someone for the book of deleted
// employees.
chat::test::UserRecord EmployeeCarol()
{
    auto user = kschattest::MakeUser(
        QStringLiteral("u-carol"), 3, QStringLiteral("Carol"), QStringLiteral("Cole"));
    user.deleted = true;
    return user;
}

// Not among the users of init(); the test that needs him adds him while the books are already
// bound.
chat::test::UserRecord EmployeeDave()
{
    return kschattest::MakeUser(
        QStringLiteral("u-dave"), 4, QStringLiteral("Dave"), QStringLiteral("Dunn"));
}

// Sorted, so results can be compared whatever order the book keeps.
QStringList EmployeeAccounts(const IContactList &contacts)
{
    QStringList accounts;
    for (const auto &contact : contacts)
        accounts << contact->GetAccount();
    accounts.sort();
    return accounts;
}

// Returns null when no contact has the account, which tests also use to show that someone is
// absent.
IContactPtr EmployeeByAccount(const IAddressBookPtr &book, const QString &account)
{
    for (const auto &contact : book->GetContacts()) {
        if (contact->GetAccount() == account)
            return contact;
    }
    return {};
}

// The book must come from EmployeeAddressBook::Create, as the result of the cast is used directly.
// The returned pointer stays owned by the book and is valid only as long as the book is.
EmployeeAddressBook *BindEmployees(const IAddressBookPtr &book, const chat::ISessionPtr &session)
{
    auto *employees = qobject_cast<EmployeeAddressBook *>(book.data());
    employees->SetChatContactsList(session->GetContactList());
    return employees;
}

} // namespace

class EmployeesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function. Users reach the list with a delay, so it waits
    // until Carol, the last of the records given, can be found.
    void init()
    {
        QVERIFY(m_chat.Start(kschattest::Alice(), { EmployeeBob(), EmployeeCarol() }));
        const auto list = m_chat.session->GetContactList();
        QTRY_VERIFY(list->FindUser(QStringLiteral("u-carol")));
    }

    // Runs after each test function, so a session does not live on into the next one, although
    // m_chat itself does.
    void cleanup() { m_chat.session.reset(); }

    void bindingSplitsCurrentAndDeletedUsersInOneBatch()
    {
        // The argument picks the half of the list a book shows: false for current users, true for
        // deleted ones.
        const IAddressBookPtr current = EmployeeAddressBook::Create(false);
        const IAddressBookPtr deleted = EmployeeAddressBook::Create(true);
        // Attached before binding, because a short list joins while BindEmployees is still
        // running.
        QSignalSpy batch(current.data(), &IAddressBook::contactsAdded);
        QSignalSpy single(current.data(), &IAddressBook::contactAdded);
        QSignalSpy loads(current.data(), &IAddressBook::loadingChanged);
        BindEmployees(current, m_chat.session);
        BindEmployees(deleted, m_chat.session);

        QCOMPARE(current->GetType(), int(EmployeeBook));
        QVERIFY(EmployeeAccounts(current->GetContacts()).contains(QStringLiteral("u-bob")));
        QVERIFY(!EmployeeAccounts(current->GetContacts()).contains(QStringLiteral("u-carol")));
        // Compared exactly, while the current book is only searched for Bob, since it may hold
        // other users of the session too.
        QCOMPARE(
            EmployeeAccounts(deleted->GetContacts()), QStringList { QStringLiteral("u-carol") });
        QCOMPARE(batch.count(), 1);
        // The single batch carries the whole book, and no contact is announced on its own as well.
        QCOMPARE(batch.at(0).at(0).value<IContactList>().size(), current->GetContactsCount());
        QCOMPARE(single.count(), 0);
        // A list that joins in one slice is in at once: it never loads.
        QVERIFY(!current->IsLoading());
        QCOMPARE(loads.count(), 0);

        const IContactPtr bob = EmployeeByAccount(current, QStringLiteral("u-bob"));
        QCOMPARE(current->GetContact(bob->GetId()), bob);
        // Membership follows the chat list alone, so adding, removing and creating contacts are
        // refused.
        QVERIFY(!current->AddContact(bob));
        QVERIFY(!current->RemoveContact(bob));
        QVERIFY(!current->CreateContact());
        // Even Bob's own mobile number brings nothing: this book does not answer look-ups.
        QVERIFY(current->RequestContacts(QStringLiteral("+79160000002"), QString()).isEmpty());

        const IContactPtr carol = deleted->GetContacts().constFirst();
        QVERIFY(carol->IsDeleted());
        // The name carries a marker, so a deleted employee can be told apart wherever the name is
        // shown.
        QVERIFY(carol->GetName().endsWith(QStringLiteral(" (удалён)")));
        QVERIFY(!carol->IsChatAvailable());
    }

    void employeeAnswersFromItsUser()
    {
        const IAddressBookPtr book = EmployeeAddressBook::Create(false);
        BindEmployees(book, m_chat.session);
        const IContactPtr bob = EmployeeByAccount(book, QStringLiteral("u-bob"));
        QVERIFY(bob);
        QCOMPARE(bob->GetType(), int(EmployeeContact));
        QCOMPARE(bob->GetName(), QStringLiteral("Bob Baker"));
        const auto phones = bob->GetPhoneNumbers();
        // The internal number comes from the stock record, the mobile one from EmployeeBob().
        QCOMPARE(phones.size(), 2);
        QCOMPARE(phones.at(0)->GetType(), 7); // the internal number comes first
        QCOMPARE(phones.at(0)->GetNumber(), QStringLiteral("102"));
        QCOMPARE(phones.at(1)->GetNumber(), QStringLiteral("+79160000002"));
        QVERIFY(bob->IsChatAvailable());
        QCOMPARE(bob->GetStatus(), int(Online));

        QSignalSpy updated(bob.data(), &IContact::contactUpdated);
        QVERIFY(bob->SetFavorite(false)); // already so: nothing sent, nothing announced
        QCOMPARE(updated.count(), 0);
        QVERIFY(bob->SetFavorite(true));
        // The call returns before the flag is sure to have changed, so the new value is waited
        // for.
        QTRY_VERIFY(bob->IsFavorite());
        QVERIFY(updated.count() > 0);
    }

    // What a card lacks is remembered as lacking (a sort asks for it per comparison) until
    // the card changes.
    void missingNumbersFollowTheCard()
    {
        const IAddressBookPtr book = EmployeeAddressBook::Create(false);
        BindEmployees(book, m_chat.session);
        const IContactPtr bob = EmployeeByAccount(book, QStringLiteral("u-bob"));
        QVERIFY(bob);
        // These two reads matter: they make the contact remember that it has no such numbers, so
        // the checks after the update show that the memory is dropped with the card's change.
        QVERIFY(bob->GetSipIds().isEmpty());
        QVERIFY(bob->GetExtraNumbers().isEmpty());
        // Starts from the same record, so SIP ids and lines are all that differs.
        auto changed = EmployeeBob();
        changed.sipIds = QStringList { QStringLiteral("sip:bob@sip.invalid") };
        changed.lines = { chat::LineInfo {
            1, QStringLiteral("74950000002"), QStringLiteral("tel") } };
        QSignalSpy updated(bob.data(), &IContact::contactUpdated);
        m_chat.service.UpdateUser(changed);
        QTRY_VERIFY(updated.count() > 0);
        const auto sipIds = bob->GetSipIds();
        QCOMPARE(sipIds.size(), 1);
        QCOMPARE(sipIds.constFirst()->GetNumber(), QStringLiteral("bob@sip.invalid"));
        QCOMPARE(bob->GetExtraNumbers().size(), 1);
    }

    // A contact made without a user must still answer every question put here with a neutral
    // value.
    void employeeWithoutUser()
    {
        const IContactPtr nobody = Employee::Create({});
        QVERIFY(!nobody->IsChatAvailable());
        QVERIFY(!nobody->IsFavorite());
        QVERIFY(!nobody->IsDeleted());
        QVERIFY(nobody->GetPhoneNumbers().isEmpty());
        QCOMPARE(nobody->GetStatus(), int(NoPresence));
        QSignalSpy updated(nobody.data(), &IContact::contactUpdated);
        // There is no user to mark, so true is refused, while false is already the case and
        // succeeds without a notice.
        QVERIFY(!nobody->SetFavorite(true));
        QVERIFY(nobody->SetFavorite(false));
        QCOMPARE(updated.count(), 0);
    }

    void booksFollowTheChatList()
    {
        const IAddressBookPtr current = EmployeeAddressBook::Create(false);
        const IAddressBookPtr deleted = EmployeeAddressBook::Create(true);
        BindEmployees(current, m_chat.session);
        BindEmployees(deleted, m_chat.session);
        // Later counts are taken relative to this one, so the test does not depend on how many
        // users the session starts with.
        const int before = current->GetContactsCount();
        QSignalSpy added(current.data(), &IAddressBook::contactAdded);
        QSignalSpy removed(current.data(), &IAddressBook::contactRemoved);
        QSignalSpy updated(current.data(), &IAddressBook::contactUpdated);

        m_chat.service.AddUser(EmployeeDave());
        QTRY_COMPARE(added.count(), 1);
        QCOMPARE(current->GetContactsCount(), before + 1);
        QCOMPARE(added.at(0).at(0).value<IContactPtr>()->GetAccount(), QStringLiteral("u-dave"));
        QCOMPARE(deleted->GetContactsCount(), 1); // a current user is not a deleted one

        // A user announced twice is held once.
        const auto list = m_chat.session->GetContactList();
        {
            kstest::CapturingLogger log;
            // Sent by hand in the list's name. Both books hear it, but Dave belongs to the current
            // one alone, hence a single warning.
            emit list->userAdded(list->FindUser(QStringLiteral("u-dave")));
            const auto warned =
                log.find(QStringLiteral("Contact is already in addressbook u-dave"));
            QCOMPARE(warned.size(), 1);
            QCOMPARE(warned.first().level, int(common::logger::Warning));
            QCOMPARE(warned.first().category, QStringLiteral("libks.addressbook"));
        }
        QCOMPARE(current->GetContactsCount(), before + 1);

        auto dave = EmployeeDave();
        dave.jobTitle = QStringLiteral("Engineer");
        m_chat.service.UpdateUser(dave);
        QTRY_VERIFY(!updated.isEmpty());
        // The last notice is read, as earlier ones may have come before the new job title.
        QCOMPARE(
            updated.last().at(0).value<IContactPtr>()->GetJobTitle(), QStringLiteral("Engineer"));

        // Leaving the company: marked deleted, then removed from the list.
        dave.deleted = true;
        m_chat.service.UpdateUser(dave);
        // The mark has to arrive before the user is removed: the deleted book takes Dave in by it,
        // and he can still be found in the list at this point.
        QTRY_VERIFY(list->FindUser(QStringLiteral("u-dave"))->IsDeleted());
        m_chat.service.RemoveUser(QStringLiteral("u-dave"));
        QTRY_COMPARE(removed.count(), 1);
        QCOMPARE(current->GetContactsCount(), before);
        QVERIFY(!EmployeeByAccount(current, QStringLiteral("u-dave")));
        // Dave has moved from one book to the other: gone from the current one, held by the
        // deleted one beside Carol.
        QCOMPARE(EmployeeAccounts(deleted->GetContacts()),
            QStringList({ QStringLiteral("u-carol"), QStringLiteral("u-dave") }));
    }

    void rebuildIsOneRemovalAndOneAdditionBatch()
    {
        const IAddressBookPtr book = EmployeeAddressBook::Create(false);
        auto *employees = BindEmployees(book, m_chat.session);
        // Holding the old contacts keeps them alive through the rebuild. The comparison of
        // pointers below relies on that, since a freed object's address could be used again.
        const IContactList previous = book->GetContacts();
        QSignalSpy batchAdded(book.data(), &IAddressBook::contactsAdded);
        QSignalSpy batchRemoved(book.data(), &IAddressBook::contactsRemoved);
        QSignalSpy added(book.data(), &IAddressBook::contactAdded);
        QSignalSpy removed(book.data(), &IAddressBook::contactRemoved);

        // The list itself has not changed, but this signal makes the book build all its contacts
        // anew, before emit returns.
        emit m_chat.session->GetContactList()->usersChanged();
        QCOMPARE(batchRemoved.count(), 1);
        // The removal batch names the old contacts in the order in which the book held them.
        QCOMPARE(batchRemoved.at(0).at(0).value<IContactList>(), previous);
        QCOMPARE(batchAdded.count(), 1);
        QCOMPARE(book->GetContactsCount(), previous.size());
        QVERIFY(book->GetContacts().constFirst() != previous.constFirst()); // new contacts
        QCOMPARE(added.count() + removed.count(), 0);

        // Unbound: the book keeps its contacts and no longer follows the list.
        employees->SetChatContactsList({});
        QCOMPARE(book->GetContactsCount(), previous.size());
        emit m_chat.session->GetContactList()->usersChanged();
        // Still the one batch from the rebuild above, since the signal no longer reaches the book.
        QCOMPARE(batchAdded.count(), 1);
    }

    // A long list is joined over several turns of the event loop and ends as the list is;
    // a user removed before its turn never joins.
    void longListJoinsInSlices()
    {
        // Must be more than one slice holds, or the book would be full when BindEmployees returns
        // and the checks below would fail.
        constexpr int kCount = 600;
        for (int i = 0; i < kCount; ++i) {
            // The number is padded to four digits, so 7 becomes "E0007" and names sort in number
            // order. User ids start at 100, clear of Carol's 3 and Dave's 4.
            m_chat.service.AddUser(kschattest::MakeUser(QStringLiteral("u-%1").arg(i), 100 + i,
                QStringLiteral("E%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Long")));
        }
        const auto list = m_chat.session->GetContactList();
        // The two extra are the current users already there from init(); Carol is deleted and not
        // counted.
        QTRY_COMPARE(list->GetUsers(false).size(), kCount + 2);

        const IAddressBookPtr book = EmployeeAddressBook::Create(false);
        // The union the pages list says it loads for as long as its employee book does.
        const IAddressBookPtr full(new AddressBookSyncableDecorator(
            IAddressBookPtr(new ComplexAddressBook({ book, EmployeeAddressBook::Create(true) }))));
        QSignalSpy added(book.data(), &IAddressBook::contactsAdded);
        QSignalSpy loading(book.data(), &IAddressBook::loadingChanged);
        QSignalSpy fullLoading(full.data(), &IAddressBook::loadingChanged);
        BindEmployees(book, m_chat.session);
        QVERIFY(book->GetContactsCount() > 0);
        QVERIFY(book->GetContactsCount() < kCount); // back to the loop before the end
        QVERIFY(book->IsLoading());
        // One notice for the start of the load; the one for its end brings the count to two below.
        QCOMPARE(loading.count(), 1);
        QVERIFY(full->IsLoading());
        // The end of the list has not been reached by the first slice, so this user is removed
        // while still waiting to join.
        const QString last = list->GetUsers(false).constLast()->GetAccount();
        m_chat.service.RemoveUser(last);

        // 600 added users and two from init(), less the one removed, make 601.
        QTRY_COMPARE(book->GetContactsCount(), kCount + 1);
        // More than one batch shows that the contacts came in slices.
        QVERIFY(added.count() > 1);
        QVERIFY(!book->IsLoading());
        QCOMPARE(loading.count(), 2);
        // The union ends its load once it has announced the last of the employees.
        QTRY_VERIFY(!full->IsLoading());
        // The union too announces its load twice, at the start and at the end, not once per slice.
        QCOMPARE(fullLoading.count(), 2);
        QCOMPARE(full->GetContactsCount(), kCount + 1);
        QStringList expected;
        for (const auto &user : list->GetUsers(false))
            expected << user->GetAccount();
        QStringList members;
        for (const auto &member : book->GetContacts())
            members << member->GetAccount();
        // Neither side is sorted, so this also checks that the slices kept the order of the list.
        QCOMPARE(members, expected);
        QVERIFY(!EmployeeByAccount(book, last));
    }

    // A restart shows the stored employees first, then the service's, which update the same
    // users in place before the book swaps them: no word about the contacts it lets go, even
    // when the service now gives a user another id.
    void restartReplacesStoredEmployeesQuietly()
    {
        const QString folder = m_chat.home.path() + QStringLiteral("/restart");
        // This session is a temporary that is not kept: its sign-in is there to leave stored
        // employees in the folder for the next session.
        QVERIFY(kschattest::LogIn(kschattest::MakeSession(folder), kschattest::Alice()));
        auto bob = EmployeeBob();
        // The service now knows Bob under another id than the one stored, while his account stays
        // u-bob.
        bob.userId = 20;
        m_chat.service.UpdateUser(bob);

        // Opened on the same folder but not yet signed in, so the users found below can only come
        // from the store.
        const auto session = kschattest::MakeSession(folder);
        const auto list = session->GetContactList();
        QTRY_VERIFY(list->FindUser(QStringLiteral("u-bob"))); // the store was read
        const IAddressBookPtr current = EmployeeAddressBook::Create(false);
        const IAddressBookPtr deleted = EmployeeAddressBook::Create(true);
        BindEmployees(current, session);
        BindEmployees(deleted, session);
        // Keeps the contacts built from the store, to compare them with those the book lets go
        // after sign-in.
        const IContactList stored = current->GetContacts();
        QVERIFY(!stored.isEmpty());

        // Capturing starts after the books were filled from the store, so the records checked at
        // the end belong to the sign-in and the swap.
        kstest::CapturingLogger log;
        QSignalSpy replaced(current.data(), &IAddressBook::contactsRemoved);
        QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
        QTRY_VERIFY(!replaced.isEmpty());
        // The first removal batch is exactly the stored contacts, in one go.
        QCOMPARE(replaced.first().first().value<IContactList>(), stored);
        // The same people are back after the swap, Bob included in spite of his new id.
        QCOMPARE(EmployeeAccounts(current->GetContacts()), EmployeeAccounts(stored));
        QCOMPARE(
            EmployeeAccounts(deleted->GetContacts()), QStringList { QStringLiteral("u-carol") });
        // Anything logged at warning level or above fails the test and prints the text of the
        // record.
        for (const auto &record : log.records())
            QVERIFY2(record.level < int(common::logger::Warning), qPrintable(record.text));
    }

private:
    // One object serves all the tests: init() starts it afresh and cleanup() drops its session.
    SignedInSession m_chat;
};

QTEST_MAIN(EmployeesTest)
#include "tst_employees.moc"
