/*
 * Checks the helpers of Utils for phone numbers, dates, durations, files, the clipboard, notices
 * and text with highlights or emoji. Many tests come in pairs: a _data slot fills a table, and the
 * slot of the same name fetches one row at a time and compares. The eliding tables give widths in
 * character cells, which the tests turn into pixels with the width that initTestCase() measures
 * once. The clipboard and the list of removable folders outlive a test, so the tests that change
 * them leave them empty.
 */
#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>

#include "common/shell/shell.h"
#include "qmlapp/services/qmlutils.h"
#include "support/capturinglogger.h"

using QmlApp::Utils;

namespace {

const QString kUtilsEllipsis = QStringLiteral("\u2026");

// A pixel size, unlike a point size, does not depend on the screen's resolution; the 12 px
// pictures expected in emojiPictures() rest on these 10 px. Fixed pitch lets the tables count in
// cells.
QFont MonospaceFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(10);
    return font;
}

} // namespace

class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void phoneNumbers_data();
    void phoneNumbers();
    void filterNormalisation_data();
    void filterNormalisation();

    void dateSection_data();
    void dateSection();
    void dateTexts();
    void durations_data();
    void durations();

    void numberKinds();
    void files();
    void removeFileKeepsOutsideFiles();
    void chatAvatarLimits_data();
    void chatAvatarLimits();
    void siteNames_data();
    void siteNames();
    void clipboard();
    void notices();
    void pixmapDataUrl();

    void highlighted_data();
    void highlighted();
    void emojiElided_data();
    void emojiElided();
    void emojiPictures();
    void skinTonedEmoji_data();
    void skinTonedEmoji();

private:
    int m_charWidth = 0;
};

void TestUtils::initTestCase()
{
    const QFontMetrics metrics(MonospaceFont());
    m_charWidth = metrics.horizontalAdvance(QLatin1Char('a'));
    // A width of zero would turn every cell count into zero pixels and make the tables
    // meaningless. A failure here keeps QtTest from running the other tests.
    QVERIFY(m_charWidth > 0);
    // The eliding cases count every character and the ellipsis as one cell.
    QCOMPARE(metrics.horizontalAdvance(kUtilsEllipsis), m_charWidth);
}

void TestUtils::phoneNumbers_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<QString>("formatted");
    QTest::addColumn<bool>("valid");

    // The digits are 89991112233, eleven with a leading 8; the 8 becomes 7, and such a number is
    // shown as +7 in groups of 3, 3, 2 and 2.
    QTest::newRow("8 with brackets") << "8 (999) 111-22-33"
                                     << "79991112233"
                                     << "+7 999 111-22-33" << true;
    QTest::newRow("+7 with blanks") << "+7 999 111 22 33"
                                    << "79991112233"
                                    << "+7 999 111-22-33" << true;
    QTest::newRow("11 digits from 9") << "99991112233"
                                      << "99991112233"
                                      << "99991112233" << true;
    // The leading 810 is dropped from the cleaned number, leaving 441234567890, but the shown text
    // keeps it.
    QTest::newRow("810 prefix") << "810 441234567890"
                                << "441234567890"
                                << "810 441234567890" << true;
    QTest::newRow("short 8") << "8123"
                             << "8123"
                             << "8123" << false;
    QTest::newRow("short 810") << "81012345"
                               << "81012345"
                               << "81012345" << true;
    QTest::newRow("foreign") << "+44 20 7946 0958"
                             << "442079460958"
                             << "+44 20 7946 0958" << true;
    QTest::newRow("five digits") << "12-34-5"
                                 << "12345"
                                 << "12-34-5" << false;
    // Six digits are enough to pass: five fail in the row above, and seventeen are too many in the
    // row below.
    QTest::newRow("six digits") << "123-456"
                                << "123456"
                                << "123-456" << true;
    QTest::newRow("seventeen digits") << "12345678901234567"
                                      << "12345678901234567"
                                      << "12345678901234567" << false;
    // Just ASCII digits are kept, so the three Arabic ones vanish from the cleaned number, and the
    // two left are too few to be valid.
    QTest::newRow("non-ASCII digits")
        << QStringLiteral("٣٤٥ 12") << "12" << QStringLiteral("٣٤٥ 12") << false;
    QTest::newRow("sip address") << "alice@standin.invalid"
                                 << ""
                                 << "alice@standin.invalid" << false;
}

void TestUtils::phoneNumbers()
{
    QFETCH(QString, input);
    QFETCH(QString, cleaned);
    QFETCH(QString, formatted);
    QFETCH(bool, valid);
    QCOMPARE(Utils::cleanPhoneNumber(input), cleaned);
    QCOMPARE(Utils::formatNumber(input), formatted);
    QCOMPARE(Utils::validatePhoneNumber(input), valid);
}

// A filter that reads as a Russian number loses its leading 7 or 8, so +7 and 8 both give
// 9991112233. After a letter, the letter goes but the 7 stays; short numbers and names come
// through unchanged.
void TestUtils::filterNormalisation_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("+7") << "+7 (999) 111-22-33"
                        << "9991112233";
    QTest::newRow("8") << "8 999 111 22 33"
                       << "9991112233";
    QTest::newRow("letter first") << "a79991112233"
                                  << "79991112233";
    QTest::newRow("short kept") << "123 45"
                                << "123 45";
    QTest::newRow("name kept") << "Ann (work)"
                               << "Ann (work)";
}

void TestUtils::filterNormalisation()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    Utils::updateFilterIfRuNumber(filter);
    QCOMPARE(filter, expected);
}

void TestUtils::dateSection_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<int>("section");
    // One minute before midnight shows that calendar days count and not hours: 14 May 23:59 is
    // yesterday for 15 May, however little time lies between.
    const QTime late(23, 59);
    QTest::newRow("today") << QDate(2024, 5, 15) << QDateTime(QDate(2024, 5, 15), QTime(8, 0))
                           << int(Utils::Today);
    QTest::newRow("yesterday late")
        << QDate(2024, 5, 15) << QDateTime(QDate(2024, 5, 14), late) << int(Utils::Yesterday);
    QTest::newRow("this week") << QDate(2024, 5, 17) << QDateTime(QDate(2024, 5, 13), late)
                               << int(Utils::ThisWeek);
    // 8 January is a Monday and 5 January the Friday before: three days apart, yet in different
    // weeks.
    QTest::newRow("last week") << QDate(2024, 1, 8) << QDateTime(QDate(2024, 1, 5), late)
                               << int(Utils::LastWeek);
    // 1 May also lies in the month of 15 May, so the week sections must win over the month
    // sections.
    QTest::newRow("two weeks ago")
        << QDate(2024, 5, 15) << QDateTime(QDate(2024, 5, 1), late) << int(Utils::TwoWeeksAgo);
    QTest::newRow("this month") << QDate(2024, 5, 31) << QDateTime(QDate(2024, 5, 2), late)
                                << int(Utils::ThisMonth);
    QTest::newRow("last month") << QDate(2024, 5, 31) << QDateTime(QDate(2024, 4, 2), late)
                                << int(Utils::LastMonth);
    QTest::newRow("long ago") << QDate(2024, 5, 31) << QDateTime(QDate(2024, 2, 2), late)
                              << int(Utils::LongTimeAgo);
    // ISO weeks keep their week-year across New Year.
    QTest::newRow("same week over new year")
        << QDate(2025, 1, 2) << QDateTime(QDate(2024, 12, 30), late) << int(Utils::ThisWeek);
    // 30 December 2023 is in week 52 of 2023 and 2 January 2024 in week 1 of 2024, so a plain
    // difference of week numbers would be wrong.
    QTest::newRow("last week over new year")
        << QDate(2024, 1, 2) << QDateTime(QDate(2023, 12, 30), late) << int(Utils::LastWeek);
    QTest::newRow("week 1 in december")
        << QDate(2024, 12, 31) << QDateTime(QDate(2024, 12, 23), late) << int(Utils::LastWeek);
    QTest::newRow("december seen in february")
        << QDate(2024, 2, 20) << QDateTime(QDate(2023, 12, 20), late) << int(Utils::LongTimeAgo);
    QTest::newRow("next monday") << QDate(2024, 5, 15) << QDateTime(QDate(2024, 5, 20), late)
                                 << int(Utils::ThisMonth);
}

void TestUtils::dateSection()
{
    QFETCH(QDate, today);
    QFETCH(QDateTime, date);
    QFETCH(int, section);
    QCOMPARE(int(Utils::dateSection(date, today)), section);
}

// The text grows with the distance: the time alone for today, weekday and time within the week,
// the date within the year, and the year added before that. Today is passed in, so the results do
// not hang on the clock.
void TestUtils::dateTexts()
{
    const QLocale locale;
    const QDate today(2024, 5, 15);
    const QDateTime earlier(today, QTime(7, 5));
    QCOMPARE(Utils::formatDateTime(earlier, today), QStringLiteral("07:05"));
    const QDateTime monday(QDate(2024, 5, 13), QTime(9, 30));
    QCOMPARE(Utils::formatDateTime(monday, today), locale.toString(monday, "ddd, hh:mm"));
    const QDateTime april(QDate(2024, 4, 3), QTime(9, 30));
    QCOMPARE(Utils::formatDateTime(april, today), locale.toString(april, "ddd, dd MMM"));
    const QDateTime lastYear(QDate(2023, 4, 3), QTime(9, 30));
    QCOMPARE(Utils::formatDateTime(lastYear, today), locale.toString(lastYear, "ddd, d MMM yyyy"));

    QCOMPARE(Utils::formatBirthday(QDateTime(QDate(1990, 3, 5), QTime(0, 0))),
        QStringLiteral("5 %1 1990").arg(locale.monthName(3, QLocale::LongFormat)));
    QCOMPARE(Utils::formatBirthday(QDateTime()), QString());
}

// Milliseconds are rounded to the nearest second before they are split: 59999 becomes 60 s and
// then 01:00, and 3599500 becomes 3600 s and then 1:00:00. Hours appear only when there are some,
// without padding and without turning into days; a negative length counts as zero.
void TestUtils::durations_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00";
    QTest::newRow("499") << qint64(499) << "00:00";
    QTest::newRow("500") << qint64(500) << "00:01";
    QTest::newRow("61 s") << qint64(61000) << "01:01";
    QTest::newRow("59 999") << qint64(59999) << "01:00";
    QTest::newRow("up to an hour") << qint64(3599500) << "1:00:00";
    QTest::newRow("a day") << qint64(86400000) << "24:00:00";
    QTest::newRow("negative") << qint64(-1000) << "00:00";
}

void TestUtils::durations()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(Utils::formatVideoDuration(milliseconds), text);
}

// Kind 12 is the catch-all: it has no text, and an unknown word such as pager gives it back. Words
// are matched without regard to case, so the capitalised mobile kind still means 2.
void TestUtils::numberKinds()
{
    QCOMPARE(Utils::getContactNumberTextByType(2), QStringLiteral("мобильный"));
    QCOMPARE(Utils::getContactNumberTextByType(12), QString());
    QCOMPARE(Utils::getContactNumberTypeByText(QStringLiteral("SIP")), 8);
    QCOMPARE(Utils::getContactNumberTypeByText(QStringLiteral("Мобильный")), 2);
    QCOMPARE(Utils::getContactNumberTypeByText(QStringLiteral("дом. факс")), 4);
    QCOMPARE(Utils::getContactNumberTypeByText(QStringLiteral("pager")), 12);
}

void TestUtils::files()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("clip.MP4"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(2048, 'x'));
    file.close();
    const QString url = QUrl::fromLocalFile(path).toString();

    QCOMPARE(Utils::getFileSize(url), qlonglong(2048));
    QCOMPARE(Utils::getFileSize(path), qlonglong(0)); // a plain path is no URL
    QCOMPARE(Utils::getFileSizeString(path),
        QLocale().formattedDataSize(2048, 2, QLocale::DataSizeTraditionalFormat));
    // In Russian like the file messages, whatever the locale; a missing file is empty.
    QCOMPARE(Utils::getFileSizeText(url), QStringLiteral("2.00 Кб"));
    QCOMPARE(
        Utils::getFileSizeText(dir.filePath(QStringLiteral("missing.txt"))), QStringLiteral("0 б"));
    // The ending keeps its case here, while the kind checks below accept MP4, PNG and GIF in
    // capitals.
    QCOMPARE(Utils::getFileExtension(url), QStringLiteral("MP4"));
    QCOMPARE(Utils::getFileName(url), QStringLiteral("clip.MP4"));
    QVERIFY(Utils::isVideoFile(path));
    QVERIFY(!Utils::isImageFile(path));
    QVERIFY(Utils::isImageFile(QStringLiteral("/x/y.PNG")));

    QVERIFY(Utils::isAnimatedImageFile(dir.filePath(QStringLiteral("missing.GIF"))));
    QImage still(4, 4, QImage::Format_RGB32);
    still.fill(Qt::red);
    const QString gif = dir.filePath(QStringLiteral("still.png"));
    QVERIFY(still.save(gif));
    QVERIFY(!Utils::isAnimatedImageFile(gif));
}

// The limits are inclusive: 200 by 2048 passes, while a side of 199 or 2049 gives a message. An
// empty problem means the picture is accepted.
void TestUtils::chatAvatarLimits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qint64>("padding"); // bytes appended to the picture's file
    QTest::addColumn<QString>("problem");
    const QString tooLarge = QStringLiteral("Слишком большое изображение. ");
    QTest::newRow("fits") << QSize(200, 2048) << qint64(0) << QString();
    QTest::newRow("too narrow") << QSize(199, 400) << qint64(0)
                                << QStringLiteral("Слишком маленькое изображение. Ширина и высота "
                                                  "изображения не могут быть меньше 200px.");
    QTest::newRow("too tall") << QSize(400, 2049) << qint64(0)
                              << tooLarge +
            QStringLiteral("Ширина и высота изображения не могут быть больше 2048px.");
    // The file's size is checked first, whatever the picture's sides.
    QTest::newRow("file over 20 MB")
        << QSize(100, 100) << qint64(20 * 1024 * 1024)
        << tooLarge + QStringLiteral("Изображение не может быть больше 20 Мб.");
}

void TestUtils::chatAvatarLimits()
{
    QFETCH(QSize, size);
    QFETCH(qint64, padding);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(path));
    if (padding > 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        // The bytes go after the finished picture. 20 * 1024 * 1024 of them plus the PNG itself
        // put the file just over the limit, although its 100 by 100 sides are too small as well,
        // so the message shows which check came first.
        QVERIFY(file.resize(file.size() + padding));
    }
    QCOMPARE(Utils::checkChatAvatar(QUrl::fromLocalFile(path).toString()), problem);
}

// A file is removed when it lies in the temp folder or in a folder named by setRemovableFolders();
// the one outside both is logged and left. The test takes the same file through refusal and, once
// its folder is listed, removal.
void TestUtils::removeFileKeepsOutsideFiles()
{
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("keep.txt"));
    QFile(victim).open(QIODevice::WriteOnly);
    {
        kstest::CapturingLogger logger;
        Utils::removeFile(QUrl::fromLocalFile(victim));
        QVERIFY(logger.contains(QStringLiteral("Failed to remove file")));
    }
    QVERIFY(QFile::exists(victim));

    const QString temp = common::Shell::TempPath();
    // With an empty path the scratch file would go to the root, and the QDir at the end would mean
    // the current directory and delete it. Stopping here prevents both.
    QVERIFY(!temp.isEmpty());
    const QString scratch = temp + QStringLiteral("/scratch.txt");
    QFile(scratch).open(QIODevice::WriteOnly);
    Utils::removeFile(QUrl::fromLocalFile(scratch));
    QVERIFY(!QFile::exists(scratch));

    Utils::setRemovableFolders({ outside.path() });
    Utils::removeFile(QUrl::fromLocalFile(victim));
    QVERIFY(!QFile::exists(victim));
    // The list is static and would otherwise carry this folder into later tests.
    Utils::setRemovableFolders({});
    QDir(temp).removeRecursively();
}

// The host's first label is taken after a leading www and gets a capital, so a news subdomain
// gives News and not Example. Port and path play no part, and a text without a host gives an empty
// name.
void TestUtils::siteNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("site");
    QTest::newRow("www") << "https://www.example.org/a"
                         << "Example";
    QTest::newRow("sub") << "https://news.example.org"
                         << "News";
    QTest::newRow("no dot") << "http://localhost:8080/"
                            << "Localhost";
    QTest::newRow("no host") << "not a url"
                             << "";
}

void TestUtils::siteNames()
{
    QFETCH(QString, url);
    QFETCH(QString, site);
    QCOMPARE(Utils::getSiteNameFromUrl(url), site);
}

void TestUtils::clipboard()
{
    Utils::copyToClipboard(
        QStringLiteral("a") + QChar(QChar::ParagraphSeparator) + QStringLiteral("b"));
    QCOMPARE(Utils::clipboardText(), QStringLiteral("a\nb"));
    QVERIFY(Utils::canPasteImageOrText());

    // With true the text is read as markup: tags go, entities are decoded, and the emoji picture
    // turns back into the character whose code ends its address.
    Utils::copyToClipboard(
        QStringLiteral("<p>x &lt;y&gt; <img src=\"image://emoji/1F600\" /></p>"), true);
    QCOMPARE(
        Utils::clipboardText(), QStringLiteral("x <y> ") + QString::fromUcs4(U"\U0001F600", 1));

    QVERIFY(!Utils::setClipboardImage(QImage()));
    Utils::setClipboardText(QString());
    QVERIFY(!Utils::canPasteImageOrText());
}

// The first call names no object, yet its notice comes out of the signal of utils, so an instance
// has to exist for the static form to be seen. Kind 7 is not known and sends nothing, hence two
// signals for three calls.
void TestUtils::notices()
{
    Utils utils;
    QSignalSpy spy(&utils, &Utils::notificationShown);
    Utils::showNotification(Utils::Error, QStringLiteral("m"), QStringLiteral("t"), {});
    utils.showNotification(int(Utils::Info), QStringLiteral("n"));
    utils.showNotification(7, QStringLiteral("ignored"));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(
        spy.at(0), (QVariantList { int(Utils::Error), QStringLiteral("m"), QStringLiteral("t") }));
    QCOMPARE(spy.at(1).at(1).toString(), QStringLiteral("n"));
}

void TestUtils::pixmapDataUrl()
{
    QCOMPARE(Utils::pixmapToDataUrl(QPixmap()), QString());
    QPixmap pixel(1, 1);
    pixel.fill(Qt::blue);
    QVERIFY(Utils::pixmapToDataUrl(pixel).startsWith(QStringLiteral("data:image/png;base64,")));
}

void TestUtils::highlighted_data()
{
    // Widths are in character cells; the ellipsis is one cell too.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("expected");
    const QString e = kUtilsEllipsis;
    const QString open = QStringLiteral("<span style='background-color: #ffffff00'>");
    const QString close = QStringLiteral("</span>");

    QTest::newRow("zero width") << "abc"
                                << "b" << 0 << "";
    QTest::newRow("empty") << ""
                           << "" << 5 << "";
    // Three characters fit into 5 cells. The escaped form has six, so measuring that one would cut
    // a text that fits.
    QTest::newRow("fits, no match") << "a<b"
                                    << "z" << 5 << "a&lt;b";
    QTest::newRow("cut, no match") << "abcdefghij"
                                   << "" << 5 << "abcd" + e;
    // Six cells: an ellipsis, d, the match, g and an ellipsis make 1 + 1 + 2 + 1 + 1. The match
    // ignores case, and the marked part keeps the text's own ef.
    QTest::newRow("match in the middle") << "abcdefghij"
                                         << "EF" << 6 << e + "d" + open + "ef" + close + "g" + e;
    QTest::newRow("match at start") << "abcdefghij"
                                    << "AB" << 5 << open + "ab" + close + "cd" + e;
    // Two ellipses leave 3 of the 5 cells, so the match itself is cut to cde and no context is
    // shown.
    QTest::newRow("match wider than room") << "abcdefghij"
                                           << "cdefgh" << 5 << e + open + "cde" + close + e;
    QTest::newRow("one hidden char shown") << "abcdef"
                                           << "c" << 6 << "ab" + open + "c" + close + "def";
    // Text before, in and after the mark is escaped piece by piece; escaping first would let the
    // filter hit the entities.
    QTest::newRow("escaped around the mark")
        << "<a>&b"
        << "&" << 10 << "&lt;a&gt;" + open + "&amp;" + close + "b";
}

void TestUtils::highlighted()
{
    QFETCH(QString, text);
    QFETCH(QString, filter);
    QFETCH(int, cells);
    QFETCH(QString, expected);
    QCOMPARE(Utils::getHighlightedText(
                 text, filter, MonospaceFont(), QColor(Qt::yellow), cells * m_charWidth),
        expected);
}

void TestUtils::emojiElided_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("expected");
    const QString e = kUtilsEllipsis;
    const QString red = QStringLiteral("<span style=\"color:#ffff0000\">");
    QTest::newRow("too narrow") << "abc"
                                << "" << 1 << "";
    QTest::newRow("fits") << "a<b"
                          << "" << 10 << "<span style=\"color:#00000000\"></span>a&lt;b";
    // The cut rows end one cell below the room given: here 4 characters and the ellipsis take 5 of
    // 6, next 3 and the ellipsis 4 of 5, then 4 and the ellipsis 5 of 6. The ellipsis stands
    // outside the coloured span.
    QTest::newRow("cut inside prefix") << "Hello"
                                       << "Ann: " << 6 << red + "Ann:</span>" + e;
    QTest::newRow("cut after prefix") << "Hello"
                                      << "An " << 5 << red + "An </span>" + e;
    QTest::newRow("cut in text") << "Hello"
                                 << "A " << 6 << red + "A </span>He" + e;
}

void TestUtils::emojiElided()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(int, cells);
    QFETCH(QString, expected);
    const QColor colour = prefix.isEmpty() ? QColor(0, 0, 0, 0) : QColor(Qt::red);
    QCOMPARE(
        Utils::getEmojiElidedRichText(text, MonospaceFont(), cells * m_charWidth, prefix, colour),
        expected);
}

void TestUtils::emojiPictures()
{
    const QString grin = QString::fromUcs4(U"\U0001F600", 1);
    // Three people joined by two U+200D, five code points that have to become one picture; with
    // the grin that makes the two counted below.
    const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467", 5);
    const QFont font = MonospaceFont(); // 10 px: pictures of 12 px

    const QString pictures = Utils::replaceEmojiWithPictures("<b>" + grin + family, font);
    QVERIFY2(pictures.startsWith(QStringLiteral("&lt;b&gt;<img src=\"")), qPrintable(pictures));
    QCOMPARE(pictures.count(QStringLiteral("<img ")), 2);
    QVERIFY(pictures.contains(QStringLiteral("1F468_200D_1F469_200D_1F467")));
    QVERIFY(pictures.contains(QStringLiteral("width=\"12\" height=\"12\"")));
    // This variant gets ready markup and leaves the tags alone, where replaceEmojiWithPictures()
    // escapes them.
    QVERIFY(Utils::replaceEmojiInMarkup(QStringLiteral("<b>x</b>"), font) == "<b>x</b>");
    // The catalogue decides what is an emoji: a keycap is one picture under its own code, a
    // pictograph-block letter that no catalogue entry holds stays text.
    const QString keycap = Utils::replaceEmojiWithPictures(QStringLiteral("#\uFE0F\u20E3"), font);
    // The number sign, U+FE0F and U+20E3 give one name, with short codes padded to four digits as
    // in 0023.
    QCOMPARE(keycap.count(QStringLiteral("<img ")), 1);
    QVERIFY2(keycap.contains(QStringLiteral("0023_FE0F_20E3")), qPrintable(keycap));
    const QString letter = QString::fromUcs4(U"\U0001F100", 1);
    QCOMPARE(Utils::replaceEmojiWithPictures(letter, font), letter);

    // An emoji is 12 px against 10 px cells: it does not fit into the last cells, and is
    // dropped whole rather than split.
    const QString cut = Utils::getEmojiElidedRichText("ab" + family + "cd", font, 4 * m_charWidth);
    QCOMPARE(cut, QStringLiteral("ab") + kUtilsEllipsis);
    const QString kept = Utils::getEmojiElidedRichText("ab" + family, font, 6 * m_charWidth);
    QCOMPARE(kept.count(QStringLiteral("<img ")), 1);
}

// A skin tone after its base is one emoji, drawn as one picture under the toned code; a
// modifier on its own, or after a letter, is no emoji.
void TestUtils::skinTonedEmoji_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes"); // of the pictures, in order

    QTest::newRow("thumbs up, medium")
        << QString::fromUcs4(U"\U0001F44D\U0001F3FD", 2) << QStringList { "1F44D_1F3FD" };
    // The tone sits inside a joined sequence: person, tone, U+200D and computer are four code
    // points but one picture.
    QTest::newRow("toned person in a sequence")
        << QString::fromUcs4(U"\U0001F9D1\U0001F3FF\u200D\U0001F4BB", 4)
        << QStringList { "1F9D1_1F3FF_200D_1F4BB" };
    QTest::newRow("two toned in a row")
        << QString::fromUcs4(U"\U0001F44B\U0001F3FB\U0001F44B\U0001F3FE", 4)
        << QStringList { "1F44B_1F3FB", "1F44B_1F3FE" };
    QTest::newRow("untoned base") << QString::fromUcs4(U"\U0001F44D", 1) << QStringList { "1F44D" };
    QTest::newRow("modifier after a letter")
        << QString::fromUcs4(U"a\U0001F3FB", 2) << QStringList();
}

void TestUtils::skinTonedEmoji()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    const QString pictures = Utils::replaceEmojiWithPictures(text, MonospaceFont());
    QCOMPARE(pictures.count(QStringLiteral("<img ")), codes.size());
    // The search goes on behind the last hit, so the pictures must stand in the order of codes.
    int from = 0;
    for (const QString &code : codes) {
        // The slash and the closing quote pin the whole name: without the quote, 1F44D would also
        // be found in 1F44D_1F3FD.
        const int at = pictures.indexOf(QStringLiteral("/") + code + QStringLiteral("\""), from);
        QVERIFY2(at >= 0, qPrintable(pictures));
        from = at + 1;
    }
    if (codes.isEmpty())
        QCOMPARE(pictures, text);
}

// Fonts, pixmaps and the clipboard need a GUI application, which this macro creates before the
// tests run.
QTEST_MAIN(TestUtils)

#include "tst_utils.moc"
