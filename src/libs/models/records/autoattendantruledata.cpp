#include "models/records/autoattendantruledata.h"

#include <QtCore/QCoreApplication>

#include "models/records/servertime.h"

namespace Models {

namespace {

// The service counts schedule kinds from 1 (every day) to 11 (one date); the page from 0.
constexpr int kRuleServerFirstKind = 1;
constexpr int kRuleServerLastKind = 11;

ScheduleData scheduleFromApi(const ChatApi::RuleSchedule &source)
{
    ScheduleData schedule;
    schedule.scheduleId = int(source.id);
    std::tie(schedule.sinceDate, schedule.sinceTime) = splitServerDateTime(source.from);
    std::tie(schedule.tillDate, schedule.tillTime) = splitServerDateTime(source.until);
    schedule.hasPeriod = !schedule.sinceDate.isEmpty() && !schedule.tillDate.isEmpty();
    for (const ChatApi::ScheduleItem &entry : source.items) {
        ScheduleItem item;
        const int kind = entry.scheduleType;
        item.type = kind > kRuleServerFirstKind && kind <= kRuleServerLastKind ? kind - 1 : 0;
        item.date = entry.date;
        item.startTime = entry.startTime;
        item.endTime = entry.endTime;
        schedule.items.append(item);
    }
    return schedule;
}

ChatApi::RuleSchedule scheduleToApi(const ScheduleData &schedule)
{
    ChatApi::RuleSchedule target;
    target.id = schedule.scheduleId;
    target.from = joinServerDateTime(schedule.sinceDate, schedule.sinceTime, schedule.hasPeriod);
    target.until = joinServerDateTime(schedule.tillDate, schedule.tillTime, schedule.hasPeriod);
    for (const ScheduleItem &item : schedule.items) {
        ChatApi::ScheduleItem entry;
        entry.scheduleType = item.type >= 1 && item.type <= ScheduleItem::kDirect
            ? item.type + 1
            : kRuleServerFirstKind;
        entry.date = item.date;
        entry.startTime = item.startTime;
        entry.endTime = item.endTime;
        target.items.append(entry);
    }
    return target;
}

bool sameActionTarget(const AutoAttendantRuleData &a, const AutoAttendantRuleData &b)
{
    switch (a.action) {
    case ChatApi::AutoAttendantRule::FinishCall:
        return true;
    case ChatApi::AutoAttendantRule::AcceptVoiceMail:
        return a.email == b.email;
    case ChatApi::AutoAttendantRule::ResendToGroup:
        return a.resendGroupId == b.resendGroupId;
    case ChatApi::AutoAttendantRule::ResendToEmployee:
        return a.resendEmployeeId == b.resendEmployeeId;
    case ChatApi::AutoAttendantRule::ResendToNumber:
        return a.resendNumber == b.resendNumber && a.resendNumberWaitTime == b.resendNumberWaitTime;
    default:
        return false;
    }
}

} // namespace

bool AutoAttendantRuleData::sameRule(const AutoAttendantRuleData &other) const
{
    if (identifier != other.identifier || name != other.name || active != other.active ||
        incoming != other.incoming || internal != other.internal || waitTime != other.waitTime ||
        melodyId != other.melodyId)
        return false;
    if (schedule != other.schedule)
        return false;
    if (action != other.action || !sameActionTarget(*this, other))
        return false;
    if (sendSms != other.sendSms || (sendSms && sendSmsNumber != other.sendSmsNumber))
        return false;
    return sendEmail == other.sendEmail && (!sendEmail || sendEmailData == other.sendEmailData);
}

AutoAttendantRuleData AutoAttendantRuleData::fromApi(const ChatApi::AutoAttendantRule &rule)
{
    AutoAttendantRuleData data;
    data.identifier = rule.id();
    data.name = rule.name();
    data.active = rule.isActive();
    data.incoming = rule.isIncoming();
    data.internal = rule.isInternal();
    data.waitTime = rule.waitTime();
    data.melodyId = rule.melodyId();
    data.action = rule.actionType();
    data.email = rule.voiceMail();
    data.resendGroupId = rule.redirectGroup();
    data.resendEmployeeId = rule.redirectMember();
    data.resendNumber = rule.redirectExtNumber();
    if (rule.hasExtNumberWaitTime())
        data.resendNumberWaitTime = QString::number(rule.extNumberWaitTime());
    data.sendSms = rule.isSendSms();
    data.sendSmsNumber = rule.smsNumber();
    data.sendEmail = rule.isSendEmail();
    data.sendEmailData = rule.email();
    data.schedule = scheduleFromApi(rule.schedule());
    return data;
}

ChatApi::AutoAttendantRule AutoAttendantRuleData::toApi() const
{
    ChatApi::AutoAttendantRule rule;
    rule.setId(identifier);
    rule.setName(name);
    rule.setActive(active);
    rule.setIncoming(incoming);
    rule.setInternal(internal);
    rule.setWaitTime(waitTime);
    rule.setMelodyId(melodyId);
    rule.setActionType(action);
    rule.setVoiceMail(email);
    rule.setRedirectGroup(resendGroupId);
    rule.setRedirectMember(resendEmployeeId);
    rule.setRedirectExtNumber(resendNumber);
    rule.setExtNumberWaitTime(
        resendNumberWaitTime.isEmpty() ? -1 : resendNumberWaitTime.toInt(nullptr, 10));
    rule.setSendSms(sendSms);
    rule.setSmsNumber(sendSmsNumber);
    rule.setSendEmail(sendEmail);
    rule.setEmail(sendEmailData);
    rule.setSchedule(scheduleToApi(schedule));
    return rule;
}

AutoAttendantRule::AutoAttendantRule(const ChatApi::AutoAttendantRule &rule)
    : current(AutoAttendantRuleData::fromApi(rule))
    , saved(current)
{
}

AutoAttendantRule AutoAttendantRule::createNew()
{
    AutoAttendantRule rule;
    rule.current.active = false;
    rule.current.name = QCoreApplication::translate("QObject", "Правило") + QLatin1Char('1');
    return rule;
}

void AutoAttendantRule::cancelEditingName()
{
    current.name = saved.name;
    current.editingNameMode = false;
}

} // namespace Models
