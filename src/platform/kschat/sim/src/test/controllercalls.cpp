/*
 * Writes and reads the call history of an account for tests. A CallRecord becomes a call message,
 * which StoreServiceCall puts into the state while it collects the pushes; these go out only after
 * the state has changed. Entries are recognised by the key or sid that impl::calls reads from a
 * message.
 */
#include "kschat_sim/controller.h"

#include "impl/callhistory.h"
#include "impl/messagejson.h"
#include "kschat_sim/localservice.h"
#include "service/servicehandlers.h"

namespace ks::chat::test {

namespace {

// Starts from record.extra, so a named field below wins over an extra field with the same key.
QJsonObject CallMessage(const CallRecord &record)
{
    QJsonObject call = record.extra;
    call.insert(QStringLiteral("callId"), record.callId);
    call.insert(QStringLiteral("sessionId"), record.sessionId);
    call.insert(QStringLiteral("state"), record.state);
    call.insert(QStringLiteral("outgoing"), record.outgoing);
    call.insert(QStringLiteral("start"), impl::json::TimeTo(record.start));
    call.insert(QStringLiteral("answer"), impl::json::TimeTo(record.answer));
    call.insert(QStringLiteral("end"), impl::json::TimeTo(record.end));
    call.insert(QStringLiteral("remote"),
        QJsonObject {
            { QStringLiteral("number"), record.number }, { QStringLiteral("name"), record.name } });
    call.insert(QStringLiteral("recorded"), record.recorded);
    call.insert(QStringLiteral("voiceMail"), record.voiceMail ? 2 : 0);
    call.insert(QStringLiteral("hidden"), record.hidden);
    call.insert(QStringLiteral("answeringAccount"), record.answeringAccount);
    call.insert(QStringLiteral("answeringDevice"), record.answeringDevice);
    // Type, start time, direction and number are repeated or placed at message level, outside the
    // nested call object.
    QJsonObject message { { QStringLiteral("type"), record.type },
        { QStringLiteral("time"), impl::json::TimeTo(record.start) },
        { QStringLiteral("outgoing"), record.outgoing },
        { QStringLiteral("number"), record.number }, { QStringLiteral("status"), 3 },
        { QStringLiteral("call"), call } };
    // Left out when empty, so that a message without a sid can be told from one that has it.
    if (!record.sid.isEmpty())
        message.insert(QStringLiteral("sid"), record.sid);
    return message;
}

void PushAll(LocalService *service, const QList<ServicePush> &pushes)
{
    for (const ServicePush &push : pushes)
        service->Push(push.account, push.update);
}

} // namespace

// The returned sid is read from the stored message, not from the record, which may carry none.
QString Controller::AddCall(const QString &account, const CallRecord &call)
{
    QList<ServicePush> pushes;
    const QJsonObject stored =
        StoreServiceCall(m_service->State(), account, CallMessage(call), pushes);
    PushAll(m_service, pushes);
    return impl::calls::Sid(stored);
}

// Stores the call only if the history already holds it; otherwise returns false and pushes
// nothing.
bool Controller::UpdateCall(const QString &account, const CallRecord &call)
{
    const QJsonObject message = CallMessage(call);
    const QString key = impl::calls::Key(message);
    bool known = false;
    // An entry matches by key or by sid. The isEmpty check keeps a record without a sid from
    // matching an entry whose sid is empty too.
    for (const QJsonObject &entry : m_service->State().callHistories.value(account).calls)
        known = known || impl::calls::Key(entry) == key ||
            (!call.sid.isEmpty() && impl::calls::Sid(entry) == call.sid);
    if (!known)
        return false;
    AddCall(account, call);
    return true;
}

bool Controller::RemoveCall(const QString &account, const QString &sid)
{
    QList<ServicePush> pushes;
    const bool removed = RemoveServiceCall(m_service->State(), account, sid, pushes);
    PushAll(m_service, pushes);
    return removed;
}

QStringList Controller::CallIds(const QString &account) const
{
    QStringList ids;
    for (const QJsonObject &entry : m_service->State().callHistories.value(account).calls)
        ids.append(impl::calls::Sid(entry));
    return ids;
}

int Controller::MissedCallCount(const QString &account) const
{
    // The namespace is needed: the bare name would find this method instead of the free function.
    return ks::chat::MissedCallCount(m_service->State().callHistories.value(account));
}

} // namespace ks::chat::test
