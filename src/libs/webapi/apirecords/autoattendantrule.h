#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// One entry of a rule's schedule: a kind of day (1 every day, 2 working days, 3 days off,
/// 4 to 10 Sunday to Saturday, 11 one date) and the hours on it.
struct KSWEBAPI_EXPORT ScheduleItem
{
    int scheduleType = 0;
    QString date; // sent only for type 11
    QString startTime; // "HH:mm"
    QString endTime;

    bool operator==(const ScheduleItem &other) const;
    bool operator!=(const ScheduleItem &other) const { return !(*this == other); }
};

/// When an auto-attendant rule applies.
struct KSWEBAPI_EXPORT RuleSchedule
{
    qint64 id = -1; // 0 or less: none
    QString from; // "dd.MM.yyyy"
    QString until;
    QList<ScheduleItem> items;

    bool operator==(const RuleSchedule &other) const;
    bool operator!=(const RuleSchedule &other) const { return !(*this == other); }
};

/// One rule of the PBX auto-attendant: which calls it takes, what it plays, what it does with
/// them and whom it tells about a missed call.
class KSWEBAPI_EXPORT AutoAttendantRule
{
public:
    /// Values of `actionType`.
    enum ActionType {
        UnknownAction = -1,
        FinishCall = 0,
        AcceptVoiceMail = 1,
        ResendToGroup = 2,
        ResendToEmployee = 3,
        ResendToNumber = 4,
    };

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool isIncoming() const { return m_incoming; }
    void setIncoming(bool incoming) { m_incoming = incoming; }
    bool isInternal() const { return m_internal; }
    void setInternal(bool internal) { m_internal = internal; }
    int waitTime() const { return m_waitTime; }
    void setWaitTime(int seconds) { m_waitTime = seconds; }
    int melodyId() const { return m_melodyId; }
    void setMelodyId(int melodyId) { m_melodyId = melodyId; }
    int actionType() const { return m_actionType; }
    void setActionType(int actionType) { m_actionType = actionType; }
    QString voiceMail() const { return m_voiceMail; }
    void setVoiceMail(const QString &email) { m_voiceMail = email; }
    int redirectGroup() const { return m_redirectGroup; }
    void setRedirectGroup(int groupId) { m_redirectGroup = groupId; }
    QString redirectMember() const { return m_redirectMember; }
    void setRedirectMember(const QString &memberId) { m_redirectMember = memberId; }
    QString redirectExtNumber() const { return m_redirectExtNumber; }
    void setRedirectExtNumber(const QString &number) { m_redirectExtNumber = number; }
    int extNumberWaitTime() const { return m_extNumberWaitTime; }
    void setExtNumberWaitTime(int seconds) { m_extNumberWaitTime = seconds; }
    bool isSendSms() const { return m_sendSms; }
    void setSendSms(bool sendSms) { m_sendSms = sendSms; }
    QString smsNumber() const { return m_smsNumber; }
    void setSmsNumber(const QString &number) { m_smsNumber = number; }
    bool isSendEmail() const { return m_sendEmail; }
    void setSendEmail(bool sendEmail) { m_sendEmail = sendEmail; }
    QString email() const { return m_email; }
    void setEmail(const QString &email) { m_email = email; }
    RuleSchedule schedule() const { return m_schedule; }
    void setSchedule(const RuleSchedule &schedule) { m_schedule = schedule; }

    /// The service stores the rule (a new one carries -1).
    bool hasId() const { return m_id != -1; }
    bool hasMelody() const { return m_melodyId >= 0; }
    bool hasExtNumberWaitTime() const { return m_extNumberWaitTime != -1; }
    bool isEndCall() const { return m_actionType == FinishCall; }
    bool isVoiceMail() const { return m_actionType == AcceptVoiceMail; }
    bool isRedirectGroup() const { return m_actionType == ResendToGroup; }
    bool isRedirectMember() const { return m_actionType == ResendToEmployee; }
    bool isRedirectExtNumber() const { return m_actionType == ResendToNumber; }

    bool operator==(const AutoAttendantRule &other) const;
    bool operator!=(const AutoAttendantRule &other) const { return !(*this == other); }

private:
    int m_id = -1;
    QString m_name;
    bool m_active = true;
    bool m_incoming = true;
    bool m_internal = true;
    int m_waitTime = 0;
    int m_melodyId = -1;
    int m_actionType = FinishCall;
    QString m_voiceMail;
    int m_redirectGroup = -1;
    QString m_redirectMember;
    QString m_redirectExtNumber;
    int m_extNumberWaitTime = -1;
    bool m_sendSms = false;
    QString m_smsNumber;
    bool m_sendEmail = false;
    QString m_email;
    RuleSchedule m_schedule;
};

/// The rule the service returns after adding one.
class KSWEBAPI_EXPORT AutoAttendantSingleRule : public AutoAttendantRule
{
public:
    AutoAttendantSingleRule() = default;
    AutoAttendantSingleRule(const AutoAttendantRule &rule)
        : AutoAttendantRule(rule)
    {
    }
    AutoAttendantSingleRule &operator=(const AutoAttendantRule &rule)
    {
        AutoAttendantRule::operator=(rule);
        return *this;
    }
};

/// Every rule of the auto-attendant, in the service's order.
class KSWEBAPI_EXPORT AutoAttendantRules
{
public:
    QList<AutoAttendantRule> rules() const { return m_rules; }
    void setRules(const QList<AutoAttendantRule> &rules) { m_rules = rules; }

    bool operator==(const AutoAttendantRules &other) const { return m_rules == other.m_rules; }
    bool operator!=(const AutoAttendantRules &other) const { return !(*this == other); }

private:
    QList<AutoAttendantRule> m_rules;
};

} // namespace ChatApi
