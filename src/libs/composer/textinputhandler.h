#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtGui/QTextCharFormat>
#include <QtQuick/QQuickTextDocument>

#include <kschat/textattribute.h>

#include <memory>

#include "composer/spellcheck/spellcheckworker.h"
#include "libks/gui/emoji/emojiindex.h"
#include "libks/gui/history/composerdraft.h"

class TextInputHighlighter;

namespace ks::gui::emoji {
class EmojiTextEditHelper;
}
namespace ks::spellcheck {
class SpellcheckController;
}

/// The process's one emoji index over the catalogue, shared by the inputs and the notices.
std::shared_ptr<const ks::gui::emoji::EmojiIndex> CatalogueEmojiIndex();

/// The controller of a chat message editor: keeps the mentions, the text attributes (bold,
/// italic, underline, strike-out) and the spell-check state in step with every edit of the
/// editor's document, inserts emoji as pictures and hands out the text with emoji as
/// characters.
///
/// Inside, positions are document positions (an emoji picture is one character); whatever
/// goes to QML or to the model counts UTF-16 code units of the text with emoji as characters.
///
/// The model keeps the conversation's draft: the conversation's message list, or any object
/// that implements ks::gui::history::ComposerDraft (text positions); any other object counts
/// as no model.
class TextInputHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QObject *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY
            highlightColorChanged)
    Q_PROPERTY(QStringList accounts READ accounts NOTIFY accountsChanged)
    Q_PROPERTY(bool updating READ updating WRITE setUpdating NOTIFY updatingChanged)
    Q_PROPERTY(
        int cursorPosition READ cursorPosition WRITE setCursorPosition NOTIFY cursorPositionChanged)
    Q_PROPERTY(
        int selectionStart READ selectionStart WRITE setSelectionStart NOTIFY selectionStartChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd WRITE setSelectionEnd NOTIFY selectionEndChanged)
    Q_PROPERTY(bool allowEmoji READ allowEmoji WRITE setAllowEmoji NOTIFY allowEmojiChanged)
    Q_PROPERTY(bool spellcheckEnabled READ spellcheckEnabled WRITE setSpellcheckEnabled NOTIFY
            spellcheckEnabledChanged)
    Q_PROPERTY(QColor spellcheckColor READ spellcheckColor WRITE setSpellcheckColor NOTIFY
            spellcheckColorChanged)
    Q_PROPERTY(QStringList spellcheckSuggestions READ spellcheckSuggestions NOTIFY
            spellcheckSuggestionsChanged)

public:
    /// With the client's emoji catalogue and the system's spell checker.
    explicit TextInputHandler(QObject *parent = nullptr);
    TextInputHandler(const ks::gui::emoji::EmojiIndex &emojiIndex,
        ks::spellcheck::SpellcheckWorker::CheckerFactory checkerFactory, QObject *parent = nullptr);
    ~TextInputHandler() override;

    QQuickTextDocument *document() const { return m_document; }
    QObject *model() const { return m_model; }
    QColor highlightColor() const { return m_highlightColor; }
    QStringList accounts() const;
    bool updating() const { return m_updating; }
    int cursorPosition() const { return m_cursorPosition; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    bool allowEmoji() const { return m_allowEmoji; }
    bool spellcheckEnabled() const { return m_spellcheckEnabled; }
    QColor spellcheckColor() const { return m_spellcheckColor; }
    QStringList spellcheckSuggestions() const { return m_suggestions; }

    /// Mentions and misspelled ranges as drawn, document positions.
    QList<ks::chat::MentionPayload> Mentions() const;
    QList<ks::spellcheck::TextRange> MisspelledRanges() const;

    Q_INVOKABLE QList<int> getMentionWordPosition() const;
    /// Records the mention of a name the page has just put in place of the query at
    /// position (length: the query's). Gives the cursor position after the name and its
    /// space, or -1.
    Q_INVOKABLE int applyMention(
        const QString &account, const QString &name, int position, int length);
    Q_INVOKABLE QString getUnicodeText() const;
    Q_INVOKABLE QVariantList getUtf16Mentions() const;
    Q_INVOKABLE void setUtf16Mentions(const QVariantList &mentions);
    Q_INVOKABLE QVariantList GetUtf16TextAttributes() const;
    Q_INVOKABLE void SetUtf16TextAttributes(const QVariantList &text_attributes);
    Q_INVOKABLE void ToggleTextAttribute(const QString &type);
    Q_INVOKABLE void ClearTextFormatting();
    Q_INVOKABLE void ResetTextFormattingState();
    Q_INVOKABLE void RestoreTextStateFromModel();
    Q_INVOKABLE void UpdateSpellcheckSuggestions(int position);
    Q_INVOKABLE void ApplySpellcheckSuggestion(const QString &suggestion);
    Q_INVOKABLE void copySelection() const;
    Q_INVOKABLE void insertEmoji(const QString &emoji);
    Q_INVOKABLE void ignoreMentionChange(bool ignore);

signals:
    void documentChanged();
    void highlightColorChanged(const QColor &highlightColor);
    void modelChanged(QObject *model);
    void updatingChanged();
    void cursorPositionChanged(int cursorPosition);
    void selectionStartChanged(int selectionStart);
    void selectionEndChanged(int selectionEnd);
    void accountsChanged(const QStringList &accounts);
    void mentionRequested(const QString &filter);
    void mentionUpdated(const QList<ks::chat::MentionPayload> &mentions);
    void allowEmojiChanged(bool allowEmoji);
    void spellcheckEnabledChanged(bool spellcheck_enabled);
    void spellcheckColorChanged(const QColor &spellcheck_color);
    void spellcheckSuggestionsChanged();
    void TextAttributesUpdated(const QList<ks::chat::TextAttribute> &text_attributes);

public slots:
    void setDocument(QQuickTextDocument *document);
    void setHighlightColor(const QColor &highlightColor);
    void setModel(QObject *model);
    /// Document positions.
    void setMentions(const QList<ks::chat::MentionPayload> &mentions);
    void setCursorPosition(int cursorPosition);
    void setSelectionStart(int selectionStart);
    void setSelectionEnd(int selectionEnd);
    void setAllowEmoji(bool allowEmoji);
    void setSpellcheckEnabled(bool spellcheck_enabled);
    void setSpellcheckColor(const QColor &spellcheck_color);

private slots:
    void onContentChanged(int position, int chars_removed, int chars_added);
    void onCursorPositionChanged();
    void setUpdating(bool on);
    void onSelectionChanged();
    void updateFromModel();
    void HandleSpellcheckSuggestions(
        const ks::spellcheck::TextRange &range, const QStringList &suggestions);

private:
    struct Span
    {
        int position = 0;
        int length = 0;
    };
    /// [start, end) in document positions.
    using Range = QPair<int, int>;

    QTextDocument *TextDocument() const;
    int MaxPosition() const;
    bool SelectionEmpty() const { return m_selectionEnd - m_selectionStart <= 0; }
    /// Sets one end of the selection; a selection ends the word being typed.
    void SetSelectionBound(int &bound, int value, void (TextInputHandler::*changed)(int));

    // Mentions.
    bool AdjustMentions(int position, int chars_removed, int chars_added);
    void PublishMentions(const QList<ks::chat::MentionPayload> &mentions);

    // Text attributes.
    QList<ks::chat::TextAttribute> ReadTextAttributes() const;
    void EmitTextAttributesUpdated();
    void ApplyTextAttributes(const QList<ks::chat::TextAttribute> &attributes);
    void ClearFormatting(int start, int end);
    void ClearFormattingInRanges(const QList<Range> &ranges, bool joinPrevious);
    /// Clears the ranges of the insertion [start, end) that text (the document's plain text)
    /// holds; joined to the insertion's undo step when joinPrevious is set.
    void ClearInsertedFormatting(
        const QString &text, int start, int end, const QList<Range> &ranges, bool joinPrevious);
    /// Takes the insertion ending at end back and inserts it again with the ranges plain, as
    /// one undo step; false (and nothing changed) when the last undo step is not that insertion.
    bool RetypeInsertionPlain(const QString &text, int start, int end, const QList<Range> &ranges);
    QList<Range> FormattedRanges(const QList<Range> &ranges) const;
    /// text: the document's plain text as it is now.
    void CleanInsertedTextFormatting(
        const QString &text, int position, int charsAdded, bool joinPrevious);
    static QList<Range> ClampAndMergeRanges(QList<Range> ranges, int maximum);
    static QTextCharFormat CharFormatForAttribute(ks::chat::TextAttributeType type, bool on);
    static bool HasTextAttribute(const QTextCharFormat &format, ks::chat::TextAttributeType type);
    static bool HasAnyTextAttribute(const QTextCharFormat &format);
    static QTextCharFormat PlainCharFormat();

    // Spell checking.
    void FindTypedWord(const QString &text, int end);
    void UpdateSpellcheckExcludedRanges();
    void ClearSpellcheckSuggestions();

    const ks::gui::emoji::EmojiIndex &m_emojiIndex;
    QPointer<QQuickTextDocument> m_document;
    TextInputHighlighter *m_highlighter = nullptr;
    ks::spellcheck::SpellcheckController *m_spellcheck = nullptr;
    QPointer<ks::gui::emoji::EmojiTextEditHelper> m_emojiHelper;
    QColor m_highlightColor;
    QColor m_spellcheckColor;
    QStringList m_suggestions;
    QPointer<QObject> m_model;
    // The draft interface of m_model; valid while m_model lives.
    ks::gui::history::ComposerDraft *m_draft = nullptr;
    bool m_updating = false;
    int m_cursorPosition = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    Span m_mentionWord;
    Span m_typedWord;
    Span m_suggestionRange;
    bool m_allowEmoji = true;
    bool m_mentionChangeIgnored = false;
    bool m_applyingFormat = false;
    bool m_typedWordValid = false;
    bool m_suggestionActive = false;
    bool m_spellcheckEnabled = false;
};
