#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include <KavroSIP/export.h>

struct sip_msg;
struct sipnot;

namespace KavroSIP::Real {

class RealCore;

/// Where one of the account's calls is, as those watching the account hear of it: a call
/// that still rings (either way) is no conversation yet.
enum class CallPhase { Ended, Ringing, Talking };

/// The subscriptions others hold to our account's call state (SUBSCRIBE with Event
/// "dialog"), on the stack thread: each is told at once, then whenever the account goes on
/// or off a call or a call is answered, as a dialog-info document (one confirmed dialog while
/// a call is answered, one early dialog while calls only ring, none otherwise).
class KVSIP_API PresenceNotifier
{
public:
    PresenceNotifier(RealCore &core, std::string contactUser);
    ~PresenceNotifier();
    PresenceNotifier(const PresenceNotifier &) = delete;
    PresenceNotifier &operator=(const PresenceNotifier &) = delete;

    /// A SUBSCRIBE for the account; answers it.
    void Take(const struct sip_msg *msg);
    /// One of the account's calls began ringing, was answered or ended.
    void CallActivity(uint64_t call, CallPhase phase);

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
    std::map<uint64_t, CallPhase> m_calls; // the live ones
    /// The dialog state the watchers were last told: "", "early" or "confirmed".
    const char *Told() const;
    uint32_t m_version = 0;
};

} // namespace KavroSIP::Real
