/*
 * Drives a CallPresenceMonitor with a fake account and a fake address book and checks which SIP
 * addresses it subscribes to and when it reports a contact online. The first test is one long
 * sequence: the account's sets and the enabled flag change between checks, so its steps depend on
 * their order. The second makes the basic calls with an account getter that returns null.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "fakeaccount.h"
#include "fakebook.h"
#include "libks/addressbook/callpresencemonitor.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"

using namespace ks::addressbook;
using abtest::FakeAccount;

namespace {

IContactPtr WithSip(const QString &sip, bool favorite = false)
{
    IContactPtr contact = Contact::Create();
    contact->AddSipId(CreateContactNumber(sip, NumberType::Sip));
    contact->SetFavorite(favorite);
    return contact;
}

} // namespace

class PresenceTest : public QObject
{
    Q_OBJECT

private slots:
    void subscribesToWatchedContacts()
    {
        FakeAccount account;
        bool enabled = true;
        // Both lambdas capture by reference, so account and enabled are declared before the
        // monitor and outlive it. Flipping enabled later shows in the next IsOnline call.
        CallPresenceMonitor monitor(
            [&account] { return &account; }, [&enabled] { return enabled; });
        const IContactPtr favorite = WithSip(QStringLiteral("fav@kavro.net"), true);
        const IContactPtr other = WithSip(QStringLiteral("other@kavro.net"));
        const IContactPtr chat = WithSip(QStringLiteral("chat@kavro.net"));
        const auto book =
            QSharedPointer<abtest::FakeBook>::create(IContactList { favorite, other });
        // Set before the chat contact reaches the monitor, so that its first subscription attempts
        // are turned down.
        account.refused.insert(QStringLiteral("chat@kavro.net"));
        monitor.SetAddressBook(book);
        QCOMPARE(account.subscribed, QSet<QString> { QStringLiteral("fav@kavro.net") });

        QSignalSpy updates(&monitor, &ICallPresenceMonitor::presenceUpdated);
        monitor.SetConversationContact(chat);
        monitor.Sync();
        QVERIFY(!account.subscribed.contains(QStringLiteral("chat@kavro.net")));
        account.refused.clear();
        monitor.Sync(); // a refused subscription is tried again
        QVERIFY(account.subscribed.contains(QStringLiteral("chat@kavro.net")));
        QCOMPARE(updates.last(), (QList<QVariant> { QStringLiteral("chat@kavro.net"), false }));

        // All three addresses are online for the account, so each false below comes from the view
        // or the switch.
        account.online = { QStringLiteral("fav@kavro.net"), QStringLiteral("chat@kavro.net"),
            QStringLiteral("other@kavro.net") };
        QVERIFY(monitor.IsOnline(favorite, ContactsView));
        QVERIFY(!monitor.IsOnline(other, ContactsView)); // not watched there
        QVERIFY(monitor.IsOnline(chat, ChatListView));
        QVERIFY(!monitor.IsOnline(chat, CallHistoryView));
        enabled = false;
        QVERIFY(!monitor.IsOnline(favorite, ContactsView));
        enabled = true;

        // An address that belongs to none of the contacts is still passed on, with status 1 turned
        // into true.
        emit account.presenceUpdated(QStringLiteral("x@kavro.net"), 1);
        QCOMPARE(updates.last(), (QList<QVariant> { QStringLiteral("x@kavro.net"), true }));

        monitor.SetConversationContact({});
        // The unsubscription may need the event loop, hence the waiting check.
        QTRY_VERIFY(!account.subscribed.contains(QStringLiteral("chat@kavro.net")));

        monitor.ClearPresence();
        QVERIFY(account.subscribed.isEmpty());
        QVERIFY(!monitor.GetAddressBookContact());
    }

    void withoutAccountNothingHappens()
    {
        CallPresenceMonitor monitor([] { return nullptr; }, [] { return true; });
        monitor.SetAddressBook(QSharedPointer<abtest::FakeBook>::create());
        // The contact is a favorite and the switch is on, which leaves the null account as the
        // reason for false.
        QVERIFY(!monitor.IsOnline(WithSip(QStringLiteral("a@kavro.net"), true), ContactsView));
        monitor.ClearPresence();
    }
};

QTEST_MAIN(PresenceTest)
#include "tst_presence.moc"
