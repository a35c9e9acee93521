/*
 * Creates cores that speak SIP over the network. Version and interface queries go to the identity
 * factory when one was given, and are answered here otherwise.
 */
#include "real/realfactory.h"

#include "KavroSIP/codes.h"
#include "KavroSIP/ids.h"
#include "real/realcore.h"

namespace KavroSIP::Real {

RealFactory::RealFactory(IFactory *identity)
    : RefObject("Factory")
    , m_identity(identity)
{
}

RealFactory::~RealFactory()
{
    if (m_identity)
        m_identity->Release();
}

IReference *RealFactory::QueryInterface(const char *iid)
{
    if (!m_identity)
        return SameIid(iid, Iid::Factory) ? Give<IFactory>() : nullptr;
    IReference *offered = m_identity->QueryInterface(iid);
    if (!offered)
        return nullptr;
    // The identity's answer decides just whether the interface is offered. Its reference goes back
    // and the caller gets this object, so CreateCore still leads to RealCore.
    offered->Release();
    return Give<IFactory>();
}

int RealFactory::GetVersion(uint32_t *major, uint32_t *minor, uint32_t *build, uint32_t *revision)
{
    if (m_identity)
        return m_identity->GetVersion(major, minor, build, revision);
    if (!major || !minor || !build || !revision)
        return Result::InvalidArgument;
    *major = 3;
    *minor = 12;
    *build = 4;
    *revision = 1;
    return Result::Ok;
}

ICore *RealFactory::CreateCore(CoreSettings *settings)
{
    return RealCore::Create(settings);
}

} // namespace KavroSIP::Real
