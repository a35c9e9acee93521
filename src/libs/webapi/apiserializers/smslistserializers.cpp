/*
 * Converts the records of SMS lists, their messages and their results per number between C++
 * values and JSON. read() takes the fields from m_object, the JSON object held by the serializer,
 * through the helpers of jsonrules.h; toJson() builds a new object from the record it is given.
 * Container serializers create a serializer for their elements on the stack and hand it to
 * readArray() or writeArray(). Keys are spelled out separately in both directions, so a renamed or
 * added field has to be changed in read() and toJson() together.
 */
#include "webapi/apiserializers/smslistserializers.h"

#include "webapi/apiserializers/jsonrules.h"

namespace ChatApi {

namespace {

// Writes a time as text, so 1700000000000 becomes "1700000000000". A reader that holds JSON
// numbers as doubles would be exact only up to 2^53; a string has no such limit.
QString decimal(qint64 value)
{
    return QString::number(value);
}

} // namespace

Account AccountSerializer::read()
{
    return { json::string(m_object, QStringLiteral("account")) };
}

QJsonObject AccountSerializer::toJson(const Account &account)
{
    return { { QLatin1String("account"), account.account } };
}

AccountSid AccountSidSerializer::read()
{
    // The braces fill the record by position, account first and then sid. Both are strings, so
    // swapping them would still compile.
    return { json::string(m_object, QStringLiteral("account")),
        json::string(m_object, QStringLiteral("sid")) };
}

QJsonObject AccountSidSerializer::toJson(const AccountSid &accountSid)
{
    return { { QLatin1String("account"), accountSid.account },
        { QLatin1String("sid"), accountSid.sid } };
}

SmsList SmsListSerializer::read()
{
    SmsList list;
    list.setAccount(json::string(m_object, QStringLiteral("account")));
    list.setTopic(json::string(m_object, QStringLiteral("topic")));
    // decimalString() reads the digits that decimal() writes in toJson(); the two have to stay a
    // pair.
    list.setStime(json::decimalString(m_object, QStringLiteral("stime")));
    list.setNumbers(json::stringList(m_object, QStringLiteral("numbers")));
    list.setNumbersCount(json::integer(m_object, QStringLiteral("numbersCount")));
    // A missing "lastMessage", or one that is not an object, becomes an empty object through
    // toObject(), so the message serializer is given an object in either case.
    SmsListMessageSerializer message;
    list.setLastMessage(
        message.fromJson(QJsonValue(m_object.value(QLatin1String("lastMessage")).toObject())));
    list.setLocalId(json::string(m_object, QStringLiteral("localId")));
    return list;
}

QJsonObject SmsListSerializer::toJson(const SmsList &list)
{
    SmsListMessageSerializer message;
    return { { QLatin1String("account"), list.account() }, { QLatin1String("topic"), list.topic() },
        { QLatin1String("stime"), decimal(list.stime()) },
        { QLatin1String("numbers"), json::stringArray(list.numbers()) },
        { QLatin1String("numbersCount"), list.numbersCount() },
        { QLatin1String("lastMessage"), message.toJson(list.lastMessage()) },
        { QLatin1String("localId"), list.localId() } };
}

SmsLists SmsListsSerializer::read()
{
    // One element serializer serves the whole array; it needs to live only for the readArray()
    // call.
    SmsListSerializer list;
    return { readArray(QStringLiteral("smslists"), list) };
}

QJsonObject SmsListsSerializer::toJson(const SmsLists &lists)
{
    SmsListSerializer list;
    return { { QLatin1String("smslists"), writeArray(lists.lists, list) } };
}

SmsListMessage SmsListMessageSerializer::read()
{
    SmsListMessage message;
    message.setSid(json::string(m_object, QStringLiteral("sid")));
    message.setAccount(json::string(m_object, QStringLiteral("account")));
    message.setText(json::string(m_object, QStringLiteral("text")));
    // The state goes in as the service's text; toJson() turns the stored value back into text with
    // smsSendStateName().
    message.setState(json::string(m_object, QStringLiteral("state")));
    message.setStime(json::decimalString(m_object, QStringLiteral("stime")));
    message.setSentCount(json::integer(m_object, QStringLiteral("sentCount")));
    message.setDeliveredCount(json::integer(m_object, QStringLiteral("deliveredCount")));
    message.setTotalCount(json::integer(m_object, QStringLiteral("totalCount")));
    message.setFailedCount(json::integer(m_object, QStringLiteral("failedCount")));
    message.setLocalId(json::string(m_object, QStringLiteral("localId")));
    return message;
}

QJsonObject SmsListMessageSerializer::toJson(const SmsListMessage &message)
{
    return { { QLatin1String("sid"), message.sid() },
        { QLatin1String("account"), message.account() }, { QLatin1String("text"), message.text() },
        { QLatin1String("state"), smsSendStateName(message.state()) },
        { QLatin1String("stime"), decimal(message.stime()) },
        { QLatin1String("sentCount"), message.sentCount() },
        { QLatin1String("deliveredCount"), message.deliveredCount() },
        { QLatin1String("totalCount"), message.totalCount() },
        { QLatin1String("failedCount"), message.failedCount() },
        { QLatin1String("localId"), message.localId() } };
}

SmsListMessages SmsListMessagesSerializer::read()
{
    SmsListMessageSerializer message;
    return { readArray(QStringLiteral("messages"), message) };
}

QJsonObject SmsListMessagesSerializer::toJson(const SmsListMessages &messages)
{
    SmsListMessageSerializer message;
    return { { QLatin1String("messages"), writeArray(messages.messages, message) } };
}

SmsListResult SmsListResultSerializer::read()
{
    SmsListResult result;
    result.setNumber(json::string(m_object, QStringLiteral("number")));
    // The result of a single number is written with smsResultStateName(), while messages and the
    // whole result set use smsSendStateName().
    result.setState(json::string(m_object, QStringLiteral("state")));
    return result;
}

QJsonObject SmsListResultSerializer::toJson(const SmsListResult &result)
{
    return { { QLatin1String("number"), result.number() },
        { QLatin1String("state"), smsResultStateName(result.state()) } };
}

SmsListResults SmsListResultsSerializer::read()
{
    SmsListResults results;
    // The set's own state, separate from the states of the single results in the array.
    results.setState(json::string(m_object, QStringLiteral("state")));
    SmsListResultSerializer result;
    results.setResults(readArray(QStringLiteral("results"), result));
    return results;
}

QJsonObject SmsListResultsSerializer::toJson(const SmsListResults &results)
{
    SmsListResultSerializer result;
    return { { QLatin1String("state"), smsSendStateName(results.state()) },
        { QLatin1String("results"), writeArray(results.results(), result) } };
}

} // namespace ChatApi
