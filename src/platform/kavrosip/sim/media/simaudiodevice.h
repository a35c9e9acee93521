#pragma once

#include <string>

#include "KavroSIP/media.h"
#include "KavroSIP/test.h"
#include "sim/object.h"

namespace KavroSIP::Sim {

/// One audio device as the stack hands it out. The enumerated object is the plain device;
/// its input and output interfaces are separate objects of the same device. Values live in
/// the media world under the device id; its name and kinds are the ones seen when the object was
/// made.
class SimAudioDevice final : public RefObject<IAudioDevice>
{
public:
    enum class Role { Plain, Input, Output };

    SimAudioDevice(const Test::MediaDevice &info, int index, Role role);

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

    const Test::MediaDevice &Info() const { return m_info; }

private:
    /// A facet of this device in another role, or null when the device lacks it.
    IReference *Facet(Role role);

    Test::MediaDevice m_info; // as the device was when the object was made
    const std::string &m_id = m_info.id;
    int m_index;
    Role m_role;
};

} // namespace KavroSIP::Sim
