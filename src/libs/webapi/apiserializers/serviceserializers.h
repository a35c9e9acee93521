#pragma once

#include "apirecords/servicerecords.h"
#include "apiserializers/abstractserializer.h"
#include "apiserializers/serializerof.h"

namespace ChatApi {

/// "type" and "platform" travel as strings of decimal digits, times as milliseconds.
class StatusSerializer : public AbstractSerializer<Status>
{
public:
    Status read() override;
    QJsonObject toJson(const Status &status) override;
};

class PhoneNumberSerializer : public AbstractSerializer<PhoneNumber>
{
public:
    PhoneNumber read() override;
    QJsonObject toJson(const PhoneNumber &number) override;
};

class ConversationSearchDataSerializer : public AbstractSerializer<ConversationSearchData>
{
public:
    ConversationSearchData read() override;
    QJsonObject toJson(const ConversationSearchData &chat) override;
};

/// The chats under "chats".
class ConversationSearchDataListSerializer
    : public AbstractSerializer<QList<ConversationSearchData>>
{
public:
    QList<ConversationSearchData> read() override;
    QJsonObject toJson(const QList<ConversationSearchData> &chats) override;
};

class CheckServiceSerializer : public AbstractSerializer<CheckServiceResult>
{
public:
    CheckServiceResult read() override;
    QJsonObject toJson(const CheckServiceResult &result) override;
};

/// The "name" of each entry under "features".
class GlobalFeatureToggleSerializer : public AbstractSerializer<GlobalFeatureToggles>
{
public:
    GlobalFeatureToggles read() override;
    QJsonObject toJson(const GlobalFeatureToggles &toggles) override;
};

class CredentialsSerializer : public AbstractSerializer<Credentials>
{
public:
    Credentials read() override;
    QJsonObject toJson(const Credentials &credentials) override;
};

CHATAPI_SERIALIZER_OF(Status, StatusSerializer);
CHATAPI_SERIALIZER_OF(PhoneNumber, PhoneNumberSerializer);
CHATAPI_SERIALIZER_OF(ConversationSearchData, ConversationSearchDataSerializer);
CHATAPI_SERIALIZER_OF(QList<ConversationSearchData>, ConversationSearchDataListSerializer);
CHATAPI_SERIALIZER_OF(CheckServiceResult, CheckServiceSerializer);
CHATAPI_SERIALIZER_OF(GlobalFeatureToggles, GlobalFeatureToggleSerializer);
CHATAPI_SERIALIZER_OF(Credentials, CredentialsSerializer);

} // namespace ChatApi
