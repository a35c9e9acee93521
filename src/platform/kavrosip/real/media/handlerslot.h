#pragma once

#include <memory>
#include <mutex>

namespace KavroSIP::Real {

/// The stack's notice handler of a media object, kept apart from the object: the notice
/// comes on the stack thread and must never reach a handler the object has let go of.
template<class Handler>
class HandlerSlot
{
public:
    void Set(Handler *handler)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_handler = handler;
    }
    /// Calls f with the handler while it is set; the object waits for a call under way.
    template<class F>
    static void Notify(const std::weak_ptr<HandlerSlot> &slot, F &&f)
    {
        if (const auto held = slot.lock()) {
            std::lock_guard<std::mutex> lock(held->m_mutex);
            if (held->m_handler)
                f(*held->m_handler);
        }
    }

private:
    std::mutex m_mutex; // held while the handler runs
    Handler *m_handler = nullptr;
};

} // namespace KavroSIP::Real
