#include "real/callsession.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <re.h>

#include "KavroSIP/codes.h"
#include "real/media/audiostream.h"
#include "real/media/calltaps.h"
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

// The old dialog of a transferee waits this long for the transferor's BYE before we end it.
constexpr uint64_t RetireMs = 4000;

const char *Phrase(int code)
{
    switch (code) {
    case 100:
        return "Trying";
    case 180:
        return "Ringing";
    case 183:
        return "Session Progress";
    case 200:
        return "OK";
    default:
        return code < 200 ? "Progress" : code < 300 ? "OK" : "Failed";
    }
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
        if (self->TakeSdp(msg, true) != SipReading::SdpFault::None ||
            !self->m_stream->TakeOffer(self->m_remoteSdp))
            return MediaRefused; // re answers 488 and the call goes on as it was
        const int err = sdp_encode(descp, self->m_sdp, false);
        if (err)
            return err;
        self->m_localSdp = BufferText(*descp);
        self->ReportMedia();
        return 0;
    }

    // The answer to our offer (a 200, or the ACK of an offer we made in our 200). One that
    // cannot carry the call's sound (none, not SDP, unreadable, no audio, no codec of ours,
    // other media security) ends the call: re then sends BYE, which names 488 as the reason.
    // re goes on after a re-INVITE's answer whatever we say: the call stays as it was.
    static int Answer(const struct sip_msg *msg, void *arg)
    {
        auto *self = static_cast<CallSession *>(arg);
        SipReading::SdpFault fault = self->TakeSdp(msg, false);
        if (self->m_established) {
            if (fault == SipReading::SdpFault::None &&
                self->m_stream->TakeAnswer(self->m_remoteSdp))
                self->ReportMedia();
            return 0;
        }
        if (fault == SipReading::SdpFault::None && !self->m_stream->TakeAnswer(self->m_remoteSdp))
            fault = SipReading::SdpFault::Security;
        if (fault != SipReading::SdpFault::None) {
            self->RefuseAnswer(fault);
            return MediaRefused;
        }
        self->ReportMedia();
        return 0;
    }

    static void Progress(const struct sip_msg *msg, void *arg)
    {
        // "100 Trying" goes hop by hop: it tells nothing of the far end.
        if (msg->scode == 100)
            return;
        auto *self = static_cast<CallSession *>(arg);
        // Early media only when it fits our media security; the final answer decides the call.
        const bool early = self->TakeSdp(msg, false) == SipReading::SdpFault::None &&
            self->m_stream->TakeAnswer(self->m_remoteSdp);
        const int state =
            msg->scode == 180 || msg->scode == 183 ? CallState::Alerting : CallState::Proceeding;
        self->Report([&](RealCall &call) { call.Progress(state, early); });
        if (self->m_predecessor)
            self->m_predecessor->SuccessorProgress(msg->scode);
        if (early)
            self->ReportMedia();
    }

    static void Established(const struct sip_msg *msg, void *arg)
    {
        auto *self = static_cast<CallSession *>(arg);
        self->m_established = true;
        self->RememberDialog(msg);
        if (!self->m_incoming)
            self->ReportContacts(msg);
        if (CallSession *old = std::exchange(self->m_predecessor, nullptr)) {
            old->HandOver(); // may end old: nothing of it is touched after this
            self->Reveal();
            return;
        }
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

    static void Refer(struct sip *sip, const struct sip_msg *msg, void *arg)
    {
        static_cast<CallSession *>(arg)->Referred(sip, msg);
    }

    // The transferee's progress report; the handler answers it.
    static void ReferNotify(struct sip *sip, const struct sip_msg *msg, void *arg)
    {
        (void)sip_treply(nullptr, sip, msg, 200, "OK");
        static_cast<CallSession *>(arg)->ReferProgress(
            SipReading::SipFragCode(SipReading::Body(msg)));
    }

    static void ReferClosed(
        int, const struct sip_msg *, const struct sipevent_substate *, void *arg)
    {
        static_cast<CallSession *>(arg)->ReferEnded();
    }

    static void RetireDone(void *arg) { static_cast<CallSession *>(arg)->m_retired.reset(); }

    static void Cancelled(void *arg) { static_cast<CallSession *>(arg)->Cancelled(); }

    static void Close(int err, const struct sip_msg *msg, void *arg)
    {
        static_cast<CallSession *>(arg)->Closed(err, msg);
    }
};

CallSession::CallSession(RealCore &core, std::shared_ptr<Link<RealCall>> link, uint64_t part)
    : m_core(core)
    , m_link(std::move(link))
    , m_part(part)
{
}

CallSession::~CallSession()
{
    // The call ends with the session that speaks for it (not with one it handed over).
    if (!m_quiet)
        Ended();
    if (m_retireTimer) {
        tmr_cancel(m_retireTimer);
        delete m_retireTimer;
    }
    m_retired.reset();
    m_successor.reset();
    m_spent.reset();
    m_refer = static_cast<struct sipsub *>(mem_deref(m_refer));
    m_notifier = static_cast<struct sipnot *>(mem_deref(m_notifier));
    // An INVITE still held gets a final answer; dropping the session sends what ending it
    // needs (CANCEL or BYE) without calling back.
    if (m_pending)
        (void)sip_treply(&m_pending, m_core.Sip(), m_invite, 480, "Temporarily Unavailable");
    m_pending = static_cast<struct sip_strans *>(mem_deref(m_pending));
    m_invite = static_cast<struct sip_msg *>(mem_deref(m_invite));
    m_session = static_cast<struct sipsess *>(mem_deref(m_session));
    m_stream.reset();
    mem_deref(m_sdp);
}

void CallSession::Live()
{
    if (!m_quiet)
        m_core.CallActivity(m_contactUser, m_part, true);
}

void CallSession::Ended()
{
    CallTaps::Ended(m_part);
    m_core.CallActivity(m_contactUser, m_part, false);
}

int CallSession::OpenMedia()
{
    const struct sa &local = m_core.LocalAddress();
    int err = sdp_session_alloc(&m_sdp, &local);
    if (err)
        return err;
    m_stream =
        std::make_unique<AudioStream>(m_core.Audio(), m_part, m_srtpRequired, m_core.Voice());
    m_stream->OnDigit(
        [this](char digit) { Report([digit](RealCall &call) { call.Dtmf(digit); }); });
    uint16_t first = 0, count = 0;
    m_core.GetRtpPortRange(&first, &count);
    return m_stream->Open(m_sdp, local, first, count, m_core.EventPayloadType());
}

int CallSession::Dial(const DialTarget &target, const std::string &headers)
{
    m_authUser = target.authUser;
    m_password = target.password;
    m_contactUser = target.contactUser;
    m_contact = m_core.ContactFor(
        target.contactUser, RealCore::OverTls(target.route.empty() ? target.uri : target.route));
    m_localUri = target.fromAor;
    m_remoteUri = target.uri;
    m_srtpRequired = target.srtpRequired;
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
        m_contact.c_str(), target.route.empty() ? nullptr : routes, target.route.empty() ? 0 : 1,
        "application/sdp", offer, &Hooks::Auth, this, false, &Hooks::Offer, &Hooks::Answer,
        &Hooks::Progress, &Hooks::Established, &Hooks::Info, &Hooks::Refer, &Hooks::Close, this,
        "%s", headers.c_str());
    mem_deref(offer);
    if (!err) {
        Live();
        CallFacts facts;
        facts.callId = sip_dialog_callid(sipsess_dialog(m_session));
        facts.localUri = target.fromAor;
        facts.remoteUri = target.uri;
        facts.localSdp = m_localSdp;
        Report([&](RealCall &call) { call.Facts(facts); });
    }
    return err;
}

int CallSession::Take(const struct sip_msg *msg, const std::string &contactUser, bool srtpRequired)
{
    m_incoming = true;
    m_srtpRequired = srtpRequired;
    m_contactUser = contactUser;
    m_contact = m_core.ContactFor(contactUser, msg->tp == SIP_TRANSP_TLS);
    m_localUri = Text(msg->to.auri);
    m_remoteUri = Text(msg->from.auri);
    m_remoteDisplay = Text(msg->from.dname);
    int err = OpenMedia();
    if (err)
        return err;
    // An INVITE without a body asks us to offer (its ACK answers); one with a body must
    // offer sound we can carry, or it is refused before it rings.
    if (SipReading::BodyFault(msg) != SipReading::SdpFault::Missing) {
        m_offerFault = TakeSdp(msg, true);
        if (m_offerFault == SipReading::SdpFault::None && !m_stream->TakeOffer(m_remoteSdp))
            m_offerFault = SipReading::SdpFault::Security;
        if (m_offerFault != SipReading::SdpFault::None)
            return MediaRefused;
        m_farOffered = true;
    }
    ReportContacts(msg);
    // The caller hears "100 Trying" until the user agent rings (Accept) or answers: until
    // then nothing tells it the far end is alerting, as in the simulation.
    m_invite = static_cast<struct sip_msg *>(mem_ref(const_cast<struct sip_msg *>(msg)));
    err = sip_strans_alloc(&m_pending, m_core.Sip(), msg, &Hooks::Cancelled, this);
    if (!err)
        err = sip_treply(&m_pending, m_core.Sip(), msg, 100, "Trying");
    if (!err)
        Live();
    return err;
}

int CallSession::OpenSession(uint16_t code, const char *reason, struct mbuf *desc)
{
    // Our transaction goes (it sent nothing final); re's session takes the INVITE over with
    // a transaction of its own, which also absorbs the caller's retransmissions.
    m_pending = static_cast<struct sip_strans *>(mem_deref(m_pending));
    const int err =
        sipsess_accept(&m_session, m_core.Sessions(), m_invite, code, reason, m_contact.c_str(),
            "application/sdp", desc, &Hooks::Auth, this, false, &Hooks::Offer, &Hooks::Answer,
            &Hooks::Established, &Hooks::Info, &Hooks::Refer, &Hooks::Close, this, nullptr);
    // The caller heard only "100 Trying": it gets a final answer, not silence.
    if (err)
        Refuse(m_invite, err);
    m_invite = static_cast<struct sip_msg *>(mem_deref(m_invite));
    return err;
}

void CallSession::Cancelled()
{
    if (!m_pending)
        return;
    (void)sip_treply(&m_pending, m_core.Sip(), m_invite, 487, "Request Terminated");
    m_pending = static_cast<struct sip_strans *>(mem_deref(m_pending));
    m_invite = static_cast<struct sip_msg *>(mem_deref(m_invite));
    Closed(ECONNRESET, nullptr);
}

void CallSession::Ring()
{
    if (m_pending) {
        if (const int err = OpenSession(180, "Ringing", nullptr))
            Closed(err, nullptr);
    } else if (m_session && !m_answered) {
        sipsess_progress(m_session, 180, "Ringing", nullptr, nullptr);
    }
}

void CallSession::Answer()
{
    if ((!m_session && !m_pending) || m_answered)
        return;
    // An INVITE without an offer gets ours in the 200 (its ACK answers); an answer encoded
    // against no offer would refuse the audio (port 0).
    struct mbuf *answer = nullptr;
    int err = sdp_encode(&answer, m_sdp, !m_farOffered);
    if (!err) {
        m_localSdp = BufferText(answer);
        err = m_pending ? OpenSession(200, "OK", answer)
                        : sipsess_answer(m_session, 200, "OK", answer, nullptr);
    }
    mem_deref(answer);
    if (err) {
        Closed(err, nullptr);
        return;
    }
    m_answered = true;
    // Our answer is out: the caller may send at once (digits dialled before the answer go
    // the moment it connects), so we listen before its ACK arrives; we send once it is in.
    if (m_stream)
        m_stream->Update(false);
}

void CallSession::Hangup(int code)
{
    if (m_pending && !m_closed) {
        (void)sip_treply(&m_pending, m_core.Sip(), m_invite,
            static_cast<uint16_t>(code > 0 ? code : 603), "Decline");
        m_pending = static_cast<struct sip_strans *>(mem_deref(m_pending));
        m_invite = static_cast<struct sip_msg *>(mem_deref(m_invite));
        if (m_stream)
            m_stream->Close();
        if (!m_quiet)
            Ended();
        return;
    }
    if (!m_session || m_closed)
        return;
    if (m_incoming && !m_answered)
        sipsess_reject(m_session, static_cast<uint16_t>(code > 0 ? code : 603), "Decline", nullptr);
    m_session = static_cast<struct sipsess *>(mem_deref(m_session));
    if (m_stream)
        m_stream->Close();
    if (!m_quiet)
        Ended();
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

SipReading::SdpFault CallSession::TakeSdp(const struct sip_msg *msg, bool offer)
{
    const SipReading::SdpFault fault = SipReading::BodyFault(msg);
    if (fault != SipReading::SdpFault::None)
        return fault;
    m_remoteSdp = SipReading::Body(msg);
    const size_t start = msg->mb->pos;
    const int err = sdp_decode(m_sdp, msg->mb, offer);
    msg->mb->pos = start;
    if (err)
        return SipReading::SdpFault::Unreadable;
    return SipReading::MediaFault(m_stream ? m_stream->Media() : nullptr);
}

void CallSession::RefuseAnswer(SipReading::SdpFault fault)
{
    m_mediaRefused = true;
    m_core.Trace(2,
        std::string("call ended: the far end's answer is unusable (") +
            SipReading::FaultText(fault) + ")");
    if (m_session)
        (void)sipsess_set_close_headers(
            m_session, "Reason: SIP ;cause=488 ;text=\"%s\"\r\n", SipReading::FaultText(fault));
}

std::pair<uint16_t, const char *> CallSession::Refusal(int err) const
{
    if (err == MediaRefused && m_offerFault != SipReading::SdpFault::None)
        return { SipReading::RefusalCode(m_offerFault), SipReading::FaultText(m_offerFault) };
    if (err == MediaRefused)
        return { 488, "Not Acceptable Here" };
    if (err == EBADMSG)
        return { 400, "Bad Request" };
    return { 500, "Server Internal Error" };
}

void CallSession::Refuse(const struct sip_msg *msg, int err) const
{
    const auto refusal = Refusal(err);
    // A body of a type we do not take: say which we do.
    (void)sip_treplyf(nullptr, nullptr, m_core.Sip(), msg, false, refusal.first, refusal.second,
        "%sContent-Length: 0\r\n\r\n", refusal.first == 415 ? "Accept: application/sdp\r\n" : "");
}

void CallSession::ReportContacts(const struct sip_msg *msg)
{
    // Ours as re writes it: the transport's address toward the far end, unless we name our
    // TLS listener.
    CallFacts facts;
    struct sa local;
    if (sip_transp_laddr(m_core.Sip(), &local, msg->tp, &msg->src) == 0)
        facts.localContact = "<" + m_core.ContactUri(m_contactUser, local, msg->tp) + ">";
    facts.remoteContact = SipReading::ContactOf(msg);
    m_localContact = facts.localContact;
    m_remoteContact = facts.remoteContact;
    Report([&](RealCall &call) { call.Facts(facts); });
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
    if (m_closed)
        return;
    // The far end's answer when there is one; a BYE from it ends the call normally.
    int code = 200;
    if (m_mediaRefused)
        code = 488; // ours: the far end answered without media we could take
    else if (msg && !msg->req)
        code = msg->scode;
    else if (err == ECONNRESET && !msg && m_incoming && !m_established)
        code = 487; // the caller cancelled before the answer: re answered the INVITE so
    else if (err && err != ECONNRESET)
        code = err == ETIMEDOUT ? 408 : 500;
    // The session itself stays until the call lets go of it: re is still using it here.
    m_closed = true;
    if (m_stream)
        m_stream->Close();
    if (CallSession *old = m_predecessor) {
        old->SuccessorEnded(code); // moves this session away, keeping it alive
        return;
    }
    if (m_successor)
        return; // the transfer under way carries the call on
    if (!m_quiet)
        Ended();
    Report([code](RealCall &call) { call.Ended(code); });
}

void CallSession::RememberDialog(const struct sip_msg *msg)
{
    if (!msg)
        return;
    // Ours is the From of the INVITE we sent (its 200 here), the To of one we took (the ACK).
    const bool fromIsUs = !m_incoming;
    m_callId = Text(msg->callid);
    m_localTag = Text(fromIsUs ? msg->from.tag : msg->to.tag);
    m_remoteTag = Text(fromIsUs ? msg->to.tag : msg->from.tag);
    CallFacts facts;
    facts.callId = m_callId;
    facts.localTag = m_localTag;
    facts.remoteTag = m_remoteTag;
    Report([&](RealCall &call) { call.Facts(facts); });
}

bool CallSession::Matches(const SipReading::DialogIds &ids) const
{
    return m_established && !m_closed && !m_quiet && !m_successor && ids.callId == m_callId &&
        ids.toTag == m_localTag && ids.fromTag == m_remoteTag;
}

void CallSession::Refer(const std::string &referTo)
{
    if (m_refer && m_referDone)
        m_refer = static_cast<struct sipsub *>(mem_deref(m_refer));
    int err = EINVAL;
    if (m_session && m_established && !m_closed && !m_refer) {
        m_referAccepted = false;
        m_referDone = false;
        err = sipevent_drefer(&m_refer, m_core.Events(), sipsess_dialog(m_session),
            m_contact.c_str(), &Hooks::Auth, this, false, &Hooks::ReferNotify, &Hooks::ReferClosed,
            this, "Refer-To: %s\r\n", referTo.c_str());
    }
    if (err) {
        m_referDone = true;
        Report([](RealCall &call) { call.TransferStep(RealCall::Transfer::Unavailable); });
    }
}

void CallSession::ReferProgress(int code)
{
    if (m_referDone)
        return;
    if (!m_referAccepted) {
        m_referAccepted = true;
        Report([](RealCall &call) { call.TransferStep(RealCall::Transfer::Accepted); });
    }
    if (code < 200)
        return;
    m_referDone = true;
    const auto step = code < 300 ? RealCall::Transfer::Complete : RealCall::Transfer::Fail;
    Report([step](RealCall &call) { call.TransferStep(step); });
}

void CallSession::ReferEnded()
{
    // Refused outright, or the reports stopped before a final one.
    if (m_referDone)
        return;
    m_referDone = true;
    const auto step = m_referAccepted ? RealCall::Transfer::Fail : RealCall::Transfer::Unavailable;
    Report([step](RealCall &call) { call.TransferStep(step); });
}

void CallSession::Referred(struct sip *sip, const struct sip_msg *msg)
{
    const struct sip_hdr *referTo = sip_msg_hdr(msg, SIP_HDR_REFER_TO);
    SipReading::ReferTarget target;
    if (!referTo || !SipReading::ReadReferTo(Text(referTo->val), &target)) {
        (void)sip_reply(sip, msg, 400, "Bad Refer-To");
        return;
    }
    if (!m_established || m_closed || m_successor || m_predecessor || m_quiet) {
        (void)sip_reply(sip, msg, 491, "Request Pending");
        return;
    }
    DialTarget dial;
    bool known = false;
    Report([&](RealCall &call) { known = call.ReferredDestination(target.uri, &dial); });
    if (!known) {
        (void)sip_reply(sip, msg, 403, "Forbidden");
        return;
    }
    m_notifier = static_cast<struct sipnot *>(mem_deref(m_notifier));
    int err = sipevent_accept(&m_notifier, m_core.Events(), msg, sipsess_dialog(m_session), nullptr,
        202, "Accepted", 60, 60, 60, m_contact.c_str(), "message/sipfrag", &Hooks::Auth, this,
        false, nullptr, nullptr, nullptr);
    if (err) {
        (void)sip_reply(sip, msg, 500, "Server Internal Error");
        return;
    }
    m_core.Trace(3, "REFER to " + target.uri);
    Notify(100, false);
    const std::string headers =
        target.replaces.empty() ? std::string() : "Replaces: " + target.replaces + "\r\n";
    auto next = std::make_unique<CallSession>(m_core, m_link, m_part);
    next->m_quiet = true;
    next->m_predecessor = this;
    err = next->Dial(dial, headers);
    if (err) {
        Notify(503, true);
        return;
    }
    m_successor = std::move(next);
}

int CallSession::TakeReplacement(const struct sip_msg *msg)
{
    auto next = std::make_unique<CallSession>(m_core, m_link, m_part);
    next->m_quiet = true;
    next->m_predecessor = this;
    const int err = next->Take(msg, m_contactUser, m_srtpRequired);
    if (err) {
        next->Refuse(msg, err);
        return err;
    }
    m_core.Trace(3, "INVITE replaces the dialog " + m_callId);
    // It replaces a call already answered: no ringing.
    m_successor = std::move(next);
    m_successor->Answer();
    return 0;
}

void CallSession::Notify(int code, bool final)
{
    if (!m_notifier)
        return;
    (void)sipevent_notifyf(m_notifier, nullptr, final ? SIPEVENT_TERMINATED : SIPEVENT_ACTIVE,
        SIPEVENT_NORESOURCE, 0, "SIP/2.0 %d %s\r\n", code, Phrase(code));
    if (final) // re keeps it until the last report is answered
        m_notifier = static_cast<struct sipnot *>(mem_deref(m_notifier));
}

void CallSession::SuccessorProgress(int code)
{
    if (code > 100 && code < 200)
        Notify(code, false);
}

void CallSession::SuccessorEnded(int code)
{
    Notify(code >= 300 ? code : 500, true);
    m_spent = std::move(m_successor); // re is still in its callback
    if (m_closed) {
        if (!m_quiet)
            Ended();
        Report([code](RealCall &call) { call.Ended(code); });
    }
}

void CallSession::HandOver()
{
    const bool referred = m_notifier != nullptr;
    Notify(200, true);
    m_quiet = true;
    if (m_stream)
        m_stream->Close();
    CallSession *next = m_successor.get();
    std::unique_ptr<StackPart> self = m_core.SwapPart(m_part, std::move(m_successor));
    // The transferor ends our old dialog itself; the dialog an INVITE replaced we end now.
    if (referred)
        next->Retire(std::move(self));
    // Otherwise self goes here, and this session with it.
}

void CallSession::Reveal()
{
    m_quiet = false;
    Live();
    CallFacts facts;
    facts.callId = m_callId;
    facts.localUri = m_localUri;
    facts.localTag = m_localTag;
    facts.localContact = m_localContact;
    facts.remoteUri = m_remoteUri;
    facts.remoteContact = m_remoteContact;
    facts.remoteDisplay = m_remoteDisplay;
    facts.remoteTag = m_remoteTag;
    Report([&](RealCall &call) { call.Replaced(facts); });
    ReportMedia();
}

void CallSession::Retire(std::unique_ptr<StackPart> old)
{
    m_retired = std::move(old);
    if (!m_retireTimer) {
        m_retireTimer = new struct tmr;
        tmr_init(m_retireTimer);
    }
    tmr_start(m_retireTimer, RetireMs, &Hooks::RetireDone, this);
}

} // namespace KavroSIP::Real
