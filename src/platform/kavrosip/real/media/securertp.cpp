/*
 * Negotiates SRTP keys through SDP crypto lines and encrypts and decrypts a call's RTP and RTCP
 * packets in place. If security is required, the constructor draws our keys and Attach hooks into
 * the sockets; Offer or TakeOffer then writes keys into the SDP, and TakeOffer or TakeAnswer picks
 * the far end's line and has Use make the contexts. Until then the hooks drop packets in both
 * directions. If it is not required, no helper is registered and packets pass untouched. The
 * counters sit in a shared block, which CountsOf finds by the call's id.
 */
#include "real/media/securertp.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include <openssl/rand.h>
#include <re.h>

namespace KavroSIP::Real {

using SipReading::CryptoLine;
using SipReading::SrtpSuite;

namespace {

// Above anything else that may sit on the socket, so that only protected bytes leave it.
constexpr int HelperLayer = 20;
constexpr const char *PlainProfile = "RTP/AVP";
constexpr const char *SecureProfile = "RTP/SAVP";

// The two differ in the length of the authentication tag, 80 or 32 bits; anything but Sha1_32
// becomes the 80-bit one.
enum srtp_suite StackSuite(SrtpSuite suite)
{
    return suite == SrtpSuite::Sha1_32 ? SRTP_AES_CM_128_HMAC_SHA1_32
                                       : SRTP_AES_CM_128_HMAC_SHA1_80;
}

// RTCP packet types are 200-204; with the marker bit RTP payload types 72-76 look the same,
// and no audio codec of ours uses them.
bool IsRtcp(const struct mbuf *mb)
{
    // The type is the second byte of the packet: 200 is RTCP, while 128, payload type 0 with the
    // marker bit, is RTP. A shorter packet counts as RTP.
    if (mbuf_get_left(mb) < 2)
        return false;
    const uint8_t type = mb->buf[mb->pos + 1];
    return type >= 200 && type <= 204;
}

} // namespace

struct SecureRtp::Shared
{
    std::atomic<bool> secure { false };
    std::atomic<uint64_t> sent { 0 }, accepted { 0 }, refused { 0 };
};

namespace {

std::mutex registryMutex;
std::map<uint64_t, std::weak_ptr<SecureRtp::Shared>> &Registry()
{
    static std::map<uint64_t, std::weak_ptr<SecureRtp::Shared>> registry;
    return registry;
}

} // namespace

struct SecureRtp::Hooks
{
    static bool Send(int *err, struct sa *, struct mbuf *mb, void *arg)
    {
        auto *self = static_cast<SecureRtp *>(arg);
        // Returning true ends the sending here; err is left alone, so the sender sees no error.
        if (!self->m_send)
            return true; // keys not agreed yet: nothing leaves plain
        const int failed =
            IsRtcp(mb) ? srtcp_encrypt(self->m_send, mb) : srtp_encrypt(self->m_send, mb);
        if (failed) {
            *err = failed;
            return true;
        }
        ++self->m_counts->sent;
        return false;
    }

    static bool Receive(struct sa *, struct mbuf *mb, void *arg)
    {
        auto *self = static_cast<SecureRtp *>(arg);
        // Without a receive key the packet counts as failed, just like one that does not pass
        // decryption.
        const int failed = !self->m_receive ? EPERM
            : IsRtcp(mb)                    ? srtcp_decrypt(self->m_receive, mb)
                                            : srtp_decrypt(self->m_receive, mb);
        if (failed) {
            ++self->m_counts->refused;
            return true; // dropped
        }
        ++self->m_counts->accepted;
        return false;
    }
};

SecureRtp::Decision SecureRtp::Decide(const SipReading::AudioSecurity &far, bool required,
    bool farOffers, const std::vector<CryptoLine> &ours)
{
    Decision decision;
    if (!required) {
        // We offered plain RTP, or take a plain offer; crypto lines of an RTP/AVP offer are a
        // choice the far end leaves us.
        decision.verdict = far.profile == SecureProfile ? Verdict::Refused : Verdict::Plain;
        return decision;
    }
    const bool knownProfile = far.profile == SecureProfile || far.profile == PlainProfile;
    for (const CryptoLine &line : far.crypto) {
        // An offer may use any tag, but an answer has to repeat the tag and suite of one of our
        // lines: with ours 1 for Sha1_80 and 2 for Sha1_32, tag 2 with Sha1_80 does not fit. Tag 0
        // marks a line we have no key for. The first line that fits wins.
        const bool fits = farOffers || std::any_of(ours.begin(), ours.end(), [&](const auto &our) {
            return our.tag != 0 && our.tag == line.tag && our.suite == line.suite;
        });
        if (knownProfile && fits) {
            decision.verdict = Verdict::Secure;
            decision.remote = line;
            return decision;
        }
    }
    return decision;
}

SecureRtp::Counts SecureRtp::CountsOf(uint64_t call)
{
    std::shared_ptr<Shared> shared;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        const auto found = Registry().find(call);
        if (found != Registry().end())
            shared = found->second.lock();
    }
    Counts counts;
    if (shared) {
        counts.secure = shared->secure;
        counts.sent = shared->sent;
        counts.accepted = shared->accepted;
        counts.refused = shared->refused;
    }
    return counts;
}

SecureRtp::SecureRtp(bool required, uint64_t call)
    : m_required(required)
    , m_call(call)
    , m_counts(std::make_shared<Shared>())
{
    // The order is fixed: Use and Ours take index 0 for Sha1_80 and 1 for Sha1_32, and the tags
    // become 1 and 2.
    const SrtpSuite suites[] = { SrtpSuite::Sha1_80, SrtpSuite::Sha1_32 };
    for (size_t i = 0; i < m_ours.size(); ++i) {
        m_ours[i].tag = static_cast<uint32_t>(i + 1);
        m_ours[i].suite = suites[i];
        if (required && RAND_bytes(m_ours[i].key.data(), int(m_ours[i].key.size())) != 1)
            m_ours[i].tag = 0; // no key: this suite is not offered
    }
    if (required) {
        std::lock_guard<std::mutex> lock(registryMutex);
        Registry()[m_call] = m_counts;
    }
}

SecureRtp::~SecureRtp()
{
    // Helpers go before the sockets they sit on.
    mem_deref(m_rtpHelper);
    mem_deref(m_rtcpHelper);
    for (struct srtp *&context : m_sendBySuite)
        context = static_cast<struct srtp *>(mem_deref(context));
    // m_send only points at one of the contexts released above, so it is cleared and not released
    // itself.
    m_send = nullptr;
    mem_deref(m_receive);
    std::fill(m_ours.begin(), m_ours.end(), CryptoLine());
    m_remote = CryptoLine();
    if (m_required) {
        std::lock_guard<std::mutex> lock(registryMutex);
        const auto found = Registry().find(m_call);
        // A later object for the same call may have put its own counters here; those must stay.
        if (found != Registry().end() && found->second.lock() == m_counts)
            Registry().erase(found);
    }
}

const char *SecureRtp::Profile() const
{
    return m_required ? SecureProfile : PlainProfile;
}

void SecureRtp::Detach()
{
    // mem_deref returns null, so the destructor does not release a helper twice. Keys and contexts
    // stay, ready for another Attach.
    m_rtpHelper = static_cast<struct udp_helper *>(mem_deref(m_rtpHelper));
    m_rtcpHelper = static_cast<struct udp_helper *>(mem_deref(m_rtcpHelper));
}

int SecureRtp::Attach(struct rtp_sock *rtp)
{
    if (!m_required)
        return 0;
    int err = udp_register_helper(&m_rtpHelper, static_cast<struct udp_sock *>(rtp_sock(rtp)),
        HelperLayer, &Hooks::Send, &Hooks::Receive, this);
    if (!err && rtcp_sock(rtp))
        err = udp_register_helper(&m_rtcpHelper, static_cast<struct udp_sock *>(rtcp_sock(rtp)),
            HelperLayer, &Hooks::Send, &Hooks::Receive, this);
    return err;
}

int SecureRtp::Offer(struct sdp_media *media)
{
    if (!m_required)
        return 0;
    // Old lines go first, so that a repeated offer does not list them twice.
    sdp_media_del_lattr(media, "crypto");
    int err = 0;
    for (const CryptoLine &line : m_ours) {
        if (!line.tag)
            continue;
        char key[48] = "";
        size_t size = sizeof key - 1;
        err |= base64_encode(line.key.data(), line.key.size(), key, &size);
        // base64_encode sets size to the length written and adds no terminator: 30 bytes of key
        // and salt become 40 characters.
        key[std::min(size, sizeof key - 1)] = '\0';
        err |= sdp_media_set_lattr(media, false, "crypto", "%u %s inline:%s", line.tag,
            SipReading::SrtpSuiteName(line.suite), key);
    }
    return err;
}

bool SecureRtp::TakeOffer(struct sdp_media *media, const std::string &sdp)
{
    const Decision decision =
        Decide(SipReading::ReadAudioSecurity(sdp), m_required, true, { m_ours[0], m_ours[1] });
    if (decision.verdict != Verdict::Secure)
        return decision.verdict == Verdict::Plain;
    // The answer names the line the far end's key came with, with our key of that suite.
    const CryptoLine &our = Ours(decision.remote.suite);
    if (!our.tag)
        return false;
    char key[48] = "";
    size_t size = sizeof key - 1;
    if (base64_encode(our.key.data(), our.key.size(), key, &size) != 0)
        return false;
    key[std::min(size, sizeof key - 1)] = '\0';
    sdp_media_del_lattr(media, "crypto");
    // If the far end sent Sha1_32 under tag 1, the answer says tag 1 with our Sha1_32 key,
    // although our own tag for it is 2.
    if (sdp_media_set_lattr(media, false, "crypto", "%u %s inline:%s", decision.remote.tag,
            SipReading::SrtpSuiteName(decision.remote.suite), key) != 0)
        return false;
    return Use(decision.remote);
}

bool SecureRtp::TakeAnswer(const std::string &sdp)
{
    const Decision decision =
        Decide(SipReading::ReadAudioSecurity(sdp), m_required, false, { m_ours[0], m_ours[1] });
    if (decision.verdict != Verdict::Secure)
        return decision.verdict == Verdict::Plain;
    return Use(decision.remote);
}

bool SecureRtp::Use(const CryptoLine &remote)
{
    // A context is made once per key: the same key must never start over with a fresh
    // packet index. Ours stay for the life of the call, one per suite.
    const size_t index = remote.suite == SrtpSuite::Sha1_32 ? 1 : 0;
    const CryptoLine &our = m_ours[index];
    if (!m_sendBySuite[index] &&
        srtp_alloc(
            &m_sendBySuite[index], StackSuite(our.suite), our.key.data(), our.key.size(), 0) != 0)
        return false;
    // The same key again, as in a repeated offer, keeps the context with its packet index and
    // replay record. A changed one gets a new context, made before the old one is released, so
    // that a failure leaves the old one in use.
    if (!m_keyed || remote.suite != m_remote.suite || remote.key != m_remote.key) {
        struct srtp *receive = nullptr;
        if (srtp_alloc(
                &receive, StackSuite(remote.suite), remote.key.data(), remote.key.size(), 0) != 0)
            return false;
        mem_deref(m_receive);
        m_receive = receive;
    }
    // Going from one suite to the other and back finds the first context again, with its index
    // where it stopped.
    m_send = m_sendBySuite[index];
    m_remote = remote;
    m_keyed = true;
    m_counts->secure = true;
    return true;
}

const CryptoLine &SecureRtp::Ours(SrtpSuite suite) const
{
    return suite == SrtpSuite::Sha1_32 ? m_ours[1] : m_ours[0];
}

} // namespace KavroSIP::Real
