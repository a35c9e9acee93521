/*
 * Edits a text document through a cursor and checks what the emoji helper makes of it, then turns
 * the document back into text or HTML. The helper follows the document's changes, swaps emoji for
 * pictures and reports each change by a signal that the tests record. Two ways of counting meet in
 * the numbers: text counts UTF-16 units, so kGrin is 2 and kFlagRu is 4, while in the document a
 * picture takes one position.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "emojifixture.h"
#include "kschat/textattribute.h"
#include "libks/gui/emoji/emojitextedithelper.h"

using namespace emojitest;
using ks::gui::emoji::DocumentToText;
using ks::gui::emoji::EmojiTextEditHelper;

namespace {

/// An input document with its helper, as the message input keeps them.
struct Input
{
    // The order of the members matters: the helper is built on the document, and the spy on the
    // helper.
    QTextDocument document;
    EmojiTextEditHelper *helper = new EmojiTextEditHelper(&document, Index());
    QSignalSpy changes { helper, &EmojiTextEditHelper::contentChanged };

    // Appends at the end in a single insertText, so the helper sees one change however long the
    // text is. Typing and pasting are the same to it.
    void Type(const QString &text)
    {
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }
    // 0 and -1 take in the whole document; false asks for plain text rather than HTML.
    QString Text() const { return DocumentToText(document, Index(), false, 0, -1); }
    // Qt counts the closing paragraph separator even in an empty document, hence the 1 taken off.
    int Characters() const { return document.characterCount() - 1; }
    QList<int> LastChange() const
    {
        // Needs at least one recorded change: last() must not be called on an empty list.
        const auto args = changes.last();
        return { args.at(0).toInt(), args.at(1).toInt(), args.at(2).toInt() };
    }
};

class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    void typedEmojiBecomesPicture()
    {
        Input input;

        input.Type(kGrin);
        // Two units went in and one picture stayed; the signal below reports the 1 of the finished
        // document, not the 2 typed.
        QCOMPARE(input.Characters(), 1);
        QCOMPARE(input.LastChange(), (QList<int> { 0, 0, 1 }));
        QCOMPARE(input.Text(), kGrin);
        const QString html = DocumentToText(input.document, Index(), true, 0, -1);
        QCOMPARE(html, QStringLiteral("<img src = \":emoji/1F600.png\">"));
    }

    // No picture files ship: the document is handed the emoji drawn in colour.
    void typedEmojiIsDrawn()
    {
        Input input;
        // Set before typing, so the font is in force when the picture is made.
        input.document.setDefaultFont(QFont(QString(), 12));
        input.Type(kGrin);
        QTextCursor cursor(&input.document);
        // charFormat() describes the character before the cursor, so position 1 reads the picture
        // at position 0.
        cursor.setPosition(1);
        const QTextImageFormat format = cursor.charFormat().toImageFormat();
        QVERIFY(format.isValid());
        QVERIFY(format.width() > 0);
        const QImage picture =
            input.document.resource(QTextDocument::ImageResource, QUrl(format.name()))
                .value<QImage>();
        QVERIFY(!picture.isNull());
        // One opaque pixel with unequal channels is enough. A black or grey glyph has equal
        // channels throughout, and half-transparent edge pixels are left out by the alpha test.
        bool coloured = false;
        for (int y = 0; y < picture.height() && !coloured; ++y) {
            for (int x = 0; x < picture.width() && !coloured; ++x) {
                const QColor c = picture.pixelColor(x, y);
                coloured = c.alpha() == 255 && (c.red() != c.green() || c.green() != c.blue());
            }
        }
        QVERIFY(coloured);
    }

    void pastedText()
    {
        Input input;
        input.Type("ab" + kGrin + kFlagRu);
        // Eight units of text, 2 + 2 + 4, become four positions: two letters and two pictures.
        QCOMPARE(input.Characters(), 4);
        QCOMPARE(input.LastChange(), (QList<int> { 0, 0, 4 }));
        QCOMPARE(input.Text(), "ab" + kGrin + kFlagRu);
    }

    void removalMode()
    {
        Input input;
        input.helper->SetRemoveEmojis(true);
        input.Type("a" + kGrin);
        QCOMPARE(input.document.toPlainText(), QStringLiteral("a"));
        // The 3 counts what was inserted, "a" and the two units of the emoji, though only "a"
        // remains.
        QCOMPARE(input.LastChange(), (QList<int> { 0, 0, 3 }));
    }

    void undoBringsTextBack()
    {
        Input input;
        input.helper->SetRemoveEmojis(true);
        input.Type("a" + kGrin);
        // Switched off before the undo, so removal cannot be the reason that no picture appears.
        input.helper->SetRemoveEmojis(false);
        input.document.undo();
        // Whatever the undo brought back stays as it was: no pictures are made of it.
        QTextCursor cursor(&input.document);
        cursor.movePosition(QTextCursor::End);
        QVERIFY(!cursor.charFormat().isImageFormat());
        // A picture sits in the document as an object replacement character, so this rules one out
        // at any position, not only at the end.
        QVERIFY(!input.document.toPlainText().contains(QChar::ObjectReplacementCharacter));
    }

    void ownEditsPassOver()
    {
        Input input;
        // Between onEdit(true) and onEdit(false) the helper neither converts nor signals. The
        // emoji stays as its 2 units until ConvertAll replaces them with one picture.
        input.helper->onEdit(true);
        input.Type(kGrin);
        QCOMPARE(input.changes.count(), 0);
        QCOMPARE(input.Characters(), 2);
        input.helper->onEdit(false);
        input.helper->ConvertAll();
        QCOMPARE(input.Characters(), 1);
    }

    void documentToText()
    {
        Input input;
        // Positions in the document: x 0, picture 1, no-break space 2, y 3, block break 4, z 5.
        // The ranges below are counted in these, with the end left out.
        input.Type("x" + kGrin + QChar(QChar::Nbsp) + "y");
        QTextCursor cursor(&input.document);
        cursor.movePosition(QTextCursor::End);
        cursor.insertBlock();
        cursor.insertText("z");
        // The no-break space comes back as an ordinary space and the block break as a newline.
        QCOMPARE(input.Text(), "x" + kGrin + " y\nz");
        QCOMPARE(DocumentToText(input.document, Index(), false, 1, 3), kGrin + " ");
        QCOMPARE(DocumentToText(input.document, Index(), false, 3, 3), QString());
        // A start below 0 is taken as 0, and an end of -1 below as the end of the document.
        QCOMPARE(DocumentToText(input.document, Index(), false, -5, 1), QStringLiteral("x"));
        QCOMPARE(DocumentToText(input.document, Index(), false, 3, -1), "y\nz");

        // A picture that is no emoji becomes nothing.
        QTextImageFormat other;
        other.setName(QStringLiteral("qrc:images/logo.png"));
        cursor.insertImage(other);
        QCOMPARE(input.Text(), "x" + kGrin + " y\nz");
    }

    void rangesBothWays()
    {
        Input input;
        input.Type("a" + kGrin + "b@anna");
        // In the text "a" is unit 0, the emoji 1 and 2, "b" 3, so "@anna" starts at 4. In the
        // document the emoji is one position and the mention starts at 3; its length holds no
        // emoji and stays 5.
        QList<ks::chat::MentionPayload> mentions { { "anna", 4, 5 } };
        ks::gui::emoji::TextRangesToDocumentRanges(input.document, Index(), mentions);
        QCOMPARE(mentions.first().position, 3);
        QCOMPARE(mentions.first().length, 5);
        ks::gui::emoji::DocumentRangesToTextRanges(input.document, Index(), mentions);
        QCOMPARE(mentions.first().position, 4);
        QCOMPARE(mentions.first().length, 5);

        // Units 0 to 2 are "a" and the whole emoji, which is two positions in the document.
        QList<ks::chat::TextAttribute> bold { { ks::chat::TextAttributeType::Bold, 0, 3 } };
        ks::gui::emoji::TextRangesToDocumentRanges(input.document, Index(), bold);
        QCOMPARE(bold.first().length, 2);
    }

    void insertFromPanel()
    {
        Input input;
        input.Type("ab");
        QTextCursor cursor(&input.document);
        cursor.setPosition(1);
        // Only the emoji at the start of the string is inserted; the rest is dropped. A string
        // that starts with none, as below, leaves the document as it was.
        input.helper->InsertEmoji(kKeycap + "ignored", cursor);
        QCOMPARE(input.Text(), "a" + kKeycap + "b");
        input.helper->InsertEmoji(QStringLiteral("no emoji"), cursor);
        QCOMPARE(input.Characters(), 3);
    }
};

} // namespace

// Fonts and pictures need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestDocuments)

#include "tst_documents.moc"
