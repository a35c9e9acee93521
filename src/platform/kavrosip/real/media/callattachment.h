#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "real/media/calltaps.h"

namespace KavroSIP::Real {

/// The one tap or sound a media object of a call keeps on it at a time; any thread.
template<class T>
class CallAttachment
{
public:
    explicit CallAttachment(uint64_t call)
        : m_call(call)
    {
    }
    ~CallAttachment() { Take(); }
    CallAttachment(const CallAttachment &) = delete;
    CallAttachment &operator=(const CallAttachment &) = delete;

    std::shared_ptr<T> Get() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_item;
    }
    /// Puts item on the call in place of the one before, which is taken off.
    void Set(std::shared_ptr<T> item)
    {
        Take();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_item = item;
        }
        CallTaps::Attach(m_call, std::move(item));
    }
    /// Takes the item off the call and answers it (null when there was none).
    std::shared_ptr<T> Take()
    {
        std::shared_ptr<T> item;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            item.swap(m_item);
        }
        if (item)
            CallTaps::Detach(m_call, item.get());
        return item;
    }

private:
    const uint64_t m_call;
    mutable std::mutex m_mutex;
    std::shared_ptr<T> m_item;
};

} // namespace KavroSIP::Real
