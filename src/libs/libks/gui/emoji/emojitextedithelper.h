#pragma once

// Emoji as pictures inside an editable rich-text document, while the text that leaves the
// editor stays plain; and the mapping of plain-text ranges (UTF-16 units, as the chat
// library stores mentions and attributes) to document ranges, where a picture is one
// position. GUI thread only.

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextImageFormat>

#include "libks/gui/emoji/emojiindex.h"
#include "libks/libks_export.h"

namespace ks::gui::emoji {

/// Turns emoji typed or pasted into the document into pictures (or deletes them while
/// emoji are not allowed). Its parent is the document; the index must outlive it.
class LIBKS_EXPORT EmojiTextEditHelper : public QObject
{
    Q_OBJECT

public:
    EmojiTextEditHelper(QTextDocument *document, const EmojiIndex &index);

    /// Deletes emoji instead of making pictures of them.
    void SetRemoveEmojis(bool remove);
    /// Inserts the picture of the emoji at the start of the text over the cursor's selection.
    void InsertEmoji(const QString &text, QTextCursor &cursor);
    /// Treats the whole document as just added.
    void ConvertAll();

signals:
    /// The document change as a listener should see it, after pictures replaced text.
    void contentChanged(int position, int charsRemoved, int charsAdded);

public slots:
    /// Set around the owner's own edits, which are passed over.
    void onEdit(bool edit);

private slots:
    void onDocumentContentsChanged(int position, int charsRemoved, int charsAdded);

private:
    /// Replaces the emoji in [from, to); gives the change of the document's length.
    int ReplaceEmojis(int from, int to);
    void InsertPicture(const EmojiPtr &emoji, QTextCursor &cursor) const;

    QPointer<QTextDocument> m_document;
    const EmojiIndex &m_index;
    bool m_busy = false;
    bool m_removeEmojis = false;
};

/// The emoji of a picture's format: its alternative text when that is one emoji, else the
/// emoji its path names; null for an image that is not an emoji picture.
LIBKS_EXPORT EmojiPtr EmojiFromImageFormat(const QTextImageFormat &format, const EmojiIndex &index);
/// The plain text (emoji as characters) or, with html, the text with emoji image elements
/// of [from, to) of the document; to = -1 for the end.
LIBKS_EXPORT QString DocumentToText(
    const QTextDocument &document, const EmojiIndex &index, bool html, int from, int to);

/// Converts ranges (any record with "position" and "length" members) between the two kinds
/// of positions.
template<class Range>
void DocumentRangesToTextRanges(
    const QTextDocument &document, const EmojiIndex &index, QList<Range> &ranges)
{
    for (Range &range : ranges) {
        const int start = range.position;
        const int end = range.position + range.length;
        range.position = int(DocumentToText(document, index, false, 0, start).size());
        range.length = int(DocumentToText(document, index, false, start, end).size());
    }
}

/// Number of document positions from 0 to the plain-text position.
LIBKS_EXPORT int TextPositionToDocumentSteps(
    const QMap<int, int> &emojiPositions, int from, int to);

template<class Range>
void TextRangesToDocumentRanges(
    const QTextDocument &document, const EmojiIndex &index, QList<Range> &ranges)
{
    const QMap<int, int> positions =
        index.GetEmojiPositions(DocumentToText(document, index, false, 0, -1));
    for (Range &range : ranges) {
        const int start = range.position;
        const int end = range.position + range.length;
        range.position = TextPositionToDocumentSteps(positions, 0, start);
        range.length = TextPositionToDocumentSteps(positions, start, end);
    }
}

} // namespace ks::gui::emoji
