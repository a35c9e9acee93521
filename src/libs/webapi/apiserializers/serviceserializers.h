/*
 * Declares the serializers for the service records, from user status to credentials, each with
 * read() for JSON to record and toJson() for the way back. Coded fields are translated in these
 * classes, so users of the records see numbers and enum values instead of the wire's text. The
 * closing lines register each class for its record type.
 */
#pragma once

#include "webapi/apirecords/servicerecords.h"
#include "webapi/apiserializers/abstractserializer.h"
#include "webapi/apiserializers/serializerof.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// "type" and "platform" travel as strings of decimal digits, times as milliseconds.
class KSWEBAPI_EXPORT StatusSerializer : public AbstractSerializer<Status>
{
public:
    Status read() override;
    QJsonObject toJson(const Status &status) override;
};

// "type" is a word such as "mobile" or "workfax"; an unknown or missing word gives None, and None
// is written by omitting the key.
class KSWEBAPI_EXPORT PhoneNumberSerializer : public AbstractSerializer<PhoneNumber>
{
public:
    PhoneNumber read() override;
    QJsonObject toJson(const PhoneNumber &number) override;
};

// Besides the separate fields, the record keeps the source object whole; writing uses the fields
// alone.
class KSWEBAPI_EXPORT ConversationSearchDataSerializer
    : public AbstractSerializer<ConversationSearchData>
{
public:
    ConversationSearchData read() override;
    QJsonObject toJson(const ConversationSearchData &chat) override;
};

/// The chats under "chats".
class KSWEBAPI_EXPORT ConversationSearchDataListSerializer
    : public AbstractSerializer<QList<ConversationSearchData>>
{
public:
    QList<ConversationSearchData> read() override;
    QJsonObject toJson(const QList<ConversationSearchData> &chats) override;
};

// A single bool under "status", false unless the JSON holds true.
class KSWEBAPI_EXPORT CheckServiceSerializer : public AbstractSerializer<CheckServiceResult>
{
public:
    CheckServiceResult read() override;
    QJsonObject toJson(const CheckServiceResult &result) override;
};

/// The "name" of each entry under "features".
class KSWEBAPI_EXPORT GlobalFeatureToggleSerializer
    : public AbstractSerializer<GlobalFeatureToggles>
{
public:
    GlobalFeatureToggles read() override;
    QJsonObject toJson(const GlobalFeatureToggles &toggles) override;
};

class KSWEBAPI_EXPORT CredentialsSerializer : public AbstractSerializer<Credentials>
{
public:
    Credentials read() override;
    QJsonObject toJson(const Credentials &credentials) override;
};

CHATAPI_SERIALIZER_OF(Status, StatusSerializer);
CHATAPI_SERIALIZER_OF(PhoneNumber, PhoneNumberSerializer);
CHATAPI_SERIALIZER_OF(ConversationSearchData, ConversationSearchDataSerializer);
// The list has its own registration, since SerializerOf matches the exact type and does not derive
// a list from its element.
CHATAPI_SERIALIZER_OF(QList<ConversationSearchData>, ConversationSearchDataListSerializer);
CHATAPI_SERIALIZER_OF(CheckServiceResult, CheckServiceSerializer);
CHATAPI_SERIALIZER_OF(GlobalFeatureToggles, GlobalFeatureToggleSerializer);
CHATAPI_SERIALIZER_OF(Credentials, CredentialsSerializer);

} // namespace ChatApi
