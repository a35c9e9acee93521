/*
 * Turns a call message's JSON into typed values. The constructor copies the call object and parses
 * the parties and switch events once, while the conference details are parsed anew on each
 * request. Absent or mistyped plain fields become zero, false or empty, so a partial message still
 * gives a usable payload.
 */
#include "impl/callpayload.h"

#include "impl/messagejson.h"

#include <QtCore/QJsonArray>

namespace ks::chat::impl {

namespace {

// An absent block arrives as an empty object, so present is false and the status is 0. This tells
// "no block" from a block whose status happens to be 0.
ICallPayload::VcsAiInfo AiFromJson(const QJsonObject &json)
{
    ICallPayload::VcsAiInfo info;
    info.present = !json.isEmpty();
    info.status = json.value(QStringLiteral("status")).toInt();
    info.size = json::Int64(json.value(QStringLiteral("size")));
    return info;
}

} // namespace

// The initializers after m_call read from it, directly or through Int and Bool. This works because
// m_call is the first member declared in the class; members are initialized in declaration order,
// whatever the order written here.
CallPayload::CallPayload(const QJsonObject &message)
    : m_call(message.value(QStringLiteral("call")).toObject())
    , m_text(message.value(QStringLiteral("text")).toString())
    , m_remote(AbonentFromJson(m_call.value(QStringLiteral("remote")).toObject()))
    , m_callId(Int("callId"))
    , m_groupKey(Int("groupKey"))
    , m_recorded(Bool("recorded"))
    , m_hidden(Bool("hidden"))
    , m_vcs(m_call.contains(QStringLiteral("vcs")))
{
    for (const QJsonValue &value : m_call.value(QStringLiteral("parties")).toArray())
        m_parties.append(AbonentFromJson(value.toObject()));
    // Must follow the loop above, since it counts the parties. Two parties make a conference even
    // without the flag; one party needs the flag.
    m_conference = Bool("conference") || m_parties.size() > 1;
    // Events are keyed by their sequence number; a repeated number keeps the later event.
    for (const QJsonValue &value : message.value(QStringLiteral("callEvents")).toArray()) {
        // Event fields use names such as "call_id" and "leg_id", unlike the "callId" style of the
        // call object.
        const QJsonObject o = value.toObject();
        SwitchEvent event;
        event.sequence = o.value(QStringLiteral("sequence")).toInt();
        event.type = o.value(QStringLiteral("type")).toInt();
        event.callId = QString::number(json::Int64(o.value(QStringLiteral("call_id"))));
        event.legId = o.value(QStringLiteral("leg_id")).toString();
        event.from = AbonentFromJson(o.value(QStringLiteral("from")).toObject());
        event.to = AbonentFromJson(o.value(QStringLiteral("to")).toObject());
        event.time = json::TimeFrom(o.value(QStringLiteral("time")));
        // The map sorts by sequence, so events that arrive as 3, 1, 2 are read back as 1, 2, 3.
        m_legs.insert(event.sequence, event);
    }
}

qint64 CallPayload::Long(const char *key) const
{
    return json::Int64(m_call.value(QLatin1String(key)));
}

QDateTime CallPayload::Time(const char *key) const
{
    return json::TimeFrom(m_call.value(QLatin1String(key)));
}

// Prefers the text sent by the service; without it, call id 42 gives "42". calls::Key chooses
// between the same two fields.
QString CallPayload::GetCallIdText() const
{
    const QString text = Str("callIdText");
    return text.isEmpty() ? QString::number(GetCallId()) : text;
}

// Reads the same six keys that AbonentToJson writes. A field added to one must be added to the
// other, or it is lost on a round trip.
ICallPayload::AbonentInfo CallPayload::AbonentFromJson(const QJsonObject &json)
{
    AbonentInfo info;
    info.type = json.value(QStringLiteral("type")).toInt();
    info.role = json.value(QStringLiteral("role")).toInt();
    info.address = json.value(QStringLiteral("address")).toString();
    info.number = json.value(QStringLiteral("number")).toString();
    info.name = json.value(QStringLiteral("name")).toString();
    info.account = json.value(QStringLiteral("account")).toString();
    return info;
}

QJsonObject CallPayload::AbonentToJson(const AbonentInfo &info)
{
    return QJsonObject { { QStringLiteral("type"), info.type },
        { QStringLiteral("role"), info.role }, { QStringLiteral("address"), info.address },
        { QStringLiteral("number"), info.number }, { QStringLiteral("name"), info.name },
        { QStringLiteral("account"), info.account } };
}

QDateTime CallPayload::GetVcsStart() const
{
    return json::TimeFrom(Vcs().value(QStringLiteral("start")));
}

// Parses the list on every call, so a caller that needs it repeatedly should keep the result.
QList<ICallPayload::VcsMemberInfo> CallPayload::GetVcsMembers() const
{
    QList<VcsMemberInfo> members;
    for (const QJsonValue &value : Vcs().value(QStringLiteral("members")).toArray()) {
        const QJsonObject o = value.toObject();
        // The values are matched to the struct's fields by position, so their order must follow
        // its declaration.
        members.append(VcsMemberInfo { o.value(QStringLiteral("id")).toString(),
            o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("kind")).toInt(),
            o.value(QStringLiteral("state")).toInt() });
    }
    return members;
}

QList<ICallPayload::VcsRecordInfo> CallPayload::GetVcsRecords() const
{
    QList<VcsRecordInfo> records;
    for (const QJsonValue &value : Vcs().value(QStringLiteral("records")).toArray()) {
        const QJsonObject o = value.toObject();
        VcsRecordInfo record;
        record.id = o.value(QStringLiteral("id")).toString();
        record.start = json::TimeFrom(o.value(QStringLiteral("start")));
        record.end = json::TimeFrom(o.value(QStringLiteral("end")));
        record.size = json::Int64(o.value(QStringLiteral("size")));
        record.status = o.value(QStringLiteral("status")).toInt();
        // A record without a transcription or summary keeps its place in the list, with present
        // false for the missing part.
        record.transcription = AiFromJson(o.value(QStringLiteral("transcription")).toObject());
        record.summary = AiFromJson(o.value(QStringLiteral("summary")).toObject());
        records.append(record);
    }
    return records;
}

} // namespace ks::chat::impl
