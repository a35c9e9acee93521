#include "ksgui/utils/textutils.h"

#include <QtCore/QStringList>

namespace common::utils {

namespace {

// The last white-space character among the first count characters, or -1. For a run of
// blanks this is the run's last one.
int LastSpace(const QString &text, int count)
{
    for (int i = qMin(count, int(text.size())) - 1; i >= 0; --i) {
        if (text.at(i).isSpace())
            return i;
    }
    return -1;
}

QString SplitLine(const QString &line, int maxLineLength)
{
    QString result;
    QString rest = line;
    while (rest.size() > maxLineLength) {
        const int space = LastSpace(rest, maxLineLength);
        const int breakIndex = space >= 0 ? space : maxLineLength;
        result += rest.left(breakIndex);

        int next = breakIndex;
        while (next < rest.size() && rest.at(next).isSpace())
            ++next;
        rest = rest.mid(next);
        if (rest.isEmpty())
            return result;
        result += QLatin1Char('\n');
    }
    return result + rest;
}

} // namespace

QString TextUtils::SplitText(const QString &text, int maxLineLength)
{
    // A limit of 0 would never consume anything.
    if (maxLineLength < 1)
        return text;

    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.size() > maxLineLength)
            line = SplitLine(line, maxLineLength);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace common::utils
