/*
 * Presents one PBX entry, kept as a single JSON object, through typed getters and setters. The
 * getters parse m_json on each call and cache nothing, so they follow Update at once, and missing
 * values fall back to defaults such as an empty string or 0. Edits of the telephony part go
 * through SetTelephony, which writes into the same object and emits changed. SetOutgoingLine takes
 * another path: it hands the line to a callback and does not touch the JSON itself.
 */
#include "impl/pbxinfo.h"

#include <QtCore/QJsonArray>

namespace ks::chat::impl {

namespace {

// Times and dates are written as ISO text, which ScheduleItemFromJson parses back. An invalid time
// or date becomes an empty string and is read back as invalid. The ISODate form of a QTime has
// whole seconds, so milliseconds do not survive.
QJsonObject ScheduleItemToJson(const ScheduleItem &item)
{
    return QJsonObject { { QStringLiteral("type"), item.type },
        { QStringLiteral("start"), item.start.toString(Qt::ISODate) },
        { QStringLiteral("end"), item.end.toString(Qt::ISODate) },
        { QStringLiteral("date"), item.date.toString(Qt::ISODate) } };
}

ScheduleItem ScheduleItemFromJson(const QJsonObject &json)
{
    ScheduleItem item;
    item.type = json.value(QStringLiteral("type")).toInt();
    item.start = QTime::fromString(json.value(QStringLiteral("start")).toString(), Qt::ISODate);
    item.end = QTime::fromString(json.value(QStringLiteral("end")).toString(), Qt::ISODate);
    item.date = QDate::fromString(json.value(QStringLiteral("date")).toString(), Qt::ISODate);
    return item;
}

} // namespace

PbxInfo::PbxInfo(const QJsonObject &json)
    : m_json(json)
{
}

void PbxInfo::Update(const QJsonObject &json)
{
    // Comparing first keeps listeners quiet when the same entry arrives again.
    if (json == m_json)
        return;
    m_json = json;
    emit changed();
}

QJsonObject PbxInfo::General() const
{
    return m_json.value(QStringLiteral("general")).toObject();
}

QJsonObject PbxInfo::Telephony() const
{
    return m_json.value(QStringLiteral("telephony")).toObject();
}

void PbxInfo::SetTelephony(const QString &key, const QJsonValue &value)
{
    // Telephony() returns a copy, so the edited object has to be put back into m_json. For
    // example, SetScheme(2) on {"scheme": 1} stores {"scheme": 2} and emits changed once; a second
    // SetScheme(2) returns early and emits nothing.
    QJsonObject telephony = Telephony();
    if (telephony.value(key) == value)
        return;
    telephony.insert(key, value);
    m_json.insert(QStringLiteral("telephony"), telephony);
    emit changed();
}

qint64 PbxInfo::GetId() const
{
    // JSON numbers are read as doubles here, so ids are exact up to 2^53.
    return qint64(General().value(QStringLiteral("id")).toDouble());
}

QString PbxInfo::GetName() const
{
    return General().value(QStringLiteral("name")).toString();
}

QString PbxInfo::GetEmail() const
{
    return General().value(QStringLiteral("email")).toString();
}

QString PbxInfo::GetDepartment() const
{
    return General().value(QStringLiteral("department")).toString();
}

QString PbxInfo::GetJobTitle() const
{
    return General().value(QStringLiteral("position")).toString();
}

QString PbxInfo::GetExtension() const
{
    return Telephony().value(QStringLiteral("extension")).toString();
}

QString PbxInfo::GetMobileNumber() const
{
    return General().value(QStringLiteral("mobile")).toString();
}

QStringList PbxInfo::GetSipIds() const
{
    QStringList ids;
    for (const QJsonValue &value : General().value(QStringLiteral("sipIds")).toArray()) {
        const QString id = value.toString();
        // Adds the prefix without doubling it: "100" becomes "sip:100", while "sip:100" stays as
        // it is.
        ids.append(id.startsWith(QLatin1String("sip:")) ? id : QStringLiteral("sip:") + id);
    }
    return ids;
}

QList<LineInfo> PbxInfo::GetNumbers() const
{
    QList<LineInfo> lines;
    for (const QJsonValue &value : Telephony().value(QStringLiteral("numbers")).toArray()) {
        const QJsonObject number = value.toObject();
        // The braces fill LineInfo by position, so this order must match its declaration. A number
        // without a numeric kind counts as kOwnLine; the other fields default to 0 or an empty
        // string.
        lines.append(LineInfo { number.value(QStringLiteral("order")).toInt(),
            number.value(QStringLiteral("number")).toString(),
            number.value(QStringLiteral("protocol")).toString(),
            number.value(QStringLiteral("kind")).toInt(LineInfo::kOwnLine) });
    }
    return lines;
}

QString PbxInfo::GetOutgoingLine() const
{
    return Telephony().value(QStringLiteral("outgoingline")).toString();
}

// Does nothing until SetLineSetter has installed a callback. GetOutgoingLine keeps returning the
// old line until the telephony JSON is updated.
void PbxInfo::SetOutgoingLine(const QString &line)
{
    if (m_lineSetter)
        m_lineSetter(line);
}

QList<PhoneLine> PbxInfo::GetPhoneLines() const
{
    QList<PhoneLine> lines;
    for (const QJsonValue &value : Telephony().value(QStringLiteral("lines")).toArray()) {
        const QJsonObject json = value.toObject();
        PhoneLine line;
        line.state = json.value(QStringLiteral("state")).toInt();
        line.waitTime = json.value(QStringLiteral("wait_sec")).toInt();
        line.id = json.value(QStringLiteral("id")).toInt();
        line.name = json.value(QStringLiteral("name")).toString();
        line.protocol = json.value(QStringLiteral("protocol")).toString();
        line.since =
            QDateTime::fromString(json.value(QStringLiteral("since")).toString(), Qt::ISODate);
        line.till =
            QDateTime::fromString(json.value(QStringLiteral("till")).toString(), Qt::ISODate);
        for (const QJsonValue &item : json.value(QStringLiteral("schedule")).toArray())
            line.schedule.append(ScheduleItemFromJson(item.toObject()));
        lines.append(line);
    }
    return lines;
}

// Rebuilds the whole "lines" array, so each line keeps just the keys written here. A field added
// to PhoneLine has to be handled both here and in GetPhoneLines, or it is lost on the way through
// the JSON. An unchanged list emits nothing, because SetTelephony compares before storing.
void PbxInfo::SetPhoneLines(const QList<PhoneLine> &lines)
{
    QJsonArray array;
    for (const PhoneLine &line : lines) {
        QJsonArray schedule;
        for (const ScheduleItem &item : line.schedule)
            schedule.append(ScheduleItemToJson(item));
        array.append(QJsonObject { { QStringLiteral("state"), line.state },
            { QStringLiteral("wait_sec"), line.waitTime }, { QStringLiteral("id"), line.id },
            { QStringLiteral("name"), line.name }, { QStringLiteral("protocol"), line.protocol },
            { QStringLiteral("since"), line.since.toString(Qt::ISODate) },
            { QStringLiteral("till"), line.till.toString(Qt::ISODate) },
            { QStringLiteral("schedule"), schedule } });
    }
    SetTelephony(QStringLiteral("lines"), array);
}

int PbxInfo::GetScheme() const
{
    return Telephony().value(QStringLiteral("scheme")).toInt();
}

void PbxInfo::SetScheme(int scheme)
{
    SetTelephony(QStringLiteral("scheme"), scheme);
}

} // namespace ks::chat::impl
