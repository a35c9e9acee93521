/*
 * Listens to the document's changes and swaps emoji sequences in the added text for inline
 * pictures, within the undo step of the edit that brought them. Each picture carries its
 * characters as alternative text, from which the reading functions win back plain text or HTML.
 * The flag m_busy makes the change slot pass over edits made by the helper or announced by the
 * owner. The last function counts how many document positions a stretch of plain text takes.
 */
#include "libks/gui/emoji/emojitextedithelper.h"

#include <QtGui/QFontInfo>
#include <QtGui/QTextBlock>
#include <QtGui/QTextFragment>
#include <cmath>

namespace ks::gui::emoji {

namespace {

/// Where the next emoji of [from, to) lies, never across two fragments.
struct EmojiMatch
{
    EmojiPtr emoji;
    int position = -1;
    int length = 0;
};

EmojiMatch FindDocumentEmoji(
    const QTextDocument &document, const EmojiIndex &index, int from, int to)
{
    QTextBlock block = document.findBlock(from);
    // The block after the one that holds to; when there is none it is invalid, and the loop runs
    // to the document's end.
    const QTextBlock last = document.findBlock(to).next();
    for (; block.isValid() && block != last; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = fragment.position();
            const int end = start + fragment.length();
            if (end <= from)
                continue;
            if (start >= to)
                break;
            const QString text = fragment.text();
            const QChar *data = text.constData();
            // Starts inside the fragment when from lies there: from 12 in a fragment at 10 gives
            // index 2.
            for (int i = qMax(from, start) - start; i < text.size(); ++i) {
                int length = 0;
                if (auto emoji = index.FindEmoji(data + i, data + text.size(), length))
                    return EmojiMatch { emoji, start + i, length };
            }
        }
    }
    return {};
}

QString PlainFragmentText(
    const QTextFragment &fragment, const EmojiIndex &index, bool html, int from, int to)
{
    const int start = fragment.position();
    const int first = qMax(from, start) - start;
    // The part is cut in fragment offsets: a fragment at 10 of length 5, read from 12 to 14, gives
    // first 2, end 14 and so 2 units.
    const int end = to < 0 ? start + fragment.length() : qMin(to, start + fragment.length());
    const QString text = fragment.text().mid(first, end - start - first);
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0xFDD0:
        case 0xFDD1:
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            result += QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            result += QLatin1Char(' ');
            break;
        // An inline object takes one position under this character. An emoji picture gives its
        // characters or its HTML; another object adds nothing to the text.
        case QChar::ObjectReplacementCharacter:
            if (fragment.charFormat().isImageFormat()) {
                const auto emoji =
                    EmojiFromImageFormat(fragment.charFormat().toImageFormat(), index);
                if (emoji)
                    result += html ? emoji->ToHtml() : emoji->GetCharacters();
            }
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace

EmojiTextEditHelper::EmojiTextEditHelper(QTextDocument *document, const EmojiIndex &index)
    : QObject(document)
    , m_document(document)
    , m_index(index)
{
    // A document reports its changes only once it has a layout: an off-screen one has none.
    document->documentLayout();
    connect(document, &QTextDocument::contentsChange, this,
        &EmojiTextEditHelper::onDocumentContentsChanged);
}

// Works from the next change on; what the document already holds stays as it is.
void EmojiTextEditHelper::SetRemoveEmojis(bool remove)
{
    m_removeEmojis = remove;
}

// A flag, not a counter: the first false ends the pause, however many times true was set.
void EmojiTextEditHelper::onEdit(bool edit)
{
    m_busy = edit;
}

// Only the start of the text is looked at. Without an emoji there, the document and the selection
// stay untouched.
void EmojiTextEditHelper::InsertEmoji(const QString &text, QTextCursor &cursor)
{
    int length = 0;
    if (const auto emoji =
            m_index.FindEmoji(text.constData(), text.constData() + text.size(), length))
        InsertPicture(emoji, cursor);
}

void EmojiTextEditHelper::ConvertAll()
{
    if (m_document)
        onDocumentContentsChanged(0, 0, int(m_document->toPlainText().size()));
}

void EmojiTextEditHelper::onDocumentContentsChanged(int position, int charsRemoved, int charsAdded)
{
    if (m_busy || !m_document)
        return;
    QTextCursor cursor(m_document);
    // Joins the edit that caused the signal, so that one undo takes back the typing and the
    // picture together.
    cursor.joinPreviousEditBlock();
    if (m_document->isRedoAvailable() || charsAdded <= 0) {
        // An undo brings back what was there: it is never turned into pictures again.
        cursor.endEditBlock();
        emit contentChanged(position, charsRemoved, charsAdded);
        return;
    }
    m_busy = true;
    const int correction = ReplaceEmojis(position, position + charsAdded);
    m_busy = false;
    cursor.endEditBlock();
    // An emoji of 2 units that became a picture is reported as 1 added position: 2 + (1 - 2).
    emit contentChanged(position, charsRemoved, charsAdded + correction);
}

int EmojiTextEditHelper::ReplaceEmojis(int from, int to)
{
    int correction = 0;
    for (;;) {
        // Searched anew in each round, because the last replacement has changed the document's
        // fragments.
        const EmojiMatch match = FindDocumentEmoji(*m_document, m_index, from, to);
        if (!match.emoji)
            return correction;
        QTextCursor cursor(m_document);
        cursor.setPosition(match.position);
        cursor.setPosition(match.position + match.length, QTextCursor::KeepAnchor);
        if (m_removeEmojis) {
            cursor.removeSelectedText();
            // The text behind the deleted emoji has moved up to this position.
            from = match.position;
        } else {
            InsertPicture(match.emoji, cursor);
            correction += 1 - match.length;
            from = match.position + 1;
        }
    }
}

// The side is 1.2 times the pixel size of the default font: 16 gives 19.2, rounded to 19, and the
// picture is requested at 38.
void EmojiTextEditHelper::InsertPicture(const EmojiPtr &emoji, QTextCursor &cursor) const
{
    // The font may be set in points: its pixel size is then -1.
    const int size = int(std::lround(QFontInfo(m_document->defaultFont()).pixelSize() * 1.2));
    QTextImageFormat format;
    format.setName(QStringLiteral("qrc") + Emoji::ImagePath(emoji->GetCode()));
    // The picture is drawn here and handed to the document under the name it looks up;
    // twice the size keeps it sharp on a high-density screen.
    m_document->addResource(
        QTextDocument::ImageResource, QUrl(format.name()), emoji->Picture(2 * size));
    format.setWidth(size);
    format.setHeight(size);
    format.setVerticalAlignment(QTextCharFormat::AlignBottom);
    format.setProperty(QTextFormat::ImageAltText, emoji->GetCharacters());
    const QTextCharFormat current = cursor.charFormat();
    // Inside an anchor the picture takes over the anchor's names, so that it still belongs to it.
    if (current.isAnchor()) {
        format.setAnchor(true);
        format.setAnchorNames(current.anchorNames());
    }
    cursor.insertImage(format);
}

// The path decides whether the image is an emoji at all; alternative text alone is not enough.
EmojiPtr EmojiFromImageFormat(const QTextImageFormat &format, const EmojiIndex &index)
{
    const auto fromPath = index.EmojiFromImagePath(format.name());
    if (!fromPath)
        return {};
    const auto fromText =
        index.EmojiFromText(format.property(QTextFormat::ImageAltText).toString());
    return fromText ? fromText : fromPath;
}

QString DocumentToText(
    const QTextDocument &document, const EmojiIndex &index, bool html, int from, int to)
{
    if (to >= 0 && to <= from)
        return {};
    from = qMax(from, 0);
    QTextBlock block = document.findBlock(from);
    // The block that holds to is included even if to is its first position: with the blocks "ab"
    // and "cd", to = 3 gives "ab" and its newline, 3 units.
    const QTextBlock last = to < 0 ? QTextBlock() : document.findBlock(to).next();
    QString result;
    int reserve = 1;
    for (QTextBlock b = block; b.isValid() && b != last; b = b.next())
        reserve += b.length();
    result.reserve(reserve);
    for (; block.isValid() && block != last; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() <= from)
                continue;
            if (to >= 0 && fragment.position() >= to)
                break;
            result += PlainFragmentText(fragment, index, html, from, to);
        }
        // Every block visited adds a newline, and the chop below takes off the last: three blocks
        // keep two.
        result += QLatin1Char('\n');
    }
    result.chop(1);
    return result;
}

// With an emoji of 2 units at 3, the text range 0 to 5 is walked as 0, 1, 2, 3 and makes 4 steps.
int TextPositionToDocumentSteps(const QMap<int, int> &emojiPositions, int from, int to)
{
    int steps = 0;
    for (int i = from; i < to; ++steps)
        i += emojiPositions.value(i, 1);
    return steps;
}

} // namespace ks::gui::emoji
