#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string>

struct sip_msg;
struct sipnot;

namespace KavroSIP::Real {

class RealCore;

/// The subscriptions others hold to our account's call state (SUBSCRIBE with Event
/// "dialog"), on the stack thread: each is told at once, then whenever the account goes on
/// or off a call, as a dialog-info document (one confirmed dialog while on a call, none
/// otherwise).
class PresenceNotifier
{
public:
    PresenceNotifier(RealCore &core, std::string contactUser);
    ~PresenceNotifier();
    PresenceNotifier(const PresenceNotifier &) = delete;
    PresenceNotifier &operator=(const PresenceNotifier &) = delete;

    /// A SUBSCRIBE for the account; answers it.
    void Take(const struct sip_msg *msg);
    /// One of the account's calls began (live) or ended.
    void CallActivity(uint64_t call, bool live);

    struct Hooks;

private:
    struct Watcher
    {
        PresenceNotifier *owner = nullptr;
        struct sipnot *notifier = nullptr;
        bool closed = false;
    };
    void Notify(Watcher &watcher);
    void DropClosed();

    RealCore &m_core;
    const std::string m_contactUser;
    std::string m_entity; // the account's AOR, as the subscriber named it
    std::list<std::unique_ptr<Watcher>> m_watchers;
    std::set<uint64_t> m_calls;
    uint32_t m_version = 0;
};

} // namespace KavroSIP::Real
