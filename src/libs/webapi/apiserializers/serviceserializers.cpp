/*
 * Converts the service records between JSON and C++: user status, phone numbers, chat search
 * results, service checks, feature toggles and credentials. Reading picks fields out of m_object
 * through the json rules, so odd input ends in a default value. Several fields are coded, and two
 * helpers hold the coding: a table of known numbers for status fields and a list of names for
 * phone types. Values that mean "unknown", such as -1 or a null date, are left out when writing,
 * so that reading the result gives them again.
 */
#include "webapi/apiserializers/serviceserializers.h"

#include "webapi/apiserializers/jsonrules.h"

#include <algorithm>

namespace ChatApi {

namespace {

// The one status type that carries "tillTime". It must also stay in the table of known types in
// StatusSerializer::read(), or that type would read as -1 and its end time would be skipped.
constexpr int StatusWithEndTime = 8;

/// A string of decimal digits looked up in `known`: an empty string gives -1, one that is no
/// number reads as 0, a number outside the table gives -1.
int decimalTableValue(
    const QJsonObject &object, const QString &key, std::initializer_list<int> known)
{
    const QString text = json::string(object, key);
    if (text.isEmpty())
        return -1;
    // toInt() gives 0 for text that is no number, and the table then decides: with 0 in the table
    // such text gives 0, otherwise -1.
    const int value = text.toInt();
    return std::find(known.begin(), known.end(), value) != known.end() ? value : -1;
}

// The position of a name is its PhoneNumber::Type value, so "mobile" is 1 and "home" is 2. The
// order must match the enum, because both directions convert by index. The list is built once, on
// the first call.
const QStringList &phoneTypeNames()
{
    static const QStringList names = { QString(), QStringLiteral("mobile"), QStringLiteral("home"),
        QStringLiteral("work"), QStringLiteral("main"), QStringLiteral("homefax"),
        QStringLiteral("workfax"), QStringLiteral("other") };
    return names;
}

} // namespace

Status StatusSerializer::read()
{
    Status status;
    // "7" gives 7 and "5" gives -1. The JSON number 7 also gives -1, since only a string is looked
    // at.
    status.type = decimalTableValue(m_object, QStringLiteral("type"), { 1, 3, 7, 8 });
    status.text = json::string(m_object, QStringLiteral("text"));
    status.lastSeen = json::millisecondsDate(m_object, QStringLiteral("lastSeen"));
    status.platform = decimalTableValue(m_object, QStringLiteral("platform"), { 0, 1, 6 });
    // Needs status.type, so it comes after the type is read. For other types a "tillTime" in the
    // JSON is ignored and the field keeps its initial value.
    if (status.type == StatusWithEndTime)
        status.tillTime = json::millisecondsDate(m_object, QStringLiteral("tillTime"));
    return status;
}

QJsonObject StatusSerializer::toJson(const Status &status)
{
    QJsonObject object { { QLatin1String("text"), status.text } };
    // -1 has no text form on the wire: the key is left out, and its absence reads back as -1.
    if (status.type != -1)
        object.insert(QLatin1String("type"), QString::number(status.type));
    if (status.platform != -1)
        object.insert(QLatin1String("platform"), QString::number(status.platform));
    json::insertMilliseconds(object, QStringLiteral("lastSeen"), status.lastSeen);
    if (status.type == StatusWithEndTime)
        json::insertMilliseconds(object, QStringLiteral("tillTime"), status.tillTime);
    return object;
}

PhoneNumber PhoneNumberSerializer::read()
{
    PhoneNumber number;
    const QString type = json::string(m_object, QStringLiteral("type"));
    // Empty text is sorted out first, because indexOf would find it at position 0 instead of
    // reporting no match. The comparison is case-sensitive: "home" gives 2, while "Home" gives -1
    // and so None.
    const qsizetype index = type.isEmpty() ? -1 : phoneTypeNames().indexOf(type);
    number.type = index < 0 ? PhoneNumber::None : PhoneNumber::Type(index);
    number.phone = json::string(m_object, QStringLiteral("phone"));
    return number;
}

QJsonObject PhoneNumberSerializer::toJson(const PhoneNumber &number)
{
    QJsonObject object { { QLatin1String("phone"), number.phone } };
    // None is expressed by leaving the key out. For an index outside the list, value() gives an
    // empty string, which reads back as None.
    if (number.type != PhoneNumber::None)
        object.insert(QLatin1String("type"), phoneTypeNames().value(number.type));
    return object;
}

ConversationSearchData ConversationSearchDataSerializer::read()
{
    ConversationSearchData chat;
    chat.account = json::string(m_object, QStringLiteral("account"));
    chat.topic = json::string(m_object, QStringLiteral("topic"));
    chat.description = json::string(m_object, QStringLiteral("description"));
    chat.avatarId = json::string(m_object, QStringLiteral("avatarId"));
    chat.created = json::millisecondsDate(m_object, QStringLiteral("created"));
    chat.isChannel = json::boolean(m_object, QStringLiteral("isChannel"));
    // A JSON number here, unlike the "type" of a status, which is a string of digits.
    chat.type = json::integer(m_object, QStringLiteral("type"));
    chat.showPreviousHistory = json::boolean(m_object, QStringLiteral("showPreviousHistory"));
    chat.channelType = json::string(m_object, QStringLiteral("channelType"));
    chat.vksLink = json::string(m_object, QStringLiteral("vksLink"));
    chat.creator = json::string(m_object, QStringLiteral("creator"));
    chat.lastMessage = m_object.value(QLatin1String("lastMessage")).toObject();
    // Keeps the whole source object, so keys that are not picked out above stay available to the
    // record's users.
    chat.json = m_object;
    return chat;
}

// Builds the object from the separate fields and does not consult chat.json, so a key known only
// from there is not written.
QJsonObject ConversationSearchDataSerializer::toJson(const ConversationSearchData &chat)
{
    QJsonObject object { { QLatin1String("account"), chat.account },
        { QLatin1String("topic"), chat.topic }, { QLatin1String("description"), chat.description },
        { QLatin1String("avatarId"), chat.avatarId },
        { QLatin1String("isChannel"), chat.isChannel }, { QLatin1String("type"), chat.type },
        { QLatin1String("showPreviousHistory"), chat.showPreviousHistory },
        { QLatin1String("channelType"), chat.channelType },
        { QLatin1String("vksLink"), chat.vksLink }, { QLatin1String("creator"), chat.creator },
        { QLatin1String("lastMessage"), chat.lastMessage } };
    // Inserted separately because a null date must leave the key out, which the braces above
    // cannot do.
    json::insertMilliseconds(object, QStringLiteral("created"), chat.created);
    return object;
}

QList<ConversationSearchData> ConversationSearchDataListSerializer::read()
{
    ConversationSearchDataSerializer chat;
    return readArray(QStringLiteral("chats"), chat);
}

QJsonObject ConversationSearchDataListSerializer::toJson(const QList<ConversationSearchData> &chats)
{
    ConversationSearchDataSerializer chat;
    return { { QLatin1String("chats"), writeArray(chats, chat) } };
}

CheckServiceResult CheckServiceSerializer::read()
{
    // Only a JSON true counts: a missing key, the number 1 or the string "true" all give false.
    return { json::boolean(m_object, QStringLiteral("status")) };
}

QJsonObject CheckServiceSerializer::toJson(const CheckServiceResult &result)
{
    return { { QLatin1String("status"), result.status } };
}

GlobalFeatureToggles GlobalFeatureToggleSerializer::read()
{
    GlobalFeatureToggles toggles;
    // An entry that is not an object, or has no "name", still adds an empty string, so the list is
    // as long as the array.
    for (const QJsonValue &element : m_object.value(QLatin1String("features")).toArray())
        toggles.features.append(json::string(element.toObject(), QStringLiteral("name")));
    return toggles;
}

QJsonObject GlobalFeatureToggleSerializer::toJson(const GlobalFeatureToggles &toggles)
{
    QJsonArray features;
    // Wraps each name in an object of its own, the form read() expects. Other keys an entry had on
    // reading are not kept.
    for (const QString &name : toggles.features)
        features.append(QJsonObject { { QLatin1String("name"), name } });
    return { { QLatin1String("features"), features } };
}

Credentials CredentialsSerializer::read()
{
    // Matched by position, and both are strings: the account must come first, as the compiler
    // would not notice a swap.
    return { json::string(m_object, QStringLiteral("account")),
        json::string(m_object, QStringLiteral("hash")) };
}

QJsonObject CredentialsSerializer::toJson(const Credentials &credentials)
{
    return { { QLatin1String("account"), credentials.account },
        { QLatin1String("hash"), credentials.hash } };
}

} // namespace ChatApi
