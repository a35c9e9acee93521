/*
 * Parses version text into four unsigned parts, writes them back as text and orders them. The text
 * constructors use the same lenient parser as direct callers, and the comparisons rest on one
 * field order, major first.
 */
#include "common/version/version.h"

#include <QtCore/QRegularExpression>

#include <tuple>

namespace common {

Version::Version(unsigned int major, unsigned int minor, unsigned int build, unsigned int release)
    : m_major(major)
    , m_minor(minor)
    , m_build(build)
    , m_release(release)
{
}

Version::Version(const QString &text)
{
    parse(text);
}

Version::Version(const char *text)
{
    parse(QString::fromUtf8(text));
}

bool Version::parse(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[-,_.]"));
    const QStringList pieces = text.split(separators, Qt::KeepEmptyParts);
    unsigned int *const parts[] = { &m_major, &m_minor, &m_build, &m_release };
    // Clearing first drops the values of an earlier parse, so "2.5" ends as 2.5.0.0.
    for (unsigned int *part : parts)
        *part = 0;
    for (int i = 0; i < 4 && i < pieces.size(); ++i) {
        // toUInt answers 0 for anything that is not a number in range.
        *parts[i] = pieces.at(i).toUInt(nullptr, 10);
    }
    return true;
}

QString Version::ToString() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(m_major).arg(m_minor).arg(m_build).arg(m_release);
}

bool Version::equal(const Version &other) const
{
    return std::tie(m_major, m_minor, m_build, m_release) ==
        std::tie(other.m_major, other.m_minor, other.m_build, other.m_release);
}

bool Version::less(const Version &other) const
{
    return std::tie(m_major, m_minor, m_build, m_release) <
        std::tie(other.m_major, other.m_minor, other.m_build, other.m_release);
}

bool Version::greater(const Version &other) const
{
    return other.less(*this);
}

} // namespace common
