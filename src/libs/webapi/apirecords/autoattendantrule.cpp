#include "webapi/apirecords/autoattendantrule.h"

#include <tuple>

namespace ChatApi {

bool ScheduleItem::operator==(const ScheduleItem &other) const
{
    return std::tie(scheduleType, date, startTime, endTime) ==
        std::tie(other.scheduleType, other.date, other.startTime, other.endTime);
}

bool RuleSchedule::operator==(const RuleSchedule &other) const
{
    return std::tie(id, from, until, items) ==
        std::tie(other.id, other.from, other.until, other.items);
}

bool AutoAttendantRule::operator==(const AutoAttendantRule &other) const
{
    return std::tie(m_id, m_name, m_active, m_incoming, m_internal, m_waitTime, m_melodyId,
               m_actionType, m_voiceMail, m_redirectGroup, m_redirectMember, m_redirectExtNumber,
               m_extNumberWaitTime, m_sendSms, m_smsNumber, m_sendEmail, m_email, m_schedule) ==
        std::tie(other.m_id, other.m_name, other.m_active, other.m_incoming, other.m_internal,
            other.m_waitTime, other.m_melodyId, other.m_actionType, other.m_voiceMail,
            other.m_redirectGroup, other.m_redirectMember, other.m_redirectExtNumber,
            other.m_extNumberWaitTime, other.m_sendSms, other.m_smsNumber, other.m_sendEmail,
            other.m_email, other.m_schedule);
}

} // namespace ChatApi
