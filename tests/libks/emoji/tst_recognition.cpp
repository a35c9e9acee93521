/*
 * Feeds strings to the small shared catalogue and checks what is recognised: the rich text and
 * positions, lookups by text and by picture path, and where a long text is cut. Positions and
 * lengths are in UTF-16 units.
 */
#include <QtTest/QTest>

#include "emojifixture.h"

using namespace emojitest;
using ks::gui::emoji::Emoji;

namespace {

// The expected markup; its 20 is the size richText() passes to ToRichText.
QString Image(const QString &file)
{
    return QStringLiteral(
        "<img src=\"qrc:emoji/%1\" style=\"vertical-align: bottom\" width=\"20\" height=\"20\"/>")
        .arg(file);
}

class TestRecognition : public QObject
{
    Q_OBJECT

private slots:
    void richText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("html");
        // Flattened pairs, which richText() turns into a map from start to length.
        QTest::addColumn<QList<int>>("positions"); // position, length, ...
        QTest::newRow("between letters")
            << "a" + kGrin + "b" << true << "a" + Image("1F600.png") + "b" << QList<int> { 1, 2 };
        QTest::newRow("escaped") << "<&>" << true << "&lt;&amp;&gt;" << QList<int> {};
        QTest::newRow("not escaped") << "<" << false << "<" << QList<int> {};
        // The file name leaves out the FE0F selector, but the length 3 still covers it in the
        // text.
        QTest::newRow("keycap") << kKeycap << true << Image("0023_20E3.png") << QList<int> { 0, 3 };
        QTest::newRow("lone hash") << "#1" << true << "#1" << QList<int> {};
        // The flag takes units 0 to 3. The indicator left over has no partner, so its two units
        // pass through as text.
        QTest::newRow("flag and a stray indicator") << kFlagRu + FromCodes({ 0x1F1FA }) << true
                                                    << Image("1F1F7_1F1FA.png") +
                FromCodes({ 0x1F1FA }).at(0) + FromCodes({ 0x1F1FA }).at(1)
                                                    << QList<int> { 0, 4 };
        // Four indicators in a row pair up from the left, at 0 and at 4; the middle two must not
        // form a flag.
        QTest::newRow("two flags")
            << kFlagRu + kFlagUa << true << Image("1F1F7_1F1FA.png") + Image("1F1FA_1F1E6.png")
            << QList<int> { 0, 4, 4, 4 };
        QTest::newRow("empty") << "" << true << "" << QList<int> {};
    }
    void richText()
    {
        QFETCH(QString, text);
        QFETCH(bool, escape);
        QFETCH(QList<int>, positions);
        // A leftover entry that must be gone afterwards: ToRichText replaces the map's contents
        // rather than adding to them.
        QMap<int, int> found { { 99, 1 } };
        QTEST(Index().ToRichText(text, found, 20, escape), "html");
        QMap<int, int> expected;
        for (int i = 0; i + 1 < positions.size(); i += 2)
            expected.insert(positions.at(i), positions.at(i + 1));
        QCOMPARE(found, expected);
        QCOMPARE(Index().GetEmojiPositions(text), expected);
    }

    void pathsAndLookups()
    {
        QCOMPARE(Emoji::ImagePath("1F3F3_FE0F_200D_26A7_FE0F"),
            QStringLiteral(":emoji/1F3F3_200D_26A7.png"));
        QCOMPARE(Emoji(QStringLiteral("1F600"), kGrin).ToHtml(),
            QStringLiteral("<img src = \":emoji/1F600.png\">"));
        QVERIFY(Index().EmojiFromText(kGrin));
        // The text has to be one emoji and nothing else.
        QVERIFY(!Index().EmojiFromText(kGrin + "x"));
        QVERIFY(!Index().EmojiFromText(QString()));
        const auto fromPath = Index().EmojiFromImagePath("qrc:emoji/1F600.png");
        QVERIFY(fromPath);
        QCOMPARE(fromPath->GetCode(), QStringLiteral("1F600"));
        QCOMPARE(fromPath->GetCharacters(), kGrin);
        // The file name alone is not enough; the path must lead to the emoji folder.
        QVERIFY(!Index().EmojiFromImagePath("qrc:images/1F600.png"));
        // Ten units, 1 + 6 + 3, count as three visible characters.
        QCOMPARE(Index().GetVisibleLength("a" + kTransFlag + kKeycap), 3);
        QVERIFY(ks::gui::emoji::EmojiIndex(QJsonObject()).IsEmpty());
    }

    void shorten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        const QString letters(200, 'a');
        QTest::newRow("no emoji") << letters << 95;
        // The emoji fills units 93 and 94, so it would just fit in 95, yet it is dropped whole.
        QTest::newRow("emoji before the limit") << QString(93, 'a') + kGrin + "bbb" << 93;
        // A digit can begin a keycap, so one in the last place is dropped as well: 94 remain.
        QTest::newRow("digit before the limit") << QString(94, 'a') + "1bbb" << 94;
        // Below the limit nothing is cut, even with a digit at the end.
        QTest::newRow("94 units, unchanged") << QString(93, 'a') + "1" << 94;
        QTest::newRow("95 units ending in a letter") << QString(95, 'a') << 95;
        // The keycap takes units 93 to 95 and crosses the limit, so the text ends before it.
        QTest::newRow("keycap across the limit") << QString(93, 'a') + kDigitKeycap + "b" << 93;
    }
    void shorten()
    {
        QFETCH(QString, text);
        // Shortens the string in place.
        Index().ShortenText(text, 95);
        QTEST(int(text.size()), "length");
    }
};

} // namespace

QTEST_MAIN(TestRecognition)

#include "tst_recognition.moc"
