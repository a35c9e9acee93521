/*
 * Reads call data out of history messages and gives neutral answers for messages that are not
 * calls. The readers all go through Payload and turn its null result into a default of their own,
 * so callers need not check the message type first. EventName stands apart and only maps a number
 * to text.
 */
#include "libks/call/ctimessage.h"

#include <QtCore/QDateTime>

#include "kschat/imessage.h"

namespace ks::call::message {

QSharedPointer<ks::chat::ICallPayload> Payload(const ks::chat::IMessagePtr &message)
{
    if (!message || message->GetType() != 0)
        return {};
    // The cast yields null for a payload of another class, so even a message of type 0 can count
    // as no call.
    return qSharedPointerObjectCast<ks::chat::ICallPayload>(message->GetPayload());
}

quint32 CallId(const ks::chat::IMessagePtr &message)
{
    const auto payload = Payload(message);
    // -1 becomes 4294967295 in the unsigned result.
    return static_cast<quint32>(payload ? payload->GetCallId() : -1);
}

SwitchEvents Events(const ks::chat::IMessagePtr &message)
{
    const auto payload = Payload(message);
    return payload ? payload->GetLegs() : SwitchEvents();
}

bool IsCtiCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = Payload(message);
    return payload && !payload->IsVcs() && !payload->GetSessionId().isEmpty();
}

bool IsConference(const ks::chat::IMessagePtr &message)
{
    const auto payload = Payload(message);
    return payload && payload->IsConference();
}

int Duration(const ks::chat::IMessagePtr &message)
{
    const auto payload = Payload(message);
    if (!payload || !payload->GetStartTime().isValid())
        return 0;
    // A call without an end time counts up to now: started 90 seconds ago, it gives 90. secsTo
    // compares instants, so a start in local time works with the UTC clock.
    const QDateTime end =
        payload->GetEndTime().isValid() ? payload->GetEndTime() : QDateTime::currentDateTimeUtc();
    return static_cast<int>(payload->GetStartTime().secsTo(end));
}

QString EventName(int type)
{
    switch (type) {
    case CallCreate:
        return QStringLiteral("on_call_create");
    case CallAnswer:
        return QStringLiteral("on_call_answer");
    case CallDestroy:
        return QStringLiteral("on_call_destroy");
    case LinkCreate:
        return QStringLiteral("on_link_create");
    case LinkDestroy:
        return QStringLiteral("on_link_destroy");
    case CallHold:
        return QStringLiteral("on_call_hold");
    case RecordStart:
        return QStringLiteral("on_record_start");
    case RecordStop:
        return QStringLiteral("on_record_stop");
    default:
        return QStringLiteral("unknown");
    }
}

} // namespace ks::call::message
