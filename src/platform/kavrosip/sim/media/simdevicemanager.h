#pragma once

#include <mutex>
#include <vector>

#include "KavroSIP/media.h"
#include "KavroSIP/smartreference.h"
#include "KavroSIP/test.h"
#include "base/object.h"
#include "base/plugandplayhandlers.h"

namespace KavroSIP::Sim {

/// The device manager of one medium of an engine: the devices its last rescan saw, the
/// medium's codecs and the plug-and-play handlers. The audio manager also answers the
/// secondary devices.
class SimDeviceManager final : public RefObject<IDeviceManager, IAudioDeviceManager>
{
public:
    explicit SimDeviceManager(Test::Medium medium);
    ~SimDeviceManager() override;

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

    /// Calls every handler registered now (the caller holds no world lock).
    void NotifyHandlers();

private:
    void Scan();
    bool SameDevice(IReference *object, const Test::MediaDevice &info, int index);
    IReference *NewDevice(const Test::MediaDevice &info, int index);
    int SetSecondary(IReference *device, bool input);
    IReference *Secondary(bool input);

    Test::Medium m_medium;
    std::vector<CSmartReference<IReference>> m_devices;
    std::vector<CSmartReference<ICodec>> m_codecs;
    PlugAndPlayHandlers m_handlers;
};

} // namespace KavroSIP::Sim
