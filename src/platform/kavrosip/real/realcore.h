#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "KavroSIP/core.h"
#include "KavroSIP/coreconfig.h"
#include "base/object.h"
#include "real/link.h"
#include "real/media/voiceprocessing.h"
#include "real/presencenotifier.h"
#include "real/stackthread.h"

#include <KavroSIP/export.h>

struct dnsc;
struct sip;
struct sip_msg;
struct sipsess_sock;
struct sipevent_sock;
struct tls;
struct sip_lsnr;
struct sa;

namespace KavroSIP {
class IAudioIo;
struct CoreSettings;
} // namespace KavroSIP

namespace KavroSIP::Real {

class AccountEndpoint;
class Farewells;
class StackPart;

/// A running stack instance over the network: one stack thread with its SIP transports,
/// the network settings and the trace output. Accounts hold a reference on it.
class KVSIP_API RealCore final : public RefObject<ICore, INetworkSettings, ITelephoneEvents>
{
public:
    /// Binds the SIP port range; a refusal leaves its reason in settings->errorCode.
    static ICore *Create(CoreSettings *settings);
    ~RealCore() override;

    IReference *QueryInterface(const char *iid) override;

    int Shutdown() override;
    int SetLogLevel(uint32_t level) override;
    IAccount *CreateAccount(const AccountRecord *record) override;
    IReference *GetMediaEngine() override;

    int SetUserAgent(const char *userAgent) override;
    int SetRtpPortRange(uint16_t first, uint16_t count) override;
    int GetRtpPortRange(uint16_t *first, uint16_t *count) override;
    int SetStunServer(const char *server) override;
    int SetOption(uint8_t on) override;
    uint8_t GetOption() override;
    int SetSecondOption(uint8_t on) override;
    uint8_t GetSecondOption() override;

    int Enable(uint8_t on) override;
    uint8_t IsEnabled() override;

    bool Running();
    /// Hands work to the stack thread; false once the core is shut down.
    bool Post(StackThread::Job job);
    /// A trace line for the logger when the log level lets it through (any thread).
    void Trace(int level, const std::string &text);
    /// The payload type offered for telephone events; 0 when they are switched off.
    uint8_t EventPayloadType();
    /// How calls treat the microphone: the media engine's switches as they stand (all off
    /// before anybody asked for the engine).
    VoiceSettings Voice();
    /// The core's transport number: 0 UDP, 1 TCP, 2 TLS.
    uint32_t Transport() const { return m_config.transport; }

    // Stack thread only.
    struct sip *Sip() const { return m_sip; }
    struct sipsess_sock *Sessions() const { return m_sessions; }
    /// Subscriptions and notifications: the progress reports of transfers.
    struct sipevent_sock *Events() const { return m_events; }
    /// The address the SIP transports and media are bound to.
    const struct sa &LocalAddress() const { return *m_boundAddress; }
    IAudioIo &Audio() { return *m_audio; }
    /// Sends INVITEs for user to endpoint; a null endpoint removes the route when it still
    /// leads to previous.
    void RouteUser(const std::string &user, AccountEndpoint *endpoint, AccountEndpoint *previous);
    /// A call of user's account began ringing, was answered or ended: those watching it hear
    /// of it.
    void CallActivity(const std::string &user, uint64_t call, CallPhase phase);
    /// Whether uri sends over TLS ("sips:" or ";transport=tls").
    static bool OverTls(const std::string &uri);
    /// Our Contact URI for user on a message leaving from local over transport (re's
    /// sip_transp); over TLS it names our TLS listener when we serve TLS, so that peers can
    /// open connections to it.
    std::string ContactUri(const std::string &user, const struct sa &local, int transport) const;
    /// What re is given as the contact user of a dialog: the user (re adds the address the
    /// message leaves from), or over TLS with a listener of ours, the whole URI naming it.
    std::string ContactFor(const std::string &user, bool overTls) const;
    /// The server the next TLS connections must prove to be (a name or an address).
    void ExpectServer(const std::string &host);
    /// Moves the transports to the local address that reaches destination, when the
    /// route there changed (a network change); an errno value when no port could be bound.
    int FollowRouteTo(const struct sa &destination);
    /// The stack side of an interface object, made on first use.
    template<class T>
    T &Part(uint64_t object, const std::function<T *()> &make)
    {
        auto &slot = m_parts[object];
        if (!slot)
            slot.reset(make());
        return static_cast<T &>(*slot);
    }
    /// The stack side of an object if it has one, else null.
    template<class T>
    T *FindPart(uint64_t object)
    {
        auto found = m_parts.find(object);
        return found == m_parts.end() ? nullptr : static_cast<T *>(found->second.get());
    }
    void DropPart(uint64_t object) { m_parts.erase(object); }
    /// Registrations finishing their un-REGISTER after their account went.
    Farewells &Leaving() { return *m_farewells; }
    /// Puts part in the place of the object's current part and hands that one back.
    std::unique_ptr<StackPart> SwapPart(uint64_t object, std::unique_ptr<StackPart> part)
    {
        std::unique_ptr<StackPart> &slot = m_parts[object];
        slot.swap(part);
        return part;
    }
    /// The first part for which test answers true, else null.
    template<class T>
    T *FindPartIf(const std::function<bool(T &)> &test)
    {
        for (auto &entry : m_parts) {
            auto *part = dynamic_cast<T *>(entry.second.get());
            if (part && test(*part))
                return part;
        }
        return nullptr;
    }

private:
    /// Our TLS listener's address into where; false when we serve no TLS.
    bool TlsListener(struct sa *where) const;
    static std::string FormatContact(
        const std::string &user, const struct sa &where, int transport);
    explicit RealCore(const CoreConfig &config, ICore::ILogger *logger);
    int StartStack();
    void StopStack();
    /// Lets the accounts' un-REGISTERs finish before the stack stops (bounded wait).
    void SayFarewells();
    int BindTransports(const struct sa &address);
    /// TLS that verifies servers against the system's and the extra authorities.
    int MakeTls();
    int Check();
    void Invited(const struct sip_msg *msg);
    /// A SUBSCRIBE outside a dialog: for one of our users' call state, or refused.
    void Subscribed(const struct sip_msg *msg);
    /// Requests outside dialogs that no other listener takes: MESSAGE.
    bool Requested(const struct sip_msg *msg);
    AccountEndpoint *EndpointFor(const struct sip_msg *msg);
    struct Hooks;

    const CoreConfig m_config;
    StackThread m_thread;

    mutable std::mutex m_mutex;
    bool m_running = false;
    uint32_t m_logLevel = 0;
    std::string m_userAgent;
    std::string m_stunServer;
    uint16_t m_rtpPort = 0;
    uint16_t m_rtpPortCount = 0;
    uint8_t m_option = 0;
    uint8_t m_secondOption = 0;
    bool m_telephoneEvents = true;
    IReference *m_engine = nullptr;

    std::recursive_mutex m_loggerMutex; // held while the logger runs
    ICore::ILogger *m_logger = nullptr;

    // Stack thread only.
    struct dnsc *m_dnsc = nullptr;
    struct sip *m_sip = nullptr;
    struct sipsess_sock *m_sessions = nullptr;
    struct sipevent_sock *m_events = nullptr;
    struct tls *m_tls = nullptr;
    bool m_servesTls = false; // the TLS context holds our certificate
    std::string m_expectedServer;
    struct sip_lsnr *m_listener = nullptr;
    std::unique_ptr<struct sa> m_boundAddress;
    std::unique_ptr<IAudioIo> m_audio;
    std::map<std::string, AccountEndpoint *> m_users;
    std::map<uint64_t, std::unique_ptr<StackPart>> m_parts;
    std::unique_ptr<Farewells> m_farewells;
};

} // namespace KavroSIP::Real
