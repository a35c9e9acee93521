#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct sip;
struct sip_auth;
struct sip_dialog;
struct sip_msg;
struct sip_request;
struct mbuf;
struct sa;
struct tmr;

namespace KavroSIP::Real {

class RealCore;

/// Where and as whom an account registers.
struct RegistrationTarget
{
    std::string registrarUri; // request URI, "sip:host:port[;transport=tcp]"
    std::string aor; // "sip:user@domain"
    std::string displayName;
    std::string contactUser;
    std::string route; // outbound proxy URI with ";lr", or empty
    std::string contactParams; // ";transport=tcp" or empty
    std::string authUser, password;
    uint32_t expires = 3600;
    uint32_t retrySeconds = 15; // after a transient failure
};

/// A REGISTER client on the stack thread: challenge answers, refresh before expiry,
/// retries after transient failures, and an un-REGISTER whose answer is reported.
/// Unlike re's own sipreg it tells transient from final failures.
class Registration
{
public:
    enum class Event {
        Registered,
        Refreshed, // a refresh went through; nothing changed
        Unregistered,
        RegisterError, // transient: retrying
        RegisterFailed, // final: unregistered
        UnRegisterError, // transient: retrying
        UnRegisterFailed // final: the binding is dropped on this side
    };
    using Listener = std::function<void(Event event, int code, const std::string &text)>;

    Registration(RealCore &core, Listener listener);
    ~Registration();
    Registration(const Registration &) = delete;
    Registration &operator=(const Registration &) = delete;

    /// Sends a fresh REGISTER for target; an errno value when it could not go out.
    int Register(const RegistrationTarget &target);
    /// Sends the REGISTER with expires 0; an errno value when it could not go out.
    int Unregister();
    /// Whether a binding is held (registered, or refreshing one).
    bool Bound() const { return m_bound; }
    /// Whether an un-REGISTER is under way.
    bool Unregistering() const { return m_unregistering; }
    /// Who hears of the outcome from now on; empty: nobody.
    void SetListener(Listener listener) { m_listener = std::move(listener); }
    bool HasListener() const { return static_cast<bool>(m_listener); }

private:
    struct Hooks; // re's callbacks

    int Send(bool fresh);
    void Handle(int err, const struct sip_msg *msg);
    void Success(const struct sip_msg *msg);
    void Failure(int code, const std::string &text, bool final);
    void StartTimer(uint64_t milliseconds);
    void Tell(Event event, int code, const std::string &text);
    int WriteContact(struct mbuf *mb, const struct sa *local, int transport);

    RealCore &m_core;
    struct sip *m_sip;
    Listener m_listener;
    RegistrationTarget m_target;
    struct sip_dialog *m_dialog = nullptr;
    struct sip_auth *m_auth = nullptr;
    struct sip_request *m_request = nullptr;
    struct tmr *m_timer = nullptr;
    std::string m_contact; // as last sent, to find our binding in the answer
    uint32_t m_expires = 0; // 0 while unregistering
    bool m_bound = false;
    bool m_unregistering = false;
    unsigned m_failures = 0;
};

} // namespace KavroSIP::Real
