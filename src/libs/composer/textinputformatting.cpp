// The text attributes of TextInputHandler: bold, italic, underline and strike-out are the
// document's own character formats inside the editor and lists of attributes outside it.

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextFragment>

#include <algorithm>

#include "composer/textinputhandler.h"
#include "composer/textinputhighlighter.h"
#include "composer/textpositions.h"

namespace {

using ks::chat::TextAttribute;
using ks::chat::TextAttributeType;

constexpr TextAttributeType kTextInputAttributeTypes[] = { TextAttributeType::Bold,
    TextAttributeType::Italic, TextAttributeType::Underline, TextAttributeType::Strikethrough };

/// Sets a flag for the lifetime of the guard and puts the previous value back.
class TextInputFlagGuard
{
public:
    // The previous value is kept so that a guard created inside another does not lower the flag
    // when it ends first.
    explicit TextInputFlagGuard(bool &flag)
        : m_flag(flag)
        , m_previous(flag)
    {
        m_flag = true;
    }
    ~TextInputFlagGuard() { m_flag = m_previous; }
    TextInputFlagGuard(const TextInputFlagGuard &) = delete;
    TextInputFlagGuard &operator=(const TextInputFlagGuard &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

QVariantList TextInputAttributesToVariantList(const QList<TextAttribute> &attributes)
{
    QVariantList list;
    list.reserve(attributes.size());
    for (const TextAttribute &attribute : attributes)
        list.append(QVariantMap {
            { QStringLiteral("type"), ks::chat::TextAttributeTypeToString(attribute.type) },
            { QStringLiteral("position"), attribute.position },
            { QStringLiteral("length"), attribute.length } });
    return list;
}

// Reads the maps written by the function above. Entries with an unknown type or a length below 1
// are dropped; a missing position reads as 0, and positions are not checked against the text here.
QList<TextAttribute> TextInputAttributesFromVariantList(const QVariantList &list)
{
    QList<TextAttribute> attributes;
    for (const QVariant &entry : list) {
        const QVariantMap map = entry.toMap();
        TextAttribute attribute;
        if (!ks::chat::TextAttributeTypeFromString(
                map.value(QStringLiteral("type")).toString(), attribute.type))
            continue;
        attribute.position = map.value(QStringLiteral("position")).toInt();
        attribute.length = map.value(QStringLiteral("length")).toInt();
        if (attribute.length >= 1)
            attributes.append(attribute);
    }
    return attributes;
}

} // namespace

// The off state is written out as a value instead of being left unset, because mergeCharFormat
// changes only the properties present in the format it is given. An empty format would leave bold
// text bold.
QTextCharFormat TextInputHandler::CharFormatForAttribute(TextAttributeType type, bool on)
{
    QTextCharFormat format;
    switch (type) {
    case TextAttributeType::Bold:
        format.setFontWeight(on ? 700 : 400);
        break;
    case TextAttributeType::Italic:
        format.setFontItalic(on);
        break;
    case TextAttributeType::Underline:
        format.setUnderlineStyle(
            on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
        break;
    case TextAttributeType::Strikethrough:
        format.setFontStrikeOut(on);
        break;
    }
    return format;
}

bool TextInputHandler::HasTextAttribute(const QTextCharFormat &format, TextAttributeType type)
{
    switch (type) {
    case TextAttributeType::Bold:
        // Any weight from 700 up counts as bold, so 600 does not.
        return format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= 700;
    case TextAttributeType::Italic:
        return format.fontItalic();
    case TextAttributeType::Underline:
        return format.fontUnderline();
    case TextAttributeType::Strikethrough:
        return format.fontStrikeOut();
    }
    return false;
}

bool TextInputHandler::HasAnyTextAttribute(const QTextCharFormat &format)
{
    return std::any_of(std::begin(kTextInputAttributeTypes), std::end(kTextInputAttributeTypes),
        [&](TextAttributeType type) { return HasTextAttribute(format, type); });
}

// Sets all four attributes to off explicitly. Merged over existing text it switches these off and
// leaves other properties of that text, such as a colour, as they are.
QTextCharFormat TextInputHandler::PlainCharFormat()
{
    QTextCharFormat format;
    format.setFontWeight(400);
    format.setFontItalic(false);
    format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    format.setFontStrikeOut(false);
    return format;
}

// Collects the attributes fragment by fragment, in document positions; callers that hand them
// outside convert them with TextPositions first.
QList<TextAttribute> TextInputHandler::ReadTextAttributes() const
{
    const QTextDocument *document = TextDocument();
    if (!document)
        return {};
    QList<TextAttribute> attributes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.length() < 1)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            for (const TextAttributeType type : kTextInputAttributeTypes) {
                if (!HasTextAttribute(format, type))
                    continue;
                // Fragments also split where some other property changes, so a run that simply
                // goes on is extended: bold at 0 with length 3 and bold at 3 with length 2 give
                // one entry of length 5. A paragraph break takes one position outside the
                // fragments, so a run ends there.
                if (!attributes.isEmpty() && attributes.last().type == type &&
                    attributes.last().position + attributes.last().length == fragment.position())
                    attributes.last().length += fragment.length();
                else
                    attributes.append(
                        TextAttribute { type, fragment.position(), fragment.length() });
            }
        }
    }
    return ks::chat::NormalizeTextAttributes(attributes, MaxPosition());
}

void TextInputHandler::EmitTextAttributesUpdated()
{
    QList<TextAttribute> attributes = ReadTextAttributes();
    // Outside the editor positions count in the plain text, not in the document, so the ranges are
    // converted before they leave.
    TextPositions(TextDocument(), m_emojiIndex).RangesToText(attributes);
    emit TextAttributesUpdated(attributes);
}

QVariantList TextInputHandler::GetUtf16TextAttributes() const
{
    QList<TextAttribute> attributes = ReadTextAttributes();
    TextPositions(TextDocument(), m_emojiIndex).RangesToText(attributes);
    return TextInputAttributesToVariantList(attributes);
}

void TextInputHandler::SetUtf16TextAttributes(const QVariantList &text_attributes)
{
    QList<TextAttribute> attributes = TextInputAttributesFromVariantList(text_attributes);
    // The reverse conversion must come first, since ApplyTextAttributes takes document positions.
    TextPositions(TextDocument(), m_emojiIndex).RangesToDocument(attributes);
    ApplyTextAttributes(attributes);
}

// Replaces all formatting with the given attributes. The old formatting is cleared first because
// the merges below only switch attributes on and would otherwise add to what was there.
void TextInputHandler::ApplyTextAttributes(const QList<TextAttribute> &attributes)
{
    QTextDocument *document = TextDocument();
    if (!document)
        return;
    const int maxPosition = MaxPosition();
    ClearFormatting(0, maxPosition);
    {
        TextInputFlagGuard guard(m_applyingFormat);
        QTextCursor cursor(document);
        for (const TextAttribute &attribute :
            ks::chat::NormalizeTextAttributes(attributes, maxPosition)) {
            // Both ends are clamped, since QTextCursor does not move to a position outside the
            // document; a range with nothing left is skipped.
            const int start = qBound(0, attribute.position, maxPosition);
            const int end = qBound(0, attribute.position + attribute.length, maxPosition);
            if (end <= start)
                continue;
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(CharFormatForAttribute(attribute.type, true));
        }
    }
    // ClearFormatting returns early when nothing was formatted, so its own rehighlighting cannot
    // be relied on here.
    m_highlighter->Rehighlight();
}

// Ranges are pairs of start and end with the end excluded. With a maximum of 10, {8, 15} is cut to
// {8, 10}, while {0, 3} and {3, 5} become {0, 5}. Empty and reversed ranges are dropped. The
// result is sorted and free of overlaps, as FormattedRanges needs.
QList<TextInputHandler::Range> TextInputHandler::ClampAndMergeRanges(
    QList<Range> ranges, int maximum)
{
    QList<Range> valid;
    for (Range range : ranges) {
        range.first = qBound(0, range.first, maximum);
        range.second = qBound(0, range.second, maximum);
        if (range.second > range.first)
            valid.append(range);
    }
    std::sort(valid.begin(), valid.end());
    QList<Range> merged;
    for (const Range &range : std::as_const(valid)) {
        if (!merged.isEmpty() && range.first <= merged.last().second)
            merged.last().second = qMax(merged.last().second, range.second);
        else
            merged.append(range);
    }
    return merged;
}

// Returns the parts of the ranges that carry at least one attribute. For the range 2 to 8 over
// bold 0 to 4, plain 4 to 6 and italic 6 to 10 it gives 2 to 4 and 6 to 8. The ranges must be
// sorted and must not overlap, because both lists are walked forward once.
QList<TextInputHandler::Range> TextInputHandler::FormattedRanges(const QList<Range> &ranges) const
{
    QList<Range> result;
    const QTextDocument *document = TextDocument();
    if (!document || ranges.isEmpty())
        return result;
    int next = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentStart = fragment.position();
            const int fragmentEnd = fragmentStart + fragment.length();
            while (next < ranges.size() && ranges.at(next).second <= fragmentStart)
                ++next;
            if (next == ranges.size())
                return result;
            if (ranges.at(next).first >= fragmentEnd || !HasAnyTextAttribute(fragment.charFormat()))
                continue;
            // One fragment can cover several ranges, so a separate index looks ahead; next stays
            // put because its range may reach into the following fragment too.
            for (int i = next; i < ranges.size() && ranges.at(i).first < fragmentEnd; ++i) {
                const int from = qMax(ranges.at(i).first, fragmentStart);
                const int to = qMin(ranges.at(i).second, fragmentEnd);
                if (to > from)
                    result.append(Range(from, to));
            }
        }
    }
    return result;
}

void TextInputHandler::ClearFormatting(int start, int end)
{
    if (!TextDocument())
        return;
    ClearFormattingInRanges({ Range(start, end) }, false);
}

// Makes the formatted parts of the ranges plain in one edit block. With joinPrevious that block is
// added to the last undo step, so one undo takes back both; otherwise it is a step of its own.
void TextInputHandler::ClearFormattingInRanges(const QList<Range> &ranges, bool joinPrevious)
{
    QTextDocument *document = TextDocument();
    if (!document || ranges.isEmpty())
        return;
    const QList<Range> parts = FormattedRanges(ClampAndMergeRanges(ranges, MaxPosition()));
    // Unformatted text gets no undo step.
    if (parts.isEmpty())
        return;
    {
        TextInputFlagGuard guard(m_applyingFormat);
        QTextCursor cursor(document);
        if (joinPrevious)
            cursor.joinPreviousEditBlock();
        else
            cursor.beginEditBlock();
        const QTextCharFormat plain = PlainCharFormat();
        // Changing formats moves no text, so the parts worked out beforehand stay valid through
        // the loop.
        for (const Range &part : parts) {
            cursor.setPosition(part.first);
            cursor.setPosition(part.second, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(plain);
        }
        cursor.endEditBlock();
    }
    m_highlighter->Rehighlight();
}

// Switches the attribute off only when the whole selection has it, and otherwise on for all of it.
// With bold on 0 to 4 of a selection 0 to 6, the first call makes all six characters bold and the
// second makes them plain.
void TextInputHandler::ToggleTextAttribute(const QString &type)
{
    TextAttributeType attributeType;
    QTextDocument *document = TextDocument();
    if (!ks::chat::TextAttributeTypeFromString(type, attributeType) || !document ||
        m_selectionEnd - m_selectionStart < 1)
        return;
    const int maxPosition = MaxPosition();
    const int start = qBound(0, qMin(m_selectionStart, m_selectionEnd), maxPosition);
    const int end = qBound(0, qMax(m_selectionStart, m_selectionEnd), maxPosition);
    bool overlapped = false;
    bool everywhere = true;
    for (QTextBlock block = document->findBlock(start); block.isValid() && everywhere;
         block = block.next()) {
        if (block.position() >= end)
            break;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentStart = fragment.position();
            const int fragmentEnd = fragmentStart + fragment.length();
            // The first block can begin before the selection and the last can run past it;
            // fragments outside must not influence the decision.
            if (qMin(end, fragmentEnd) <= qMax(start, fragmentStart))
                continue;
            overlapped = true;
            if (!HasTextAttribute(fragment.charFormat(), attributeType)) {
                everywhere = false;
                break;
            }
        }
    }
    // A selection that touches no fragment, such as a lone paragraph break, leaves everywhere true
    // without having seen any text; overlapped keeps that from counting as already set.
    const bool already = overlapped && everywhere;
    {
        TextInputFlagGuard guard(m_applyingFormat);
        QTextCursor cursor(document);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(CharFormatForAttribute(attributeType, !already));
    }
    EmitTextAttributesUpdated();
}

void TextInputHandler::ClearTextFormatting()
{
    if (!TextDocument() || m_selectionEnd - m_selectionStart < 1)
        return;
    ClearFormatting(qMin(m_selectionStart, m_selectionEnd), qMax(m_selectionStart, m_selectionEnd));
    EmitTextAttributesUpdated();
}

// Clears the whole document but, unlike ClearTextFormatting, emits no TextAttributesUpdated.
void TextInputHandler::ResetTextFormattingState()
{
    if (!TextDocument())
        return;
    ClearFormatting(0, MaxPosition());
}

// Keeps formatting from spreading past the word it was given to. Text inserted after an
// unformatted space becomes plain as a whole; otherwise only the first space of each run in the
// insertion does. The next insertion then finds a plain space before it and is cleaned entirely.
// text is the document's text after the insertion, indexed by document positions.
void TextInputHandler::CleanInsertedTextFormatting(
    const QString &text, int position, int charsAdded, bool joinPrevious)
{
    const QTextDocument *document = TextDocument();
    if (!document || charsAdded < 1)
        return;
    const int length = int(text.size());
    const int start = qBound(0, position, length);
    const int end = qBound(0, position + charsAdded, length);
    if (end <= start)
        return;
    if (start >= 1 && text.at(start - 1).isSpace()) {
        // When the character before is a paragraph break, no fragment contains it, so formatted
        // stays false and text at the start of the new paragraph is cleaned too.
        const QTextBlock block = document->findBlock(start - 1);
        bool formatted = false;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.contains(start - 1)) {
                formatted = HasAnyTextAttribute(fragment.charFormat());
                break;
            }
        }
        if (!formatted) {
            ClearInsertedFormatting(text, start, end, { Range(start, end) }, joinPrevious);
            return;
        }
    }
    QList<Range> spaces;
    // Starts at 1 at the earliest because the character before is looked at. For "ab  c" inserted
    // at 0 only the space at 2 is taken; the one at 3 follows another space.
    for (int i = qMax(start, 1); i < end; ++i) {
        if (text.at(i).isSpace() && !text.at(i - 1).isSpace())
            spaces.append(Range(i, i + 1));
    }
    ClearInsertedFormatting(text, start, end, spaces, joinPrevious);
}

void TextInputHandler::ClearInsertedFormatting(
    const QString &text, int start, int end, const QList<Range> &ranges, bool joinPrevious)
{
    if (ranges.isEmpty())
        return;
    // Retyping is tried only when the clean-up should share the insertion's undo step. When it
    // returns false the document has its text back, and the ranges are cleared in place.
    if (!joinPrevious || !RetypeInsertionPlain(text, start, end, ranges))
        ClearFormattingInRanges(ranges, joinPrevious);
}

// Undoes the insertion and types it again with the given ranges plain. True means that nothing is
// left to clean, either because no range was formatted or because the text was retyped; false
// leaves the clearing to the caller.
bool TextInputHandler::RetypeInsertionPlain(
    const QString &text, int start, int end, const QList<Range> &ranges)
{
    QTextDocument *document = TextDocument();
    const QList<Range> parts = FormattedRanges(ClampAndMergeRanges(ranges, MaxPosition()));
    if (parts.isEmpty())
        return true;
    // Typed text is no edit block of its own, so a clean-up joined to it would still be an
    // undo step of its own. A paragraph break is typed as a block: joining works there.
    if (QStringView(text).mid(start, end - start).contains(QLatin1Char('\n')))
        return false;
    const QTextBlock block = document->findBlock(start);
    // The pieces below come from this one block, so the insertion must end inside it.
    if (!block.contains(end))
        return false;
    struct Piece
    {
        int position;
        QString text;
        QTextCharFormat format;
    };
    // Copied before the undo, which removes the fragments that hold this text and its formats.
    QList<Piece> pieces;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() >= end)
            break;
        pieces.append({ fragment.position(), fragment.text(), fragment.charFormat() });
    }

    // Held to the end of the function, so the flag also covers the undo, the redo and the
    // retyping.
    TextInputFlagGuard guard(m_applyingFormat);
    // The last undo step must be exactly the insertion that ends here (typed characters
    // merge into one step); anything else is put back as it was.
    const int before = document->characterCount();
    document->undo();
    // The drop in character count is the length of the undone step. If "abc " was typed as one
    // step and the space came last, start is 3 and end is 4; the undo removes four characters, so
    // from is 0 and the whole word has to be typed again, not just the space.
    const int from = end - (before - document->characterCount());
    if (from < block.position() || from > start || !document->isRedoAvailable() ||
        document->toPlainText() != text.left(from) + text.mid(end)) {
        document->redo();
        return false;
    }
    // Inserted again in one block, with the cleaned parts plain: one undo takes it all back.
    const QTextCharFormat plain = PlainCharFormat();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.setPosition(from);
    for (const Piece &piece : std::as_const(pieces)) {
        const int pieceEnd = qMin(end, piece.position + int(piece.text.size()));
        // Cuts a piece wherever a cleaned part begins or ends. For a bold "abc " with the part 3
        // to 4, the first pass inserts "abc" in bold and the second the space in plain. Pieces
        // that end before from are passed over, as their text was not undone.
        for (int at = qMax(from, piece.position); at < pieceEnd;) {
            int next = pieceEnd;
            bool clean = false;
            for (const Range &part : parts) {
                if (part.first <= at && at < part.second) {
                    clean = true;
                    next = qMin(next, part.second);
                    break;
                }
                // Stops the unchanged stretch at the next cleaned part, which would otherwise be
                // inserted with its old format.
                if (part.first > at)
                    next = qMin(next, part.first);
            }
            QTextCharFormat format = piece.format;
            // Merged over the piece's own format, so that properties other than the four
            // attributes survive.
            if (clean)
                format.merge(plain);
            cursor.insertText(piece.text.mid(at - piece.position, next - at), format);
            at = next;
        }
    }
    cursor.endEditBlock();
    return true;
}
