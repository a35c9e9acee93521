#include "libks/call/callmessages.h"

#include "kschat/imessage.h"
#include "kschat/payloads.h"

#include <QtCore/QStringList>

namespace ks::gui::history {

namespace {

QString WithoutScheme(QString address)
{
    if (address.startsWith(QLatin1String("sip:")) || address.startsWith(QLatin1String("fmc:")))
        address.remove(0, 4);
    return address;
}

} // namespace

bool IsCall(const ks::chat::IMessagePtr &message)
{
    return message && message->GetType() == 0 && GetCallPayload(message);
}

QSharedPointer<ks::chat::ICallPayload> GetCallPayload(const ks::chat::IMessagePtr &message)
{
    if (!message || message->GetType() != 0)
        return {};
    return qSharedPointerObjectCast<ks::chat::ICallPayload>(message->GetPayload());
}

quint64 GetCallContextId(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload ? quint64(payload->GetContextId()) : 0;
}

bool IsVcsCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->IsVcs();
}

bool IsConferenceCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->IsConference();
}

bool IsOutgoing(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->IsOutgoing();
}

bool IsMissedCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && !payload->IsOutgoing() && !payload->IsConnected();
}

bool IsVoiceMailCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->GetVoiceMailKind() == 2;
}

bool IsRecordedCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->IsRecorded();
}

QString GetCallNumber(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    if (!payload)
        return {};
    const auto remote = payload->GetRemote();
    const QString number = remote.number.isEmpty() ? remote.address : remote.number;
    return WithoutScheme(number);
}

QString GetRemoteAddress(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload ? WithoutScheme(payload->GetRemote().address) : QString();
}

bool IsSameMessage(const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b)
{
    if (!a || !b)
        return !a && !b;
    const QString sidA = a->GetSid();
    const QString sidB = b->GetSid();
    if (!sidA.isEmpty() && !sidB.isEmpty())
        return sidA == sidB;
    return a->GetLocalId() == b->GetLocalId();
}

bool CompareMessagesByDate(const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b)
{
    if (!b)
        return false;
    if (!a)
        return true;
    if (a == b)
        return false;
    const QDateTime timeA = a->GetDateTime();
    const QDateTime timeB = b->GetDateTime();
    if (timeA != timeB)
        return timeA > timeB;
    return QString::compare(a->GetSid(), b->GetSid(), Qt::CaseSensitive) > 0;
}

} // namespace ks::gui::history
