/*
 * Tests the manager that opens contact cards, guards edits and removes contacts, by watching its
 * signals. Many cases pass no book manager and no history callback, as limits, texts and card
 * openings work without them. The others use the simulated chat service or a fake directory, where
 * answers arrive through the event loop and must be awaited before a result is checked. Success is
 * read from which signal came, how often and with what arguments, since a refused action shows up
 * as a notice and not as an edit.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "fakeprovider.h"
#include "kschat/icontactlist.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcardhelpers.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "libks/addressbook/personaladdressbook.h"
#include "libks/addressbook/yellowpagesaddressbook.h"
#include "signedinsession.h"

using namespace ks::addressbook;
using ks::gui::addressbook::ContactCardManager;

namespace {

// Serves both as the number looked up and as the phone1 of the directory entry, so the answer
// matches the question.
const QString kCardShop = QStringLiteral("74951112233");

// Builds a contact with the given count of each number kind, all distinct within a kind: three
// phones are 74950000000, 74950000001 and 74950000002. Limits can then be tested from a known fill
// level.
IContactPtr CardContact(int type, int phones, int sipIds, int emails, const QString &name = {})
{
    const IContactPtr contact = Contact::Create();
    contact->SetType(type);
    contact->SetName(name);
    // The literal does not fit 32 bits, so the sum is computed in a 64-bit type and adding the
    // index cannot overflow.
    for (int i = 0; i < phones; ++i)
        contact->AddPhoneNumber(
            CreateContactNumber(QString::number(74950000000 + i), NumberType::Home));
    for (int i = 0; i < sipIds; ++i)
        contact->AddSipId(
            CreateContactNumber(QStringLiteral("u%1@sip.invalid").arg(i), NumberType::Sip));
    for (int i = 0; i < emails; ++i)
        contact->AddEMail(
            CreateContactNumber(QStringLiteral("u%1@example.invalid").arg(i), NumberType::EMail));
    return contact;
}

using CardNewByText = void (ContactCardManager::*)(const QString &, bool, bool);
using CardNewByContact = void (ContactCardManager::*)(const IContactPtr &, bool, bool);
// The signal newContact is overloaded, so its address is ambiguous by itself. The typed constants
// pick one overload each for the signal spies.
constexpr CardNewByText kCardNewByText = &ContactCardManager::newContact;
constexpr CardNewByContact kCardNewByContact = &ContactCardManager::newContact;

} // namespace

class ContactCardTest : public QObject
{
    Q_OBJECT

private slots:
    void addingNumbersKeepsToTheLimits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("phones");
        QTest::addColumn<int>("sipIds");
        QTest::addColumn<int>("emails");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<bool>("possible");

        const QString phone = QStringLiteral("74951234567");
        const QString sip = QStringLiteral("carol@sip.example");
        const QString mail = QStringLiteral("carol@example.invalid");
        // Nine phones leave room for a tenth; the next row starts at ten and is refused.
        QTest::newRow("personal, 9 phones") << 0 << 9 << 0 << 0 << phone << 0 << true;
        QTest::newRow("personal, 10 phones") << 0 << 10 << 0 << 0 << phone << 0 << false;
        // SIP ids have a limit of their own, so full phones do not block the first one.
        QTest::newRow("personal, 10 phones, sip id") << 0 << 10 << 0 << 0 << sip << 8 << true;
        QTest::newRow("personal, 10 phones, 5 sip ids") << 0 << 10 << 5 << 0 << sip << 8 << false;
        // With five SIP ids a further one still fits while there is room among the phones. Only
        // when both are full, as in the row above with 10 and 5, is it refused.
        QTest::newRow("personal, 5 sip ids, room for phones")
            << 0 << 3 << 5 << 0 << sip << 8 << true;
        QTest::newRow("personal, 5 e-mails") << 0 << 0 << 0 << 5 << mail << 11 << false;
        // External contacts take more e-mails than personal ones: five are already the limit for
        // type 0, whereas type 8 stops at ten.
        QTest::newRow("external, 5 e-mails") << 8 << 0 << 0 << 5 << mail << 11 << true;
        QTest::newRow("external, 10 e-mails") << 8 << 0 << 0 << 10 << mail << 11 << false;
        QTest::newRow("external, 10 phones") << 8 << 10 << 0 << 0 << phone << 0 << false;
        // These two types refuse a number even when the contact has none, so the refusal comes
        // from the type and not from a count.
        QTest::newRow("employee") << 2 << 0 << 0 << 0 << phone << 0 << false;
        QTest::newRow("room, e-mail") << 3 << 0 << 0 << 0 << mail << 11 << false;
    }

    void addingNumbersKeepsToTheLimits()
    {
        QFETCH(int, type);
        QFETCH(int, phones);
        QFETCH(int, sipIds);
        QFETCH(int, emails);
        QFETCH(QString, number);
        QFETCH(int, numberType);
        QFETCH(bool, possible);
        ContactCardManager cards(nullptr, {});
        QSignalSpy notice(&cards, &ContactCardManager::errorNotice);
        QSignalSpy edit(&cards, &ContactCardManager::editContact);
        const IContactPtr contact = CardContact(type, phones, sipIds, emails);
        const IContactNumberPtr toAdd = CreateContactNumber(number, numberType);

        QCOMPARE(cards.CheckAddNumberIsPossible(contact, toAdd), possible);
        // The check is not silent: a refusal emits the notice itself, so a caller need not show
        // another one.
        QCOMPARE(notice.count(), possible ? 0 : 1);
        if (!possible)
            QCOMPARE(notice.at(0).at(0).toString(), ContactCardManager::LimitText());
        // No number to add means no limit to break, so this holds even for a contact that is
        // already full.
        QVERIFY(cards.CheckAddNumberIsPossible(contact, {}));

        // Editing answers false either way; the page opens only when the number fits.
        QVERIFY(!cards.EditContact(contact, toAdd));
        QCOMPARE(edit.count(), possible ? 1 : 0);
    }

    void noticesQuoteTheTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("save");
        QTest::newRow("titled") << QStringLiteral("Anna")
                                << QStringLiteral("Не удалось удалить контакт \"Anna\". Попробуйте "
                                                  "повторить попытку позже.")
                                << QStringLiteral("Не удалось сохранить контакт \"Anna\". ");
        QTest::newRow("untitled") << QString()
                                  << QStringLiteral("Не удалось удалить контакт. Попробуйте "
                                                    "повторить попытку позже.")
                                  << QStringLiteral("Не удалось сохранить контакт. ");
    }

    void noticesQuoteTheTitle()
    {
        QFETCH(QString, name);
        QFETCH(QString, remove);
        QFETCH(QString, save);
        const IContactPtr contact = CardContact(0, 0, 0, 0, name);
        QCOMPARE(ContactCardManager::RemoveText(contact), remove);
        // Only the beginning is compared, because the text goes on after the trailing space with a
        // part that depends on the failure.
        QVERIFY(ContactCardManager::SaveText(contact, 0, QString()).startsWith(save));
        // The two forms part right after the common opening: a title follows in quotes, and
        // without one the sentence goes on directly.
        QVERIFY(ContactCardManager::EditText(contact).startsWith(
            QStringLiteral("В данный момент редактирование контакта") +
            (name.isEmpty() ? QStringLiteral(" невозможно") : QStringLiteral(" \"Anna\""))));
        // A null contact is accepted and gives the same text as a contact without a title.
        QCOMPARE(ContactCardManager::RemoveText({}),
            ContactCardManager::RemoveText(CardContact(0, 0, 0, 0)));
    }

    void newContactOpensTheRightCard_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("withNumber");
        QTest::addColumn<bool>("typeSelection");
        QTest::addColumn<bool>("personal");
        QTest::newRow("personal") << 0 << false << false << true;
        QTest::newRow("external") << 8 << false << false << false;
        // Type 12 leaves the kind of contact open, so the card must offer the choice; types 0 and
        // 8 settle it.
        QTest::newRow("not set") << 12 << false << true << false;
        // Type 2 with a number also offers the choice, and the number makes the card open by text
        // instead of by contact.
        QTest::newRow("employee, with number") << 2 << true << true << false;
    }

    void newContactOpensTheRightCard()
    {
        QFETCH(int, type);
        QFETCH(bool, withNumber);
        QFETCH(bool, typeSelection);
        QFETCH(bool, personal);
        ContactCardManager cards(nullptr, {});
        QSignalSpy tab(&cards, &ContactCardManager::openContactTab);
        QSignalSpy byText(&cards, kCardNewByText);
        QSignalSpy byContact(&cards, kCardNewByContact);
        const IContactPtr contact = CardContact(0, 0, 0, 0, QStringLiteral("Anna"));
        const IContactNumberPtr number = withNumber
            ? CreateContactNumber(QStringLiteral("74951234567"), NumberType::Home)
            : IContactNumberPtr();

        cards.NewContact(contact, number, type);
        QCOMPARE(tab.count(), 1);
        // The number decides which overload is expected. The sum of both counts then proves that
        // the other one stayed silent.
        QSignalSpy &spy = withNumber ? byText : byContact;
        QCOMPARE(spy.count(), 1);
        QCOMPARE(byText.count() + byContact.count(), 1);
        // Argument 0 is the text or contact, argument 1 the type selection and argument 2 the
        // personal flag.
        QCOMPARE(spy.at(0).at(1).toBool(), typeSelection);
        QCOMPARE(spy.at(0).at(2).toBool(), personal);
        if (withNumber)
            QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("74951234567"));
        else
            QCOMPARE(spy.at(0).at(0).value<IContactPtr>(), contact);

        // The explicit type selects the contact overload, and the tab count stays at 1 because the
        // tab is not opened for a null contact.
        cards.NewContact(IContactPtr(), number, type); // nothing for no contact
        QCOMPARE(tab.count(), 1);
    }

    void simpleOpenings()
    {
        ContactCardManager cards(nullptr, {});
        QSignalSpy tab(&cards, &ContactCardManager::openContactTab);
        QSignalSpy byText(&cards, kCardNewByText);
        QSignalSpy byContact(&cards, kCardNewByContact);
        QSignalSpy shown(&cards, &ContactCardManager::showContact);

        // Given text alone, the card offers the type selection and is not personal;
        // CreateAndEditContact with true gives the opposite pair of flags.
        cards.NewContact(QStringLiteral("bob@sip.example"));
        QCOMPARE(byText.count(), 1);
        QCOMPARE(byText.at(0), QVariantList({ QStringLiteral("bob@sip.example"), true, false }));
        // With a null number but a name, a new contact is made to carry that name, so the contact
        // overload is the one that fires.
        cards.NewContact(IContactNumberPtr(), QStringLiteral("Boris"));
        QCOMPARE(byContact.at(0).at(0).value<IContactPtr>()->GetName(), QStringLiteral("Boris"));
        cards.CreateAndEditContact(QStringLiteral("555"), true);
        QCOMPARE(byText.at(1), QVariantList({ QStringLiteral("555"), false, true }));

        // With no books there is no contact to find for this context, so the answer is false and
        // neither a tab nor a card is opened.
        QVERIFY(!cards.ShowContact(
            contact::IAddressBookContactContextPtr(contact::ContactContext::Create(kCardShop))));
        const IContactPtr anna = CardContact(0, 1, 0, 0, QStringLiteral("Anna"));
        QVERIFY(cards.ShowContact(anna));
        QCOMPARE(shown.count(), 1);
        // Three new cards and one shown contact make four; the failed ShowContact adds nothing.
        QCOMPARE(tab.count(), 4);
    }

    void newContactForAContextAsksTheDirectory()
    {
        SignedInSession chat;
        QVERIFY(chat.Start(kschattest::Alice()));
        AddressBookManager books(nullptr);
        auto *pages =
            qobject_cast<YellowPagesAddressBook *>(books.GetYellowPagesAddressBook().data());
        // Connects the book to the signed-in session's directory. This must precede NewContact,
        // which looks the number up through this book.
        pages->SetYellowPages(chat.session->GetYellowPages());
        ContactCardManager cards(&books, {});
        QSignalSpy byText(&cards, kCardNewByText);
        QSignalSpy byContact(&cards, kCardNewByContact);

        // Unknown yet: an empty card with the number, and a look-up starts.
        chat.service.SetYellowPage(kCardShop,
            QJsonObject { { QStringLiteral("name"), QStringLiteral("Shop") },
                { QStringLiteral("phone1"), kCardShop } });
        // The service already knows the shop, but the book does not, so this call can only use the
        // number itself.
        cards.NewContact(
            contact::IAddressBookContactContextPtr(contact::ContactContext::Create(kCardShop)));
        QCOMPARE(byText.count(), 1);
        QCOMPARE(byText.at(0), QVariantList({ kCardShop, true, false }));
        // The answer arrives through the event loop, and the book keeps the contact it brings.
        QTRY_VERIFY(pages->GetContact(kCardShop));
        QCOMPARE(byText.count() + byContact.count(), 1); // the answer does not reopen the card

        // Known: the card is filled from the directory.
        cards.NewContact(
            contact::IAddressBookContactContextPtr(contact::ContactContext::Create(kCardShop)));
        QCOMPARE(byContact.count(), 1);
        QCOMPARE(byContact.at(0).at(0).value<IContactPtr>(), pages->GetContact(kCardShop));
        // One request covers both calls, since the second is served from what the book kept.
        QCOMPARE(chat.service.RequestCount(QStringLiteral("yellowpages.find")), 1);
    }

    void historyGoesOnlyAfterTheServiceRemovedTheContact()
    {
        SignedInSession chat;
        QVERIFY(chat.Start(kschattest::Alice()));
        // The service is given its contacts before the book is bound to the list, so the book
        // loads both of them.
        for (const char *name : { "Anna", "Boris" }) {
            chat.service.AddContact(QStringLiteral("u-alice"),
                QJsonObject { { QStringLiteral("firstName"), QLatin1String(name) } });
        }
        const IAddressBookPtr book = PersonalAddressBook::Create();
        qobject_cast<PersonalAddressBook *>(book.data())
            ->SetChatContactsList(chat.session->GetContactList());
        QTRY_COMPARE(book->GetContactsCount(), 2);
        IContactList historyRemoved;
        // The callback stands in for the removal of history and records each contact it is called
        // with, which makes both the timing and the number of calls visible.
        ContactCardManager cards(
            nullptr, [&historyRemoved](const IContactPtr &c) { historyRemoved << c; });
        QSignalSpy tracked(&cards, &ContactCardManager::trackEvent);
        const QString remove = QStringLiteral("contacts.delete");

        // Refused by the service: the contact and its history stay.
        const IContactPtr anna = book->GetContacts().at(0);
        // Must be set before the removal is requested. It affects a single request, so the second
        // attempt below goes through.
        chat.service.FailNext(remove, 500);
        cards.RemoveContact(anna, true);
        QTRY_COMPARE(chat.service.AnswerCount(remove), 1);
        // Lets the answer reach the book and the manager. Without this the checks below could pass
        // simply because nothing had reacted yet.
        QCoreApplication::processEvents();
        QVERIFY(historyRemoved.isEmpty());
        QCOMPARE(book->GetContactsCount(), 2);
        // The event is tracked for the attempt, even though the service refused it.
        QCOMPARE(tracked.count(), 1);

        // Removed: the history follows, once.
        cards.RemoveContact(anna, true);
        // The callback runs only once the service has confirmed, so it has to be waited for.
        QTRY_COMPARE(historyRemoved.size(), 1);
        QCOMPARE(historyRemoved.constFirst(), anna);
        QTRY_COMPARE(book->GetContactsCount(), 1);

        // Without removeHistory the history is left alone.
        cards.RemoveContact(book->GetContacts().constFirst(), false);
        QTRY_COMPARE(book->GetContactsCount(), 0);
        // Checked after the book became empty, so the second removal is complete and the one entry
        // is still that of the first contact.
        QCOMPARE(historyRemoved.size(), 1);
        QCOMPARE(chat.service.Contacts(QStringLiteral("u-alice")).size(), 0);
    }

    void pageHelpers_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("formatted");
        // Joins the groups with a no-break space, which keeps an amount on one line and looks like
        // a plain space in failure output.
        const auto grouped = [](const QStringList &parts) { return parts.join(QChar(0x00A0)); };
        // Groups of three are counted from the decimal separator to the left, and the fraction
        // stays whole: 1234567.89 becomes 1, 234 and 567.89.
        QTest::newRow("decimals") << QStringLiteral("1234567.89")
                                  << grouped({ "1", "234", "567.89" });
        QTest::newRow("whole") << QStringLiteral("1234567") << grouped({ "1", "234", "567" });
        // A comma also counts as the decimal separator and is kept as written, not turned into a
        // point.
        QTest::newRow("comma") << QStringLiteral("1234,5") << grouped({ "1", "234,5" });
        QTest::newRow("short") << QStringLiteral("123.45") << QStringLiteral("123.45");
        // The sign is not counted as a digit and stays with the first group, giving -1 and 234.
        QTest::newRow("negative") << QStringLiteral("-1234") << grouped({ "-1", "234" });
        QTest::newRow("empty") << QString() << QString();
    }

    void pageHelpers()
    {
        QFETCH(QString, amount);
        QFETCH(QString, formatted);
        using namespace ks::gui::addressbook;
        QCOMPARE(FormatAmount(amount), formatted);

        // An empty currency falls back to the rouble sign, and a code without a known symbol is
        // returned unchanged, as the lower-case one below is.
        QCOMPARE(GetCurrencySymbol(QString()), QStringLiteral("₽"));
        QCOMPARE(GetCurrencySymbol(QStringLiteral("GBP")), QStringLiteral("£"));
        QCOMPARE(GetCurrencySymbol(QStringLiteral("usd")), QStringLiteral("usd"));
        QCOMPARE(GetNumberTypeCaption(2), QStringLiteral("мобильный"));
        QCOMPARE(GetNumberTypeCaptionCapitalized(11), QStringLiteral("E-mail"));
        // Types just outside the captioned range, 12 at the top and -1 at the bottom, give an
        // empty caption and must not read past a table.
        QCOMPARE(GetNumberTypeCaption(12), QString());
        QCOMPARE(GetNumberTypeCaptionCapitalized(-1), QString());
        // The position in the list is the number type: type 2 goes to index 0, 0 to 1, 3 to 2, 7
        // to 3 and 8 to 4, while the remaining types share index 5.
        const QList<int> indexes { 1, 5, 0, 2, 5, 5, 5, 3, 4, 5, 5, 5, 5 };
        for (int type = 0; type < indexes.size(); ++type)
            QCOMPARE(NumberTypeToIndex(type), indexes.at(type));
        QVERIFY(!GetBalance(nullptr));
    }

    void directoryContactsWaitForTheDirectory_data()
    {
        QTest::addColumn<int>("provider"); // 0 none, 1 not answered yet, 2 answered
        QTest::addColumn<bool>("changeable");
        QTest::newRow("no directory") << 0 << false;
        QTest::newRow("directory silent") << 1 << false;
        QTest::newRow("directory answered") << 2 << true;
    }

    void directoryContactsWaitForTheDirectory()
    {
        QFETCH(int, provider);
        QFETCH(bool, changeable);
        AddressBookManager books(nullptr);
        const auto external = books.GetExternalAddressBook();
        // All rights are granted, so when a change is refused below the cause is the directory and
        // not a missing right.
        external->SetAccessRights(true, true, true);
        if (provider > 0) {
            const auto fake = QSharedPointer<abtest::FakeProvider>::create();
            // Case 1 has a provider that has not answered, and case 2 one that has; in case 0 none
            // is set at all.
            fake->answered = provider == 2;
            external->SetAddressBookProvider(fake);
        }
        IContactList historyRemoved;
        ContactCardManager cards(
            &books, [&historyRemoved](const IContactPtr &c) { historyRemoved << c; });
        QSignalSpy notices(&cards, &ContactCardManager::errorNotice);
        QSignalSpy edits(&cards, &ContactCardManager::editContact);
        QSignalSpy tracked(&cards, &ContactCardManager::trackEvent);
        const IContactPtr directory = CardContact(8, 1, 0, 0, QStringLiteral("Dora"));
        const IContactPtr personal = CardContact(0, 1, 0, 0, QStringLiteral("Pavel"));

        cards.EditContact(directory);
        QCOMPARE(edits.count(), changeable ? 1 : 0);
        cards.RemoveContact(directory, true);
        // The removal is tracked only if it was let through, so the count also tells whether the
        // request got past the check.
        QCOMPARE(tracked.count(), changeable ? 1 : 0);
        if (!changeable) {
            // The refused edit and the refused removal each give a notice, in the order of the
            // calls and with different texts.
            QCOMPARE(notices.count(), 2);
            QCOMPARE(notices.at(0).at(0).toString(), ContactCardManager::EditText(directory));
            QCOMPARE(notices.at(1).at(0).toString(), ContactCardManager::RemoveText(directory));
        }
        // Holds in the allowed case too: the fake provider accepts requests but emits no
        // confirmation, so the history must stay.
        QVERIFY(historyRemoved.isEmpty()); // never before the directory confirmed
        // Other books are never held back by the directory.
        cards.EditContact(personal);
        // The personal contact adds one edit in each case: 1 + 1 when the directory answered, 0 +
        // 1 otherwise.
        QCOMPARE(edits.count(), changeable ? 2 : 1);
    }

    void initShowsTheDirectoryFailures()
    {
        AddressBookManager books(nullptr);
        ContactCardManager cards(&books, {});
        QSignalSpy notices(&cards, &ContactCardManager::errorNotice);
        const IContactPtr dora = CardContact(8, 0, 0, 0, QStringLiteral("Dora"));
        // Emitted before Init, so nothing is connected yet and no notice may appear.
        emit books.GetExternalAddressBook()->contactRemoveFailed(dora);
        QCOMPARE(notices.count(), 0);
        cards.Init();
        cards.Init(); // connected once
        emit books.GetExternalAddressBook()->contactRemoveFailed(dora);
        // Together with the removal failure this makes two notices. If the second Init had
        // connected again, there would be four.
        emit books.GetExternalAddressBook()->contactUpdateFailed(dora, 0, QString());
        QCOMPARE(notices.count(), 2);
        QCOMPARE(notices.at(0).at(0).toString(), ContactCardManager::RemoveText(dora));
    }

    void bookFailuresAreConnectedPerBook()
    {
        ContactCardManager first(nullptr, {});
        ContactCardManager second(nullptr, {});
        QSignalSpy firstNotices(&first, &ContactCardManager::errorNotice);
        QSignalSpy secondNotices(&second, &ContactCardManager::errorNotice);
        // The books serve only as sources of signals, which the test emits itself, so no chat
        // contacts are bound to them.
        const IAddressBookPtr a = PersonalAddressBook::Create();
        const IAddressBookPtr b = PersonalAddressBook::Create();
        const IContactPtr anna = CardContact(8, 0, 0, 0, QStringLiteral("Anna"));

        first.ConnectBookFailures(a);
        // A repeated call for the same book must be recognised, or each failure would be shown
        // twice by this manager.
        first.ConnectBookFailures(a); // once per book
        second.ConnectBookFailures(a); // and per manager, not once per process
        emit a->contactAddFailed(anna, 0, QString());
        QCOMPARE(firstNotices.count(), 1);
        QCOMPARE(secondNotices.count(), 1);
        QVERIFY(firstNotices.at(0).at(0).toString().startsWith(
            QStringLiteral("Не удалось сохранить контакт \"Anna\". ")));
        emit a->contactRemoveFailed(anna);
        QCOMPARE(firstNotices.last().at(0).toString(), ContactCardManager::RemoveText(anna));
        emit a->contactUpdateFailed(anna, 0, QString());
        // Adding, removing and updating have failed once each, which makes three notices from one
        // connection of each kind.
        QCOMPARE(firstNotices.count(), 3);

        // Book b is not connected yet, so its failure is ignored; after the connection below the
        // same signal brings the fourth notice.
        emit b->contactRemoveFailed(anna);
        QCOMPARE(firstNotices.count(), 3);
        first.ConnectBookFailures(b);
        emit b->contactRemoveFailed(anna);
        QCOMPARE(firstNotices.count(), 4);
        // The second manager was connected to book a alone, so it has the three failures of a and
        // none of b.
        QCOMPARE(secondNotices.count(), 3);
    }
};

QTEST_MAIN(ContactCardTest)
#include "tst_contactcard.moc"
