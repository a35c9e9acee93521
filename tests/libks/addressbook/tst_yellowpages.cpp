/*
 * Checks the yellow-pages contact made from a JSON entry and the address book that looks numbers
 * up in the directory of a signed-in session. A request returns at once with what the book already
 * holds, and the answer comes later through the directory's found or notFound signal. Some tests
 * go through the simulated service and count its requests and answers; newAnswerReplacesTheContact
 * emits the directory's signals itself, so no waiting is involved. The session and the book are
 * made anew around each test function and data row.
 */
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "kschat/isession.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/yellowpagesaddressbook.h"
#include "libks/addressbook/yellowpagescontact.h"
#include "signedinsession.h"

using namespace ks::addressbook;

namespace {

// The request name under which the service counts both requests and answers.
const QString kPagesFind = QStringLiteral("yellowpages.find");
// Equal to phone1 in PageEntry, so the entry and the number it is filed under agree.
const QString kPagesShop = QStringLiteral("74951112233");

// Two entries made here differ in the full name alone, so an inequality between their contacts can
// come from nothing else.
QJsonObject PageEntry(const QString &name)
{
    return { { QStringLiteral("fullname"), name },
        { QStringLiteral("name"), QStringLiteral("Shop LLC") },
        { QStringLiteral("phone1"), QStringLiteral("74951112233") } };
}

// Puts number, type and order into one comparison: a fax appears as "74950000009/6", an ordinary
// phone with "/0".
QStringList PageNumberTexts(const IContactNumberList &numbers)
{
    QStringList texts;
    for (const auto &number : numbers)
        texts << QStringLiteral("%1/%2").arg(number->GetNumber()).arg(number->GetType());
    return texts;
}

} // namespace

class YellowPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // The directory belongs to the session, so the session has to be started before the book can
    // be given it. If the start fails, QVERIFY leaves init() and Qt Test does not run the test
    // function.
    void init()
    {
        QVERIFY(m_chat.Start(kschattest::Alice()));
        m_book = YellowPagesAddressBook::Create();
        qobject_cast<YellowPagesAddressBook *>(m_book.data())
            ->SetYellowPages(m_chat.session->GetYellowPages());
    }

    // The book goes first, as it follows the directory of the session.
    void cleanup()
    {
        m_book.reset();
        m_chat.session.reset();
    }

    void contactFromEntry_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QString>("title");

        // The missing phone2 leaves no gap: phone1 and phone3 follow each other, and the fax comes
        // last with a type of its own. The note joins address, part and category with line breaks.
        QTest::newRow("full entry")
            << QJsonObject { { QStringLiteral("fullname"), QStringLiteral("Pizza Roma") },
                   { QStringLiteral("name"), QStringLiteral("Roma LLC") },
                   { QStringLiteral("phone1"), QStringLiteral("74950000001") },
                   { QStringLiteral("phone3"), QStringLiteral("74950000003") },
                   { QStringLiteral("fax"), QStringLiteral("74950000009") },
                   { QStringLiteral("address"), QStringLiteral("Tverskaya 1") },
                   { QStringLiteral("part"), QStringLiteral("Food") },
                   { QStringLiteral("category"), QStringLiteral("Pizza") } }
            << QStringLiteral("Pizza Roma") << QStringLiteral("Tverskaya 1\nFood\nPizza")
            << QStringList({ QStringLiteral("74950000001/0"), QStringLiteral("74950000003/0"),
                   QStringLiteral("74950000009/6") })
            << QStringLiteral("Pizza Roma");
        // Without a full name the company name serves as the name. A category equal to the part is
        // not repeated, but its line break stays, hence the note ends in one.
        QTest::newRow("name only, part equal to category")
            << QJsonObject { { QStringLiteral("name"), QStringLiteral("Roma LLC") },
                   { QStringLiteral("address"), QStringLiteral("Arbat 2") },
                   { QStringLiteral("part"), QStringLiteral("Food") },
                   { QStringLiteral("category"), QStringLiteral("Food") } }
            << QStringLiteral("Roma LLC") << QStringLiteral("Arbat 2\nFood\n") << QStringList()
            << QStringLiteral("Roma LLC");
        // With no name at all the title falls back to the note, not to the number. The e-mail
        // address must not show up among the phones.
        QTest::newRow("numbers only")
            << QJsonObject { { QStringLiteral("phone2"), QStringLiteral("74950000002") },
                   { QStringLiteral("email"), QStringLiteral("info@roma.example") },
                   { QStringLiteral("part"), QStringLiteral("x") } }
            << QString() << QStringLiteral("\nx\n")
            << QStringList { QStringLiteral("74950000002/0") } << QStringLiteral("\nx\n");
        // The two line breaks of the note are there even when its three parts are empty, so the
        // title is not empty either.
        QTest::newRow("empty") << QJsonObject() << QString() << QStringLiteral("\n\n")
                               << QStringList() << QStringLiteral("\n\n");
    }

    void contactFromEntry()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(QStringList, phones);
        QFETCH(QString, title);
        const IContactPtr contact = YellowPagesContact::Create(entry);
        QCOMPARE(contact->GetType(), int(YellowPages));
        QCOMPARE(contact->GetName(), name);
        QCOMPARE(contact->GetNote(), note);
        QCOMPARE(PageNumberTexts(contact->GetPhoneNumbers()), phones);
        QCOMPARE(contact->GetTitle(), title);
        // The company is the entry's "name" even where the full name is shown; an absent field
        // reads as an empty string on both sides.
        QCOMPARE(contact->GetCompany(), entry.value(QStringLiteral("name")).toString());
        QCOMPARE(contact->GetAvatarColor(), QColor(0, 204, 120));
        QVERIFY(contact->IsAvatarEmpty());
        QCOMPARE(contact->GetStatus(), int(NoPresence));
        QVERIFY(contact->IsEditable());
        QVERIFY(contact->GetSipIds().isEmpty());
    }

    void contactCopiesAndCompares()
    {
        const IContactPtr a = YellowPagesContact::Create(PageEntry(QStringLiteral("Shop")));
        QVERIFY(a->AddEMail(
            CreateContactNumber(QStringLiteral("shop@example.invalid"), NumberType::EMail)));
        // Null numbers are refused and not stored.
        QVERIFY(!a->AddPhoneNumber({}));
        QVERIFY(!a->AddEMail({}));
        const IContactPtr clone = a->Clone();
        QCOMPARE(clone->GetType(), int(YellowPages));
        QVERIFY(*clone == *a);
        // Equal contacts, but separate number objects: the clone must not share them with its
        // source.
        QVERIFY(clone->GetPhoneNumbers().constFirst() != a->GetPhoneNumbers().constFirst());

        const IContactPtr b = YellowPagesContact::Create(PageEntry(QStringLiteral("Other")));
        QVERIFY(!(*b == *a));
        // The spies start after construction, so they count what assignment and removal announce.
        QSignalSpy data(b.data(), &IContact::contactDataUpdated);
        QSignalSpy updated(b.data(), &IContact::contactUpdated);
        *b = *a;
        QVERIFY(*b == *a);
        QCOMPARE(data.count(), 1);
        QCOMPARE(updated.count(), 1);
        *b = *a; // already equal: nothing announced
        QCOMPARE(updated.count(), 1);
        // Removing the one phone announces once, and the index out of range returns false
        // silently: one update from the assignment plus one here makes two.
        QVERIFY(b->RemovePhoneNumber(0));
        QVERIFY(!b->RemovePhoneNumber(5));
        QCOMPARE(updated.count(), 2);
    }

    void lookUpAnswersLaterAndKeepsTheAnswer()
    {
        // The service has to know the entry before the book asks, or the answer would be that
        // nothing was found.
        m_chat.service.SetYellowPage(kPagesShop, PageEntry(QStringLiteral("Shop")));
        QSignalSpy added(m_book.data(), &IAddressBook::contactAdded);

        QVERIFY(m_book->RequestContacts(kPagesShop, QString()).isEmpty());
        QVERIFY(m_book->RequestContacts(kPagesShop, QString()).isEmpty());
        QTRY_COMPARE(added.count(), 2); // no record of pending look-ups: two answers
        QTRY_COMPARE(m_chat.service.AnswerCount(kPagesFind), 2);
        QCOMPARE(m_book->GetContactsCount(), 1); // the second answer replaced the first
        // Taken after both answers have arrived; a pointer fetched between them would be the
        // contact that the second answer replaced.
        const IContactPtr shop = m_book->GetContact(kPagesShop);
        QCOMPARE(shop->GetName(), QStringLiteral("Shop"));
        QCOMPARE(m_book->GetContacts(), IContactList { shop });

        QCOMPARE(m_book->RequestContacts(kPagesShop, QString()), IContactList { shop });
        // The SIP address adds nothing to the result and is not sent to the directory either, so
        // the request count below stays at two.
        QCOMPARE(
            m_book->RequestContactsForNumbers({ kPagesShop, QStringLiteral("bob@sip.invalid") }),
            IContactList { shop });
        QCOMPARE(m_chat.service.RequestCount(kPagesFind), 2); // answered from the book
        QCOMPARE(m_book->GetType(), int(YellowPagesBook));
        QVERIFY(!m_book->AddContact(shop));
        QVERIFY(!m_book->RemoveContact(shop));
    }

    // An answer that nothing was found is remembered too, and the second request is not sent. The
    // wait in between matters: while a look-up is pending, asking again sends another request.
    void unknownNumberIsAskedOnce()
    {
        const QString unknown = QStringLiteral("74950009999");
        QVERIFY(m_book->RequestContacts(unknown, QString()).isEmpty());
        QTRY_COMPARE(m_chat.service.AnswerCount(kPagesFind), 1);
        QVERIFY(m_book->RequestContacts(unknown, QString()).isEmpty());
        QCOMPARE(m_chat.service.RequestCount(kPagesFind), 1);
        QVERIFY(!m_book->GetContact(unknown));
        QCOMPARE(m_book->GetContactsCount(), 0);
    }

    void onlyPhoneNumbersAreLookedUp_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("sip") << QStringLiteral("bob@sip.invalid");
        QTest::newRow("skype") << QStringLiteral("bob@skype");
        QTest::newRow("name") << QStringLiteral("bob");
    }

    void onlyPhoneNumbersAreLookedUp()
    {
        QFETCH(QString, number);
        QVERIFY(m_book->RequestContacts(number, QString()).isEmpty());
        // An empty result alone would prove little, since a pending look-up gives one as well; the
        // count shows that nothing was sent.
        QCOMPARE(m_chat.service.RequestCount(kPagesFind), 0);
    }

    void newAnswerReplacesTheContact()
    {
        auto *book = qobject_cast<YellowPagesAddressBook *>(m_book.data());
        QSignalSpy added(book, &IAddressBook::contactAdded);
        QSignalSpy removed(book, &IAddressBook::contactRemoved);
        const auto pages = m_chat.session->GetYellowPages();
        emit pages->found(kPagesShop, PageEntry(QStringLiteral("First")));
        // Held here so that the old contact can be compared with the one the removal signal
        // carries after the book has dropped it.
        const IContactPtr first = book->GetContact(kPagesShop);
        emit pages->found(kPagesShop, PageEntry(QStringLiteral("Second")));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<IContactPtr>(), first);
        QCOMPARE(added.count(), 2);
        QCOMPARE(book->GetContacts().size(), 1);
        QCOMPARE(book->GetContact(kPagesShop)->GetName(), QStringLiteral("Second"));
        // A later notFound also takes away a contact already in the book: the second removal, with
        // the additions staying at two.
        emit pages->notFound(kPagesShop);
        QCOMPARE(removed.count(), 2);
        QCOMPARE(book->GetContactsCount(), 0);

        // Without a directory nothing is asked and nothing follows the old one.
        book->SetYellowPages({});
        QVERIFY(book->RequestContacts(QStringLiteral("74950000077"), QString()).isEmpty());
        // The old directory still emits, but the book no longer listens, so the number stays
        // unknown.
        emit pages->found(kPagesShop, PageEntry(QStringLiteral("Third")));
        QCOMPARE(book->GetContactsCount(), 0);
        // Zero for the whole test: the earlier entries came from signals emitted by hand, not from
        // requests.
        QCOMPARE(m_chat.service.RequestCount(kPagesFind), 0);
    }

private:
    // Declared before the book and therefore destroyed after it, should cleanup() not have run.
    SignedInSession m_chat;
    IAddressBookPtr m_book;
};

QTEST_MAIN(YellowPagesTest)
#include "tst_yellowpages.moc"
