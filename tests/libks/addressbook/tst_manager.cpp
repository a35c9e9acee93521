/*
 * Checks how AddressBookManager ties its books to the signed-in user. Each sign-in test fills a
 * simulated server, starts the login, creates the manager and only then signs in, because books
 * are bound on authorization. Server data arrives asynchronously, so contents are awaited with
 * retrying checks, while pointer identity can be compared at once. Sign-out replaces the books,
 * which makes pointers taken earlier stale. Other tests follow the merged books, the import of
 * earlier stores, presence subscriptions and call contexts through the same cycle, and two need no
 * login at all.
 */
#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "common/tools/aes.h"
#include "fakeaccount.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontextmanager.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/icallpresencemonitor.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "libks/addressbook/ks1addressbookimporter.h"
#include "libks/addressbook/ks2addressbookimporter.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/addressbook/personaladdressbook.h"
#include "libks/logintesting.h"
#include "phone/call/icall.h"
#include "phone/iphone.h"

using namespace ks::addressbook;
using ks::login::Login;
using logintesting::World;

namespace {

// Reduces a book to its titles, so tests can look for a contact by name without relying on its
// position or on how many others the server supplies.
QStringList Titles(const IAddressBookPtr &book)
{
    QStringList titles;
    for (const auto &contact : book->GetContacts())
        titles << contact->GetTitle();
    return titles;
}

// Names the expected book in a data table. The values travel through the int column "book" and are
// cast back in BookOf, because the books themselves belong to a manager that doesn't exist yet
// when the rows are built.
enum class Owner { None, Personal, Employees, Rooms, Profile, Pages, Directory };

// Owner::None falls to the default and yields a null book, which is also what the manager returns
// for a contact that belongs to none of its books.
IAddressBookPtr BookOf(AddressBookManager &manager, int book)
{
    switch (Owner(book)) {
    case Owner::Personal:
        return manager.GetPersonalAddressBook();
    case Owner::Employees:
        return manager.GetEmployeeAddressBook();
    case Owner::Rooms:
        return manager.GetConferenceRoomAddressBook();
    case Owner::Profile:
        return manager.GetProfileAddressBook();
    case Owner::Pages:
        return manager.GetYellowPagesAddressBook();
    case Owner::Directory:
        return manager.GetExternalAddressBook();
    default:
        return {};
    }
}

} // namespace

class ManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void bindsOnSignInAndReleasesOnSignOut()
    {
        World world;
        world.chat.AddContact(QStringLiteral("u-1001"),
            QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Anna") } });
        Login *login = world.start();
        QVERIFY(login);
        AddressBookManager manager(login);
        // Taken before sign-in on purpose. Binding fills this same object instead of replacing it,
        // so code that fetched the book early sees the contacts appear.
        const IAddressBookPtr before = manager.GetPersonalAddressBook();
        QCOMPARE(manager.GetPersonalAddressBook(), before);
        QCOMPARE(before->GetContactsCount(), 0); // unbound until sign-in

        QSignalSpy initialized(&manager, &AddressBookManager::initialized);
        QSignalSpy cleared(&manager, &AddressBookManager::cleared);
        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QCOMPARE(initialized.count(), 1); // authorized, then registered: bound once
        QVERIFY(manager.IsInitialized());
        QTRY_COMPARE(before->GetContactsCount(), 1);
        // The full book also holds the employees and the user's own profile.
        QTRY_COMPARE(manager.GetFullAddressBook()->GetContactsCount(),
            1 + manager.GetEmployeeAddressBook()->GetContactsCount() +
                manager.GetDeletedEmployeeAddressBook()->GetContactsCount() + 1);
        const IContactPtr anna = before->GetContacts().constFirst();
        // A number that no book knows still gets a context, just one without a contact, so callers
        // have to test HasContact() and not merely the pointer.
        const auto call = manager.GetContactContextManager()->CreateContext(
            common::contact::CreateInstance(QStringLiteral("555"), QString()), QStringLiteral("c"));
        QVERIFY(call && !call->HasContact());
        QCOMPARE(manager.GetAddressBook(anna), before);
        // A contact made outside the books and a null pointer both give a null book rather than an
        // error.
        QVERIFY(!manager.GetAddressBook(Contact::Create()));
        QVERIFY(!manager.GetAddressBook({}));

        login->logout(true);
        QTRY_VERIFY(cleared.count() >= 1);
        QVERIFY(!manager.IsInitialized());
        const IAddressBookPtr after = manager.GetPersonalAddressBook();
        // A new, empty book takes the place of the bound one. Whoever keeps the old pointer after
        // cleared holds the previous user's book, so it must be fetched again.
        QVERIFY(after != before);
        QCOMPARE(after->GetContactsCount(), 0);
    }

    void bindsTheServerBooksAndMergesThem()
    {
        World world;
        world.chat.AddUser(kschattest::MakeUser(
            QStringLiteral("u-bob"), 2, QStringLiteral("Bob"), QStringLiteral("Baker")));
        auto carol = kschattest::MakeUser(
            QStringLiteral("u-carol"), 3, QStringLiteral("Carol"), QStringLiteral("Cole"));
        // The flag has to be set before AddUser, as the record decides in which employee book
        // Carol appears.
        carol.deleted = true;
        world.chat.AddUser(carol);
        world.chat.AddContact(QStringLiteral("u-1001"),
            QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Anna") } });
        Login *login = world.start();
        QVERIFY(login);
        AddressBookManager manager(login);
        const IAddressBookPtr employees = manager.GetEmployeeAddressBook();
        // There is no profile contact until somebody is signed in, so callers must expect null
        // here.
        QVERIFY(!manager.GetProfileContact());

        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        const IContactPtr profile = manager.GetProfileContact();
        QVERIFY(profile);
        QCOMPARE(profile->GetName(), QStringLiteral("Demo User"));
        QCOMPARE(manager.GetAddressBook(profile), manager.GetProfileAddressBook());
        QCOMPARE(manager.GetYellowPagesAddressBook(), manager.GetYellowPagesAddressBook());

        const auto titles = [](const IAddressBookPtr &book) {
            QStringList titles;
            for (const auto &contact : book->GetContacts())
                titles << contact->GetTitle();
            return titles;
        };
        // Bob is awaited first because employees load after registration. Once he is there,
        // Carol's absence from this book and her presence in the deleted one are read without
        // waiting.
        QTRY_VERIFY(titles(employees).contains(QStringLiteral("Bob Baker")));
        QVERIFY(!titles(employees).contains(QStringLiteral("Carol Cole (удалён)")));
        const IContactPtr carolContact =
            manager.GetDeletedEmployeeAddressBook()->GetContacts().constFirst();
        QCOMPARE(manager.GetAddressBook(carolContact), manager.GetDeletedEmployeeAddressBook());

        const IAddressBookPtr full = manager.GetFullAddressBook();
        QTRY_VERIFY(titles(full).contains(QStringLiteral("Anna")));
        QTRY_VERIFY(titles(full).contains(QStringLiteral("Bob Baker")));
        QTRY_VERIFY(titles(full).contains(QStringLiteral("Carol Cole (удалён)")));
        QTRY_VERIFY(titles(full).contains(QStringLiteral("Demo User")));
        // This merged book is narrower than the full one: the user's own profile and deleted
        // employees are left out, though both appear in the full book.
        const IAddressBookPtr both = manager.GetPersonalAndEmployeesAddressBook();
        QTRY_VERIFY(titles(both).contains(QStringLiteral("Bob Baker")));
        QVERIFY(!both->GetContacts().contains(profile));
        QVERIFY(!titles(both).contains(QStringLiteral("Carol Cole (удалён)")));

        // The look-up book asks the directory about numbers no book knows.
        const QString shop = QStringLiteral("74951112233");
        world.chat.SetYellowPage(
            shop, QJsonObject { { QStringLiteral("name"), QStringLiteral("Shop") } });
        // The answer comes later and lands in the yellow pages book, keyed by the number asked
        // for. The server entry must therefore be in place before the request.
        manager.GetLookupAddressBook()->RequestContacts(shop, QString());
        QTRY_VERIFY(manager.GetYellowPagesAddressBook()->GetContact(shop));

        QSignalSpy cleared(&manager, &AddressBookManager::cleared);
        login->logout(true);
        QTRY_VERIFY(cleared.count() >= 1);
        QVERIFY(!manager.GetProfileContact());
        // The check covers both identity and content: the employee book is a different object, and
        // the replacements hold nothing of the signed-out user.
        QVERIFY(manager.GetEmployeeAddressBook() != employees);
        QCOMPARE(manager.GetEmployeeAddressBook()->GetContactsCount(), 0);
        QCOMPARE(manager.GetYellowPagesAddressBook()->GetContactsCount(), 0);
        QCOMPARE(manager.GetFullAddressBook()->GetContactsCount(), 0);
    }

    void registrationImportsTheEarlierBooksOnce()
    {
        World world;
        const QTemporaryDir folders;
        const QString data = folders.path() + QStringLiteral("/data");
        const QString cache = folders.path() + QStringLiteral("/cache");
        // This must be the identity the account signs in with. The contacts folder and the store
        // key are both derived from it, so another value would leave the store unfound or
        // undecipherable.
        const QString sipId = QStringLiteral("1001@pbx.kavro.net");
        const QString contacts = KS2AddressBookImporter::ContactsFolder(cache, sipId);
        QVERIFY(QDir().mkpath(contacts));
        QVERIFY(QDir().mkpath(data + QStringLiteral("/tmp")));
        QByteArray store;
        tools::cipher::AES::encrypt(MakeStoreKey(sipId),
            "<AddressBook><Contact id=\"a\"><FullName>Анна</FullName></Contact>"
            "<Contact id=\"b\"><FullName>Борис</FullName></Contact></AddressBook>",
            store);
        QFile storeFile(KS2AddressBookImporter::StorePath(contacts));
        QVERIFY(storeFile.open(QIODevice::WriteOnly) && storeFile.write(store) == store.size());
        // Both source files are closed before the import starts, so their content is on disk and
        // nothing here holds them open when they are deleted.
        storeFile.close();
        QFile first(data + QStringLiteral("/tmp/{BD384BF5-6A50-4686-A46D-561EC0B3E488}_.xml"));
        QVERIFY(first.open(QIODevice::WriteOnly));
        first.write("<book><contact><info name0=\"Вера\"/></contact></book>");
        first.close();

        Login *login = world.start();
        QVERIFY(login);
        AddressBookManager manager(login);
        // Must come before signing in, because registration starts the import and looks in these
        // folders.
        manager.SetImportFolders(data, cache);
        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        // Two contacts come from the enciphered store and one from the plain file, so 3 shows that
        // both importers ran. The long limit allows for uploading them to the server one after
        // another.
        QTRY_COMPARE_WITH_TIMEOUT(manager.GetPersonalAddressBook()->GetContactsCount(), 3, 20000);
        QTRY_VERIFY(!QFile::exists(storeFile.fileName()));
        QVERIFY(!QDir(data + QStringLiteral("/tmp")).exists());

        // Signed in again: nothing is left to import.
        QSignalSpy cleared(&manager, &AddressBookManager::cleared);
        login->logout(true);
        QTRY_VERIFY(cleared.count() >= 1);
        // Waits until the first sign-out is complete, so the second login starts from a settled
        // state.
        QVERIFY(world.waitFor(Login::State::kUnregistered));
        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QTRY_COMPARE(manager.GetPersonalAddressBook()->GetContactsCount(), 3);
        // The book alone could hide duplicates made on the server, so the server's own list is
        // counted too: still 3 after the second sign-in.
        QCOMPARE(world.chat.Contacts(QStringLiteral("u-1001")).size(), 3);
    }

    void bookOfEachContactKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("book");
        QTest::newRow("personal") << 0 << int(Owner::Personal);
        // Contacts of the earlier store have a type of their own but no book here, as they exist
        // just while being imported.
        QTest::newRow("earlier personal") << 1 << int(Owner::None);
        QTest::newRow("employee") << 2 << int(Owner::Employees);
        QTest::newRow("room") << 3 << int(Owner::Rooms);
        QTest::newRow("profile") << 4 << int(Owner::Profile);
        QTest::newRow("yellow pages") << 5 << int(Owner::Pages);
        QTest::newRow("anonymous") << 6 << int(Owner::None);
        QTest::newRow("directory") << 8 << int(Owner::Directory);
        QTest::newRow("plain") << 12 << int(Owner::None);
    }

    void bookOfEachContactKind()
    {
        QFETCH(int, kind);
        QFETCH(int, book);
        // A null login is accepted and gives unbound books, which is enough because this look-up
        // needs no user.
        AddressBookManager manager(nullptr);
        const IContactPtr contact = Contact::Create();
        // The contact is in none of the books. The manager picks the book from the type alone, so
        // a non-null answer doesn't prove that the book contains the contact.
        contact->SetType(kind);
        QCOMPARE(manager.GetAddressBook(contact), BookOf(manager, book));
    }

    void bindsRoomsDirectoryAndPresence()
    {
        abtest::FakeAccount account; // outlives the manager, which unsubscribes at the end
        World world;
        auto bob = kschattest::MakeUser(
            QStringLiteral("u-bob"), 2, QStringLiteral("Bob"), QStringLiteral("Baker"));
        bob.sipIds = QStringList { QStringLiteral("bob@pbx.kavro.net") };
        world.chat.AddUser(bob);
        ks::chat::test::RoomRecord room;
        room.account = QStringLiteral("r-1");
        room.name = QStringLiteral("Big room");
        room.number = QStringLiteral("7001");
        world.chat.AddRoom(room);
        world.chat.AddContact(QStringLiteral("u-1001"),
            QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Vera") },
                { QStringLiteral("sipIds"), QJsonArray { QStringLiteral("vera@example.org") } } });
        world.chat.SetPermissions(QStringLiteral("u-1001"),
            { QStringLiteral("addressbook_can_create"), QStringLiteral("fax_can_create") }, false);
        world.chat.SetFeatures(QStringLiteral("u-1001"), { { 8, true } });
        auto me = logintesting::ChatAccount(
            QStringLiteral("1001@pbx.kavro.net"), QStringLiteral("sip-secret-1001"));
        // The line number is on the user record but in no SIP identity, so the search for
        // "sip:74950000005" further down can succeed only through the profile's own numbers.
        me.user.lines = { { 5, QStringLiteral("74950000005"), QStringLiteral("tel") } };
        world.chat.AddAccount(me);
        Login *login = world.start();
        QVERIFY(login);
        AddressBookManager manager(login);
        // The account is passed as a callable and captured by reference, so it is fetched when
        // needed and must outlive the manager.
        manager.SetCallPresenceSources([&account] { return &account; }, [] { return true; });
        const auto monitor = manager.GetCallPresenceMonitor();
        QCOMPARE(manager.GetCallPresenceMonitor(), monitor);
        const auto directory = manager.GetExternalAddressBook();
        const IAddressBookPtr rooms = manager.GetConferenceRoomAddressBook();
        const IAddressBookPtr phoneBook = manager.GetExternalPhoneBook(); // made before sign-in
        // Before sign-in no rights are known, and the directory denies viewing by default.
        QVERIFY(!directory->CanView());
        const QString shop = QStringLiteral("+74957654321");
        world.chat.SetDirectoryContacts(shop,
            QJsonArray { QJsonObject { { QStringLiteral("contact_id"), QStringLiteral("d1") },
                { QStringLiteral("name"), QStringLiteral("Ромашка") } } });

        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        // Rooms in both merged books; the directory bound with the user's rights.
        QTRY_VERIFY(Titles(rooms).contains(QStringLiteral("Big room")));
        // A room reached through its own book is also attributed to that book, although the two
        // merged books show the same contact.
        QCOMPARE(manager.GetAddressBook(rooms->GetContacts().constFirst()), rooms);
        QTRY_VERIFY(Titles(manager.GetLookupAddressBook()).contains(QStringLiteral("Big room")));
        QTRY_VERIFY(Titles(manager.GetFullAddressBook()).contains(QStringLiteral("Big room")));
        QCOMPARE(manager.GetExternalAddressBook(), directory);
        // The rights set above include creating but not deleting. Creating is enough to view and
        // edit, while deleting stays refused until its own permission arrives.
        QVERIFY(directory->CanView() && directory->CanEdit() && !directory->CanDelete());
        // Numbers no book knows are looked up in the directory.
        QVERIFY(manager.GetLookupAddressBook()->RequestContacts(shop, QString()).isEmpty());
        // The request returned an empty list because the directory answers later. The result then
        // shows up in a phone book fetched before sign-in, so that object too is bound in place.
        QTRY_VERIFY_WITH_TIMEOUT(Titles(phoneBook).contains(QStringLiteral("Ромашка")), 10000);
        QTRY_VERIFY(Titles(manager.GetLookupAddressBook()).contains(QStringLiteral("Ромашка")));
        // The phone book is a view: its contacts belong to the directory, and that is the book the
        // manager names.
        QCOMPARE(manager.GetAddressBook(phoneBook->GetContacts().constFirst()), directory);
        // New rights reach the directory at once.
        world.chat.SetPermissions(QStringLiteral("u-1001"),
            { QStringLiteral("addressbook_can_create"), QStringLiteral("fax_can_create"),
                QStringLiteral("addressbook_can_delete") },
            false);
        QTRY_VERIFY(directory->CanDelete());

        // A chat employee, and the user's own profile.
        QTRY_VERIFY(Titles(manager.GetEmployeeAddressBook()).contains(QStringLiteral("Bob Baker")));
        IContactPtr bobContact;
        // Searches by title because the employee book may hold other people, and the order isn't
        // something to rely on.
        for (const auto &contact : manager.GetEmployeeAddressBook()->GetContacts()) {
            if (contact->GetTitle() == QStringLiteral("Bob Baker"))
                bobContact = contact;
        }
        QVERIFY(bobContact);
        QVERIFY(IsChatEmployee(bobContact));
        QCOMPARE(GetOwnProfileContact(&manager), manager.GetProfileContact());
        QVERIFY(GetOwnProfileContact(&manager));

        // Numbers as contacts: a known one, an unknown phone, an unknown SIP address, and the
        // user's own line, which only the profile's own numbers find.
        const IContactList found = FindContactsByNumber(
            { QStringLiteral("bob@pbx.kavro.net"), QStringLiteral("+7 916 000-00-01"),
                QStringLiteral("sip:eve@example.org"), QStringLiteral("sip:74950000005") },
            &manager);
        QCOMPARE(found.size(), 4);
        QCOMPARE(found.at(3), manager.GetProfileContact());
        QCOMPARE(found.at(0), bobContact);
        QCOMPARE(found.at(1)->GetPhoneNumbers().size(), 1);
        QCOMPARE(found.at(1)->GetPhoneNumbers().constFirst()->GetNumber(),
            QStringLiteral("+7 916 000-00-01"));
        QCOMPARE(found.at(2)->GetSipIds().size(), 1);
        QVERIFY(found.at(2)->GetPhoneNumbers().isEmpty());

        // Faxes need an outside number, the right and the profile's feature.
        QVERIFY(IsSmsAvailable(QStringLiteral("+7 916 123-45-67"), login));
        QVERIFY(!IsSmsAvailable(QStringLiteral("101"), login));
        QVERIFY(!IsSmsAvailable(QStringLiteral("bob@example.org"), login));

        // Presence follows the favourites of the personal-and-employees book.
        QVERIFY(account.subscribed.isEmpty());
        QTRY_VERIFY(Titles(manager.GetPersonalAddressBook()).contains(QStringLiteral("Vera")));
        const IContactPtr vera = manager.GetPersonalAddressBook()->GetContacts().constFirst();
        QVERIFY(manager.GetPersonalAddressBook()->SetFavoriteContacts({ vera }));
        QTRY_VERIFY(account.subscribed.contains(QStringLiteral("vera@example.org")));

        QSignalSpy cleared(&manager, &AddressBookManager::cleared);
        login->logout(true);
        QTRY_VERIFY(cleared.count() >= 1);
        // Sign-out drops the subscriptions, so the next user doesn't inherit the watched addresses
        // of this one.
        QVERIFY(account.subscribed.isEmpty());
        QCOMPARE(manager.GetCallPresenceMonitor(), monitor); // cleared, not replaced
        QVERIFY(manager.GetConferenceRoomAddressBook() != rooms);
        QCOMPARE(manager.GetConferenceRoomAddressBook()->GetContactsCount(), 0);
        QVERIFY(manager.GetExternalAddressBook() != directory);
    }

    void callsGetAddressBookContexts()
    {
        World world;
        world.chat.AddContact(QStringLiteral("u-1001"),
            QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Anna") },
                { QStringLiteral("sipIds"),
                    QJsonArray { QStringLiteral("2002@pbx.kavro.net") } } });
        Login *login = world.start();
        QVERIFY(login);
        AddressBookManager manager(login);
        // The manager learns of calls from the phone, so it is attached before any call is made.
        manager.SetPhone(world.phone.data());
        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QTRY_COMPARE(manager.GetPersonalAddressBook()->GetContactsCount(), 1);

        QSignalSpy created(world.phone.data(), &ks::phone::IPhone::callCreated);
        world.phone->MakeCall(QStringLiteral("2002")); // dialled as the service address
        QTRY_COMPARE(created.count(), 1);
        const auto call = created.at(0).at(0).value<ks::phone::ICallPtr>();
        // The call carries a general context. The cast checks that it is the address book's kind,
        // which is the one that knows the contact.
        const auto context =
            call->GetContactContext().dynamicCast<contact::IAddressBookContactContext>();
        QVERIFY(context);
        // Dialling the short "2002" finds the contact stored with the full address, because the
        // match is made on the address the call is placed to.
        QCOMPARE(context->GetContact(), manager.GetPersonalAddressBook()->GetContacts().at(0));
        QCOMPARE(manager.GetContactContextManager()->GetContextCount(), 1);

        call->Drop();
        // The test still holds the call and its context here, so the count falls because the call
        // ended and not because the last pointer was released.
        QTRY_COMPARE(manager.GetContactContextManager()->GetContextCount(), 0);
    }

    void limitMessage()
    {
        AddressBookManager manager(nullptr);
        QSignalSpy notice(&manager, &AddressBookManager::errorNotice);
        manager.ShowTooMuchContactsMessage();
        QCOMPARE(notice.count(), 1);
        // The notice is emitted synchronously and states the limit as "10000", without a digit
        // separator; it is the same limit the import compares its totals with.
        QVERIFY(notice.at(0).at(0).toString().contains(QStringLiteral("10000")));
    }
};

QTEST_MAIN(ManagerTest)
#include "tst_manager.moc"
