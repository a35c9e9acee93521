#pragma once

#include <QtCore/QList>
#include <QtCore/QVector>
#include <QtGui/QTextDocument>

#include "libks/gui/emoji/emojiindex.h"

/// Maps document positions of an editor (an emoji picture is one character) to positions in
/// its text (UTF-16 units, emoji as their characters) and back. Made in one walk over the
/// document's fragments, so a whole list converts without rereading the text per entry.
class TextPositions
{
public:
    /// Without a document every position maps to itself.
    TextPositions(const QTextDocument *document, const ks::gui::emoji::EmojiIndex &index);

    int ToText(int documentPosition) const;
    /// A position inside an emoji's characters counts the whole emoji.
    int ToDocument(int textPosition) const;

    /// Any list of records with "position" and "length" members.
    template<class Range>
    void RangesToText(QList<Range> &ranges) const
    {
        for (Range &range : ranges) {
            const int start = ToText(range.position);
            const int end = ToText(range.position + range.length);
            range.position = start;
            range.length = end - start;
        }
    }
    template<class Range>
    void RangesToDocument(QList<Range> &ranges) const
    {
        for (Range &range : ranges) {
            const int start = ToDocument(range.position);
            const int end = ToDocument(range.position + range.length);
            range.position = start;
            range.length = end - start;
        }
    }

private:
    struct Picture
    {
        int documentPosition = 0;
        int textPosition = 0;
        int textLength = 0;
    };
    // Sorted by position; only pictures differ from one unit per character.
    QVector<Picture> m_pictures;
};
