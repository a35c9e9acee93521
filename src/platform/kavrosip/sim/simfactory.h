#pragma once

#include "KavroSIP/factory.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// The entry point's factory: version and core creation. The network back end's factory
/// answers with its version and identity and creates other cores.
class SimFactory final : public RefObject<IFactory>
{
public:
    SimFactory();

    IReference *QueryInterface(const char *iid) override;
    int GetVersion(uint32_t *major, uint32_t *minor, uint32_t *build, uint32_t *revision) override;
    ICore *CreateCore(CoreSettings *settings) override;
};

} // namespace KavroSIP::Sim
