#pragma once

#include <string>

#include "KavroSIP/media.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// A codec of a device manager; its priority lives in the media world under its name.
class SimCodec final : public RefObject<ICodec>
{
public:
    SimCodec(std::string name, std::string description, int type);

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
    std::string m_name;
    std::string m_description;
    int m_type;
    bool m_flag = false;
};

} // namespace KavroSIP::Sim
