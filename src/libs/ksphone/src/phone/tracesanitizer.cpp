/*
 * Walks a trace line by line as a small state machine: a start line opens a message, the blank
 * line after its headers opens the body, and the body lasts until the next start line or the end
 * of the text. Body lines are only counted, and other lines pass through unless they carry
 * credentials. No state survives a call.
 */
#include "phone/tracesanitizer.h"

#include <QtCore/QStringList>

namespace ks::phone {

namespace {

bool IsCredentialHeader(QStringView line)
{
    static const QLatin1String names[] = { QLatin1String("authorization"),
        QLatin1String("proxy-authorization") };
    for (const QLatin1String name : names) {
        // The colon must follow the name, so "Authorization : x" matches and "Authorization-Info:
        // x" does not.
        if (line.size() > name.size() && line.startsWith(name, Qt::CaseInsensitive)) {
            const QStringView rest = line.mid(name.size()).trimmed();
            if (rest.startsWith(QLatin1Char(':')))
                return true;
        }
    }
    return false;
}

// A SIP message starts with a request line ("INVITE sip:... SIP/2.0") or a status line.
bool IsStartLine(QStringView line)
{
    return line.startsWith(QLatin1String("SIP/2.0 ")) || line.endsWith(QLatin1String(" SIP/2.0"));
}

} // namespace

QString TraceSanitizer::Sanitize(const QString &text)
{
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (result.endsWith(QLatin1Char('\n')))
        result.chop(1);

    // Most trace lines are one-line notes: leave them untouched without splitting.
    const bool multiLine = result.contains(QLatin1Char('\n'));
    // A single line without this fragment can hold neither credential header.
    if (!multiLine && !result.contains(QLatin1String("uthorization"), Qt::CaseInsensitive))
        return result;

    const QStringList lines = result.split(QLatin1Char('\n'));
    QStringList out;
    out.reserve(lines.size());
    bool inMessage = false;
    bool inBody = false;
    qsizetype bodyBytes = 0;
    // Runs at each start line and once after the loop; an empty body leaves no marker.
    auto closeBody = [&] {
        if (inBody && bodyBytes > 0)
            out.append(QStringLiteral("<body redacted, %1 bytes>").arg(bodyBytes));
        inBody = false;
        bodyBytes = 0;
    };
    for (const QString &line : lines) {
        // Tested before the body state, because only a start line ends a body.
        if (IsStartLine(line)) {
            closeBody();
            inMessage = true;
            out.append(line);
            continue;
        }
        if (inBody) {
            // The 1 stands for the line feed that split removed: "v=0" and "s=-" count 4 + 4 = 8
            // bytes.
            bodyBytes += line.toUtf8().size() + 1;
            continue;
        }
        if (inMessage && line.isEmpty()) {
            // The blank line ends the headers; what follows is the body.
            out.append(line);
            inBody = true;
            inMessage = false;
            continue;
        }
        if (IsCredentialHeader(line)) {
            // IsCredentialHeader has already found this colon, so the index is never -1.
            const int colon = line.indexOf(QLatin1Char(':'));
            out.append(line.left(colon + 1) + QStringLiteral(" <redacted>"));
            continue;
        }
        out.append(line);
    }
    closeBody();
    return out.join(QLatin1Char('\n'));
}

} // namespace ks::phone
