#include "real/realfactory.h"

#include "real/realcore.h"

namespace KavroSIP::Real {

RealFactory::RealFactory(IFactory *identity)
    : RefObject("Factory")
    , m_identity(identity)
{
}

RealFactory::~RealFactory()
{
    m_identity->Release();
}

IReference *RealFactory::QueryInterface(const char *iid)
{
    IReference *offered = m_identity->QueryInterface(iid);
    if (!offered)
        return nullptr;
    offered->Release();
    return Give<IFactory>();
}

int RealFactory::GetVersion(uint32_t *major, uint32_t *minor, uint32_t *build, uint32_t *revision)
{
    return m_identity->GetVersion(major, minor, build, revision);
}

ICore *RealFactory::CreateCore(CoreSettings *settings)
{
    return RealCore::Create(settings);
}

} // namespace KavroSIP::Real
