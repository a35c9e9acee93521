#pragma once

#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common {

/// A four-part version number (major.minor.build.release), parsed leniently from
/// text and compared part by part as unsigned numbers.
class KSCOMMON_EXPORT Version
{
public:
    Version() = default;
    Version(unsigned int major, unsigned int minor, unsigned int build, unsigned int release);
    Version(const QString &text);
    Version(const char *text);
    Version(const Version &other) = default;
    Version &operator=(const Version &other) = default;

    /// Splits the text at "-", ",", "_" and "."; the first four pieces set the parts in
    /// order, a piece that is not an unsigned decimal number gives 0. Always succeeds.
    bool parse(const QString &text);

    unsigned int Major() const { return m_major; }
    unsigned int Minor() const { return m_minor; }
    unsigned int Build() const { return m_build; }
    unsigned int Release() const { return m_release; }

    bool IsNull() const { return !m_major && !m_minor && !m_build && !m_release; }
    explicit operator bool() const { return !IsNull(); }

    /// "major.minor.build.release", all four parts always written.
    QString ToString() const;

    bool equal(const Version &other) const;
    bool less(const Version &other) const;
    bool greater(const Version &other) const;

    bool operator==(const Version &other) const { return equal(other); }
    bool operator!=(const Version &other) const { return !equal(other); }
    bool operator<(const Version &other) const { return less(other); }
    bool operator<=(const Version &other) const { return !greater(other); }
    bool operator>(const Version &other) const { return greater(other); }
    bool operator>=(const Version &other) const { return !less(other); }

private:
    unsigned int m_major = 0;
    unsigned int m_minor = 0;
    unsigned int m_build = 0;
    unsigned int m_release = 0;
};

} // namespace common
