/*
 * Tests an address book fed by a provider, the contacts it hands out, and a phone book that
 * searches by number. A test fills a fake provider's listing or sources, emits the matching signal
 * and reads what the book made of it; calls going the other way are checked through the counters
 * the fake keeps. Contacts show only when the book has both a provider and the right to view. The
 * phone book test also needs a test chat service and a logged-in session, because searches wait
 * for a connection.
 */
#include <QtCore/QJsonArray>
#include <QtGui/QPixmap>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "fakeprovider.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/externaladdressbook.h"
#include "libks/addressbook/externalcontact.h"
#include "libks/addressbook/externalphonebook.h"
#include "support/temphome.h"
#include "vpbx/addressbook/contact.h"

using namespace ks::addressbook;
namespace vpbx = ks::vpbx;
using abtest::FakeProvider;
using abtest::Phone;
using abtest::Record;

class ExternalTest : public QObject
{
    Q_OBJECT

private slots:
    // Rights alone open nothing: with all three granted, a book without a provider still refuses
    // to view, edit or delete. It reports everything as loaded, so a caller waiting for loading to
    // end is not held up.
    void bookWithoutProvider()
    {
        ExternalAddressBook book;
        book.SetAccessRights(true, true, true);
        QVERIFY(!book.CanView() && !book.CanEdit() && !book.CanDelete());
        QVERIFY(book.GetContacts().isEmpty());
        QVERIFY(book.GetSources(true).isEmpty());
        QVERIFY(book.IsAllContactsLoaded());
        QVERIFY(!book.IsAvailable());
        QVERIFY(!book.CreateContact());
        QVERIFY(!book.ReloadContacts());
        QCOMPARE(book.GetType(), 7);
    }

    // A company withholds its directory from some people: a page the provider lists anyway is
    // not taken, a search is not sent, and a right taken away takes the listing with it.
    void directoryFollowsTheRightToView()
    {
        const auto provider = QSharedPointer<FakeProvider>::create();
        ExternalAddressBook book;
        book.SetAddressBookProvider(provider);
        QSignalSpy changed(&book, &IExternalAddressBook::contactsChanged);
        provider->listing = { Record(QStringLiteral("1"), QStringLiteral("Frank Fisher")) };
        emit provider->contactsChanged();
        QVERIFY(book.GetContacts().isEmpty());
        QVERIFY(book.SearchContacts(QStringLiteral("fr")).isEmpty());
        QVERIFY(provider->searched.isEmpty());
        QVERIFY(!book.ReloadContacts());
        QVERIFY(changed.isEmpty());

        // Granting the right takes in the listing the provider already holds, with no new provider
        // signal. The grant and the withdrawal announce one change each, which makes 2; the
        // refused page above announced none.
        book.SetAccessRights(true, false, false);
        QCOMPARE(book.GetContactsCount(), 1);
        book.SetAccessRights(false, false, false);
        QVERIFY(book.GetContacts().isEmpty());
        QCOMPARE(changed.count(), 2);
    }

    // Follows one contact through listings that drop it, bring it back and rename it, then through
    // its removal. Records are matched to contacts by identifier, not by position or name, so the
    // steps depend on their order.
    void recordsKeepTheirContactAcrossListings()
    {
        const auto provider = QSharedPointer<FakeProvider>::create();
        ExternalAddressBook book;
        book.SetAccessRights(true, false, true);
        book.SetAddressBookProvider(provider);
        provider->listing = { Record(QStringLiteral("1"), QStringLiteral("Анна")),
            Record(QStringLiteral("2"), QStringLiteral("Борис")) };
        emit provider->contactsChanged();
        const IContactPtr anna = book.GetContacts().at(0);
        QCOMPARE(anna->GetType(), 8);
        QCOMPARE(anna->GetName(), QStringLiteral("Анна"));

        // The contact leaves the visible list, but the book still knows it; otherwise the next
        // listing would create a second object for identifier 1.
        provider->listing = { Record(QStringLiteral("2"), QStringLiteral("Борис")) };
        emit provider->contactsChanged();
        QCOMPARE(book.GetContactsCount(), 1);
        provider->listing = { Record(QStringLiteral("2"), QStringLiteral("Борис")),
            Record(QStringLiteral("1"), QStringLiteral("Анна Петрова")) };
        emit provider->contactsChanged();
        QCOMPARE(book.GetContacts().at(1), anna); // the same object came back
        QCOMPARE(anna->GetName(), QStringLiteral("Анна Петрова")); // refreshed from the provider
        QCOMPARE(book.GetAllKnownContacts().size(), 2);

        // Sources by caption; an unknown kind is its own caption.
        provider->sources = { QStringLiteral("vpbx"), QStringLiteral("google"),
            QStringLiteral("zoho") };
        emit provider->sourcesChanged();
        // The result is in caption order, not the provider's: google was given second and comes
        // first, vpbx was given first and comes last.
        const ExternalContactSources sources = book.GetSources(false);
        QCOMPARE(sources.size(), 3);
        QCOMPARE(sources.at(0), qMakePair(QStringLiteral("google"), QStringLiteral("Google")));
        QCOMPARE(sources.at(1), qMakePair(QStringLiteral("zoho"), QStringLiteral("zoho")));
        QCOMPARE(sources.at(2).first, QStringLiteral("vpbx"));
        provider->listing.append(
            Record(QStringLiteral("3"), QStringLiteral("Zoho"), QStringLiteral("zoho")));
        emit provider->contactsChanged();
        QString caption;
        QPixmap logo;
        // For this unknown kind the call returns false and leaves the logo null, yet fills the
        // caption, which stays usable after a false result.
        QVERIFY(!book.GetSourceInfo(book.GetContacts().last(), caption, logo));
        QCOMPARE(caption, QStringLiteral("zoho"));
        QVERIFY(logo.isNull());

        // The entry "all" and the empty one name no particular source and are dropped, leaving one
        // of three.
        provider->filter = { QStringLiteral("all"), QString(), QStringLiteral("amo") };
        QCOMPARE(book.GetSourceFilter(), QStringList { QStringLiteral("amo") });

        // Rights: no edit right, so nothing is saved whatever the contact.
        QVERIFY(!book.AddContact(anna));
        QVERIFY(!book.CreateContact());
        // Refused although the delete right is granted: a plain contact does not belong to this
        // book.
        QVERIFY(!book.RemoveContact(Contact::Create()));

        // A removal reported by the contact.
        QSignalSpy about(&book, &IExternalAddressBook::contactsAboutToBeChanged);
        QSignalSpy removed(&book, &IAddressBook::contactRemoved);
        QVERIFY(book.RemoveContact(anna));
        // The record in this answer is a new object that shares just the identifier with the
        // contact's own, so the match goes by identifier.
        emit provider->contactDeleted(Record(QStringLiteral("1"), {}));
        QCOMPARE(about.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<IContactPtr>(), anna);
        QVERIFY(!book.GetAllKnownContacts().contains(anna));

        // Another provider: the book is emptied before it refills.
        QSignalSpy sourcesChanged(&book, &IExternalAddressBook::sourcesChanged);
        // Setting the provider already in use announces nothing; a different one announces the
        // sources once.
        book.SetAddressBookProvider(provider);
        QCOMPARE(sourcesChanged.count(), 0);
        book.SetAddressBookProvider(QSharedPointer<FakeProvider>::create());
        QVERIFY(book.GetContacts().isEmpty());
        QCOMPARE(sourcesChanged.count(), 1);
    }

    // Qt Test runs the test named without _data once per row. Records and contacts number phone
    // types differently, so a row holds the stored type, the type the contact reports and the type
    // written back. Known types survive the round trip; 17 does not: it reads as 10 and is written
    // as 4.
    void contactReadsAndWritesItsRecord_data()
    {
        QTest::addColumn<int>("recordType");
        QTest::addColumn<int>("contactType");
        QTest::addColumn<int>("writtenType");
        QTest::newRow("home") << 0 << 0 << 0;
        QTest::newRow("mobile") << 1 << 2 << 1;
        QTest::newRow("sip") << 2 << 8 << 2;
        QTest::newRow("skype") << 3 << 9 << 3;
        QTest::newRow("fax") << 5 << 6 << 5;
        QTest::newRow("other") << 4 << 10 << 4;
        QTest::newRow("unknown") << 17 << 10 << 4;
    }

    // Adding a number writes the whole phone list back to the record, so the untouched first entry
    // goes through the type conversion too. No provider is needed for this, just the record.
    void contactReadsAndWritesItsRecord()
    {
        QFETCH(int, recordType);
        QFETCH(int, contactType);
        QFETCH(int, writtenType);
        const auto record =
            Record(QStringLiteral("7"), QStringLiteral("Анна"), QStringLiteral("vpbx"),
                { Phone(QStringLiteral("+74951234567"), recordType, QStringLiteral("p1")) });
        ExternalContact contact(record, {});
        const IContactNumberList phones = contact.GetPhoneNumbers();
        QCOMPARE(phones.size(), 1);
        QCOMPARE(phones.at(0)->GetType(), contactType);
        // The extension sits in the number's user data as "extension" but in the record's JSON as
        // "ext". No extension is passed above, so the 12 comes from the Phone helper.
        QCOMPARE(phones.at(0)->GetUserData().toMap().value(QStringLiteral("extension")).toString(),
            QStringLiteral("12"));

        // Written back: the id and extension stay, a new number has no id.
        QVERIFY(
            contact.AddPhoneNumber(CreateContactNumber(QStringLiteral("101"), NumberType::Mobile)));
        const QJsonArray written = record->ToJson().value(QStringLiteral("phones")).toArray();
        QCOMPARE(written.size(), 2);
        QCOMPARE(written.at(0).toObject().value(QStringLiteral("type")).toInt(), writtenType);
        QCOMPARE(written.at(0).toObject().value(QStringLiteral("phone_id")).toString(),
            QStringLiteral("p1"));
        QCOMPARE(
            written.at(0).toObject().value(QStringLiteral("ext")).toString(), QStringLiteral("12"));
        QVERIFY(written.at(1).toObject().value(QStringLiteral("phone_id")).toString().isEmpty());
    }

    // The contacts here share one provider, so its counters add up across them, and a contact has
    // to recognise the answers meant for it by identifier.
    void contactSavesThroughTheProvider()
    {
        const auto provider = QSharedPointer<FakeProvider>::create();
        const auto record = Record(QStringLiteral("7"), QStringLiteral("Анна"));
        ExternalContact contact(record, provider);
        // 122 characters go in and 100 come out; cutting the name does not make the call fail.
        QVERIFY(contact.SetName(QString(120, QLatin1Char('a')) + QStringLiteral("  ")));
        QCOMPARE(contact.GetName().size(), 100);
        QVERIFY(contact.SetNote(QStringLiteral("  note  ")));
        QCOMPARE(contact.GetNote(), QStringLiteral("note"));
        QVERIFY(contact.SetCompany(QStringLiteral("Ромашка")));
        QCOMPARE(contact.GetCompany(), QStringLiteral("Ромашка"));
        // The record has an identifier, so saving is an update; the one without an identifier
        // further down is added instead.
        contact.Save();
        QCOMPARE(provider->updated, 1);

        QSignalSpy failed(&contact, &IContact::contactUpdateFailed);
        // The failure for identifier 8 concerns another contact and must be ignored, so the single
        // signal comes from the second one. The message is the provider signal's third argument
        // but the contact signal's second.
        emit provider->contactUpdateFailed(
            Record(QStringLiteral("8"), {}), 1, QStringLiteral("other"));
        emit provider->contactUpdateFailed(
            Record(QStringLiteral("7"), {}), 2, QStringLiteral("mine"));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(1).toString(), QStringLiteral("mine"));

        // A new record is added; once stored it answers to its new identifier.
        ExternalContact created(Record({}, QStringLiteral("Новый")), provider);
        QCOMPARE(created.GetAvatarColor(), QColor(150, 150, 150, 128));
        created.Save();
        QCOMPARE(provider->added, 1);
        QSignalSpy idChanged(&created, &IContact::idChanged);
        // Read before the answer arrives: contactAdded carries this local identifier to find the
        // contact that asked, which then takes over the stored record.
        const QString localId = created.GetRecordId();
        const auto stored = Record(QStringLiteral("9"), QStringLiteral("Новый"));
        emit provider->contactAdded(stored, localId);
        QCOMPARE(idChanged.count(), 1);
        QCOMPARE(created.GetRecord(), stored);

        // Removing a record the service never stored ends at once.
        ExternalContact unsaved(Record({}, QStringLiteral("x")), provider);
        QSignalSpy removed(&unsaved, &IContact::contactRemoved);
        // No event loop runs before the check, so the signal has to come from within Remove
        // itself.
        unsaved.Remove();
        QCOMPARE(removed.count(), 1);

        const IContactPtr clone = contact.Clone();
        QCOMPARE(clone->GetType(), 8);
        QVERIFY(contact == *clone);
        // Without a record there is nowhere to store a name, so the setter returns false. The sum
        // of 2 is the one update and one addition from above.
        ExternalContact withoutRecord({}, provider);
        QVERIFY(!withoutRecord.SetName(QStringLiteral("x")));
        withoutRecord.Save(); // logs, sends nothing
        QCOMPARE(provider->added + provider->updated, 2);
    }

    // UnsentNumbers lists the numbers still waiting, so reading it after each step shows whether a
    // number was queued, skipped or sent.
    void phoneBookSearchesOnceTheAskingCalmsDown()
    {
        // Declared first so that it is destroyed last, after the session that keeps its files
        // under it.
        kstest::TempHome home;
        ks::chat::test::Controller service;
        service.Reset();
        service.AddAccount(kschattest::Alice());
        service.SetDirectoryContacts(QStringLiteral("+74951234567"),
            QJsonArray { QJsonObject { { QStringLiteral("contact_id"), QStringLiteral("d1") },
                { QStringLiteral("name"), QStringLiteral("Ромашка") } } });
        const auto session = kschattest::MakeSession(home.path() + QStringLiteral("/chat"));
        QVERIFY(kschattest::LogIn(session, kschattest::Alice()));

        const auto provider = QSharedPointer<FakeProvider>::create();
        const auto external = ExternalAddressBook::Create();
        external->SetAccessRights(true, false, false);
        external->SetAddressBookProvider(provider);
        ExternalPhoneBook book(session);
        book.SetExternalAddressBook(external);
        QSignalSpy answered(provider.data(), &vpbx::IAddressBookProvider::contactsByPhones);
        QSignalSpy added(&book, &IAddressBook::contactsAdded);

        // No provider yet: the numbers wait.
        QVERIFY(
            book.RequestContacts(QStringLiteral("+74951234567"), QStringLiteral("c1")).isEmpty());
        book.SearchAll();
        QCOMPARE(book.UnsentNumbers().size(), 1);

        book.SetAddressBookProvider(provider);
        // The empty entry and the first address are skipped; the other two join the number already
        // waiting, which makes 3.
        book.RequestContactsForNumbers({ QString(), QStringLiteral("101@kavro.net"),
            QStringLiteral("+74957654321"), QStringLiteral("anna@example.org") });
        QCOMPARE(book.UnsentNumbers().size(), 3); // the service's own SIP address is not searched
        // The three numbers go out together after a pause, so one answer is expected. The limit is
        // above Qt Test's default of 5 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 10000);
        QVERIFY(book.UnsentNumbers().isEmpty());
        QTRY_VERIFY(!added.isEmpty());
        QCOMPARE(book.GetContactsCount(), 1);
        QCOMPARE(book.GetContacts().constFirst()->GetName(), QStringLiteral("Ромашка"));

        // Searched once only.
        book.RequestContactsForNumbers({ QStringLiteral("+74957654321") });
        // This number was searched above and has no directory entry, yet it counts as searched and
        // is not queued again.
        QVERIFY(book.UnsentNumbers().isEmpty());

        // Offline the numbers wait; back online they are searched at once.
        service.DropConnection(QStringLiteral("u-alice"));
        book.RequestContactsForNumbers({ QStringLiteral("+74950000077") });
        book.SearchAll();
        QCOMPARE(book.UnsentNumbers(), QStringList { QStringLiteral("+74950000077") });
        QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
        // Logging in sends the queue without another SearchAll. The total of 2 answers also shows
        // that the repeated number caused no search of its own.
        QVERIFY(book.UnsentNumbers().isEmpty());
        QTRY_COMPARE(answered.count(), 2);
    }
};

// Q_OBJECT is used in a .cpp file, so the generated .moc must be included after the class.
QTEST_MAIN(ExternalTest)
#include "tst_external.moc"
