#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/idevice.h"

namespace KUA {

/// Passes the device operations of a wrapper to its member of the next kind down, so
/// every operation ends on the one stack pointer. Clone stays with the wrapper.
template<class Interface, class Member>
class DeviceDelegate : public Interface
{
public:
    explicit DeviceDelegate(KavroSIP::IReference *device)
        : m_member(device)
    {
    }

    QString GetId() override { return m_member.GetId(); }
    QString GetName() override { return m_member.GetName(); }
    int GetIndex() override { return m_member.GetIndex(); }
    bool IsDefault() override { return m_member.IsDefault(); }
    int SetDefault() override { return m_member.SetDefault(); }
    bool QueryDeviceFlagA() override { return m_member.QueryDeviceFlagA(); }
    bool IsWaveMapper() override { return m_member.IsWaveMapper(); }
    bool QueryDeviceFlagB() override { return m_member.QueryDeviceFlagB(); }

    KavroSIP::IDevice *StackDevice() const { return m_member.StackDevice(); }
    KavroSIP::IReference *QueryStack(const char *iid) const { return m_member.QueryStack(iid); }

protected:
    Member m_member;
};

} // namespace KUA
