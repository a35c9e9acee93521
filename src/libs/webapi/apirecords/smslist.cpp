#include "webapi/apirecords/smslist.h"

#include <QtCore/QSharedData>
#include <QtCore/QStringList>

#include <tuple>

// Accessors of one field of a shared record's data block.
#define CHATAPI_FIELD_BY_VALUE(Class, Type, getter, setter, member)                                \
    Type Class::getter() const                                                                     \
    {                                                                                              \
        return m_d->member;                                                                        \
    }                                                                                              \
    void Class::setter(Type value)                                                                 \
    {                                                                                              \
        m_d.detach();                                                                              \
        m_d->member = value;                                                                       \
    }
#define CHATAPI_FIELD_BY_REF(Class, Type, getter, setter, member)                                  \
    Type Class::getter() const                                                                     \
    {                                                                                              \
        return m_d->member;                                                                        \
    }                                                                                              \
    void Class::setter(const Type &value)                                                          \
    {                                                                                              \
        m_d.detach();                                                                              \
        m_d->member = value;                                                                       \
    }
// A record whose copies share one block until one of them is written: copying copies the
// pointer, and every setter detaches first.
#define CHATAPI_SHARED_RECORD(Class)                                                               \
    Class::Class()                                                                                 \
        : m_d(new Data)                                                                            \
    {                                                                                              \
    }                                                                                              \
    Class::Class(const Class &other) = default;                                                    \
    Class &Class::operator=(const Class &other) = default;                                         \
    Class::~Class() = default;

namespace ChatApi {

namespace {

const QStringList SendStateNames = { QString(), QStringLiteral("inprogress"),
    QStringLiteral("done") };
const QStringList ResultStateNames = { QString(), QStringLiteral("created"), QStringLiteral("sent"),
    QStringLiteral("delivered"), QStringLiteral("lost"), QStringLiteral("declined"),
    QStringLiteral("canceled") };

/// The table's value for a non-empty wire string, or -1.
int stateIndex(const QStringList &names, const QString &name)
{
    return name.isEmpty() ? -1 : int(names.indexOf(name));
}

SmsSendState sendStateOf(const QString &name)
{
    const int index = stateIndex(SendStateNames, name);
    return index < 0 ? SmsSendState::Unknown : SmsSendState(index);
}

} // namespace

QString smsSendStateName(SmsSendState state)
{
    return SendStateNames.value(int(state));
}

QString smsResultStateName(SmsListResult::State state)
{
    return ResultStateNames.value(int(state));
}

// --- SmsListMessage ---------------------------------------------------------------------------

class SmsListMessage::Data : public QSharedData
{
public:
    QString sid;
    QString account;
    QString text;
    QString localId;
    SmsSendState state = SmsSendState::Unknown;
    qint64 stime = 0;
    int sentCount = 0;
    int deliveredCount = 0;
    int totalCount = 0;
    int failedCount = 0;

    auto tied() const
    {
        return std::tie(sid, account, text, localId, state, stime, sentCount, deliveredCount,
            totalCount, failedCount);
    }
};

CHATAPI_SHARED_RECORD(SmsListMessage)
CHATAPI_FIELD_BY_REF(SmsListMessage, QString, sid, setSid, sid)
CHATAPI_FIELD_BY_REF(SmsListMessage, QString, account, setAccount, account)
CHATAPI_FIELD_BY_REF(SmsListMessage, QString, text, setText, text)
CHATAPI_FIELD_BY_REF(SmsListMessage, QString, localId, setLocalId, localId)
CHATAPI_FIELD_BY_VALUE(SmsListMessage, SmsSendState, state, setState, state)
CHATAPI_FIELD_BY_VALUE(SmsListMessage, qint64, stime, setStime, stime)
CHATAPI_FIELD_BY_VALUE(SmsListMessage, int, sentCount, setSentCount, sentCount)
CHATAPI_FIELD_BY_VALUE(SmsListMessage, int, deliveredCount, setDeliveredCount, deliveredCount)
CHATAPI_FIELD_BY_VALUE(SmsListMessage, int, totalCount, setTotalCount, totalCount)
CHATAPI_FIELD_BY_VALUE(SmsListMessage, int, failedCount, setFailedCount, failedCount)

SmsListMessage::SmsListMessage(
    const QString &sid, const QString &account, const QString &text, const QDateTime &sendTime)
    : SmsListMessage()
{
    m_d->sid = sid;
    m_d->account = account;
    m_d->text = text;
    m_d->stime = sendTime.toMSecsSinceEpoch();
    m_d->state = SmsSendState::InProgress;
}

void SmsListMessage::reset()
{
    m_d = new Data;
}

void SmsListMessage::setState(const QString &state)
{
    m_d.detach();
    m_d->state = sendStateOf(state);
}

bool SmsListMessage::operator==(const SmsListMessage &other) const
{
    return m_d == other.m_d || m_d->tied() == other.m_d->tied();
}

// --- SmsList ----------------------------------------------------------------------------------

class SmsList::Data : public QSharedData
{
public:
    QString account;
    QString topic;
    qint64 stime = 0;
    QList<QString> numbers;
    int numbersCount = 0;
    SmsListMessage lastMessage; // a block of its own from the start
    QString localId;

    auto tied() const
    {
        return std::tie(account, topic, stime, numbers, numbersCount, lastMessage, localId);
    }
};

CHATAPI_SHARED_RECORD(SmsList)
CHATAPI_FIELD_BY_REF(SmsList, QString, account, setAccount, account)
CHATAPI_FIELD_BY_REF(SmsList, QString, topic, setTopic, topic)
CHATAPI_FIELD_BY_VALUE(SmsList, qint64, stime, setStime, stime)
QList<QString> SmsList::numbers() const
{
    return m_d->numbers;
}

void SmsList::setNumbers(const QList<QString> &numbers)
{
    m_d.detach();
    m_d->numbers = numbers;
    m_d->numbersCount = int(numbers.size());
}

CHATAPI_FIELD_BY_VALUE(SmsList, int, numbersCount, setNumbersCount, numbersCount)

QDateTime SmsList::lastActivity() const
{
    const qint64 lastSent = m_d->lastMessage.stime();
    return QDateTime::fromMSecsSinceEpoch(lastSent > 0 ? lastSent : m_d->stime, Qt::UTC);
}
CHATAPI_FIELD_BY_REF(SmsList, SmsListMessage, lastMessage, setLastMessage, lastMessage)
CHATAPI_FIELD_BY_REF(SmsList, QString, localId, setLocalId, localId)

bool SmsList::operator==(const SmsList &other) const
{
    return m_d == other.m_d || m_d->tied() == other.m_d->tied();
}

// --- SmsListResult ----------------------------------------------------------------------------

class SmsListResult::Data : public QSharedData
{
public:
    QString number;
    SmsListResult::State state = SmsListResult::Unknown;
};

CHATAPI_SHARED_RECORD(SmsListResult)
CHATAPI_FIELD_BY_REF(SmsListResult, QString, number, setNumber, number)
CHATAPI_FIELD_BY_VALUE(SmsListResult, SmsListResult::State, state, setState, state)

void SmsListResult::setState(const QString &state)
{
    const int index = stateIndex(ResultStateNames, state);
    if (index >= 0) {
        m_d.detach();
        m_d->state = State(index);
    }
}

bool SmsListResult::operator==(const SmsListResult &other) const
{
    return m_d == other.m_d || (m_d->number == other.m_d->number && m_d->state == other.m_d->state);
}

// --- SmsListResults ---------------------------------------------------------------------------

class SmsListResults::Data : public QSharedData
{
public:
    SmsSendState state = SmsSendState::Unknown;
    QList<SmsListResult> results;
};

CHATAPI_SHARED_RECORD(SmsListResults)
CHATAPI_FIELD_BY_VALUE(SmsListResults, SmsSendState, state, setState, state)
CHATAPI_FIELD_BY_REF(SmsListResults, QList<SmsListResult>, results, setResults, results)

void SmsListResults::setState(const QString &state)
{
    m_d.detach();
    m_d->state = sendStateOf(state);
}

int SmsListResults::count() const
{
    return int(m_d->results.size());
}

SmsListResult SmsListResults::at(int index) const
{
    return index >= 0 && index < count() ? m_d->results.at(index) : SmsListResult();
}

QList<SmsListResult>::const_iterator SmsListResults::begin() const
{
    return m_d->results.cbegin();
}

QList<SmsListResult>::const_iterator SmsListResults::end() const
{
    return m_d->results.cend();
}

void SmsListResults::clear()
{
    m_d.detach();
    m_d->state = SmsSendState::Unknown;
    m_d->results.clear();
}

bool SmsListResults::operator==(const SmsListResults &other) const
{
    return m_d == other.m_d ||
        (m_d->state == other.m_d->state && m_d->results == other.m_d->results);
}

} // namespace ChatApi
