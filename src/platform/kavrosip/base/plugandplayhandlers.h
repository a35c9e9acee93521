#pragma once

#include <mutex>
#include <vector>

#include "KavroSIP/media.h"

#include <KavroSIP/export.h>

namespace KavroSIP {

/// The plug-and-play handlers of one device manager. The list's lock is held while handlers
/// run, so a handler being removed waits for its call to end; a handler may add or remove
/// handlers from its call.
class KVSIP_API PlugAndPlayHandlers
{
public:
    using Handler = IDeviceManager::IPlugAndPlayHandler;

    /// False for a null handler.
    bool Add(Handler *handler)
    {
        if (!handler)
            return false;
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        m_handlers.push_back(handler);
        return true;
    }

    /// False when it was not added.
    bool Remove(Handler *handler)
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            if (*it == handler) {
                m_handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    /// Calls every handler added now, on the caller's thread.
    void Notify()
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        const std::vector<Handler *> handlers = m_handlers;
        for (Handler *handler : handlers) {
            // A handler may go while an earlier one runs on this thread.
            if (Contains(handler))
                handler->OnDeviceListChanged();
        }
    }

private:
    bool Contains(Handler *handler) const
    {
        for (Handler *added : m_handlers) {
            if (added == handler)
                return true;
        }
        return false;
    }

    std::recursive_mutex m_mutex;
    std::vector<Handler *> m_handlers;
};

} // namespace KavroSIP
