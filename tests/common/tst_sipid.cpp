/*
 * Table-driven checks of the SIP id validator, the address parser and the password rule. Qt Test
 * calls a slot's _data partner first and then runs the slot once per row. One slot compares the
 * validator with fixed answers; another generates thousands of near-valid ids and compares it with
 * a model built from regular expressions. The parser is put through one table by three entry
 * points and then run on four threads at once. The slots share no members, so one can be run
 * alone.
 */
#include <QtTest/QtTest>

#include "common/tools/sipid.h"
#include "common/tools/sippassword.h"

using tools::sip::Password;
using tools::sip::SipId;

// Test columns travel as QVariant, so the enum must be a known metatype before addColumn and
// QFETCH can carry it.
Q_DECLARE_METATYPE(SipId::Error)

class TestSipId : public QObject
{
    Q_OBJECT

private slots:
    // The rows also fix which error wins when an id breaks several rules. A text of 256 letters
    // has no at sign either, yet must give LengthError, while the short "101" gives FormatError.
    void check_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<SipId::Error>("expected");

        const QString domain = SipId::ProviderDomain();
        QTest::newRow("empty") << QString() << SipId::LengthError;
        QTest::newRow("blank inside")
            << QStringLiteral("user name@") + domain << SipId::SymbolError;
        QTest::newRow("cyrillic") << QStringLiteral(u"юзер@") + domain << SipId::SymbolError;
        QTest::newRow("256 characters") << QString(256, QLatin1Char('a')) << SipId::LengthError;
        // A malformed tail counts as LengthError: a second port, letters after the colon and a
        // sixth digit all end this way. A port of at most five digits with a bad value, such as 0
        // or 05060, is a FormatError instead.
        QTest::newRow("second colon")
            << QStringLiteral("101@") + domain + QStringLiteral(":5060:5060") << SipId::LengthError;
        QTest::newRow("letters after colon")
            << QStringLiteral("101@") + domain + QStringLiteral(":ab") << SipId::LengthError;
        QTest::newRow("six-digit port")
            << QStringLiteral("101@") + domain + QStringLiteral(":123456") << SipId::LengthError;
        QTest::newRow("provider with port")
            << QStringLiteral("101@") + domain + QStringLiteral(":5060") << SipId::NoError;
        QTest::newRow("provider in capitals")
            << (QStringLiteral("USER.Name@") + domain + QStringLiteral(":5060")).toUpper()
            << SipId::NoError;
        // The provider is recognised by its label, not by its full domain, so another top level
        // and extra labels in front are accepted. The label must stand whole: with one more
        // letter, as in the "%1x.net" row below, the id is refused.
        QTest::newRow("provider sub-domain, other top level")
            << QStringLiteral("101@pbx.%1.ru").arg(SipId::ProviderDomainLabel()) << SipId::NoError;
        // The port rule counts digits and does not compare with a numeric maximum: 99999 has five
        // digits and passes, 123456 has six and fails.
        QTest::newRow("largest port")
            << QStringLiteral("101@") + domain + QStringLiteral(":99999") << SipId::NoError;
        QTest::newRow("port zero")
            << QStringLiteral("101@") + domain + QStringLiteral(":0") << SipId::FormatError;
        QTest::newRow("port with leading zero")
            << QStringLiteral("101@") + domain + QStringLiteral(":05060") << SipId::FormatError;
        QTest::newRow("foreign domain") << QStringLiteral("101@example.com") << SipId::FormatError;
        // Differs from the foreign domain above only by the underscore. A character that no host
        // may hold gives SymbolError, while a well-spelt host of another provider gives
        // FormatError.
        QTest::newRow("underscore in host")
            << QStringLiteral("101@exa_mple.com") << SipId::SymbolError;
        QTest::newRow("no at") << QStringLiteral("101") << SipId::FormatError;
        QTest::newRow("at first") << QStringLiteral("@") + domain << SipId::FormatError;
        QTest::newRow("nothing after at") << QStringLiteral("101@") << SipId::FormatError;
        QTest::newRow("two at signs") << QStringLiteral("a@b@") + domain << SipId::FormatError;
        QTest::newRow("provider label as a prefix")
            << QStringLiteral("101@%1x.net").arg(SipId::ProviderDomainLabel())
            << SipId::FormatError;

        const QString label = SipId::ProviderDomainLabel();
        // Only the host goes through arg, so a percent sign in the user part, as in the
        // punctuation row, is never taken for a placeholder.
        const auto at = [&label](const QString &user, const QString &host) {
            return user + QLatin1Char('@') + host.arg(label);
        };
        // The limit of 255 covers user, at sign and host but not the port. With a five-character
        // label the count is 245 + 1 + 5 + 4 = 255, and ":5060" comes on top; one more user
        // character tips it over.
        QTest::newRow("255 before the port")
            << at(QString(245, QLatin1Char('u')), "%1.net:5060") << SipId::NoError;
        QTest::newRow("256 before the port")
            << at(QString(246, QLatin1Char('u')), "%1.net:5060") << SipId::LengthError;
        QTest::newRow("bare colon") << at("101", "%1.net:") << SipId::FormatError;
        QTest::newRow("colon first") << QStringLiteral(":5060") << SipId::FormatError;
        QTest::newRow("dotted user") << at("a.b.c", "%1.net") << SipId::NoError;
        QTest::newRow("user ends with a dot") << at("a.", "%1.net") << SipId::FormatError;
        QTest::newRow("two dots in user") << at("a..b", "%1.net") << SipId::FormatError;
        QTest::newRow("user punctuation")
            << at(QStringLiteral(u"-&=+$,;?_!~*\u2018()%{}/'"), "%1.net") << SipId::NoError;
        QTest::newRow("labels before the provider") << at("1", "a.b-c.x9.%1.com") << SipId::NoError;
        // The limit of 63 applies to a single host label. These ids are far below 255 characters
        // in total, so only the label length can decide between this row and the next.
        QTest::newRow("63-character label")
            << at("1", QString(63, QLatin1Char('h')) + ".%1.net") << SipId::NoError;
        QTest::newRow("64-character label")
            << at("1", QString(64, QLatin1Char('h')) + ".%1.net") << SipId::FormatError;
        QTest::newRow("label starts with a hyphen") << at("1", "-a.%1.net") << SipId::FormatError;
        QTest::newRow("label ends with a hyphen") << at("1", "a-.%1.net") << SipId::FormatError;
        QTest::newRow("empty label") << at("1", "a..%1.net") << SipId::FormatError;
        QTest::newRow("host starts with a dot") << at("1", ".%1.net") << SipId::FormatError;
        // The last part of the host must be two to four letters, with no digits, and cannot be the
        // provider label itself. That is why ".info" passes while ".n", ".comru", ".n3t" and
        // "net.%1" fail.
        QTest::newRow("no top level") << at("1", "%1") << SipId::FormatError;
        QTest::newRow("one-letter top level") << at("1", "%1.n") << SipId::FormatError;
        QTest::newRow("four-letter top level") << at("1", "%1.info") << SipId::NoError;
        QTest::newRow("five-letter top level") << at("1", "%1.comru") << SipId::FormatError;
        QTest::newRow("digit in top level") << at("1", "%1.n3t") << SipId::FormatError;
        QTest::newRow("provider label at the end") << at("1", "net.%1") << SipId::FormatError;
        QTest::newRow("label in capitals") << at("1", "PBX.%1.NET").toUpper() << SipId::NoError;
        QTest::newRow("domain with a colon only")
            << QStringLiteral("1@example.com:") << SipId::FormatError;
        // A further at sign in the host is a matter of format, not of a forbidden symbol. The
        // bracket in the next row is a forbidden symbol, so the two rows give different errors.
        QTest::newRow("second at in a foreign domain")
            << QStringLiteral("1@ex@mple.com") << SipId::FormatError;
        QTest::newRow("punctuation in a foreign domain")
            << QStringLiteral("1@ex(ample.com") << SipId::SymbolError;
        // The check has always compared characters through their one-character lower and upper
        // case: the Kelvin sign reads as "k"; the dotted capital I (whose lower case is two
        // characters), the long s and the dotless i read as nothing it accepts.
        QTest::newRow("kelvin sign for a k") << QStringLiteral(u"\u212A@") +
                QString(label).replace(QLatin1Char('k'), QChar(0x212A)) +
                QStringLiteral(".net") << SipId::NoError;
        QTest::newRow("dotted capital I in the user")
            << at(QStringLiteral(u"\u0130van"), "%1.net") << SipId::SymbolError;
        QTest::newRow("dotless i")
            << at(QStringLiteral(u"\u0131van"), "%1.net") << SipId::SymbolError;
        QTest::newRow("long s") << at(QStringLiteral(u"\u017Fip"), "%1.net") << SipId::SymbolError;
        QTest::newRow("fullwidth digit")
            << at(QStringLiteral(u"\uFF11"), "%1.net") << SipId::SymbolError;
    }

    void checkMatchesItsExpressions()
    {
        // The check must accept exactly what the expressions it is documented by accept: ids
        // near valid ones, with every position replaced, doubled or dropped.
        const QString domain = SipId::ProviderDomain();
        const QStringList bases = {
            QStringLiteral("101@") + domain + QStringLiteral(":5060"),
            QStringLiteral("a.b-c@x-1.y2.") + domain,
            QStringLiteral("User.Name@pbx.%1.info").arg(SipId::ProviderDomainLabel()),
            QStringLiteral("a@example.com:99999"),
            QStringLiteral("z9@") + domain + QStringLiteral(":1:2"),
        };
        // Holds 95 printable ASCII characters, the 14 special ones below and one surrogate, 110 in
        // all. The surrogate is appended as a QChar because a string literal cannot name one by an
        // escape.
        QString alphabet;
        for (char16_t c = 0x20; c < 0x7f; ++c)
            alphabet += QChar(c);
        // Letters whose case forms are ASCII, look-alikes and a lone surrogate.
        alphabet += QStringLiteral(u"\u0130\u0131\u017F\u212A\u212B\u2018\u2019\u00B5\u00DF"
                                   u"\u00E9\u0417\u044F\uFF21\uFF41");
        alphabet += QChar(0xD800);

        const QRegExp allSymbols = SipId::AllSymbolRegExp();
        const QRegExp symbols = SipId::SymbolRegExp();
        const QRegExp format = SipId::FormatRegExp();
        // Narrower than the set allowed in the user part: it tells a forbidden host character from
        // a host that is merely wrong. It has no at sign, which the model below has to allow for.
        const QRegExp domainSymbols(QStringLiteral("[-a-z0-9.:]*"), Qt::CaseInsensitive);
        // Model of the validator. The order of the tests is the order of precedence: empty, then a
        // symbol outside the whole set, then a shape the coarse expression refuses, and only then
        // the exact format. With ":5060:5060" the symbols are fine but the coarse expression
        // fails, so the answer is LengthError.
        const auto expected = [&](const QString &id) {
            if (id.isEmpty())
                return SipId::LengthError;
            if (!allSymbols.exactMatch(id))
                return SipId::SymbolError;
            if (!symbols.exactMatch(id))
                return SipId::LengthError;
            if (format.exactMatch(id))
                return SipId::NoError;
            const int at = id.indexOf(QLatin1Char('@'));
            // With the at sign missing (-1) or in first place (0) there is no user and host to
            // tell apart, so the answer stays FormatError.
            if (at >= 1) {
                QString rest = id.mid(at + 1);
                rest.replace(QLatin1Char('@'), QLatin1Char('z'));
                if (!domainSymbols.exactMatch(rest))
                    return SipId::SymbolError;
            }
            return SipId::FormatError;
        };

        int checked = 0;
        // Returns a bool because a failing QVERIFY only returns from the function it stands in;
        // the caller wraps the result so that the whole slot stops. The warning prints the id,
        // which the QVERIFY message would not show.
        const auto compare = [&](const QString &id) {
            ++checked;
            if (SipId::Check(id) != expected(id)) {
                qWarning() << "differs:" << id << SipId::Check(id) << expected(id);
                return false;
            }
            return true;
        };
        for (const QString &base : bases) {
            for (int i = 0; i <= base.size(); ++i) {
                if (i < base.size()) {
                    QVERIFY(compare(QString(base).remove(i, 1)));
                    QVERIFY(compare(QString(base).insert(i, base.at(i))));
                }
                for (const QChar c : std::as_const(alphabet)) {
                    QVERIFY(compare(QString(base).insert(i, c)));
                    if (i < base.size())
                        QVERIFY(compare(QString(base).replace(i, 1, c)));
                }
            }
        }
        // Guards against a loop that silently compares next to nothing, for example after an edit
        // to the bases or the alphabet.
        QVERIFY(checked > 10000);
    }

    void check()
    {
        QFETCH(QString, id);
        QFETCH(SipId::Error, expected);
        QCOMPARE(SipId::Check(id), expected);
        // IsValid must stay a plain yes or no form of Check, so each row tests both.
        QCOMPARE(SipId::IsValid(id), expected == SipId::NoError);
    }

    void parseURIEx_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("port");

        const QString skype = SipId::SkypeDomain();
        // The trailing columns default to empty, so a row names only the parts it expects to be
        // filled. A refused input is expected to come back trimmed in user, with the other outputs
        // empty.
        const auto row = [](const char *tag, const QString &input, bool ok, const QString &user,
                             const QString &host = {}, const QString &name = {},
                             const QString &suffix = {}, const QString &port = {}) {
            QTest::newRow(tag) << input << ok << user << host << name << suffix << port;
        };

        row("name-address", "  \"Reception\" <sip:101@pbx.office.com:5070;transport=udp>  ", true,
            "101", "pbx.office.com", "Reception", "", "5070");
        row("name-address without name", "<alice@example.org>", true, "alice", "example.org");
        row("name-address with parameters", "\"Bob\" <bob@example.org;tag=1>", true, "bob",
            "example.org", "Bob");
        row("name-address unclosed", "<sip:101@example.org", false, "<sip:101@example.org");
        // The dial suffix is normalised: blanks inside it and a comma at its end are dropped, so
        // ",, 12 3#," becomes ",,123#". Commas at the front are kept.
        row("sip scheme with dial suffix", "sip:alice@example.com,, 12 3#,", true, "alice",
            "example.com", "", ",,123#");
        row("port and suffix", "alice@example.com:5060,1#", true, "alice", "example.com", "", ",1#",
            "5060");
        row("scheme in capitals", "SIP:Alice@Example.COM", true, "Alice", "Example.COM");
        row("largest port", "a@example.com:99999", true, "a", "example.com", "", "", "99999");
        row("port zero", "a@example.com:0", false, "a@example.com:0");
        row("port with leading zero", "a@example.com:05060", false, "a@example.com:05060");
        row("numeric host", "user@192.168.0.1", false, "user@192.168.0.1");
        // Both the scheme and the short Skype domain lead to the same host, SkypeDomain(),
        // whatever the input spelled out; the blank after the colon is dropped.
        row("skype uri", "skype: Echo123", true, "Echo123", skype);
        row("skype uri with domain", "skype:bob.smith@" + SipId::SkypeName(), true, "bob.smith",
            skype);
        row("skype id", "bob@" + SipId::SkypeName(), true, "bob", skype);
        row("phone with suffix", "+1234567,1,2", true, "1234567", "", "", ",1,2");
        // A dial suffix needs two characters after its comma; a lone digit is no suffix.
        row("address with one-character suffix", "a@example.com,1", false, "a@example.com,1");
        // Unlike the address above, the phone is accepted, but the text stays whole in user: the
        // plus sign and ",1" remain. With a real suffix, as in "+1234567,1,2", the plus is dropped
        // and the suffix split off.
        row("phone with one-character suffix", "+123,1", true, "+123,1");
        row("service code", "*100#", true, "*100#");
        row("formatted phone", " +1 (234) 567-89 ", false, "+1 (234) 567-89");
        row("bare user", "alice.smith", true, "alice.smith");
        row("user with trailing at signs", "user101@@", true, "user101");
        row("empty", "", false, "");
        row("blank user", "john smith", false, "john smith");
    }

    void parseURIEx()
    {
        QFETCH(QString, input);
        QFETCH(bool, ok);
        QFETCH(QString, user);
        QFETCH(QString, host);
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QFETCH(QString, port);

        // Outputs hold junk first: every form must clear them.
        QString u = "x", h = "x", n = "x", s = "x", p = "x";
        QCOMPARE(SipId::ParseURIEx(input, u, h, n, s, p), ok);
        QCOMPARE(u, user);
        QCOMPARE(h, host);
        QCOMPARE(n, name);
        QCOMPARE(s, suffix);
        QCOMPARE(p, port);

        QString u5 = "x", h5 = "x", n5 = "x", s5 = "x";
        // Without a port output the port must not get lost: it is joined to the host again, so
        // "pbx.office.com" and "5070" arrive as "pbx.office.com:5070".
        QCOMPARE(SipId::ParseURIEx(input, u5, h5, n5, s5), ok);
        QCOMPARE(u5, user);
        QCOMPARE(h5, port.isEmpty() ? host : host + ':' + port);
        QCOMPARE(n5, name);
        QCOMPARE(s5, suffix);

        QString u3 = "x", h3 = "x", n3 = "x";
        // The shortest form has no suffix output either, yet must give the same result, user, name
        // and joined host as the form above.
        QCOMPARE(SipId::ParseURI(input, u3, h3, n3), ok);
        QCOMPARE(u3, user);
        QCOMPARE(h3, h5);
        QCOMPARE(n3, name);
    }

    void expressionsForOtherCallers()
    {
        const QString domain = SipId::ProviderDomain();
        // These expressions differ on purpose-built samples: a repeated port passes here but not
        // in FormatRegExp, so one cannot stand in for the other.
        QVERIFY(SipId::KavroSipIDRegExp().exactMatch("101@" + domain + ":5060:5060"));
        QVERIFY(!SipId::FormatRegExp().exactMatch("101@" + domain + ":5060:5060"));
        QVERIFY(SipId::IDWithoutPortRegExp().exactMatch("a@example.com,123"));
        QVERIFY(!SipId::IDWithoutPortRegExp().exactMatch("a@example.com:5060"));

        // An empty text matches, so a caller that needs at least one digit has to test for
        // emptiness itself.
        QVERIFY(SipId::NumericNumberRegExp().exactMatch(QString()));
        QVERIFY(SipId::NumericNumberRegExp().exactMatch("+1 (234) 567-89,1"));
        QVERIFY(!SipId::NumericNumberRegExp().exactMatch("12a"));
        QVERIFY(SipId::NumericSipRegExp().exactMatch("000123"));
        QVERIFY(!SipId::NumericSipRegExp().exactMatch("00123"));

        // The class body must rebuild the very expression it comes from.
        QRegExp rebuilt("[" + SipId::AllSymbols() + "]+", Qt::CaseInsensitive);
        QVERIFY(rebuilt.isValid());
        QVERIFY(rebuilt.exactMatch(QStringLiteral(u"a-Z0&=+$,;?_!~*‘()%{}/'.@:")));
        QVERIFY(!rebuilt.exactMatch("a b"));

        // Copies are independent: matching one never disturbs another caller's copy.
        QRegExp first = SipId::IDRegExp();
        QVERIFY(first.exactMatch("a@example.com"));
        QVERIFY(!SipId::IDRegExp().exactMatch("nothing"));
        // The capture must survive the failed match made just above on another copy; group 2 is
        // the user part.
        QCOMPARE(first.cap(2), QStringLiteral("a"));
    }

    void concurrentParsing()
    {
        // Cached expressions are shared by every thread.
        QList<QThread *> threads;
        // Workers count failures here instead of using QVERIFY, which would only leave the lambda
        // and not the slot.
        QAtomicInt failures;
        for (int t = 0; t < 4; ++t) {
            // The thread number is captured by value because the loop goes on changing t while the
            // worker runs; the counter is shared by reference.
            threads.append(QThread::create([&failures, t] {
                for (int i = 0; i < 500; ++i) {
                    QString u, h, n, s, p;
                    const QString input = QStringLiteral("u%1@host%2.com:5060,12").arg(i).arg(t);
                    if (!SipId::ParseURIEx(input, u, h, n, s, p) ||
                        u != QStringLiteral("u%1").arg(i) ||
                        h != QStringLiteral("host%1.com").arg(t) || p != "5060" || s != ",12")
                        failures.ref();
                }
            }));
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        // Read after all threads have been joined, so a relaxed load sees the final count.
        QCOMPARE(failures.loadRelaxed(), 0);
    }

    // Length must be 8 to 20, counted in characters and not in encoded bytes: the eight-character
    // Cyrillic rows pass.
    void password_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("good");
        QTest::newRow("7") << "abcdefg" << false;
        QTest::newRow("8") << "abcdefgh" << true;
        QTest::newRow("20") << QString(20, 'x') << true;
        QTest::newRow("21") << QString(21, 'x') << false;
        QTest::newRow("cyrillic") << QStringLiteral(u"пароль12") << true;
        QTest::newRow("cyrillic capitals") << QStringLiteral(u"ПАРОЛЬ12") << true;
        // Has 28 characters, so length alone refuses it whatever its symbols are. The next row has
        // exactly 20 and shows that its punctuation is accepted.
        QTest::newRow("punctuation") << QStringLiteral("a!@#$%^&*()_+=;:,./?\\|`~[]{}") << false;
        QTest::newRow("punctuation 20") << QStringLiteral("!@#$%^&*()_+=;:,./?\\") << true;
        QTest::newRow("blank") << "abcd efgh" << false;
        // Eight characters satisfy the length, so the refusal is about the letter, which lies
        // outside the contiguous Unicode range from а to я.
        QTest::newRow("yo") << QStringLiteral(u"ёёёёёёёё") << false;
    }

    void password()
    {
        QFETCH(QString, password);
        QFETCH(bool, good);
        QCOMPARE(Password::IsGood(password), good);
        // Checked one way only: a good password must match the symbol expression, but a refused
        // one may match too, since its length can be the reason.
        if (good)
            QVERIFY(Password::PasswordSymbolRegExp().exactMatch(password));
    }
};

QTEST_GUILESS_MAIN(TestSipId)
#include "tst_sipid.moc"
