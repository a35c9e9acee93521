// The rich-text operations of Utils: one line of a list row, cut to a width.
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>

#include <cmath>

#include "composer/textinputhandler.h"
#include "libks/gui/emoji/emojiindex.h"
#include "qmlapp/services/qmlutils.h"
#include "solvek/ui/emojicatalogue.h"

namespace QmlApp {

namespace {

const QString kRichTextEllipsis = QStringLiteral("\u2026");

// The text with an image tag of `size` pixels square for every emoji sequence of the
// catalogue; the rest HTML-escaped with `escape`, else copied. No pictures are shipped for most
// emoji: the image provider draws those from the colour emoji font.
QString EmojiMarkup(const QString &text, int size, bool escape)
{
    // The index reports a sequence only where it begins, so the text is scanned from left to
    // right, and plainStart marks the first unit not yet written to the result.
    const auto index = CatalogueEmojiIndex();
    QString result;
    result.reserve(text.size() + 16);
    int plainStart = 0;
    // Writes the text between plainStart and `end`. It sees plainStart by reference, so that has
    // to move past an emoji before the next call, or the emoji would also appear as text.
    const auto flushPlain = [&](int end) {
        const QString plain = text.mid(plainStart, end - plainStart);
        result += escape ? plain.toHtmlEscaped() : plain;
    };
    const QChar *data = text.constData();
    const QChar *end = data + text.size();
    // The loop has no step of its own: a miss advances one UTF-16 unit, a hit the length of the
    // whole sequence, so an emoji of several units becomes one picture.
    for (int i = 0; i < text.size();) {
        int length = 0;
        const auto emoji = index->FindEmoji(data + i, end, length);
        // A hit of length zero is treated as a miss; otherwise i would stay where it is and the
        // loop would not end.
        if (!emoji || length < 1) {
            ++i;
            continue;
        }
        flushPlain(i);
        const QString key = emoji->GetCode();
        const QString path = ks::gui::emoji::GetImagePath(key);
        // QFile takes the bare path, but an image tag needs a URL, hence the scheme put in front.
        const QString source = QFile::exists(path) ? QStringLiteral("qrc") + path
                                                   : QStringLiteral("image://emoji/") + key;
        if (size > 0)
            result += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\" />")
                          .arg(source)
                          .arg(size);
        else
            result += QStringLiteral("<img src=\"%1\" />").arg(source);
        i += length;
        plainStart = i;
    }
    flushPlain(text.size());
    return result;
}

// One cut of a text and the part of it to mark. Both start and markAt count from the beginning of
// the whole text, not of the cut; markAt -1 marks nothing.
struct HighlightPiece
{
    int start = 0;
    int length = 0;
    int markAt = -1;
    int markLength = 0;
};

// Takes the text raw and escapes it here. An invalid colour leaves its property out; with neither
// valid the span carries no style.
QString HighlightSpan(const QString &x, const QColor &highlight, const QColor &textColor)
{
    QStringList parts;
    if (highlight.isValid())
        parts.append(QStringLiteral("background-color: ") + highlight.name(QColor::HexArgb));
    if (textColor.isValid())
        parts.append(QStringLiteral("color: ") + textColor.name(QColor::HexArgb));
    const QString attribute = parts.isEmpty()
        ? QString()
        : QStringLiteral("style='") + parts.join(QStringLiteral("; ")) + QLatin1Char('\'');
    return QStringLiteral("<span %1>%2</span>").arg(attribute, x.toHtmlEscaped());
}

// Cuts first and escapes each part afterwards, so an entity is never split and the offsets still
// count characters. For "hello world" with start 3, length 5, markAt 4 and markLength 2, the cut
// is "…lo wo…"; the mark begins at 1 + 4 - 3 = 2, after the leading ellipsis and the "l".
QString HighlightPieceText(const QString &text, const HighlightPiece &piece,
    const QColor &highlight, const QColor &textColor)
{
    const QString head = piece.start > 0 ? kRichTextEllipsis : QString();
    const QString tail = piece.start + piece.length < text.size() ? kRichTextEllipsis : QString();
    const QString p = head + text.mid(piece.start, piece.length) + tail;
    if (piece.markAt < 0)
        return p.toHtmlEscaped();
    const int a = int(head.size()) + piece.markAt - piece.start;
    return p.left(a).toHtmlEscaped() +
        HighlightSpan(p.mid(a, piece.markLength), highlight, textColor) +
        p.mid(a + piece.markLength).toHtmlEscaped();
}

// Shows the first match, ignoring case, with as much text around it as fits. With characters and
// ellipsis 10 pixels wide, "abcdefghij", filter "e" and width 70 leave 50 between two ellipses: d,
// f, c and g join the match, b would make 60, and the result is "…cdefg…".
QString HighlightedText(const QString &text, const QString &filter, const QFontMetrics &metrics,
    const QColor &highlight, int width, const QColor &textColor)
{
    if (width <= 0)
        return {};
    const int n = int(text.size());
    const int last = n - 1;
    const int e = metrics.horizontalAdvance(kRichTextEllipsis);
    // Widths are looked up per character and remembered, as the loops below ask for the same ones
    // repeatedly. Their sum stands for the width of the text.
    QHash<QChar, int> widths;
    widths.reserve(64);
    const auto w = [&](int index) {
        const QChar c = text.at(index);
        auto it = widths.constFind(c);
        if (it == widths.constEnd())
            it = widths.insert(c, metrics.horizontalAdvance(c));
        return it.value();
    };
    const int i = filter.isEmpty() ? 0 : int(text.indexOf(filter, 0, Qt::CaseInsensitive));
    // Until the cut is known, a match inside the text reserves an ellipsis on both sides;
    // otherwise one at the end is enough.
    const int room0 = i > 0 ? width - 2 * e : width - e;

    // Nothing to mark: the text is cut from its start, keeping the k characters that fitted before
    // the one that went over.
    if (i < 0 || filter.isEmpty()) {
        int sum = 0;
        for (int k = 0; k < n; ++k) {
            sum += w(k);
            if (sum > room0)
                return HighlightPieceText(text, { 0, k, -1, 0 }, highlight, textColor);
        }
        return text.toHtmlEscaped();
    }

    const int g = int(filter.size());
    int sum = 0;
    // The match goes in first. If it alone is too wide, its beginning is shown, wholly marked,
    // without any surrounding text.
    for (int k = 0; k < g; ++k) {
        sum += w(i + k);
        if (sum > room0)
            return HighlightPieceText(text, { i, k, i, k }, highlight, textColor);
    }

    int left = i;
    int right = i + g - 1;
    // An ellipsis takes room only on a side where text is still hidden, so room is worked out
    // again below whenever either side reaches its end.
    int room = width - (right < last ? e : 0) - (left > 0 ? e : 0);
    const int mid = i + g / 2;
    // An upper bound: a step adds at most one character on each side, and neither side has more
    // than this many to add.
    const int steps = qMax(mid, n - mid);
    for (int step = 0; step < steps; ++step) {
        if (left > 0) {
            // The first neighbour that does not fit ends the growth on both sides, which keeps the
            // match near the middle.
            if (sum + w(left - 1) > room)
                break;
            sum += w(left - 1);
            --left;
            if (left == 0)
                room = width - (right < last ? e : 0);
            if (right >= last)
                continue;
        }
        if (left == 0 && right >= last)
            break;
        if (sum + w(right + 1) > room)
            break;
        sum += w(right + 1);
        ++right;
        if (right == last)
            room = width - (left > 0 ? e : 0);
    }
    // An ellipsis standing for a single character gives way to that character when it is no wider,
    // so the line does not grow.
    if (left == 1 && w(0) <= e)
        left = 0;
    if (right == last - 1 && w(last) <= e)
        right = last;
    return HighlightPieceText(text, { left, right - left + 1, i, g }, highlight, textColor);
}

// Pictures are 1.2 times the font's pixel size, rounded: 15 gives 18.
int EmojiPictureSize(const QFont &font)
{
    // A font given in points has no pixel size of its own; its resolved one stands in.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return int(std::lround(pixels * 1.2));
}

} // namespace

QString Utils::getHighlightedText(const QString &text, const QString &filter, const QFont &font,
    const QColor &highlight, int width, const QColor &textColor)
{
    return HighlightedText(text, filter, QFontMetrics(font), highlight, width, textColor);
}

QString Utils::getHighlightedText(const QString &text, const QString &filter, const QFont &font,
    const QColor &highlight, int width, QPaintDevice *paintDevice, const QColor &textColor)
{
    // Measures for the given device, whose resolution decides the width of a font set in points.
    return HighlightedText(
        text, filter, QFontMetrics(font, paintDevice), highlight, width, textColor);
}

QString Utils::getEmojiElidedRichText(const QString &text, const QFont &font, int width,
    const QString &prefix, const QColor &prefixColor)
{
    const QString c = prefix + text;
    // Maps the start of each emoji to its length. Looked up in the raw text, since the positions
    // would shift once it is escaped.
    const QMap<int, int> emoji = CatalogueEmojiIndex()->GetEmojiPositions(c);
    const int size = EmojiPictureSize(font);
    const QFontMetrics metrics(font);
    const int room = width - metrics.horizontalAdvance(kRichTextEllipsis);
    if (room <= 0)
        return {};
    int cut = -1;
    int sum = 0;
    for (int position = 0; position < c.size();) {
        const auto found = emoji.constFind(position);
        const bool isEmoji = found != emoji.constEnd();
        sum += isEmoji ? size : metrics.horizontalAdvance(c.at(position));
        // The character that reaches the limit is left out. As an emoji is stepped over whole, the
        // cut cannot fall inside its sequence.
        if (sum >= room) {
            cut = position;
            break;
        }
        position += isEmoji ? found.value() : 1;
    }
    const QString colour = prefixColor.name(QColor::HexArgb);
    QString markup;
    if (cut < 0) {
        // All three values go into one arg() call; with chained calls, a "%3" in the prefix would
        // be taken for a place marker.
        markup = QStringLiteral("<span style=\"color:%1\">%2</span>%3")
                     .arg(colour, prefix.toHtmlEscaped(), text.toHtmlEscaped());
    } else {
        if (prefix.isEmpty() || cut == 0) {
            markup = c.left(cut).toHtmlEscaped();
        } else {
            // The cut may fall within the prefix or after it. With a prefix of 4 characters, a cut
            // at 6 colours all 4 and adds 2 plain ones; a cut at 3 colours 3 and adds none.
            const int r = qMin(cut, int(prefix.size()));
            markup = QStringLiteral("<span style=\"color:%1\">%2</span>")
                         .arg(colour, c.left(r).toHtmlEscaped());
            if (r < cut)
                markup += c.mid(r, cut - r).toHtmlEscaped();
        }
        if (!markup.endsWith(kRichTextEllipsis))
            markup += kRichTextEllipsis;
    }
    // The parts are already escaped and the span must stay markup, so nothing is escaped again
    // here.
    return EmojiMarkup(markup, size, false);
}

QString Utils::replaceEmojiWithPictures(const QString &text, const QFont &font)
{
    return EmojiMarkup(text, EmojiPictureSize(font), true);
}

QString Utils::replaceEmojiInMarkup(const QString &markup, const QFont &font)
{
    return EmojiMarkup(markup, EmojiPictureSize(font), false);
}

} // namespace QmlApp
