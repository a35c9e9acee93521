/*
 * Keeps one SIP registration going: Register and Unregister send the first request, then answers
 * and a timer drive what follows. re calls back through Hooks, and Handle sorts each outcome into
 * Success or Failure, which update the state, arm the timer where a refresh or retry is due and
 * then tell the listener. m_expires carries the intent from one send to the next: zero removes the
 * binding, anything else asks for it. It uses the core's SIP stack, which belongs to the stack
 * thread, so calls must come from there.
 */
#include "real/registration.h"

#include <algorithm>
#include <cstring>

#include <re.h>

#include "real/realcore.h"
#include "real/sipreading.h"

namespace KavroSIP::Real {

namespace {

std::string Text(const struct pl &text)
{
    // A pl is a pointer with a length and no terminating null; the pointer may be null, which
    // std::string must not be given.
    return std::string(text.p ? text.p : "", text.l);
}

/// The reason phrase of an answer, or the system's text of a transport error.
std::string Reason(int err, const struct sip_msg *msg)
{
    if (msg)
        return Text(msg->reason);
    return err ? std::string(strerror(err)) : std::string();
}

} // namespace

struct Registration::Hooks
{
    static void Response(int err, const struct sip_msg *msg, void *arg)
    {
        static_cast<Registration *>(arg)->Handle(err, msg);
    }

    static int Send(
        enum sip_transp tp, const struct sa *src, const struct sa *, struct mbuf *mb, void *arg)
    {
        return static_cast<Registration *>(arg)->WriteContact(mb, src, tp);
    }

    // Reads m_target when a challenge arrives, so a Register that keeps the dialog still answers
    // with the new password. re takes over both copies.
    static int Auth(char **user, char **password, const char *, void *arg)
    {
        const RegistrationTarget &target = static_cast<Registration *>(arg)->m_target;
        int err = str_dup(user, target.authUser.c_str());
        err |= str_dup(password, target.password.c_str());
        return err;
    }

    static void Timer(void *arg)
    {
        auto *self = static_cast<Registration *>(arg);
        const int err = self->Send(true);
        // Nobody is waiting for a return value here, so a failed send is treated like a missing
        // answer and leads to the next retry. Register and Unregister hand such an error to their
        // caller instead.
        if (err)
            self->Handle(err, nullptr);
    }
};

Registration::Registration(RealCore &core, Listener listener)
    : m_core(core)
    , m_sip(core.Sip())
    , m_listener(std::move(listener))
    , m_timer(new tmr)
{
    tmr_init(m_timer);
}

Registration::~Registration()
{
    // Cancel before delete: a running timer is still linked into re's timer list.
    tmr_cancel(m_timer);
    delete m_timer;
    // Dropping the request ends its transaction without calling back.
    mem_deref(m_request);
    mem_deref(m_auth);
    mem_deref(m_dialog);
}

int Registration::Register(const RegistrationTarget &target)
{
    tmr_cancel(m_timer);
    m_request = static_cast<struct sip_request *>(mem_deref(m_request));
    // Reusing the dialog keeps its Call-ID and rising CSeq, so the registrar sees a refresh of the
    // same binding. It must be compared before m_target is overwritten.
    const bool sameDialog = m_dialog && target.registrarUri == m_target.registrarUri &&
        target.aor == m_target.aor && target.route == m_target.route;
    m_target = target;
    m_expires = target.expires ? target.expires : 3600;
    m_unregistering = false;
    m_failures = 0;
    if (!sameDialog) {
        m_dialog = static_cast<struct sip_dialog *>(mem_deref(m_dialog));
        const char *routes[1] = { m_target.route.c_str() };
        int err = sip_dialog_alloc(&m_dialog, m_target.registrarUri.c_str(), m_target.aor.c_str(),
            m_target.displayName.empty() ? nullptr : m_target.displayName.c_str(),
            m_target.aor.c_str(), m_target.route.empty() ? nullptr : routes,
            m_target.route.empty() ? 0 : 1);
        if (err)
            return err;
        m_auth = static_cast<struct sip_auth *>(mem_deref(m_auth));
        err = sip_auth_alloc(&m_auth, &Hooks::Auth, this, false);
        if (err)
            return err;
    }
    return Send(true);
}

int Registration::Unregister()
{
    tmr_cancel(m_timer);
    m_request = static_cast<struct sip_request *>(mem_deref(m_request));
    if (!m_dialog)
        return EINVAL;
    m_expires = 0;
    m_unregistering = true;
    m_failures = 0;
    return Send(true);
}

int Registration::Send(bool fresh)
{
    // A fresh attempt forgets earlier challenges, so the credentials may be tried again. A resend
    // after 401, 407 or 423 keeps them.
    if (fresh)
        sip_auth_reset(m_auth);
    return sip_drequestf(&m_request, m_sip, true, "REGISTER", m_dialog, 0, m_auth, &Hooks::Send,
        &Hooks::Response, this, "Content-Length: 0\r\n\r\n");
}

int Registration::WriteContact(struct mbuf *mb, const struct sa *local, int transport)
{
    // The local address is known just when the request leaves. The URI is kept because Success
    // looks up the granted time with it.
    m_contact = m_core.ContactUri(m_target.contactUser, *local, transport);
    if (m_contact.empty())
        return ENOMEM;
    return mbuf_printf(mb, "Contact: <%s>;expires=%u\r\n", m_contact.c_str(), m_expires);
}

void Registration::Handle(int err, const struct sip_msg *msg)
{
    if (!err && msg && msg->scode < 200)
        return;
    m_request = nullptr; // re lets go of a finished request itself
    if (err || !msg) {
        // No answer at all: the registrar or the path to it is down.
        Failure(408, Reason(err, msg), false);
        return;
    }
    if (msg->scode < 300) {
        Success(msg);
        return;
    }
    switch (msg->scode) {
    case 401:
    case 407: {
        const int authErr = sip_auth_authenticate(m_auth, msg);
        if (!authErr && Send(false) == 0)
            return;
        // Our credentials were refused, or there are none the stack could use.
        Failure(msg->scode, Text(msg->reason), true);
        return;
    }
    case 423: {
        const struct sip_hdr *minimum = sip_msg_hdr(msg, SIP_HDR_MIN_EXPIRES);
        // An m_expires of zero must stay zero: raising it to the registrar's minimum would turn an
        // un-REGISTER into a new binding. Otherwise the raised value also serves later refreshes.
        if (minimum && pl_u32(&minimum->val) && m_expires) {
            m_expires = pl_u32(&minimum->val);
            if (Send(false) == 0)
                return;
        }
        Failure(msg->scode, Text(msg->reason), true);
        return;
    }
    default:
        break;
    }
    // The user or the domain is refused for good; anything else may pass later.
    const bool final = msg->scode == 403 || msg->scode == 404 || msg->scode == 603 ||
        (msg->scode >= 400 && msg->scode < 500 && msg->scode != 408 && msg->scode != 480);
    // So 408, 480, redirects and 5xx are tried again, while 603 and the other 4xx codes reaching
    // this point end the attempts.
    Failure(msg->scode, Text(msg->reason), final);
}

void Registration::Success(const struct sip_msg *msg)
{
    m_failures = 0;
    if (m_unregistering) {
        m_bound = false;
        m_unregistering = false;
        Tell(Event::Unregistered, msg->scode, Text(msg->reason));
        return;
    }
    // At least one second, so that a grant of zero cannot make the timer fire without pause.
    const uint32_t granted =
        std::max<uint32_t>(SipReading::GrantedExpires(msg, m_contact, m_expires), 1);
    // Refresh well before the binding runs out, the way common user agents do.
    const uint64_t refresh = granted > 64 ? uint64_t(granted - 32) * 1000 : granted * 500ull;
    // A grant of 3600 s refreshes after 3568 s; one of 60 s refreshes at half time, after 30 s.
    StartTimer(refresh);
    const bool refreshed = m_bound;
    m_bound = true;
    // Comes last, with state and timer settled: a listener that calls Unregister from here cancels
    // the timer just started.
    Tell(refreshed ? Event::Refreshed : Event::Registered, msg->scode, Text(msg->reason));
}

void Registration::Failure(int code, const std::string &text, bool final)
{
    ++m_failures;
    if (m_unregistering) {
        if (final) {
            m_bound = false;
            m_unregistering = false;
            Tell(Event::UnRegisterFailed, code, text);
        } else {
            // The wait stays constant here, and m_expires is still 0, so the timer sends another
            // un-REGISTER.
            StartTimer(uint64_t(std::max<uint32_t>(m_target.retrySeconds, 1)) * 1000);
            Tell(Event::UnRegisterError, code, text);
        }
        return;
    }
    m_bound = false;
    if (final) {
        Tell(Event::RegisterFailed, code, text);
        return;
    }
    // Back off, doubling up to eight times the configured wait.
    const uint64_t base = uint64_t(std::max<uint32_t>(m_target.retrySeconds, 1)) * 1000;
    // With retrySeconds at 30 the waits are 30, 60, 120 and then 240 s for every further failure,
    // until a success or a new Register resets the count.
    StartTimer(base << std::min(m_failures - 1, 3u));
    Tell(Event::RegisterError, code, text);
}

void Registration::Tell(Event event, int code, const std::string &text)
{
    // A copy: the listener may replace itself.
    if (const Listener listener = m_listener)
        listener(event, code, text);
}

void Registration::StartTimer(uint64_t milliseconds)
{
    tmr_start(m_timer, milliseconds, &Hooks::Timer, this);
}

} // namespace KavroSIP::Real
