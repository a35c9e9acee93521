#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace tools::string::converter {

/// Lower-case hexadecimal form of the text's UTF-8 bytes.
KSCOMMON_EXPORT QString ToHex(const QString &text);
/// MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
KSCOMMON_EXPORT QString ToMD5(const QString &text);
/// MD5 of the bytes as 32 lower-case hexadecimal digits.
KSCOMMON_EXPORT QString ToMD5(const QByteArray &bytes);
/// A UTF-8 literal: the same digest either way; only settles the overload.
inline QString ToMD5(const char *text)
{
    return ToMD5(QByteArray(text));
}
/// "{" + hex of the UTF-8 bytes cut into groups of groupSize digits + "}"; the last group
/// absorbs a remainder shorter than a group.
KSCOMMON_EXPORT QString ToUuidForm(const QString &text, quint32 groupSize);

} // namespace tools::string::converter
