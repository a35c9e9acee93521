/*
 * Gives a label plain text and a width limit, in either order, and reads back the rich text it
 * shows. Limits are measured with the label's own font, so the tests do not depend on which font
 * is installed.
 */
#include <QtTest/QTest>

#include "emojifixture.h"
#include "libks/gui/emoji/emojilabel.h"

#include <QtGui/QFontMetrics>

using namespace emojitest;
using ks::gui::emoji::EmojiLabel;

namespace {

class TestLabel : public QObject
{
    Q_OBJECT

private slots:
    void narrowerThanEllipsisShowsNothing()
    {
        EmojiLabel label(Index());
        label.SetPlainText(QStringLiteral("hello"));
        // Exactly the width of the ellipsis still counts as too narrow. The limit comes after the
        // text here, so changing it must lay the text out again.
        label.SetMaxTextWidth(QFontMetrics(label.font()).horizontalAdvance(QChar(0x2026)));
        QCOMPARE(label.text(), QString());
    }

    void wideEnoughShowsEverything()
    {
        EmojiLabel label(Index());
        label.SetMaxTextWidth(2000);
        label.SetPlainText("a<b" + kGrin);
        QVERIFY2(label.text().startsWith(QStringLiteral("a&lt;b<img src=\"qrc:emoji/1F600.png\"")),
            qPrintable(label.text()));
        QVERIFY(!label.text().contains(QChar(0x2026)));
    }

    void cutKeepsEmojiWhole()
    {
        EmojiLabel label(Index());
        const QString text = QString(3, 'w') + kGrin + QString(40, 'w');
        // Room for "www", one picture, the ellipsis and a spare pixel: the cut has to fall right
        // after the emoji.
        label.SetMaxTextWidth(QFontMetrics(label.font()).horizontalAdvance(QString(3, 'w')) +
            ks::gui::emoji::EmojiIndex::DefaultSize() +
            QFontMetrics(label.font()).horizontalAdvance(QChar(0x2026)) + 1);
        label.SetPlainText(text);
        const QString shown = label.text();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("1F600.png")));
        QVERIFY(!shown.contains(QChar(0xD83D))); // never half of the surrogate pair
    }
};

} // namespace

QTEST_MAIN(TestLabel)

#include "tst_label.moc"
