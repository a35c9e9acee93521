/*
 * Serves SUBSCRIBE requests for the account's call state and sends the NOTIFYs. Take accepts a
 * subscriber and tells it the present state; CallActivity updates the map of live calls and
 * notifies the watchers only when the state summed up by Told differs. A subscription the stack
 * closes is merely marked, and DropClosed releases it at the next Take or at the next change of
 * state.
 */
#include "real/presencenotifier.h"

#include <algorithm>
#include <utility>

#include <re.h>

#include "real/realcore.h"

namespace KavroSIP::Real {

namespace {

constexpr uint32_t ExpiresMin = 60, ExpiresDefault = 600, ExpiresMax = 3600;

} // namespace

struct PresenceNotifier::Hooks
{
    // re keeps the notifier until we let go; it is dropped outside its own callback.
    static void Close(int, const struct sip_msg *, void *arg)
    {
        static_cast<Watcher *>(arg)->closed = true;
    }
};

PresenceNotifier::PresenceNotifier(RealCore &core, std::string contactUser)
    : m_core(core)
    , m_contactUser(std::move(contactUser))
{
}

PresenceNotifier::~PresenceNotifier()
{
    // Dropping a notifier tells its subscriber the subscription ended.
    for (auto &watcher : m_watchers)
        mem_deref(watcher->notifier);
}

void PresenceNotifier::Take(const struct sip_msg *msg)
{
    DropClosed();
    struct sipevent_event event;
    const struct sip_hdr *header = sip_msg_hdr(msg, SIP_HDR_EVENT);
    if (!header || sipevent_event_decode(&event, &header->val) != 0 ||
        pl_strcasecmp(&event.event, "dialog") != 0) {
        (void)sip_treply(nullptr, m_core.Sip(), msg, 489, "Bad Event");
        return;
    }
    auto watcher = std::make_unique<Watcher>();
    watcher->owner = this;
    // The stack keeps the watcher's address as the argument for Close. The watcher is therefore on
    // the heap: moving its unique_ptr into the list leaves that address as it was.
    if (sipevent_accept(&watcher->notifier, m_core.Events(), msg, nullptr, &event, 200, "OK",
            ExpiresMin, ExpiresDefault, ExpiresMax,
            m_core.ContactFor(m_contactUser, msg->tp == SIP_TRANSP_TLS).c_str(),
            "application/dialog-info+xml", nullptr, nullptr, false, &Hooks::Close, watcher.get(),
            nullptr) != 0) {
        (void)sip_treply(nullptr, m_core.Sip(), msg, 500, "Server Internal Error");
        return;
    }
    // The subscriber's name for us goes into the document: only as a plain URI.
    const std::string entity(msg->to.auri.p ? msg->to.auri.p : "", msg->to.auri.l);
    // These characters could end the quoted entity attribute or break the XML, since Notify writes
    // the name unescaped. A name that holds one is passed over and the earlier entity stays.
    if (entity.find_first_of("<>\"&'") == std::string::npos &&
        std::none_of(entity.begin(), entity.end(),
            [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        m_entity = entity;
    // The new watcher is not in the list yet, so it alone gets this document.
    Notify(*watcher);
    m_watchers.push_back(std::move(watcher));
}

const char *PresenceNotifier::Told() const
{
    if (m_calls.empty())
        return "";
    // One answered call outweighs any number of ringing ones: a talking and a ringing call give
    // "confirmed".
    const bool talking = std::any_of(m_calls.begin(), m_calls.end(),
        [](const auto &entry) { return entry.second == CallPhase::Talking; });
    return talking ? "confirmed" : "early";
}

void PresenceNotifier::CallActivity(uint64_t call, CallPhase phase)
{
    // Taken before the map changes, to compare with afterwards. A first ringing call turns "" into
    // "early" and is told; a second one leaves "early" and is not; answering either gives
    // "confirmed" and is told.
    const std::string before = Told();
    // Ended calls leave the map, as Told takes a map that is not empty for a call in progress.
    if (phase == CallPhase::Ended)
        m_calls.erase(call);
    else
        m_calls[call] = phase;
    if (before == Told())
        return;
    DropClosed();
    for (auto &watcher : m_watchers)
        Notify(*watcher);
}

void PresenceNotifier::Notify(Watcher &watcher)
{
    if (watcher.closed)
        return;
    const std::string state = Told();
    // With no calls the document goes out without a dialog element, which is how watchers learn
    // that the account is free.
    const std::string dialog = state.empty()
        ? std::string()
        : "<dialog id=\"call\"><state>" + state + "</state></dialog>\r\n";
    (void)sipevent_notifyf(watcher.notifier, nullptr, SIPEVENT_ACTIVE, SIPEVENT_DEACTIVATED, 0,
        "<?xml version=\"1.0\"?>\r\n"
        "<dialog-info xmlns=\"urn:ietf:params:xml:ns:dialog-info\" version=\"%u\" "
        "state=\"full\" entity=\"%s\">\r\n"
        "%s"
        "</dialog-info>\r\n",
        m_version++, m_entity.c_str(), dialog.c_str());
}

void PresenceNotifier::DropClosed()
{
    for (auto it = m_watchers.begin(); it != m_watchers.end();) {
        if ((*it)->closed) {
            mem_deref((*it)->notifier);
            // erase gives the next element, so the loop advances only in the other branch.
            it = m_watchers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace KavroSIP::Real
