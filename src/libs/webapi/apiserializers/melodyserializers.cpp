/*
 * Converts melodies and resend groups, and the lists that hold them, between JSON and records. The
 * two list serializers read and write one array key each and leave its entries to the element
 * serializer. Melodies have two identifiers that may be null in JSON; the record holds such a null
 * as -1, and the two helpers below translate in both directions.
 */
#include "webapi/apiserializers/melodyserializers.h"

#include "webapi/apiserializers/jsonrules.h"

namespace ChatApi {

namespace {

// Null or absent gives -1. Other input follows nullableInteger, so both 12 and "12" give 12, while
// a string that is no number gives 0, not -1.
qint64 optionalId(const QJsonObject &object, const QString &key)
{
    return json::nullableInteger(object.value(key)).value_or(-1);
}

void insertOptionalId(QJsonObject &object, const QString &key, qint64 id)
{
    // The key is written in either case, with an explicit null for -1, which optionalId reads back
    // as -1.
    object.insert(key, id == -1 ? QJsonValue(QJsonValue::Null) : QJsonValue(id));
}

} // namespace

MelodyData MelodyDataSerializer::read()
{
    MelodyData melody;
    // A plain integer, unlike the two optional identifiers: when it is absent the result is 0, and
    // a string such as "5" also gives 0.
    melody.id = json::integer(m_object, QStringLiteral("melody_id"));
    melody.name = json::string(m_object, QStringLiteral("name"));
    melody.fileId = optionalId(m_object, QStringLiteral("file_id"));
    melody.system = json::boolean(m_object, QStringLiteral("system"));
    melody.abonentId = optionalId(m_object, QStringLiteral("abonentId"));
    return melody;
}

QJsonObject MelodyDataSerializer::toJson(const MelodyData &melody)
{
    QJsonObject object { { QLatin1String("melody_id"), melody.id },
        { QLatin1String("name"), melody.name }, { QLatin1String("system"), melody.system } };
    // Added after the braces because the value may be null, a choice the helper makes.
    insertOptionalId(object, QStringLiteral("file_id"), melody.fileId);
    insertOptionalId(object, QStringLiteral("abonentId"), melody.abonentId);
    return object;
}

Melodies MelodiesSerializer::read()
{
    MelodyDataSerializer element;
    Melodies melodies;
    // The record takes its list through a setter, so the array is read whole first and then stored
    // in one step.
    melodies.setMelodies(readArray(QStringLiteral("melodies"), element));
    return melodies;
}

QJsonObject MelodiesSerializer::toJson(const Melodies &melodies)
{
    MelodyDataSerializer element;
    return { { QLatin1String("melodies"), writeArray(melodies.melodies(), element) } };
}

ResendGroupData ResendGroupDataDataSerializer::read()
{
    ResendGroupData group;
    // The key here is "id", where a melody uses "melody_id".
    group.id = json::integer(m_object, QStringLiteral("id"));
    group.name = json::string(m_object, QStringLiteral("name"));
    group.users = json::integer(m_object, QStringLiteral("users"));
    group.extension = json::string(m_object, QStringLiteral("extension"));
    return group;
}

QJsonObject ResendGroupDataDataSerializer::toJson(const ResendGroupData &group)
{
    return { { QLatin1String("id"), group.id }, { QLatin1String("name"), group.name },
        { QLatin1String("users"), group.users }, { QLatin1String("extension"), group.extension } };
}

ResendGroups ResendGroupsSerializer::read()
{
    ResendGroupDataDataSerializer element;
    ResendGroups groups;
    groups.setGroups(readArray(QStringLiteral("groups"), element));
    return groups;
}

QJsonObject ResendGroupsSerializer::toJson(const ResendGroups &groups)
{
    ResendGroupDataDataSerializer element;
    return { { QLatin1String("groups"), writeArray(groups.groups(), element) } };
}

} // namespace ChatApi
