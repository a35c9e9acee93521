#include "useragent/media/cdevice.h"

#include "KavroSIP/codes.h"

namespace KUA {

namespace {
const QString BadDevice = QStringLiteral("Bad device interface!");
}

CDevice::CDevice(KavroSIP::IReference *device)
    : m_device(static_cast<KavroSIP::IDevice *>(device))
{
    if (m_device)
        m_device->AddRef();
}

CDevice::~CDevice()
{
    if (m_device)
        m_device->Release();
}

KavroSIP::IReference *CDevice::QueryStack(const char *iid) const
{
    return m_device ? m_device->QueryInterface(iid) : nullptr;
}

QString CDevice::GetId()
{
    if (!m_device)
        return BadDevice;
    const char *text = m_device->GetId();
    return text ? QString::fromLocal8Bit(text) : QString();
}

QString CDevice::GetName()
{
    if (!m_device)
        return BadDevice;
    const char *text = m_device->GetName();
    return text ? QString::fromLocal8Bit(text) : QString();
}

int CDevice::GetIndex()
{
    return m_device ? m_device->GetIndex() : -1;
}

bool CDevice::IsDefault()
{
    return m_device && m_device->IsDefault();
}

int CDevice::SetDefault()
{
    return m_device ? m_device->SetDefault() : KavroSIP::Result::NoMediaObject;
}

bool CDevice::QueryDeviceFlagA()
{
    return m_device ? m_device->QueryDeviceFlagA() : true;
}

bool CDevice::IsWaveMapper()
{
    return false;
}

IDevicePtr CDevice::Clone()
{
    return CloneDevice<CDevice>(*this);
}

bool CDevice::QueryDeviceFlagB()
{
    return m_device && m_device->QueryDeviceFlagB();
}

} // namespace KUA
