/*
 * Checks the call card's contact helpers by handing them contexts built on the spot and comparing
 * the plain values they return. A contact comes from ContactOf or, where a lock matters, from
 * RoomContact; ContextOf then wraps it together with a dialled text, and the helper under test
 * gets the result. The first test also hangs a context on a ScriptedCall, because its helper
 * starts from a call and not from a context. Tests share no state, and the data-driven ones run
 * once per named row.
 */
#include <QtTest/QtTest>

#include "common/contact/icontactcontext.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/addressbook/iconferenceroom.h"
#include "libks/call/callcardcontacthelpers.h"
#include "phonescripted/scriptedcall.h"

using ks::addressbook::contact::ContactContext;
using ks::addressbook::contact::IAddressBookContactContextPtr;
using ks::phone::scripted::ScriptedCall;
namespace callcard = ks::gui::callcard;

namespace {

/// A conference room of the address book with its lock.
class RoomContact : public ks::addressbook::Contact, public ks::addressbook::IConferenceRoom
{
public:
    // Feeds HasPinCode. It is separate from lockModes so that a row can list modes for a room that
    // is not locked at all.
    bool locked = false;
    // Handed out as is by GetPinCodeRequiredFor. In the rows below a locked room with { 0, 1 }
    // expects the dial pad and one with { 0 } does not, so mode 1 is the one that decides.
    QSet<int> lockModes;

    bool HasPinCode() const override { return locked; }
    QSet<int> GetPinCodeRequiredFor() const override { return lockModes; }
    QString GetRoomAccount() const override { return {}; }
    QString GetRoomName() const override { return {}; }
    QString GetRoomNumber() const override { return {}; }
    int GetParticipants() const override { return 0; }
    QSet<int> GetAvailableFor() const override { return {}; }
    ks::addressbook::contact::IAddressBookContactContextPtr GetCreator() override { return {}; }
    QStringList GetContactsInRoom() const override { return {}; }
};

// The numbers are written out because they go to SetType as plain ints; renumbering an entry would
// silently test another kind of contact.
enum Type { Personal = 0, Employee = 2, Room = 3, YellowPages = 5, External = 8 };

/// The context of a dialled text, matched to the contact.
IAddressBookContactContextPtr ContextOf(
    const QString &dialled, const ks::addressbook::IContactPtr &contact)
{
    // The dialled text is parsed by CreateInstance first, so a text such as "74951112233,1234"
    // reaches the helpers the way a number context holds it.
    const auto context =
        QSharedPointer<ContactContext>::create(common::contact::CreateInstance(dialled, QString()));
    // A null contact is skipped, not stored, which gives the context of a number that matched
    // nobody.
    if (contact)
        context->SetContacts({ contact });
    return context;
}

// Only the type is required; the texts default to null strings, so a test names just the fields
// its helper reads.
ks::addressbook::IContactPtr ContactOf(int type, const QString &job = QString(),
    const QString &department = QString(), const QString &company = QString())
{
    const auto contact = ks::addressbook::Contact::Create();
    contact->SetType(type);
    contact->SetJobTitle(job);
    contact->SetDepartment(department);
    contact->SetCompany(company);
    return contact;
}

} // namespace

class TestContactHelpers : public QObject
{
    Q_OBJECT

private slots:
    void contextOfACall()
    {
        // Both a null call and a call without a contact must give a null context, so callers need
        // a single null check.
        QCOMPARE(callcard::GetAddressBookContactContext(nullptr), IAddressBookContactContextPtr());
        ScriptedCall call;
        QCOMPARE(callcard::GetAddressBookContactContext(&call), IAddressBookContactContextPtr());

        // A plain number context is no address-book context: every test on it says no.
        call.contact = common::contact::CreateInstance(QStringLiteral("101"), QString());
        const auto none = callcard::GetAddressBookContactContext(&call);
        QVERIFY(!none);
        QVERIFY(!callcard::IsConferenceRoomContact(none));
        QVERIFY(!callcard::IsExternalContact(none));
        QVERIFY(!callcard::IsYellowPagesContact(none));
        QVERIFY(!callcard::IsConferenceRoomDtmfExpected(none));
        QCOMPARE(callcard::GetJobOrCompany(none), QString());

        // With a real address-book context on the call the very same object comes back: the
        // comparison is between pointers, so an equal copy would fail.
        const auto context = ContextOf(QStringLiteral("101"), ContactOf(External));
        call.contact = context;
        QCOMPARE(callcard::GetAddressBookContactContext(&call), context);
    }

    // At most one of the three flags is true in a row, and "personal" has none, so a helper that
    // answers yes too freely fails on the other rows.
    void kindsOfContact_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("room");
        QTest::addColumn<bool>("yellowPages");
        QTest::addColumn<bool>("external");
        QTest::newRow("personal") << int(Personal) << false << false << false;
        QTest::newRow("room") << int(Room) << true << false << false;
        QTest::newRow("yellow pages") << int(YellowPages) << false << true << false;
        QTest::newRow("external") << int(External) << false << false << true;
    }
    void kindsOfContact()
    {
        QFETCH(int, type);
        QFETCH(bool, room);
        QFETCH(bool, yellowPages);
        QFETCH(bool, external);
        const auto context = ContextOf(QStringLiteral("101"), ContactOf(type));
        QCOMPARE(callcard::IsConferenceRoomContact(context), room);
        QCOMPARE(callcard::IsYellowPagesContact(context), yellowPages);
        QCOMPARE(callcard::IsExternalContact(context), external);
        // A number that matched nobody.
        QVERIFY(!callcard::IsExternalContact(ContextOf(QStringLiteral("101"), {})));
    }

    // The text follows the type. An employee with "Engineer" and "Telephony" gives "Engineer
    // Telephony", while an external contact with the same two fields gives only the company,
    // "Kavro".
    void jobOrCompany_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("text");
        QTest::newRow("job and department") << int(Employee) << "Engineer"
                                            << "Telephony"
                                            << "Kavro"
                                            << "Engineer Telephony";
        QTest::newRow("job only") << int(Employee) << "Engineer"
                                  << ""
                                  << ""
                                  << "Engineer";
        // With one part empty the joining space must vanish too: the expected text is "Telephony",
        // not " Telephony".
        QTest::newRow("department only") << int(Employee) << ""
                                         << "Telephony"
                                         << ""
                                         << "Telephony";
        // The company is filled in here on purpose: for a contact that is not external it must not
        // stand in for a missing job and department.
        QTest::newRow("nothing") << int(Personal) << ""
                                 << ""
                                 << "Kavro"
                                 << "";
        QTest::newRow("external: the company") << int(External) << "Engineer"
                                               << "Telephony"
                                               << "Kavro"
                                               << "Kavro";
    }
    void jobOrCompany()
    {
        QFETCH(int, type);
        QFETCH(QString, job);
        QFETCH(QString, department);
        QFETCH(QString, company);
        QFETCH(QString, text);
        const auto context =
            ContextOf(QStringLiteral("101"), ContactOf(type, job, department, company));
        QCOMPARE(callcard::GetJobOrCompany(context), text);
    }

    // The answer is yes only when three things meet: the room is locked, its modes include 1, and
    // no PIN follows the number. Each of the other rows breaks one of them, so a failing row tells
    // which condition was lost.
    void dialPadForALockedRoom_data()
    {
        QTest::addColumn<QString>("dialled");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<bool>("expected");
        QTest::newRow("locked with a PIN, dialled plain")
            << "74951112233" << true << QList<int> { 0, 1 } << true;
        QTest::newRow("locked, dialled with the PIN after a comma")
            << "74951112233,1234" << true << QList<int> { 0, 1 } << false;
        QTest::newRow("locked without a PIN mode")
            << "74951112233" << true << QList<int> { 0 } << false;
        QTest::newRow("unlocked") << "74951112233" << false << QList<int> { 0, 1 } << false;
    }
    void dialPadForALockedRoom()
    {
        QFETCH(QString, dialled);
        QFETCH(bool, locked);
        QFETCH(QList<int>, modes);
        QFETCH(bool, expected);
        // Kept as a RoomContact pointer so that the lock can be set here; ContextOf takes it as a
        // plain contact, and the helper has to find the room interface behind it.
        const auto room = QSharedPointer<RoomContact>::create();
        room->SetType(Room);
        room->locked = locked;
        // The row carries a list and the interface wants a set, so the modes are copied over;
        // their order and repeats make no difference.
        room->lockModes = QSet<int>(modes.cbegin(), modes.cend());
        QCOMPARE(callcard::IsConferenceRoomDtmfExpected(ContextOf(dialled, room)), expected);

        // The same lock on a contact that is no room does not count.
        room->SetType(Employee);
        QVERIFY(!callcard::IsConferenceRoomDtmfExpected(ContextOf(dialled, room)));
    }
};

QTEST_MAIN(TestContactHelpers)

#include "tst_contacthelpers.moc"
