/*
 * Carries one text in a SIP MESSAGE and reports how it ended. Send builds the dialog and the
 * digest state once, Transmit sends with both, and Answer waits on, sends again with credentials
 * or ends by calling Done. The stack's callbacks hold a raw pointer to this object, so its address
 * must not change while a request is pending.
 */
#include "real/outgoingmessage.h"

#include <cerrno>
#include <cstring>

#include <re.h>

namespace KavroSIP::Real {

struct OutgoingMessage::Hooks
{
    static int Auth(char **user, char **password, const char *, void *arg)
    {
        const Request &request = static_cast<OutgoingMessage *>(arg)->m_request;
        int err = str_dup(user, request.authUser.c_str());
        // Or-ed errors tell only that a copy failed, not which errno it was.
        err |= str_dup(password, request.password.c_str());
        return err;
    }

    static void Response(int err, const struct sip_msg *msg, void *arg)
    {
        static_cast<OutgoingMessage *>(arg)->Answer(err, msg);
    }
};

OutgoingMessage::OutgoingMessage(struct sip *sip, Request request, Done done)
    : m_sip(sip)
    , m_request(std::move(request))
    , m_done(std::move(done))
{
}

OutgoingMessage::~OutgoingMessage()
{
    mem_deref(m_pending);
    mem_deref(m_auth);
    mem_deref(m_dialog);
}

int OutgoingMessage::Send()
{
    const char *routes[1] = { m_request.route.c_str() };
    int err = sip_dialog_alloc(&m_dialog, m_request.uri.c_str(), m_request.uri.c_str(),
        m_request.displayName.empty() ? nullptr : m_request.displayName.c_str(),
        m_request.fromAor.c_str(), m_request.route.empty() ? nullptr : routes,
        m_request.route.empty() ? 0 : 1);
    if (!err)
        err = sip_auth_alloc(&m_auth, &Hooks::Auth, this, false);
    return err ? err : Transmit();
}

int OutgoingMessage::Transmit()
{
    return sip_drequestf(&m_pending, m_sip, true, "MESSAGE", m_dialog, 0, m_auth, nullptr,
        &Hooks::Response, this,
        "Content-Type: text/plain;charset=utf-8\r\n"
        "Content-Length: %zu\r\n"
        "\r\n"
        "%s",
        m_request.text.size(), m_request.text.c_str());
}

void OutgoingMessage::Answer(int err, const struct sip_msg *msg)
{
    // A provisional answer such as 180 settles nothing.
    if (!err && msg && msg->scode < 200)
        return;
    // A 401 the digest state can answer leads to another Transmit and no report yet. If either
    // step fails, the 401 itself goes to Done.
    if (!err && msg && (msg->scode == 401 || msg->scode == 407) &&
        sip_auth_authenticate(m_auth, msg) == 0 && Transmit() == 0)
        return;
    // Set first, so that Done already finds Finished() true.
    m_finished = true;
    if (err || !msg) {
        m_done(408, err ? strerror(err) : "Request Timeout");
        return;
    }
    m_done(msg->scode, std::string(msg->reason.p, msg->reason.l));
}

} // namespace KavroSIP::Real
