#pragma once

#include <QtCore/QJsonObject>

class QIODevice;

namespace ks::browserhost {

/// Reads the browser's one native-messaging frame: a 4-byte length in native byte
/// order followed by that many bytes of UTF-8 JSON.
class FrameReader
{
public:
    static constexpr quint32 MaxBodySize = 1048576;

    /// Reads one frame from an open device and leaves anything behind it unread.
    /// Returns ExitCode::Started on success, else ReadFailed or NotAnObject.
    static int Read(QIODevice &input, QJsonObject &message);

    /// Read() over the process's standard input.
    static int ReadStandardInput(QJsonObject &message);
};

} // namespace ks::browserhost
