#pragma once

#include <functional>
#include <string>

struct sipsub;

namespace KavroSIP::Real {

class RealCore;

/// Our subscription to another user's call state (SUBSCRIBE with Event "dialog"), on the
/// stack thread: each NOTIFY that says whether the user is on a call reaches Changed (1 on
/// a call, 0 not). Dropping it ends the subscription.
class PresenceWatch
{
public:
    struct Request
    {
        std::string uri; // "sip:user@domain"
        std::string fromAor, displayName, route, contactUser;
        std::string authUser, password;
    };
    using Changed = std::function<void(int state)>;

    PresenceWatch(RealCore &core, Request request, Changed changed);
    ~PresenceWatch();
    PresenceWatch(const PresenceWatch &) = delete;
    PresenceWatch &operator=(const PresenceWatch &) = delete;

    /// An errno value when the SUBSCRIBE could not go out.
    int Start();

    struct Hooks;

private:
    RealCore &m_core;
    Request m_request;
    Changed m_changed;
    struct sipsub *m_subscription = nullptr;
};

} // namespace KavroSIP::Real
