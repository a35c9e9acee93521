#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/icontactlist.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/conferenceroomaddressbook.h"
#include "libks/addressbook/conferenceroomcontact.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontext.h"

using namespace ks::addressbook;
namespace chat = ks::chat;

namespace {

// The getters read the fields at the moment of the call, so a changed field is visible to whoever
// asks again, even before changed() is emitted. The signal comes from the interface, which is why
// no Q_OBJECT is needed here.
class FakeRoom : public chat::IConferenceRoom
{
public:
    QString GetAccount() const override { return account; }
    QString GetName() const override { return name; }
    QString GetNumber() const override { return number; }
    int GetParticipants() const override { return participants; }
    int GetAccessMode() const override { return accessMode; }
    int GetPinMode() const override { return pinMode; }
    QString GetCreator() const override { return creator; }
    QStringList GetMembersInRoom() const override { return members; }

    QString account;
    QString name;
    QString number;
    int participants = 0;
    int accessMode = 0;
    int pinMode = 0;
    QString creator;
    QStringList members;
};

QSharedPointer<FakeRoom> MakeRoom(
    const QString &account, const QString &name, const QString &number)
{
    auto room = QSharedPointer<FakeRoom>::create();
    room->account = account;
    room->name = name;
    room->number = number;
    return room;
}

// Only the rooms carry data; contacts and users come back empty or null. The list is returned by
// value, so assigning to rooms later does not alter what a caller took earlier.
class FakeChatList : public chat::IContactList
{
public:
    CList GetContacts() const override { return {}; }
    chat::IContactPtr CreateContact() override { return {}; }
    chat::IContactPtr CreateBatchContact() override { return {}; }
    bool AddContacts(const CList &) override { return false; }
    void CleanContacts() override { }
    chat::IContactPtr FindContact(const QString &) const override { return {}; }
    UserList GetUsers(bool) const override { return {}; }
    chat::IUserPtr FindUser(const QString &) const override { return {}; }
    chat::IConferenceRoomPtrList GetConferenceRooms() const override { return rooms; }

    chat::IConferenceRoomPtrList rooms;
};

} // namespace

class RoomsTest : public QObject
{
    Q_OBJECT

private slots:
    void roomAudiences_data()
    {
        QTest::addColumn<int>("accessMode");
        QTest::addColumn<int>("pinMode");
        QTest::addColumn<QSet<int>>("available");
        QTest::addColumn<QSet<int>>("pinFor");

        const int employees = IConferenceRoom::Employees;
        const int external = IConferenceRoom::External;
        QTest::newRow("everybody, no PIN")
            << 0 << 0 << QSet<int> { employees, external } << QSet<int>();
        // The two modes number their groups differently: access mode 1 means employees and 2
        // external people, while PIN mode 1 means everybody and 2 external people.
        QTest::newRow("employees, PIN for external")
            << 1 << 2 << QSet<int> { employees } << QSet<int> { external };
        QTest::newRow("external, PIN for all")
            << 2 << 1 << QSet<int> { external } << QSet<int> { employees, external };
        // Values outside the known range give empty sets instead of falling back to everybody.
        QTest::newRow("unknown modes") << 5 << 7 << QSet<int>() << QSet<int>();
    }

    void roomAudiences()
    {
        QFETCH(int, accessMode);
        QFETCH(int, pinMode);
        QFETCH(QSet<int>, available);
        QFETCH(QSet<int>, pinFor);
        const auto room = MakeRoom(QStringLiteral("room-1"), QStringLiteral("Планёрка"), {});
        room->accessMode = accessMode;
        room->pinMode = pinMode;
        ConferenceRoomContact contact(room);
        QCOMPARE(contact.GetAvailableFor(), available);
        QCOMPARE(contact.GetPinCodeRequiredFor(), pinFor);
        // This follows the raw mode and not the set above: PIN mode 7 requires a code from no
        // known group, yet the room still counts as having one.
        QCOMPARE(contact.HasPinCode(), pinMode != 0);
        // The lock is drawn only over a room with a PIN code.
        QCOMPARE(contact.GetAvatar(true) != contact.GetAvatar(false), pinMode != 0);
    }

    // A setter's true does not mean that the value was kept: AddSipId succeeds and the list of SIP
    // ids stays empty. What the contact shows comes from its room.
    void roomContactIsReadOnlyAndFollowsItsRoom()
    {
        const auto room = MakeRoom(QStringLiteral("room-1"), QString(), QStringLiteral("7001"));
        room->creator = QStringLiteral("u-anna");
        room->members = { QStringLiteral("u-anna"), QStringLiteral("74951234567") };
        int asked = 0;
        // Made once outside the finder, so that the comparisons below can check for this very
        // object. Other ids get a new context at each call.
        const auto creator =
            ks::addressbook::contact::ContactContext::Create(QStringLiteral("101"));
        // The finder captures locals by reference, so the contact must not outlive them; being
        // declared after them, it is destroyed first.
        const IContactPtr contact = ConferenceRoomContact::Create(room, [&](const QString &id) {
            ++asked;
            return id == QLatin1String("u-anna")
                ? creator
                : ks::addressbook::contact::ContactContext::Create(id);
        });
        // The unqualified name is the address book's own interface, not the chat one that FakeRoom
        // implements.
        auto *facet = dynamic_cast<IConferenceRoom *>(contact.data());
        QVERIFY(facet);
        QCOMPARE(contact->GetType(), 3);
        QCOMPARE(contact->GetId(), QStringLiteral("room-1"));
        QCOMPARE(contact->GetTitle(), QStringLiteral("7001")); // no name: the number
        QCOMPARE(contact->GetPhoneNumbers().size(), 1);
        QCOMPARE(contact->GetPhoneNumbers().constFirst()->GetType(), 7);
        QCOMPARE(contact->GetInternalNumber(), QStringLiteral("7001"));
        QCOMPARE(facet->GetContactsInRoom(), room->members);
        QCOMPARE(contact->GetAvatarColor(), GetAvatarColor(QStringLiteral("room-1")));

        QVERIFY(contact->SetName(QStringLiteral("changed")));
        QVERIFY(!contact->SetAvatarPath(QStringLiteral("/tmp/a.png")));
        QVERIFY(contact->AddSipId(Contact::Create()->CreateSipId()));
        QVERIFY(contact->GetSipIds().isEmpty());
        QVERIFY(!contact->CreateSipId());
        QVERIFY(!contact->IsEditable() && !contact->IsRemovable() && !contact->IsFavorite());
        QVERIFY(!contact->Clone());
        // Comparison gives false even for a contact against itself, so room contacts have to be
        // told apart by pointer or id.
        QVERIFY(!(*contact == *contact));

        QCOMPARE(facet->GetCreator(), creator);
        QCOMPARE(facet->GetCreator(), creator);
        // Two calls for the creator cost a single search, because the result is kept.
        QCOMPARE(asked, 1);

        QSignalSpy updated(contact.data(), &IContact::contactUpdated);
        // Both fields change before the one signal, and one contactUpdated covers them. The title
        // moves from the number to the name, now that there is one.
        room->name = QStringLiteral("Планёрка");
        room->number = QStringLiteral("7002");
        emit room->changed();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(contact->GetTitle(), QStringLiteral("Планёрка"));
        QCOMPARE(contact->GetInternalNumber(), QStringLiteral("7002"));
        QCOMPARE(facet->GetCreator(), creator); // the creator found first stays

        // A contact without a room has to answer with empty values.
        ConferenceRoomContact empty(nullptr);
        QVERIFY(empty.GetTitle().isEmpty());
        QVERIFY(empty.GetPhoneNumbers().isEmpty());
        QVERIFY(!empty.GetCreator());
    }

    void bookFollowsTheChatListWithoutDuplicates()
    {
        const auto list = QSharedPointer<FakeChatList>::create();
        list->rooms = { MakeRoom(
                            QStringLiteral("r1"), QStringLiteral("Один"), QStringLiteral("7001")),
            MakeRoom(QStringLiteral("r2"), QStringLiteral("Два"), QStringLiteral("7002")) };
        ConferenceRoomAddressBook book;
        // The spy has to exist before the list is set, because the rooms already there are
        // announced during that call, both in one signal.
        QSignalSpy added(&book, &IAddressBook::contactsAdded);
        book.SetChatContactsList(list);
        QCOMPARE(book.GetContactsCount(), 2);
        QCOMPARE(added.count(), 1);
        QCOMPARE(book.GetType(), 4);
        QVERIFY(!book.AddContact(Contact::Create()));
        QVERIFY(!book.RemoveContact(book.GetContacts().constFirst()));
        QVERIFY(!book.CreateContact());

        // Announced again: one contact per room all the same.
        const auto again = list->rooms.at(0);
        emit list->confRoomAdded(again);
        QCOMPARE(book.GetContactsCount(), 2);
        // A different object with the id of a known room. The contact under r1 must move over to
        // it, which the new name shows, and then pass on its changed().
        const auto replaced = MakeRoom(QStringLiteral("r1"), QStringLiteral("Один+"), {});
        emit list->confRoomAdded(replaced);
        QCOMPARE(book.GetContactsCount(), 2);
        QCOMPARE(book.GetContact(QStringLiteral("r1"))->GetName(), QStringLiteral("Один+"));

        QSignalSpy updated(&book, &IAddressBook::contactUpdated);
        emit replaced->changed();
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.at(0).at(0).value<IContactPtr>(), book.GetContact(QStringLiteral("r1")));

        // The list still holds r2 here, so the book has to act on the room in the signal and not
        // read the list again.
        emit list->confRoomRemoved(list->rooms.at(1));
        QCOMPARE(book.GetContactsCount(), 1);
        QVERIFY(!book.GetContact(QStringLiteral("r2")));

        // This signal names no room, so the book reads the whole list anew: r1 goes and r3 comes.
        list->rooms = { MakeRoom(QStringLiteral("r3"), QStringLiteral("Три"), {}) };
        emit list->confRoomsChanged();
        QCOMPARE(book.GetContactsCount(), 1);
        QCOMPARE(book.GetContacts().constFirst()->GetId(), QStringLiteral("r3"));

        // Letting go of the list does not empty the book; r3 stays.
        book.SetChatContactsList({});
        emit list->confRoomsChanged(); // no longer followed
        QCOMPARE(book.GetContactsCount(), 1);
    }
};

QTEST_MAIN(RoomsTest)
#include "tst_rooms.moc"
