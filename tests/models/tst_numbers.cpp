/*
 * Checks how typed text becomes a phone, FMC or SIP number, how such numbers compare, answer
 * queries and print, and which of them a conference command dials. A slot ending in _data fills a
 * table, and QtTest runs its namesake once for each row. The digit rules are tested by brute force
 * against regular expressions, the parsing rules by example rows. The conference test starts the
 * command on a CallCardManager and reads the outcome from signal spies.
 */
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "libks/call/callcardmanager.h"
#include "models/interactors/makeaudioconferencecall.h"
#include "models/numbers/anynumber.h"

using ks::gui::callcard::CallCardManager;

class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the other slots, so the types are registered before a QVariant
    // carries a number.
    void initTestCase() { AnyNumber::registerMetaTypes(); }

    void phoneDigitsMatchTheirExpressions()
    {
        // The digits and validity of a typed number follow these expressions exactly, a final
        // newline included: texts near typed numbers, each position replaced or dropped.
        const QRegularExpression typed(QStringLiteral("^((tel|fmc):?)?[\\d \\-+_()]+$"));
        // Without the Unicode properties option \d means ASCII digits only, so the Arabic-Indic
        // and fullwidth ones in the alphabet below make a text fail instead of counting as digits.
        const QRegularExpression nonDigits(QStringLiteral("[^\\d]"));
        // Validity is judged on the normalized digits, not on the typed text: 6 to 16 of them, so
        // an empty result is invalid.
        const QRegularExpression valid(QStringLiteral("^[\\d]{6,16}$"));
        const auto expected = [&](const QString &text) {
            if (!typed.match(text).hasMatch())
                return QString();
            // Dropping the non-digits also strips the prefix: tel:8 (900) 123-45_67 becomes
            // 89001234567, and the trunk 8 then turns it into 79001234567.
            QString digits = text;
            digits.remove(nonDigits);
            // At most one branch applies, and only once: 81089001234567 has 14 digits and becomes
            // 89001234567, whose 8 then stays.
            if (digits.size() == 11 && digits.startsWith(QLatin1Char('8')))
                digits[0] = QLatin1Char('7');
            else if (digits.size() >= 14 && digits.startsWith(QLatin1String("810")))
                digits.remove(0, 3);
            return digits;
        };
        // Each base sits near a rule's edge: the colon after the prefix is optional, 15 digits
        // stay long enough for the 810 rule after one is dropped, and six digits are the fewest
        // that are valid.
        const QStringList bases { "tel:8 (900) 123-45_67", "fmc+7900", "810123456789012", "tel1",
            "fmc:(1)", "123456\n" };
        const QString alphabet = QStringLiteral(u"0189 -+_():telfmcTEL\n\r\t.a\u0661\uFF11\u00A0");
        int checked = 0;
        for (const QString &base : bases) {
            // The index runs one past the last character so that insertion can also append;
            // removal and replacement need an existing character.
            for (int i = 0; i <= base.size(); ++i) {
                QStringList texts;
                if (i < base.size())
                    texts << QString(base).remove(i, 1);
                for (const QChar c : alphabet) {
                    texts << QString(base).insert(i, c);
                    if (i < base.size())
                        texts << QString(base).replace(i, 1, c);
                }
                for (const QString &text : std::as_const(texts)) {
                    ++checked;
                    const QString digits = expected(text);
                    // The scheme is passed separately even when the text brings its own prefix,
                    // and the constructor must reach the same digits as the static normalize.
                    const PhoneNumber phone(QStringLiteral("tel"), text);
                    QCOMPARE(BasePhoneNumber::normalize(text), digits);
                    QCOMPARE(phone.number, digits);
                    QCOMPARE(phone.isValid(), valid.match(digits).hasMatch());
                }
            }
        }
        // Guards against loops that silently test nothing. The bases have 62 characters and the
        // alphabet 28, which gives 62 * 57 + 6 * 28 = 3702 texts.
        QVERIFY(checked > 1000);
    }

    // Raw, display and dial are three renderings of one parsed number. They are given for invalid
    // texts too, since a number can have a kind and digits without being valid.
    void parsesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("dial");

        QTest::newRow("russian trunk")
            << "8 (900) 123-45-67" << int(AnyNumber::Phone) << true << "79001234567"
            << "+7 900 123-45-67"
            << "79001234567";
        QTest::newRow("plus seven")
            << "+7 900 123 45 67" << int(AnyNumber::Phone) << true << "79001234567"
            << "+7 900 123-45-67"
            << "79001234567";
        // Eleven digits that start with neither 8 nor 7 are neither rewritten nor grouped for
        // display.
        QTest::newRow("other eleven digits")
            << "59001234567" << int(AnyNumber::Phone) << true << "59001234567"
            << "59001234567"
            << "59001234567";
        // 16 digits reach the minimum of 14 for dropping 810, which leaves 13.
        QTest::newRow("international prefix dropped")
            << "8104420123456789" << int(AnyNumber::Phone) << true << "4420123456789"
            << "4420123456789"
            << "4420123456789";
        QTest::newRow("short 810 kept") << "8101234" << int(AnyNumber::Phone) << true << "8101234"
                                        << "8101234"
                                        << "8101234";
        QTest::newRow("ten digits shown unchanged")
            << "4951234567" << int(AnyNumber::Phone) << true << "4951234567"
            << "4951234567"
            << "4951234567";
        // Five digits are below the minimum of six, and with no scheme to name the kind the text
        // yields no number at all.
        QTest::newRow("too short") << "12345" << int(AnyNumber::None) << false << ""
                                   << ""
                                   << "";
        QTest::newRow("dots") << "8.900.123.45.67" << int(AnyNumber::None) << false << ""
                              << ""
                              << "";
        // An explicit scheme fixes the kind even when the digits are too few, so the number is
        // kept but invalid.
        QTest::newRow("scheme keeps a short number")
            << "tel:12345" << int(AnyNumber::Phone) << false << "12345"
            << "12345"
            << "12345";
        // The dots make the whole text unreadable, so no digits remain, yet the scheme still makes
        // it a phone.
        QTest::newRow("scheme keeps dots")
            << "tel:8.900.123.45.67" << int(AnyNumber::Phone) << false << ""
            << ""
            << "";
        // The digits follow the same trunk rule as a phone; the prefix appears in the dial form
        // only.
        QTest::newRow("fmc") << "fmc:89001234567" << int(AnyNumber::Fmc) << true << "79001234567"
                             << "+7 900 123-45-67"
                             << "fmc:79001234567";
        QTest::newRow("sip") << "sip:101@pbx.kavro.net" << int(AnyNumber::Sip) << true
                             << "101@pbx.kavro.net"
                             << "101@pbx.kavro.net"
                             << "sip:101@pbx.kavro.net";
        // The @ is enough to make it a SIP number without a scheme, and the spaces are removed
        // from the user part.
        QTest::newRow("sip user with spaces") << "ivan petrov@pbx.kavro.net" << int(AnyNumber::Sip)
                                              << true << "ivanpetrov@pbx.kavro.net"
                                              << "ivanpetrov@pbx.kavro.net"
                                              << "sip:ivanpetrov@pbx.kavro.net";
        QTest::newRow("capital scheme")
            << "SIP:101@pbx.kavro.net" << int(AnyNumber::Sip) << true << "101@pbx.kavro.net"
            << "101@pbx.kavro.net"
            << "sip:101@pbx.kavro.net";
        QTest::newRow("empty") << "" << int(AnyNumber::None) << false << ""
                               << ""
                               << "";
    }
    void parsesText()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        const AnyNumber number(text);
        QCOMPARE(int(number.type()), type);
        // QTEST compares with the current row's column of that name, so these need no fetch.
        QTEST(number.isValid(), "valid");
        QTEST(number.toString(NumberFormat::Raw), "raw");
        QTEST(number.toString(NumberFormat::Display), "display");
        QTEST(number.toString(NumberFormat::Dial), "dial");
    }

    void matchesQueries_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        QTest::newRow("middle") << "79001234567"
                                << "900" << true;
        // 8900 is too short for the eleven-digit rule and does not occur in 79001234567, so the
        // match relies on a leading 8 standing for 7.
        QTest::newRow("trunk eight") << "79001234567"
                                     << "8900" << true;
        QTest::newRow("typed with signs") << "79001234567"
                                          << "+7 (900" << true;
        QTest::newRow("other code") << "79001234567"
                                    << "8800" << false;
        QTest::newRow("empty query") << "79001234567"
                                     << "" << false;
        // Text without readable digits must not act as an empty substring, which would match every
        // number.
        QTest::newRow("unreadable query") << "79001234567"
                                          << "abc" << false;
        QTest::newRow("empty query, empty number") << ""
                                                   << "" << true;
    }
    void matchesQueries()
    {
        QFETCH(QString, number);
        QFETCH(QString, query);
        QTEST(PhoneNumber(QStringLiteral("tel"), number).matches(query), "matches");
    }

    void comparesAndOrders()
    {
        const AnyNumber phone(QStringLiteral("89001234567"));
        const AnyNumber fmc(QStringLiteral("fmc:79001234567"));
        const AnyNumber sip(QStringLiteral("sip:101@pbx.kavro.net"));
        const AnyNumber other(QStringLiteral("74951234567"));
        QCOMPARE(AnyNumber(), AnyNumber());
        QCOMPARE(AnyNumber(phone), phone);
        // Both hold the digits 79001234567, so the kind alone makes them differ.
        QVERIFY(phone != fmc);
        // A strict weak order: kinds apart, then the numbers.
        QVERIFY(phone < sip && sip < fmc && !(fmc < phone));
        QVERIFY(other < phone && !(phone < other));
        // Two spellings of one number are equivalent: neither sorts before the other.
        QVERIFY(!(phone < AnyNumber(QStringLiteral("+7 900 123 45 67"))));

        // A string is parsed, a stored number keeps its kind, and a value of another type becomes
        // an empty entry, so the size and the positions are preserved.
        const AnyNumberList list(QVariantList {
            QStringLiteral("89001234567"), QVariant::fromValue(SipNumber("101@h")), 5 });
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.at(0).type(), AnyNumber::Phone);
        QCOMPARE(list.at(1).type(), AnyNumber::Sip);
        QCOMPARE(list.at(2).type(), AnyNumber::None);
        QString printed;
        // The debug stream is a temporary, so its text has reached the string once the statement
        // ends.
        QDebug(&printed) << AnyNumberList { phone, other };
        QCOMPARE(
            printed, QStringLiteral("AnyNumberList {QList(\"79001234567\", \"74951234567\")} "));
    }

    void conferenceDialsEachNumberOnce_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("dialled"); // empty: the command fails
        QTest::newRow("one") << QStringList { "89001234567" } << QStringList { "79001234567" };
        // The FMC entry has the same digits as the first one but counts as a different number, so
        // it is dialled too.
        QTest::newRow("invalid dropped, order kept") << QStringList { "89001234567", "12345",
            "fmc:79001234567" } << QStringList { "79001234567", "fmc:79001234567" };
        QTest::newRow("neighbours")
            << QStringList { "89001234567", "+7 900 123 45 67" } << QStringList { "79001234567" };
        // The repeats are not adjacent, and the first occurrence keeps its place in the order.
        QTest::newRow("repeats apart") << QStringList {
            "89001234567", "74951234567", "sip:101@pbx.kavro.net", "79001234567", "74951234567"
        } << QStringList { "79001234567", "74951234567", "sip:101@pbx.kavro.net" };
        QTest::newRow("nothing valid") << QStringList { "12345", "" } << QStringList();
        QTest::newRow("empty") << QStringList() << QStringList();
    }
    void conferenceDialsEachNumberOnce()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, dialled);
        CallCardManager::Services services;
        services.checkVpbxLogin = [] { return true; };
        services.ownSipId = [] { return QStringLiteral("100@pbx.kavro.net"); };
        CallCardManager cards(services);
        // The spies have to exist before start(), as they record only what is emitted after their
        // creation.
        QSignalSpy conference(&cards, &CallCardManager::makeAudioConference);
        QVariantList numbers;
        for (const QString &entry : std::as_const(entries))
            numbers.append(entry);
        MakeAudioConferenceCall command(&cards, numbers);
        QSignalSpy finished(&command, &AbstractSyncInteractor::finished);
        QSignalSpy failed(&command, &AbstractSyncInteractor::error);
        command.start();
        QCOMPARE(finished.size(), dialled.isEmpty() ? 0 : 1);
        QCOMPARE(failed.size(), dialled.isEmpty() ? 1 : 0);
        QCOMPARE(conference.size(), dialled.isEmpty() ? 0 : 1);
        // The size check above has already left the test if no signal came, so reading the first
        // one is valid here.
        if (!dialled.isEmpty())
            QCOMPARE(conference.at(0).at(1).toStringList(), dialled);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
