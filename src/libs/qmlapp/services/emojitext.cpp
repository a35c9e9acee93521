/*
 * Finds emoji sequences in UTF-16 text and replaces them with image tags. ToRichText walks the
 * text once, asks SequenceLength at each candidate position how long a sequence there is, and
 * turns that slice into a picture name with Key; the text between sequences is copied in runs.
 * SequenceLength tries flags, then keycaps, then pictographs, and leaves what follows a pictograph
 * to TailLength. The functions share no state, and positions and lengths count UTF-16 code units,
 * not characters.
 */
#include "services/emojitext.h"

#include <QtCore/QFile>

#include "ui/emojicatalogue.h"

namespace QmlApp::EmojiText {

namespace {

constexpr char32_t kEmojiZeroWidthJoiner = 0x200D;
constexpr char32_t kEmojiVariationSelector = 0xFE0F;
constexpr char32_t kEmojiKeycap = 0x20E3;

// `at` must lie inside the text. A surrogate without its partner comes back as its own value with
// one unit, so a caller that adds `units` still moves forward.
char32_t EmojiCodePointAt(const QString &text, int at, int *units)
{
    const QChar first = text.at(at);
    if (first.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(first, text.at(at + 1));
    }
    *units = 1;
    return first.unicode();
}

bool IsRegionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

bool IsSkinTone(char32_t c)
{
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

bool IsTag(char32_t c)
{
    return c >= 0xE0020 && c <= 0xE007F;
}

// Symbols of the basic plane that are drawn as emoji without a variation selector.
bool IsDefaultEmojiBmp(char32_t c)
{
    static const char32_t singles[] = { 0x231A, 0x231B, 0x23F0, 0x23F3, 0x25FD, 0x25FE, 0x2614,
        0x2615, 0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4, 0x26C5, 0x26CE,
        0x26D4, 0x26EA, 0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728,
        0x274C, 0x274E, 0x2757, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55 };
    for (const char32_t s : singles)
        if (s == c)
            return true;
    return (c >= 0x23E9 && c <= 0x23EC) || (c >= 0x2648 && c <= 0x2653) ||
        (c >= 0x2753 && c <= 0x2755) || (c >= 0x2795 && c <= 0x2797);
}

// Symbols of the basic plane that become emoji when a variation selector follows.
bool IsTextDefaultPictograph(char32_t c)
{
    return c == 0xA9 || c == 0xAE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 ||
        (c >= 0x2194 && c <= 0x21AA) || (c >= 0x2300 && c <= 0x23FF) ||
        (c >= 0x25AA && c <= 0x25FE) || (c >= 0x2600 && c <= 0x27BF) ||
        (c >= 0x2934 && c <= 0x2935) || (c >= 0x2B05 && c <= 0x2B55) || c == 0x3030 ||
        c == 0x303D || c == 0x3297 || c == 0x3299;
}

bool IsWidePictograph(char32_t c)
{
    // Regional indicators and skin tones lie inside this range but are left out: the first count
    // only in pairs, the second only as part of a tail.
    return c >= 0x1F000 && c <= 0x1FAFF && !IsRegionalIndicator(c) && !IsSkinTone(c);
}

// The length of a pictograph's modifiers and followers from `at` on.
int TailLength(const QString &text, int at)
{
    int end = at;
    while (end < text.size()) {
        int units = 0;
        const char32_t c = EmojiCodePointAt(text, end, &units);
        if (c == kEmojiVariationSelector || IsSkinTone(c) || IsTag(c) || c == kEmojiKeycap) {
            end += units;
            continue;
        }
        // A joiner counts only together with a pictograph after it: man, joiner, woman gives a
        // tail of 1 + 2 = 3 units and a sequence of 5. Before a letter or at the end of the text
        // it stays outside the sequence.
        if (c == kEmojiZeroWidthJoiner && end + 1 < text.size()) {
            int nextUnits = 0;
            const char32_t next = EmojiCodePointAt(text, end + 1, &nextUnits);
            if (IsWidePictograph(next) || IsDefaultEmojiBmp(next) ||
                IsTextDefaultPictograph(next)) {
                end += 1 + nextUnits;
                continue;
            }
        }
        break;
    }
    return end - at;
}

} // namespace

int SequenceLength(const QString &text, int at)
{
    if (at < 0 || at >= text.size())
        return 0;
    int units = 0;
    const char32_t c = EmojiCodePointAt(text, at, &units);
    if (IsRegionalIndicator(c)) {
        int secondUnits = 0;
        // Indicators pair up from the left, so a scan over five in a row finds two flags of four
        // units each and leaves the fifth as text.
        if (at + units < text.size() &&
            IsRegionalIndicator(EmojiCodePointAt(text, at + units, &secondUnits)))
            return units + secondUnits;
        return 0;
    }
    // The selector is optional but the keycap mark is not: "1" FE0F 20E3 gives 3, "1" 20E3 gives
    // 2, and a bare "1" gives 0 and stays a digit.
    if ((c >= '0' && c <= '9') || c == '#' || c == '*') {
        int pos = at + 1;
        if (pos < text.size() && text.at(pos).unicode() == kEmojiVariationSelector)
            ++pos;
        if (pos < text.size() && text.at(pos).unicode() == kEmojiKeycap)
            return pos + 1 - at;
        return 0;
    }
    if (IsWidePictograph(c) || IsDefaultEmojiBmp(c))
        return units + TailLength(text, at + units);
    // The selector is only checked here and counted by TailLength, so 2764 FE0F gives 1 + 1 = 2,
    // while 2764 alone gives 0.
    if (IsTextDefaultPictograph(c) && at + units < text.size() &&
        text.at(at + units).unicode() == kEmojiVariationSelector)
        return units + TailLength(text, at + units);
    return 0;
}

QString Key(QStringView sequence)
{
    QStringList parts;
    for (const char32_t c : sequence.toUcs4())
        parts.append(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    return parts.join(QLatin1Char('_'));
}

QString ToRichText(const QString &text, int size, bool escape, QMap<int, int> *positions)
{
    QString result;
    result.reserve(text.size() + 16);
    int plainStart = 0;
    // Copies the run from `plainStart` up to `end`. `plainStart` must move past a sequence once
    // its tag is written, or the emoji would appear as text too.
    const auto flushPlain = [&](int end) {
        const QString plain = text.mid(plainStart, end - plainStart);
        result += escape ? plain.toHtmlEscaped() : plain;
    };
    for (int i = 0; i < text.size();) {
        const ushort u = text.at(i).unicode();
        // Cheap rejection: every sequence starts at a digit, '#', '*', a surrogate or a symbol.
        if (u < 0xA9 && !(u >= '0' && u <= '9') && u != '#' && u != '*') {
            ++i;
            continue;
        }
        const int length = SequenceLength(text, i);
        if (length == 0) {
            // One unit is enough even after a surrogate pair that is no emoji: the low half tried
            // next matches nothing.
            ++i;
            continue;
        }
        flushPlain(i);
        if (positions)
            positions->insert(i, length);
        const QString key = Key(QStringView(text).mid(i, length));
        const QString path = ks::gui::emoji::GetImagePath(key);
        // The "qrc" prefix turns a resource path of the form ":/..." into a URL. A sequence
        // without such a picture is left to the image provider named "emoji".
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

} // namespace QmlApp::EmojiText
