/*
 * Assembles the process id from chunks of any size and decodes it as big-endian, QDataStream's
 * default order.
 */
#include "ksdiagnost/adapters/pidframe.h"

#include <QtCore/QtEndian>

#include "ksdiagnost/adapters/channelpath.h"

namespace ks::diagnost::adapters {

bool PidFrame::Feed(const QByteArray &chunk)
{
    if (m_complete)
        return true;
    // Takes only the bytes still wanted, so the buffer never outgrows the frame.
    m_bytes.append(chunk.left(kPidFrameSize - m_bytes.size()));
    if (m_bytes.size() < kPidFrameSize)
        return false;
    m_pid = qFromBigEndian<qint64>(m_bytes.constData());
    m_complete = true;
    return true;
}

} // namespace ks::diagnost::adapters
