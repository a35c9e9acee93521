#pragma once

#include <QtCore/QString>

#include <utility>

#include "webapi/apievents/event.h"
#include "webapi/apirecords/bpm.h"
#include "webapi/apirecords/servicerecords.h"
#include "webapi/apirecords/smslist.h"

#include <webapi/kswebapi_export.h>

// The events the service pushes, one class per type code.

namespace ChatApi {

/// 1001: a mailing list was created.
class KSWEBAPI_EXPORT SmsListCreated : public BaseEvent<1001>
{
public:
    explicit SmsListCreated(const SmsList &smsList)
        : m_smsList(smsList)
    {
    }
    SmsList smsList() const { return m_smsList; }

private:
    SmsList m_smsList;
};

/// 1002: a mailing list changed.
class KSWEBAPI_EXPORT SmsListChanged : public BaseEvent<1002>
{
public:
    explicit SmsListChanged(const SmsList &smsList)
        : m_smsList(smsList)
    {
    }
    SmsList smsList() const { return m_smsList; }

private:
    SmsList m_smsList;
};

/// 1003: the mailing list of that account was deleted.
class KSWEBAPI_EXPORT SmsListDeleted : public BaseEvent<1003>
{
public:
    explicit SmsListDeleted(const QString &account)
        : m_account(account)
    {
    }
    QString account() const { return m_account; }

private:
    QString m_account;
};

/// 1004: a message was sent to a mailing list.
class KSWEBAPI_EXPORT SmsMessageCreated : public BaseEvent<1004>
{
public:
    explicit SmsMessageCreated(const SmsListMessage &message)
        : m_message(message)
    {
    }
    SmsListMessage message() const { return m_message; }

private:
    SmsListMessage m_message;
};

/// 1005: the delivery counts of a mailing-list message changed.
class KSWEBAPI_EXPORT SmsMessageChanged : public BaseEvent<1005>
{
public:
    struct Counts
    {
        int sent = 0;
        int delivered = 0;
        int total = 0;
        int failed = 0;
    };

    SmsMessageChanged(const QString &sid, const QString &account, const Counts &counts)
        : m_sid(sid)
        , m_account(account)
        , m_counts(counts)
    {
    }
    QString sid() const { return m_sid; }
    QString account() const { return m_account; }
    int sentCount() const { return m_counts.sent; }
    int deliveredCount() const { return m_counts.delivered; }
    int totalCount() const { return m_counts.total; }
    int failedCount() const { return m_counts.failed; }

private:
    QString m_sid;
    QString m_account;
    Counts m_counts;
};

/// 101: the presence of the chat account `from` changed.
class KSWEBAPI_EXPORT UserStatusChangedEvent : public BaseEvent<101>
{
public:
    UserStatusChangedEvent(const QString &from, const Status &status)
        : m_from(from)
        , m_status(status)
    {
    }
    QString from() const { return m_from; }
    Status status() const { return m_status; }

private:
    QString m_from;
    Status m_status;
};

/// 103: a chat account has a new avatar.
class KSWEBAPI_EXPORT UserAvatarChangedEvent : public BaseEvent<103>
{
public:
    UserAvatarChangedEvent(const QString &account, const QString &avatarId)
        : m_account(account)
        , m_avatarId(avatarId)
    {
    }
    QString account() const { return m_account; }
    QString avatarId() const { return m_avatarId; }

private:
    QString m_account;
    QString m_avatarId;
};

/// 1301: a support ticket changed.
class KSWEBAPI_EXPORT BpmTicketUpdated : public BaseEvent<1301>
{
public:
    explicit BpmTicketUpdated(BpmExtendedTicket ticket)
        : m_ticket(std::move(ticket))
    {
    }
    // Every subscriber reads the same event: a reference, not a copy per reader.
    const BpmExtendedTicket &ticket() const { return m_ticket; }

private:
    BpmExtendedTicket m_ticket;
};

} // namespace ChatApi
