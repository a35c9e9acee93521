/*
 * Drives one session's contact list against a test service and checks what callers can see: the
 * signals, the objects handed back and the records the service holds. Changes come from two sides.
 * Some go through the list or a contact and must reach the service; others are made straight on
 * m_service, as if by another client, and must reach the list. Qt Test calls init() before a test
 * and cleanup() after it, so a test starts with Alice logged in and Bob known to the service.
 * Signal spies have to exist before the action they watch, and wait() is used where the answer
 * comes through the event loop.
 */
#include "kschattesting.h"

#include "support/temphome.h"

#include <QtCore/QJsonArray>

using namespace kschattest;

class TestContactList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void savesANewContactAndAnnouncesIt();
    void editsAndDeletesAStoredContact();
    void addsABatchWithTheCallersObjects();
    void followsContactsChangedElsewhere();
    void cleansAllContacts();
    void entriesAreCheckedAndRemovedByValueOrIndex();
    void usersAreSplitByTheDeletedMark();
    void usersFollowTheDirectory();
    void presenceReachesTheUser();
    void favouriteIsKeptPerViewer();
    void roomsFollowTheService();
    void namesSortAsAStrictWeakOrder();
    void namesSortWhateverTheirStart();

private:
    // Asks the session afresh on each call, so it must not be used once m_session is reset; a test
    // that outlives its session has to take its own pointer first.
    IContactListPtr List() const { return m_session->GetContactList(); }

    // One home and one service serve all the tests in the run. The session is declared last and so
    // is destroyed first, while the other two still exist.
    kstest::TempHome m_home;
    test::Controller m_service;
    ISessionPtr m_session;
};

void TestContactList::init()
{
    // Has to come before the accounts are added. Tests count on a known start:
    // usersAreSplitByTheDeletedMark(), for one, expects no current users but Alice and Bob.
    m_service.Reset();
    m_service.AddAccount(Alice());
    m_service.AddAccount(Bob());
    // The running test's name makes the folder, so what one session leaves on disk is not picked
    // up by the next test under the shared home.
    m_session = MakeSession(
        m_home.path() + QStringLiteral("/") + QString::fromLatin1(QTest::currentTestFunction()));
    // If this fails, Qt Test skips the test function itself, which is why the tests use List()
    // without checking for a login.
    QVERIFY(LogIn(m_session, Alice()));
}

void TestContactList::cleanup()
{
    // Ends the session before the next init() resets the service under it. cleansAllContacts() has
    // already dropped it by now, and resetting an empty pointer does nothing.
    m_session.reset();
}

void TestContactList::savesANewContactAndAnnouncesIt()
{
    QSignalSpy listAdded(List().data(), &IContactList::contactAdded);
    IContactPtr contact = List()->CreateContact();
    QVERIFY(contact->GetId().isEmpty());
    QVERIFY(List()->GetContacts().isEmpty()); // not a member before it is stored
    QVERIFY(contact->SetFirstName(QStringLiteral("Carol")));
    QVERIFY(contact->SetLastName(QStringLiteral("Cook")));
    QVERIFY(contact->AddPhone(
        ContactEntry { QStringLiteral("mobile"), QStringLiteral("+7 900 123-45-67") }));
    QVERIFY(contact->AddSipId(QStringLiteral("carol@sip.invalid")));
    QSignalSpy added(contact.data(), &IContact::added);
    contact->Save();
    // wait() counts only emissions made after it starts, so this also demands that Save() return
    // before it announces the result.
    QVERIFY(added.wait());
    const QString id = added.at(0).at(0).toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(contact->GetId(), id);
    // Retried rather than compared at once, so the test does not depend on whether the contact or
    // the list signals first.
    QTRY_COMPARE(listAdded.count(), 1);
    QCOMPARE(listAdded.at(0).at(0).value<IContactPtr>(), contact); // the caller's own object
    QCOMPARE(List()->GetContacts(), IContactList::CList { contact });
    QCOMPARE(List()->FindContact(id), contact);
    const QJsonArray stored = m_service.Contacts(QStringLiteral("u-alice"));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0)[QStringLiteral("firstName")].toString(), QStringLiteral("Carol"));
}

void TestContactList::editsAndDeletesAStoredContact()
{
    const QString id = m_service.AddContact(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Dan") } });
    // The contact was put in at the service, so the list has to learn of it before FindContact()
    // can be expected to return it.
    QTRY_COMPARE(List()->GetContacts().size(), 1);
    IContactPtr contact = List()->FindContact(id);
    QVERIFY(contact);
    QSignalSpy changed(contact.data(), &IContact::changed);
    contact->SetJobTitle(QStringLiteral("Driver"));
    // Midnight is given in UTC. Were it turned into local time on a machine west of Greenwich, the
    // date would read the 16th and the check below would fail.
    contact->SetBirthday(QDateTime(QDate(1990, 5, 17), QTime(0, 0), Qt::UTC));
    QCOMPARE(changed.count(), 0); // local until saved
    contact->Save();
    QVERIFY(changed.wait());
    QCOMPARE(
        m_service.Contacts(QStringLiteral("u-alice")).at(0)[QStringLiteral("jobTitle")].toString(),
        QStringLiteral("Driver"));
    QCOMPARE(contact->GetBirthday().date(), QDate(1990, 5, 17));

    QSignalSpy removed(contact.data(), &IContact::removed);
    QSignalSpy listRemoved(List().data(), &IContactList::contactRemoved);
    contact->Delete();
    QVERIFY(removed.wait());
    QTRY_COMPARE(listRemoved.count(), 1);
    QCOMPARE(removed.count(), 1); // once, though both the answer and the push tell it
    QVERIFY(List()->GetContacts().isEmpty());
    QVERIFY(m_service.Contacts(QStringLiteral("u-alice")).isEmpty());
}

void TestContactList::addsABatchWithTheCallersObjects()
{
    IContactList::CList batch;
    for (const QString &name : { QStringLiteral("Eve"), QStringLiteral("Fay") }) {
        IContactPtr contact = List()->CreateBatchContact();
        contact->SetFirstName(name);
        batch.append(contact);
    }
    QSignalSpy added(List().data(), &IContactList::contactAdded);
    QVERIFY(List()->AddContacts(batch));
    QTRY_COMPARE(added.count(), 2);
    // Pointers are compared, so the list must announce the very objects from the batch, and in
    // batch order: Eve, then Fay.
    QCOMPARE(added.at(0).at(0).value<IContactPtr>(), batch.at(0));
    QCOMPARE(added.at(1).at(0).value<IContactPtr>(), batch.at(1));
    QVERIFY(!batch.at(0)->GetId().isEmpty());
    QCOMPARE(m_service.Contacts(QStringLiteral("u-alice")).size(), 2);

    QVERIFY(!List()->AddContacts({})); // nothing to send
    // Unlike a reset, a logout leaves the session object in place, so List() still works and
    // AddContacts() itself has to turn the batch down.
    m_session->Logout(false);
    IContactPtr late = List()->CreateBatchContact();
    QVERIFY(!List()->AddContacts({ late })); // offline
}

void TestContactList::followsContactsChangedElsewhere()
{
    QSignalSpy added(List().data(), &IContactList::contactAdded);
    const QString id = m_service.AddContact(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Gus") } });
    // There is no waiting here: the change must have reached the list by the time AddContact()
    // returns. A delivery put off to the event loop would fail this test, though not the ones that
    // retry.
    QCOMPARE(added.count(), 1);
    m_service.AddContact(QStringLiteral("u-bob"),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Hal") } });
    QCOMPARE(added.count(), 1); // Bob's contacts are not Alice's

    QSignalSpy removed(List().data(), &IContactList::contactRemoved);
    m_service.RemoveContact(QStringLiteral("u-alice"), id);
    QCOMPARE(removed.count(), 1);
    QVERIFY(List()->GetContacts().isEmpty());
}

void TestContactList::cleansAllContacts()
{
    m_service.AddContact(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Ian") } });
    m_service.AddContact(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Jo") } });
    QCOMPARE(List()->GetContacts().size(), 2);
    QSignalSpy finished(List().data(), &IContactList::cleanContactsFinished);
    List()->CleanContacts();
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QVERIFY(List()->GetContacts().isEmpty()); // already empty when finished arrives
    QVERIFY(m_service.Contacts(QStringLiteral("u-alice")).isEmpty());
    // Refused, or with the session gone: the contacts stay and the caller hears the end.
    m_service.AddContact(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Kim") } });
    QTRY_COMPARE(List()->GetContacts().size(), 1);
    // Arms a refusal for the clean request that follows. The single contact must then survive both
    // in the list and at the service.
    m_service.FailNext(QStringLiteral("contacts.clean"), 503, QStringLiteral("busy"));
    // Drops the earlier successful result; otherwise first() would still read true from the first
    // run.
    finished.clear();
    List()->CleanContacts();
    QVERIFY(finished.wait());
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(List()->GetContacts().size(), 1);
    QCOMPARE(m_service.Contacts(QStringLiteral("u-alice")).size(), 1);
    // Keeps the list alive after its session is gone, and is taken now because List() would go
    // through an empty m_session afterwards.
    const IContactListPtr kept = List();
    m_session.reset();
    finished.clear();
    kept->CleanContacts();
    // Even with no session to ask, the end must be signalled after CleanContacts() has returned,
    // since wait() would miss a signal sent from inside the call.
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(m_service.Contacts(QStringLiteral("u-alice")).size(), 1);
}

void TestContactList::entriesAreCheckedAndRemovedByValueOrIndex()
{
    // This contact is never saved, so the test covers only the checks and edits made on the local
    // object.
    IContactPtr contact = List()->CreateContact();
    // Spaces alone count as no number, just as the empty SIP id below counts as none.
    QVERIFY(!contact->AddPhone(ContactEntry { QStringLiteral("work"), QStringLiteral("  ") }));
    QVERIFY(!contact->AddSipId(QString()));
    QVERIFY(contact->AddPhone(ContactEntry { QStringLiteral("work"), QStringLiteral("101") }));
    QVERIFY(contact->AddPhone(ContactEntry { QStringLiteral("home"), QStringLiteral("102") }));
    QVERIFY(
        contact->AddEmail(ContactEntry { QStringLiteral("work"), QStringLiteral("a@b.invalid") }));
    // The entry was added as "work" and is removed as "mobile": the number alone decides the
    // match, and the kind is ignored. "101" goes and "102" stays.
    QVERIFY(contact->RemovePhone(ContactEntry { QStringLiteral("mobile"), QStringLiteral("101") }));
    QCOMPARE(contact->GetPhones(),
        (QList<ContactEntry> { { QStringLiteral("home"), QStringLiteral("102") } }));
    // One phone is left, so index 1 is just past the end and -1 just before the start. Both must
    // be refused without touching the entry, which index 0 then removes.
    QVERIFY(!contact->RemovePhoneAt(1));
    QVERIFY(!contact->RemovePhoneAt(-1));
    QVERIFY(contact->RemovePhoneAt(0));
    QVERIFY(contact->GetPhones().isEmpty());
    QVERIFY(!contact->RemoveSipId(QStringLiteral("nobody")));
    contact->ClearEmails();
    QVERIFY(contact->GetEmails().isEmpty());
}

void TestContactList::usersAreSplitByTheDeletedMark()
{
    test::UserRecord gone =
        MakeUser(QStringLiteral("u-gone"), 9, QStringLiteral("Gone"), QStringLiteral("Away"));
    gone.deleted = true;
    m_service.AddUser(gone);
    // With true the list returns just the users marked as deleted, with false just the others;
    // u-gone must show up on one side only.
    QTRY_COMPARE(List()->GetUsers(true).size(), 1);
    QCOMPARE(List()->GetUsers(true).at(0)->GetAccount(), QStringLiteral("u-gone"));
    QStringList current;
    for (const IUserPtr &user : List()->GetUsers(false))
        current.append(user->GetAccount());
    // Comparing whole lists fixes the order as well, and shows that the viewer, Alice, is among
    // her own users.
    QCOMPARE(current, (QStringList { QStringLiteral("u-alice"), QStringLiteral("u-bob") }));
}

void TestContactList::usersFollowTheDirectory()
{
    QSignalSpy added(List().data(), &IContactList::userAdded);
    QSignalSpy removed(List().data(), &IContactList::userRemoved);
    test::UserRecord kim =
        MakeUser(QStringLiteral("u-kim"), 11, QStringLiteral("Kim"), QStringLiteral("Kane"));
    // The second line is one the user shares: its kind must reach the card.
    kim.lines = { LineInfo { 5, QStringLiteral("74950000005"), QStringLiteral("tel") },
        LineInfo { 6, QStringLiteral("74950000100"), QStringLiteral("tel"), 2 } };
    m_service.AddUser(kim);
    QCOMPARE(added.count(), 1);
    IUserPtr user = List()->FindUser(QStringLiteral("u-kim"));
    QVERIFY(user);
    QCOMPARE(user->GetId(), qint64(11));
    QCOMPARE(user->GetName(), QStringLiteral("Kim Kane"));
    IVCardPtr card = user->GetVCard();
    QCOMPARE(card->GetUser(), user);
    QCOMPARE(card->GetInternalNumber(), QStringLiteral("111"));
    QCOMPARE(card->GetEmail(), QStringLiteral("u-kim@example.invalid"));
    // The first line was given without a fourth value and must come out as kOwnLine; the second
    // carries 2 and must keep it.
    QCOMPARE(card->GetLines(),
        (QList<LineInfo> {
            { 5, QStringLiteral("74950000005"), QStringLiteral("tel"), LineInfo::kOwnLine },
            { 6, QStringLiteral("74950000100"), QStringLiteral("tel"), 2 } }));
    QCOMPARE(card->GetPbxInfo()->GetExtension(), QStringLiteral("111"));

    QSignalSpy changed(user.data(), &IUser::changed);
    kim.jobTitle = QStringLiteral("Keeper");
    m_service.UpdateUser(kim);
    QCOMPARE(changed.count(), 1);
    // The card is fetched again instead of reusing the one above, so the test does not require an
    // old card to follow the update.
    QCOMPARE(user->GetVCard()->GetJobTitle(), QStringLiteral("Keeper"));
    QCOMPARE(List()->FindUser(QStringLiteral("u-kim")), user); // same object, updated

    m_service.RemoveUser(QStringLiteral("u-kim"));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<IUserPtr>(), user);
    QVERIFY(!List()->FindUser(QStringLiteral("u-kim")));
}

void TestContactList::presenceReachesTheUser()
{
    IUserPtr bob = List()->FindUser(QStringLiteral("u-bob"));
    QVERIFY(bob);
    QSignalSpy status(bob.data(), &IUser::statusChanged);
    // A fixed UTC moment on a whole second, so the comparison is exact and does not hang on the
    // clock or the local time zone.
    const QDateTime seen = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    m_service.SetPresence(QStringLiteral("u-bob"), StatusAway, QStringLiteral("lunch"), seen);
    QCOMPARE(status.count(), 1);
    // QCOMPARE needs the same type on both sides, hence the cast of the enum value.
    QCOMPARE(bob->GetStatus(), int(StatusAway));
    QCOMPARE(bob->GetPresence()->GetText(), QStringLiteral("lunch"));
    QCOMPARE(bob->GetPresence()->GetDateTime(), seen);
}

void TestContactList::favouriteIsKeptPerViewer()
{
    IUserPtr bob = List()->FindUser(QStringLiteral("u-bob"));
    QVERIFY(!bob->IsFavorite());
    QSignalSpy changed(bob.data(), &IUser::changed);
    QVERIFY(bob->SetFavorite(true));
    // The mark is checked only after the change is announced; a true result from SetFavorite() is
    // not taken to mean that it already shows.
    QVERIFY(changed.wait());
    QVERIFY(bob->IsFavorite());

    // Bob's session gets a home of its own while Alice's stays open, so a mark seen there could
    // not have come from her local files.
    ISessionPtr other =
        MakeSession(m_home.path() + QStringLiteral("/bob-view"), QStringLiteral("bob"));
    QVERIFY(LogIn(other, Bob()));
    QVERIFY(!other->GetContactList()->FindUser(QStringLiteral("u-alice"))->IsFavorite());
    // Alice marked Bob, yet Bob sees no mark on himself: it belongs to the viewer and the user
    // together, not to the user alone.
    QVERIFY(!other->GetContactList()->FindUser(QStringLiteral("u-bob"))->IsFavorite());
}

void TestContactList::roomsFollowTheService()
{
    QSignalSpy added(List().data(), &IContactList::confRoomAdded);
    QSignalSpy removed(List().data(), &IContactList::confRoomRemoved);
    // The numbers 10, 1 and 2 differ from each other, so participants, access mode and PIN mode
    // cannot be swapped unnoticed.
    test::RoomRecord room { QStringLiteral("r-1"), QStringLiteral("Blue"), QStringLiteral("500"),
        10, 1, 2, QStringLiteral("u-alice"), { QStringLiteral("u-bob") } };
    m_service.AddRoom(room);
    QCOMPARE(added.count(), 1);
    // value(0) gives an empty pointer when the list is empty, so a missing room fails the check
    // below instead of reading out of range.
    IConferenceRoomPtr blue = List()->GetConferenceRooms().value(0);
    QVERIFY(blue);
    QCOMPARE(blue->GetName(), QStringLiteral("Blue"));
    QCOMPARE(blue->GetNumber(), QStringLiteral("500"));
    QCOMPARE(blue->GetParticipants(), 10);
    QCOMPARE(blue->GetAccessMode(), 1);
    QCOMPARE(blue->GetPinMode(), 2);
    QCOMPARE(blue->GetCreator(), QStringLiteral("u-alice"));
    QCOMPARE(blue->GetMembersInRoom(), QStringList { QStringLiteral("u-bob") });

    QSignalSpy changed(blue.data(), &IConferenceRoom::changed);
    room.name = QStringLiteral("Navy");
    m_service.UpdateRoom(room);
    QCOMPARE(changed.count(), 1);
    // Read through the pointer taken before the update: the room object is changed in place, not
    // replaced.
    QCOMPARE(blue->GetName(), QStringLiteral("Navy"));

    m_service.RemoveRoom(QStringLiteral("r-1"));
    QCOMPARE(removed.count(), 1);
    QVERIFY(List()->GetConferenceRooms().isEmpty());
}

void TestContactList::namesSortAsAStrictWeakOrder()
{
    // Names equal but for case, and names equal altogether, still come out in one fixed
    // order: without case first, then exactly, then by id.
    QStringList ids;
    for (const auto &[first, last] :
        QList<QPair<QString, QString>> { { QStringLiteral("zed"), QStringLiteral("a") },
            { QStringLiteral("Ann"), QStringLiteral("B") },
            { QStringLiteral("ann"), QStringLiteral("b") },
            { QStringLiteral("Ann"), QStringLiteral("B") } }) {
        ids.append(m_service.AddContact(QStringLiteral("u-alice"),
            QJsonObject {
                { QStringLiteral("firstName"), first }, { QStringLiteral("lastName"), last } }));
    }
    QStringList order;
    for (const IContactPtr &contact : List()->GetContacts())
        order.append(contact->GetId());
    // The three Anns come before "zed". Without case they are equal, so the exact comparison puts
    // "Ann" before "ann", as 'A' has the lower code. The two "Ann B" are then split by id, which
    // relies on the service giving the later contact an id that sorts later.
    QCOMPARE(order, (QStringList { ids.at(1), ids.at(3), ids.at(2), ids.at(0) }));
    QStringList again;
    for (const IContactPtr &contact : List()->GetContacts())
        again.append(contact->GetId());
    // A second reading must give the same order, so ties may not fall differently from call to
    // call.
    QCOMPARE(again, order);
}

void TestContactList::namesSortWhateverTheirStart()
{
    // Names alike in their first units, shorter than them, beginning with a character
    // outside the basic plane (or holding one among their first units) or with no first
    // name: the order is the full comparison's.
    const QStringList firsts { QStringLiteral("Anna"), QStringLiteral("annabel"),
        QStringLiteral("ANNA"), QStringLiteral("Ann"), QStringLiteral("An"), QString(),
        QStringLiteral("Ёлка"), QStringLiteral("ёлкин"), QStringLiteral("елка"),
        QStringLiteral("\U0001F600 smile"), QStringLiteral("\U0001F600"), QStringLiteral("Zoë"),
        QStringLiteral("zoe"), QStringLiteral("Annb"), QStringLiteral("Anna"),
        // alike in their first eight units, or in all of them, or ending within them
        QStringLiteral("Александр"), QStringLiteral("Александра"), QStringLiteral("АЛЕКСАНДР"),
        QStringLiteral("Алексанр"), QStringLiteral("Алексей"), QStringLiteral("Анна Мар"),
        QStringLiteral("Анна Мария"), QStringLiteral("Annabe\U0001F600"),
        QStringLiteral("Annabel") };
    QList<QPair<QString, QString>> expected; // first name, id
    for (int i = 0; i < firsts.size(); ++i) {
        // Last names run L0, L1, L2 and round again, so the two contacts called "Anna", at 0 and
        // 14, get L0 and L2 and are told apart by last name.
        const QString last = QStringLiteral("L%1").arg(i % 3);
        // Both names travel in one string, which works because none of them holds a '|'. An empty
        // first name gives "|L2", which still splits into two parts because split() keeps empty
        // ones.
        expected.append({ firsts.at(i) + u'|' + last,
            m_service.AddContact(QStringLiteral("u-alice"),
                QJsonObject { { QStringLiteral("firstName"), firsts.at(i) },
                    { QStringLiteral("lastName"), last } }) });
    }
    QTRY_COMPARE(List()->GetContacts().size(), firsts.size());
    // This is the plain, slow form of the order, written out separately so that the list's own
    // sorting is measured against it.
    std::sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
        const QStringList x = a.first.split(u'|'), y = b.first.split(u'|');
        for (int i = 0; i < 2; ++i) {
            // The first name is settled completely before the last name is looked at: "ANNA" with
            // L2 comes before "Anna" with L0, as 'N' has a lower code than 'n'. Case is ignored at
            // first, so "zoe" precedes "Zoë". The order follows character codes, not a language's
            // alphabet, which puts "елка" before "Ёлка".
            int c = x.at(i).compare(y.at(i), Qt::CaseInsensitive);
            if (c == 0)
                c = x.at(i).compare(y.at(i), Qt::CaseSensitive);
            if (c != 0)
                return c < 0;
        }
        // Keeps the order fixed for equal names. No two entries here match in both names, so the
        // id tie is really tried in namesSortAsAStrictWeakOrder().
        return a.second < b.second;
    });
    QStringList order, wanted;
    for (const IContactPtr &contact : List()->GetContacts())
        order.append(contact->GetId());
    for (const auto &each : expected)
        wanted.append(each.second);
    QCOMPARE(order, wanted);
}

// A core application is enough, since the waits need an event loop but no display. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestContactList)
#include "tst_contactlist.moc"
