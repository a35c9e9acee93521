#pragma once

#include <mutex>

#include "KavroSIP/codes.h"
#include "KavroSIP/smartreference.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

// The video devices accounts and calls are given: each held with a reference of its own,
// read and replaced under the world's lock.

/// The device in the slot with a reference for the caller, or null.
inline IReference *ReadDevice(const CSmartReference<IReference> &slot)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    CSmartReference<IReference> device = slot;
    return device.Detach();
}

/// Puts the device (null empties the slot) when the operation's check passed, whose
/// result it returns.
inline int WriteDevice(int checked, CSmartReference<IReference> &slot, IReference *device)
{
    if (checked == Result::Ok) {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        slot = CSmartReference<IReference>(device);
    }
    return checked;
}

} // namespace KavroSIP::Sim
