#include "real/callsession.h"

#include <cerrno>
#include <cstring>

#include <re.h>

#include "KavroSIP/codes.h"
#include "real/media/audiostream.h"
#include "real/realcall.h"
#include "real/realcore.h"
#include "real/sipreading.h"

namespace KavroSIP::Real {

namespace {

std::string Text(const struct pl &text)
{
    return std::string(text.p ? text.p : "", text.l);
}

std::string BufferText(const struct mbuf *mb)
{
    if (!mb)
        return {};
    return std::string(reinterpret_cast<const char *>(mb->buf), mb->end);
}

bool HasSdp(const struct sip_msg *msg)
{
    return msg && mbuf_get_left(msg->mb) > 0 && msg_ctype_cmp(&msg->ctyp, "application", "sdp");
}

} // namespace

struct CallSession::Hooks
{
    static int Auth(char **user, char **password, const char *, void *arg)
    {
        auto *self = static_cast<CallSession *>(arg);
        int err = str_dup(user, self->m_authUser.c_str());
        err |= str_dup(password, self->m_password.c_str());
        return err;
    }

    // A re-INVITE with an offer: answer it with what we now send and receive.
    static int Offer(struct mbuf **descp, const struct sip_msg *msg, void *arg)
    {
        auto *self = static_cast<CallSession *>(arg);
        if (!self->TakeSdp(msg, true))
            return EPROTO;
        const int err = sdp_encode(descp, self->m_sdp, false);
        if (err)
            return err;
        self->m_localSdp = BufferText(*descp);
        self->ReportMedia();
        return 0;
    }

    static int Answer(const struct sip_msg *msg, void *arg)
    {
        auto *self = static_cast<CallSession *>(arg);
        if (self->TakeSdp(msg, false))
            self->ReportMedia();
        return 0;
    }

    static void Progress(const struct sip_msg *msg, void *arg)
    {
        auto *self = static_cast<CallSession *>(arg);
        const bool early = self->TakeSdp(msg, false);
        const int state =
            msg->scode == 180 || msg->scode == 183 ? CallState::Alerting : CallState::Proceeding;
        self->Report([&](RealCall &call) { call.Progress(state, early); });
        if (early)
            self->ReportMedia();
    }

    static void Established(const struct sip_msg *msg, void *arg)
    {
        auto *self = static_cast<CallSession *>(arg);
        self->m_established = true;
        self->ReportFacts(msg);
        if (!self->m_incoming)
            self->Report([](RealCall &call) { call.Answered(); });
        self->Report([](RealCall &call) { call.Established(); });
        self->ReportMedia();
    }

    static void Info(struct sip *sip, const struct sip_msg *msg, void *arg)
    {
        auto *self = static_cast<CallSession *>(arg);
        const char digit = SipReading::DtmfRelayDigit(SipReading::Body(msg));
        (void)sip_reply(sip, msg, digit ? 200 : 415, digit ? "OK" : "Unsupported Media Type");
        if (digit)
            self->Report([digit](RealCall &call) { call.Dtmf(digit); });
    }

    static void Refer(struct sip *sip, const struct sip_msg *msg, void *)
    {
        (void)sip_reply(sip, msg, 501, "Not Implemented");
    }

    static void Close(int err, const struct sip_msg *msg, void *arg)
    {
        static_cast<CallSession *>(arg)->Closed(err, msg);
    }
};

CallSession::CallSession(RealCore &core, std::shared_ptr<Link<RealCall>> link)
    : m_core(core)
    , m_link(std::move(link))
{
}

CallSession::~CallSession()
{
    // Dropping the session sends what ending it needs (CANCEL or BYE) without calling back.
    m_session = static_cast<struct sipsess *>(mem_deref(m_session));
    m_stream.reset();
    mem_deref(m_sdp);
}

int CallSession::OpenMedia()
{
    const struct sa &local = m_core.LocalAddress();
    int err = sdp_session_alloc(&m_sdp, &local);
    if (err)
        return err;
    m_stream = std::make_unique<AudioStream>(m_core.Audio());
    m_stream->OnDigit(
        [this](char digit) { Report([digit](RealCall &call) { call.Dtmf(digit); }); });
    uint16_t first = 0, count = 0;
    m_core.GetRtpPortRange(&first, &count);
    return m_stream->Open(m_sdp, local, first, count, m_core.EventPayloadType());
}

int CallSession::Dial(const DialTarget &target)
{
    m_authUser = target.authUser;
    m_password = target.password;
    int err = OpenMedia();
    struct mbuf *offer = nullptr;
    if (!err)
        err = sdp_encode(&offer, m_sdp, true);
    if (err) {
        mem_deref(offer);
        return err;
    }
    m_localSdp = BufferText(offer);
    const char *routes[1] = { target.route.c_str() };
    err = sipsess_connect(&m_session, m_core.Sessions(), target.uri.c_str(),
        target.displayName.empty() ? nullptr : target.displayName.c_str(), target.fromAor.c_str(),
        target.contactUser.c_str(), target.route.empty() ? nullptr : routes,
        target.route.empty() ? 0 : 1, "application/sdp", offer, &Hooks::Auth, this, false,
        &Hooks::Offer, &Hooks::Answer, &Hooks::Progress, &Hooks::Established, &Hooks::Info,
        &Hooks::Refer, &Hooks::Close, this, nullptr);
    mem_deref(offer);
    if (!err) {
        CallFacts facts;
        facts.callId = sip_dialog_callid(sipsess_dialog(m_session));
        facts.localUri = target.fromAor;
        facts.remoteUri = target.uri;
        facts.localSdp = m_localSdp;
        Report([&](RealCall &call) { call.Facts(facts); });
    }
    return err;
}

int CallSession::Take(const struct sip_msg *msg, const std::string &contactUser)
{
    m_incoming = true;
    int err = OpenMedia();
    if (!err && HasSdp(msg)) {
        const size_t start = msg->mb->pos;
        err = sdp_decode(m_sdp, msg->mb, true);
        msg->mb->pos = start;
    }
    if (err)
        return err;
    if (HasSdp(msg))
        m_remoteSdp = SipReading::Body(msg);
    // re needs a provisional answer above 100 to take the INVITE; without a body it tells
    // the caller no more than that the call is being set up. Ringing waits for Accept.
    return sipsess_accept(&m_session, m_core.Sessions(), msg, 183, "Session Progress",
        contactUser.c_str(), "application/sdp", nullptr, &Hooks::Auth, this, false, &Hooks::Offer,
        &Hooks::Answer, &Hooks::Established, &Hooks::Info, &Hooks::Refer, &Hooks::Close, this,
        nullptr);
}

void CallSession::Ring()
{
    if (m_session && !m_answered)
        sipsess_progress(m_session, 180, "Ringing", nullptr, nullptr);
}

void CallSession::Answer()
{
    if (!m_session || m_answered)
        return;
    struct mbuf *answer = nullptr;
    int err = sdp_encode(&answer, m_sdp, false);
    if (!err) {
        m_localSdp = BufferText(answer);
        err = sipsess_answer(m_session, 200, "OK", answer, nullptr);
    }
    mem_deref(answer);
    if (err) {
        Closed(err, nullptr);
        return;
    }
    m_answered = true;
}

void CallSession::Hangup(int code)
{
    if (!m_session || m_closed)
        return;
    if (m_incoming && !m_answered)
        sipsess_reject(m_session, static_cast<uint16_t>(code > 0 ? code : 603), "Decline", nullptr);
    m_session = static_cast<struct sipsess *>(mem_deref(m_session));
    if (m_stream)
        m_stream->Stop();
}

void CallSession::Hold(bool hold)
{
    if (!m_session || !m_established || !m_stream)
        return;
    m_stream->SetLocalHold(hold);
    struct mbuf *offer = nullptr;
    int err = sdp_encode(&offer, m_sdp, true);
    if (!err) {
        m_localSdp = BufferText(offer);
        err = sipsess_modify(m_session, offer);
    }
    mem_deref(offer);
    if (!err)
        Report([hold](RealCall &call) { call.LocalHoldDone(hold); });
}

void CallSession::SendInfoDigit(char digit)
{
    if (!m_session || !m_established)
        return;
    struct mbuf *body = mbuf_alloc(64);
    if (!body)
        return;
    mbuf_printf(body, "Signal=%c\r\nDuration=160\r\n", digit);
    mbuf_set_pos(body, 0);
    sipsess_info(m_session, "application/dtmf-relay", body, nullptr, nullptr);
    mem_deref(body);
}

void CallSession::Mute(bool muted)
{
    if (m_stream)
        m_stream->SetMuted(muted);
}

void CallSession::SendEventDigit(char digit)
{
    if (m_stream && m_established)
        m_stream->SendDigit(digit);
}

bool CallSession::TakeSdp(const struct sip_msg *msg, bool offer)
{
    if (!HasSdp(msg))
        return false;
    m_remoteSdp = SipReading::Body(msg);
    return sdp_decode(m_sdp, msg->mb, offer) == 0;
}

void CallSession::ReportMedia()
{
    if (!m_stream)
        return;
    m_stream->Update();
    const bool rx = m_stream->Receiving();
    const bool tx = m_stream->Sending() && m_established;
    const bool remoteHold = m_stream->RemoteHolds();
    CallFacts facts;
    facts.localSdp = m_localSdp;
    facts.remoteSdp = m_remoteSdp;
    facts.codec = m_stream->CodecName();
    Report([&](RealCall &call) {
        call.Facts(facts);
        if (m_established && remoteHold != m_remoteHold)
            call.RemoteHold(remoteHold);
        call.Media(rx, tx);
    });
    if (m_established)
        m_remoteHold = remoteHold;
}

void CallSession::ReportFacts(const struct sip_msg *msg)
{
    if (!msg)
        return;
    CallFacts facts;
    facts.callId = Text(msg->callid);
    facts.userAgent = [msg] {
        const struct sip_hdr *agent =
            sip_msg_hdr(msg, msg->req ? SIP_HDR_USER_AGENT : SIP_HDR_SERVER);
        return agent ? Text(agent->val) : std::string();
    }();
    Report([&](RealCall &call) { call.Facts(facts); });
}

void CallSession::Closed(int err, const struct sip_msg *msg)
{
    // The far end's answer when there is one; a BYE from it ends the call normally.
    int code = 200;
    if (msg && !msg->req)
        code = msg->scode;
    else if (err && err != ECONNRESET)
        code = err == ETIMEDOUT ? 408 : 500;
    // The session itself stays until the call lets go of it: re is still using it here.
    m_closed = true;
    if (m_stream)
        m_stream->Stop();
    Report([code](RealCall &call) { call.Ended(code); });
}

} // namespace KavroSIP::Real
