/*
 * Checks how a dialled or stored text is classified, normalised and split, and how call contexts
 * are matched to contacts. Contacts are built by small helpers, wrapped with a context made from a
 * number text, and handed to the matching functions, whose result is compared by pointer with the
 * contact expected. The table-driven tests pair a data slot with a slot of the same name, which
 * runs once per row. Three rules run through the cases: the direction in which the 7 and 8
 * prefixes match, the precedence of lines over ordinary numbers, and the contact's numbers
 * deciding over the context's own.
 */
#include <QtTest/QTest>

#include "common/tools/aes.h"
#include "extranumberscontact.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/numbermatching.h"

using namespace ks::addressbook;
using contact::ContactContext;
using contact::IAddressBookContactContextPtr;

namespace {

// Phones are stored as Mobile and SIP ids as Sip, in the order given. Nothing checks that a text
// suits its list, so an address passed among the phones is stored as a phone entry; the match
// table relies on that.
IContactPtr Person(const QString &name, const QStringList &phones, const QStringList &sipIds = {})
{
    IContactPtr person = Contact::Create();
    person->SetName(name);
    for (const auto &phone : phones)
        person->AddPhoneNumber(CreateContactNumber(phone, NumberType::Mobile));
    for (const auto &sip : sipIds)
        person->AddSipId(CreateContactNumber(sip, NumberType::Sip));
    return person;
}

// A contact of a layout letter: 'o' holds the number as an ordinary one, 'l' as a line,
// 'L' as a line twice, 'x' holds another number.
IContactPtr Holder(QChar layout, const QString &number)
{
    // Kept as a raw pointer of the concrete type because the line branch writes to m_extra, which
    // is not reached through IContactPtr. The shared pointer made at the end takes ownership.
    auto *holder = new abtest::ExtraNumbersContact;
    const bool sip = number.contains(QLatin1Char('@'));
    // The number type follows the text: an address with '@' gets 8, the SIP type, and other text
    // gets 2.
    const IContactNumberPtr ordinary = CreateContactNumber(number, sip ? 8 : 2);
    if (layout == QLatin1Char('o')) {
        if (sip)
            holder->AddSipId(ordinary);
        else
            holder->AddPhoneNumber(ordinary);
    } else if (layout == QLatin1Char('x')) {
        // Stored under a fixed number that differs from both numbers used in the layout table, so
        // an 'x' contact takes up an index without ever being a holder.
        holder->AddPhoneNumber(
            CreateContactNumber(QStringLiteral("74950000000"), NumberType::Mobile));
    } else {
        // Lines go into the extra list with the third argument set to true, never into the
        // ordinary lists. The loop runs twice for 'L' and once for any other letter that gets
        // here, so 'L' is one owner with two equal entries.
        for (int i = layout == QLatin1Char('L') ? 2 : 1; i > 0; --i)
            holder->m_extra.append(CreateContactNumber(number, sip ? 8 : 1, true));
    }
    return IContactPtr(holder);
}

// A contact with an internal number, as employees have.
class InternalNumberContact : public Contact
{
public:
    // The internal number is held apart from the phone list, so a contact can have an extension
    // without any stored phone number.
    explicit InternalNumberContact(const QString &internal)
        : m_internal(internal)
    {
    }
    QString GetInternalNumber() const override { return m_internal; }

private:
    QString m_internal;
};

// A null contact leaves the context without contacts, which is the state the "no contact bound"
// rows need; passing a list with a null entry would be a different case.
IAddressBookContactContextPtr BoundContext(const QString &number, const IContactPtr &contact)
{
    const auto context = ContactContext::Create(number);
    if (contact)
        context->SetContacts({ contact });
    return context;
}

} // namespace

// The tests share no fixture: each one builds its own contacts and contexts, so they can run alone
// or in any order.
class MatchingTest : public QObject
{
    Q_OBJECT

private slots:
    // The kind column holds the plain integers that DetectNumberKind returns: 0 for an address of
    // the service, 1 for a phone number, 2 for another SIP address and 3 for Skype.
    void classify_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<bool>("internal");

        QTest::newRow("ru international") << "+7 916 123-45-67" << 1 << "79161234567" << false;
        QTest::newRow("ru plain") << "79161234567" << 1 << "79161234567" << false;
        // The leading 8 survives normalisation and is not rewritten to 7, so "8 (495) 123-45-67"
        // gives 84951234567. Treating 8 and 7 as the same subscriber is left to the matching.
        QTest::newRow("ru trunk 8 with brackets")
            << "8 (495) 123-45-67" << 1 << "84951234567" << false;
        // The dial suffix after the commas is dropped by normalisation, so this row gives the same
        // result as the one above it.
        QTest::newRow("ru with extension")
            << "8 (495) 123-45-67,,101" << 1 << "84951234567" << false;
        QTest::newRow("ru short city") << "123-45-67" << 1 << "1234567" << false;
        QTest::newRow("uk international") << "+44 20 7946 0958" << 1 << "442079460958" << false;
        // Spaces, brackets and dashes are accepted inside a phone number, dots are not. The text
        // then falls to kind 2 and is kept as typed, with its plus sign and dots.
        QTest::newRow("us with dots stays sip")
            << "+1.212.555.0100" << 2 << "+1.212.555.0100" << false;
        QTest::newRow("de with 00") << "0049 30 1234567" << 1 << "0049301234567" << false;
        QTest::newRow("extension 3 digits") << "101" << 1 << "101" << true;
        // Five digits still count as internal and the six digits of the next row do not, so these
        // two rows pin the boundary between extensions and outside numbers.
        QTest::newRow("extension 5 digits") << "55555" << 1 << "55555" << true;
        QTest::newRow("6 digits external") << "100000" << 1 << "100000" << false;
        QTest::newRow("fmc prefix") << "fmc:+7 (916) 123-45-67" << 1 << "79161234567" << false;
        QTest::newRow("service sip") << "sip:101@kavro.net" << 0 << "101@kavro.net" << false;
        QTest::newRow("service subdomain")
            << "anna@pbx.kavro.net" << 0 << "anna@pbx.kavro.net" << false;
        // On this one subdomain the user part decides: the address is a phone number and the
        // domain disappears from the normalised text. The pbx subdomain in the row above keeps
        // kind 0 and its full address.
        QTest::newRow("external gateway")
            << "79161234567@external.kavro.net" << 1 << "79161234567" << false;
        QTest::newRow("foreign sip") << "sip:Bob@Example.ORG" << 2 << "Bob@example.org" << false;
        QTest::newRow("foreign numeric sip")
            << "123@example.org" << 2 << "123@example.org" << false;
        // The service name occurs inside this domain without being its ending, so a plain
        // substring search in the domain check would wrongly give kind 0.
        QTest::newRow("lookalike domain")
            << "101@evilkavro.net.example" << 2 << "101@evilkavro.net.example" << false;
        // The short domain is accepted in any case and expanded to its full form, so both
        // spellings end up as the same normalised address.
        QTest::newRow("skype domain") << "alice@SKYPE" << 3 << "alice@skype.com" << false;
        QTest::newRow("plain name") << "bob" << 2 << "bob" << false;
        // Empty text is classed as a phone number and as internal, which keeps IsExternalNumber
        // false for it.
        QTest::newRow("empty") << "" << 1 << "" << true;
    }

    void classify()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, normalized);
        QFETCH(bool, internal);
        QString user;
        QString domain;
        // DetectNumberKind works on the two parts split here, while the functions below take the
        // whole text and must come to the same answer on their own.
        ParseSipAddress(text, user, domain);
        QCOMPARE(DetectNumberKind(user, domain), kind);
        QCOMPARE(NormalizeNumber(text), normalized);
        QCOMPARE(IsPhoneNumber(text), kind == 1);
        QCOMPARE(IsInternalNumber(text), internal);
        // External is defined for phone numbers only. An address of kind 0, 2 or 3 is neither
        // internal nor external here, so the two functions are not opposites of each other.
        QCOMPARE(IsExternalNumber(text), kind == 1 && !internal);
    }

    void formatAndSplit()
    {
        // Unlike NormalizeNumber, FormatNumber keeps the dial suffix, with the two commas reduced
        // to one: ",,101" becomes ",101".
        QCOMPARE(FormatNumber(QStringLiteral("8 (495) 123-45-67,,101"), {}),
            QStringLiteral("84951234567,101"));
        // A name without a domain is trimmed and completed with the domain passed in, which is
        // lowered on the way.
        QCOMPARE(FormatNumber(QStringLiteral("  bob "), QStringLiteral("EXAMPLE.ORG")),
            QStringLiteral("bob@example.org"));
        QString digits;
        QString postDial;
        // The comma divides the text. Before it only digits are kept, so the plus and the spaces
        // go and 7916123 remains; after it letters, '*' and '#' survive, while '!' and everything
        // from '@' on are left out.
        SplitPhoneNumber(QStringLiteral("+7 916 123,1a*B#!@host"), digits, postDial);
        QCOMPARE(digits, QStringLiteral("7916123"));
        QCOMPARE(postDial, QStringLiteral("1a*B#"));
        // The kinds returned by DetectNumberKind and the types stored on a number are separate
        // numberings; kind 1 maps to type 0 and kind 0 to type 10, so the two must not be mixed.
        QCOMPARE(NumberKindToNumberType(1), 0);
        QCOMPARE(NumberKindToNumberType(2), 8);
        QCOMPARE(NumberKindToNumberType(3), 9);
        QCOMPARE(NumberKindToNumberType(0), 10);
        QVERIFY(IsExternalSipAddress(QStringLiteral("bob@example.org")));
        // A bare name has kind 2 as well, but without a domain it does not count as an external
        // address.
        QVERIFY(!IsExternalSipAddress(QStringLiteral("bob")));
    }

    void match_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same text") << "+79161234567" << QStringList { "+79161234567" } << true;
        // The prefix rule works one way: a context starting with 7 finds a stored 8 number, and
        // the next row shows that a context starting with 8 does not find a stored 7 number.
        QTest::newRow("7 finds 8") << "79161234567" << QStringList { "89161234567" } << true;
        QTest::newRow("8 does not find 7")
            << "89161234567" << QStringList { "79161234567" } << false;
        QTest::newRow("other number") << "79161234567" << QStringList { "79161234568" } << false;
        QTest::newRow("extension") << "101" << QStringList { "102", "101" } << true;
        QTest::newRow("service sip")
            << "sip:101@kavro.net" << QStringList { "101@kavro.net" } << true;
        // The user parts are equal, but one side is a service address and the other an extension,
        // and that is enough to keep them apart.
        QTest::newRow("sip vs extension") << "101@kavro.net" << QStringList { "101" } << false;
        QTest::newRow("foreign sip case of domain")
            << "bob@EXAMPLE.org" << QStringList { "bob@example.org" } << true;
        QTest::newRow("skype any case") << "Alice@skype" << QStringList { "alice@skype" } << true;
        // The suffix takes part in the comparison even though NormalizeNumber drops it, so
        // comparing normalised texts alone would make this row match.
        QTest::newRow("dial suffix differs") << "101,5" << QStringList { "101" } << false;
    }

    void match()
    {
        QFETCH(QString, context);
        QFETCH(QStringList, stored);
        QFETCH(bool, matches);
        const IContactPtr person = Person(QStringLiteral("Anna"), stored);
        const IAddressBookContactContextPtr ctx = ContactContext::Create(context);
        // Without a match the returned pointer differs from person, so one comparison covers both
        // outcomes.
        QCOMPARE(MatchContext(ctx, { person }) == person, matches);
        // The trunk-prefix twin is a match of whole books only, not the same number.
        const bool twin = context.startsWith(QLatin1Char('7')) &&
            stored.constFirst().startsWith(QLatin1Char('8'));
        // Take context 79161234567 and stored 89161234567: MatchContext returns the contact, yet
        // FindContactNumbers must come back empty. In the "same text" row the context starts with
        // '+', so twin is false and the number has to be found.
        QCOMPARE(FindContactNumbers(person, ctx).isEmpty(), !matches || twin);
    }

    void firstContactWinsAndAllAreCollected()
    {
        const IContactPtr first = Person(QStringLiteral("A"), { QStringLiteral("79161234567") });
        // Holds the number twice, once through the 8 form and once directly, so the later checks
        // show that two hits in one contact list it once.
        const IContactPtr second = Person(QStringLiteral("B"),
            { QStringLiteral("89161234567"), QStringLiteral("+79161234567") },
            { QStringLiteral("b@example.org") });
        const IContactPtr none = Person(QStringLiteral("C"), { QStringLiteral("100") });
        const IAddressBookContactContextPtr phone =
            ContactContext::Create(QStringLiteral("79161234567"));
        const IAddressBookContactContextPtr sip =
            ContactContext::Create(QStringLiteral("b@example.org"));
        const IAddressBookContactContextPtr lost = ContactContext::Create(QStringLiteral("555"));
        const auto one = MatchContexts({ phone, sip, lost }, { first, second, none });
        // Only two of the three contexts are in the result: one without a match gets no entry at
        // all instead of a null contact.
        QCOMPARE(one.size(), 2);
        // The second contact also holds this number, even in exactly matching form, but the first
        // one stands earlier in the list and wins.
        QCOMPARE(one.value(phone), first);
        QCOMPARE(one.value(sip), second);
        const auto all = MatchContextsAll({ phone, sip, lost }, { first, second, none });
        QCOMPARE(all.value(phone), (IContactList { first, second }));
        QVERIFY(!all.contains(lost));
    }

    void profileMatchesOnlyServiceAddresses()
    {
        const IContactPtr profile = Person(QStringLiteral("Me"), { QStringLiteral("79161234567") },
            { QStringLiteral("me@kavro.net") });
        // The type is what restricts the matching; the numbers themselves are stored as for any
        // other contact.
        profile->SetType(Profile);
        QVERIFY(!MatchContext(ContactContext::Create(QStringLiteral("79161234567")), { profile }));
        QCOMPARE(MatchContext(ContactContext::Create(QStringLiteral("me@kavro.net")), { profile }),
            profile);
    }

    void linesBeatOrdinaryNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("matched"); // index into the layout, -1 for none
        QTest::addColumn<int>("historyMatched");
        const QString phone = QStringLiteral("+74951234567");
        const QString sip = QStringLiteral("desk@example.org");
        // In "xol" the ordinary holder at index 1 comes first, yet index 2 is expected, because
        // exactly one contact owns the number as a line.
        QTest::newRow("only line owner beats ordinary") << phone << "xol" << 2 << 2;
        QTest::newRow("line alone") << phone << "l" << 0 << 0;
        // Owners are counted by contact, not by entry. Counting the two entries of 'L' as two
        // owners would cancel the line and give index 0.
        QTest::newRow("one owner listing the line twice") << phone << "oL" << 1 << 1;
        // With two owners the lines decide nothing and the ordinary holder at index 1 is taken;
        // the next row has no such holder, so nobody is matched.
        QTest::newRow("two line owners cancel out") << phone << "lol" << 1 << 1;
        QTest::newRow("two line owners and nobody else") << phone << "ll" << -1 << -1;
        QTest::newRow("first ordinary holder") << phone << "xoo" << 1 << 1;
        // Lines count for phone numbers only, except in the history.
        QTest::newRow("sip line ignored") << sip << "ol" << 0 << 1;
        QTest::newRow("sip line alone") << sip << "l" << -1 << 0;
    }

    void linesBeatOrdinaryNumbers()
    {
        QFETCH(QString, number);
        QFETCH(QString, layout);
        QFETCH(int, matched);
        QFETCH(int, historyMatched);
        IContactList contacts;
        for (const QChar c : layout)
            contacts.append(Holder(c, number));
        const IAddressBookContactContextPtr context = ContactContext::Create(number);
        // An index of -1 is out of range, for which QList::value returns a default-constructed
        // entry, here a null pointer. Rows without a match therefore need no branch.
        QCOMPARE(MatchContext(context, contacts), contacts.value(matched));
        QCOMPARE(MatchHistoryContacts({ context }, contacts).value(context),
            contacts.value(historyMatched));
        // Every holder is listed, the lines of phone numbers among them.
        IContactList holders;
        // Rebuilds the expected holders from the layout: 'o' counts always, 'x' never, and a line
        // only if the number has no '@'. For "xol" with the phone number that gives indexes 1 and
        // 2, for "ol" with the address only index 0.
        for (int i = 0; i < layout.size(); ++i) {
            if (layout.at(i) == QLatin1Char('o') ||
                (layout.at(i) != QLatin1Char('x') && !number.contains(QLatin1Char('@'))))
                holders.append(contacts.at(i));
        }
        QCOMPARE(MatchContextsAll({ context }, contacts).value(context), holders);
    }

    void lineNumbersOfAContact()
    {
        const IContactPtr owner = Holder(QLatin1Char('l'), QStringLiteral("+74951234567"));
        const IAddressBookContactContextPtr context =
            ContactContext::Create(QStringLiteral("+74951234567"));
        // Lines are left out unless the last argument asks for them, so a caller that needs them
        // has to say so explicitly; GetContactNumbersOfKind follows the same convention.
        QVERIFY(FindContactNumbers(owner, context).isEmpty());
        QCOMPARE(FindContactNumbers(owner, context, true).size(), 1);
        QCOMPARE(GetContactNumbersOfKind(owner, Phone).size(), 0);
        QCOMPARE(GetContactNumbersOfKind(owner, Phone, true).size(), 1);
        QVERIFY(HasExternalNumber(owner)); // a line counts as the contact's number
        // The line holds a three-digit extension, which is internal, so being a line is not enough
        // to count as an external number.
        QVERIFY(!HasExternalNumber(Holder(QLatin1Char('l'), QStringLiteral("101"))));
    }

    void contextTests_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("contactPhone"); // empty: no contact bound
        QTest::addColumn<QString>("contactInternal");
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("chatId");
        QTest::newRow("outside phone") << "+7 916 123-45-67"
                                       << ""
                                       << "" << true << true;
        QTest::newRow("extension") << "101"
                                   << ""
                                   << "" << false << true;
        QTest::newRow("foreign sip") << "bob@example.org"
                                     << ""
                                     << "" << false << true;
        QTest::newRow("skype") << "alice@skype"
                               << ""
                               << "" << false << false;
        QTest::newRow("service address alone") << "101@kavro.net"
                                               << ""
                                               << "" << false << false;
        // The same address had no chat id in the row above; the bound contact's internal number
        // 101 is what provides one.
        QTest::newRow("service address of an employee") << "101@kavro.net"
                                                        << ""
                                                        << "101" << false << true;
        // With a contact, its numbers decide, not the context's own.
        QTest::newRow("contact with outside phone") << "101@kavro.net"
                                                    << "+74951234567"
                                                    << "" << true << false;
        // The context's own number is an outside phone, but the bound contact has only the
        // extension 102, so the result turns to not external.
        QTest::newRow("contact with extension only") << "+7 916 123-45-67"
                                                     << "102"
                                                     << "" << false << true;
    }

    void contextTests()
    {
        QFETCH(QString, number);
        QFETCH(QString, contactPhone);
        QFETCH(QString, contactInternal);
        QFETCH(bool, external);
        QFETCH(bool, chatId);
        IContactPtr person;
        // If both columns are empty, person stays null and the context is left unbound. Either
        // column alone is enough to create a contact.
        if (!contactPhone.isEmpty() || !contactInternal.isEmpty()) {
            auto *employee = new InternalNumberContact(contactInternal);
            if (!contactPhone.isEmpty())
                employee->AddPhoneNumber(CreateContactNumber(contactPhone, NumberType::Mobile));
            person = IContactPtr(employee);
        }
        const IAddressBookContactContextPtr context = BoundContext(number, person);
        QCOMPARE(contact::IsExternalContext(context), external);
        QCOMPARE(contact::HasChatId(context), chatId);
        // A null context is accepted by both functions and answered with false.
        QVERIFY(!contact::IsExternalContext({}));
        QVERIFY(!contact::HasChatId({}));
    }

    // With a null login the answer is no for every kind of text tried, the outside phone included,
    // and the contact search returns an empty list.
    void smsNeedsAnOutsideNumberAndALogin()
    {
        // The rights and the profile are checked against a signed-in login in the manager test.
        for (const char *text : { "+7 916 123-45-67", "101", "bob@example.org", "" })
            QVERIFY(!IsSmsAvailable(QLatin1String(text), nullptr));
        QVERIFY(FindContactsByNumber({ QStringLiteral("101") }, nullptr).isEmpty());
    }

    void storeKey()
    {
        // An empty name is given the same key as the literal name "unknown", so the two share one
        // store.
        QCOMPARE(MakeStoreKey({}), MakeStoreKey(QStringLiteral("unknown")));
        QCOMPARE(MakeStoreKey(QStringLiteral("user@kavro.net")).size(), 32);
        QVERIFY(MakeStoreKey(QStringLiteral("a")) != MakeStoreKey(QStringLiteral("b")));
    }
};

// The moc include that follows has to stay: the class with Q_OBJECT is defined in this source
// file, so its generated code must be compiled together with it.
QTEST_MAIN(MatchingTest)
#include "tst_matching.moc"
