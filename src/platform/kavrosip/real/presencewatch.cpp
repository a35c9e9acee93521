/*
 * Subscribes to another user's dialog state and hands each readable state to the Changed callback.
 * Start sends the SUBSCRIBE, the stack asks Auth for credentials when challenged, and Notify
 * answers and reads what comes in. The stack holds a raw pointer to the watch, so the watch must
 * keep its address until its destructor lets the subscription go.
 */
#include "real/presencewatch.h"

#include <utility>

#include <re.h>

#include "real/realcore.h"
#include "real/sipreading.h"

namespace KavroSIP::Real {

namespace {

// Renewed well before the notifier would let it lapse.
constexpr uint32_t ExpiresSeconds = 600;

} // namespace

struct PresenceWatch::Hooks
{
    static int Auth(char **user, char **password, const char *, void *arg)
    {
        auto *self = static_cast<PresenceWatch *>(arg);
        int err = str_dup(user, self->m_request.authUser.c_str());
        err |= str_dup(password, self->m_request.password.c_str());
        return err;
    }

    static void Notify(struct sip *sip, const struct sip_msg *msg, void *arg)
    {
        (void)sip_treply(nullptr, sip, msg, 200, "OK");
        auto *self = static_cast<PresenceWatch *>(arg);
        // A negative state means the body gave no usable answer; the callback is not called and
        // the last reported state stands.
        const int state = SipReading::DialogState(SipReading::Body(msg));
        if (state >= 0 && self->m_changed)
            self->m_changed(state);
    }

    // Refused or ended by the far end: nothing more comes; the watch stays until dropped.
    static void Close(int, const struct sip_msg *, const struct sipevent_substate *, void *) { }
};

PresenceWatch::PresenceWatch(RealCore &core, Request request, Changed changed)
    : m_core(core)
    , m_request(std::move(request))
    , m_changed(std::move(changed))
{
}

PresenceWatch::~PresenceWatch()
{
    mem_deref(m_subscription);
}

int PresenceWatch::Start()
{
    const char *routes[1] = { m_request.route.c_str() };
    // The contact has to suit the transport of the first hop, which is the route when one is set
    // and the target URI otherwise.
    const std::string contact = m_core.ContactFor(m_request.contactUser,
        RealCore::OverTls(m_request.route.empty() ? m_request.uri : m_request.route));
    // Without a route the list is null with a count of 0, so the request goes by the target URI
    // alone.
    return sipevent_subscribe(&m_subscription, m_core.Events(), m_request.uri.c_str(),
        m_request.displayName.empty() ? nullptr : m_request.displayName.c_str(),
        m_request.fromAor.c_str(), "dialog", nullptr, ExpiresSeconds, contact.c_str(),
        m_request.route.empty() ? nullptr : routes, m_request.route.empty() ? 0 : 1, &Hooks::Auth,
        this, false, nullptr, &Hooks::Notify, &Hooks::Close, this,
        "Accept: application/dialog-info+xml\r\n");
}

} // namespace KavroSIP::Real
