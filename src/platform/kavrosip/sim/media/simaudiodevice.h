#pragma once

#include "KavroSIP/media.h"
#include "KavroSIP/test.h"
#include "sim/media/simdevicebase.h"

namespace KavroSIP::Sim {

enum class AudioDeviceRole { Plain, Input, Output };

/// One audio device as the stack hands it out. The enumerated object is the plain device;
/// its input and output interfaces are separate objects of the same device. Values live in
/// the media world under the device id; its name and kinds are the ones seen when the object was
/// made.
class SimAudioDevice final : public SimDeviceBase<IAudioDevice, AudioDeviceRole>
{
public:
    using Role = AudioDeviceRole;

    SimAudioDevice(const Test::MediaDevice &info, int index, Role role);

    IReference *QueryInterface(const char *iid) override;

    bool IsDefault() override;
    int SetDefault() override;
    bool QueryDeviceFlagA() override;
    bool QueryDeviceFlagB() override;
    double GetVolume() override;
    void SetVolume(double volume) override;
    int GetLevel() override;
    int QueryAudioValue() override;
    bool QueryAudioFlagA() override;
    bool IsSecondaryDefault() override;
    int SetSecondaryDefault() override;
    void SetInputValue(double value) override;
    double GetInputValueA() override;
    bool QueryInputFlag() override;
    bool QueryAudioFlagB() override;
    double GetInputValueB() override;

private:
    /// A facet of this device in another role, or null when the device lacks it.
    IReference *Facet(Role role);
};

} // namespace KavroSIP::Sim
