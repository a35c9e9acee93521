#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/idevice.h"

namespace KUA {

/// A device of the stack: holds one reference on the device interface it was given, on
/// which every device wrapper's operations end.
class KUA_EXPORT CDevice : public IDevice
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the device interface (may be null).
    explicit CDevice(KavroSIP::IReference *device);
    ~CDevice() override;

    QString GetId() override;
    QString GetName() override;
    int GetIndex() override;
    bool IsDefault() override;
    int SetDefault() override;
    bool QueryDeviceFlagA() override;
    bool IsWaveMapper() override;
    IDevicePtr Clone() override;
    bool QueryDeviceFlagB() override;

    KavroSIP::IDevice *StackDevice() const { return m_device; }
    /// Another interface of the held device, referenced for the caller, or null.
    KavroSIP::IReference *QueryStack(const char *iid) const;

private:
    KavroSIP::IDevice *m_device;
};

/// Builds a wrapper of class T over the held device's plain device interface, as the
/// wrappers' Clone does.
template<class T, class Source>
IDevicePtr CloneDevice(const Source &source)
{
    KavroSIP::IReference *plain = source.QueryStack(KavroSIP::Iid::Device);
    if (!plain)
        return {};
    IDevicePtr clone(new T(plain));
    plain->Release();
    return clone;
}

} // namespace KUA
