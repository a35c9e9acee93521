#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "KavroSIP/codes.h"

namespace KUA {

/// Reads a stack text operation through a fixed 512-byte buffer that starts empty; the
/// text ends at the first zero byte or the buffer's end.
template<class Read>
QString ReadStackText(Read read)
{
    char buffer[KavroSIP::TextBufferSize];
    buffer[0] = '\0';
    read(buffer, static_cast<uint32_t>(sizeof buffer));
    return QString::fromUtf8(buffer, static_cast<int>(qstrnlen(buffer, sizeof buffer)));
}

/// A zero-terminated UTF-8 text of the stack; null reads as empty.
inline QString FromStackText(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace KUA
