#pragma once

#include <cstdint>

#include "KavroSIP/export.h"

namespace KavroSIP {

/// Base of every stack object and callback. Its three operations come first in
/// every interface; identifiers are braced GUID texts, compared without regard to case.
class KVSIP_API IReference
{
public:
    /// Adds a reference; answers the new count (callback objects answer 0).
    virtual uint32_t AddRef() = 0;
    /// Drops a reference; the object goes away at 0.
    virtual uint32_t Release() = 0;
    /// Another interface of the same object with a reference added, or null.
    virtual IReference *QueryInterface(const char *iid) = 0;

protected:
    ~IReference() = default;
};

/// Whether two identifiers name the same interface.
KVSIP_API bool SameIid(const char *a, const char *b);

/// Queries an interface that declares its identifier as IID; null for a null object.
template<class T>
T *Query(IReference *object)
{
    return object ? static_cast<T *>(object->QueryInterface(T::IID)) : nullptr;
}

} // namespace KavroSIP
