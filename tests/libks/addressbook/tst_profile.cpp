/*
 * Runs ProfileContact and ProfileAddressBook against a signed-in chat session whose account comes
 * from ProfileOwner. The session is started before each test and dropped after it, so a test that
 * renames the user or changes presence starts from its own sign-in. The first tests read a contact
 * directly and follow the signals it sends when the service changes the user; the last one follows
 * a profile through the book.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/iprofile.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/profileaddressbook.h"
#include "libks/addressbook/profilecontact.h"
#include "signedinsession.h"

using namespace ks::addressbook;
namespace chat = ks::chat;

namespace {

chat::test::AccountRecord ProfileOwner()
{
    auto account = kschattest::Alice();
    account.user.mobile = QStringLiteral("+79161234567");
    // One id carries the "sip:" prefix and one does not; the contact is expected to show both
    // without it.
    account.user.sipIds = { QStringLiteral("sip:alice.desk@pbx.invalid"),
        QStringLiteral("alice.phone@pbx.invalid") };
    // Keys out of order, a type in the wrong case and an unknown type.
    account.user.lines = { { 5, QStringLiteral("74950000005"), QStringLiteral("tel") },
        { 2, QStringLiteral("fmc:79160000002"), QStringLiteral("fmc") },
        { 3, QStringLiteral("74950000003"), QStringLiteral("Tel") },
        { 4, QStringLiteral("sip:alice@pbx.invalid"), QStringLiteral("sip") },
        { 6, QStringLiteral("74950000006"), QStringLiteral("fax") } };
    return account;
}

QStringList LineTexts(const IContactNumberList &numbers)
{
    QStringList texts;
    for (const auto &number : numbers) {
        texts << QStringLiteral("%1/%2/%3")
                     .arg(number->GetNumber())
                     .arg(number->GetType())
                     .arg(number->IsExtraNumber() ? QStringLiteral("line") : QStringLiteral("-"));
    }
    return texts;
}

} // namespace

class ProfileTest : public QObject
{
    Q_OBJECT

private slots:
    // When this check fails, Qt Test skips the test function, so the tests can use the session
    // without checking it.
    void init() { QVERIFY(m_chat.Start(ProfileOwner())); }

    // Runs after the test function has returned, when the contacts and books it held in local
    // variables are already gone.
    void cleanup() { m_chat.session.reset(); }

    void contactReadsTheCard()
    {
        const IContactPtr contact = ProfileContact::Create(m_chat.session->GetProfile());
        QCOMPARE(contact->GetType(), int(Profile));
        QCOMPARE(contact->GetId(), QStringLiteral("1"));
        QCOMPARE(contact->GetName(), QStringLiteral("Alice Archer"));
        QCOMPARE(contact->GetTitle(), QStringLiteral("Alice Archer"));
        // Lines come out in key order: 2, 4, 5. Key 3 is left out because "Tel" is not "tel", and
        // key 6 because "fax" is unknown. The SIP line loses its "sip:" prefix, while "fmc:" stays
        // part of the number.
        QCOMPARE(LineTexts(contact->GetExtraNumbers()),
            QStringList({ QStringLiteral("fmc:79160000002/1/line"),
                QStringLiteral("alice@pbx.invalid/8/line"),
                QStringLiteral("74950000005/1/line") }));
        QCOMPARE(LineTexts(contact->GetPhoneNumbers()),
            QStringList { QStringLiteral("+79161234567/2/-") });
        QCOMPARE(LineTexts(contact->GetSipIds()),
            QStringList({ QStringLiteral("alice.desk@pbx.invalid/8/-"),
                QStringLiteral("alice.phone@pbx.invalid/8/-") }));
        QCOMPARE(contact->GetInternalNumber(), QStringLiteral("101"));
        QCOMPARE(contact->GetInternalContactNumber()->GetType(), 7);
        QCOMPARE(contact->GetEMails().constFirst()->GetNumber(),
            QStringLiteral("u-alice@example.invalid"));
        QCOMPARE(contact->GetAccount(), QStringLiteral("u-alice"));
        QCOMPARE(contact->GetStatus(), int(Online));
        QCOMPARE(contact->GetAvatarColor(), QColor(0, 204, 120, 255));
        QVERIFY(!contact->IsFavorite());
        QVERIFY(!contact->IsDeleted());
        QVERIFY(!contact->IsEditable());
        QCOMPARE(contact->GetAvatar(false).size(), QSize(200, 200));
    }

    // The contact is a read-only view of the profile. It can't be cloned, and it does not compare
    // equal even to itself.
    void contactRefusesCopiesAndKeepsItsData()
    {
        const IContactPtr contact = ProfileContact::Create(m_chat.session->GetProfile());
        QSignalSpy updated(contact.data(), &IContact::contactUpdated);
        QVERIFY(!contact->Clone());
        QVERIFY(!(*contact == *contact));
        *contact = *contact;
        // The setters report success although nothing changes, so a caller can't learn from the
        // result that the edit was dropped. The old values and the missing contactUpdated signal
        // show it.
        QVERIFY(contact->SetName(QStringLiteral("Mallory")));
        QVERIFY(
            contact->AddPhoneNumber(CreateContactNumber(QStringLiteral("1"), NumberType::Home)));
        contact->ClearSipIds();
        QCOMPARE(contact->GetName(), QStringLiteral("Alice Archer"));
        QCOMPARE(contact->GetPhoneNumbers().size(), 1);
        QCOMPARE(contact->GetSipIds().size(), 2);
        QCOMPARE(updated.count(), 0);
    }

    void cachesAreDroppedWhenTheServiceChangesTheUser()
    {
        const IContactPtr contact = ProfileContact::Create(m_chat.session->GetProfile());
        const IContactNumberPtr account = contact->GetAccountContactNumber();
        // Reading the title here fills the cache before the user changes. Without this read, the
        // later check would pass even if the cache were never dropped.
        QCOMPARE(contact->GetTitle(), QStringLiteral("Alice Archer"));
        QSignalSpy data(contact.data(), &IContact::contactDataUpdated);
        QSignalSpy updated(contact.data(), &IContact::contactUpdated);

        auto user = ProfileOwner().user;
        user.firstName = QStringLiteral("Alicia");
        user.mobile = QStringLiteral("+79160000000");
        m_chat.service.UpdateUser(user);
        // The change made in the service reaches the contact through the event loop, so the test
        // waits for the first signal. From then on the getters must already return the new values.
        QTRY_VERIFY(data.count() > 0);
        QVERIFY(updated.count() > 0);
        QCOMPARE(contact->GetTitle(), QStringLiteral("Alicia Archer"));
        QCOMPARE(
            contact->GetPhoneNumbers().constFirst()->GetNumber(), QStringLiteral("+79160000000"));
        QCOMPARE(contact->GetAccountContactNumber(), account); // kept across changes

        // A presence change has its own signal, separate from the two for changed data.
        QSignalSpy status(contact.data(), &IContact::contactStatusUpdated);
        m_chat.service.SetPresence(QStringLiteral("u-alice"), chat::StatusAway);
        QTRY_COMPARE(contact->GetStatus(), int(Away));
        QVERIFY(status.count() > 0);
    }

    void contactWithoutProfileIsEmptyAndAsksAgain()
    {
        // With a null profile every getter has to cope without the source of its data: texts and
        // lists are empty, number objects are null and the status is NoPresence.
        const IContactPtr contact = ProfileContact::Create({});
        QCOMPARE(contact->GetTitle(), QString());
        QCOMPARE(contact->GetId(), QString());
        QCOMPARE(contact->GetStatus(), int(NoPresence));
        QVERIFY(contact->GetExtraNumbers().isEmpty());
        QVERIFY(!contact->GetAccountContactNumber());
        QVERIFY(contact->IsAvatarEmpty());
        QVERIFY(!contact->GetAvatar(true).isNull()); // initials disc with no badge
    }

    void bookHoldsOneContactPerProfile()
    {
        const IAddressBookPtr book = ProfileAddressBook::Create();
        // SetProfile is called through the concrete class. The cast pointer owns nothing; book
        // keeps the object alive.
        auto *profileBook = qobject_cast<ProfileAddressBook *>(book.data());
        QCOMPARE(book->GetType(), int(ProfileBook));
        QCOMPARE(book->GetContactsCount(), 0);
        QVERIFY(book->GetContacts().isEmpty());
        QSignalSpy updated(book.data(), &IAddressBook::contactUpdated);
        QSignalSpy added(book.data(), &IAddressBook::contactAdded);

        const auto first = m_chat.session->GetProfile();
        profileBook->SetProfile(first);
        // Setting the same profile again is ignored: one signal in total, and the contact stays.
        profileBook->SetProfile(first);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(book->GetContactsCount(), 1);
        const IContactPtr contact = book->GetContacts().constFirst();
        QCOMPARE(updated.at(0).at(0).value<IContactPtr>(), contact);
        QCOMPARE(book->GetContact(QStringLiteral("1")), contact);
        // Ids are compared as text, so "01" does not find the contact with id "1".
        QVERIFY(!book->GetContact(QStringLiteral("01")));
        QVERIFY(!book->AddContact(contact));
        QVERIFY(!book->RemoveContact(contact));
        QVERIFY(!book->CreateContact());
        // The number is one of the owner's own lines, yet a search in this book returns nothing.
        QVERIFY(book->RequestContacts(QStringLiteral("74950000005"), QString()).isEmpty());

        // A change in the profile is passed on as exactly one contactUpdated from the book.
        emit first->changed();
        QCOMPARE(updated.count(), 2);

        // The account is added to the service before a second session is opened for it.
        m_chat.service.AddAccount(kschattest::Bob());
        const auto other = m_chat.Open(kschattest::Bob());
        QVERIFY(other);
        profileBook->SetProfile(other->GetProfile());
        // Replacing the profile creates a new contact and is reported as an update, not as an
        // addition. The four updates counted by the end are the first profile, its change, the
        // replacement and the change of the new profile.
        QCOMPARE(updated.count(), 3);
        const IContactPtr replaced = book->GetContacts().constFirst();
        QVERIFY(replaced != contact);
        QCOMPARE(replaced->GetName(), QStringLiteral("Bob Baker"));
        emit first->changed(); // the old contact no longer reaches the book
        QCOMPARE(updated.count(), 3);
        emit other->GetProfile()->changed();
        QCOMPARE(updated.count(), 4);
        QCOMPARE(updated.at(3).at(0).value<IContactPtr>(), replaced);
        QCOMPARE(added.count(), 0);
    }

private:
    // One member serves all tests; init and cleanup renew the session inside it.
    SignedInSession m_chat;
};

QTEST_MAIN(ProfileTest)
#include "tst_profile.moc"
