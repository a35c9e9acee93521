#pragma once

#include <cstdint>
#include <mutex>

#include "sim/world.h"

namespace KavroSIP::Sim {

/// A reference on the live object of an id, if it is of kind T.
template<class T>
class Held
{
public:
    explicit Held(uint64_t id)
    {
        World &world = World::Get();
        std::lock_guard<std::recursive_mutex> lock(world.Mutex());
        m_object = world.Find(id);
        m_typed = dynamic_cast<T *>(m_object);
    }
    ~Held()
    {
        if (m_object)
            m_object->ReleaseObject();
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    explicit operator bool() const { return m_typed != nullptr; }
    T *operator->() const { return m_typed; }
    T &operator*() const { return *m_typed; }

private:
    Object *m_object = nullptr;
    T *m_typed = nullptr;
};

} // namespace KavroSIP::Sim
