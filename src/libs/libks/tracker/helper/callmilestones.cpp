/*
 * Reports calls to the tracker and keeps the talk time that the milestone events carry.
 * SendEventMakeCall and SendEventAnsweredCall count a call when it is made or answered, and
 * UpdateCallDuration adds its seconds to the shared CallDurations. When a count reaches its
 * threshold, the event takes the collected seconds and that tally starts again from zero. Video
 * calls leave the counting path early and send their own event plus a usage record.
 */
#include "libks/tracker/helper/callmilestones.h"

#include <QtCore/QJsonObject>

#include <utility>

#include "common/contact/icontactcontext.h"
#include "common/logger/logger.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/tracker/helper/helper.h"
#include "libks/tracker/helper/milestonecounters.h"
#include "libks/tracker/tracker.h"
#include "phone/call/icall.h"

KS_LOG_CATEGORY("libks.tracker");

namespace ks::tracker::helper {

namespace {

constexpr int kCallMilestoneIncoming = 1;

QString CallMilestoneAddress(const ks::phone::ICall *call)
{
    // A call may have no contact context; the address is then empty.
    const ks::phone::ContactContextPtr context = call->GetContactContext();
    return context ? context->Address() : QString();
}

// The "videoCallsUsage" record: a meeting joined by link, a group meeting, or a video call.
void CallMilestoneVideoUsage(const ks::phone::ICall *call)
{
    QString type = QStringLiteral("vcs");
    // Only a conference can change the type from "vcs": with a non-empty GetUserAgentInfo3 it is
    // "link", otherwise "group_vcs".
    if (call->IsVideoConference())
        type = call->GetUserAgentInfo3().isEmpty() ? QStringLiteral("group_vcs")
                                                   : QStringLiteral("link");
    SendStats(QStringLiteral("videoCallsUsage"),
        QJsonObject { { QStringLiteral("vcs_event_type"), type } }, false);
}

} // namespace

int DetectCallType(const QString &address)
{
    QString user;
    QString domain;
    ks::addressbook::ParseSipAddress(address, user, domain);
    switch (ks::addressbook::DetectNumberKind(user, domain)) {
    case ks::addressbook::Sip:
        return InternalCall;
    case ks::addressbook::Phone:
        // The length is that of the formatted number, not of the raw address: five characters
        // count as internal, six as external.
        return ks::addressbook::FormatNumber(user, domain).size() < 6 ? InternalCall : ExternalCall;
    default:
        return UnknownCall;
    }
}

CallDurations::CallDurations()
{
    Clear();
}

CallDurations &CallDurations::Instance()
{
    static CallDurations durations;
    return durations;
}

void CallDurations::Add(int direction, int callType, int seconds)
{
    // Incoming seconds go into two tallies, the pair's and the received total. They are emptied by
    // different events, so taking one leaves the other untouched.
    if (direction == kCallMilestoneIncoming)
        m_received += seconds;
    m_seconds[qMakePair(direction, callType)] += seconds;
}

int CallDurations::Take(int direction, int callType)
{
    // Reads and resets in one step, so the same seconds are not reported twice. A pair that was
    // never added is created by the lookup and gives 0.
    return std::exchange(m_seconds[qMakePair(direction, callType)], 0);
}

int CallDurations::TakeReceived()
{
    return std::exchange(m_received, 0);
}

void CallDurations::Clear()
{
    m_seconds.clear();
    // Direction 1 is incoming; the other value handled here, 2, is treated as outgoing by the
    // milestone code.
    for (int direction : { 1, 2 })
        for (int callType : { InternalCall, ExternalCall })
            m_seconds.insert(qMakePair(direction, callType), 0);
    m_received = 0;
}

CallMilestone CheckCallMilestone(int direction, int callType)
{
    const bool incoming = direction == kCallMilestoneIncoming;
    AnalyticsSettings::Analytics kind;
    int threshold = 10;
    const char *name;
    // Any type other than InternalCall takes the external branch, so callers have to filter out
    // UnknownCall first, as SendEventMakeCall does.
    if (callType == InternalCall) {
        threshold = 5;
        kind = incoming ? AnalyticsSettings::IncomingInternalCall
                        : AnalyticsSettings::MakeInternalCall;
        name = incoming ? "incomingInternalCall_5" : "makeInternalCall_5";
    } else {
        kind = incoming ? AnalyticsSettings::IncomingExternalCall
                        : AnalyticsSettings::MakeExternalCall;
        name = incoming ? "incomingExternalCall_10" : "makeExternalCall_10";
    }
    CallMilestone milestone;
    // The durations are taken only when the threshold is reached; until then they keep growing. If
    // earlier incoming internal calls added 60 and 90 seconds, the milestone
    // "incomingInternalCall_5" carries 150 and the pair is back at 0.
    if (CountMilestone(kind, threshold)) {
        milestone.name = QString::fromLatin1(name);
        milestone.value = CallDurations::Instance().Take(direction, callType);
    }
    return milestone;
}

void SendEventMakeCall(const ks::phone::ICall *call)
{
    if (!call)
        return;
    const int direction = call->GetDirection();
    if (direction == 0) {
        LOG_ERROR() << "Call direction is unkonwn";
        return;
    }
    const int callType = DetectCallType(CallMilestoneAddress(call));
    // Checked before the video branch, so a video call with an unknown address type sends nothing
    // either.
    if (callType == UnknownCall)
        return;
    const bool incoming = direction == kCallMilestoneIncoming;
    // Returns before CheckCallMilestone, so video calls do not advance the call counters.
    if (call->IsVideoCall()) {
        ks::tracker::SendEvent(QStringLiteral("vcs"),
            incoming ? QStringLiteral("vcs_incomingVideoCall")
                     : QStringLiteral("vcs_sendVideoCall"),
            QString());
        CallMilestoneVideoUsage(call);
        return;
    }
    const CallMilestone milestone = CheckCallMilestone(direction, callType);
    if (!milestone.name.isEmpty())
        ks::tracker::SendEvent(incoming ? QStringLiteral("receiving") : QStringLiteral("sending"),
            milestone.name, QString(), milestone.value, {});
}

void SendEventAnsweredCall(const ks::phone::ICall *call)
{
    if (!call)
        return;
    if (call->IsVideoCall()) {
        ks::tracker::SendEvent(
            QStringLiteral("vcs"), QStringLiteral("vcs_receiveVideoCall"), QString());
        CallMilestoneVideoUsage(call);
        return;
    }
    // One counter serves internal and external calls alike, which is why the value is the received
    // total rather than a pair's seconds.
    if (CountMilestone(AnalyticsSettings::ReceiveCall, 10))
        ks::tracker::SendEvent(QStringLiteral("receiving"), QStringLiteral("receiveCall_10"),
            QString(), CallDurations::Instance().TakeReceived(), {});
}

void UpdateCallDuration(const ks::phone::ICall *call)
{
    if (!call)
        return;
    const int direction = call->GetDirection();
    if (direction == 0) {
        LOG_INFO() << "Call direction is unkonwn";
        return;
    }
    const int callType = DetectCallType(CallMilestoneAddress(call));
    if (callType == UnknownCall) {
        LOG_INFO() << "Call type is unkonwn";
        return;
    }
    // Direction and type must be derived the same way as in SendEventMakeCall, or the seconds
    // would land under a pair that its milestone does not read.
    CallDurations::Instance().Add(direction, callType, call->GetDuration());
}

} // namespace ks::tracker::helper
