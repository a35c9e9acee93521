/*
 * Draws two sets of ranges over a document, misspelled words first and mentions on top. The
 * setters replace a set and ask for a redraw; highlightBlock then cuts each range down to the
 * block being drawn. Ranges are positions in the whole document, so an edit makes them stale until
 * they are adjusted or set again.
 */
#include "composer/textinputhighlighter.h"

#include <QtGui/QTextBlock>

namespace {

/// Formats the part of [start, start + length) that lies in the block.
template<typename Apply>
void ClipToBlock(qint64 start, qint64 length, qint64 blockStart, qint64 blockEnd, Apply apply)
{
    if (length < 1)
        return;
    // Summed in 64 bits, so a start and a length near the int limit cannot overflow.
    const qint64 end = start + length;
    if (start >= blockEnd || end <= blockStart)
        return;
    // The result is relative to the block, as setFormat expects. A range at 8 of length 6 in a
    // block 10..20 gives from 0 and to 4, so four characters are formatted.
    const qint64 from = qMax(start, blockStart) - blockStart;
    const qint64 to = qMin(end, blockEnd) - blockStart;
    if (to > from)
        apply(int(from), int(to - from));
}

} // namespace

TextInputHighlighter::TextInputHighlighter(QObject *parent)
    : QSyntaxHighlighter(parent)
{
}

TextInputHighlighter::~TextInputHighlighter() = default;

void TextInputHighlighter::SetMentionList(
    const QList<ks::chat::MentionPayload> &mentions, const QColor &color)
{
    m_mentions = mentions;
    m_mentionColor = color;
    Rehighlight();
}

void TextInputHighlighter::SetMisspelledRanges(const ks::spellcheck::TextRanges &ranges)
{
    if (ranges == m_misspelled)
        return;
    m_misspelled = ranges;
    Rehighlight();
}

void TextInputHighlighter::SetMisspellingColor(const QColor &color)
{
    m_misspellingColor = color;
    rehighlight();
}

void TextInputHighlighter::AdjustMisspelledRanges(int position, int charsRemoved, int charsAdded)
{
    if (m_misspelled.isEmpty() || (charsRemoved == 0 && charsAdded == 0))
        return;
    const int delta = charsAdded - charsRemoved;
    ks::spellcheck::TextRanges adjusted;
    adjusted.reserve(m_misspelled.size());
    for (const ks::spellcheck::TextRange &range : std::as_const(m_misspelled)) {
        const qint64 start = range.position;
        const qint64 end = start + range.length;
        // For a pure insertion and a word at 10..15, two characters put in at 4 move it to 12, and
        // an insertion at 16 leaves it. One at 10, at 15 or between them drops the mark, since it
        // may make a different word.
        if (charsRemoved == 0) {
            if (position < start)
                adjusted.append({ qint32(start + delta), range.length });
            else if (position > end)
                adjusted.append(range);
            // at either edge or inside: the word is being changed
        } else if (qint64(position) + charsRemoved <= start) {
            // The removed part ends at or before the word. Replacing 4..10 by one character moves
            // a word at 10 to 5. A removal that overlaps the word matches neither branch, and the
            // word is left out.
            adjusted.append({ qint32(start + delta), range.length });
        } else if (position >= end) {
            adjusted.append(range);
        }
    }
    if (adjusted == m_misspelled)
        return;
    m_misspelled = adjusted;
    Rehighlight();
}

void TextInputHighlighter::Rehighlight()
{
    if (!m_inDocumentEdit)
        rehighlight();
}

void TextInputHighlighter::highlightBlock(const QString &text)
{
    if (text.isEmpty())
        return;
    const qint64 blockStart = currentBlock().position();
    const qint64 blockEnd = blockStart + text.size();

    QTextCharFormat misspelling;
    // Without a valid colour the format stays empty, so misspelled words look like the rest of the
    // text.
    if (m_misspellingColor.isValid())
        misspelling.setForeground(QBrush(m_misspellingColor));
    for (const ks::spellcheck::TextRange &range : std::as_const(m_misspelled))
        ClipToBlock(range.position, range.length, blockStart, blockEnd,
            [&](int from, int count) { setFormat(from, count, misspelling); });

    // After the misspellings: a mention never shows as misspelled.
    QTextCharFormat mention;
    mention.setForeground(QBrush(m_mentionColor));
    for (const ks::chat::MentionPayload &payload : std::as_const(m_mentions))
        ClipToBlock(payload.position, payload.length, blockStart, blockEnd,
            [&](int from, int count) { setFormat(from, count, mention); });
}
