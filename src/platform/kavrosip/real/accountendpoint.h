#pragma once

#include <list>
#include <memory>
#include <string>

#include "real/link.h"
#include "real/outgoingmessage.h"
#include "real/registration.h"

struct sip_msg;

namespace KavroSIP::Real {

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
    ~AccountEndpoint() override;

private:
    void OnRegistration(Registration::Event event, int code, const std::string &text);

    RealCore &m_core;
    std::string m_user; // whose INVITEs the core routes here
    std::shared_ptr<AccountLink> m_link;
    std::unique_ptr<Registration> m_registration;
    std::list<std::unique_ptr<OutgoingMessage>> m_messages;
};

} // namespace KavroSIP::Real
