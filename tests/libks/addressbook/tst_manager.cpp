#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "common/tools/aes.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontextmanager.h"
#include "libks/addressbook/ks1addressbookimporter.h"
#include "libks/addressbook/ks2addressbookimporter.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/addressbook/personaladdressbook.h"
#include "libks/logintesting.h"

using namespace ks::addressbook;
using ks::login::Login;
using logintesting::World;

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
        const auto call = manager.GetContactContextManager()->CreateContext(
            common::contact::CreateInstance(QStringLiteral("555"), QString()), QStringLiteral("c"));
        QVERIFY(call && !call->HasContact());
        QCOMPARE(manager.GetAddressBook(anna), before);
        QVERIFY(!manager.GetAddressBook(Contact::Create()));
        QVERIFY(!manager.GetAddressBook({}));

        login->logout(true);
        QTRY_VERIFY(cleared.count() >= 1);
        QVERIFY(!manager.IsInitialized());
        const IAddressBookPtr after = manager.GetPersonalAddressBook();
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
        carol.deleted = true;
        world.chat.AddUser(carol);
        world.chat.AddContact(QStringLiteral("u-1001"),
            QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Anna") } });
        Login *login = world.start();
        QVERIFY(login);
        AddressBookManager manager(login);
        const IAddressBookPtr employees = manager.GetEmployeeAddressBook();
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
        const IAddressBookPtr both = manager.GetPersonalAndEmployeesAddressBook();
        QTRY_VERIFY(titles(both).contains(QStringLiteral("Bob Baker")));
        QVERIFY(!both->GetContacts().contains(profile));
        QVERIFY(!titles(both).contains(QStringLiteral("Carol Cole (удалён)")));

        // The look-up book asks the directory about numbers no book knows.
        const QString shop = QStringLiteral("74951112233");
        world.chat.SetYellowPage(
            shop, QJsonObject { { QStringLiteral("name"), QStringLiteral("Shop") } });
        manager.GetLookupAddressBook()->RequestContacts(shop, QString());
        QTRY_VERIFY(manager.GetYellowPagesAddressBook()->GetContact(shop));

        QSignalSpy cleared(&manager, &AddressBookManager::cleared);
        login->logout(true);
        QTRY_VERIFY(cleared.count() >= 1);
        QVERIFY(!manager.GetProfileContact());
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
        storeFile.close();
        QFile first(data + QStringLiteral("/tmp/{BD384BF5-6A50-4686-A46D-561EC0B3E488}_.xml"));
        QVERIFY(first.open(QIODevice::WriteOnly));
        first.write("<book><contact><info name0=\"Вера\"/></contact></book>");
        first.close();

        Login *login = world.start();
        QVERIFY(login);
        AddressBookManager manager(login);
        manager.SetImportFolders(data, cache);
        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QTRY_COMPARE_WITH_TIMEOUT(manager.GetPersonalAddressBook()->GetContactsCount(), 3, 20000);
        QTRY_VERIFY(!QFile::exists(storeFile.fileName()));
        QVERIFY(!QDir(data + QStringLiteral("/tmp")).exists());

        // Signed in again: nothing is left to import.
        QSignalSpy cleared(&manager, &AddressBookManager::cleared);
        login->logout(true);
        QTRY_VERIFY(cleared.count() >= 1);
        QVERIFY(world.waitFor(Login::State::kUnregistered));
        login->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
        QVERIFY(world.waitFor(Login::State::kRegistered));
        QTRY_COMPARE(manager.GetPersonalAddressBook()->GetContactsCount(), 3);
        QCOMPARE(world.chat.Contacts(QStringLiteral("u-1001")).size(), 3);
    }

    void limitMessage()
    {
        AddressBookManager manager(nullptr);
        QSignalSpy notice(&manager, &AddressBookManager::errorNotice);
        manager.ShowTooMuchContactsMessage();
        QCOMPARE(notice.count(), 1);
        QVERIFY(notice.at(0).at(0).toString().contains(QStringLiteral("10000")));
    }
};

QTEST_MAIN(ManagerTest)
#include "tst_manager.moc"
