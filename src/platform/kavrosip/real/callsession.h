#pragma once

#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include "real/link.h"
#include "real/sipreading.h"

struct mbuf;
struct sdp_session;
struct sip;
struct sip_msg;
struct sip_strans;
struct sipnot;
struct sipsess;
struct sipsub;
struct tmr;

namespace KavroSIP::Real {

class AudioStream;
class RealCall;
class RealCore;

/// Where and as whom a call is placed.
struct DialTarget
{
    std::string uri; // "sip:user@domain"
    std::string fromAor, displayName, contactUser;
    std::string route; // first hop, "sip:host:port[;transport=tcp]"
    std::string firstHop; // "host:port"
    std::string authUser, password;
    bool srtpRequired = false; // the account asks for SRTP
};

/// The stack thread's side of a call: its INVITE dialog (re's sipsess), the SDP exchange
/// and the audio stream. Reports what happens to the call through its link.
///
/// Transfers: as transferor it sends a REFER in the dialog and reports the far end's
/// progress notifications. As transferee (a REFER received) or as the target of an
/// attended transfer (an INVITE that replaces this dialog) it sets up a successor session
/// that stays silent until its dialog is up, then puts it in its own place: the call
/// object goes on over the new dialog and is told it was replaced.
class CallSession final : public StackPart
{
public:
    /// part: the call object's id, under which the core keeps this session.
    CallSession(RealCore &core, std::shared_ptr<Link<RealCall>> link, uint64_t part);
    ~CallSession() override;

    /// Sends the INVITE with our offer and any extra header lines (each ending in CRLF); an
    /// errno value when it could not go out.
    int Dial(const DialTarget &target, const std::string &headers = {});
    /// Takes an incoming INVITE and its offer; an errno value when it cannot be taken,
    /// MediaRefused when its offer cannot carry the call's sound (see Refusal).
    int Take(const struct sip_msg *msg, const std::string &contactUser, bool srtpRequired);
    static constexpr int MediaRefused = EPROTONOSUPPORT;
    /// The final answer (code, reason) to an INVITE that Take or TakeReplacement refused with err.
    std::pair<uint16_t, const char *> Refusal(int err) const;
    /// Sends that final answer to msg.
    void Refuse(const struct sip_msg *msg, int err) const;
    void Ring();
    void Answer();
    /// Ends the call: CANCEL, a refusal with code, or BYE, as the state asks.
    void Hangup(int code);
    void Hold(bool hold);
    void SendInfoDigit(char digit);
    void Mute(bool muted);
    /// Sends a digit as RTP telephone events.
    void SendEventDigit(char digit);
    /// Asks the far end to call referTo (a Refer-To value) and reports how that goes.
    void Refer(const std::string &referTo);
    /// Whether this is the established dialog ids name (tags as seen from our side).
    bool Matches(const SipReading::DialogIds &ids) const;
    /// Takes an INVITE that replaces this dialog; an errno value when it cannot be taken
    /// (the INVITE is then answered).
    int TakeReplacement(const struct sip_msg *msg);

    struct Hooks;

private:
    int OpenMedia();
    /// The call began or ended, for its taps and the account's watchers.
    void Live();
    void Ended();
    /// Hands the INVITE we hold to re's session, answering it with code (and desc).
    int OpenSession(uint16_t code, const char *reason, struct mbuf *desc);
    /// The caller gave up before we rang or answered.
    void Cancelled();
    /// Takes the far end's SDP from a message into the session; what keeps it from carrying
    /// the call's sound (media security aside).
    SipReading::SdpFault TakeSdp(const struct sip_msg *msg, bool offer);
    /// The far end answered our offer with nothing we can use: the BYE re sends says so.
    void RefuseAnswer(SipReading::SdpFault fault);
    /// Our Contact and the far end's, from the message that set up the dialog.
    void ReportContacts(const struct sip_msg *msg);
    void ReportMedia();
    void ReportFacts(const struct sip_msg *msg);
    void Closed(int err, const struct sip_msg *msg);
    /// Ends a call whose far end has sent nothing for the media time-out (it went away
    /// without a BYE: its network, or the proxy between us, is gone).
    void CheckMedia();
    void RememberDialog(const struct sip_msg *msg);
    // Transferee side.
    void Referred(struct sip *sip, const struct sip_msg *msg);
    void Notify(int code, bool final);
    void SuccessorProgress(int code);
    void SuccessorEnded(int code);
    /// The successor's dialog is up: it takes this session's place.
    void HandOver();
    void Reveal();
    void Retire(std::unique_ptr<StackPart> old);
    // Transferor side.
    void ReferProgress(int code);
    void ReferEnded();
    template<class F>
    void Report(F &&f)
    {
        if (!m_quiet)
            m_link->With(std::forward<F>(f));
    }

    RealCore &m_core;
    std::shared_ptr<Link<RealCall>> m_link;
    const uint64_t m_part;
    struct sipsess *m_session = nullptr;
    // An incoming INVITE answered only "100 Trying" so far: re's session would answer a
    // provisional of its own, so it is made when the user agent rings or answers.
    struct sip_strans *m_pending = nullptr;
    struct sip_msg *m_invite = nullptr;
    struct sdp_session *m_sdp = nullptr;
    std::unique_ptr<AudioStream> m_stream;
    std::string m_authUser, m_password, m_contactUser;
    std::string m_contact; // what re writes in our Contacts (see RealCore::ContactFor)
    std::string m_localUri, m_remoteUri, m_remoteDisplay;
    std::string m_localContact, m_remoteContact; // "<sip:...>"
    std::string m_callId, m_localTag, m_remoteTag;
    std::string m_localSdp, m_remoteSdp;
    bool m_incoming = false;
    bool m_farOffered = false; // the INVITE we took carried an offer
    bool m_answered = false;
    bool m_established = false;
    bool m_remoteHold = false;
    bool m_closed = false;
    bool m_srtpRequired = false;
    bool m_mediaRefused = false; // the far end's answer could not carry the call's sound
    SipReading::SdpFault m_offerFault = SipReading::SdpFault::None; // why Take refused

    // A session that reports nothing: a successor until it takes over, or one retired.
    bool m_quiet = false;
    CallSession *m_predecessor = nullptr;
    std::unique_ptr<CallSession> m_successor;
    std::unique_ptr<CallSession> m_spent; // a successor that failed, gone with this session
    std::unique_ptr<StackPart> m_retired; // the old dialog, left for the transferor to end
    struct tmr *m_retireTimer = nullptr;
    struct tmr *m_mediaTimer = nullptr;
    struct sipnot *m_notifier = nullptr; // our reports to the transferor
    struct sipsub *m_refer = nullptr; // the transferee's reports to us
    bool m_referAccepted = false;
    bool m_referDone = true;
};

} // namespace KavroSIP::Real
