/*
 * Tests the composer's text input handler and its highlighter, both directly and over the document
 * of a real Qt Quick TextEdit. An Editor helper changes the document first and then reports the
 * cursor to the handler, while a fake draft model and a fake spell checker stand in for the
 * handler's partners and keep results predictable. Two position systems run through the expected
 * values: document positions, where an emoji picture takes one place, and UTF-16 text positions,
 * where it takes as many units as its string has. Small text notations such as "bold 0+3" or
 * "rr..bb" turn formats, mentions and colours into strings that QCOMPARE can print. Spell-check
 * results arrive later through the event loop, so those checks poll with QTRY_COMPARE.
 */
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "composer/textinputhandler.h"
#include "composer/textinputhighlighter.h"
#include "libks/emoji/emojifixture.h"

using ks::spellcheck::TextRange;
using ks::spellcheck::TextRanges;

namespace {

// Colours() recognises these two by exact equality, so a highlighter under test must be given
// exactly these values.
const QColor kTestRed(Qt::red);
const QColor kTestBlue(Qt::blue);

/// One letter per document character: 'r' misspelling colour, 'b' mention colour, '.' none;
/// blocks joined by '|'.
QString Colours(QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A block's length counts its closing paragraph separator, which has no letter here; "abc"
        // has length 4 and gives "...".
        QString line(block.length() - 1, '.');
        // These are the layout's additional formats, which a highlighter sets without editing the
        // document. Formats stored in the text itself do not show up here.
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            // A range without a foreground yields the default brush's black, so it shows as '?'
            // and not as '.'. That makes unexpected formats visible in a failed comparison.
            const QColor colour = range.format.foreground().color();
            for (int i = range.start; i < range.start + range.length; ++i)
                line[i] = colour == kTestRed ? 'r' : colour == kTestBlue ? 'b' : '?';
        }
        blocks.append(line);
    }
    return blocks.join('|');
}

/// Words beginning with "x" are wrong; the word without its "x" is the suggestion.
class TextInputFakeChecker : public ks::spellcheck::PlatformSpellChecker
{
public:
    bool IsLanguageSupported(ks::spellcheck::Language) const override { return true; }
    bool IsWordCorrect(QStringView word, ks::spellcheck::Language) override
    {
        return !word.startsWith(u'x');
    }
    QStringList Suggest(QStringView word, ks::spellcheck::Language) override
    {
        // "xbc" gives the single suggestion "bc", which is itself correct, so a replaced word is
        // not marked again.
        return { word.mid(1).toString() };
    }
};

/// What the conversation's message list offers the handler: the draft's mentions and
/// attributes, text positions.
class DraftModel : public QObject, public ks::gui::history::ComposerDraft
{
    Q_OBJECT
    Q_INTERFACES(ks::gui::history::ComposerDraft)

public:
    QList<ks::chat::MentionPayload> mentions;
    QList<ks::chat::TextAttribute> attributes;
    // Counts only what arrives through the interface's setters. Tests fill the lists by direct
    // assignment, so a count above zero means that the handler wrote to the model.
    int mentionCalls = 0;
    int attributeCalls = 0;

    QList<ks::chat::MentionPayload> Mentions() const override { return mentions; }
    QList<ks::chat::TextAttribute> TextAttributes() const override { return attributes; }
    void setMentions(const QList<ks::chat::MentionPayload> &list) override
    {
        mentions = list;
        ++mentionCalls;
    }
    void SetTextAttributes(const QList<ks::chat::TextAttribute> &list) override
    {
        attributes = list;
        ++attributeCalls;
    }
    void followDraft(QObject *context, std::function<void()> changed) override
    {
        // The callback is copied into the first connection and moved into the second, so this
        // order matters: moved first, the other connection would get an empty function. Both
        // connections end when the context or this model is destroyed.
        connect(this, &DraftModel::editingStarted, context, changed);
        connect(this, &DraftModel::draftTextChanged, context, std::move(changed));
    }

signals:
    void editingStarted();
    void draftTextChanged();
};

/// A Qt Quick text editor's document driven the way the editor drives it: the text changes,
/// then the cursor moves.
struct Editor
{
    // Members are destroyed in reverse order: the handler goes before the item that holds its
    // document, and the item before the engine that created it. Keep this order when adding
    // members.
    QQmlEngine engine;
    std::unique_ptr<QObject> item;
    // Not owned; it belongs to the text editor in item and is valid as long as that lives.
    QTextDocument *document = nullptr;
    TextInputHandler handler { emojitest::Index(),
        [] { return std::make_unique<TextInputFakeChecker>(); } };

    Editor()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nTextEdit { textFormat: TextEdit.RichText }", {});
        item.reset(component.create());
        auto *quick = item->property("textDocument").value<QQuickTextDocument *>();
        document = quick->textDocument();
        // The handler gets the Qt Quick wrapper, while the tests edit the QTextDocument behind it,
        // so both see the same text and undo history.
        handler.setDocument(quick);
        handler.setHighlightColor(kTestBlue);
        handler.setSpellcheckColor(kTestRed);
    }

    void Insert(int position, const QString &text)
    {
        QTextCursor cursor(document);
        cursor.setPosition(position);
        cursor.insertText(text);
        // The cursor is asked for its position because it follows any edit made to the document
        // during the insertion. Computing position + text.size() would be wrong once an emoji of
        // several UTF-16 units has become one picture.
        handler.setCursorPosition(cursor.position());
    }
    void Remove(int position, int length)
    {
        QTextCursor cursor(document);
        cursor.setPosition(position);
        // Moving with KeepAnchor selects from position up to, but not including, position +
        // length. Both are document positions, so a picture counts as one.
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        handler.setCursorPosition(position);
    }
    void Select(int start, int end)
    {
        // The two ends arrive in separate calls, so the handler briefly sees the new start
        // together with the old end. Select(n, n) leaves an empty selection at n.
        handler.setSelectionStart(start);
        handler.setSelectionEnd(end);
    }
    /// "bold 0+3, italic 4+2", text positions.
    QString Attributes() const
    {
        QStringList parts;
        // Entries keep the order in which the handler returns them, so expected strings depend on
        // that order too. Positions are UTF-16 units, unlike those of Mentions().
        for (const QVariant &entry : handler.GetUtf16TextAttributes()) {
            const QVariantMap map = entry.toMap();
            parts.append(QStringLiteral("%1 %2+%3")
                             .arg(map.value("type").toString())
                             .arg(map.value("position").toInt())
                             .arg(map.value("length").toInt()));
        }
        return parts.join(", ");
    }
    void SetAttributes(const QString &spec)
    {
        QVariantList list;
        // Reads the notation that Attributes() writes: "bold 0+2" splits into "bold" and "0+2",
        // then into 0 and 2. An empty spec gives an empty list, which removes all formatting.
        for (const QString &part : spec.split(", ", Qt::SkipEmptyParts)) {
            const QStringList words = part.split(' ');
            const QStringList range = words.value(1).split('+');
            list.append(QVariantMap { { "type", words.value(0) },
                { "position", range.value(0).toInt() }, { "length", range.value(1).toInt() } });
        }
        handler.SetUtf16TextAttributes(list);
    }
    /// "bob 4+3", document positions.
    QString Mentions() const
    {
        QStringList parts;
        for (const ks::chat::MentionPayload &mention : handler.Mentions())
            parts.append(QStringLiteral("%1 %2+%3")
                             .arg(mention.account)
                             .arg(mention.position)
                             .arg(mention.length));
        return parts.join(", ");
    }
};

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
        // Inserting one character at 3 leaves a gap before the word, so it only moves from 4 to 5.
        // At 4 or 7 the new character touches the word and may become part of it, so the range is
        // dropped.
        QTest::newRow("insert one further left") << 3 << 0 << 1 << TextRanges { { 5, 3 } };
        QTest::newRow("insert after the last letter") << 7 << 0 << 1 << TextRanges {};
        QTest::newRow("insert further right") << 8 << 0 << 1 << TextRanges { { 4, 3 } };
        // Removing 1 to 3 ends exactly where the word starts, and 4 - 3 gives 1. Unlike an
        // insertion at that edge, this deletion keeps the range.
        QTest::newRow("delete up to the first letter") << 1 << 3 << 0 << TextRanges { { 1, 3 } };
        QTest::newRow("delete part of the word") << 5 << 1 << 0 << TextRanges {};
        // An edit at 7 that also removes text keeps the range, whereas the pure insertion at 7
        // drops it.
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
        // The highlighter has no document here; adjusting the ranges is arithmetic on the stored
        // list.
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
        // The misspelling covers 0 to 4 and the mention 3 to 4, so the shared two places must show
        // the mention's colour.
        QTest::newRow("mention wins over a misspelling")
            << "ab cd" << TextRanges { { 0, 5 } } << 3 << 2 << "rrrbb";
        // The range covers positions 1 to 5. Position 3 is the separator between the blocks, so
        // "bc" and "de" are coloured and the separator has no letter in the result.
        QTest::newRow("across two blocks")
            << "abc\ndef" << TextRanges { { 1, 5 } } << 0 << 0 << ".rr|rr.";
        // Neither a zero nor a negative length may draw anything; the mention of length 0 in this
        // row must stay invisible as well.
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
        // Taken before the highlighter is attached, so a step added by attaching it would be
        // noticed too.
        const int undoSteps = document.availableUndoSteps();
        TextInputHighlighter highlighter;
        highlighter.setDocument(&document);
        highlighter.SetMisspellingColor(kTestRed);
        highlighter.SetMisspelledRanges(misspelled);
        highlighter.SetMentionList({ { "bob", mentionPosition, mentionLength } }, kTestBlue);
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
        highlighter.SetMisspelledRanges({ { 0, 3 } });
        // No misspelling colour was set. A range may still have a format, but it must carry no
        // foreground, so that the text keeps its own colour. With no ranges at all the loop passes
        // as well.
        for (const QTextLayout::FormatRange &range : document.begin().layout()->formats())
            QVERIFY(!range.format.hasProperty(QTextFormat::ForegroundBrush));
    }

    // The handler over an editor's document.

    void mentionQuery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filter");
        QTest::newRow("@ at the start") << "@"
                                        << "@";
        QTest::newRow("@ after a space") << "hi @bo"
                                         << "@bo";
        // An "@" directly behind a letter, as in an address, starts no query: the filter is empty
        // and the query's length is 0.
        QTest::newRow("@ after a letter") << "me@bo"
                                          << "";
        QTest::newRow("space after the query") << "@bo "
                                               << "";
        QTest::newRow("no @") << "bob"
                              << "";
    }

    void mentionQuery()
    {
        QFETCH(QString, text);
        QFETCH(QString, filter);
        Editor editor;
        QSignalSpy requested(&editor.handler, &TextInputHandler::mentionRequested);
        editor.Insert(0, text);
        // The signal is expected even when there is no query; an empty filter is how the handler
        // says that nothing is being asked for.
        QVERIFY(!requested.isEmpty());
        QCOMPARE(requested.last().at(0).toString(), filter);
        const QList<int> word = editor.handler.getMentionWordPosition();
        // The length includes the "@": "hi @bo" gives the filter "@bo" and the length 3.
        QCOMPARE(word.value(1), int(filter.size()));
        // A selection closes the pop-up.
        editor.Select(0, 1);
        QCOMPARE(requested.last().at(0).toString(), QString());
    }

    void applyMention()
    {
        Editor editor;
        DraftModel model;
        editor.handler.setModel(&model);
        editor.Insert(0, emojitest::kGrin + " @bo");
        // The emoji is one picture at 0 and the space is at 1, so "@bo" starts at 2, although it
        // starts at 3 in UTF-16 units.
        QCOMPARE(editor.handler.getMentionWordPosition(), (QList<int> { 2, 3 }));
        QSignalSpy accounts(&editor.handler, &TextInputHandler::accountsChanged);
        // The page puts the name in place of the query while the handler is updating.
        editor.handler.setProperty("updating", true);
        // With updating set, removing the query and inserting the name are not processed as user
        // edits, so the half-replaced text opens no query and moves no mention.
        editor.Remove(2, 3);
        editor.Insert(2, "b" + emojitest::kGrin + " ");
        QCOMPARE(editor.handler.applyMention("bob", "b" + emojitest::kGrin, 2, 3), 5);
        editor.handler.setProperty("updating", false);
        // In document positions the name is "b" at 2 and one picture at 3, hence length 2.
        QCOMPARE(editor.Mentions(), "bob 2+2");
        // Outside: UTF-16 units, the emoji before the mention and inside it as two each.
        QCOMPARE(model.mentions.size(), 1);
        // Two units for the leading emoji and one for the space give position 3; "b" and a
        // two-unit emoji give length 3.
        QCOMPARE(model.mentions.at(0).position, 3);
        QCOMPARE(model.mentions.at(0).length, 3);
        QCOMPARE(editor.handler.getUtf16Mentions().value(0).toMap().value("length").toInt(), 3);
        QCOMPARE(accounts.size(), 1);
        QCOMPARE(editor.handler.accounts(), QStringList { "bob" });

        // Rejected: no change.
        QCOMPARE(editor.handler.applyMention("carol", "", 0, 1), -1);
        QCOMPARE(editor.handler.applyMention("carol", "c", -1, 1), -1);
        QCOMPARE(editor.handler.applyMention("carol", "c", 0, 0), -1);
        QCOMPARE(editor.handler.applyMention("carol", "carolina", 3, 1), -1);
        QCOMPARE(editor.Mentions(), "bob 2+2");
    }

    void mentionEdits_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("expected");
        // "hi bob and", the mention at {3, 3}.
        QTest::newRow("type right after it") << 6 << 0 << "s"
                                             << "bob 3+3";
        QTest::newRow("type at its first letter") << 3 << 0 << "x"
                                                  << "bob 4+3";
        QTest::newRow("type inside it") << 4 << 0 << "x"
                                        << "";
        QTest::newRow("delete one of its letters") << 5 << 1 << ""
                                                   << "";
        // Removing 2 and 3 takes the space and the mention's first letter. A mention is dropped
        // whole and never shortened, so that it cannot name an account with part of its text.
        QTest::newRow("replace across its start") << 2 << 2 << "X"
                                                  << "";
        QTest::newRow("delete before it") << 0 << 2 << ""
                                          << "bob 1+3";
        QTest::newRow("type after it") << 8 << 0 << "x"
                                       << "bob 3+3";
    }

    void mentionEdits()
    {
        QFETCH(int, position);
        QFETCH(int, removed);
        QFETCH(QString, added);
        QFETCH(QString, expected);
        Editor editor;
        DraftModel model;
        editor.Insert(0, "hi bob and");
        // The mention is set before the model is attached, so the call count covers only the edits
        // below. Attaching alone must not load the model's empty list, or the rows that expect
        // "bob 3+3" would fail.
        editor.handler.setMentions({ { "bob", 3, 3 } });
        editor.handler.setModel(&model);
        // A replacement runs as two edits, removal first, so the handler has already judged the
        // mention when the new text arrives.
        if (removed > 0)
            editor.Remove(position, removed);
        if (!added.isEmpty())
            editor.Insert(position, added);
        QCOMPARE(editor.Mentions(), expected);
        // The model hears of every move and removal.
        QCOMPARE(model.mentionCalls > 0, expected != "bob 3+3");
    }

    void editsWhileUpdatingAreNotProcessed()
    {
        Editor editor;
        editor.Insert(0, "hi bob");
        editor.handler.setMentions({ { "bob", 3, 3 } });
        editor.SetAttributes("bold 0+2");
        // Created after the formatting has been applied, so that the setup's own signal is not
        // counted.
        QSignalSpy attributes(&editor.handler, &TextInputHandler::TextAttributesUpdated);
        editor.handler.ignoreMentionChange(true);
        editor.Insert(0, "oh ");
        editor.handler.ignoreMentionChange(false);
        // If the insertion of three characters had been processed, the mention would stand at 6.
        QCOMPARE(editor.Mentions(), "bob 3+3");
        QCOMPARE(attributes.size(), 0);
    }

    void restoreFromModel()
    {
        Editor editor;
        DraftModel model;
        editor.Insert(0, emojitest::kGrin + "hi bob");
        // The model speaks UTF-16: two units of emoji and "hi " put the name at 5, while in the
        // document the picture takes one place and the name stands at 4.
        model.mentions = { { "bob", 5, 3 } };
        model.attributes = { { ks::chat::TextAttributeType::Italic, 2, 2 } };
        // The model's lists are loaded when it signals a draft change, so the signal below is part
        // of the restore.
        editor.handler.setModel(&model);
        emit model.draftTextChanged();
        QCOMPARE(editor.Mentions(), "bob 4+3");
        QCOMPARE(editor.Attributes(), "italic 2+2");
        // A restore does not echo back.
        QCOMPARE(model.mentionCalls, 0);
        QCOMPARE(model.attributeCalls, 0);
        // After detaching, the old model's signals must no longer reach the handler; otherwise its
        // emptied attribute list would remove the italic.
        editor.handler.setModel(nullptr);
        model.attributes.clear();
        emit model.editingStarted();
        QCOMPARE(editor.Attributes(), "italic 2+2");
    }

    void toggle_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("after");
        // The text is "one two three".
        QTest::newRow("plain becomes bold") << "" << 0 << 3 << "bold"
                                            << "bold 0+3";
        QTest::newRow("partly bold becomes all bold") << "bold 0+2" << 0 << 7 << "bold"
                                                      << "bold 0+7";
        // Only a selection that has the attribute throughout loses it. Taking 4 to 6 out of 0 to 6
        // leaves 0 to 3, including the space after "one".
        QTest::newRow("all bold becomes plain") << "bold 0+7" << 4 << 7 << "bold"
                                                << "bold 0+4";
        QTest::newRow("bold and italic read as two")
            << "bold 0+3, italic 0+3" << 8 << 13 << "strikethrough"
            << "bold 0+3, italic 0+3, strikethrough 8+5";
        QTest::newRow("empty selection") << "underline 0+3" << 2 << 2 << "bold"
                                         << "underline 0+3";
        QTest::newRow("unknown type") << "" << 0 << 3 << "shadow"
                                      << "";
    }

    void toggle()
    {
        QFETCH(QString, before);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, type);
        QFETCH(QString, after);
        Editor editor;
        editor.Insert(0, "one two three");
        editor.SetAttributes(before);
        // Confirms that the starting formats were really applied. The spy is created afterwards,
        // so it counts the toggle alone.
        QCOMPARE(editor.Attributes(), before);
        QSignalSpy updated(&editor.handler, &TextInputHandler::TextAttributesUpdated);
        editor.Select(start, end);
        editor.handler.ToggleTextAttribute(type);
        QCOMPARE(editor.Attributes(), after);
        // A toggle that changes something is announced exactly once; an empty selection or an
        // unknown type is not announced at all.
        QCOMPARE(updated.size(), start != end && type != "shadow" ? 1 : 0);
    }

    void typingAroundFormattedWords_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // "one two", "one" bold.
        QTest::newRow("after the last letter stays bold") << 3 << "s"
                                                          << "bold 0+4";
        QTest::newRow("a space after the word is plain") << 3 << " "
                                                         << "bold 0+3";
        // The text becomes "ones and more two". Inserted text takes the bold of the letter before
        // it, then the clean-up clears the spaces at 4 and 8, which leaves runs at 0, 5 and 9.
        QTest::newRow("pasted words: their spaces are plain") << 3 << "s and more"
                                                              << "bold 0+4, bold 5+3, bold 9+4";
        // The character before position 4 is the plain space, so "x" has no bold to take over.
        QTest::newRow("after a plain space is plain") << 4 << "x"
                                                      << "bold 0+3";
    }

    void typingAroundFormattedWords()
    {
        QFETCH(int, position);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Editor editor;
        editor.Insert(0, "one two");
        editor.SetAttributes("bold 0+3");
        editor.Insert(position, typed);
        QCOMPARE(editor.Attributes(), after);
        // One undo takes the text and its clean-up back, without cleaning again.
        editor.document->undo();
        QCOMPARE(editor.document->toPlainText(), "one two");
        QCOMPARE(editor.Attributes(), "bold 0+3");
    }

    void typedWordAndItsSpaceAreOneUndoStep()
    {
        Editor editor;
        editor.Insert(0, "one two");
        editor.SetAttributes("bold 0+3");
        // Typed letters merge into one step; the space's clean-up joins it.
        editor.Insert(3, "s");
        editor.Insert(4, " ");
        QCOMPARE(editor.Attributes(), "bold 0+4");
        // The clean-up edits the document behind the typed space and must leave the cursor there,
        // at 4 + 1.
        QCOMPARE(editor.handler.cursorPosition(), 5);
        editor.document->undo();
        QCOMPARE(editor.document->toPlainText(), "one two");
        QCOMPARE(editor.Attributes(), "bold 0+3");
        // Redone, the space is plain again.
        editor.document->redo();
        // Two spaces are right here: the typed one and the one that already stood before "two".
        QCOMPARE(editor.document->toPlainText(), "ones  two");
        QCOMPARE(editor.Attributes(), "bold 0+4");
    }

    void clearFormatting()
    {
        Editor editor;
        editor.Insert(0, "one two");
        editor.SetAttributes("bold 0+7, underline 4+3");
        editor.Select(2, 5);
        editor.handler.ClearTextFormatting();
        // Clearing 2 to 4 splits the bold run into 0+2 and 5+2, and cuts the first letter off the
        // underlined 4+3.
        QCOMPARE(editor.Attributes(), "bold 0+2, bold 5+2, underline 5+2");
        // Clearing unformatted text: no undo step, but the model still hears.
        const int steps = editor.document->availableUndoSteps();
        QSignalSpy updated(&editor.handler, &TextInputHandler::TextAttributesUpdated);
        editor.handler.ClearTextFormatting();
        QCOMPARE(editor.document->availableUndoSteps(), steps);
        QCOMPARE(updated.size(), 1);
        // Applying a list first removes everything else; bad entries are skipped.
        editor.handler.SetUtf16TextAttributes(
            { QVariantMap { { "type", "bold" }, { "position", 0 }, { "length", 0 } },
                QVariantMap { { "type", "glow" }, { "position", 0 }, { "length", 2 } },
                QVariantMap { { "type", "italic" }, { "position", 1 }, { "length", 1 } } });
        QCOMPARE(editor.Attributes(), "italic 1+1");
        editor.handler.ResetTextFormattingState();
        QCOMPARE(editor.Attributes(), "");
    }

    void emojiPositions()
    {
        Editor editor;
        editor.Insert(0, "a" + emojitest::kFlagRu + "bc");
        // The flag became one picture.
        QCOMPARE(editor.document->characterCount() - 1, 4);
        QCOMPARE(editor.handler.getUnicodeText(), "a" + emojitest::kFlagRu + "bc");
        editor.Select(2, 4);
        editor.handler.ToggleTextAttribute("bold");
        // The selection starts at document position 2, which is 5 in text positions: one unit for
        // "a" and four for the flag.
        QCOMPARE(editor.Attributes(), "bold 5+2");
        // The way back: five units cover "a" and the whole flag, so the range must come out
        // unchanged and not split the flag.
        editor.SetAttributes("italic 0+5");
        QCOMPARE(editor.Attributes(), "italic 0+5");

        editor.Select(0, 2);
        editor.handler.copySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), "a" + emojitest::kFlagRu);
        // Copying an empty selection is expected to leave no text on the clipboard, not the text
        // copied before.
        editor.Select(1, 1);
        editor.handler.copySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());

        editor.handler.setCursorPosition(4);
        editor.handler.insertEmoji(emojitest::kGrin);
        // A string that is not a known emoji inserts nothing, so the text below ends with a single
        // new emoji.
        editor.handler.insertEmoji("no emoji");
        QCOMPARE(
            editor.handler.getUnicodeText(), "a" + emojitest::kFlagRu + "bc" + emojitest::kGrin);
        // Emoji not allowed: typed ones are dropped.
        editor.handler.setAllowEmoji(false);
        editor.Insert(0, emojitest::kGrin);
        // Still the four places from before plus the emoji inserted above; pictures already in the
        // text stay when emoji are switched off.
        QCOMPARE(editor.document->characterCount() - 1, 5);
    }

    void withoutDocument()
    {
        // The empty checker factory is enough because spell checking is not switched on here.
        TextInputHandler handler(emojitest::Index(), {});
        handler.setMentions({ { "bob", 5, 3 } });
        QCOMPARE(handler.getUnicodeText(), QString());
        QCOMPARE(handler.GetUtf16TextAttributes(), QVariantList());
        QCOMPARE(handler.applyMention("bob", "bob", 0, 1), -1);
        // With no document to convert against, the position comes back as it was given.
        QCOMPARE(handler.getUtf16Mentions().value(0).toMap().value("position").toInt(), 5);
        // These three calls have no result to compare; the test passes if they return without a
        // document.
        handler.insertEmoji(emojitest::kGrin);
        handler.ToggleTextAttribute("bold");
        handler.copySelection();
    }

    void typedWordIsNotChecked()
    {
        Editor editor;
        editor.handler.setSpellcheckEnabled(true);
        editor.Insert(0, "xab ok xcd");
        // The word at the cursor is still being typed.
        QTRY_COMPARE(editor.handler.MisspelledRanges(), (TextRanges { { 0, 3 } }));
        editor.handler.setCursorPosition(0);
        // Moving the cursor away releases "xcd". A cursor at 0, before the first letter of "xab",
        // does not hold that word back.
        QTRY_COMPARE(editor.handler.MisspelledRanges(), (TextRanges { { 0, 3 }, { 7, 3 } }));
        // Nor is a mention.
        editor.handler.setMentions({ { "bob", 0, 3 } });
        QTRY_COMPARE(editor.handler.MisspelledRanges(), (TextRanges { { 7, 3 } }));
    }

    void suggestions()
    {
        Editor editor;
        editor.handler.setSpellcheckEnabled(true);
        editor.Insert(0, "a xbc d");
        QTRY_COMPARE(editor.handler.MisspelledRanges(), (TextRanges { { 2, 3 } }));
        QSignalSpy changed(&editor.handler, &TextInputHandler::spellcheckSuggestionsChanged);
        // Right after its last letter still counts.
        editor.handler.UpdateSpellcheckSuggestions(5);
        QTRY_COMPARE(editor.handler.spellcheckSuggestions(), QStringList { "bc" });
        editor.handler.UpdateSpellcheckSuggestions(0);
        // The old suggestions must disappear at once, without waiting for the checker, so this
        // comparison does not poll.
        QCOMPARE(editor.handler.spellcheckSuggestions(), QStringList());
        // An answer for a range that is no longer asked about is dropped.
        const ks::spellcheck::TextRange late { 2, 3 };
        // Within one thread the call runs directly, so the result can be compared right after it.
        // The slot is found by name and argument types at run time; renaming it breaks this test
        // without a compile error.
        QMetaObject::invokeMethod(&editor.handler, "HandleSpellcheckSuggestions",
            Q_ARG(ks::spellcheck::TextRange, late), Q_ARG(QStringList, QStringList { "late" }));
        QCOMPARE(editor.handler.spellcheckSuggestions(), QStringList());

        editor.handler.UpdateSpellcheckSuggestions(3);
        QTRY_COMPARE(editor.handler.spellcheckSuggestions(), QStringList { "bc" });
        editor.handler.ApplySpellcheckSuggestion("bc");
        QCOMPARE(editor.document->toPlainText(), "a bc d");
        QCOMPARE(editor.handler.spellcheckSuggestions(), QStringList());
        QTRY_COMPARE(editor.handler.MisspelledRanges(), TextRanges {});

        // The text got shorter than the word's range: nothing is replaced.
        editor.Insert(6, " xyz");
        editor.handler.setCursorPosition(0);
        // The text is now "a bc d xyz" with "xyz" at 7. The cursor had to leave the word's end
        // first, or it would not be checked.
        QTRY_COMPARE(editor.handler.MisspelledRanges(), (TextRanges { { 7, 3 } }));
        editor.handler.UpdateSpellcheckSuggestions(8);
        QTRY_COMPARE(editor.handler.spellcheckSuggestions(), QStringList { "yz" });
        editor.handler.setProperty("updating", true);
        // With updating set, the removal does not adjust the stored range: the text shrinks to
        // five characters while the range still says {7, 3}. Applying the suggestion must notice
        // this, replace nothing and still clear the list.
        editor.Remove(5, 5);
        editor.handler.setProperty("updating", false);
        editor.handler.ApplySpellcheckSuggestion("yz");
        QCOMPARE(editor.document->toPlainText(), "a bc ");
        QCOMPARE(editor.handler.spellcheckSuggestions(), QStringList());
    }
};

// Provides the application object and event loop that the clipboard, the Qt Quick item and the
// polling comparisons need. The moc file is included below because classes with Q_OBJECT are
// defined in this source file.
QTEST_MAIN(TestTextInput)
#include "tst_textinput.moc"
