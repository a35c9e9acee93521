#pragma once

#include "KavroSIP/factory.h"
#include "base/object.h"

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// The factory of the network back end: cores that speak SIP over the network. Its version
/// and the interfaces it offers are its own, or those of the factory it is given (a test's
/// stack, whose controller can change them), so that both answer alike.
class KVSIP_API RealFactory final : public RefObject<IFactory>
{
public:
    /// Takes over the caller's reference to identity, which may be null.
    explicit RealFactory(IFactory *identity);
    ~RealFactory() override;

    IReference *QueryInterface(const char *iid) override;
    int GetVersion(uint32_t *major, uint32_t *minor, uint32_t *build, uint32_t *revision) override;
    ICore *CreateCore(CoreSettings *settings) override;

private:
    IFactory *m_identity;
};

} // namespace KavroSIP::Real
