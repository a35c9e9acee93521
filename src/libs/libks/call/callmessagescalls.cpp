// The call predicates and the table of registered call legs.

#include "libks/call/callmessages.h"

#include "kschat/imessage.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace ks::gui::history {

namespace {

QString CallMessagesWithoutScheme(QString address)
{
    if (address.startsWith(QLatin1String("sip:")) || address.startsWith(QLatin1String("fmc:")))
        address.remove(0, 4);
    return address;
}

/// The payload of a call message (type 0) only.
QSharedPointer<ks::chat::ICallPayload> CallOf(const ks::chat::IMessagePtr &message)
{
    return IsCall(message) ? GetCallPayload(message) : nullptr;
}

/// One registered leg and who holds it.
struct CallGroupEntry
{
    ks::chat::IMessagePtr message;
    QHash<const void *, int> holds;
};

using CallGroupTable = QHash<int, QList<CallGroupEntry>>;

CallGroupTable &CallGroups()
{
    static CallGroupTable table;
    return table;
}

/// The first member record of kind 1 (or any kind) whose user id is own.
const ks::chat::ICallPayload::VcsMemberInfo *FindVcsMember(
    const QList<ks::chat::ICallPayload::VcsMemberInfo> &members, const QString &own,
    bool ownKindOnly)
{
    for (const auto &member : members) {
        if (ownKindOnly && member.kind != 1)
            continue;
        const QStringList parts = member.id.split(QLatin1Char('#'));
        const QString userId = parts.size() > 1 ? parts.at(1) : QString();
        if (userId == own)
            return &member;
    }
    return nullptr;
}

} // namespace

int GetCallPayloadId(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload ? payload->GetCallId() : -1;
}

qint64 GetCallType(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload ? payload->GetCallNumber() : 0;
}

quint64 GetCallContextId(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload ? quint64(payload->GetContextId()) : 0;
}

int GetCallGroupKey(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload ? payload->GetGroupKey() : 0;
}

QMap<int, ks::chat::ICallPayload::SwitchEvent> GetCallLegs(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload ? payload->GetLegs() : QMap<int, ks::chat::ICallPayload::SwitchEvent>();
}

int GetCallExtraValue(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload ? payload->GetExtraValue() : 0;
}

bool IsCallConnected(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->IsConnected();
}

bool IsConferenceCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload && payload->IsConference();
}

bool IsVideoConference(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    const auto payload = CallOf(message);
    if (!payload || !payload->IsConference())
        return false;
    if (!payload->IsOutgoing() && payload->GetRemote().address.isEmpty())
        return true;
    return GetCallNumbers(message, true, context).size() > 2;
}

bool IsVcsCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload && payload->IsVcs();
}

bool IsVcsActive(const ks::chat::IMessagePtr &message)
{
    if (!IsVcsCall(message))
        return false;
    const int state = GetCallPayload(message)->GetVcsState();
    return state == 0 || state == 1;
}

bool IsVcsMissed(const ks::chat::IMessagePtr &message, const QString &ownUserId)
{
    if (!IsVcsCall(message) || GetCallPayload(message)->GetVcsState() != 2)
        return false;
    const auto members = GetVcsMembers(message);
    const auto *member = FindVcsMember(members, ownUserId, false);
    return member && member->state == 2;
}

bool IsVcsRecorded(const ks::chat::IMessagePtr &message)
{
    return !GetVcsRecords(message).isEmpty();
}

QList<ks::chat::ICallPayload::VcsMemberInfo> GetVcsMembers(const ks::chat::IMessagePtr &message)
{
    return IsVcsCall(message) ? GetCallPayload(message)->GetVcsMembers()
                              : QList<ks::chat::ICallPayload::VcsMemberInfo>();
}

QList<ks::chat::ICallPayload::VcsRecordInfo> GetVcsRecords(const ks::chat::IMessagePtr &message)
{
    return IsVcsCall(message) ? GetCallPayload(message)->GetVcsRecords()
                              : QList<ks::chat::ICallPayload::VcsRecordInfo>();
}

QString GetVcsJoinUrl(const ks::chat::IMessagePtr &message)
{
    return IsVcsCall(message) ? GetCallPayload(message)->GetVcsJoinUrl() : QString();
}

QString GetVcsIdentifier(const ks::chat::IMessagePtr &message)
{
    return IsVcsCall(message) ? GetCallPayload(message)->GetIdentifier() : QString();
}

bool HasCallIdentifier(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload && !payload->IsVcs() && !payload->GetIdentifier().isEmpty();
}

bool IsCallFinished(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    const auto payload = GetCallPayload(message);
    if (!payload)
        return false;
    if (!IsVideoConference(message, context))
        return payload->IsVcs() ? payload->GetVcsState() == 2 : payload->IsFinished();
    return !context.runningCallIds.contains(payload->GetCallIdText());
}

bool IsActiveCall(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    return IsCall(message) && !IsCallFinished(message, context);
}

bool IsConferenceFinished(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    if (!payload)
        return false;
    if (payload->IsVcs() && payload->GetVcsState() == 2)
        return true;
    const auto legs = GetCallGroupMessages(message);
    for (const auto &leg : legs) {
        const auto legPayload = GetCallPayload(leg);
        if (IsConferenceCall(leg) && legPayload->GetEndTime().isValid())
            return true;
    }
    return false;
}

bool IsCallCompleted(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    if (!CallOf(message))
        return false;
    if (IsVideoConference(message, context))
        return IsConferenceFinished(message);
    return IsCallConnected(message) && IsCallFinished(message, context);
}

bool IsMissedCall(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    if (!CallOf(message) || IsVcsCall(message) || IsOutgoing(message))
        return false;
    if (IsVideoConference(message, context))
        return IsConferenceFinished(message) && GetFirstLegDuration(message) == 0;
    if (IsCallConnected(message) || !IsCallFinished(message, context))
        return false;
    if (IsAnsweredOnOtherDevice(message))
        return false;
    return !IsAnsweredByOtherUser(message, context);
}

bool IsCancelledCall(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    return CallOf(message) && !IsMissedCall(message, context) && !IsCallConnected(message) &&
        IsCallFinished(message, context) && !IsAnsweredOnOtherDevice(message) &&
        !IsAnsweredByOtherUser(message, context);
}

bool IsAnsweredByOtherUser(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    const auto payload = CallOf(message);
    if (!payload || IsOutgoing(message))
        return false;
    const QString answering = payload->GetAnsweringAccount();
    return !answering.isEmpty() && answering != context.account;
}

bool IsAnsweredOnOtherDevice(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload && !IsOutgoing(message) && !payload->GetAnsweringDevice().isEmpty() &&
        !payload->IsAnsweredHere();
}

bool IsAnonymousCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->GetRemote().number.toLower() == QLatin1String("anonymous");
}

bool IsOnHoldCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->GetHoldState() == 2;
}

bool IsRecordedCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->IsRecorded();
}

bool IsVoiceMailCall(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload && payload->GetVoiceMailKind() == 2;
}

bool IsMissedAndRecalled(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload && payload->IsMissedAndRecalled();
}

bool IsHiddenFromCallLog(const ks::chat::IMessagePtr &message)
{
    const auto payload = CallOf(message);
    return payload && payload->IsHidden();
}

bool IsContactInActiveCall(int callPresenceCount, int contactType,
    const ks::chat::IMessagePtr &message, const CallContext &context)
{
    return callPresenceCount == 1 && contactType != 3 && !IsVideoConference(message, context);
}

QString GetCallNumber(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    return GetCallNumber(message, GetCallPayload(message), context);
}

QString GetCallNumber(const ks::chat::IMessagePtr &message,
    const QSharedPointer<ks::chat::ICallPayload> &payload, const CallContext &context)
{
    if (!payload)
        return {};
    const auto &remote = payload->GetRemote();
    QString address = remote.address;
    QString number = remote.number;
    // The payload at hand stands for IsConferenceCall: the history reads this for every row.
    if (IsCall(message) && payload->IsConference() && !IsVideoConference(message, context)) {
        const QStringList numbers = GetCallNumbers(message, false, context);
        if (!numbers.isEmpty()) {
            number = numbers.first();
            address.clear();
        }
    }
    if (number.isEmpty())
        return CallMessagesWithoutScheme(address);
    if (number.startsWith(QLatin1String("fmc:")))
        return number.mid(4);
    return number;
}

QString GetRemoteAddress(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    return payload ? CallMessagesWithoutScheme(payload->GetRemote().address) : QString();
}

QStringList GetCallNumbers(
    const ks::chat::IMessagePtr &message, bool includeOwn, const CallContext &context)
{
    QSet<ks::chat::ICallPayload::AbonentInfo> parties;
    const auto legs = GetCallGroupMessages(message);
    for (const auto &leg : legs) {
        if (const auto payload = GetCallPayload(leg)) {
            const auto legParties = payload->GetParties();
            for (const auto &party : legParties)
                parties.insert(party);
        }
    }
    QStringList numbers;
    numbers.reserve(parties.size() + 1);
    for (const auto &party : std::as_const(parties))
        numbers.append(party.number.isEmpty() ? party.address : party.number);
    if (includeOwn)
        numbers.append(context.ownNumber);
    else
        numbers.removeAll(context.ownNumber);
    numbers.removeDuplicates();
    return numbers;
}

qint64 GetLegDuration(const ks::chat::IMessagePtr &message)
{
    const auto payload = GetCallPayload(message);
    if (!payload)
        return 0;
    const QDateTime start = payload->GetStartTime();
    const QDateTime end = payload->GetEndTime();
    if (!start.isValid() || !end.isValid())
        return 0;
    return start.msecsTo(end) / 1000;
}

qint64 GetFirstLegDuration(const ks::chat::IMessagePtr &message)
{
    qint64 duration = 0;
    const auto legs = GetCallGroupMessages(message);
    for (const auto &leg : legs) {
        duration = GetLegDuration(leg);
        if (duration > 0)
            break;
    }
    return duration;
}

qint64 GetConferenceDuration(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return 0;
    const QDateTime now = QDateTime::currentDateTimeUtc().toOffsetFromUtc(3 * 3600);
    QDateTime start = now;
    QDateTime end = now;
    const auto legs = GetCallGroupMessages(message);
    // Legs come newest registration first: the last value found is the earliest leg's.
    for (const auto &leg : legs) {
        const auto payload = GetCallPayload(leg);
        if (!payload)
            continue;
        if (payload->GetStartTime().isValid())
            start = payload->GetStartTime();
        if (payload->GetEndTime().isValid())
            end = payload->GetEndTime();
    }
    return start.msecsTo(end) / 1000;
}

quint32 GetCallDuration(const ks::chat::IMessagePtr &message, const CallContext &context)
{
    if (!message)
        return 0;
    if (IsVideoConference(message, context))
        return quint32(qMax<qint64>(0, GetConferenceDuration(message)));
    const auto payload = GetCallPayload(message);
    if (!payload)
        return 0;
    const QDateTime start = payload->GetStartTime();
    if (!start.isValid())
        return 0;
    const QDateTime end =
        payload->GetEndTime().isValid() ? payload->GetEndTime() : QDateTime::currentDateTimeUtc();
    return start < end ? quint32(start.secsTo(end)) : 0;
}

bool RegisterCallGroupMessage(const ks::chat::IMessagePtr &message, const void *owner)
{
    const int key = GetCallGroupKey(message);
    if (key < 1)
        return false;
    auto &group = CallGroups()[key];
    const bool present = !group.isEmpty();
    for (auto &entry : group) {
        if (entry.message.data() == message.data()) {
            ++entry.holds[owner];
            return present;
        }
    }
    group.prepend(CallGroupEntry { message, { { owner, 1 } } });
    return present;
}

void UnregisterCallGroup(const ks::chat::IMessagePtr &message, const void *owner)
{
    const int key = GetCallGroupKey(message);
    auto &table = CallGroups();
    const auto found = table.find(key);
    if (key < 1 || found == table.end())
        return;
    auto &group = found.value();
    for (auto it = group.begin(); it != group.end();) {
        it->holds.remove(owner);
        it = it->holds.isEmpty() ? group.erase(it) : it + 1;
    }
    if (group.isEmpty())
        table.erase(found);
}

ks::chat::IMessagePtrList GetCallGroupMessages(const ks::chat::IMessagePtr &message)
{
    const int key = GetCallGroupKey(message);
    ks::chat::IMessagePtrList messages;
    if (key < 1)
        return messages;
    const auto group = CallGroups().value(key);
    messages.reserve(group.size());
    for (const auto &entry : group)
        messages.append(entry.message);
    return messages;
}

} // namespace ks::gui::history
