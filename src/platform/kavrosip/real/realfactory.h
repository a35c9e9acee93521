#pragma once

#include "KavroSIP/factory.h"
#include "base/object.h"

namespace KavroSIP::Real {

/// The factory of the network back end: cores that speak SIP over the network. Its version
/// and the interfaces it offers are those of the factory it is given (the simulation's,
/// which the test controller can change), so both back ends answer alike.
class RealFactory final : public RefObject<IFactory>
{
public:
    /// Takes over the caller's reference to identity.
    explicit RealFactory(IFactory *identity);
    ~RealFactory() override;

    IReference *QueryInterface(const char *iid) override;
    int GetVersion(uint32_t *major, uint32_t *minor, uint32_t *build, uint32_t *revision) override;
    ICore *CreateCore(CoreSettings *settings) override;

private:
    IFactory *m_identity;
};

} // namespace KavroSIP::Real
