#include "real/realcore.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <re.h>

#include "KavroSIP/backend.h"
#include "KavroSIP/codes.h"
#include "KavroSIP/mediaseam.h"
#include "KavroSIP/records.h"
#include "KavroSIP/smartreference.h"
#include "base/text.h"
#include "real/accountendpoint.h"
#include "real/audio/audiochoice.h"
#include "real/callsession.h"
#include "real/farewells.h"
#include "real/realaccount.h"
#include "real/sipreading.h"
#include "real/tlsidentity.h"

// re exports the OpenSSL context of its TLS object without declaring it in its headers.
extern "C" SSL_CTX *tls_openssl_context(const struct tls *tls);

namespace KavroSIP::Real {

namespace {

/// The local address the system would send from to reach destination (no packet is sent).
bool SourceToward(const struct sa &destination, struct sa *source)
{
    const int fd = ::socket(sa_af(&destination), SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    sa_init(source, sa_af(&destination));
    bool found = ::connect(fd, &destination.u.sa, destination.len) == 0 &&
        ::getsockname(fd, &source->u.sa, &source->len) == 0;
    ::close(fd);
    if (found)
        sa_set_port(source, 0);
    return found;
}

/// Where the core binds before any account has a registrar: the default route's address,
/// else loopback.
struct sa DefaultAddress()
{
    struct sa address;
    if (net_default_source_addr_get(AF_INET, &address) != 0 || !sa_isset(&address, SA_ADDR))
        sa_set_str(&address, "127.0.0.1", 0);
    return address;
}

RealCore *CoreOf(const SSL *ssl)
{
    return static_cast<RealCore *>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
}

/// OpenSSL's verdict on a peer's certificate, with the host checks that only bind a server
/// we reached out to: a peer connecting to us proves its chain, not a name we expected.
int VerifyPeer(int ok, X509_STORE_CTX *store)
{
    if (ok)
        return 1;
    const auto *ssl = static_cast<const SSL *>(
        X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    const int error = X509_STORE_CTX_get_error(store);
    if (ssl && SSL_is_server(ssl) &&
        (error == X509_V_ERR_HOSTNAME_MISMATCH || error == X509_V_ERR_IP_ADDRESS_MISMATCH))
        return 1;
    if (RealCore *core = ssl ? CoreOf(ssl) : nullptr)
        core->Trace(2,
            std::string(ssl && SSL_is_server(ssl) ? "TLS peer" : "TLS server") +
                " refused: " + X509_verify_cert_error_string(error));
    return 0;
}

/// Trusts the system's authorities. Where they lie in a hashed folder, OpenSSL reads one
/// when a chain asks for it; the default also reads the whole bundle file into memory at once
/// (some 140 certificates, about 2 MB parsed) for a core that may never meet a server chain.
/// A folder named by the environment, or none with hashed entries, keeps the default.
bool TrustSystemAuthorities(SSL_CTX *context)
{
    const char *folder = X509_get_default_cert_dir();
    bool hashed = false;
    if (!std::getenv(X509_get_default_cert_file_env()) &&
        !std::getenv(X509_get_default_cert_dir_env()) && folder) {
        std::error_code error;
        for (std::filesystem::directory_iterator entry(folder, error), end;
             !error && entry != end && !hashed; entry.increment(error)) {
            const std::string name = entry->path().filename().string();
            hashed = name.size() == 10 && name.compare(8, 2, ".0") == 0 &&
                std::all_of(name.begin(), name.begin() + 8,
                    [](unsigned char c) { return std::isxdigit(c) != 0; });
        }
    }
    if (hashed)
        return SSL_CTX_load_verify_dir(context, folder) == 1;
    return SSL_CTX_set_default_verify_paths(context) == 1;
}

/// A peer's TLS handshake with a core that has no certificate ends at once.
int RefuseWithoutIdentity(SSL *ssl, int *alert, void *)
{
    if (SSL_CTX_get0_certificate(SSL_get_SSL_CTX(ssl)))
        return SSL_CLIENT_HELLO_SUCCESS;
    if (RealCore *core = CoreOf(ssl))
        core->Trace(3, "TLS connection refused: no certificate is set");
    *alert = SSL_AD_HANDSHAKE_FAILURE;
    return SSL_CLIENT_HELLO_ERROR;
}

} // namespace

struct RealCore::Hooks
{
    // The first line of every SIP message, for the trace; bodies may carry private text.
    static void SipTrace(bool tx, enum sip_transp tp, const struct sa *src, const struct sa *dst,
        const uint8_t *packet, size_t length, void *arg)
    {
        const auto *end = static_cast<const uint8_t *>(std::memchr(packet, '\r', length));
        const std::string line(
            reinterpret_cast<const char *>(packet), end ? size_t(end - packet) : length);
        char where[128];
        re_snprintf(where, sizeof where, "%s %s %J", sip_transp_name(tp), tx ? "to" : "from",
            tx ? dst : src);
        static_cast<RealCore *>(arg)->Trace(5, std::string(where) + ": " + line);
    }

    static void Invite(const struct sip_msg *msg, void *arg)
    {
        static_cast<RealCore *>(arg)->Invited(msg);
    }

    static bool Request(const struct sip_msg *msg, void *arg)
    {
        return static_cast<RealCore *>(arg)->Requested(msg);
    }

    static bool Subscribe(const struct sip_msg *msg, void *arg)
    {
        static_cast<RealCore *>(arg)->Subscribed(msg);
        return true;
    }
};

ICore *RealCore::Create(CoreSettings *settings)
{
    if (!settings)
        return nullptr;
    const CoreConfig config = DecodeCoreSettings(*settings);
    if (settings->size != sizeof(CoreSettings)) {
        settings->errorCode = Result::InvalidArgument;
        return nullptr;
    }
    auto *core = new RealCore(config, settings->logger);
    const int error = core->StartStack();
    if (error) {
        settings->errorCode = error == EADDRINUSE ? Result::PortInUse : Result::Failed;
        core->ReleaseObject();
        return nullptr;
    }
    // A notice, not an error: level 1 reaches the client's log as one.
    core->Trace(3,
        "core started on SIP port " + std::to_string(config.sipPort) + " (" +
            std::to_string(config.sipPortCount) + " more)");
    return static_cast<ICore *>(core);
}

RealCore::RealCore(const CoreConfig &config, ICore::ILogger *logger)
    : RefObject("Core")
    , m_config(config)
    , m_logLevel(config.logLevel)
    , m_userAgent(config.userAgent)
    , m_stunServer(config.stunServer)
    , m_rtpPort(config.rtpPort)
    , m_rtpPortCount(config.rtpPortCount)
    , m_option(config.networkOption)
    , m_secondOption(config.secondNetworkOptionOff ? 0 : 1)
    , m_telephoneEvents(!config.telephoneEventsOff)
    , m_logger(logger)
    , m_farewells(std::make_unique<Farewells>())
{
}

RealCore::~RealCore()
{
    if (Running())
        Shutdown();
}

int RealCore::StartStack()
{
    const int error = m_thread.Start([this] {
        struct sa servers[4];
        uint32_t count = 4;
        char domain[64] = "";
        if (dns_srv_get(domain, sizeof domain, servers, &count) != 0 || count == 0) {
            sa_set_str(&servers[0], "127.0.0.1", 53);
            count = 1;
        }
        int err = dnsc_alloc(&m_dnsc, nullptr, servers, count);
        if (!err) {
            const std::string agent = m_userAgent.empty() ? "KavroSIP" : m_userAgent;
            err = sip_alloc(&m_sip, m_dnsc, 32, 32, 32, agent.c_str(), nullptr, this);
        }
        if (!err && MakeTls() != 0)
            Trace(1, "TLS is not available");
        else if (!err && !m_servesTls && m_config.transport == 2)
            Trace(2, "no TLS certificate is set: peers cannot open TLS connections to us");
        if (!err)
            err = BindTransports(DefaultAddress());
        if (!err) {
            sip_set_trace_handler(m_sip, &Hooks::SipTrace);
        }
        if (!err)
            err = sipsess_listen(&m_sessions, m_sip, 32, &Hooks::Invite, this);
        if (!err)
            err = sipevent_listen(&m_events, m_sip, 32, 32, &Hooks::Subscribe, this);
        if (!err)
            err = sip_listen(&m_listener, m_sip, true, &Hooks::Request, this);
        if (!err)
            m_audio = MakeAudioDevice();
        if (err)
            StopStack();
        return err;
    });
    if (error == 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = true;
    }
    return error;
}

void RealCore::StopStack()
{
    // The parts go first: they cancel their requests before the transports close.
    m_parts.clear();
    m_farewells->Clear();
    if (m_sessions)
        sipsess_close_all(m_sessions);
    m_sessions = static_cast<struct sipsess_sock *>(mem_deref(m_sessions));
    m_events = static_cast<struct sipevent_sock *>(mem_deref(m_events));
    m_listener = static_cast<struct sip_lsnr *>(mem_deref(m_listener));
    m_audio.reset(); // completes a recording file
    if (m_sip)
        sip_close(m_sip, true);
    m_sip = static_cast<struct sip *>(mem_deref(m_sip));
    m_dnsc = static_cast<struct dnsc *>(mem_deref(m_dnsc));
    m_tls = static_cast<struct tls *>(mem_deref(m_tls));
}

int RealCore::MakeTls()
{
    int err = tls_alloc(&m_tls, TLS_METHOD_SSLV23, nullptr, nullptr);
    if (err)
        return err;
    auto *context = tls_openssl_context(m_tls);
    if (!context || !TrustSystemAuthorities(context)) {
        m_tls = static_cast<struct tls *>(mem_deref(m_tls));
        return EINVAL;
    }
    const std::string extra = ExtraCaCertificates();
    if (!extra.empty()) {
        X509_STORE *store = SSL_CTX_get_cert_store(context);
        BIO *bio = BIO_new_mem_buf(extra.data(), static_cast<int>(extra.size()));
        while (
            X509 *certificate = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr) {
            X509_STORE_add_cert(store, certificate);
            X509_free(certificate);
        }
        ERR_clear_error(); // the end of the text reads as an error
        BIO_free(bio);
    }
    // The one context serves both ends: the connections we open and those peers open to
    // our TLS listener, which answers only with a certificate of ours.
    m_servesTls = ApplyTlsIdentity(context);
    SSL_CTX_set_app_data(context, this);
    SSL_CTX_set_client_hello_cb(context, &RefuseWithoutIdentity, nullptr);
    // re's own check lets every certificate pass; OpenSSL's refuses what does not chain up
    // to a trusted authority or does not name the server we meant to reach. A peer that
    // connects to us need not present one, but one it presents must chain up too.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, &VerifyPeer);
    X509_VERIFY_PARAM_set_hostflags(
        SSL_CTX_get0_param(context), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return 0;
}

void RealCore::ExpectServer(const std::string &host)
{
    if (!m_tls || host == m_expectedServer)
        return;
    m_expectedServer = host;
    X509_VERIFY_PARAM *param = SSL_CTX_get0_param(tls_openssl_context(m_tls));
    // An address is checked against the certificate's addresses, a name against its names.
    if (X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1) {
        X509_VERIFY_PARAM_set1_host(param, nullptr, 0);
    } else {
        X509_VERIFY_PARAM_set1_ip(param, nullptr, 0);
        X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    }
}

int RealCore::BindTransports(const struct sa &address)
{
    // The port range is the first port plus count more. Port 0 lets the system choose the
    // UDP port, and TCP then wants the same number, which another process may hold: each
    // try takes a fresh pair, and a busy machine may need many (each miss is logged by re).
    const uint32_t first = m_config.sipPort;
    const uint32_t attempts =
        first == 0 ? 128 : std::min<uint32_t>(m_config.sipPortCount, 65535 - first) + 1;
    int err = EADDRINUSE;
    for (uint32_t attempt = 0; attempt < attempts; ++attempt) {
        sip_transp_flush(m_sip);
        struct sa local = address;
        sa_set_port(&local, static_cast<uint16_t>(first == 0 ? 0 : first + attempt));
        err = sip_transp_add(m_sip, SIP_TRANSP_UDP, &local);
        if (err)
            continue;
        // TCP on the same port number, so one Contact port serves both.
        struct sa bound;
        sip_transp_laddr(m_sip, &bound, SIP_TRANSP_UDP, nullptr);
        err = sip_transp_add(m_sip, SIP_TRANSP_TCP, &bound);
        // TLS on a port of the system's choosing; our Contacts name it when we serve TLS.
        if (!err && m_tls) {
            struct sa secure = address;
            sa_set_port(&secure, 0);
            if (sip_transp_add(m_sip, SIP_TRANSP_TLS, &secure, m_tls) != 0)
                Trace(1, "no TLS transport");
        }
        if (!err) {
            m_boundAddress = std::make_unique<struct sa>(address);
            return 0;
        }
    }
    sip_transp_flush(m_sip);
    return err == EADDRINUSE || err == EACCES ? EADDRINUSE : err;
}

int RealCore::FollowRouteTo(const struct sa &destination)
{
    struct sa source;
    if (!SourceToward(destination, &source))
        return 0; // no route now: keep what we have, the request will report the failure
    if (m_boundAddress && sa_cmp(m_boundAddress.get(), &source, SA_ADDR))
        return 0;
    Trace(3, "SIP transports move to a new local address");
    const int err = BindTransports(source);
    if (err && m_boundAddress)
        BindTransports(*m_boundAddress); // stay reachable where we were
    return err;
}

bool RealCore::OverTls(const std::string &uri)
{
    std::string lower(uri);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.rfind("sips:", 0) == 0 || lower.find(";transport=tls") != std::string::npos;
}

bool RealCore::TlsListener(struct sa *where) const
{
    return m_servesTls && sip_transp_laddr(m_sip, where, SIP_TRANSP_TLS, nullptr) == 0;
}

std::string RealCore::ContactUri(const std::string &user, const struct sa &local, int tp) const
{
    const auto transport = static_cast<enum sip_transp>(tp);
    // A TLS connection's own port takes no new connections: a peer reaches us at the
    // listener, which exists only with a certificate (else the registrar's connection it is).
    struct sa listener;
    const bool atListener = transport == SIP_TRANSP_TLS && TlsListener(&listener);
    return FormatContact(user, atListener ? listener : local, transport);
}

std::string RealCore::ContactFor(const std::string &user, bool overTls) const
{
    // re writes the address the message leaves from, unless we name our TLS listener.
    struct sa listener;
    if (!overTls || !TlsListener(&listener))
        return user;
    return FormatContact(user, listener, SIP_TRANSP_TLS);
}

std::string RealCore::FormatContact(const std::string &user, const struct sa &where, int tp)
{
    char uri[256];
    if (re_snprintf(uri, sizeof uri, "sip:%s@%J%s", user.c_str(), &where,
            sip_transp_param(static_cast<enum sip_transp>(tp))) < 0)
        return std::string();
    return uri;
}

void RealCore::RouteUser(
    const std::string &user, AccountEndpoint *endpoint, AccountEndpoint *previous)
{
    if (endpoint) {
        m_users[user] = endpoint;
        return;
    }
    auto found = m_users.find(user);
    if (found != m_users.end() && found->second == previous)
        m_users.erase(found);
}

void RealCore::CallActivity(const std::string &user, uint64_t call, CallPhase phase)
{
    auto found = m_users.find(user);
    if (found != m_users.end())
        found->second->CallActivity(call, phase);
}

void RealCore::Subscribed(const struct sip_msg *msg)
{
    if (AccountEndpoint *endpoint = EndpointFor(msg))
        endpoint->Watched(msg);
    else
        (void)sip_treply(nullptr, m_sip, msg, 404, "Not Found");
}

AccountEndpoint *RealCore::EndpointFor(const struct sip_msg *msg)
{
    const std::string user(msg->uri.user.p ? msg->uri.user.p : "", msg->uri.user.l);
    auto found = m_users.find(user);
    return found == m_users.end() ? nullptr : found->second;
}

void RealCore::Invited(const struct sip_msg *msg)
{
    // A dialog needs these; without them the INVITE gets its final answer here.
    if (const char *defect = SipReading::InviteDefect(msg)) {
        Trace(2, std::string("INVITE refused: ") + defect);
        (void)sip_treply(nullptr, m_sip, msg, 400, defect);
        return;
    }
    // An attended transfer: the INVITE takes the place of one of our calls' dialogs.
    if (const struct sip_hdr *replaces = sip_msg_hdr(msg, SIP_HDR_REPLACES)) {
        SipReading::DialogIds ids;
        CallSession *session = nullptr;
        if (SipReading::ReadReplaces(std::string(replaces->val.p, replaces->val.l), &ids))
            session = FindPartIf<CallSession>(
                [&ids](CallSession &candidate) { return candidate.Matches(ids); });
        if (!session)
            (void)sip_treply(nullptr, m_sip, msg, 481, "Call/Transaction Does Not Exist");
        else
            (void)session->TakeReplacement(msg); // answers a refusal itself
        return;
    }
    if (AccountEndpoint *endpoint = EndpointFor(msg))
        endpoint->Incoming(msg);
    else
        (void)sip_treply(nullptr, m_sip, msg, 404, "Not Found");
}

bool RealCore::Requested(const struct sip_msg *msg)
{
    if (pl_strcmp(&msg->met, "OPTIONS") == 0) {
        // What we take, for a peer that asks before it calls (or pings us).
        (void)sip_treplyf(nullptr, nullptr, m_sip, msg, false, 200, "OK",
            "Allow: INVITE, ACK, CANCEL, BYE, OPTIONS, INFO, REFER, NOTIFY, SUBSCRIBE, MESSAGE\r\n"
            "Accept: application/sdp\r\n"
            "Content-Length: 0\r\n"
            "\r\n");
        return true;
    }
    if (pl_strcmp(&msg->met, "MESSAGE") != 0)
        return false;
    if (AccountEndpoint *endpoint = EndpointFor(msg))
        endpoint->IncomingMessage(msg);
    else
        (void)sip_reply(m_sip, msg, 404, "Not Found");
    return true;
}

IReference *RealCore::QueryInterface(const char *iid)
{
    if (SameIid(iid, Iid::NetworkSettings))
        return Give<INetworkSettings>();
    if (SameIid(iid, Iid::TelephoneEvents))
        return Give<ITelephoneEvents>();
    return nullptr;
}

int RealCore::Shutdown()
{
    IReference *engine = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running)
            return Result::NotRunning;
        m_running = false;
        engine = m_engine;
        m_engine = nullptr;
    }
    SayFarewells();
    m_thread.Stop([this] { StopStack(); });
    {
        std::lock_guard<std::recursive_mutex> lock(m_loggerMutex);
        m_logger = nullptr;
    }
    if (engine)
        engine->Release();
    return Result::Ok;
}

void RealCore::SayFarewells()
{
    // Waiting on the stack thread for itself would never end; it then just stops.
    if (m_thread.OnThread())
        return;
    // Accounts go first and un-register; the transports stay until the registrar answered,
    // or for a short while when it does not.
    constexpr uint64_t FarewellWaitMs = 2000;
    auto said = std::make_shared<std::promise<void>>();
    std::future<void> done = said->get_future();
    const bool posted = m_thread.Post([this, said] {
        m_parts.clear();
        m_farewells->WhenDone(FarewellWaitMs, [said] { said->set_value(); });
    });
    if (posted)
        done.wait();
}

uint8_t RealCore::EventPayloadType()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_telephoneEvents)
        return 0;
    // The engine's switch once the settings reached it, else the configuration's; dynamic
    // payload types only, 101 being what most user agents use.
    uint8_t configured = m_config.dtmfPayloadType;
    if (const auto settings = QueryRef<IMediaSettings2>(m_engine))
        configured = settings->GetDtmfPayloadType();
    return configured >= 96 && configured <= 127 ? configured : 101;
}

VoiceSettings RealCore::Voice()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Noise suppression stays off: no engine switch asks for it, and it would take a steady
    // sound the microphone should carry for noise.
    VoiceSettings voice;
    if (const auto settings = QueryRef<IMediaSettings>(m_engine)) {
        voice.echoCancellation = settings->GetEchoCancellation() != 0;
        voice.silenceDetection = settings->GetVoiceActivityDetection() != 0;
    }
    if (const auto settings = QueryRef<IMediaSettings2>(m_engine)) {
        voice.gainControl = settings->GetGainControl() != 0;
        voice.comfortNoise = settings->GetComfortNoise() != 0;
        voice.jitterBuffer = settings->GetJitterBuffer();
    }
    return voice;
}

bool RealCore::Running()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool RealCore::Post(StackThread::Job job)
{
    return Running() && m_thread.Post(std::move(job));
}

void RealCore::Trace(int level, const std::string &text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (level > static_cast<int>(m_logLevel))
            return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_loggerMutex);
    if (m_logger)
        m_logger->Trace(level, text.c_str());
}

int RealCore::Check()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running ? Result::Ok : Result::NotRunning;
}

int RealCore::SetLogLevel(uint32_t level)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return Result::NotRunning;
    m_logLevel = level;
    return Result::Ok;
}

IAccount *RealCore::CreateAccount(const AccountRecord *record)
{
    if (!record || record->size != sizeof(AccountRecord) || Check() != Result::Ok)
        return nullptr;
    return RealAccount::Create(this, *record);
}

IReference *RealCore::GetMediaEngine()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return nullptr;
    if (!m_engine) {
        if (IMediaProvider *provider = GetMediaProvider())
            m_engine = provider->CreateEngine(static_cast<ICore *>(this), m_config);
    }
    if (m_engine)
        m_engine->AddRef();
    return m_engine;
}

int RealCore::SetUserAgent(const char *userAgent)
{
    const std::string text = ReadText(userAgent);
    if (HasControl(text))
        return Result::InvalidArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return Result::NotRunning;
    m_userAgent = text;
    return Result::Ok;
}

int RealCore::SetRtpPortRange(uint16_t first, uint16_t count)
{
    if (uint32_t(first) + count > 65535)
        return Result::InvalidArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return Result::NotRunning;
    m_rtpPort = first;
    m_rtpPortCount = count;
    return Result::Ok;
}

int RealCore::GetRtpPortRange(uint16_t *first, uint16_t *count)
{
    if (!first || !count)
        return Result::InvalidArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    *first = m_rtpPort;
    *count = m_rtpPortCount;
    return Result::Ok;
}

int RealCore::SetStunServer(const char *server)
{
    const std::string text = ReadText(server);
    if (HasControl(text) || text.find(' ') != std::string::npos)
        return Result::InvalidArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return Result::NotRunning;
    m_stunServer = text;
    return Result::Ok;
}

int RealCore::SetOption(uint8_t on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return Result::NotRunning;
    m_option = on ? 1 : 0;
    return Result::Ok;
}

uint8_t RealCore::GetOption()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_option;
}

int RealCore::SetSecondOption(uint8_t on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return Result::NotRunning;
    m_secondOption = on ? 1 : 0;
    return Result::Ok;
}

uint8_t RealCore::GetSecondOption()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_secondOption;
}

int RealCore::Enable(uint8_t on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_running)
        return Result::NotRunning;
    m_telephoneEvents = on != 0;
    return Result::Ok;
}

uint8_t RealCore::IsEnabled()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_telephoneEvents ? 1 : 0;
}

} // namespace KavroSIP::Real
