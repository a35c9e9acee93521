/*
 * Presents one entry of the media state as a plain, capture or render object, chosen by its role.
 * QueryInterface moves between these roles through Facet, while defaults, connections and call
 * counts live in the shared media state under the world mutex. Objects of the same device
 * therefore see each other's changes. Operations that change the state look the entry up by id
 * each time and return InvalidState when it is not found.
 */
#include "sim/media/simvideodevice.h"

#include "KavroSIP/codes.h"
#include "sim/media/mediaworld.h"
#include "sim/media/simwindow.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

using Lock = std::lock_guard<std::recursive_mutex>;

SimVideoDevice::SimVideoDevice(const Test::MediaDevice &info, int index, Role role)
    : SimDeviceBase("VideoDevice", info, index, role)
{
}

// Returns null when the device lacks the requested side. An object that already has the role hands
// out itself; otherwise a new object with the same info and index is made. A plain object asked
// for capture gives a new capture object, which then answers the same question with itself.
IReference *SimVideoDevice::Facet(Role role)
{
    if (!(role == Role::Capture ? m_info.capture : m_info.render))
        return nullptr;
    if (role == m_role)
        return Give<IVideoCaptureDevice>();
    return static_cast<IVideoCaptureDevice *>(new SimVideoDevice(m_info, m_index, role));
}

IReference *SimVideoDevice::QueryInterface(const char *iid)
{
    // Hidden interfaces are refused first, so a script can hide even an interface this object
    // supports.
    if (World::Get().IsHidden(iid))
        return nullptr;
    if (SameIid(iid, Iid::Device) || SameIid(iid, Iid::VideoDevice) ||
        SameIid(iid, Iid::VideoDeviceItem))
        return Give<IVideoCaptureDevice>();
    if (SameIid(iid, Iid::VideoCaptureDevice))
        return Facet(Role::Capture);
    if (SameIid(iid, Iid::VideoRenderDevice))
        return Facet(Role::Render);
    return nullptr;
}

bool SimVideoDevice::IsDefault()
{
    Lock lock(World::Get().Mutex());
    const MediaState &media = Media();
    if (m_role == Role::Capture)
        return media.defaultCapture == m_id;
    if (m_role == Role::Render)
        return media.defaultRender == m_id;
    // A plain object stands for both sides, so being the default of either one is enough.
    return media.defaultCapture == m_id || media.defaultRender == m_id;
}

int SimVideoDevice::SetDefault()
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("setDefault"))
        return failure;
    DeviceEntry *entry = FindDevice(m_id);
    if (!entry)
        return Result::InvalidState;
    // The call is counted even if neither default changes below.
    ++entry->setDefaultCalls;
    // A plain object of a device with both sides becomes both defaults; a capture object changes
    // only the capture default.
    if (m_role != Role::Render && entry->info.capture)
        Media().defaultCapture = m_id;
    if (m_role != Role::Capture && entry->info.render)
        Media().defaultRender = m_id;
    return Result::Ok;
}

bool SimVideoDevice::QueryDeviceFlagA()
{
    Lock lock(World::Get().Mutex());
    return FindDevice(m_id) != nullptr;
}

bool SimVideoDevice::QueryDeviceFlagB()
{
    return m_role == Role::Capture;
}

IWindow *SimVideoDevice::GetWindow()
{
    if (m_role != Role::Capture)
        return nullptr;
    // Each call makes a new window, so two calls give windows with separate call counters.
    return new SimWindow(m_info.id, m_info.name);
}

int SimVideoDevice::ConnectRenderDevice(IReference *render, const RenderConnection *record)
{
    Lock lock(World::Get().Mutex());
    if (m_role != Role::Capture)
        return Result::NotSupported;
    if (!record || record->size != sizeof(RenderConnection))
        return Result::InvalidArgument;
    if (const int failure = MediaFailure("connect"))
        return failure;
    DeviceEntry *entry = FindDevice(m_id);
    if (!entry)
        return Result::InvalidState;
    ++entry->capture.connects;
    entry->capture.recordSize = record->size;
    // The cast is unchecked: render must be a reference made from IVideoCaptureDevice, as Facet
    // returns it. A null render is accepted and recorded as an empty id.
    auto *device =
        render ? static_cast<IDevice *>(static_cast<IVideoCaptureDevice *>(render)) : nullptr;
    entry->capture.renderId = device && device->GetId() ? device->GetId() : "";
    return Result::Ok;
}

int SimVideoDevice::DisconnectRenderDevice()
{
    Lock lock(World::Get().Mutex());
    if (m_role != Role::Capture)
        return Result::NotSupported;
    DeviceEntry *entry = FindDevice(m_id);
    if (!entry)
        return Result::InvalidState;
    // Counted even when no renderer was connected.
    ++entry->capture.disconnects;
    entry->capture.renderId.clear();
    return Result::Ok;
}

} // namespace KavroSIP::Sim
