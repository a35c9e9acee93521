/*
 * Runs the conference models against a simulated chat service: one session logs in for the whole
 * class, its contact list feeds a shared address book, and the tests build their own models on
 * that book or session. Changes go in through the service controller and come back later as rows,
 * role values or signals, so the tests poll for them with the QTRY macros. The two rooms added at
 * the start are shared state: the search test expects to find both, so a test that removes one has
 * to add it again.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "kschat/icontactlist.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "libks/addressbook/conferenceroomaddressbook.h"
#include "libks/addressbook/contacthelpers.h"
#include "models/conferences/conferencemodel.h"
#include "models/conferences/sortconferencemodel.h"
#include "support/temphome.h"

using Models::ConferenceModel;
using Models::SortConferenceModel;

namespace {

// Fills a room with fixed values for whatever the tests do not vary. The creator is an account
// that this setup never adds, which is what leaves the creator role invalid later. Both modes are
// plain codes: 0 and 0 give a room open to both audiences without a PIN, while 1 and 2 give one
// for employees with a PIN.
ks::chat::test::RoomRecord conferenceTestRoom(const QString &account, const QString &name,
    const QString &number, int accessMode, int pinMode, const QStringList &members = {})
{
    ks::chat::test::RoomRecord room;
    room.account = account;
    room.name = name;
    room.number = number;
    room.participants = 10;
    room.accessMode = accessMode;
    room.pinMode = pinMode;
    room.members = members;
    room.creator = QStringLiteral("u-nobody");
    return room;
}

// Reads the default display role from top to bottom, so the result shows the order of the rows as
// well as their names.
QStringList conferenceTestNames(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, 0).data().toString());
    return names;
}

} // namespace

class TestConferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The service is emptied first and then given the account and the rooms, so the login
        // below finds the account already there.
        m_service.Reset();
        ks::chat::test::AccountRecord account;
        account.sipId = QStringLiteral("alice@sip.invalid");
        account.password = QStringLiteral("secret");
        account.user.account = QStringLiteral("u-alice");
        account.user.userId = 1;
        m_service.AddAccount(account);
        // Both audiences without a PIN; employees only with a PIN for outsiders.
        m_service.AddRoom(conferenceTestRoom(QStringLiteral("room-plan"),
            QStringLiteral("Планёрка отдела"), QStringLiteral("7001"), 0, 0,
            { QStringLiteral("u-alice"), QStringLiteral("74951234567") }));
        m_service.AddRoom(conferenceTestRoom(QStringLiteral("room-board"),
            QStringLiteral("Board room"), QStringLiteral("7002"), 1, 2));
        m_session = ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
        m_session->SetProfileCacheFolder(m_home.path());
        m_session->SetAccount(account.user.account);
        // The spy has to exist before Login(), because a signal sent during that call would
        // otherwise be missed.
        QSignalSpy online(m_session.data(), &ks::chat::ISession::online);
        m_session->Login(account.sipId, account.password);
        // The count covers a login that finishes inside Login(). QSignalSpy::wait() returns true
        // just for a signal that comes after it is called, so on its own it would time out after
        // five seconds in that case.
        QVERIFY(online.count() > 0 || online.wait(5000));
        m_book = ks::addressbook::ConferenceRoomAddressBook::Create();
        // The book is held through its interface, and the contact list is set through the concrete
        // class, hence the cast.
        qobject_cast<ks::addressbook::ConferenceRoomAddressBook *>(m_book.data())
            ->SetChatContactsList(m_session->GetContactList());
    }
    void cleanupTestCase()
    {
        // The book goes before the session, since it was given that session's contact list.
        m_book.reset();
        m_session.reset();
    }

    void followsTheRoomsOfTheBook()
    {
        // The callbacks below hold references to these lists, so the lists are declared before the
        // model and outlive it.
        QStringList dialled;
        QStringList events;
        ConferenceModel::Sources sources;
        sources.call = [&dialled](const QString &number) { dialled.append(number); };
        sources.trackEvent = [&events](const QString &category, const QString &action) {
            events.append(category + "/" + action);
        };
        ConferenceModel model(sources);
        // The tester stays attached for the whole test and checks the model's consistency at each
        // insertion, removal and change, turning a violation into a test failure.
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setBook(m_book);
        QTRY_COMPARE(model.rowCount(), 2);
        // The unsorted model promises no order here, so the row is found by name. With two rows
        // the other one is 1 - plan: 0 gives 1 and 1 gives 0.
        const int plan = conferenceTestNames(model).indexOf("Планёрка отдела");
        QVERIFY(plan >= 0);
        const QModelIndex planIndex = model.index(plan);
        const QModelIndex boardIndex = model.index(1 - plan);
        QCOMPARE(planIndex.data(ConferenceModel::RoomNumberRole).toString(), "7001");
        // Two active participants are the two members given in initTestCase(), one an account and
        // one a phone number. The 10 below is the fixed participants value of the record.
        QCOMPARE(planIndex.data(ConferenceModel::ActiveParticipantsRole).toLongLong(), 2);
        QCOMPARE(planIndex.data(ConferenceModel::ParticipantsRole).toInt(), 10);
        QVERIFY(planIndex.data(ConferenceModel::AvailableForEmployeesRole).toBool());
        QVERIFY(planIndex.data(ConferenceModel::AvailableForExternalRole).toBool());
        QCOMPARE(planIndex.data(ConferenceModel::AvailableForRole).toList().size(), 2);
        QVERIFY(!planIndex.data(ConferenceModel::HasPinCodeRole).toBool());
        QCOMPARE(boardIndex.data(ConferenceModel::AvailableForRole).toList(),
            QVariantList { int(ConferenceModel::Abonent::EmployeeAbonent) });
        QVERIFY(boardIndex.data(ConferenceModel::HasPinCodeRole).toBool());
        // A creator the address book cannot resolve hides the card's row.
        QVERIFY(!planIndex.data(ConferenceModel::CreatorRole).isValid());
        QCOMPARE(model.roleNames().value(ConferenceModel::AvailableForEmployeesRole),
            "availableForEmployees");

        // A room reported again stays one row, found by its id.
        const auto contact = m_book->GetContact(QStringLiteral("room-plan"));
        QVERIFY(contact);
        // The same contact is offered three times, once alone and twice within one list, so
        // duplicates are tried both against existing rows and inside a single batch.
        model.addContact(contact);
        model.addContacts({ contact, contact });
        QCOMPARE(model.rowCount(), 2);

        model.call(
            planIndex.data(ConferenceModel::ContactRole).value<ks::addressbook::IContact *>());
        // A null contact must neither dial nor report an event: both lists below still hold one
        // entry, left by the call before.
        model.call(nullptr);
        QCOMPARE(dialled, QStringList { "7001" });
        QCOMPARE(events, QStringList { "sending/callRoom" });

        // The service's changes reach the rows.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The PIN mode goes from 0 to 1 under the same id. The check reads the same row number
        // again, so an update has to leave the room in its place.
        m_service.UpdateRoom(conferenceTestRoom(QStringLiteral("room-plan"),
            QStringLiteral("Планёрка отдела"), QStringLiteral("7001"), 0, 1));
        QTRY_VERIFY(model.index(plan).data(ConferenceModel::HasPinCodeRole).toBool());
        m_service.RemoveRoom(QStringLiteral("room-board"));
        QTRY_COMPARE(conferenceTestNames(model), QStringList { "Планёрка отдела" });
        // Puts back the room removed above, with the same values, because the search test expects
        // it in the service.
        m_service.AddRoom(conferenceTestRoom(QStringLiteral("room-board"),
            QStringLiteral("Board room"), QStringLiteral("7002"), 1, 2));
        QTRY_COMPARE(model.rowCount(), 2);
        // Clears the rows of this model. The rooms stay in the shared book, from which the search
        // test fills a new model.
        model.clearRooms();
        QCOMPARE(model.rowCount(), 0);
    }

    void searchesInEitherLayout_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        // Holds the filter as it was matched, after any change of keyboard layout, and not as it
        // was typed. It is empty for an empty filter and for one of several words.
        QTest::addColumn<QString>("highlight"); // of the first row
        const QStringList all { "Планёрка отдела", "Совет директоров", "Board room" };
        QTest::newRow("empty") << "" << all << "";
        QTest::newRow("one word") << "план" << QStringList { "Планёрка отдела" } << "план";
        // The Latin keys g, k, f, y sit where a Russian layout has п, л, а, н, so the text is
        // matched and highlighted as "план".
        QTest::newRow("wrong layout") << "gkfy" << QStringList { "Планёрка отдела" } << "план";
        // The reverse case: и, щ, ф share their keys with b, o, a. The match ignores case, as
        // "boa" finds "Board room".
        QTest::newRow("latin in russian layout") << "ищф" << QStringList { "Board room" } << "boa";
        QTest::newRow("two words any order")
            << "отдела план" << QStringList { "Планёрка отдела" } << "";
        // Each word is found in some room, but no room has both, so nothing is shown.
        QTest::newRow("two words, one missing") << "план совет" << QStringList() << "";
        // As a regular expression this text would be malformed. Taken literally, it occurs in no
        // name.
        QTest::newRow("special characters stand for themselves") << "(.*" << QStringList() << "";
    }
    void searchesInEitherLayout()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        ConferenceModel rooms;
        rooms.setBook(m_book);
        // At least two, not exactly two: cleanup() removes the third room through the service, and
        // the book may still hold it when the next data row starts.
        QTRY_VERIFY(rooms.rowCount() >= 2);
        // A third room shows the sort order.
        m_service.AddRoom(conferenceTestRoom(QStringLiteral("room-council"),
            QStringLiteral("Совет директоров"), QStringLiteral("7003"), 0, 0));
        QTRY_COMPARE(rooms.rowCount(), 3);
        SortConferenceModel sorted;
        QAbstractItemModelTester tester(
            &sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        sorted.setSourceModel(&rooms);
        sorted.SetFilter(filter);
        const QStringList shown = conferenceTestNames(sorted);
        // A row must not sort before the one above it. Asking whether the later name is less than
        // the earlier one lets equal names pass.
        for (int row = 1; row < shown.size(); ++row)
            QVERIFY(!ks::addressbook::CompareContactNames(shown.at(row), shown.at(row - 1)));
        // Both lists are sorted in plain string order before they are compared, so the data rows
        // need not list names in the model's own order, which the loop above has checked.
        QStringList expected = names;
        expected.sort();
        QStringList found = shown;
        found.sort();
        QCOMPARE(found, expected);
        names = shown;
        // With no match there is no first row to read a highlight from.
        if (!names.isEmpty())
            QTEST(sorted.index(0, 0).data(SortConferenceModel::TextFilterRole).toString(),
                "highlight");
        QCOMPARE(sorted.roleNames().value(SortConferenceModel::TextFilterRole), "textFilter");
    }
    // Runs after each test function and each data row, also when a check has failed and returned
    // early, so the third room does not carry over. It also runs after tests that never added the
    // room.
    void cleanup() { m_service.RemoveRoom(QStringLiteral("room-council")); }

    // Two models share one session, and a link must be announced by the model that asked for it.
    // The test then goes through link checking, a refused request and a session that appears late.
    void takesOnlyItsOwnLinks()
    {
        QList<QPair<QString, QString>> statistics;
        QString token = QStringLiteral("vpbx-token");
        ConferenceModel::Sources sources;
        sources.chatSession = [this] { return m_session; };
        // The token is captured by reference, so changing the local variable later changes what
        // the models send with their next request.
        sources.vpbxToken = [&token] { return token; };
        sources.sendStatistic = [&statistics](const QString &name, const QJsonObject &value) {
            statistics.append({ name, value.value(QStringLiteral("value_error")).toString() });
        };
        ConferenceModel asking(sources);
        ConferenceModel other(sources);
        QSignalSpy created(&asking, &ConferenceModel::conferenceLinkCreated);
        QSignalSpy failed(&asking, &ConferenceModel::conferenceLinkFailed);
        QSignalSpy otherCreated(&other, &ConferenceModel::conferenceLinkCreated);
        asking.createConferenceLink();
        QTRY_COMPARE(created.size(), 1);
        QVERIFY(created.at(0).at(0).toString().startsWith("https://"));
        QCOMPARE(otherCreated.size(), 0);
        const QString link = created.at(0).at(0).toString();
        const QString host = QUrl(link).host();

        // Only https links to the meeting host open; the scheme is mended, never another.
        QStringList opened;
        ConferenceModel::Sources opening = sources;
        // The copy keeps the session, token and statistic callbacks, which the refused request
        // further down still needs after setSources() replaces the whole set.
        opening.openVideoLink = [&opened](const QString &url) { opened.append(url); };
        opening.meetingHost = [] { return QStringLiteral("meet.example.org"); };
        asking.setSources(opening);
        const QList<QPair<QString, QString>> links {
            { link, link },
            { "  http://" + link.mid(8) + " ", link },
            { link.mid(8), link },
            { "meet.example.org/j/1", "https://meet.example.org/j/1" },
            { "https://evil.example.org/j/1", "" },
            { "javascript:alert(1)", "" },
            { "https://user@meet.example.org/j/1", "" },
            { "https://meet.example.org/", "" },
            { "", "" },
        };
        for (const auto &[text, expected] : links) {
            QCOMPARE(asking.meetingLink(text), expected);
            QCOMPARE(asking.openMeetingLink(text), !expected.isEmpty());
        }
        // Four of the nine texts give a link, so the opener ran four times and the five refused
        // ones never reached it.
        QCOMPARE(opened.size(), 4);
        QCOMPARE(opened.first(), link);
        QVERIFY(!host.isEmpty());
        // The first entry comes from the link created at the start, the second from the first link
        // opened in the loop.
        QCOMPARE(statistics.first(), qMakePair(QStringLiteral("vcsUsage"), QStringLiteral("ok")));
        QCOMPARE(statistics.at(1).first, "videoCallsUsage");

        // The service refuses a request without a token.
        token.clear();
        asking.createConferenceLink();
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(statistics.last(),
            qMakePair(QStringLiteral("vcsUsage"), QStringLiteral("error-generic")));

        // No session yet: nothing is asked; the model connects once one appears.
        ks::chat::ISessionPtr later;
        ConferenceModel::Sources early = sources;
        early.chatSession = [&later] { return later; };
        ConferenceModel waiting(early);
        QSignalSpy waitingCreated(&waiting, &ConferenceModel::conferenceLinkCreated);
        // The token was emptied for the refusal above. Without a new one the service would refuse
        // this request too.
        token = QStringLiteral("vpbx-token");
        waiting.createConferenceLink();
        later = m_session;
        // The model was built without a session, so it has to be connected to the new one before
        // it can receive the answer to its request.
        waiting.connectSession();
        waiting.createConferenceLink();
        QTRY_COMPARE(waitingCreated.size(), 1);
    }

private:
    // Gives the session a temporary profile cache folder. As the first member it is destroyed
    // last, after the session and the book.
    kstest::TempHome m_home;
    ks::chat::test::Controller m_service;
    ks::chat::ISessionPtr m_session;
    ks::addressbook::IAddressBookPtr m_book;
};

// Creates a QCoreApplication: the models need an event loop but no window system.
QTEST_GUILESS_MAIN(TestConferences)
#include "tst_conferences.moc"
