/*
 * Declares the serializers that turn sign-on replies into records and back: read() builds the
 * record from the JSON held by the serializer, and toJson() returns a new object for the record it
 * is given. The macro lines at the end tie the record types to their serializers.
 */
#pragma once

#include "webapi/apirecords/signon.h"
#include "webapi/apiserializers/abstractserializer.h"
#include "webapi/apiserializers/serializerof.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// These read the whole reply: sign-on replies come without the envelope.
class KSWEBAPI_EXPORT AuthConfigurationSerializer : public AbstractSerializer<AuthConfiguration>
{
public:
    AuthConfiguration read() override;
    QJsonObject toJson(const AuthConfiguration &configuration) override;
};

class KSWEBAPI_EXPORT AuthTokenResponseSerializer : public AbstractSerializer<AuthTokenResponse>
{
public:
    AuthTokenResponse read() override;
    QJsonObject toJson(const AuthTokenResponse &response) override;
};

class KSWEBAPI_EXPORT AuthSipListSerializer : public AbstractSerializer<AuthSipList>
{
public:
    AuthSipList read() override;
    QJsonObject toJson(const AuthSipList &list) override;
};

// These come last because they name the classes declared above.
CHATAPI_SERIALIZER_OF(AuthConfiguration, AuthConfigurationSerializer);
CHATAPI_SERIALIZER_OF(AuthTokenResponse, AuthTokenResponseSerializer);
CHATAPI_SERIALIZER_OF(AuthSipList, AuthSipListSerializer);

} // namespace ChatApi
