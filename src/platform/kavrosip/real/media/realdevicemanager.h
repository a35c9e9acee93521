#pragma once

#include <mutex>
#include <vector>

#include "KavroSIP/media.h"
#include "KavroSIP/smartreference.h"
#include "base/object.h"
#include "base/plugandplayhandlers.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// The audio device manager of the network back end: "Wave mapper" (the system's defaults)
/// followed by the system's inputs and outputs as its last rescan saw them, our codecs, and
/// the plug-and-play handlers, which hear of every change of the system's devices.
class KVSIP_API RealDeviceManager final : public RefObject<IDeviceManager, IAudioDeviceManager>
{
public:
    RealDeviceManager();
    ~RealDeviceManager() override;

    IReference *QueryInterface(const char *iid) override;

    int AddPlugAndPlayHandler(IPlugAndPlayHandler *handler) override;
    int RemovePlugAndPlayHandler(IPlugAndPlayHandler *handler) override;
    int GetDeviceCount() override;
    IReference *GetDevice(int index) override;
    int GetCodecCount() override;
    ICodec *GetCodec(int index) override;
    int Rescan() override;

    int SetSecondaryInputDevice(IReference *device) override;
    int SetSecondaryOutputDevice(IReference *device) override;
    IReference *GetSecondaryInputDevice() override;
    IReference *GetSecondaryOutputDevice() override;

    /// Calls the handlers of every manager alive (on the caller's thread, under no lock of
    /// ours but the handlers' own).
    static void NotifyAll();

private:
    void Scan();

    std::mutex m_mutex;
    std::vector<CSmartReference<IReference>> m_devices;
    std::vector<CSmartReference<ICodec>> m_codecs;
    PlugAndPlayHandlers m_handlers;
};

} // namespace KavroSIP::Real
