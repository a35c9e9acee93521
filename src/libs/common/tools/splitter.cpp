#include "common/tools/splitter.h"

#include <utility>

namespace tools::string::splitter {

namespace {

bool IsAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
    }
    return true;
}

// Length of the piece that starts at `from`: `want` units, one less when that would cut a
// surrogate pair, one more when the pair is all the piece could hold.
qsizetype PieceLength(const QString &text, qsizetype from, qsizetype want)
{
    qsizetype length = qMin(want, text.size() - from);
    const qsizetype end = from + length;
    if (end < text.size() && text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        length = length > 1 ? length - 1 : 2;
    return length;
}

// UTF-8 size of one character: a surrogate pair is four bytes, a lone surrogate is written
// as the three-byte replacement character.
int Utf8Size(QStringView character)
{
    if (character.size() == 2)
        return 4;
    const char16_t u = character.front().unicode();
    if (u < 0x80)
        return 1;
    if (u < 0x800)
        return 2;
    return 3;
}

} // namespace

QList<QString> Ucs2(const QString &text, qint32 size)
{
    QList<QString> parts;
    const qsizetype piece = qMax<qsizetype>(1, size / 2);
    QString ascii;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype length = PieceLength(text, from, piece);
        const QStringView current = QStringView(text).mid(from, length);
        from += length;
        if (!IsAscii(current)) {
            if (!ascii.isEmpty())
                parts.append(std::exchange(ascii, QString()));
            parts.append(current.toString());
            continue;
        }
        // Never let an ASCII part grow past the size, whatever the piece lengths were.
        if (!ascii.isEmpty() && ascii.size() + current.size() > size)
            parts.append(std::exchange(ascii, QString()));
        ascii += current;
    }
    if (!ascii.isEmpty())
        parts.append(ascii);
    return parts;
}

QList<QString> Utf8(const QString &text, qint32 size)
{
    QList<QString> parts;
    QString part;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype units =
            (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ? 2
            : 1;
        const QStringView character = QStringView(text).mid(i, units);
        i += units;
        const int characterBytes = Utf8Size(character);
        // The limit is checked on every character: three-byte characters would otherwise
        // overflow a part before it holds size/2 units.
        if (!part.isEmpty() && bytes + characterBytes > size) {
            parts.append(std::exchange(part, QString()));
            bytes = 0;
        }
        part += character;
        bytes += characterBytes;
        if (bytes >= size) {
            parts.append(std::exchange(part, QString()));
            bytes = 0;
        }
    }
    if (!part.isEmpty())
        parts.append(part);
    return parts;
}

} // namespace tools::string::splitter
