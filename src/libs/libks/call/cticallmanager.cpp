/*
 * Keeps the phone's CTI calls in step with the call messages of the chat library.
 * OnCallEventReceived notes the ids of live calls, and OnCallsAddedOrUpdated then updates the
 * matching Call object or creates one, ignoring ids that were not noted. A regular phone call
 * takes precedence: when one is added, the CTI call with its id is disconnected, and when one is
 * removed, a CTI call may be made again from the history. The two kinds are matched by the number
 * GetCallId returns.
 */
#include "libks/call/cticallmanager.h"

#include "common/logger/logger.h"
#include "kschat/imessage.h"
#include "libks/call/call.h"
#include "libks/call/ctimessage.h"
#include "phone/iphone.h"

KS_LOG_CATEGORY("libks.call");

namespace ks::call {

namespace {

// Null for a null pointer as well as for a phone call of another class, which the code here treats
// as a regular SIP call.
Call *AsCtiCall(const ks::phone::ICallPtr &call)
{
    return dynamic_cast<Call *>(call.data());
}

// The PBX's id of a phone call: a CTI call's own id, else the part of the SIP call's switch
// call id after the first ":".
quint32 GetCallId(const ks::phone::ICallPtr &call)
{
    if (!call)
        return 0;
    if (AsCtiCall(call))
        return call->GetCallID().toUInt();
    // "3:4711:1" gives 4711, while "4711" without a colon gives 0. toUInt() also returns 0 for
    // text that is not a number, so 0 means that no id is known.
    const QStringList parts = call->GetSwitchCallID().split(QLatin1Char(':'));
    return parts.size() >= 2 ? parts.at(1).toUInt() : 0;
}

} // namespace

CtiCallManager::CtiCallManager(ks::phone::IPhone *phone, Sources sources, QObject *parent)
    : QObject(parent)
    , m_phone(phone)
    , m_sources(std::move(sources))
{
    if (phone) {
        connect(phone, &ks::phone::IPhone::callCreated, this, &CtiCallManager::OnPhoneCallAdded);
        connect(phone, &ks::phone::IPhone::callRemoved, this, &CtiCallManager::OnPhoneCallRemoved);
    }
}

CtiCallManager::~CtiCallManager() = default;

bool CtiCallManager::UseCti() const
{
    // The callback is asked each time, so a changed setting counts from the next event on. One
    // that was left unset reads as false.
    return m_sources.useCti && m_sources.useCti();
}

bool CtiCallManager::IsRegistered() const
{
    return m_sources.isRegistered && m_sources.isRegistered();
}

// Looks at CTI and regular calls alike. An id of 0 would match a call that has no switch call id
// yet, so callers have to rule out 0 themselves.
bool CtiCallManager::HasCallWithId(quint32 id) const
{
    if (!m_phone)
        return false;
    const QList<ks::phone::ICallPtr> calls = m_phone->GetCalls();
    for (const ks::phone::ICallPtr &call : calls) {
        if (GetCallId(call) == id)
            return true;
    }
    return false;
}

void CtiCallManager::OnCallEventReceived(int, const ks::chat::IMessagePtr &call)
{
    if (!message::Payload(call))
        return;
    const quint32 id = message::CallId(call);
    if (id != 0)
        m_knownCallIds.insert(id);
}

void CtiCallManager::OnCallsAddedOrUpdated(const ks::chat::IMessagePtrList &calls)
{
    if (!UseCti() || !m_phone)
        return;
    const bool registered = IsRegistered();
    for (const ks::chat::IMessagePtr &entry : calls) {
        if (!message::IsCtiCall(entry) || message::IsConference(entry))
            continue;
        const quint32 id = message::CallId(entry);
        bool exists = HasCallWithId(id);
        const bool hasLegs = !message::Events(entry).isEmpty();
        // Calls only loaded with the history at sign-in are over or elsewhere: never ours.
        if (!m_knownCallIds.contains(id))
            continue;
        const auto payload = message::Payload(entry);
        // Fetched again for each entry, because an entry before it may have added a call to the
        // phone.
        const QList<ks::phone::ICallPtr> phoneCalls = m_phone->GetCalls();
        for (const ks::phone::ICallPtr &call : phoneCalls) {
            const quint32 callId = GetCallId(call);
            // A CTI call whose message has no legs is not updated. It falls through to the next
            // test, which only marks it as existing.
            if (Call *cti = AsCtiCall(call); cti && callId == id && id != 0 && hasLegs) {
                // The rest of the batch is still looked at: a new call in it needs its object.
                cti->UpdateCall(entry);
                LOG_DEBUG() << "Call updated " << id;
                exists = true;
                break;
            }
            // An outgoing SIP call of ours without a switch call id yet is this call.
            if (callId == id || (!AsCtiCall(call) && payload->IsOutgoing() && callId == 0)) {
                // Without this mark the entry could get a CTI call beside the phone call that
                // already stands for it.
                LOG_DEBUG() << "Call to be add exists " << id << " ,existing switchcallid is "
                            << call->GetSwitchCallID();
                exists = true;
                break;
            }
        }
        // An entry that fails here, for instance because it has no legs yet or the account is not
        // registered, gets another chance with its next update, since its id stays known.
        if (!exists && payload->GetState() != message::PayloadEnded && id != 0 && hasLegs &&
            registered)
            CreateAndUpdateCtiCall(entry);
    }
}

// Uses m_phone unchecked, so callers must have tested it. They also make sure that the phone has
// no call with this id, or there would be two for one.
void CtiCallManager::CreateAndUpdateCtiCall(const ks::chat::IMessagePtr &message)
{
    const QSharedPointer<Call> call = QSharedPointer<Call>::create(m_phone->GetAccount(), message);
    // The phone owns it from here on and drops it after its `finished`.
    m_phone->OnCtiCall(call);
    call->UpdateCall();
    LOG_DEBUG() << "Call added! " << message::CallId(message);
}

void CtiCallManager::OnPhoneCallAdded(const ks::phone::ICallPtr &added)
{
    // A CTI call is skipped here, as it could otherwise find itself in the phone's list under its
    // own id and be disconnected at once.
    if (!UseCti() || !m_phone || !added || AsCtiCall(added))
        return;
    const quint32 id = GetCallId(added);
    // The loop runs over its own copy, so a change to the phone's list during Disconnect does not
    // disturb it.
    const QList<ks::phone::ICallPtr> calls = m_phone->GetCalls();
    for (const ks::phone::ICallPtr &call : calls) {
        Call *cti = AsCtiCall(call);
        if (cti && GetCallId(call) == id) {
            LOG_DEBUG() << "End CTI call - added regular call ID: " << id;
            cti->Disconnect();
        }
    }
}

void CtiCallManager::OnPhoneCallRemoved(const ks::phone::ICallPtr &removed)
{
    if (!UseCti() || !m_phone || !removed || AsCtiCall(removed) || removed->GetDirection() != 1)
        return;
    const bool registered = IsRegistered();
    const quint32 removedId = GetCallId(removed);
    const ks::chat::IMessagePtrList history =
        m_sources.history ? m_sources.history() : ks::chat::IMessagePtrList();
    // Looks for a message with the removed call's id that has not ended, has legs and is no
    // conference, while no other phone call carries that id. The first one that passes gets the
    // CTI call and ends the search. Unlike in OnCallsAddedOrUpdated, m_knownCallIds is not asked.
    for (const ks::chat::IMessagePtr &entry : history) {
        const auto payload = message::Payload(entry);
        const quint32 id = message::CallId(entry);
        if (!payload || id == 0 || id != removedId || HasCallWithId(id) ||
            payload->GetState() == message::PayloadEnded || message::IsConference(entry) ||
            message::Events(entry).isEmpty() || !registered)
            continue;
        CreateAndUpdateCtiCall(entry);
        LOG_DEBUG() << "Call added after remove! " << id;
        return;
    }
}

// Touches CTI calls only; regular phone calls go on.
void CtiCallManager::SilentDrop()
{
    if (!m_phone)
        return;
    const QList<ks::phone::ICallPtr> calls = m_phone->GetCalls();
    for (const ks::phone::ICallPtr &call : calls) {
        if (Call *cti = AsCtiCall(call))
            cti->DropSilently();
    }
}

} // namespace ks::call
