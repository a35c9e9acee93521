#pragma once

#include <atomic>

#include "KavroSIP/media.h"
#include "base/object.h"
#include "real/media/codecs.h"

namespace KavroSIP::Real {

/// One of our audio codecs as the device manager lists it: its priority is the one every
/// network call offers by (Codecs).
class RealCodec final : public RefObject<ICodec>
{
public:
    explicit RealCodec(const CodecInfo &info);

    IReference *QueryInterface(const char *iid) override;
    const char *GetName() override;
    const char *GetDescription() override;
    int GetType() override;
    int GetValue() override;
    int SetPriority(int priority) override;
    bool QueryFlag() override;
    void SetFlag(bool on) override;
    void CallA() override;
    int CallB(int value) override;

private:
    const CodecInfo &m_info;
    std::atomic<bool> m_flag { false };
};

} // namespace KavroSIP::Real
