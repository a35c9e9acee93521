#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontextmanager.h"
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
        QTRY_COMPARE(manager.GetFullAddressBook()->GetContactsCount(), 1);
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
