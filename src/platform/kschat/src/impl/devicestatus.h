/*
 * Holds a status number with its time, both replaced through Apply; until then they are -1 and an
 * invalid date.
 */
#pragma once

#include "kschat/idevicestatus.h"

namespace ks::chat::impl {

class DeviceStatus final : public IDeviceStatus
{
    Q_OBJECT

public:
    bool Apply(int status, const QDateTime &timestamp);

    int GetStatus() const override { return m_status; }
    QDateTime GetTimestamp() const override { return m_timestamp; }

private:
    int m_status = -1;
    QDateTime m_timestamp;
};

} // namespace ks::chat::impl
