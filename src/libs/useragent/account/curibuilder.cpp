/*
 * Builds a bracketed SIP URI from whatever the user typed or pasted. Build strips the brackets,
 * rejects forbidden characters, splits the text into scheme, user and host, and then joins them
 * again with the user part escaped by EncodeUser and the host checked by IsValidHost. An empty
 * result is the sole sign of refusal.
 */
#include "useragent/account/curibuilder.h"

#include <cstring>

namespace KUA {

namespace {

bool IsControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Unreserved and user-unreserved characters of a SIP user part, "?" left out on purpose.
bool IsUserChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also finds the terminating zero of its list, so a zero byte would pass as a user
    // character without the second test.
    return std::strchr("-_.!~*'()&=+$,;/", c) != nullptr && c != '\0';
}

} // namespace

QString CUriBuilder::EncodeUser(const QString &user)
{
    const QByteArray bytes = user.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (IsUserChar(c)) {
            out.append(c);
        } else if (c == '%' && i + 2 < bytes.size() && IsHex(bytes.at(i + 1)) &&
            IsHex(bytes.at(i + 2))) {
            // An existing escape is copied whole, so it is not escaped twice: "a%20b c" becomes
            // "a%20b%20c", while the lone sign in "50%" becomes "50%25".
            out.append(bytes.mid(i, 3)); // already escaped
            i += 2;
        } else {
            out.append('%');
            // The cast keeps bytes above 0x7f positive, and the padding gives two digits: byte
            // 0x09 becomes "%09", and "é", two bytes in UTF-8, becomes "%C3%A9".
            out.append(QByteArray::number(static_cast<unsigned char>(c), 16)
                           .toUpper()
                           .rightJustified(2, '0'));
        }
    }
    return QString::fromLatin1(out);
}

bool CUriBuilder::IsValidHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
            (u >= '0' && u <= '9') || u == '.' || u == '-' || u == '_' || u == ':' || u == '[' ||
            u == ']' || u == ';' || u == '=';
        if (!plain)
            return false;
    }
    return true;
}

QString CUriBuilder::Build(const QString &number, const QString &domain)
{
    QString s = number.trimmed();
    if (s.startsWith(QLatin1Char('<')))
        s.remove(0, 1);
    if (s.endsWith(QLatin1Char('>')))
        s.chop(1);
    for (const QChar c : s) {
        if (IsControl(c) || c == QLatin1Char('?'))
            return QString();
    }

    QString scheme = QStringLiteral("sip:");
    QString address;
    QString host;
    if (s.startsWith(QLatin1String("sip:"), Qt::CaseInsensitive)) {
        scheme = s.left(4); // keeps the caller's spelling of the scheme
        address = s.mid(4);
    } else if (s.startsWith(QLatin1String("skype:"), Qt::CaseInsensitive)) {
        address = s.remove(QLatin1String("skype:"), Qt::CaseInsensitive);
        // A host set here skips the split at "@" below, so the rest of the target is taken as the
        // user.
        host = QStringLiteral("skype");
    } else {
        address = s;
    }

    QString user = address;
    if (host.isEmpty()) {
        const int at = address.lastIndexOf(QLatin1Char('@'));
        if (at >= 0) {
            user = address.left(at);
            host = address.mid(at + 1);
        } else {
            host = domain;
        }
    }
    user = user.trimmed();
    host = host.trimmed();
    if (user.isEmpty() || !IsValidHost(host))
        return QString();
    return QLatin1Char('<') + scheme + EncodeUser(user) + QLatin1Char('@') + host +
        QLatin1Char('>');
}

} // namespace KUA
