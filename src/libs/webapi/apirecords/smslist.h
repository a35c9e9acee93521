#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QExplicitlySharedDataPointer>
#include <QtCore/QList>
#include <QtCore/QString>

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// The list created by "/create".
struct KSWEBAPI_EXPORT Account
{
    QString account;

    bool operator==(const Account &o) const { return account == o.account; }
    bool operator!=(const Account &o) const { return !(*this == o); }
};

/// The list and the message of a "/send" or "/resend".
struct KSWEBAPI_EXPORT AccountSid
{
    QString account;
    QString sid;

    bool operator==(const AccountSid &o) const { return account == o.account && sid == o.sid; }
    bool operator!=(const AccountSid &o) const { return !(*this == o); }
    bool isValid() const { return !account.isEmpty() && !sid.isEmpty(); }
};

/// A reply without data.
struct KSWEBAPI_EXPORT Empty
{
    bool operator==(const Empty &) const { return true; }
    bool operator!=(const Empty &) const { return false; }
};

/// Whether the sending of a text to a list is still running.
enum class SmsSendState {
    Unknown = 0,
    InProgress = 1, // "inprogress"
    Done = 2, // "done"
};

// The records below share one data block among their copies: a setter called on any copy is
// seen through every other (they never detach).

/// A text sent to a mailing list, with its delivery counts.
class KSWEBAPI_EXPORT SmsListMessage
{
public:
    SmsListMessage();
    /// A text being sent: in progress from `sendTime` on.
    SmsListMessage(
        const QString &sid, const QString &account, const QString &text, const QDateTime &sendTime);
    SmsListMessage(const SmsListMessage &other);
    SmsListMessage &operator=(const SmsListMessage &other);
    ~SmsListMessage();

    QString sid() const;
    void setSid(const QString &sid);
    QString account() const;
    void setAccount(const QString &account);
    QString text() const;
    void setText(const QString &text);
    QString localId() const;
    void setLocalId(const QString &localId);
    SmsSendState state() const;
    void setState(SmsSendState state);
    /// From the wire string; anything but "inprogress" and "done" is Unknown.
    void setState(const QString &state);
    /// Milliseconds since the epoch.
    qint64 stime() const;
    void setStime(qint64 stime);
    QDateTime sendTime() const { return QDateTime::fromMSecsSinceEpoch(stime(), Qt::UTC); }
    /// A fresh empty record in place of the shared one (other copies keep the old values).
    void reset();
    int sentCount() const;
    void setSentCount(int count);
    int deliveredCount() const;
    void setDeliveredCount(int count);
    int totalCount() const;
    void setTotalCount(int count);
    int failedCount() const;
    void setFailedCount(int count);

    /// Same values (not necessarily the same block).
    bool operator==(const SmsListMessage &other) const;
    bool operator!=(const SmsListMessage &other) const { return !(*this == other); }

private:
    class Data;
    QExplicitlySharedDataPointer<Data> m_d;
};

/// A named set of phone numbers on the service.
class KSWEBAPI_EXPORT SmsList
{
public:
    SmsList();
    SmsList(const SmsList &other);
    SmsList &operator=(const SmsList &other);
    ~SmsList();

    QString account() const;
    void setAccount(const QString &account);
    QString topic() const;
    void setTopic(const QString &topic);
    /// Milliseconds since the epoch.
    qint64 stime() const;
    void setStime(qint64 stime);
    QList<QString> numbers() const;
    void setNumbers(const QList<QString> &numbers);
    /// Given also when the reply leaves the numbers out.
    int numbersCount() const;
    void setNumbersCount(int count);
    SmsListMessage lastMessage() const;
    void setLastMessage(const SmsListMessage &message);
    QString lastMessageText() const { return lastMessage().text(); }
    /// When the last text was sent, or, while none has a time, when the list was made.
    QDateTime lastActivity() const;
    bool isAccount(const QString &account) const { return this->account() == account; }
    QString localId() const;
    void setLocalId(const QString &localId);

    bool operator==(const SmsList &other) const;
    bool operator!=(const SmsList &other) const { return !(*this == other); }

private:
    class Data;
    QExplicitlySharedDataPointer<Data> m_d;
};

/// How a text reached one number of the list.
class KSWEBAPI_EXPORT SmsListResult
{
public:
    enum State {
        Unknown = 0,
        Created = 1,
        Sent = 2,
        Delivered = 3,
        Lost = 4,
        Declined = 5,
        Canceled = 6,
    };

    SmsListResult();
    SmsListResult(const SmsListResult &other);
    SmsListResult &operator=(const SmsListResult &other);
    ~SmsListResult();

    QString number() const;
    void setNumber(const QString &number);
    State state() const;
    void setState(State state);
    /// From the wire string; an unknown one leaves the state as it is.
    void setState(const QString &state);

    bool operator==(const SmsListResult &other) const;
    bool operator!=(const SmsListResult &other) const { return !(*this == other); }

private:
    class Data;
    QExplicitlySharedDataPointer<Data> m_d;
};

/// The per-number results of one text.
class KSWEBAPI_EXPORT SmsListResults
{
public:
    SmsListResults();
    SmsListResults(const SmsListResults &other);
    SmsListResults &operator=(const SmsListResults &other);
    ~SmsListResults();

    SmsSendState state() const;
    void setState(SmsSendState state);
    void setState(const QString &state);
    QList<SmsListResult> results() const;
    void setResults(const QList<SmsListResult> &results);
    int count() const;
    bool isEmpty() const { return count() == 0; }
    /// The result at `index`; an empty one out of range.
    SmsListResult at(int index) const;
    QList<SmsListResult>::const_iterator begin() const;
    QList<SmsListResult>::const_iterator end() const;
    /// State Unknown and no results.
    void clear();

    bool operator==(const SmsListResults &other) const;
    bool operator!=(const SmsListResults &other) const { return !(*this == other); }

private:
    class Data;
    QExplicitlySharedDataPointer<Data> m_d;
};

struct KSWEBAPI_EXPORT SmsLists
{
    QList<SmsList> lists;

    bool operator==(const SmsLists &o) const { return lists == o.lists; }
    bool operator!=(const SmsLists &o) const { return !(*this == o); }
};

struct KSWEBAPI_EXPORT SmsListMessages
{
    QList<SmsListMessage> messages;

    bool operator==(const SmsListMessages &o) const { return messages == o.messages; }
    bool operator!=(const SmsListMessages &o) const { return !(*this == o); }
};

/// The wire strings of the states, as the readers take them and the writers give them.
QString smsSendStateName(SmsSendState state);
QString smsResultStateName(SmsListResult::State state);

} // namespace ChatApi
