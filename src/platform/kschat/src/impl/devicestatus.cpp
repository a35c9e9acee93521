/*
 * Stores a new status and timestamp together and signals only when at least one of them differs.
 */
#include "impl/devicestatus.h"

namespace ks::chat::impl {

bool DeviceStatus::Apply(int status, const QDateTime &timestamp)
{
    if (status == m_status && timestamp == m_timestamp)
        return false;
    m_status = status;
    m_timestamp = timestamp;
    emit changed();
    return true;
}

} // namespace ks::chat::impl
