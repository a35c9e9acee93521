#include "real/accountendpoint.h"

#include <cerrno>
#include <cstring>

#include <re.h>

#include "real/farewells.h"
#include "real/presencenotifier.h"
#include "real/realaccount.h"
#include "real/realcore.h"
#include "real/sipreading.h"

namespace KavroSIP::Real {

namespace {

/// "host:port" or "host" as a numeric address; false for a name.
bool NumericAddress(const std::string &hostPort, struct sa *address)
{
    if (sa_decode(address, hostPort.c_str(), hostPort.size()) == 0)
        return true;
    return sa_set_str(address, hostPort.c_str(), 5060) == 0;
}

/// The host of "host:port", "[v6]:port" or a bare host.
std::string HostPart(const std::string &hostPort)
{
    if (!hostPort.empty() && hostPort.front() == '[') {
        const size_t close = hostPort.find(']');
        return close == std::string::npos ? hostPort : hostPort.substr(1, close - 1);
    }
    const size_t colon = hostPort.find(':');
    if (colon != std::string::npos && hostPort.find(':', colon + 1) == std::string::npos)
        return hostPort.substr(0, colon);
    return hostPort;
}

} // namespace

AccountEndpoint::AccountEndpoint(RealCore &core, std::shared_ptr<AccountLink> link)
    : m_core(core)
    , m_link(std::move(link))
    , m_registration(std::make_unique<Registration>(
          core, [this](Registration::Event event, int code, const std::string &text) {
              OnRegistration(event, code, text);
          }))
{
}

AccountEndpoint::~AccountEndpoint()
{
    m_watches.clear();
    m_notifier.reset();
    if (!m_user.empty())
        m_core.RouteUser(m_user, nullptr, this);
    m_registration->SetListener({});
    m_core.Leaving().Take(std::move(m_registration));
}

void AccountEndpoint::Incoming(const struct sip_msg *msg)
{
    bool taken = false;
    m_link->With([&](RealAccount &account) {
        account.Incoming(msg);
        taken = true;
    });
    if (!taken)
        (void)sip_treply(nullptr, m_core.Sip(), msg, 480, "Temporarily Unavailable");
}

void AccountEndpoint::SendMessage(const OutgoingMessage::Request &request, void *userData)
{
    // Messages answered earlier go now; one cannot go inside its own answer.
    m_messages.remove_if([](const auto &message) { return message->Finished(); });
    const std::string uri = request.given.empty() ? request.uri : request.given;
    auto report = [this, userData, uri](int code, const std::string &reason) {
        m_link->With(
            [&](RealAccount &account) { account.MessageStatus(userData, uri, code, reason); });
    };
    m_messages.push_back(std::make_unique<OutgoingMessage>(m_core.Sip(), request, report));
    const int err = m_messages.back()->Send();
    if (err) {
        m_messages.pop_back();
        report(500, strerror(err));
    }
}

void AccountEndpoint::IncomingMessage(const struct sip_msg *msg)
{
    // The sender's address as written ("sip:2002@host"), as the simulated stack gives it.
    const std::string from(msg->from.auri.p, msg->from.auri.l);
    const std::string text(
        reinterpret_cast<const char *>(mbuf_buf(msg->mb)), mbuf_get_left(msg->mb));
    (void)sip_reply(m_core.Sip(), msg, 200, "OK");
    m_link->With([&](RealAccount &account) { account.MessageReceived(from, text); });
}

void AccountEndpoint::Watch(const std::string &target, const PresenceWatch::Request &request)
{
    auto watch = std::make_unique<PresenceWatch>(m_core, request, [this, target](int state) {
        m_link->With([&](RealAccount &account) { account.PresenceUpdated(target, state); });
    });
    m_watches.erase(target); // its un-SUBSCRIBE goes before the new SUBSCRIBE
    if (watch->Start() == 0)
        m_watches[target] = std::move(watch);
}

void AccountEndpoint::Unwatch(const std::string &target)
{
    m_watches.erase(target);
}

void AccountEndpoint::Watched(const struct sip_msg *msg)
{
    if (!m_notifier)
        m_notifier = std::make_unique<PresenceNotifier>(m_core, m_user);
    m_notifier->Take(msg);
}

void AccountEndpoint::CallActivity(uint64_t call, CallPhase phase)
{
    if (!m_notifier)
        m_notifier = std::make_unique<PresenceNotifier>(m_core, m_user);
    m_notifier->CallActivity(call, phase);
}

void AccountEndpoint::Register(const RegistrationTarget &target, const std::string &firstHop)
{
    if (m_user != target.contactUser) {
        if (!m_user.empty())
            m_core.RouteUser(m_user, nullptr, this);
        m_user = target.contactUser;
        m_core.RouteUser(m_user, this, nullptr);
    }
    // A failed move leaves the old transports; the REGISTER then fails or passes on its own
    // and the registration's retries take over.
    m_core.ExpectServer(HostPart(firstHop));
    struct sa hop;
    if (NumericAddress(firstHop, &hop))
        (void)m_core.FollowRouteTo(hop);
    const int err = m_registration->Register(target);
    if (err)
        OnRegistration(Registration::Event::RegisterFailed, 400, strerror(err));
}

void AccountEndpoint::Unregister()
{
    const int err = m_registration->Unregister();
    if (err)
        OnRegistration(Registration::Event::UnRegisterFailed, 400, strerror(err));
}

void AccountEndpoint::OnRegistration(Registration::Event event, int code, const std::string &text)
{
    m_link->With([&](RealAccount &account) { account.OnRegistration(event, code, text); });
}

} // namespace KavroSIP::Real
