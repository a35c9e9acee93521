#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "real/link.h"
#include "real/outgoingmessage.h"
#include "real/presencenotifier.h"
#include "real/presencewatch.h"
#include "real/registration.h"

struct sip_msg;

namespace KavroSIP::Real {

class PresenceNotifier;
class RealAccount;
class RealCore;

using AccountLink = Link<RealAccount>;

/// The stack thread's side of an account: its registration with the registrar. Owned by
/// the core, so it goes when the core shuts down even while the account lives on.
class AccountEndpoint final : public StackPart
{
public:
    AccountEndpoint(RealCore &core, std::shared_ptr<AccountLink> link);

    /// first hop: "host[:port]" where requests go first, to follow network changes.
    void Register(const RegistrationTarget &target, const std::string &firstHop);
    void Unregister();
    /// An INVITE for the account (from the core's session socket).
    void Incoming(const struct sip_msg *msg);
    /// Sends a MESSAGE; its delivery status reaches the account with userData.
    void SendMessage(const OutgoingMessage::Request &request, void *userData);
    /// A MESSAGE for the account; answers it.
    void IncomingMessage(const struct sip_msg *msg);
    /// Follows whether target (as the application named it) is on a call; a second watch
    /// of the same target replaces the first.
    void Watch(const std::string &target, const PresenceWatch::Request &request);
    void Unwatch(const std::string &target);
    /// A SUBSCRIBE to the account's call state; answers it.
    void Watched(const struct sip_msg *msg);
    /// One of the account's calls began ringing, was answered or ended: its watchers hear of
    /// it.
    void CallActivity(uint64_t call, CallPhase phase);
    ~AccountEndpoint() override;

private:
    void OnRegistration(Registration::Event event, int code, const std::string &text);

    RealCore &m_core;
    std::string m_user; // whose INVITEs the core routes here
    std::shared_ptr<AccountLink> m_link;
    std::unique_ptr<Registration> m_registration;
    std::list<std::unique_ptr<OutgoingMessage>> m_messages;
    std::map<std::string, std::unique_ptr<PresenceWatch>> m_watches;
    std::unique_ptr<PresenceNotifier> m_notifier;
};

} // namespace KavroSIP::Real
