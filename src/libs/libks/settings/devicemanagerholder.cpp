/*
 * Creates the device manager on first request from a kept copy of the services, so Get() can make
 * a new one after Reset().
 */
#include "libks/settings/devicemanagerholder.h"

namespace ks::settings {

DeviceManagerHolder::DeviceManagerHolder(CDeviceManager::Services services)
    : m_services(std::move(services))
{
}

DeviceManagerHolder::~DeviceManagerHolder() = default;

CDeviceManager *DeviceManagerHolder::Get()
{
    if (!m_manager)
        m_manager = std::make_unique<CDeviceManager>(m_services);
    return m_manager.get();
}

void DeviceManagerHolder::Reset()
{
    m_manager.reset();
}

} // namespace ks::settings
