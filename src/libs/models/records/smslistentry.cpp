#include "models/records/smslistentry.h"

#include <utility>

namespace Models {

SmsListEntry::SmsListEntry(const ChatApi::SmsList &list)
    : m_list(list)
{
}

SmsListEntry::SmsListEntry(const QString &account, const QString &topic, const QDateTime &sendTime,
    const QStringList &numbers)
{
    m_list.setAccount(account);
    m_list.setTopic(topic);
    m_list.setStime(sendTime.toMSecsSinceEpoch());
    m_list.setNumbers(numbers);
}

SmsListEntry::SmsListEntry(SmsListEntry &&other) noexcept
    : m_list(std::exchange(other.m_list, ChatApi::SmsList()))
    , m_messages(std::move(other.m_messages))
{
}

SmsListEntry &SmsListEntry::operator=(SmsListEntry &&other) noexcept
{
    m_list = std::exchange(other.m_list, ChatApi::SmsList());
    m_messages = std::move(other.m_messages);
    other.m_messages.clear();
    return *this;
}

} // namespace Models
