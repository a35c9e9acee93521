#pragma once

#include <QtCore/QByteArray>

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost::adapters {

/// Collects the bytes of a crash-channel connection until the process id is whole; what
/// follows it is ignored.
class KSDIAGNOST_EXPORT PidFrame
{
public:
    /// True once the whole value has arrived (with this chunk or before).
    bool Feed(const QByteArray &chunk);
    bool IsComplete() const { return m_complete; }
    /// The process id; 0 until complete.
    qint64 Pid() const { return m_pid; }
    /// Bytes received so far, at most the frame's size.
    int Received() const { return int(m_bytes.size()); }

private:
    QByteArray m_bytes;
    qint64 m_pid = 0;
    bool m_complete = false;
};

} // namespace ks::diagnost::adapters
