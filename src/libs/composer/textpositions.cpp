#include "composer/textpositions.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextFragment>

#include <algorithm>

#include "libks/gui/emoji/emojitextedithelper.h"

TextPositions::TextPositions(const QTextDocument *document, const ks::gui::emoji::EmojiIndex &index)
{
    if (!document)
        return;
    int shift = 0; // text position - document position so far
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat())
                continue;
            const auto emoji = ks::gui::emoji::EmojiFromImageFormat(format.toImageFormat(), index);
            // An image that is no emoji leaves nothing in the text.
            const int length = emoji ? int(emoji->GetCharacters().size()) : 0;
            const QString text = fragment.text();
            // Neighbouring images of equal format share one fragment, so each replacement
            // character in it is a picture of its own.
            for (int i = 0; i < text.size(); ++i) {
                if (text.at(i) != QChar::ObjectReplacementCharacter)
                    continue;
                const int position = fragment.position() + i;
                m_pictures.append({ position, position + shift, length });
                // A two-unit emoji moves all later text positions by +1, an image that is no emoji
                // by -1.
                shift += length - 1;
            }
        }
    }
}

int TextPositions::ToText(int documentPosition) const
{
    // Strictly before: the position right in front of a picture is not shifted by that picture.
    auto it = std::lower_bound(m_pictures.cbegin(), m_pictures.cend(), documentPosition,
        [](const Picture &picture, int position) { return picture.documentPosition < position; });
    if (it == m_pictures.cbegin())
        return documentPosition;
    const Picture &last = *(it - 1);
    // With a two-unit emoji at position 3 in both numberings, document position 5 gives 5 - 3 - 1
    // + 3 + 2 = 6.
    return documentPosition - last.documentPosition - 1 + last.textPosition + last.textLength;
}

int TextPositions::ToDocument(int textPosition) const
{
    // The last picture that starts before the position.
    auto it = std::lower_bound(m_pictures.cbegin(), m_pictures.cend(), textPosition,
        [](const Picture &picture, int position) { return picture.textPosition < position; });
    if (it == m_pictures.cbegin())
        return textPosition;
    const Picture &last = *(it - 1);
    const int after = last.textPosition + last.textLength;
    // For that emoji, text positions 4 and 5 both give document position 4, and 6 gives 3 + 1 + 6
    // - 5 = 5.
    if (textPosition <= after)
        return last.documentPosition + 1;
    return last.documentPosition + 1 + textPosition - after;
}
