#pragma once

#include <string>

#include "KavroSIP/media.h"
#include "sim/object.h"

namespace KavroSIP::Sim {

/// One audio device as the stack hands it out. The enumerated object is the plain device;
/// its input and output interfaces are separate objects of the same device. Values live in
/// the media world under the device id; the name is the one seen when the object was made.
class SimAudioDevice final : public RefObject<IAudioDevice>
{
public:
    enum class Role { Plain, Input, Output };

    SimAudioDevice(std::string id, std::string name, int index, Role role);

    IReference *QueryInterface(const char *iid) override;

    const char *GetId() override;
    const char *GetName() override;
    int GetIndex() override;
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

    const std::string &DeviceId() const { return m_id; }
    const std::string &Name() const { return m_name; }

private:
    /// A facet of this device in another role, or null when the device lacks it.
    IReference *Facet(Role role);

    std::string m_id;
    std::string m_name;
    int m_index;
    Role m_role;
};

} // namespace KavroSIP::Sim
