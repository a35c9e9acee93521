#pragma once

#include "KavroSIP/mediaseam.h"

namespace KavroSIP::Sim {

/// The simulated media side the stack uses unless another provider is installed.
class SimMediaProvider final : public IMediaProvider
{
public:
    static SimMediaProvider &Instance();

    IReference *CreateEngine(ICore *core, const CoreConfig &config) override;
    IReference *QueryCallInterface(ICall *call, const char *iid) override;
    IReference *GetCallVideoWindow(ICall *call) override;
};

} // namespace KavroSIP::Sim
