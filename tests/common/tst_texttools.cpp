/*
 * Tests the string helpers of the common tools with Qt Test: hex and MD5 conversion, splitting of
 * long text, link search, domain labels and the locale taken from a SIP address. A slot ending in
 * _data fills a table, and the slot it is named after runs once per row, fetching the row's values
 * by column name. Both splitters must obey one shared rule about whole parts, while link ranges
 * are turned back into text so that the rows stay readable. No GUI application is created, and the
 * only state outside a test is the process environment, which the last slot changes.
 */
#include <QtTest/QtTest>

#include "common/tools/converter.h"
#include "common/tools/keyboard.h"
#include "common/tools/splitter.h"
#include "common/tools/url.h"
#include "common/tools/web.h"

namespace converter = tools::string::converter;
namespace splitter = tools::string::splitter;
using tools::url::UrlRange;
using tools::web::Web;

// QTest::addColumn and QFETCH keep values in the meta-type system, so the enum has to be declared
// to it before webLocale_data can use it as a column. The macro specialises a Qt template and
// therefore stands outside any namespace.
Q_DECLARE_METATYPE(Web::Locale)

namespace {

// No part may end inside a surrogate pair, and together they must give back the text.
void verifyWholeParts(const QList<QString> &parts, const QString &text)
{
    // Joining without a separator shows a lost, repeated or reordered character at once. An empty
    // list passes for an empty text.
    QCOMPARE(parts.join(QString()), text);
    for (const QString &part : parts) {
        // This must come before the next two checks, because back() and front() need a non-empty
        // string. A failing QVERIFY leaves only this helper: the failure is recorded, but the
        // calling slot carries on.
        QVERIFY(!part.isEmpty());
        QVERIFY2(!part.back().isHighSurrogate(), qPrintable(part));
        QVERIFY2(!part.front().isLowSurrogate(), qPrintable(part));
    }
}

// Start and length are passed straight to mid(), so they have to be UTF-16 units. Links come back
// in the order in which the ranges were found.
QStringList Links(const QString &text)
{
    QStringList links;
    for (const UrlRange &range : tools::url::FindUrlRanges(text))
        links << text.mid(range.start, range.length);
    return links;
}

} // namespace

class TestTextTools : public QObject
{
    Q_OBJECT

private slots:
    void converters()
    {
        QCOMPARE(converter::ToHex("abc"), QStringLiteral("616263"));
        // The letter is U+044F, which is D1 8F in UTF-8, so the hex digits describe the UTF-8
        // bytes and not the UTF-16 unit 044F.
        QCOMPARE(converter::ToHex(QStringLiteral(u"я")), QStringLiteral("d18f"));
        QCOMPARE(converter::ToHex(QString()), QString());
        QCOMPARE(converter::ToMD5("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        // A null string is hashed as zero bytes and still gives a full digest, unlike ToHex, which
        // gives an empty string.
        QCOMPARE(converter::ToMD5(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        // Outside ASCII the digest depends on the encoding used before hashing, so this row pins
        // that encoding; "abc" alone could not.
        QCOMPARE(converter::ToMD5(QStringLiteral(u"я")),
            QStringLiteral("a633a29cfa00fef6480f997f4fc6d337"));
        // Raw bytes and text with the same bytes must give the same digest.
        QCOMPARE(converter::ToMD5(QByteArray("abc")),
            QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    }

    void uuidForm_data()
    {
        QTest::addColumn<QString>("text");
        // The size counts hex digits, not input bytes: 8 digits cover 4 bytes.
        QTest::addColumn<uint>("groupSize");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << 8u << "{}";
        // Seven bytes make 14 digits. Only one full group of 8 fits, and the 6 digits left over
        // join it instead of forming a short group.
        QTest::newRow("short") << "abcdefg" << 8u << "{61626364656667}";
        QTest::newRow("16 bytes") << "0123456789abcdef" << 8u
                                  << "{30313233-34353637-38396162-63646566}";
        // 34 digits hold four full groups of 8, and the remaining 2 go to the last one, which
        // grows to 10.
        QTest::newRow("17 bytes") << "0123456789abcdefg" << 8u
                                  << "{30313233-34353637-38396162-6364656667}";
        // Six digits with groups of 4 give one full group, 6162, and the remaining 63 is appended
        // to it without a hyphen.
        QTest::newRow("tail joins last group") << "abc" << 4u << "{616263}";
        QTest::newRow("pairs") << "abc" << 2u << "{61-62-63}";
    }

    void uuidForm()
    {
        QFETCH(QString, text);
        QFETCH(uint, groupSize);
        // QTEST compares with the value that the current row holds in the named column, so
        // "expected" needs no QFETCH.
        QTEST(converter::ToUuidForm(text, groupSize), "expected");
    }

    void ucs2Splitter()
    {
        // Empty text gives no parts at all, not a list with one empty part.
        QVERIFY(splitter::Ucs2(QString(), 560).isEmpty());

        const QString ascii(600, QLatin1Char('a'));
        // Pure ASCII text gets the full 560 characters per part, here 560 and 40.
        QCOMPARE(splitter::Ucs2(ascii, 560), (QList<QString> { ascii.left(560), ascii.mid(560) }));
        const QString longer(1200, QLatin1Char('a'));
        const auto longParts = splitter::Ucs2(longer, 560);
        QCOMPARE(longParts.size(), 3);
        // 1200 characters make 560 + 560 + 80, so the last part holds only the rest.
        QCOMPARE(longParts[2].size(), 80);

        QString mixed = ascii;
        // One Cyrillic letter halves the limit for the whole text. It sits at index 300, in the
        // second part, yet the first part is cut at 280 too, giving 280 + 280 + 40.
        mixed[300] = QChar(0x0436);
        QCOMPARE(splitter::Ucs2(mixed, 560),
            (QList<QString> { mixed.left(280), mixed.mid(280, 280), mixed.mid(560) }));
    }

    void ucs2KeepsSurrogatePairs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        const QString face = QStringLiteral(u"\U0001F600");
        // A size of 4 allows 2 units per part here. Cutting "a", high half, low half, "b" after 2
        // units would separate the halves, so the border has to move.
        QTest::newRow("pair on a piece border") << "a" + face + "b" << 4;
        QTest::newRow("pairs only") << face + face + face << 4;
        // A size of 2 leaves room for one unit, but a pair needs two. The pair must come out whole
        // even though it exceeds the limit.
        QTest::newRow("pair bigger than a piece") << face + "x" + face << 2;
        // The 279 letters and the high half fill exactly 280 units, so a plain cut at 280 would
        // fall inside the pair.
        QTest::newRow("real size") << QString(279, 'a') + face + QString(300, 'b') << 560;
        // Half of 1 rounds down to 0 units, as does half of 0 in the next row. The splitter must
        // still move forward and return the whole text.
        QTest::newRow("size one") << "ab" + face << 1;
        QTest::newRow("size zero") << "ab" + face << 0;
    }

    void ucs2KeepsSurrogatePairs()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        const auto parts = splitter::Ucs2(text, size);
        verifyWholeParts(parts, text);
        for (const QString &part : parts)
            QVERIFY(part.size() <= qMax(2, size));
    }

    void utf8Splitter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("expected");
        const QString face = QStringLiteral(u"\U0001F600");
        QTest::newRow("ascii") << "abcdef" << 4 << QStringList { "abcd", "ef" };
        QTest::newRow("exact") << "abcd" << 4 << QStringList { "abcd" };
        QTest::newRow("two-byte") << QStringLiteral(u"яяя") << 4
                                  << QStringList { QStringLiteral(u"яя"), QStringLiteral(u"я") };
        // "ab" takes 2 of the 3 bytes and the next letter needs 2, so the part ends one byte below
        // the limit instead of splitting the letter.
        QTest::newRow("two-byte does not fit")
            << QStringLiteral(u"abя") << 3 << QStringList { "ab", QStringLiteral(u"я") };
        // Three-byte characters reach the limit before the part holds size/2 units.
        QTest::newRow("three-byte")
            << QStringLiteral(u"中中中") << 4
            << QStringList { QStringLiteral(u"中"), QStringLiteral(u"中"), QStringLiteral(u"中") };
        // The pair takes 4 bytes in UTF-8. With "a" before it the part would reach 5, so each of
        // the three characters ends up alone.
        QTest::newRow("surrogate pair") << "a" + face + "b" << 4 << QStringList { "a", face, "b" };
        // A character of 4 bytes cannot fit into 3, so it forms an oversized part of its own, and
        // the following text starts a new one.
        QTest::newRow("pair longer than size") << face + "ab" << 3 << QStringList { face, "ab" };
        QTest::newRow("empty") << "" << 10 << QStringList {};
    }

    void utf8Splitter()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QStringList, expected);
        const auto parts = splitter::Utf8(text, size);
        QCOMPARE(QStringList(parts), expected);
        verifyWholeParts(parts, text);
    }

    void utf8PartsStayWithinSize()
    {
        QString text;
        const QString pieces[] = { "a", QStringLiteral(u"я"), QStringLiteral(u"中"),
            QStringLiteral(u"\U0001F600") };
        for (int i = 0; i < 1000; ++i)
            text += pieces[(i * 7 + i / 3) % 4];
        // Sizes start at 4 because that is the longest UTF-8 character. Below it a single
        // character may exceed the limit, and the strict check in the loop would not hold.
        for (int size : { 4, 5, 140, 160 }) {
            const auto parts = splitter::Utf8(text, size);
            verifyWholeParts(parts, text);
            for (const QString &part : parts)
                QVERIFY2(part.toUtf8().size() <= size, qPrintable(part));
        }
    }

    void findUrlRanges_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");

        QTest::newRow("balanced bracket stays")
            << "see http://example.com/a(b). next" << QStringList { "http://example.com/a(b)" };
        // The last bracket has its partner in front of the link, not inside it, so it is dropped
        // while the one closing "(b" stays.
        QTest::newRow("unpartnered bracket goes")
            << "(http://example.com/a(b))" << QStringList { "http://example.com/a(b)" };
        // Trimming repeats until no closing punctuation is left: here a quote, a semicolon and an
        // exclamation mark go.
        QTest::newRow("trailing punctuation")
            << "\"https://example.org/x?y=1\";!" << QStringList { "https://example.org/x?y=1" };
        QTest::newRow("mailto") << "write mailto:someone now" << QStringList { "mailto:someone" };
        QTest::newRow("tel") << "tel:+100" << QStringList { "tel:+100" };
        QTest::newRow("sip link") << "call sip:alice@example.com."
                                  << QStringList { "sip:alice@example.com" };
        // Schemes without slashes come from a fixed set such as mailto, tel and sip, so an
        // ordinary word before a colon makes no link.
        QTest::newRow("unknown colon scheme") << "note:this" << QStringList {};
        QTest::newRow("unknown slash scheme") << "gopher://example.com" << QStringList {};
        QTest::newRow("time of day") << "at 12:30 today" << QStringList {};
        // Without a scheme, the last label must be a known top-level domain. That is what
        // separates this host from "readme.txt" below.
        QTest::newRow("bare host") << "visit example.com today" << QStringList { "example.com" };
        QTest::newRow("bare host at sentence end")
            << "visit example.com." << QStringList { "example.com" };
        QTest::newRow("host with port and path")
            << "host.com:8080/path x" << QStringList { "host.com:8080/path" };
        QTest::newRow("file name") << "open readme.txt" << QStringList {};
        // Neither side of the @ may turn into a bare host link.
        QTest::newRow("e-mail") << "mail john.doe@example.com" << QStringList {};
        QTest::newRow("part of a word") << "foo_example.com" << QStringList {};
        // A scheme lifts the demand for a dot and for a listed ASCII ending, so intranet names
        // work.
        QTest::newRow("single label with scheme")
            << "http://intranet/page" << QStringList { "http://intranet/page" };
        QTest::newRow("unlisted ascii label with scheme")
            << "http://example.unknownword" << QStringList { "http://example.unknownword" };
        QTest::newRow("unlisted ascii label without scheme")
            << "example.unknownword" << QStringList {};
        QTest::newRow("cyrillic host with scheme")
            << QStringLiteral(u"http://пример.рф/путь")
            << QStringList { QStringLiteral(u"http://пример.рф/путь") };
        QTest::newRow("cyrillic host")
            << QStringLiteral(u"сайт пример.рф.") << QStringList { QStringLiteral(u"пример.рф") };
        QTest::newRow("cyrillic unlisted label") << QStringLiteral(u"пример.абв") << QStringList {};
        // The scheme does not help a non-ASCII ending: it must be listed even here. The same holds
        // for the punycode ending "xn--zzzzzz" below.
        QTest::newRow("cyrillic unlisted label with scheme")
            << QStringLiteral(u"http://пример.абв") << QStringList {};
        QTest::newRow("punycode listed")
            << "http://xn--e1afmkfd.xn--p1ai" << QStringList { "http://xn--e1afmkfd.xn--p1ai" };
        QTest::newRow("punycode unlisted") << "http://example.xn--zzzzzz" << QStringList {};
        QTest::newRow("two links in order")
            << "ftp://files.example.org and www.example.net/x"
            << QStringList { "ftp://files.example.org", "www.example.net/x" };
        QTest::newRow("slash scheme with colon only") << "http:..." << QStringList {};
        QTest::newRow("no gb") << "example.gb example.uk" << QStringList { "example.uk" };
        // Where a host cannot end as written it ends at an earlier dot, or is no link.
        QTest::newRow("host glued to a word ends a label early")
            << "www.example.ru.com_x" << QStringList { "www.example.ru" };
        // Going back one dot leaves only "example", a single label without a scheme, so nothing
        // remains to link.
        QTest::newRow("two labels glued to a word") << "example.com_x" << QStringList {};
        // A bad port does not spoil the host: the link stops before the colon.
        QTest::newRow("port of six digits is no port")
            << "example.com:123456" << QStringList { "example.com" };
        QTest::newRow("port glued to a letter is no port")
            << "example.com:80a" << QStringList { "example.com" };
        // 63 characters is the DNS limit for one label, so this row and the next stand on either
        // side of it.
        QTest::newRow("label of 63") << QString(63, QLatin1Char('a')) + ".com"
                                     << QStringList { QString(63, QLatin1Char('a')) + ".com" };
        QTest::newRow("label of 64") << QString(64, QLatin1Char('a')) + ".com" << QStringList {};
        QTest::newRow("label ending in a hyphen") << "a-.com b-c.com" << QStringList { "b-c.com" };
        QTest::newRow("next line and no-break space end a link")
            << QStringLiteral(u"http://a.com/x\u0085y www.b.com\u00a0z")
            << QStringList { "http://a.com/x", "www.b.com" };
        QTest::newRow("angle brackets end a link")
            << "<https://example.com/a>" << QStringList { "https://example.com/a" };
        // The letter spoils the scheme, and the host behind the slashes must not be picked up as a
        // bare one either.
        QTest::newRow("scheme after a letter") << "xhttp://example.com" << QStringList {};
        QTest::newRow("search goes on after a refused match")
            << "note:example.com www.example.org" << QStringList { "www.example.org" };
        QTest::newRow("empty after the slashes") << "http:// x" << QStringList {};
        // U+1D400 is a letter and belongs to the host, while the emoji is no letter and the host
        // starts after it. Telling them apart means reading both surrogates as one code point.
        QTest::newRow("letter outside the basic plane")
            << QStringLiteral(u"\U0001D400example.com \U0001F600example.com")
            << QStringList { QStringLiteral(u"\U0001D400example.com"), "example.com" };
    }

    void findUrlRanges()
    {
        QFETCH(QString, text);
        QTEST(Links(text), "links");
    }

    void urlRangesCountUtf16Units()
    {
        const QString text = QStringLiteral(u"\U0001F600 пример.рф");
        const auto ranges = tools::url::FindUrlRanges(text);
        QCOMPARE(ranges.size(), 1);
        // The emoji takes 2 units and the space 1, so the host starts at 3; its length is 6 + 1 +
        // 2 = 9. Counting code points would give a start of 2.
        QCOMPARE(ranges[0], (UrlRange { 3, 9 }));
    }

    void topLevelDomain_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("valid");
        // Outer dots and letter case are ignored, and so are the blanks in the next row. A dot
        // between labels, as in "co.uk", is refused.
        QTest::newRow("dots and capitals") << ".COM." << true;
        QTest::newRow("blanks") << " org " << true;
        QTest::newRow("cyrillic") << QStringLiteral(u"рф") << true;
        QTest::newRow("punycode") << "xn--p1ai" << true;
        QTest::newRow("country") << "uk" << true;
        QTest::newRow("no gb") << "gb" << false;
        QTest::newRow("unlisted") << "txt" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot only") << "." << false;
        QTest::newRow("two labels") << "co.uk" << false;
    }

    void topLevelDomain()
    {
        QFETCH(QString, label);
        QTEST(tools::url::IsValidTopLevelDomain(label), "valid");
    }

    void webLocale_data()
    {
        QTest::addColumn<QString>("sipId");
        QTest::addColumn<Web::Locale>("locale");
        QTest::newRow("ru") << "101@sip.example.ru" << Web::Ru;
        // The ending is compared with regard to case, and it must close the whole address: a port
        // after it also leads to the default.
        QTest::newRow("ru in capitals") << "101@sip.example.RU" << Web::Default;
        QTest::newRow("ru with port") << "101@sip.example.ru:5060" << Web::Default;
        QTest::newRow("eu") << "sip:101@sip.example.eu" << Web::Eu;
        QTest::newRow("com") << "101@example.com" << Web::Default;
        QTest::newRow("no host") << "101" << Web::Default;
    }

    void webLocale()
    {
        QFETCH(QString, sipId);
        QFETCH(Web::Locale, locale);
        QCOMPARE(Web::GetLocale(sipId), locale);
        // Only the Russian locale picks the first text; the European one takes the second, as the
        // default does.
        QCOMPARE(Web::GetUrl(sipId, "ru", "other"),
            QString::fromLatin1(locale == Web::Ru ? "ru" : "other"));
        const QUrl services(Web::GetWebServisesUrl(sipId));
        QCOMPARE(services.scheme(), QStringLiteral("https"));
        QCOMPARE(services.path(), QStringLiteral("/integration/ksolvek"));
        // The address for a known .ru id serves as the yardstick, so the host need not be written
        // here: Eu and Default must differ from it.
        QCOMPARE(services == QUrl(Web::GetWebServisesUrl("1@a.ru")), locale == Web::Ru);
    }

    void capsLockWithoutDisplayIsOff()
    {
        // The variable belongs to the whole process, so its value is kept before it is removed and
        // put back for whatever runs later.
        const QByteArray display = qgetenv("DISPLAY");
        qunsetenv("DISPLAY");
        QVERIFY(!tools::Keyboard::IsCapsLock());
        if (!display.isEmpty())
            qputenv("DISPLAY", display);
    }
};

// A QCoreApplication is enough here, so the test also starts on a machine without a display.
QTEST_GUILESS_MAIN(TestTextTools)
#include "tst_texttools.moc"
