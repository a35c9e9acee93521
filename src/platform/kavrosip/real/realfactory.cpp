#include "real/realfactory.h"

#include "real/realcore.h"

namespace KavroSIP::Real {

ICore *RealFactory::CreateCore(CoreSettings *settings)
{
    return RealCore::Create(settings);
}

} // namespace KavroSIP::Real
