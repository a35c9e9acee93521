/*
 * Writes call messages as JSON and lets CreateMessageFromJson() read them, so tests work with the
 * chat library's own messages. Times count back from a fixed moment and do not depend on the
 * clock. FakeRecentCalls keeps the messages in a list; Insert, Remove, Update and Reset change
 * that list first and then emit the matching signal. LoadMore and RemoveCall only record the
 * request, and the test plays the outcome afterwards.
 */
#pragma once

// A call history the tests script by hand: call messages made from their JSON, and a
// recent-calls list that announces exactly what a test tells it.

#include "kschat/imessage.h"
#include "kschat/irecentcalls.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace callhistory {

// In UTC, so the timestamps are the same in any time zone.
inline const QDateTime kNoon = QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

/// What a test says about one call; the rest is filled in.
struct CallSpec
{
    QString sid;
    int minutesBefore = 0;
    QString number = QStringLiteral("74950001122");
    bool outgoing = false;
    bool answered = true;
    int state = 3; // 3: the call is over
    // Zero leaves the field out of the call.
    qint64 contextId = 0;
    QJsonObject extra; // further fields of the call object
    QJsonArray events; // the message's "callEvents"
    QString localId;
};

inline ks::chat::IMessagePtr MakeCall(const CallSpec &spec)
{
    const QDateTime start = kNoon.addSecs(-60 * spec.minutesBefore);
    // The extra fields go in first, so the values inserted below win over them, except "remote",
    // which is kept when given.
    QJsonObject call = spec.extra;
    call.insert(QStringLiteral("outgoing"), spec.outgoing);
    call.insert(QStringLiteral("state"), spec.state);
    call.insert(QStringLiteral("start"), double(start.toMSecsSinceEpoch()));
    // Ten minutes before noon gives a start of 11:50:00 and an answer at 11:50:05; an unanswered
    // call has no such field.
    if (spec.answered)
        call.insert(QStringLiteral("answer"), double(start.addSecs(5).toMSecsSinceEpoch()));
    // Written as text because a JSON number is a double here and cannot hold every 64-bit id
    // exactly.
    if (spec.contextId)
        call.insert(QStringLiteral("contextId"), QString::number(spec.contextId));
    if (!call.contains(QStringLiteral("remote")))
        call.insert(QStringLiteral("remote"),
            QJsonObject { { QStringLiteral("number"), spec.number },
                { QStringLiteral("address"), QStringLiteral("sip:") + spec.number } });
    QJsonObject message { { QStringLiteral("type"), 0 },
        { QStringLiteral("time"), double(start.toMSecsSinceEpoch()) },
        { QStringLiteral("outgoing"), spec.outgoing }, { QStringLiteral("call"), call } };
    if (!spec.sid.isEmpty())
        message.insert(QStringLiteral("sid"), spec.sid);
    // Calls with neither sid nor localId all get "local-", so a test that must tell them apart has
    // to set one.
    message.insert(QStringLiteral("localId"),
        spec.localId.isEmpty() ? QStringLiteral("local-") + spec.sid : spec.localId);
    if (!spec.events.isEmpty())
        message.insert(QStringLiteral("callEvents"), spec.events);
    return ks::chat::CreateMessageFromJson(message);
}

inline ks::chat::IMessagePtr MakeCall(const QString &sid, int minutesBefore)
{
    CallSpec spec;
    spec.sid = sid;
    spec.minutesBefore = minutesBefore;
    return MakeCall(spec);
}

// A null call keeps its place in the result, so positions still match the list.
inline QStringList Sids(const ks::chat::IMessagePtrList &calls)
{
    QStringList sids;
    for (const auto &call : calls)
        sids.append(call ? call->GetSid() : QStringLiteral("<null>"));
    return sids;
}

class FakeRecentCalls final : public ks::chat::IRecentCalls
{
    Q_OBJECT

public:
    ks::chat::IMessagePtrList entries;
    bool more = false;
    QList<int> loadRequests;
    quint32 missed = 0;
    int missedResets = 0;
    ks::chat::IMessagePtrList removeRequests;

    int GetCount() const override { return int(entries.size()); }
    // An index out of range gives a null message.
    ks::chat::IMessagePtr GetAt(int index) const override { return entries.value(index); }
    bool HasMore() const override { return more; }
    // Returns the flag and adds nothing; the test inserts the older calls itself.
    bool LoadMore(int amount) override
    {
        loadRequests.append(amount);
        return more;
    }
    quint32 GetMissedCount() const override { return missed; }
    // Each call is counted, but the change signal is sent only if the count was not zero already.
    void ResetMissedCount() override
    {
        ++missedResets;
        SetMissed(0);
    }
    // Reports success while the entry stays in the list until the test calls Remove().
    bool RemoveCall(const ks::chat::IMessagePtr &call) override
    {
        removeRequests.append(call);
        return true;
    }
    void CleanCallsHistory() override { }

    void Insert(int row, const ks::chat::IMessagePtr &call)
    {
        entries.insert(row, call);
        emit afterInsert(row, call);
    }
    // The row must exist. The call is taken out first, so slots see the shortened list and still
    // receive the message.
    void Remove(int row)
    {
        const auto call = entries.takeAt(row);
        emit afterRemove(row, call);
    }
    void Update(int row, const ks::chat::IMessagePtr &call)
    {
        entries[row] = call;
        emit callUpdated(row, call);
    }
    void Reset(const ks::chat::IMessagePtrList &calls)
    {
        entries = calls;
        emit afterReset();
    }
    void SetMissed(quint32 count)
    {
        if (count == missed)
            return;
        missed = count;
        emit missedCountChanged(count);
    }
};

} // namespace callhistory
