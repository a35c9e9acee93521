#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include "webapi/apirecords/smslist.h"

namespace Models {

/// A row of the SMS mailing-list model: the list as the service keeps it and the texts sent
/// to it. Copies share both; a moved-from entry holds a fresh empty list.
class SmsListEntry
{
public:
    using Message = QSharedPointer<ChatApi::SmsListMessage>;

    SmsListEntry() = default;
    explicit SmsListEntry(const ChatApi::SmsList &list);
    /// A list being made: its account, topic, time of making and numbers.
    SmsListEntry(const QString &account, const QString &topic, const QDateTime &sendTime,
        const QStringList &numbers);
    SmsListEntry(const SmsListEntry &other) = default;
    SmsListEntry &operator=(const SmsListEntry &other) = default;
    SmsListEntry(SmsListEntry &&other) noexcept;
    SmsListEntry &operator=(SmsListEntry &&other) noexcept;
    ~SmsListEntry() = default;

    const ChatApi::SmsList &list() const { return m_list; }
    ChatApi::SmsList &list() { return m_list; }
    const QList<Message> &messages() const { return m_messages; }
    QList<Message> &messages() { return m_messages; }

private:
    ChatApi::SmsList m_list;
    QList<Message> m_messages;
};

} // namespace Models

// Both members are implicitly shared handles: a row moves in memory without touching them.
Q_DECLARE_TYPEINFO(Models::SmsListEntry, Q_RELOCATABLE_TYPE);
