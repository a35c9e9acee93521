/*
 * Declares the serializers for accounts, SMS lists, their messages and the results per number.
 * They work together by use, not by inheritance: a list reads its last message with the message
 * serializer, and the plural classes run the singular ones over an array. The macro lines at the
 * end tie the record types to their serializers.
 */
#pragma once

#include "webapi/apirecords/smslist.h"
#include "webapi/apiserializers/abstractserializer.h"
#include "webapi/apiserializers/serializerof.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

class KSWEBAPI_EXPORT AccountSerializer : public AbstractSerializer<Account>
{
public:
    Account read() override;
    QJsonObject toJson(const Account &account) override;
};

class KSWEBAPI_EXPORT AccountSidSerializer : public AbstractSerializer<AccountSid>
{
public:
    AccountSid read() override;
    QJsonObject toJson(const AccountSid &accountSid) override;
};

/// Reads nothing.
class KSWEBAPI_EXPORT EmptySerializer : public AbstractSerializer<Empty>
{
};

/// Times ("stime") travel as strings of decimal digits.
class KSWEBAPI_EXPORT SmsListSerializer : public AbstractSerializer<SmsList>
{
public:
    SmsList read() override;
    QJsonObject toJson(const SmsList &list) override;
};

/// The lists under "smslists".
class KSWEBAPI_EXPORT SmsListsSerializer : public AbstractSerializer<SmsLists>
{
public:
    SmsLists read() override;
    QJsonObject toJson(const SmsLists &lists) override;
};

// Used for the elements of "messages" and for the "lastMessage" object inside a list, so a change
// to its fields shows in both places.
class KSWEBAPI_EXPORT SmsListMessageSerializer : public AbstractSerializer<SmsListMessage>
{
public:
    SmsListMessage read() override;
    QJsonObject toJson(const SmsListMessage &message) override;
};

/// The messages under "messages".
class KSWEBAPI_EXPORT SmsListMessagesSerializer : public AbstractSerializer<SmsListMessages>
{
public:
    SmsListMessages read() override;
    QJsonObject toJson(const SmsListMessages &messages) override;
};

// Its state is written with the names of smsResultStateName(), not with those of a message.
class KSWEBAPI_EXPORT SmsListResultSerializer : public AbstractSerializer<SmsListResult>
{
public:
    SmsListResult read() override;
    QJsonObject toJson(const SmsListResult &result) override;
};

// Carries an overall "state" next to the array under "results", unlike the other plural
// serializers, which carry only their array.
class KSWEBAPI_EXPORT SmsListResultsSerializer : public AbstractSerializer<SmsListResults>
{
public:
    SmsListResults read() override;
    QJsonObject toJson(const SmsListResults &results) override;
};

CHATAPI_SERIALIZER_OF(Account, AccountSerializer);
CHATAPI_SERIALIZER_OF(AccountSid, AccountSidSerializer);
// EmptySerializer overrides neither read() nor toJson(), so the behaviour for Empty is that of
// AbstractSerializer.
CHATAPI_SERIALIZER_OF(Empty, EmptySerializer);
CHATAPI_SERIALIZER_OF(SmsList, SmsListSerializer);
CHATAPI_SERIALIZER_OF(SmsLists, SmsListsSerializer);
CHATAPI_SERIALIZER_OF(SmsListMessage, SmsListMessageSerializer);
CHATAPI_SERIALIZER_OF(SmsListMessages, SmsListMessagesSerializer);
CHATAPI_SERIALIZER_OF(SmsListResult, SmsListResultSerializer);
CHATAPI_SERIALIZER_OF(SmsListResults, SmsListResultsSerializer);

} // namespace ChatApi
