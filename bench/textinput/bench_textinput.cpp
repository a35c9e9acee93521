// One keystroke's work on the GUI thread in a 64,000-character message with 200 mentions and
// 500 misspelled words (the handler's content change, the moves of mentions and marks, the
// highlighting), next to the same keystroke in a document with an empty QSyntaxHighlighter.
// Each iteration types a letter near the start, where every mention and mark has to move,
// and deletes it again: two keystrokes. Run with QT_QPA_PLATFORM=offscreen.
#include <QtCore/QJsonObject>
#include <QtGui/QSyntaxHighlighter>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickTextDocument>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "composer/spellcheck/spellcheckcontroller.h"
#include "composer/textinputhandler.h"

namespace {

constexpr int kMessageLength = 64000;
constexpr int kMentions = 200;
constexpr int kMisspellings = 500;
// Where the letter is typed: inside the first word, before every mention and mark.
constexpr int kTypedAt = 2;

struct Message
{
    QString text;
    QList<ks::chat::MentionPayload> mentions;
    ks::spellcheck::TextRanges misspelled;
};

/// Words of a long message; every so often a mention of bob or a misspelled word.
Message MakeMessage()
{
    Message message;
    const QStringList words = { "hello", "message", "quick", "brown", "fox", "jumps", "over",
        "lazy", "dogs", "again" };
    const int wordsInAll = kMessageLength / 7;
    const int mentionEvery = wordsInAll / kMentions;
    const int misspelledEvery = wordsInAll / kMisspellings;
    for (int i = 0; message.text.size() < kMessageLength - 16; ++i) {
        const int position = int(message.text.size());
        if (i > 0 && i % mentionEvery == 0 && message.mentions.size() < kMentions) {
            message.text += QStringLiteral("bob");
            message.mentions.append({ QStringLiteral("bob"), position, 3 });
        } else if (i % misspelledEvery == 1 && message.misspelled.size() < kMisspellings) {
            message.text += QStringLiteral("wrold");
            message.misspelled.append({ position, 5 });
        } else {
            message.text += words.at(i % words.size());
        }
        message.text += QLatin1Char(' ');
    }
    return message;
}

/// A Qt Quick text editor's document, as the chat input has it.
struct Editor
{
    QQmlEngine engine;
    std::unique_ptr<QObject> item;
    QQuickTextDocument *quickDocument = nullptr;
    QTextDocument *document = nullptr;

    Editor()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nTextEdit { textFormat: TextEdit.RichText }", {});
        item.reset(component.create());
        quickDocument = item->property("textDocument").value<QQuickTextDocument *>();
        document = quickDocument->textDocument();
    }

    /// Types a letter and deletes it again.
    void TypeAndDelete(const std::function<void(int)> &cursorMoved)
    {
        QTextCursor cursor(document);
        cursor.setPosition(kTypedAt);
        cursor.insertText(QStringLiteral("a"));
        cursorMoved(kTypedAt + 1);
        cursor.deletePreviousChar();
        cursorMoved(kTypedAt);
    }
};

class EmptyHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &) override { }
};

void BM_HandlerKeystroke(benchmark::State &state)
{
    const Message message = MakeMessage();
    Editor editor;
    editor.document->setPlainText(message.text);
    const ks::gui::emoji::EmojiIndex emoji { QJsonObject() };
    TextInputHandler handler(emoji, {});
    handler.setDocument(editor.quickDocument);
    handler.setHighlightColor(Qt::blue);
    handler.setSpellcheckColor(Qt::red);
    // Switched on, as the pages have it (switched off, every edit clears the marks). The
    // check itself waits for a pause in typing on the event loop, which does not run here.
    handler.setSpellcheckEnabled(true);
    handler.setMentions(message.mentions);
    // The marks as the spell checker publishes them.
    auto *controller = handler.findChild<ks::spellcheck::SpellcheckController *>();
    emit controller->MisspelledRangesChanged(message.misspelled);
    if (handler.Mentions().size() != kMentions ||
        handler.MisspelledRanges().size() != kMisspellings) {
        state.SkipWithError("the message has not the mentions and marks it should");
        return;
    }
    const auto moved = [&handler](int position) { handler.setCursorPosition(position); };
    for (auto _ : state)
        editor.TypeAndDelete(moved);
    // Typing away from the marks keeps them all.
    if (handler.MisspelledRanges().size() != kMisspellings)
        state.SkipWithError("marks were lost");
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HandlerKeystroke)->Unit(benchmark::kMillisecond);

void BM_EmptyHighlighterKeystroke(benchmark::State &state)
{
    const Message message = MakeMessage();
    Editor editor;
    editor.document->setPlainText(message.text);
    EmptyHighlighter highlighter(editor.document);
    const auto moved = [](int) {};
    for (auto _ : state)
        editor.TypeAndDelete(moved);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EmptyHighlighterKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
