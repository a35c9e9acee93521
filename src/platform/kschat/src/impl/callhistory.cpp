/*
 * Works directly on the service's raw message JSON: it identifies calls, orders them, classifies
 * them and tests them against filters. The read helpers turn missing fields into empty values, so
 * the matching code above them needs no presence checks. FilterToJson writes the object that
 * MatchesFilter reads, and the two must agree on its keys. CallList is built on the identity and
 * order functions: it finds a call by its key or server id and finds a row by binary search, which
 * works only while callers insert at the index SortedIndex returns.
 */
#include "impl/callhistory.h"

#include "impl/messagejson.h"

#include <QtCore/QJsonArray>

#include <algorithm>

namespace ks::chat::impl::calls {

namespace {

// A missing or non-object "call" gives an empty object, so lookups in it fall back to defaults
// instead of failing.
QJsonObject CallOf(const QJsonObject &message)
{
    return message.value(QStringLiteral("call")).toObject();
}

// Every number and address a call shows: its own number, the remote party and the
// other parties.
QStringList NumbersOf(const QJsonObject &message)
{
    const QJsonObject call = CallOf(message);
    QStringList numbers { message.value(QStringLiteral("number")).toString() };
    QList<QJsonObject> parties { call.value(QStringLiteral("remote")).toObject() };
    for (const QJsonValue &value : call.value(QStringLiteral("parties")).toArray())
        parties.append(value.toObject());
    // as_const keeps the range-for from detaching the list.
    for (const QJsonObject &party : std::as_const(parties)) {
        numbers.append(party.value(QStringLiteral("number")).toString());
        numbers.append(party.value(QStringLiteral("address")).toString());
    }
    // Fields a party lacks were added as empty strings; they are dropped here so that callers
    // compare real values only.
    numbers.removeAll(QString());
    return numbers;
}

QStringList NamesOf(const QJsonObject &message)
{
    const QJsonObject call = CallOf(message);
    QStringList names {
        call.value(QStringLiteral("remote")).toObject().value(QStringLiteral("name")).toString()
    };
    for (const QJsonValue &value : call.value(QStringLiteral("parties")).toArray())
        names.append(value.toObject().value(QStringLiteral("name")).toString());
    names.removeAll(QString());
    return names;
}

} // namespace

QString Sid(const QJsonObject &message)
{
    return message.value(QStringLiteral("sid")).toString();
}

qint64 TimeMs(const QJsonObject &message)
{
    return json::Int64(message.value(QStringLiteral("time")));
}

// Session "S1" with call id 42 gives "c:S1#42" for the call and "r:S1#42" for its recording. The
// prefixes keep the kinds of key apart, so a server id can't collide with a local id of the same
// text.
QString Key(const QJsonObject &message)
{
    const QJsonObject call = CallOf(message);
    const QString session = call.value(QStringLiteral("sessionId")).toString();
    if (!session.isEmpty()) {
        QString id = call.value(QStringLiteral("callIdText")).toString();
        if (id.isEmpty())
            id = QString::number(json::Int64(call.value(QStringLiteral("callId"))));
        // A recording of a call is an entry of its own.
        const QLatin1String prefix(
            message.value(QStringLiteral("type")).toInt() == json::TypeCallRecord ? "r:" : "c:");
        return prefix + session + QLatin1Char('#') + id;
    }
    const QString sid = Sid(message);
    if (!sid.isEmpty())
        return QStringLiteral("s:") + sid;
    return QStringLiteral("l:") + message.value(QStringLiteral("localId")).toString();
}

bool GoesBefore(const QJsonObject &a, const QJsonObject &b)
{
    const qint64 ta = TimeMs(a);
    const qint64 tb = TimeMs(b);
    if (ta != tb)
        return ta > tb;
    // Ids are compared as text, not as numbers: at equal times "9" goes before "10". IsAfter
    // compares them the same way and must stay in step.
    const int bySid = Sid(a).compare(Sid(b));
    if (bySid != 0)
        return bySid > 0;
    return Key(a) > Key(b);
}

// The position itself is not after itself, so a page continued from it doesn't repeat its row. For
// the position (5000, "b"), a message at 4999 is after it, and so is "a" at 5000, but "b" at 5000
// is not.
bool IsAfter(const QJsonObject &message, qint64 timeMs, const QString &sid)
{
    const qint64 t = TimeMs(message);
    return t < timeMs || (t == timeMs && Sid(message) < sid);
}

bool IsCallMessage(const QJsonObject &message)
{
    // toInt() turns a missing type into 0, which is the type of a call, so the value must be
    // checked to be a number first.
    const QJsonValue type = message.value(QStringLiteral("type"));
    return type.isDouble() &&
        (type.toInt() == json::TypeCall || type.toInt() == json::TypeCallRecord);
}

bool IsMissed(const QJsonObject &message)
{
    // Either the message or its call object may mark the call as outgoing; one of them is enough
    // to rule it out.
    if (message.value(QStringLiteral("type")).toInt() != json::TypeCall ||
        message.value(QStringLiteral("outgoing")).toBool())
        return false;
    const QJsonObject call = CallOf(message);
    if (call.value(QStringLiteral("outgoing")).toBool() || call.contains(QStringLiteral("vcs")) ||
        call.value(QStringLiteral("hidden")).toBool())
        return false;
    // State 3 is what CallPayload::IsFinished tests too. A call with no answer time still isn't
    // missed when an answering account or device is named.
    return call.value(QStringLiteral("state")).toInt() == 3 &&
        json::Int64(call.value(QStringLiteral("answer"))) <= 0 &&
        call.value(QStringLiteral("answeringAccount")).toString().isEmpty() &&
        call.value(QStringLiteral("answeringDevice")).toString().isEmpty();
}

bool IsRecorded(const QJsonObject &message)
{
    return CallOf(message).value(QStringLiteral("recorded")).toBool();
}

bool IsVoiceMail(const QJsonObject &message)
{
    return CallOf(message).value(QStringLiteral("voiceMail")).toInt() == 2;
}

// " SIP:+1 (23) 4-5" becomes "12345". Lowering the case comes first so that the scheme is
// recognised in any case. One scheme at most is removed, and the rest of an address stays:
// "sip:100@host" becomes "100@host".
QString NormalizeNumber(const QString &number)
{
    QString n = number.trimmed().toLower();
    for (const QLatin1String scheme :
        { QLatin1String("fmc:"), QLatin1String("sip:"), QLatin1String("tel:") }) {
        if (n.startsWith(scheme)) {
            n = n.mid(scheme.size());
            break;
        }
    }
    n.remove(QLatin1Char('+'));
    n.remove(QLatin1Char(' '));
    n.remove(QLatin1Char('-'));
    n.remove(QLatin1Char('('));
    n.remove(QLatin1Char(')'));
    return n;
}

// Numbers must be equal after normalizing; a part of a number doesn't match.
bool MatchesNumbers(const QJsonObject &message, const QStringList &numbers)
{
    QStringList wanted;
    for (const QString &number : numbers) {
        const QString n = NormalizeNumber(number);
        if (!n.isEmpty())
            wanted.append(n);
    }
    // A list with nothing usable matches no call. MatchesFilter relies on this when it joins the
    // text and number tests with "or".
    if (wanted.isEmpty())
        return false;
    const QStringList own = NumbersOf(message);
    return std::any_of(own.cbegin(), own.cend(),
        [&](const QString &number) { return wanted.contains(NormalizeNumber(number)); });
}

// Looks for the text anywhere in a number, address or name, ignoring case. Numbers are compared as
// written here, so "1 23" is not found in "123". Blank text matches every message.
bool MatchesText(const QJsonObject &message, const QString &text)
{
    const QString needle = text.trimmed();
    if (needle.isEmpty())
        return true;
    const QStringList texts = NumbersOf(message) + NamesOf(message);
    return std::any_of(texts.cbegin(), texts.cend(),
        [&](const QString &t) { return t.contains(needle, Qt::CaseInsensitive); });
}

QJsonObject FilterToJson(const CallsFilter &filter)
{
    QJsonObject json { { QStringLiteral("type"), filter.type() },
        { QStringLiteral("text"), filter.searchString() },
        { QStringLiteral("numbers"), QJsonArray::fromStringList(filter.numbers()) } };
    // An invalid date is left out rather than sent as a value; MatchesFilter applies a bound only
    // when it is above zero.
    if (filter.from().isValid())
        json.insert(QStringLiteral("from"), json::TimeTo(filter.from()));
    if (filter.to().isValid())
        json.insert(QStringLiteral("to"), json::TimeTo(filter.to()));
    return json;
}

// Type and period must both hold, and then either the text or a number. An unlisted type restricts
// nothing.
bool MatchesFilter(const QJsonObject &message, const QJsonObject &filter)
{
    switch (filter.value(QStringLiteral("type")).toInt()) {
    case CallsFilter::Missed:
        if (!IsMissed(message))
            return false;
        break;
    case CallsFilter::Recorded:
        if (!IsRecorded(message))
            return false;
        break;
    case CallsFilter::VoiceMail:
        if (!IsVoiceMail(message))
            return false;
        break;
    default:
        break;
    }
    const qint64 time = TimeMs(message);
    const qint64 from = json::Int64(filter.value(QStringLiteral("from")));
    const qint64 to = json::Int64(filter.value(QStringLiteral("to")));
    // Both bounds are inclusive: with from 1000 and to 2000, times 1000 and 2000 pass and 2001
    // doesn't.
    if ((from > 0 && time < from) || (to > 0 && time > to))
        return false;
    // The numbers widen the text: they are those of contacts whose names match it.
    const QString text = filter.value(QStringLiteral("text")).toString().trimmed();
    const QStringList numbers = json::Strings(filter.value(QStringLiteral("numbers")).toArray());
    if (text.isEmpty() && numbers.isEmpty())
        return true;
    // Blank text must not reach MatchesText, which would accept every call and make the numbers
    // pointless.
    return (!text.isEmpty() && MatchesText(message, text)) || MatchesNumbers(message, numbers);
}

IMessagePtrList CallList::Messages() const
{
    IMessagePtrList messages;
    messages.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        messages.append(entry.message);
    return messages;
}

QList<QJsonObject> CallList::Jsons() const
{
    QList<QJsonObject> jsons;
    jsons.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        jsons.append(entry.json);
    return jsons;
}

// Leaves the params untouched when the list is empty. Otherwise it writes the time and server id
// of the last entry, the same pair that IsAfter takes as a position.
void CallList::ContinueAfterLast(QJsonObject &params) const
{
    if (m_entries.isEmpty())
        return;
    const QJsonObject &last = m_entries.last().json;
    params.insert(QStringLiteral("after"), Sid(last));
    // A double holds whole milliseconds exactly up to 2^53.
    params.insert(QStringLiteral("afterTime"), double(TimeMs(last)));
}

int CallList::IndexOfKey(const QString &key) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).key == key)
            return i;
    }
    return -1;
}

// The whole list is searched by key before the server id is tried. The second pass finds a call
// whose key has changed, for instance from "s:7" to "c:S1#42" once its session is known.
int CallList::IndexOf(const QJsonObject &message) const
{
    const int byKey = IndexOfKey(Key(message));
    if (byKey >= 0)
        return byKey;
    const QString sid = Sid(message);
    // Without this check a message with no server id would match the first entry that also has
    // none.
    if (sid.isEmpty())
        return -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (Sid(m_entries.at(i).json) == sid)
            return i;
    }
    return -1;
}

// Needs the list to be in history order already. The result is the number of entries that go
// before the message: among times 300, 200 and 100, a message at 250 gets index 1, and one at 50
// gets 3, the end.
int CallList::SortedIndex(const QJsonObject &message) const
{
    const auto it = std::partition_point(m_entries.cbegin(), m_entries.cend(),
        [&](const Entry &entry) { return GoesBefore(entry.json, message); });
    return int(it - m_entries.cbegin());
}

CallList::Entry CallList::Make(const QJsonObject &json)
{
    return Entry { Key(json), json,
        IsCallMessage(json) ? CreateMessageFromJson(json) : IMessagePtr() };
}

} // namespace ks::chat::impl::calls
