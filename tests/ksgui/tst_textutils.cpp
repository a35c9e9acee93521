/*
 * Runs TextUtils::SplitText over a table of texts and line limits and compares the whole returned
 * string, which pins down both where the breaks fall and which blanks vanish at them. Limits below
 * 1 are checked apart from the table, since there the text has to come back as it was. QtTest
 * pairs the table with its test through the _data suffix, so the two names must change together.
 */
#include <QtTest/QtTest>

#include "ksgui/utils/textutils.h"

using common::utils::TextUtils;

class TestTextUtils : public QObject
{
    Q_OBJECT

private slots:
    void splitText_data();
    void splitText();
    void splitTextWithoutUsableLimitKeepsText();
};

void TestTextUtils::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    const QString fifty = QString(40, QLatin1Char('a')) + QString(10, QLatin1Char('b'));
    QTest::newRow("no spaces: hard break at the limit")
        << fifty << 40 << QString(40, QLatin1Char('a')) + "\n" + QString(10, QLatin1Char('b'));
    QTest::newRow("break at the space") << "aaa bbb" << 5 << "aaa\nbbb";
    QTest::newRow("short lines unchanged, empty lines kept") << "ab\n\ncd" << 5 << "ab\n\ncd";
    QTest::newRow("only long lines wrap") << "aaa bbb\nok" << 5 << "aaa\nbbb\nok";
    // The break is searched in the first five characters only, so "bb" goes alone.
    QTest::newRow("several breaks") << "aa bb cc dd" << 5 << "aa\nbb\ncc dd";
    // The first six characters are "ab   c" and their last blank is at index 4. The two blanks
    // before it stay, the break takes its place, and the six characters left just fit.
    QTest::newRow("run of blanks: break at its last blank, rest skipped")
        << "ab   cdefgh" << 6 << "ab  \ncdefgh";
    // The hard break after five characters leaves nothing but blanks, which are dropped without
    // adding a line feed.
    QTest::newRow("trailing blanks end the line") << "abcde     " << 5 << "abcde";
    QTest::newRow("tab counts as white space") << "abc\tdef" << 5 << "abc\ndef";
    QTest::newRow("empty text") << "" << 10 << "";
}

void TestTextUtils::splitText()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(TextUtils::SplitText(text, limit), expected);
}

void TestTextUtils::splitTextWithoutUsableLimitKeepsText()
{
    // A limit below 1 could never make progress; the text must come back, not hang.
    QCOMPARE(TextUtils::SplitText(QStringLiteral("abc def"), 0), QStringLiteral("abc def"));
    QCOMPARE(TextUtils::SplitText(QStringLiteral("abc def"), -3), QStringLiteral("abc def"));
}

QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
