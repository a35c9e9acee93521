/*
 * Tests the personal address book and its contacts against a chat session that talks to a test
 * service. Contacts put into the service reach the session's contact list through the event loop,
 * and the book, once given that list, wraps its entries as members; edits travel the opposite way.
 * Waiting checks are therefore used wherever a change has to cross the service, and plain ones
 * where the book must react at once. Each test logs in anew and attaches the list itself, since a
 * new book has none.
 */
#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/kschattesting.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/personaladdressbook.h"
#include "libks/addressbook/personalcontact.h"
#include "libks/addressbook/personalphonenumber.h"
#include "support/temphome.h"

using namespace ks::addressbook;
namespace chat = ks::chat;

namespace {

// The phones key is left out altogether when no phone is given, so such a card describes a contact
// without numbers rather than one with an empty number.
QJsonObject Card(const QString &first, const QString &phone = {}, int favorite = 0)
{
    QJsonObject card { { QStringLiteral("firstName"), first },
        { QStringLiteral("favorite"), favorite } };
    if (!phone.isEmpty()) {
        card.insert(QStringLiteral("phones"),
            QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("work") },
                { QStringLiteral("phone"), phone } } });
    }
    return card;
}

} // namespace

class PersonalTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Clearing the service comes before adding the account that the login below needs;
        // contacts stored by an earlier test or row would otherwise upset the exact counts.
        m_service.Reset();
        m_service.AddAccount(kschattest::Alice());
        // The folder is named after the test function, so functions do not share session files.
        // The rows of one table-driven function do share a folder, because the row name is not
        // part of it.
        m_session = kschattest::MakeSession(
            m_home.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction()));
        QVERIFY(kschattest::LogIn(m_session, kschattest::Alice()));
        m_book = PersonalAddressBook::Create();
    }

    void cleanup()
    {
        // The book is released before the session whose contact list it was given.
        m_book.reset();
        m_session.reset();
    }

    void contactReadsAndWritesTheChatContact()
    {
        // Created on the list but not saved, so this test works on the two objects directly
        // without waiting for the service.
        const auto chatContact = m_session->GetContactList()->CreateContact();
        const IContactPtr contact = PersonalContact::Create(chatContact);
        QCOMPARE(contact->GetType(), 0);
        QCOMPARE(contact->GetTitle(), QStringLiteral("?"));
        // Runs of blanks are collapsed and the last word becomes the last name. With three words,
        // "Анна Мария Петрова", the first two therefore form the first name.
        QVERIFY(contact->SetName(QStringLiteral("  Анна   Мария  ")));
        QCOMPARE(chatContact->GetFirstName(), QStringLiteral("Анна"));
        QCOMPARE(chatContact->GetLastName(), QStringLiteral("Мария"));
        QCOMPARE(contact->GetName(), QStringLiteral("Анна Мария"));
        QVERIFY(contact->SetName(QStringLiteral("Анна Мария Петрова")));
        QCOMPARE(chatContact->GetFirstName(), QStringLiteral("Анна Мария"));

        QVERIFY(contact->AddPhoneNumber(
            CreateContactNumber(QStringLiteral(" +7 916 123-45-67 "), NumberType::Fax)));
        // A fax number is stored under the kind "work" and reads back as type 1, so the fax mark
        // does not survive the chat contact. The text is only trimmed; its inner spaces and dashes
        // stay.
        QCOMPARE(chatContact->GetPhones().constFirst().kind, QStringLiteral("work"));
        QCOMPARE(contact->GetPhoneNumbers().constFirst()->GetType(), 1);
        QCOMPARE(contact->GetPhoneNumbers().constFirst()->GetNumber(),
            QStringLiteral("+7 916 123-45-67"));
        // A negative index and a null number are answered with false.
        QVERIFY(!contact->RemovePhoneNumber(-1));
        QVERIFY(!contact->AddSipId({}));

        QVERIFY(contact->SetNote(QString(1200, QLatin1Char('n'))));
        QCOMPARE(contact->GetNote().size(), 1000);

        QSignalSpy favorite(contact.data(), &IContact::contactFavoriteUpdated);
        QVERIFY(contact->SetFavorite(true));
        // Setting the same value again still reports success but emits nothing, so the return
        // value means "the mark is as asked", not "the mark has changed".
        QVERIFY(contact->SetFavorite(true));
        QCOMPARE(favorite.count(), 1);
        QCOMPARE(chatContact->GetFavorite(), 1);

        const IContactPtr clone = contact->Clone();
        // The clone is a contact of another type, 12 instead of 0, yet it keeps the id, through
        // which it can be related to the original.
        QCOMPARE(clone->GetType(), 12);
        QVERIFY(clone->IsEditable());
        QCOMPARE(clone->GetId(), contact->GetId());
        // The clone's numbers must still offer the personal types, or an editor working on the
        // clone would present choices that the personal contact cannot keep.
        QCOMPARE(clone->GetPhoneNumbers().constFirst()->GetAvailableTypes(),
            PersonalPhoneNumber().GetAvailableTypes());
    }

    void emailKindsReadAsWork()
    {
        const auto chatContact = m_session->GetContactList()->CreateContact();
        // "private" is read as type 1, the work type, while "home" keeps its own type 0.
        chatContact->AddEmail({ QStringLiteral("private"), QStringLiteral("a@example.org") });
        chatContact->AddEmail({ QStringLiteral("home"), QStringLiteral("b@example.org") });
        const IContactPtr contact = PersonalContact::Create(chatContact);
        QCOMPARE(contact->GetEMails().at(0)->GetType(), 1);
        QCOMPARE(contact->GetEMails().at(1)->GetType(), 0);
    }

    void bookFollowsTheChatList()
    {
        const QString anna = m_service.AddContact(
            QStringLiteral("u-alice"), Card(QStringLiteral("Anna"), QStringLiteral("101"), 1));
        m_service.AddContact(QStringLiteral("u-alice"), Card(QStringLiteral("Boris")));
        // The list fills through the event loop. Waiting for both entries makes sure that the book
        // gets a complete list and that the counts below can be checked without waiting.
        QTRY_COMPARE(m_session->GetContactList()->GetContacts().size(), 2);

        auto *book = static_cast<PersonalAddressBook *>(m_book.data());
        book->SetChatContactsList(m_session->GetContactList());
        QCOMPARE(m_book->GetContactsCount(), 2);
        QCOMPARE(m_book->GetFavoriteContactsCount(), 1);
        // A member is found by the id the service gave out and also by the id the member itself
        // reports; both lookups must lead to the same object.
        const IContactPtr member = m_book->GetContact(anna);
        QVERIFY(member);
        QCOMPARE(member->GetTitle(), QStringLiteral("Anna"));
        QCOMPARE(m_book->GetContact(member->GetId()), member);

        // The same list again keeps every wrapper.
        QSignalSpy removed(m_book.data(), &IAddressBook::contactsRemoved);
        QSignalSpy added(m_book.data(), &IAddressBook::contactsAdded);
        book->SetChatContactsList(m_session->GetContactList());
        // Both signals are sent even if nothing changed, with empty lists, so a receiver must cope
        // with an empty batch.
        QCOMPARE(removed.count(), 1);
        QVERIFY(removed.at(0).at(0).value<IContactList>().isEmpty());
        QVERIFY(added.at(0).at(0).value<IContactList>().isEmpty());
        // The pointer is the same as before, so views and callers holding a member stay valid when
        // the list is set again.
        QCOMPARE(m_book->GetContact(anna), member);

        QSignalSpy gone(m_book.data(), &IAddressBook::contactRemoved);
        m_service.RemoveContact(QStringLiteral("u-alice"), anna);
        QTRY_COMPARE(gone.count(), 1);
        QCOMPARE(m_book->GetContactsCount(), 1);
        // Anna was the only favourite, so her removal must lower this count together with the
        // total.
        QCOMPARE(m_book->GetFavoriteContactsCount(), 0);
    }

    // A long list is joined over several turns of the event loop and ends as the list is;
    // a contact removed before its turn never joins.
    void longListJoinsInSlices()
    {
        // Large enough that the book cannot finish within one call, which the check below for
        // fewer than 600 members demands. A slice size of 600 or more would make that check fail.
        constexpr int kCount = 600;
        for (int i = 0; i < kCount; ++i) {
            m_service.AddContact(QStringLiteral("u-alice"),
                Card(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'))));
        }
        const auto list = m_session->GetContactList();
        QTRY_COMPARE(list->GetContacts().size(), kCount);

        auto *book = static_cast<PersonalAddressBook *>(m_book.data());
        QSignalSpy added(m_book.data(), &IAddressBook::contactsAdded);
        book->SetChatContactsList(list);
        QVERIFY(m_book->GetContactsCount() > 0);
        QVERIFY(m_book->GetContactsCount() < kCount); // back to the loop before the end
        // The id is noted before the removal, while the book is still incomplete and this entry at
        // the end of the list has yet to join.
        const QString last = list->GetContacts().constLast()->GetId();
        m_service.RemoveContact(QStringLiteral("u-alice"), last);

        QTRY_COMPARE(m_book->GetContactsCount(), kCount - 1);
        // More than one batch signal proves that the members came in slices; a receiver must add
        // up the batches instead of taking the first one as the whole.
        QVERIFY(added.count() > 1);
        QStringList expected;
        for (const auto &chatContact : list->GetContacts())
            expected << chatContact->GetId();
        QStringList members;
        for (const auto &member : m_book->GetContacts())
            members << qobject_cast<PersonalContact *>(member.data())->GetChatContact()->GetId();
        // Comparing the id lists checks the order as well as the membership: the slices must leave
        // the members in the order of the chat list.
        QCOMPARE(members, expected);
        QVERIFY(!m_book->GetContact(last));
        // Gives the event loop another turn, so that a slice still pending would show up as a
        // changed count.
        QTest::qWait(0);
        QCOMPARE(m_book->GetContactsCount(), kCount - 1);
    }

    void avatarNotOnDiskIsDownloaded()
    {
        // One solid colour lets a single pixel identify the picture later, and PNG is lossless, so
        // the colour can be compared exactly.
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "PNG"));
        // The picture is stored before the contact that refers to it is announced, so it is there
        // whenever the download is tried.
        m_service.SetAvatar(QStringLiteral("av-vera"), png);
        QJsonObject card = Card(QStringLiteral("Vera"));
        card.insert(QStringLiteral("avatarId"), QStringLiteral("av-vera"));
        const QString vera = m_service.AddContact(QStringLiteral("u-alice"), card);
        QTRY_COMPARE(m_session->GetContactList()->GetContacts().size(), 1);
        static_cast<PersonalAddressBook *>(m_book.data())
            ->SetChatContactsList(m_session->GetContactList());
        const IContactPtr member = m_book->GetContact(vera);
        QVERIFY(member);
        // The spy is set up before the first request for the picture, because that request is what
        // starts the download.
        QSignalSpy updated(member.data(), &IContact::contactAvatarUpdated);

        // Asked for while the file is missing: initials now, the picture once downloaded.
        QVERIFY(!member->GetAvatar(false).isNull());
        QTRY_VERIFY(!member->IsAvatarEmpty());
        QVERIFY(updated.count() >= 1);
        // The path is read only after the wait; it must now name a file on disk with the
        // downloaded pixels.
        const QString path = member->GetAvatarPath();
        QVERIFY(QFile::exists(path));
        QCOMPARE(QImage(path).pixelColor(0, 0), QColor(Qt::red));
    }

    // A contact without a picture keeps no picture machinery; a picture set later, through
    // the contact or arriving on the chat object, is still followed and downloaded.
    void pictureSetLaterIsFollowed_data()
    {
        QTest::addColumn<bool>("throughContact");
        QTest::newRow("set through the contact") << true;
        QTest::newRow("arrives on the chat object") << false;
    }

    void pictureSetLaterIsFollowed()
    {
        QFETCH(bool, throughContact);
        const QString vera =
            m_service.AddContact(QStringLiteral("u-alice"), Card(QStringLiteral("Vera")));
        QTRY_COMPARE(m_session->GetContactList()->GetContacts().size(), 1);
        static_cast<PersonalAddressBook *>(m_book.data())
            ->SetChatContactsList(m_session->GetContactList());
        const IContactPtr member = m_book->GetContact(vera);
        QVERIFY(member);
        // Records the starting state without a picture. Without it, the wait at the end could
        // succeed on a picture that was there from the beginning.
        QVERIFY(member->IsAvatarEmpty());
        QVERIFY(member->GetAvatarPath().isEmpty());
        QVERIFY(!member->GetAvatar(false).isNull()); // the initials

        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString file = m_home.path() + QStringLiteral("/red.png");
        QVERIFY(red.save(file, "PNG"));
        // Placed before either way of setting the picture, so that a signal sent during the call
        // itself is counted too.
        QSignalSpy updated(member.data(), &IContact::contactAvatarUpdated);
        if (throughContact) {
            QVERIFY(member->SetAvatarPath(file));
        } else {
            // This way goes past the wrapper and changes the chat object beneath it, so the
            // wrapper can learn of the picture only from that object.
            const auto *personal = qobject_cast<PersonalContact *>(member.data());
            QVERIFY(personal->GetChatContact()->SetAvatar(file));
        }
        QTRY_VERIFY(!member->IsAvatarEmpty());
        QTRY_VERIFY(updated.count() >= 1);
        QCOMPARE(QImage(member->GetAvatarPath()).pixelColor(0, 0), QColor(Qt::red));
    }

    void createSaveAndRemove()
    {
        auto *book = static_cast<PersonalAddressBook *>(m_book.data());
        // Without a chat list there is nothing to create the contact on, and the book returns
        // null; callers must test the result.
        QVERIFY(!m_book->CreateContact()); // no chat list yet
        book->SetChatContactsList(m_session->GetContactList());
        const IContactPtr fresh = m_book->CreateContact();
        QVERIFY(fresh);
        QVERIFY(!m_book->RemoveContact(fresh)); // not a member yet
        fresh->SetName(QStringLiteral("Carol"));
        // Both spies have to exist before Save, which sets off the signals. The end of creation
        // and the new member are waited for separately, so the test does not depend on which comes
        // first.
        QSignalSpy created(m_book.data(), &IAddressBook::stopCreateContact);
        QSignalSpy added(m_book.data(), &IAddressBook::contactAdded);
        fresh->Save();
        QTRY_COMPARE(created.count(), 1);
        QTRY_COMPARE(m_book->GetContactsCount(), 1);
        // The member is fetched from the book again instead of using fresh, so the name checked is
        // the one that went through saving.
        const IContactPtr member = m_book->GetContacts().constFirst();
        QCOMPARE(member->GetName(), QStringLiteral("Carol"));

        QSignalSpy removed(m_book.data(), &IAddressBook::contactRemoved);
        // The call only reports that the removal was accepted; the member leaves the book later,
        // hence the wait before the service's store is examined.
        QVERIFY(m_book->RemoveContact(member));
        QTRY_COMPARE(m_book->GetContactsCount(), 0);
        QVERIFY(m_service.Contacts(QStringLiteral("u-alice")).isEmpty());
    }

    // The page adds the new contact to the book before saving it; the service's announcement
    // of the stored contact must then find that row, not add a second one, and every later
    // save must reach the row at once.
    void addedThenSavedShowsOnceAndFollowsEdits()
    {
        auto *book = static_cast<PersonalAddressBook *>(m_book.data());
        book->SetChatContactsList(m_session->GetContactList());
        const IContactPtr fresh = m_book->CreateContact();
        QVERIFY(fresh);
        fresh->SetName(QStringLiteral("Carol"));
        QVERIFY(m_book->AddContact(fresh));
        QSignalSpy created(m_book.data(), &IAddressBook::stopCreateContact);
        fresh->Save();
        QTRY_COMPARE(created.count(), 1);
        // The check for a second row makes sense only after the stored contact has arrived in the
        // chat list; before that a duplicate could not have appeared yet.
        QTRY_COMPARE(m_session->GetContactList()->GetContacts().size(), 1);
        QCOMPARE(m_book->GetContacts(), IContactList { fresh });
        // The id is asked for after saving, so the book must find the row under the id the contact
        // has now.
        QCOMPARE(m_book->GetContact(fresh->GetId()), fresh);

        // Started after the creation is complete, so updates belonging to the first save are not
        // taken for the edit.
        QSignalSpy updated(m_book.data(), &IAddressBook::contactUpdated);
        fresh->SetName(QStringLiteral("Carol Brown"));
        fresh->Save();
        QTRY_VERIFY(!updated.isEmpty());
        QCOMPARE(updated.last().at(0).value<IContactPtr>(), fresh);
        QCOMPARE(m_book->GetContacts(), IContactList { fresh });
        QCOMPARE(m_book->GetContacts().constFirst()->GetName(), QStringLiteral("Carol Brown"));
        // The second save must change the stored contact; a count of 2 would mean that it had been
        // created again.
        QCOMPARE(m_service.Contacts(QStringLiteral("u-alice")).size(), 1);
    }

    void foreignKindRefused()
    {
        // A plain Contact has no chat contact behind it, so the single add refuses it, as it does
        // a null pointer. Plain contacts come in through the batch call instead, which makes
        // copies.
        const IContactPtr plain = Contact::Create();
        QVERIFY(!m_book->AddContact(plain));
        QVERIFY(!m_book->AddContact({}));
        QCOMPARE(m_book->GetContactsCount(), 0);
    }

    void batchAddsCopies()
    {
        auto *book = static_cast<PersonalAddressBook *>(m_book.data());
        IContactList sources;
        for (int i = 0; i < 3; ++i) {
            IContactPtr source = Contact::Create();
            source->SetName(QStringLiteral("Person %1").arg(i));
            source->AddPhoneNumber(CreateContactNumber(
                QStringLiteral("+7 900 000-00-0%1").arg(i), NumberType::Mobile));
            sources.append(source);
        }
        IContactList added;
        QVERIFY(!m_book->AddContacts(sources, added)); // no chat list
        book->SetChatContactsList(m_session->GetContactList());
        QVERIFY(m_book->AddContacts(sources, added));
        // The output list names the sources that were taken, not the new members, so a caller can
        // tell which of its own contacts were added.
        QCOMPARE(added, sources);
        // The copies become members only after a trip through the service, although the call has
        // already returned true.
        QTRY_COMPARE(m_book->GetContactsCount(), 3);
        const QJsonArray stored = m_service.Contacts(QStringLiteral("u-alice"));
        QCOMPARE(stored.size(), 3);
        QVERIFY(m_book->GetContacts()
                    .constLast()
                    ->GetPhoneNumbers()
                    .constFirst()
                    ->GetNumber()
                    .startsWith(QStringLiteral("+7 900")));
    }

    void favouritesThroughTheBook()
    {
        m_service.AddContact(QStringLiteral("u-alice"), Card(QStringLiteral("Anna")));
        m_service.AddContact(QStringLiteral("u-alice"), Card(QStringLiteral("Boris")));
        QTRY_COMPARE(m_session->GetContactList()->GetContacts().size(), 2);
        auto *book = static_cast<PersonalAddressBook *>(m_book.data());
        book->SetChatContactsList(m_session->GetContactList());
        const IContactPtr anna = m_book->GetContacts().at(0);
        QSignalSpy favorites(m_book.data(), &IAddressBook::favoriteChanged);
        QVERIFY(m_book->SetFavoriteContacts({ anna }));
        QVERIFY(anna->IsFavorite());
        QCOMPARE(m_book->GetFavoriteContacts(), IContactList { anna });
        QVERIFY(favorites.count() >= 1);
        // The count is taken after the first change so that the repeated call can be shown to emit
        // nothing, without assuming how many signals the first one sent.
        const qsizetype before = favorites.count();
        QVERIFY(m_book->SetFavoriteContacts({ anna }));
        QCOMPARE(favorites.count(), before);
        // Either stored entry may carry the mark, since the order of the service's contacts is not
        // assumed to be that of the book.
        QTRY_VERIFY(m_service.Contacts(QStringLiteral("u-alice"))
                        .at(0)[QStringLiteral("favorite")]
                        .toInt() != 0 ||
            m_service.Contacts(QStringLiteral("u-alice"))
                    .at(1)[QStringLiteral("favorite")]
                    .toInt() != 0);
    }

    // A member tells its book of its favourite mark and of the end of an edit; once the book
    // is gone it tells nobody, and another book may take it.
    void memberChangesReachTheBook_data()
    {
        QTest::addColumn<bool>("favourite");
        QTest::newRow("favourite mark") << true;
        QTest::newRow("edit saved") << false;
    }

    void memberChangesReachTheBook()
    {
        QFETCH(bool, favourite);
        m_service.AddContact(QStringLiteral("u-alice"), Card(QStringLiteral("Anna")));
        QTRY_COMPARE(m_session->GetContactList()->GetContacts().size(), 1);
        auto *book = static_cast<PersonalAddressBook *>(m_book.data());
        book->SetChatContactsList(m_session->GetContactList());
        // QList::value returns a null pointer for an empty list, which the next check reports as a
        // failure; at(0) would be out of range there.
        const IContactPtr anna = m_book->GetContacts().value(0);
        QVERIFY(anna);
        QSignalSpy favorites(m_book.data(), &IAddressBook::favoriteChanged);
        QSignalSpy edited(m_book.data(), &IAddressBook::stopEditContact);
        if (favourite) {
            QVERIFY(anna->SetFavorite(true));
            QCOMPARE(m_book->GetFavoriteContacts(), IContactList { anna });
            // The book reacts within the call, so this needs no waiting, while the service learns
            // of the mark only later.
            QCOMPARE(favorites.count(), 1);
            QTRY_COMPARE(m_service.Contacts(QStringLiteral("u-alice"))
                             .at(0)[QStringLiteral("favorite")]
                             .toInt(),
                1);
        } else {
            QVERIFY(anna->SetNote(QStringLiteral("met at the fair")));
            // Save ends the edit, and the book announces that once the saving is done. A changed
            // note must not be reported as a favourite change.
            anna->Save();
            QTRY_COMPARE(edited.count(), 1);
            QCOMPARE(favorites.count(), 0);
        }

        // The contact outlives the book through the pointer held here, and changing its mark with
        // no book must still succeed.
        m_book.reset();
        QVERIFY(anna->SetFavorite(!anna->IsFavorite()));
        m_book = PersonalAddressBook::Create();
        // The new book has no chat list, yet it takes the contact: adding an existing personal
        // contact does not need one, unlike creating a contact.
        QVERIFY(m_book->AddContact(anna));
        QSignalSpy later(m_book.data(), &IAddressBook::favoriteChanged);
        QVERIFY(anna->SetFavorite(!anna->IsFavorite()));
        QCOMPARE(later.count(), 1);
        // In the favourite row the mark goes from true to false without a book and back to true in
        // the new one, giving a count of 1. In the edit row it goes from false to true to false,
        // giving 0.
        QCOMPARE(m_book->GetFavoriteContactsCount(), anna->IsFavorite() ? 1 : 0);
    }

private:
    // Members are destroyed in reverse order of declaration, so the book and the session go before
    // the service and the home folder they work with. Keep that order when adding fields.
    kstest::TempHome m_home;
    ks::chat::test::Controller m_service;
    chat::ISessionPtr m_session;
    IAddressBookPtr m_book;
};

QTEST_MAIN(PersonalTest)
#include "tst_personal.moc"
