#pragma once

#include <memory>

#include "libks/libks_export.h"
#include "libks/settings/devicemanager.h"

namespace ks::settings {

/// Holds the one audio device manager of the client: made by its first user (the settings
/// manager once the phone has started, the media settings or the SIP settings applier) and
/// dropped by the settings manager when the phone core stops.
class LIBKS_EXPORT DeviceManagerHolder
{
public:
    explicit DeviceManagerHolder(CDeviceManager::Services services);
    ~DeviceManagerHolder();

    /// The manager, made now when there is none.
    CDeviceManager *Get();
    /// The manager, or null when there is none.
    CDeviceManager *Current() const { return m_manager.get(); }
    void Reset();

    const utils::CCoreAccessor &Core() const { return m_services.core; }

private:
    CDeviceManager::Services m_services;
    std::unique_ptr<CDeviceManager> m_manager;

    Q_DISABLE_COPY(DeviceManagerHolder)
};

} // namespace ks::settings
