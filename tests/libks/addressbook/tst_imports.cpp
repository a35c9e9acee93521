/*
 * Exercises two importers that move contacts left on disk by earlier clients into the personal
 * address book, one reading an AES-enciphered XML store and the other a plain XML file. Helpers
 * build the input, and the tests write it below a temporary home, run a reader or importer, then
 * compare contacts, signals and remaining files. The enciphered store is read asynchronously, so
 * spies must exist before the start and the event loop must run before results are checked. Tests
 * that expect a completed move call BindPersonal first to tie the book to a test chat service. A
 * successful move deletes its source, while a refused one must leave source and book untouched.
 */
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "common/tools/aes.h"
#include "fakebook.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/ks1addressbookimporter.h"
#include "libks/addressbook/ks2addressbook.h"
#include "libks/addressbook/ks2addressbookimporter.h"
#include "libks/addressbook/ks2addressbookreader.h"
#include "libks/addressbook/ks2personalcontact.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/addressbook/personaladdressbook.h"
#include "libks/addressbook/personalimporthandover.h"
#include "support/temphome.h"

using namespace ks::addressbook;

namespace {

// The key is derived from this identity, so the side that enciphers and the side that reads must
// use the same one. The "wrong key" row breaks that agreement on purpose by enciphering for a
// different identity.
const QString kImportSipId = QStringLiteral("alice@sip.invalid");

// The earlier client's store: the XML enciphered under the key made from the SIP identity.
QByteArray EncipherStore(const QByteArray &xml, const QString &sipId = kImportSipId)
{
    QByteArray cipher;
    tools::cipher::AES::encrypt(MakeStoreKey(sipId), xml, cipher);
    return cipher;
}

// Creates the parent folders first, because opening a QFile does not. A short write counts as
// failure. WriteOnly truncates, so rows of a data-driven test can reuse one path without bytes of
// a longer predecessor staying behind, and the file is closed on return, before a reader opens it.
bool WriteFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The closing tag is 14 bytes long, and the damaged rows depend on it: chopping 3 or 10 bytes cuts
// inside that tag, so the contacts before it stay complete while the document becomes malformed.
QByteArray StoreOf(const QByteArray &contacts)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AddressBook>" + contacts +
        "</AddressBook>";
}

// One arg() call replaces all three "%1" markers, so i = 7 gives id "c7", name "Контакт 7" and
// number "+7 916 000-7". The id also serves as the name of the avatar file, which is why a test
// can add a picture for contact 1 by writing "c1".
QByteArray StoredContact(int i)
{
    return QStringLiteral("<Contact id=\"c%1\"><FullName>Контакт %1</FullName><PhoneNumbers>"
                          "<Phone type=\"mobile\" number=\"+7 916 000-%1\"/></PhoneNumbers>"
                          "</Contact>")
        .arg(i)
        .toUtf8();
}

// Flattens each number to "type:number", so that one list comparison checks type, text and order
// together. A mobile phone, for instance, reads "2:+7 916 123-45-67".
QStringList Numbers(const IContactNumberList &numbers)
{
    QStringList texts;
    for (const auto &number : numbers)
        texts << QStringLiteral("%1:%2").arg(number->GetType()).arg(number->GetNumber());
    return texts;
}

} // namespace

class ImportsTest : public QObject
{
    Q_OBJECT

private:
    // The folder is named after the running test function, which keeps the tests apart. Data rows
    // of one function share it, so a row must overwrite or tolerate what the row before it left.
    QString Folder(const QString &name) const
    {
        return m_home.path() + QLatin1Char('/') +
            QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') + name;
    }

    // Reads a store through a staging book, as the import does.
    IContactList ReadStore(const QByteArray &file, bool *damaged)
    {
        const QString folder = Folder(QStringLiteral("contacts"));
        // The second argument is the folder beside the store, and avatar paths are resolved
        // against it rather than taken from the XML.
        const auto book =
            KS2AddressBookPtr::create(folder + QStringLiteral("/AddressBook"), folder);
        if (!WriteFile(book->StorePath(), file))
            return {};
        KS2AddressBookReader reader(book, kImportSipId);
        QSignalSpy error(&reader, &KS2AddressBookReader::readingError);
        QSignalSpy finished(&reader, &KS2AddressBookReader::readingFinished);
        // Contacts arrive through this signal while the event loop runs, possibly in more than one
        // batch, and are gathered in the book. The reader does not fill the book by itself here.
        connect(&reader, &KS2AddressBookReader::contactsRead, book.data(),
            [&book](const IContactList &contacts) {
                IContactList added;
                book->AddContacts(contacts, added);
            });
        // An early return leaves *damaged as the caller set it. Callers therefore start with true,
        // so a store that could not be opened is not mistaken for an intact one.
        if (!reader.Exist() || !reader.Read())
            return {};
        // Read() merely starts the work. wait() turns the event loop until readingFinished
        // arrives, and that signal also follows a reading error, so the error count is final
        // afterwards.
        if (!finished.wait(10000))
            return {};
        *damaged = error.count() > 0;
        return book->GetContacts();
    }

    // Builds the chain a real hand-over needs: a service with one account, a logged-in session,
    // and a personal book fed from the session's contact list. The service is reset first so that
    // contacts stored by an earlier test don't affect the counts. The cast is needed because
    // m_personal is held by its interface, while the list is set on the concrete class.
    void BindPersonal()
    {
        m_service.Reset();
        m_service.AddAccount(kschattest::Alice());
        m_session = kschattest::MakeSession(Folder(QStringLiteral("chat")));
        QVERIFY(kschattest::LogIn(m_session, kschattest::Alice()));
        m_personal = PersonalAddressBook::Create();
        static_cast<PersonalAddressBook *>(m_personal.data())
            ->SetChatContactsList(m_session->GetContactList());
    }

private slots:
    void cleanup()
    {
        // The book goes before the session because it was given that session's contact list. Qt
        // runs this after each test and each data row, including tests that never bound a book,
        // where both resets do nothing.
        m_personal.reset();
        m_session.reset();
    }

    void readerTakesTheStoredFields()
    {
        // The input mixes ordinary fields with edge cases: a phone with element text that must
        // lose to its attribute, a type word in the wrong case, a phone without a type, a line
        // break inside the notes, and a second contact nested in a group with an element the
        // reader doesn't know.
        const QByteArray xml = StoreOf(
            "<Contact id=\"a1\"><AvatarColor>#64b5f6</AvatarColor><Selected>1</Selected>"
            "<FullName>Анна Петрова</FullName><JobTitle>Инженер</JobTitle>"
            "<Avatar>C:\\old\\a1.png</Avatar><Birthday>1990-02-28</Birthday>"
            "<Company>Ромашка</Company><Web>example.org</Web><Notes>first\nsecond</Notes>"
            "<PhoneNumbers><Phone type=\"mobile\" number=\"+7 916 123-45-67\">ignored</Phone>"
            "<Phone type=\"Mobile\" number=\"8 495 000-00-00\"/><Phone number=\"101\"/>"
            "<Phone type=\"homefax\" number=\"+44 20 7946 0000\"/></PhoneNumbers>"
            "<SIPs><SIP>anna@sip.invalid</SIP></SIPs><Skypes><Skype>anna.p</Skype></Skypes>"
            "<EMails><EMail type=\"home\">anna@example.org</EMail></EMails></Contact>"
            "<Group><Contact id=\"b2\"><FullName>Борис</FullName><Unknown>x</Unknown>"
            "<Company>lost</Company></Contact></Group>");
        bool damaged = true;
        const IContactList contacts = ReadStore(EncipherStore(xml), &damaged);
        QVERIFY(!damaged);
        QCOMPARE(contacts.size(), 2);
        const IContactPtr anna = contacts.at(0);
        // Type 1 marks a contact of the earlier store. It differs from type 0, which the manager
        // maps to the personal book.
        QCOMPARE(anna->GetType(), 1);
        QCOMPARE(anna->GetId(), QStringLiteral("a1"));
        QCOMPARE(anna->GetAvatarColor(), QColor(QStringLiteral("#64b5f6")));
        QVERIFY(anna->IsFavorite());
        QCOMPARE(anna->GetName(), QStringLiteral("Анна Петрова"));
        QCOMPARE(anna->GetJobTitle(), QStringLiteral("Инженер"));
        QCOMPARE(anna->GetBirthday(), QDate(1990, 2, 28));
        QCOMPARE(anna->GetCompany(), QStringLiteral("Ромашка"));
        QCOMPARE(anna->GetSite(), QStringLiteral("example.org"));
        QCOMPARE(anna->GetNote(), QStringLiteral("first\nsecond"));
        // The number is an attribute; a type word in another case is "work"; no type is "work".
        QCOMPARE(Numbers(anna->GetPhoneNumbers()),
            QStringList({ QStringLiteral("2:+7 916 123-45-67"), QStringLiteral("1:8 495 000-00-00"),
                QStringLiteral("1:101"), QStringLiteral("4:+44 20 7946 0000"),
                QStringLiteral("10:skype: anna.p") }));
        QCOMPARE(Numbers(anna->GetSipIds()).size(), 1);
        QCOMPARE(anna->GetSipIds().constFirst()->GetNumber(), QStringLiteral("anna@sip.invalid"));
        QCOMPARE(Numbers(anna->GetEMails()), QStringList { QStringLiteral("0:anna@example.org") });
        // The avatar is the file beside the store, not the one the store names.
        QCOMPARE(QFileInfo(anna->GetAvatarPath()).fileName(), QStringLiteral("a1"));
        QCOMPARE(QFileInfo(anna->GetAvatarPath()).absolutePath(),
            QFileInfo(Folder(QStringLiteral("contacts/a1"))).absolutePath());

        // A contact inside a Group is still found and joins the same flat list. Its name precedes
        // the unknown element and survives, whereas the company after that element is dropped.
        const IContactPtr boris = contacts.at(1);
        QCOMPARE(boris->GetName(), QStringLiteral("Борис"));
        QVERIFY(boris->GetCompany().isEmpty()); // an unknown element ends the contact
        QVERIFY(!boris->IsFavorite());

        const IContactPtr clone = anna->Clone();
        QCOMPARE(clone->GetType(), 1);
        QCOMPARE(clone->GetId(), anna->GetId());
        QCOMPARE(Numbers(clone->GetPhoneNumbers()), Numbers(anna->GetPhoneNumbers()));
        // Equal text but different pointers: a clone must own its number objects, or editing the
        // copy would change the contact it came from.
        QVERIFY(clone->GetPhoneNumbers().constFirst() != anna->GetPhoneNumbers().constFirst());
        QVERIFY(!KS2PersonalContact().IsValid());
        QVERIFY(anna->IsValid());
    }

    void damagedStoresAreReported_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("contacts");

        const QByteArray two = StoredContact(1) + StoredContact(2);
        // Chopping 3 bytes leaves "</AddressBo", and "<<" then makes the XML invalid. Both
        // contacts were already closed, so they are still delivered along with the error.
        QTest::newRow("XML error after two contacts")
            << EncipherStore(StoreOf(two).chopped(3) + "<<") << true << 2;
        // Decrypting with another key still works on whole blocks, so Read() succeeds; the result
        // is not XML, and the failure shows up as a reading error with no contacts.
        QTest::newRow("wrong key")
            << EncipherStore(StoreOf(two), QStringLiteral("bob@sip.invalid")) << true << 0;
        // AES works on 16-byte blocks. Cutting 5 bytes leaves a partial one, which Read() rejects
        // at once by returning false, before any signal is expected.
        QTest::newRow("not whole blocks") << EncipherStore(StoreOf(two)).chopped(5) << false << 0;
        // 32 bytes are exactly two blocks, so the length check passes and the fault appears only
        // when the deciphered bytes are parsed.
        QTest::newRow("plain text") << QByteArray(32, 'x') << true << 0;
    }

    void damagedStoresAreReported()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, readable);
        QFETCH(int, contacts);
        const QString folder = Folder(QStringLiteral("contacts"));
        const auto book =
            KS2AddressBookPtr::create(folder + QStringLiteral("/AddressBook"), folder);
        QVERIFY(WriteFile(book->StorePath(), file));
        KS2AddressBookReader reader(book, kImportSipId);
        QSignalSpy read(&reader, &KS2AddressBookReader::contactsRead);
        QSignalSpy error(&reader, &KS2AddressBookReader::readingError);
        QSignalSpy finished(&reader, &KS2AddressBookReader::readingFinished);
        QVERIFY(reader.Exist());
        QCOMPARE(reader.Read(), readable);
        // A refused start emits no readingFinished to wait for, so the row ends here.
        if (!readable)
            return;
        QVERIFY(finished.wait(10000));
        QCOMPARE(error.count(), 1);
        // A batch is emitted even when it is empty, so receivers get one contactsRead for each of
        // these damaged stores, carrying 2 or 0 contacts.
        QCOMPARE(read.count(), 1);
        QCOMPARE(read.at(0).at(0).value<IContactList>().size(), contacts);
    }

    // Pins the batch size. A batch is sent when it holds 100001 contacts, so 100002 of them give
    // one full batch and a remainder of one. Contacts with nothing but an id are enough and keep
    // the input small.
    void largeStoresArriveInBatches()
    {
        QByteArray contacts;
        for (int i = 0; i < 100002; ++i)
            contacts += "<Contact id=\"" + QByteArray::number(i) + "\"/>";
        const QString folder = Folder(QStringLiteral("contacts"));
        const auto book =
            KS2AddressBookPtr::create(folder + QStringLiteral("/AddressBook"), folder);
        QVERIFY(WriteFile(book->StorePath(), EncipherStore(StoreOf(contacts))));
        KS2AddressBookReader reader(book, kImportSipId);
        QSignalSpy read(&reader, &KS2AddressBookReader::contactsRead);
        QSignalSpy finished(&reader, &KS2AddressBookReader::readingFinished);
        QVERIFY(reader.Read());
        QVERIFY(finished.wait(60000));
        QCOMPARE(read.count(), 2);
        QCOMPARE(read.at(0).at(0).value<IContactList>().size(), 100001);
        QCOMPARE(read.at(1).at(0).value<IContactList>().size(), 1);
    }

    void stagingBookRefusesForeignAndRepeatedContacts()
    {
        const QString folder = Folder(QStringLiteral("contacts"));
        KS2AddressBook book(folder + QStringLiteral("/AddressBook"), folder);
        // Null and contacts of a foreign class are both refused. Contacts for this book have to
        // come from its own CreateContact().
        QVERIFY(!book.AddContact({}));
        QVERIFY(!book.AddContact(Contact::Create()));
        const IContactPtr first = book.CreateContact();
        first->SetId(QStringLiteral("same"));
        const IContactPtr again = book.CreateContact();
        again->SetId(QStringLiteral("same"));
        const IContactPtr escaping = book.CreateContact();
        escaping->SetId(QStringLiteral("../../outside"));
        escaping->SetFavorite(true);
        QSignalSpy added(&book, &IAddressBook::contactsAdded);
        IContactList contactsAdded;
        // A repeated id doesn't fail the whole call: the first holder of "same" stays, the second
        // is skipped, and the output list names just those taken. One contactsAdded covers the
        // batch.
        QVERIFY(book.AddContacts({ first, again, escaping }, contactsAdded));
        QCOMPARE(contactsAdded, IContactList({ first, escaping }));
        QCOMPARE(added.count(), 1);
        QCOMPARE(book.GetContact(QStringLiteral("same")), first);
        QCOMPARE(book.GetFavoriteContacts(), IContactList { escaping });
        // An id that is not a plain file name never names a file to delete.
        QVERIFY(escaping->GetAvatarPath().isEmpty());
        // Removal is refused even for a contact the book holds.
        QVERIFY(!book.RemoveContact(first));
    }

    void storeMovesIntoThePersonalBook()
    {
        BindPersonal();
        const QString folder = Folder(QStringLiteral("contacts"));
        const QByteArray png = kschattest::Png(40, 40, Qt::red);
        // The avatar carries no extension: its file name is exactly the contact id "c1".
        QVERIFY(WriteFile(folder + QStringLiteral("/c1"), png));
        QVERIFY(WriteFile(KS2AddressBookImporter::StorePath(folder),
            EncipherStore(StoreOf(StoredContact(1) + StoredContact(2) + StoredContact(3)))));
        bool chatAsked = false;
        // The callback answers whether chat can take the contacts. The test records the call to
        // show that the importer consults it before moving anything.
        const auto importer = std::make_unique<KS2AddressBookImporter>(m_personal,
            KS2AddressBookImporter::StorePath(folder), folder, kImportSipId, [&chatAsked] {
                chatAsked = true;
                return true;
            });
        QSignalSpy finished(importer.get(), &KS2AddressBookImporter::finished);
        // The avatar file must still be there when its upload ends.
        bool avatarFileDuringUpload = false;
        // The upload ends some time after the contact is added, so each new member is watched for
        // its avatar update, and the file's presence is noted at that moment. Deleting the file
        // right after adding would lose the picture.
        connect(
            m_personal.data(), &IAddressBook::contactAdded, this, [&](const IContactPtr &member) {
                connect(member.data(), &IContact::contactAvatarUpdated, this, [&] {
                    avatarFileDuringUpload = QFile::exists(folder + QStringLiteral("/c1"));
                });
            });
        importer->Import();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QVERIFY(finished.at(0).at(0).toBool());
        QVERIFY(chatAsked);
        QCOMPARE(m_personal->GetContactsCount(), 3);
        QVERIFY(avatarFileDuringUpload);
        QVERIFY(!QFile::exists(KS2AddressBookImporter::StorePath(folder)));
        // The store is already gone when finished arrives, but the avatar file may be removed
        // slightly later, hence the retrying check.
        QTRY_VERIFY(!QFile::exists(folder + QStringLiteral("/c1")));
        const QJsonArray stored = m_service.Contacts(QStringLiteral("u-alice"));
        QCOMPARE(stored.size(), 3);
        int withAvatar = 0;
        for (const auto &value : stored) {
            const QString avatarId = value.toObject().value(QStringLiteral("avatarId")).toString();
            if (!avatarId.isEmpty()) {
                ++withAvatar;
                QCOMPARE(m_service.Avatar(avatarId), png);
            }
        }
        QCOMPARE(withAvatar, 1);

        // Done once: the next sign-in finds no store.
        KS2AddressBookImporter again(m_personal, KS2AddressBookImporter::StorePath(folder), folder,
            kImportSipId, [] { return true; });
        QSignalSpy nothing(&again, &KS2AddressBookImporter::finished);
        again.Import();
        // With no store there is nothing to wait for: finished(false) is emitted before Import()
        // returns, so the count is checked directly.
        QCOMPARE(nothing.count(), 1);
        QVERIFY(!nothing.at(0).at(0).toBool());
    }

    void storeStaysWhenItCannotBeMoved_data()
    {
        QTest::addColumn<int>("present");
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("chat");
        QTest::addColumn<bool>("limitShown");
        QTest::addColumn<bool>("errorShown");

        QByteArray twenty;
        for (int i = 0; i < 20; ++i)
            twenty += StoredContact(i);
        // 9990 present plus 20 stored would make 10010, above the limit of 10000, so the move is
        // refused as a whole and the user is told.
        QTest::newRow("limit would be passed") << 9990 << StoreOf(twenty) << true << true << false;
        // 9980 plus 20 is exactly 10000, which is still allowed. No limit notice appears, and the
        // import fails later because the target isn't the personal book.
        QTest::newRow("limit reached exactly, book refuses")
            << 9980 << StoreOf(twenty) << true << false << false;
        // Twenty complete contacts precede the cut, yet a damaged store is not moved in part. The
        // error is shown and the file is kept.
        QTest::newRow("damaged") << 0 << StoreOf(twenty).chopped(10) << true << false << true;
        QTest::newRow("no contacts") << 0 << StoreOf({}) << true << false << false;
        // Chat being unavailable is a silent failure: finished(false) without a notice, and the
        // store stays for another attempt.
        QTest::newRow("chat unavailable") << 0 << StoreOf(twenty) << false << false << false;
    }

    void storeStaysWhenItCannotBeMoved()
    {
        QFETCH(int, present);
        QFETCH(QByteArray, xml);
        QFETCH(bool, chat);
        QFETCH(bool, limitShown);
        QFETCH(bool, errorShown);
        IContactList existing;
        for (int i = 0; i < present; ++i)
            existing.append(Contact::Create());
        const auto personal = QSharedPointer<abtest::FakeBook>::create(existing);
        const QString folder = Folder(QStringLiteral("contacts"));
        const QString store = KS2AddressBookImporter::StorePath(folder);
        QVERIFY(WriteFile(store, EncipherStore(xml)));
        KS2AddressBookImporter importer(
            personal, store, folder, kImportSipId, [chat] { return chat; });
        QSignalSpy limit(&importer, &KS2AddressBookImporter::tooManyContacts);
        QSignalSpy error(&importer, &KS2AddressBookImporter::errorNotice);
        QSignalSpy finished(&importer, &KS2AddressBookImporter::finished);
        importer.Import();
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!finished.at(0).at(0).toBool());
        QCOMPARE(limit.count(), limitShown ? 1 : 0);
        QCOMPARE(error.count(), errorShown ? 1 : 0);
        if (errorShown)
            QCOMPARE(error.at(0).at(0).toString(), KS2AddressBookImporter::ReadErrorText());
        // The fake is not the personal book, so nothing is handed over and nothing lost.
        QCOMPARE(personal->GetContactsCount(), present);
        QVERIFY(QFile::exists(store));
    }

    void firstVersionFileIsRead_data()
    {
        QTest::addColumn<QByteArray>("contact");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QStringList>("sips");
        QTest::addColumn<QString>("note");

        // Each name part that is present is followed by a space and absent parts add nothing, so a
        // single part gives "Анна " with the trailing space kept.
        QTest::newRow("second name part alone")
            << QByteArray("<info name1=\"Анна\"/>") << QStringLiteral("Анна ") << QStringList()
            << QStringList() << QString();
        QTest::newRow("all name parts, email, company")
            << QByteArray("<info name0=\"Анна\" name1=\"Мария\" name2=\"Петрова\" email=\"a@b.c\" "
                          "company=\"Ромашка\"/>")
            << QStringLiteral("Анна Мария Петрова ") << QStringList() << QStringList() << QString();
        // Stored types 1, 2 and 3 become 0, 1 and 2. An unreadable type becomes 10, while a
        // missing one is treated like type 1 and gives 0.
        QTest::newRow("phone types")
            << QByteArray("<phone value=\"+74951234567\" type=\"1\"/><phone value=\"101\" "
                          "type=\"2\"/><phone value=\"8916\" type=\"3\"/><phone value=\"*22#\" "
                          "type=\"x\"/><phone value=\"555\"/>")
            << QString()
            << QStringList { QStringLiteral("0:+74951234567"), QStringLiteral("1:101"),
                   QStringLiteral("2:8916"), QStringLiteral("10:*22#"), QStringLiteral("0:555") }
            << QStringList() << QString();
        QTest::newRow("SIP identity ignores the type")
            << QByteArray("<phone value=\"anna@sip.example.ru\" type=\"2\"/>") << QString()
            << QStringList() << QStringList { QStringLiteral("0:anna@sip.example.ru") }
            << QString();
        // A space means the value is not taken as a number. It becomes the note, prefixed with the
        // label of its type, here "Home: ".
        QTest::newRow("a value with a space is a note")
            << QByteArray("<phone value=\"+7 495\" type=\"1\"/>") << QString() << QStringList()
            << QStringList() << QStringLiteral("Home: +7 495");
        // Notes replace each other instead of being joined. The second value has no type attribute
        // and therefore gets no label.
        QTest::newRow("the last note wins")
            << QByteArray("<phone value=\"call me\" type=\"2\"/><phone value=\"or not\"/>")
            << QString() << QStringList() << QStringList() << QStringLiteral("or not");
    }

    void firstVersionFileIsRead()
    {
        QFETCH(QByteArray, contact);
        QFETCH(QString, name);
        QFETCH(QStringList, phones);
        QFETCH(QStringList, sips);
        QFETCH(QString, note);
        const QString data = Folder(QStringLiteral("data"));
        // ReadContacts() needs no target book, so a null one will do for testing the parser alone.
        KS1AddressBookImporter importer(IAddressBookPtr(), data);
        QVERIFY(WriteFile(importer.FilePath(),
            "<book><note/><contact>" + contact + "<other value=\"1\"/></contact></book>"));
        QVERIFY(importer.Exists());
        IContactList contacts;
        QVERIFY(importer.ReadContacts(contacts));
        QCOMPARE(contacts.size(), 1);
        QCOMPARE(contacts.at(0)->GetName(), name);
        QCOMPARE(Numbers(contacts.at(0)->GetPhoneNumbers()), phones);
        QCOMPARE(Numbers(contacts.at(0)->GetSipIds()), sips);
        QCOMPARE(contacts.at(0)->GetNote(), note);
    }

    void firstVersionBookMovesIntoThePersonalBook()
    {
        BindPersonal();
        const QString data = Folder(QStringLiteral("data"));
        const auto importer = std::make_unique<KS1AddressBookImporter>(m_personal, data);
        const QByteArray png = kschattest::Png(30, 30, Qt::blue);
        // The XML names a path on another machine. The picture is found because just its last
        // component, "anna.png", is looked up in the import folder.
        QVERIFY(WriteFile(importer->ImportFolder() + QStringLiteral("anna.png"), png));
        QVERIFY(WriteFile(importer->FilePath(),
            "<?xml version=\"1.0\"?><book><contact><info name0=\"Анна\" "
            "avatar_path=\"C:\\Old\\anna.png\"/><phone value=\"+74951234567\" type=\"3\"/>"
            "</contact><contact><info name0=\"Борис\" company=\"Ромашка\"/></contact></book>"));
        QSignalSpy finished(importer.get(), &KS1AddressBookImporter::finished);
        importer->Import();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QVERIFY(finished.at(0).at(0).toBool());
        QCOMPARE(m_personal->GetContactsCount(), 2);
        // After success the entire import folder is removed, including the XML file and the
        // pictures.
        QVERIFY(!QDir(importer->ImportFolder()).exists());
        const QJsonArray stored = m_service.Contacts(QStringLiteral("u-alice"));
        QCOMPARE(stored.size(), 2);
        bool avatarStored = false;
        for (const auto &value : stored) {
            const QString avatarId = value.toObject().value(QStringLiteral("avatarId")).toString();
            avatarStored =
                avatarStored || (!avatarId.isEmpty() && m_service.Avatar(avatarId) == png);
        }
        QVERIFY(avatarStored);
    }

    void damagedFirstVersionBookIsKept_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The contact is complete but the root element is never closed. A partial result is
        // discarded, so the book stays empty and the file remains.
        QTest::newRow("cut short") << QByteArray("<book><contact><info name0=\"A\"/></contact>");
        // Never read: an external entity in a value is an error of the file.
        QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE book [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>"
                          "<book><contact><info company=\"&ext;\"/></contact></book>");
    }

    void damagedFirstVersionBookIsKept()
    {
        QFETCH(QByteArray, file);
        const QString data = Folder(QStringLiteral("data"));
        const auto personal = QSharedPointer<abtest::FakeBook>::create();
        KS1AddressBookImporter importer(personal, data);
        QVERIFY(WriteFile(importer.FilePath(), file));
        QSignalSpy error(&importer, &KS1AddressBookImporter::errorNotice);
        QSignalSpy finished(&importer, &KS1AddressBookImporter::finished);
        importer.Import();
        // This importer reads synchronously, so a failure is reported before Import() returns and
        // no waiting is needed.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!finished.at(0).at(0).toBool());
        QCOMPARE(error.count(), 1);
        QVERIFY(importer.Exists());
        QCOMPARE(personal->GetContactsCount(), 0);
    }

private:
    // Members are destroyed in reverse order: book, session, service and then the folder. Keep
    // this order, since each later member depends on an earlier one.
    kstest::TempHome m_home;
    ks::chat::test::Controller m_service;
    ks::chat::ISessionPtr m_session;
    IAddressBookPtr m_personal;
};

QTEST_MAIN(ImportsTest)
#include "tst_imports.moc"
