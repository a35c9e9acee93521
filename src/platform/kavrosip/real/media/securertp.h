#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "real/sipreading.h"

#include <KavroSIP/export.h>

struct rtp_sock;
struct sdp_media;
struct srtp;
struct udp_helper;

namespace KavroSIP::Real {

/// SRTP of one call's audio, keyed by SDES ("a=crypto" in the SDP exchange). An account
/// that asks for SRTP requires it: it offers only RTP/SAVP with its keys, answers only
/// offers that carry a key it can use (RTP/SAVP, or RTP/AVP with crypto lines), and takes
/// no answer without one. An account that does not ask for it speaks plain RTP and refuses
/// RTP/SAVP. Packets are protected where they leave and enter the RTP socket; with SRTP
/// required nothing plain leaves or is taken in, not even before the keys are agreed.
/// Lives on the stack thread.
class KVSIP_API SecureRtp
{
public:
    /// What the far end's SDP allows: plain RTP, SRTP with its key, or no media at all.
    enum class Verdict { Plain, Secure, Refused };
    struct Decision
    {
        Verdict verdict = Verdict::Refused;
        SipReading::CryptoLine remote; // its key, when Secure
    };
    /// The far end's SDP (an offer, or the answer to ours) read against what we require;
    /// ours are the crypto lines we offered (used for answers).
    static Decision Decide(const SipReading::AudioSecurity &far, bool required, bool farOffers,
        const std::vector<SipReading::CryptoLine> &ours);

    /// What the protection did so far, for the call (by call object id).
    struct Counts
    {
        bool secure = false; // keys agreed
        uint64_t sent = 0; // packets protected and sent
        uint64_t accepted = 0; // packets that passed authentication
        uint64_t refused = 0; // packets dropped: not authentic, or plain where SRTP is required
    };
    static Counts CountsOf(uint64_t call);

    SecureRtp(bool required, uint64_t call);
    ~SecureRtp();
    SecureRtp(const SecureRtp &) = delete;
    SecureRtp &operator=(const SecureRtp &) = delete;

    bool Required() const { return m_required; }
    /// The profile our media line names.
    const char *Profile() const;
    /// Guards the RTP and RTCP sockets (only when SRTP is required).
    int Attach(struct rtp_sock *rtp);
    /// Leaves the sockets before they close.
    void Detach();
    /// Puts our keys, one per suite, into the media line of an offer.
    int Offer(struct sdp_media *media);
    /// The far end's offer: false when we cannot take it; else our answer's crypto line is set
    /// (the suite and tag it chose, our key) and the keys are in use.
    bool TakeOffer(struct sdp_media *media, const std::string &sdp);
    /// The far end's answer to our offer: false when we cannot take it.
    bool TakeAnswer(const std::string &sdp);

    struct Hooks;
    struct Shared; // the counts, shared with the process-wide registry

private:
    bool Use(const SipReading::CryptoLine &remote);
    const SipReading::CryptoLine &Ours(SipReading::SrtpSuite suite) const;

    const bool m_required;
    const uint64_t m_call;
    std::shared_ptr<Shared> m_counts;
    std::array<SipReading::CryptoLine, 2> m_ours; // by suite, tags 1 and 2
    SipReading::CryptoLine m_remote;
    bool m_keyed = false;
    std::array<struct srtp *, 2> m_sendBySuite {};
    struct srtp *m_send = nullptr; // one of those, once keys are agreed
    struct srtp *m_receive = nullptr;
    struct udp_helper *m_rtpHelper = nullptr;
    struct udp_helper *m_rtcpHelper = nullptr;
};

} // namespace KavroSIP::Real
