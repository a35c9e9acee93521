#pragma once

#include <QtGui/QColor>
#include <QtGui/QSyntaxHighlighter>

#include <kschat/textattribute.h>

#include "spellcheck/spellchecktypes.h"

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

protected:
    void highlightBlock(const QString &text) override;

private:
    QList<ks::chat::MentionPayload> m_mentions;
    ks::spellcheck::TextRanges m_misspelled;
    QColor m_mentionColor;
    QColor m_misspellingColor;
};
