/*
 * Converts the extra data of a Kavro user between JSON and nested records. KavroExtraSerializer
 * sits at the top and hands the "general" and "telephony" sections to their own serializers; the
 * telephony one in turn passes the entries of "numbers" to KavroExtraNumberSerializer. Reading
 * goes through the json rules, so a missing or mistyped text field becomes an empty string.
 * Writing puts out every key, even for empty values.
 */
#include "webapi/apiserializers/kavroextraserializers.h"

#include "webapi/apiserializers/jsonrules.h"

namespace ChatApi {

KavroExtraNumber KavroExtraNumberSerializer::read()
{
    // The values are matched by position, not by name. All five are strings, so swapping two of
    // them would still compile and silently put the data in the wrong fields. "wait_sec" is text
    // as well: a JSON number there reads as empty.
    return { json::string(m_object, QStringLiteral("number")),
        json::string(m_object, QStringLiteral("protocol")),
        json::string(m_object, QStringLiteral("order")),
        json::string(m_object, QStringLiteral("wait_sec")),
        json::string(m_object, QStringLiteral("status")) };
}

QJsonObject KavroExtraNumberSerializer::toJson(const KavroExtraNumber &number)
{
    return { { QLatin1String("number"), number.number },
        { QLatin1String("protocol"), number.protocol }, { QLatin1String("order"), number.order },
        { QLatin1String("wait_sec"), number.waitSec }, { QLatin1String("status"), number.status } };
}

KavroExtraGeneral KavroExtraGeneralSerializer::read()
{
    KavroExtraGeneral general;
    general.abonentId = json::string(m_object, QStringLiteral("abonent_id"));
    general.name = json::string(m_object, QStringLiteral("name"));
    general.email = json::string(m_object, QStringLiteral("email"));
    general.department = json::string(m_object, QStringLiteral("department"));
    general.position = json::string(m_object, QStringLiteral("position"));
    // A list of strings, kept in the order of the array; an element that is not a string stays as
    // an empty entry, so positions do not shift.
    general.sipIds = json::stringList(m_object, QStringLiteral("sip_ids"));
    general.accessRole = json::string(m_object, QStringLiteral("access_role"));
    return general;
}

QJsonObject KavroExtraGeneralSerializer::toJson(const KavroExtraGeneral &general)
{
    return { { QLatin1String("abonent_id"), general.abonentId },
        { QLatin1String("name"), general.name }, { QLatin1String("email"), general.email },
        { QLatin1String("department"), general.department },
        { QLatin1String("position"), general.position },
        { QLatin1String("sip_ids"), json::stringArray(general.sipIds) },
        { QLatin1String("access_role"), general.accessRole } };
}

KavroExtraTelephony KavroExtraTelephonySerializer::read()
{
    KavroExtraTelephony telephony;
    telephony.extension = json::string(m_object, QStringLiteral("extension"));
    // The key is one lowercase word, without the underscore used in "abonent_id" or "access_role";
    // toJson must spell it the same way.
    telephony.outgoingLine = json::string(m_object, QStringLiteral("outgoingline"));
    KavroExtraNumberSerializer number;
    // One element serializer serves the whole array, and writeArray in toJson uses the same class,
    // so the entry format is defined in a single place.
    telephony.numbers = readArray(QStringLiteral("numbers"), number);
    return telephony;
}

QJsonObject KavroExtraTelephonySerializer::toJson(const KavroExtraTelephony &telephony)
{
    KavroExtraNumberSerializer number;
    return { { QLatin1String("extension"), telephony.extension },
        { QLatin1String("outgoingline"), telephony.outgoingLine },
        { QLatin1String("numbers"), writeArray(telephony.numbers, number) } };
}

KavroExtra KavroExtraSerializer::read()
{
    KavroExtraGeneralSerializer general;
    KavroExtraTelephonySerializer telephony;
    // toObject() turns a missing, null or mistyped section into an empty object, so fromJson is
    // handed an object in every case. The two results are matched by position, general first.
    return { general.fromJson(QJsonValue(m_object.value(QLatin1String("general")).toObject())),
        telephony.fromJson(QJsonValue(m_object.value(QLatin1String("telephony")).toObject())) };
}

QJsonObject KavroExtraSerializer::toJson(const KavroExtra &extra)
{
    KavroExtraGeneralSerializer general;
    KavroExtraTelephonySerializer telephony;
    return { { QLatin1String("general"), general.toJson(extra.general) },
        { QLatin1String("telephony"), telephony.toJson(extra.telephony) } };
}

} // namespace ChatApi
