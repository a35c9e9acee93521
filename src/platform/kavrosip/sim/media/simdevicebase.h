#pragma once

#include <string>

#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// What the audio and video device objects share: the device as it was when the object was
/// made, its place in the list and the role the object plays for it.
template<class Interface, class RoleType>
class SimDeviceBase : public RefObject<Interface>
{
public:
    const char *GetId() override { return m_info.id.c_str(); }
    const char *GetName() override { return m_info.name.c_str(); }
    int GetIndex() override { return m_index; }

    const Test::MediaDevice &Info() const { return m_info; }

protected:
    SimDeviceBase(const char *kind, const Test::MediaDevice &info, int index, RoleType role)
        : RefObject<Interface>(kind)
        , m_info(info)
        , m_index(index)
        , m_role(role)
    {
    }

    Test::MediaDevice m_info;
    const std::string &m_id = m_info.id;
    int m_index;
    RoleType m_role;
};

} // namespace KavroSIP::Sim
