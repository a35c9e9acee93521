#pragma once

#include <QtGui/QColor>
#include <QtGui/QSyntaxHighlighter>

#include <kschat/textattribute.h>

#include "composer/spellcheck/spellchecktypes.h"

/// Colours the mentions and the misspelled words of a message editor through the
/// highlighter's own formats: the document's formats, undo steps and contents stay as they
/// are. Ranges are document positions (an emoji image counts as one).
class TextInputHighlighter : public QSyntaxHighlighter
{
public:
    explicit TextInputHighlighter(QObject *parent = nullptr);
    ~TextInputHighlighter() override;

    void SetMentionList(const QList<ks::chat::MentionPayload> &mentions, const QColor &color);
    QList<ks::chat::MentionPayload> MentionList() const { return m_mentions; }
    void SetMisspelledRanges(const ks::spellcheck::TextRanges &ranges);
    ks::spellcheck::TextRanges MisspelledRanges() const { return m_misspelled; }
    void SetMisspellingColor(const QColor &color);
    /// Moves the misspelled ranges after an edit; a word the edit touches loses its mark.
    void AdjustMisspelledRanges(int position, int charsRemoved, int charsAdded);
    /// While the document reports an edit, the blocks it touched are highlighted again right
    /// after, with the ranges as they are then; ranges in the other blocks keep their place
    /// in their block. So nothing is redrawn until the edit's report has been handled.
    void SetInDocumentEdit(bool inEdit) { m_inDocumentEdit = inEdit; }
    /// Highlights the whole document again, unless the document is reporting an edit.
    void Rehighlight();

protected:
    void highlightBlock(const QString &text) override;

private:
    QList<ks::chat::MentionPayload> m_mentions;
    ks::spellcheck::TextRanges m_misspelled;
    QColor m_mentionColor;
    QColor m_misspellingColor;
    bool m_inDocumentEdit = false;
};
