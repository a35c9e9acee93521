#pragma once

#include <atomic>
#include <string>

#include "KavroSIP/media.h"
#include "base/object.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// A sound device as the audio device manager lists it: one of the system's, or the
/// pseudo-device "Wave mapper" (id "") that stands for the system's defaults.
struct KVSIP_API SoundEndpoint
{
    std::string id;
    std::string name;
    bool input = false;
    bool output = false;

    bool operator==(const SoundEndpoint &other) const
    {
        return id == other.id && name == other.name && input == other.input &&
            output == other.output;
    }
};

/// A sound device of the network back end. The enumerated object is the plain device; its
/// input and output interfaces are objects of the same device in that role. Being the
/// default (and the secondary default) and the volume are the user's choice
/// (SoundSelection), which the running sound devices follow.
class KVSIP_API RealAudioDevice final : public RefObject<IAudioDevice>
{
public:
    enum class Role { Plain, Input, Output };

    static constexpr const char *MapperName = "Wave mapper";
    static constexpr const char *MapperId = "default";

    RealAudioDevice(SoundEndpoint endpoint, int index, Role role);

    const SoundEndpoint &Endpoint() const { return m_endpoint; }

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

private:
    IReference *Facet(Role role);
    bool Serves(Role role) const;

    const SoundEndpoint m_endpoint;
    const int m_index;
    const Role m_role;
    std::atomic<double> m_inputValue { 0.0 };
};

} // namespace KavroSIP::Real
