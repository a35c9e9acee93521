/*
 * Keeps a chat editor's side state in step with its QTextDocument. Each edit reaches
 * onContentChanged through the emoji converter; it drops old suggestions, moves the misspelled and
 * mention ranges, cleans the inserted formatting and then reports the text attributes. The
 * highlighter holds the mention and misspelled ranges, so other methods read them back from there.
 * Changes go to the model's draft through signals, and the draft's state comes back through
 * RestoreTextStateFromModel. Edits made while updating, ignoring mention changes or applying
 * formats are skipped, so they leave this state as it was.
 */
#include "composer/textinputhandler.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>

#include "common/logger/logger.h"
#include "composer/spellcheck/spellcheckcontroller.h"
#include "composer/textinputhighlighter.h"
#include "composer/textpositions.h"
#include "libks/gui/emoji/emojitextedithelper.h"
#include "solvek/ui/emojicatalogue.h"

KS_LOG_CATEGORY("composer.textinput");

std::shared_ptr<const ks::gui::emoji::EmojiIndex> CatalogueEmojiIndex()
{
    // Built on the first call and kept until the process ends. The default constructor relies on
    // that, because the handler stores only a reference to the index.
    static const std::shared_ptr<const ks::gui::emoji::EmojiIndex> index =
        std::make_shared<const ks::gui::emoji::EmojiIndex>(ks::gui::emoji::GetCategories());
    return index;
}

TextInputHandler::TextInputHandler(QObject *parent)
    : TextInputHandler(*CatalogueEmojiIndex(), {}, parent)
{
}

// The index is kept by reference and must outlive the handler.
TextInputHandler::TextInputHandler(const ks::gui::emoji::EmojiIndex &emojiIndex,
    ks::spellcheck::SpellcheckWorker::CheckerFactory checkerFactory, QObject *parent)
    : QObject(parent)
    , m_emojiIndex(emojiIndex)
    , m_highlighter(new TextInputHighlighter(this))
    , m_spellcheck(new ks::spellcheck::SpellcheckController(this, std::move(checkerFactory)))
{
    qRegisterMetaType<QList<ks::chat::MentionPayload>>();
    qRegisterMetaType<QList<ks::chat::TextAttribute>>();
    // Connected before any outside receiver can be, so with direct connections the mention query
    // is already up to date when the page hears of a cursor move.
    connect(this, &TextInputHandler::cursorPositionChanged, this,
        &TextInputHandler::onCursorPositionChanged);
    connect(this, &TextInputHandler::selectionStartChanged, this,
        &TextInputHandler::onSelectionChanged);
    connect(
        this, &TextInputHandler::selectionEndChanged, this, &TextInputHandler::onSelectionChanged);
    connect(m_spellcheck, &ks::spellcheck::SpellcheckController::MisspelledRangesChanged, this,
        [this](const ks::spellcheck::TextRanges &ranges) {
            m_highlighter->SetMisspelledRanges(ranges);
        });
    connect(m_spellcheck, &ks::spellcheck::SpellcheckController::SuggestionsReady, this,
        &TextInputHandler::HandleSpellcheckSuggestions);
}

TextInputHandler::~TextInputHandler()
{
    // Cut off first, so that nothing the converter emits while being deleted reaches a
    // half-destroyed handler. The pointer is a QPointer, so it is null if the converter has
    // already gone.
    if (m_emojiHelper)
        m_emojiHelper->disconnect(this);
    delete m_emojiHelper;
}

QTextDocument *TextInputHandler::TextDocument() const
{
    // Null both before a document is set and after the QML document has been destroyed; callers
    // have to check.
    return m_document ? m_document->textDocument() : nullptr;
}

int TextInputHandler::MaxPosition() const
{
    const QTextDocument *document = TextDocument();
    // characterCount() includes the closing paragraph separator, where no text can follow. "hello"
    // counts 6 and gives 5; an empty document counts 1 and gives 0.
    return document ? qMax(document->characterCount() - 1, 0) : 0;
}

QList<ks::spellcheck::TextRange> TextInputHandler::MisspelledRanges() const
{
    return m_highlighter->MisspelledRanges();
}

void TextInputHandler::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    if (m_emojiHelper) {
        m_emojiHelper->disconnect(this);
        delete m_emojiHelper;
        m_emojiHelper = nullptr;
    }
    m_document = document;
    QTextDocument *textDocument = TextDocument();
    // The typed word, the suggestions and the misspelled ranges are all positions in the previous
    // document and mean nothing in the new one.
    m_typedWordValid = false;
    ClearSpellcheckSuggestions();
    if (textDocument) {
        // Has to be created before the highlighter attaches below: onContentChanged counts on
        // hearing of an edit before the highlighter redraws it.
        m_emojiHelper = new ks::gui::emoji::EmojiTextEditHelper(textDocument, m_emojiIndex);
        // A converter made while emoji are not allowed must not let them in either.
        m_emojiHelper->SetRemoveEmojis(!m_allowEmoji);
        connect(m_emojiHelper, &ks::gui::emoji::EmojiTextEditHelper::contentChanged, this,
            &TextInputHandler::onContentChanged);
    }
    m_highlighter->setDocument(textDocument);
    m_highlighter->SetMisspelledRanges({});
    m_spellcheck->SetDocument(textDocument);
    UpdateSpellcheckExcludedRanges();
    emit documentChanged();
}

void TextInputHandler::setModel(QObject *model)
{
    if (model == m_model)
        return;
    if (m_model) {
        // Both directions are cut: the first call drops the old model's connections to the
        // handler, the second the handler's connections to the old model. Without the second, the
        // former draft would keep receiving this editor's mentions and attributes.
        m_model->disconnect(this);
        disconnect(m_model.data());
    }
    m_model = model;
    m_draft = qobject_cast<ks::gui::history::ComposerDraft *>(model);
    if (model && !m_draft)
        LOG_WARN() << "The message input's model keeps no draft:"
                   << model->metaObject()->className();
    if (ks::gui::history::ComposerDraft *draft = m_draft) {
        // The model is the context object of both connections, so they end when it is destroyed
        // and the captured draft pointer is not used after that.
        connect(this, &TextInputHandler::mentionUpdated, model,
            [draft](
                const QList<ks::chat::MentionPayload> &mentions) { draft->setMentions(mentions); });
        connect(this, &TextInputHandler::TextAttributesUpdated, model,
            [draft](const QList<ks::chat::TextAttribute> &attributes) {
                draft->SetTextAttributes(attributes);
            });
        draft->followDraft(this, [this] { updateFromModel(); });
    }
    emit modelChanged(m_model);
}

void TextInputHandler::updateFromModel()
{
    RestoreTextStateFromModel();
}

void TextInputHandler::RestoreTextStateFromModel()
{
    QTextDocument *document = TextDocument();
    // m_draft is a plain pointer and would dangle once the model is gone, so the guarded m_model
    // decides whether it may be used.
    ks::gui::history::ComposerDraft *draft = m_model ? m_draft : nullptr;
    if (!draft || !document)
        return;
    m_typedWordValid = false;
    // Both lists are copied out before the document is touched, so nothing set off by applying the
    // attributes can alter the mentions restored after them.
    QList<ks::chat::TextAttribute> attributes = draft->TextAttributes();
    QList<ks::chat::MentionPayload> mentions = draft->Mentions();
    const TextPositions positions(document, m_emojiIndex);
    positions.RangesToDocument(attributes);
    ApplyTextAttributes(attributes);
    positions.RangesToDocument(mentions);
    // setMentions does not emit mentionUpdated, so restoring does not send the mentions back to
    // the draft they came from.
    setMentions(mentions);
}

void TextInputHandler::setUpdating(bool on)
{
    if (on == m_updating)
        return;
    m_updating = on;
    // While the flag was on, edits and cursor moves were ignored, so the state is read again from
    // the draft. This happens before the signal, and listeners find it restored.
    if (!on && m_model)
        updateFromModel();
    emit updatingChanged();
}

void TextInputHandler::setHighlightColor(const QColor &highlightColor)
{
    if (highlightColor == m_highlightColor)
        return;
    m_highlightColor = highlightColor;
    // The highlighter takes the list and its colour together, so the unchanged list is handed back
    // with the new colour.
    m_highlighter->SetMentionList(m_highlighter->MentionList(), m_highlightColor);
    emit highlightColorChanged(m_highlightColor);
}

void TextInputHandler::setSpellcheckColor(const QColor &spellcheck_color)
{
    if (spellcheck_color == m_spellcheckColor)
        return;
    m_spellcheckColor = spellcheck_color;
    m_highlighter->SetMisspellingColor(m_spellcheckColor);
    emit spellcheckColorChanged(m_spellcheckColor);
}

void TextInputHandler::setSpellcheckEnabled(bool spellcheck_enabled)
{
    if (spellcheck_enabled == m_spellcheckEnabled)
        return;
    m_spellcheckEnabled = spellcheck_enabled;
    m_spellcheck->SetEnabled(m_spellcheckEnabled);
    emit spellcheckEnabledChanged(m_spellcheckEnabled);
}

void TextInputHandler::setAllowEmoji(bool allowEmoji)
{
    if (allowEmoji == m_allowEmoji)
        return;
    m_allowEmoji = allowEmoji;
    if (m_emojiHelper)
        m_emojiHelper->SetRemoveEmojis(!m_allowEmoji);
    emit allowEmojiChanged(m_allowEmoji);
}

void TextInputHandler::setCursorPosition(int cursorPosition)
{
    if (cursorPosition == m_cursorPosition)
        return;
    // The typed word counts only while the cursor stands right at its end. For a word at 4 with
    // length 3, position 7 keeps it and 6 ends it.
    if (m_typedWordValid && cursorPosition != m_typedWord.position + m_typedWord.length)
        m_typedWordValid = false;
    m_cursorPosition = cursorPosition;
    emit cursorPositionChanged(m_cursorPosition);
    UpdateSpellcheckExcludedRanges();
}

void TextInputHandler::setSelectionStart(int selectionStart)
{
    SetSelectionBound(m_selectionStart, selectionStart, &TextInputHandler::selectionStartChanged);
}

void TextInputHandler::setSelectionEnd(int selectionEnd)
{
    SetSelectionBound(m_selectionEnd, selectionEnd, &TextInputHandler::selectionEndChanged);
}

void TextInputHandler::SetSelectionBound(
    int &bound, int value, void (TextInputHandler::*changed)(int))
{
    if (value == bound)
        return;
    bound = value;
    // The two ends arrive one at a time, so the pair can be crossed for a moment. Going from 2..5
    // to 7..9 with the start first gives 7..5, which counts as empty and leaves the typed word
    // alone until the end arrives.
    if (!SelectionEmpty())
        m_typedWordValid = false;
    emit(this->*changed)(bound);
    UpdateSpellcheckExcludedRanges();
}

void TextInputHandler::ignoreMentionChange(bool ignore)
{
    m_mentionChangeIgnored = ignore;
}

void TextInputHandler::onContentChanged(int position, int chars_removed, int chars_added)
{
    QTextDocument *document = TextDocument();
    if (m_updating || !document || m_mentionChangeIgnored || m_applyingFormat ||
        (chars_removed == 0 && chars_added == 0))
        return;
    ClearSpellcheckSuggestions();
    // The highlighter, connected to the document after the emoji converter, redraws the
    // edited blocks once this returns.
    m_highlighter->SetInDocumentEdit(true);
    // Runs on every way out; if the flag stayed set, the highlighter's Rehighlight would do
    // nothing from then on.
    const auto redrawAfter = qScopeGuard([this] { m_highlighter->SetInDocumentEdit(false); });
    // Read once: a message may be long, and this runs for every keystroke.
    const QString text = document->toPlainText();
    if (SelectionEmpty())
        FindTypedWord(text, position + chars_added);
    else
        m_typedWordValid = false;
    m_highlighter->AdjustMisspelledRanges(position, chars_removed, chars_added);
    // When a mention moved or was dropped, setMentions has already refreshed the excluded ranges,
    // so this is needed only when none changed.
    if (!AdjustMentions(position, chars_removed, chars_added))
        UpdateSpellcheckExcludedRanges();
    // An undo brings back the formats it had; only new text is cleaned.
    if (!document->isRedoAvailable())
        CleanInsertedTextFormatting(text, position, chars_added, true);
    EmitTextAttributesUpdated();
}

void TextInputHandler::insertEmoji(const QString &emoji)
{
    QTextDocument *document = TextDocument();
    if (!document || !m_emojiHelper)
        return;
    QTextCursor cursor(document);
    // The stored cursor is set from outside and may lie past the end of a text that has since
    // shrunk. QTextCursor refuses such a position, so 12 in a text of 5 characters becomes 5.
    cursor.setPosition(qBound(0, m_cursorPosition, MaxPosition()));
    m_emojiHelper->InsertEmoji(emoji, cursor);
}

QString TextInputHandler::getUnicodeText() const
{
    const QTextDocument *document = TextDocument();
    return document ? ks::gui::emoji::DocumentToText(*document, m_emojiIndex, false, 0, -1)
                    : QString();
}

void TextInputHandler::copySelection() const
{
    const QTextDocument *document = TextDocument();
    if (!document)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Copying without a selection, or with crossed ends, empties the clipboard instead of leaving
    // its former content there.
    if (m_selectionEnd <= m_selectionStart) {
        clipboard->clear(QClipboard::Clipboard);
        return;
    }
    clipboard->setText(ks::gui::emoji::DocumentToText(
                           *document, m_emojiIndex, false, m_selectionStart, m_selectionEnd),
        QClipboard::Clipboard);
}
