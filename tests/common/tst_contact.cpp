/*
 * Pins down how a number, domain and suffix, or one target string, turn into a number context, and
 * how a contact context answers from that. The tables list the expected kind, the stored parts and
 * the strings derived from them, because these differ: a domain can be stored yet left out of the
 * dial string. Provider and Skype domains are taken from SipId, so the rows follow its values. The
 * last test checks that the contact interface can be implemented and its signal used by a class
 * outside the factory.
 */
#include <QtTest/QtTest>

#include "common/contact/icontactcontext.h"
#include "common/contact/number/inumbercontext.h"
#include "common/tools/sipid.h"

using common::contact::IContactContext;
using common::contact::number::INumberContext;
using tools::sip::SipId;

class TestContact : public QObject
{
    Q_OBJECT

private slots:
    void numberContext_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("storedNumber");
        QTest::addColumn<QString>("storedDomain");
        QTest::addColumn<QString>("storedSuffix");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("display");

        const QString provider = SipId::ProviderDomain();
        const QString external = SipId::ProviderExternalDomain();
        const QString skype = SipId::SkypeDomain();

        using K = INumberContext::Kind;
        // number, domain, suffix as given; then the kind and every answer
        const auto row = [](const char *tag, const QString &number, const QString &domain,
                             const QString &suffix, K kind, const QString &storedNumber,
                             const QString &storedDomain, const QString &storedSuffix,
                             const QString &address, const QString &dial, const QString &display) {
            // Values must be streamed in the order and with the types of the addColumn calls,
            // hence the cast of the kind to int.
            QTest::newRow(tag) << number << domain << suffix << int(kind) << storedNumber
                               << storedDomain << storedSuffix << address << dial << display;
        };

        // Surrounding spaces go from the number and the dash goes from the suffix, while # is
        // kept. " 123 " with "12-34#" becomes "123,1234#" in all three strings.
        row("phone with suffix", " 123 ", "", "12-34#", K::Phone, "123", "", "1234#", "123,1234#",
            "123,1234#", "123,1234#");
        // Punctuation inside a number is kept as typed, even in the dial string.
        const QString formatted = "+7 (495) 123-45-67";
        row("phone without suffix", formatted, "", "", K::Phone, formatted, "", "", formatted,
            formatted, formatted);
        // The domain is trimmed and lower-cased: " Example.COM " is stored as "example.com".
        row("word on foreign domain", "alice", " Example.COM ", "", K::Sip, "alice", "example.com",
            "", "alice@example.com", "alice@example.com", "alice@example.com");
        // The suffix is still stored and returned by Extension, but a SIP address has no place for
        // it in any of the three strings.
        row("sip address leaves suffix out", "alice", "example.com", "12", K::Sip, "alice",
            "example.com", "12", "alice@example.com", "alice@example.com", "alice@example.com");
        // Leading 000 makes an all-digit number a SIP address on a foreign domain. The next row
        // shows the contrast: "123" there is a phone, dialled as "123,9", with the domain
        // appearing only in the address and the suffix only in the dial and display strings.
        row("000 number on foreign domain", "000123", "example.com", "", K::Sip, "000123",
            "example.com", "", "000123@example.com", "000123@example.com", "000123@example.com");
        row("digits on foreign domain are a phone", "123", "example.com", "9", K::Phone, "123",
            "example.com", "9", "123@example.com", "123,9", "123,9");
        row("provider domain", "101", provider, "", K::ProviderSip, "101", provider, "",
            "101@" + provider, "101@" + provider, "101@" + provider);
        // A sub-domain counts as the provider too, and is kept whole in the address rather than
        // shortened to the main domain.
        row("provider sub-domain", "101", "pbx." + provider, "", K::ProviderSip, "101",
            "pbx." + provider, "", "101@pbx." + provider, "101@pbx." + provider,
            "101@pbx." + provider);
        // Only the domain itself or its sub-domains belong to the provider.
        row("provider domain ending a longer label", "101", "evil" + provider, "", K::Phone, "101",
            "evil" + provider, "", "101@evil" + provider, "101", "101");
        // Starts with the provider's domain but ends in another one, so matching has to look at
        // the end of the name and not merely search for the text.
        const QString inside = provider + ".example.org";
        row("provider domain inside a foreign domain", "bob", inside, "", K::Sip, "bob", inside, "",
            "bob@" + inside, "bob@" + inside, "bob@" + inside);
        // On the external domain the number decides: digits are dialled bare as a phone, whereas
        // the word in the next row becomes a SIP address with its domain.
        row("external domain, number", "74951234567", external, "", K::Phone, "74951234567",
            external, "", "74951234567@" + external, "74951234567", "74951234567");
        row("external domain, word", "bob", external, "", K::Sip, "bob", external, "",
            "bob@" + external, "bob@" + external, "bob@" + external);
        // Name and domain are both lower-cased, the dial string drops the domain, and the display
        // string gains the "skype: " prefix. The suffix "1" is stored but shown nowhere.
        row("skype domain", "Echo.Bot", skype.toUpper(), "1", K::Skype, "echo.bot", skype, "1",
            "echo.bot@" + skype, "echo.bot", "skype: echo.bot");
        // The short Skype name is recognised in place of a domain, and is stored as given instead
        // of being expanded to the full domain.
        row("skype label", "Echo", SipId::SkypeName(), "", K::Skype, "echo", SipId::SkypeName(), "",
            "echo@" + SipId::SkypeName(), "echo", "skype: echo");
    }

    void numberContext()
    {
        QFETCH(QString, number);
        QFETCH(QString, domain);
        QFETCH(QString, suffix);
        const auto context = common::contact::number::CreateInstance(number, domain, suffix);
        QVERIFY(context);
        // QTEST compares the result with the column of that name in the current row, so these
        // names must match the addColumn calls.
        QTEST(context->Type(), "kind");
        QTEST(context->Number(), "storedNumber");
        QTEST(context->Domain(), "storedDomain");
        QTEST(context->Extension(), "storedSuffix");
        QTEST(context->Address(), "address");
        QTEST(context->DialString(), "dial");
        QTEST(context->DisplayString(), "display");
        // The factory sets no QObject parent, so no parent will delete the context.
        QVERIFY(!context->parent());
    }

    void numberContextFromTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("dial");

        const QString provider = SipId::ProviderDomain();
        const auto row = [](const char *tag, const QString &target, INumberContext::Kind kind,
                             const QString &number, const QString &domain, const QString &suffix,
                             const QString &dial) {
            QTest::newRow(tag) << target << int(kind) << number << domain << suffix << dial;
        };
        const QString external = SipId::ProviderExternalDomain();
        // The scheme prefix is dropped, but the port stays part of the domain and of the dial
        // string. It must not keep the domain from being recognised as the provider's; the next
        // row asks the same of the external domain.
        row("provider with port", "sip:101@" + provider + ":5060", INumberContext::ProviderSip,
            "101", provider + ":5060", "", "101@" + provider + ":5060");
        row("external with port", "74951234567@" + external + ":5060", INumberContext::Phone,
            "74951234567", external + ":5060", "", "74951234567");
        // The plus sign is dropped and the text after the commas becomes the suffix. Two commas in
        // the target shrink to one when dialled: "7495123,12#".
        row("phone with suffix", "+7495123,,12#", INumberContext::Phone, "7495123", "", "12#",
            "7495123,12#");
        // The target has no domain, so the skype prefix alone supplies it.
        row("skype", "skype:Echo123", INumberContext::Skype, "echo123", SipId::SkypeDomain(), "",
            "echo123");
        // Only the address between the angle brackets counts; the quoted name is not carried into
        // the context.
        row("name-address", "\"Bob\" <bob@example.org>", INumberContext::Sip, "bob", "example.org",
            "", "bob@example.org");
        // Text that does not parse as a target is only trimmed. Its plus sign stays, unlike in the
        // "+7495123,,12#" row.
        row("unparsed text stays the number", " +1 (234) 567-89 ", INumberContext::Phone,
            "+1 (234) 567-89", "", "", "+1 (234) 567-89");
    }

    void numberContextFromTarget()
    {
        QFETCH(QString, target);
        const auto context = common::contact::number::CreateInstance(target);
        QTEST(context->Type(), "kind");
        QTEST(context->Number(), "number");
        QTEST(context->Domain(), "domain");
        QTEST(context->Extension(), "suffix");
        QTEST(context->DialString(), "dial");
    }

    void contactContextAnswersFromItsNumber()
    {
        // The arguments are number, domain, name, then suffix. The suffix comes back from
        // Extension but, as for other SIP addresses, not in the address, dial or display strings.
        const auto contact =
            common::contact::CreateInstance("101", SipId::ProviderDomain(), "Reception", "1#");
        QCOMPARE(contact->Name(), QStringLiteral("Reception"));
        QCOMPARE(contact->DisplayName(), QStringLiteral("Reception"));
        QCOMPARE(contact->Number(), QStringLiteral("101"));
        QCOMPARE(contact->Domain(), SipId::ProviderDomain());
        QCOMPARE(contact->Extension(), QStringLiteral("1#"));
        QCOMPARE(contact->NumberType(), int(INumberContext::ProviderSip));
        QCOMPARE(contact->Address(), "101@" + SipId::ProviderDomain());
        QCOMPARE(contact->DialString(), "101@" + SipId::ProviderDomain());
        QCOMPARE(contact->DisplayString(), "101@" + SipId::ProviderDomain());
        // Without a linked contact the context falls back to defaults: the built-in ringtone, and
        // an avatar call that leaves the picture alone.
        QVERIFY(!contact->HasContact());
        QCOMPARE(contact->Ringtone(), QStringLiteral(":/ringtones/Ringtone Default.wav"));
        QVERIFY(!contact->parent());

        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QImage &same = contact->Avatar(image);
        // Comparing addresses proves that the caller's own image is returned and not a copy. The
        // red pixel shows that its content was not changed either.
        QCOMPARE(&same, &image);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("displayName");
        // The plus is lost in parsing, so the number becomes "74951234567" and equals the name. A
        // name that only repeats the number gives an empty display name.
        QTest::newRow("name equals number") << "+74951234567"
                                            << "74951234567"
                                            << "";
        QTest::newRow("empty name") << "74951234567"
                                    << ""
                                    << "";
        QTest::newRow("real name") << "74951234567"
                                   << "Alice"
                                   << "Alice";
    }

    void displayName()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        const auto contact = common::contact::CreateInstance(target, name);
        QTEST(contact->DisplayName(), "displayName");
        // Name still returns the text as given, even where DisplayName is empty.
        QCOMPARE(contact->Name(), name);
    }

    void derivedContextsUseTheInterface()
    {
        // The client derives its own contexts; the interface must be usable on its own.
        class Fixed : public IContactContext
        {
        public:
            // Every override is needed to create an object if the interface declares these
            // functions pure virtual, so a newly added pure virtual function would stop this class
            // from compiling.
            QImage &Avatar(QImage &image) const override { return image; }
            bool HasContact() const override { return true; }
            QString DisplayName() const override { return "x"; }
            QString DialString() const override { return "x"; }
            QString DisplayString() const override { return "x"; }
            int NumberType() const override { return 1; }
            QString Name() const override { return "x"; }
            QString Ringtone() const override { return "x"; }
            QString Address() const override { return "x"; }
            QString Number() const override { return "x"; }
            QString Domain() const override { return "x"; }
            QString Extension() const override { return "x"; }
            // A local class cannot have Q_OBJECT, but it can emit the signal it inherits.
            void touch() { emit changed(); }
        } fixed;
        // The spy must be connected before touch runs, as it records only signals emitted after
        // its creation.
        QSignalSpy spy(&fixed, &IContactContext::changed);
        fixed.touch();
        QCOMPARE(spy.count(), 1);
    }
};

// A runner without a GUI is enough here: QImage, unlike QPixmap, works without a QGuiApplication.
QTEST_GUILESS_MAIN(TestContact)
#include "tst_contact.moc"
