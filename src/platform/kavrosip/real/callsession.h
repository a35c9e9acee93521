#pragma once

#include <memory>
#include <string>

#include "real/link.h"

struct mbuf;
struct sdp_session;
struct sip;
struct sip_msg;
struct sipsess;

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
};

/// The stack thread's side of a call: its INVITE dialog (re's sipsess), the SDP exchange
/// and the audio stream. Reports what happens to the call through its link.
class CallSession final : public StackPart
{
public:
    CallSession(RealCore &core, std::shared_ptr<Link<RealCall>> link);
    ~CallSession() override;

    /// Sends the INVITE with our offer; an errno value when it could not go out.
    int Dial(const DialTarget &target);
    /// Takes an incoming INVITE and its offer; an errno value when it cannot be taken.
    int Take(const struct sip_msg *msg, const std::string &contactUser);
    void Ring();
    void Answer();
    /// Ends the call: CANCEL, a refusal with code, or BYE, as the state asks.
    void Hangup(int code);
    void Hold(bool hold);
    void SendInfoDigit(char digit);
    void Mute(bool muted);
    /// Sends a digit as RTP telephone events.
    void SendEventDigit(char digit);

    struct Hooks;

private:
    int OpenMedia();
    /// Takes the far end's SDP from a message; false when it holds none or none we can read.
    bool TakeSdp(const struct sip_msg *msg, bool offer);
    void ReportMedia();
    void ReportFacts(const struct sip_msg *msg);
    void Closed(int err, const struct sip_msg *msg);
    template<class F>
    void Report(F &&f)
    {
        m_link->With(std::forward<F>(f));
    }

    RealCore &m_core;
    std::shared_ptr<Link<RealCall>> m_link;
    struct sipsess *m_session = nullptr;
    struct sdp_session *m_sdp = nullptr;
    std::unique_ptr<AudioStream> m_stream;
    std::string m_authUser, m_password;
    std::string m_localSdp, m_remoteSdp;
    bool m_incoming = false;
    bool m_answered = false;
    bool m_established = false;
    bool m_remoteHold = false;
    bool m_closed = false;
};

} // namespace KavroSIP::Real
