/*
 * Checks TextInputHighlighter from two sides: how misspelled ranges move when text is edited, and
 * which colours the characters end up with. The first needs no document and compares ranges before
 * and after an edit. The second attaches a QTextDocument, sets ranges and mentions, and reads the
 * formats of each block's layout back through Colours as a string. These formats belong to the
 * layout and not to the text, which is why the text and the undo history must stay as they were.
 */
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>

#include "textinput/textinputhighlighter.h"

using ks::spellcheck::TextRange;
using ks::spellcheck::TextRanges;

namespace {

const QColor kTestRed(Qt::red);
const QColor kTestBlue(Qt::blue);

/// One letter per document character: 'r' misspelling colour, 'b' mention colour, '.' none;
/// blocks joined by '|'.
QString Colours(QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its separator, so "abc" has length 4 and gives three dots.
        QString line(block.length() - 1, '.');
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            // A format without a foreground brush gives black here, which shows up as '?' in the
            // result. Where ranges overlap, the last one in the list decides.
            const QColor colour = range.format.foreground().color();
            for (int i = range.start; i < range.start + range.length; ++i)
                line[i] = colour == kTestRed ? 'r' : colour == kTestBlue ? 'b' : '?';
        }
        blocks.append(line);
    }
    return blocks.join('|');
}

} // namespace

class TestTextInput : public QObject
{
    Q_OBJECT

private slots:
    void adjust_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("added");
        QTest::addColumn<TextRanges>("expected");
        // The word stands at {4, 3}.
        QTest::newRow("insert before the first letter") << 4 << 0 << 1 << TextRanges {};
        // A range is start and length, so the word covers 4 to 6. One character put in at 3 moves
        // it to 5, while one put in at 4 or 7 touches the word and drops the range.
        QTest::newRow("insert one further left") << 3 << 0 << 1 << TextRanges { { 5, 3 } };
        QTest::newRow("insert after the last letter") << 7 << 0 << 1 << TextRanges {};
        QTest::newRow("insert further right") << 8 << 0 << 1 << TextRanges { { 4, 3 } };
        // Removes 1 to 3, which ends just before the word, so the range is kept and moves from 4
        // to 1.
        QTest::newRow("delete up to the first letter") << 1 << 3 << 0 << TextRanges { { 1, 3 } };
        QTest::newRow("delete part of the word") << 5 << 1 << 0 << TextRanges {};
        // Removing 7 and 8 starts where the word ends; unlike a plain insertion at 7, this keeps
        // the range.
        QTest::newRow("replace after the word") << 7 << 2 << 1 << TextRanges { { 4, 3 } };
        QTest::newRow("no change") << 2 << 0 << 0 << TextRanges { { 4, 3 } };
    }

    void adjust()
    {
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(int, added);
        QFETCH(TextRanges, expected);
        TextInputHighlighter highlighter;
        highlighter.SetMisspelledRanges({ { 4, 3 } });
        highlighter.AdjustMisspelledRanges(position, removed, added);
        QCOMPARE(highlighter.MisspelledRanges(), expected);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextRanges>("misspelled");
        QTest::addColumn<int>("mentionPosition");
        QTest::addColumn<int>("mentionLength");
        QTest::addColumn<QString>("expected");
        QTest::newRow("word and mention")
            << "ab cd ef" << TextRanges { { 0, 2 } } << 6 << 2 << "rr....bb";
        QTest::newRow("mention wins over a misspelling")
            << "ab cd" << TextRanges { { 0, 5 } } << 3 << 2 << "rrrbb";
        // Positions run through the whole document and count the block separator: 1 to 5 covers b,
        // c, the separator at 3, d and e.
        QTest::newRow("across two blocks")
            << "abc\ndef" << TextRanges { { 1, 5 } } << 0 << 0 << ".rr|rr.";
        QTest::newRow("empty ranges are not drawn")
            << "abc" << TextRanges { { 1, 0 }, { 2, -1 } } << 0 << 0 << "...";
    }

    void colours()
    {
        QFETCH(QString, text);
        QFETCH(TextRanges, misspelled);
        QFETCH(int, mentionPosition);
        QFETCH(int, mentionLength);
        QFETCH(QString, expected);
        QTextDocument document(text);
        const int undoSteps = document.availableUndoSteps();
        TextInputHighlighter highlighter;
        highlighter.setDocument(&document);
        highlighter.SetMisspellingColor(kTestRed);
        highlighter.SetMisspelledRanges(misspelled);
        // The rows without a mention still pass one of length 0, which must draw nothing.
        highlighter.SetMentionList({ { "bob", mentionPosition, mentionLength } }, kTestBlue);
        // Compared without running the event loop, so the setters have to apply the colours before
        // they return.
        QCOMPARE(Colours(document), expected);
        // Drawing changes neither the text nor the undo history.
        QCOMPARE(document.toPlainText(), text);
        QCOMPARE(document.availableUndoSteps(), undoSteps);
    }

    void invalidMisspellingColourKeepsTheText()
    {
        QTextDocument document("abc");
        TextInputHighlighter highlighter;
        highlighter.setDocument(&document);
        // No misspelling colour is set before this, so the range must not add a foreground that
        // would override the text's own colour.
        highlighter.SetMisspelledRanges({ { 0, 3 } });
        for (const QTextLayout::FormatRange &range : document.begin().layout()->formats())
            QVERIFY(!range.format.hasProperty(QTextFormat::ForegroundBrush));
    }
};

QTEST_MAIN(TestTextInput)
#include "tst_textinput.moc"
