#pragma once

#include <memory>
#include <mutex>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// How the stack thread reaches an interface object that may be going away on another
/// thread: the object clears owner in its destructor, and the stack thread only calls it
/// while holding a reference it could still take.
template<class T>
struct Link
{
    std::mutex mutex;
    T *owner = nullptr;

    /// Calls f with the owner when it is still alive.
    template<class F>
    void With(F &&f)
    {
        T *alive = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (owner && owner->TryAddRefObject())
                alive = owner;
        }
        if (!alive)
            return;
        f(*alive);
        alive->ReleaseObject();
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        owner = nullptr;
    }
};

/// Whatever the stack thread keeps for an interface object; the core owns these and drops
/// them when the object goes or the core stops.
class KVSIP_API StackPart
{
public:
    virtual ~StackPart() = default;
};

} // namespace KavroSIP::Real
